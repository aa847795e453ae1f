#pragma once
// The code-usage help: an illustrated guide of what the user must do with page code the program
// has just put on the clipboard before it works in a marketplace shop (move its pictures with
// the marketplace's picture-move page), with buttons to that page, a video lesson and the three
// upload tutorials. Opened right after a copy, it adds a notice half a second after it shows,
// unless the workspace's code-use flag reads "1" (a tutorial opened it); it sets the flag back
// to "0" every time it opens.
#include "platform/gui/form.h"

#include <QString>

class QPushButton;
class QScrollBar;
class QTimer;

namespace platform::gui {
class PictureBox;
} // namespace platform::gui

namespace shell {
class PictureButton;
} // namespace shell

class frm代码使用提示 : public platform::Form<frm代码使用提示> {
public:
    frm代码使用提示();

    void Form_Load() override;
    void Timer1_Timer();
    void vscTxt_Change();
    void vscTxt_Scroll();
    void picToTop_Click();
    void cmdGotoTBPic_Click();
    void cmdGotoTBPic2_Click();
    void cmdV_Click();
    void cmdHowtoupload_Click();
    void cmdUploadCustom_Click();
    void cmdUploadBBMB_Click();
    void cmdClose_Click();

    // The marketplace's picture-move page in its code mode, and the video lesson on converting code.
    static QString pictureMoveUrl();
    static QString codeLessonUrl();
    // The notice shown after a copy.
    static QString copyNotice();

    QWidget *picBox;
    QWidget *picTxt;
    QScrollBar *vscTxt;
    shell::PictureButton *picToTop;
    QTimer *Timer1;
    shell::PictureButton *cmdV;
    shell::PictureButton *cmdGotoTBPic;
    shell::PictureButton *cmdGotoTBPic2;
    shell::PictureButton *cmdHowtoupload;
    shell::PictureButton *cmdUploadCustom;
    shell::PictureButton *cmdUploadBBMB;
    QPushButton *cmdClose;
};
