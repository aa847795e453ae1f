#pragma once
// The picture preview: a browser control showing one picture (or the page written for it) at
// its real size, with a close button; the space key closes it too, wherever the focus is.
#include "platform/gui/form.h"

class QLabel;
class QPushButton;
namespace platform {
class WebBrowser;
}

class frmViewPic : public platform::Form<frmViewPic> {
public:
    frmViewPic();

    // The page written for a preview from a thumbnail cell: "\data\VievPhoto.html".
    static QString pagePath();
    // Writes the preview page of an address (GBK, CR LF, no line break after the last line).
    // Failures are passed over.
    static void writePage(const QString &address);

    void cmdClose_Click();
    void Form_KeyDown(int keyCode, int shift);
    void Form_Resize();
    void Form_Unload(int &cancel) override;

    platform::WebBrowser *webViewPic;
    QPushButton *cmdClose;
    QLabel *Label1;
    QLabel *labPicURL;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};
