#pragma once
// The backup and restore instructions frm数据备份 and frm数据还原: how to back the user's data up
// and restore it by hand, with the present data-storage folder and user name in the text and a
// picture button that opens that folder in the file manager. No close box: cmdClose closes.
// The labels are filled afresh at every opening.
#include "platform/gui/form.h"
#include "platform/gui/controls.h"
#include "shell/picturebutton.h"

#include <QLabel>
#include <QPushButton>
#include <QStringList>
#include <vector>

namespace shell::guide {

// The variable texts of the two windows.
QString backupCopyName(const QString &user);               // labCopyName
QString restorePath1(const QString &path);                 // labPath1
QStringList restoreNames(const QString &user);              // labName(0) to labName(6)

// What both windows have: the close button, the folder label and the open-folder button in
// its two looks inside the area that restores the normal look.
struct FolderControls {
    QPushButton *cmdClose = nullptr;
    QLabel *labPath = nullptr;
    shell::HoverArea *Image2 = nullptr;
    shell::PictureButton *imgSet1 = nullptr;
    shell::PictureButton *imgSet2 = nullptr;
    platform::gui::ImageBox *Image1 = nullptr;
    platform::gui::ImageBox *Image3 = nullptr;
};

} // namespace shell::guide

class frm数据备份 : public platform::Form<frm数据备份>, public shell::guide::FolderControls {
public:
    frm数据备份();
    void Form_Load() override;
    void imgSet2_Click();
    void cmdClose_Click();
    void imgSet1_MouseMove();
    void Image2_MouseMove();

    QLabel *labCopyName;
    std::vector<QLabel *> Label1;
};

class frm数据还原 : public platform::Form<frm数据还原>, public shell::guide::FolderControls {
public:
    frm数据还原();
    void Form_Load() override;
    void imgSet2_Click();
    void cmdClose_Click();
    void imgSet1_MouseMove();
    void Image2_MouseMove();

    QLabel *labPath1;
    std::vector<QLabel *> labName;
    std::vector<QLabel *> Label1;
};
