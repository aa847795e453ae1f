#pragma once
// The web-picture grabber: renders a local page and turns its top-left part, of a requested size
// in pixels, into a picture file. The request comes in gstrPagePara: (0) the page file, (1) and
// (2) width and height in pixels, (3) the JPEG to write; when (3) is empty the grabber leaves
// its bitmap work file there instead. The window closes itself once the picture is written.
#include "platform/gui/form.h"

class QLabel;
class QTimer;

class frm网络截图 : public platform::Form<frm网络截图> {
public:
    frm网络截图();

    void Form_Load() override;
    void Timer1_Timer();

    QWidget *picBox;
    QLabel *picPic;
    QLabel *labLoading;
    QTimer *Timer1;

    // Ticks of the timer since start-up.
    qint32 mintTickCount = 0;

    // The bitmap work file in the user's temporary folder.
    static QString workFile();

private:
    int mWidth = 0;
    int mHeight = 0;
    void fail();
};
