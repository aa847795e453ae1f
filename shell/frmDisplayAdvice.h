#pragma once
// The display advice frm显示设置提示: opened by the main window's start-up check when the screen is not at 15
// twips per pixel (96 DPI). A scrollable panel explains how to set the system's text size back
// to 100 %; the user either goes on with the program or ends it. Closing the window any other
// way than Continue ends the program, as End does. It scales its own layout on load.
#include "platform/gui/form.h"
#include "platform/gui/controls.h"
#include "shell/display.h"
#include "shell/picturebutton.h"

#include <QLabel>
#include <QScrollBar>
#include <vector>

class frm显示设置提示 : public platform::Form<frm显示设置提示> {
public:
    frm显示设置提示();

    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;
    void cmdContinue_Click();
    void cmdEnd_Click();
    void vscTxt_Change();
    void vscTxt_Scroll();
    void picToTop_Click();

    // How one control changes when the window scales, by its kind: labels move and lose a
    // point of font size, images move, picture boxes, command buttons and shapes move and
    // resize; anything else stays.
    static shell::ScaledControl scaleControl(const QString &kindName, const QRectF &twips, double sx, double sy);
    // The message shown before the program ends.
    static QString endMessage();

    platform::gui::PictureBox *picBox;
    platform::gui::PictureBox *picTxt;
    QScrollBar *vscTxt;
    shell::PictureButton *picToTop;
    shell::PictureButton *cmdContinue;
    shell::PictureButton *cmdEnd;
    platform::gui::ShapeBox *shaContinue;
    platform::gui::ShapeBox *shaEnd;
    std::vector<QLabel *> labText;
    platform::gui::ImageBox *Image1;
    platform::gui::ImageBox *Image2;
    platform::gui::ImageBox *Image3;
    platform::gui::ImageBox *Image4;
    platform::gui::ImageBox *Image5;

private:
    bool m_continue = false;
};
