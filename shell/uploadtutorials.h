#pragma once
// The upload tutorials: illustrated guides of how to put the code the program copies into a
// marketplace shop (the shop sign, a custom area of the shop home page, an item description),
// each with the maker's advert page in a strip under the guide, a video lesson and a way to the
// code-usage help; and the small hub that offers the three and the help.
#include "platform/gui/form.h"

#include <QString>

#include <functional>

class QFrame;
class QScrollBar;
class QWidget;

namespace platform::gui {
class ClickLabel;
} // namespace platform::gui

namespace platform {
class WebBrowser;
}

namespace shell {

class PictureButton;

// The maker's video lesson n on its main web host.
QString lessonUrl(int n);
// The advert page of the tutorial with the number (2 sign, 3 custom area, 4 item description).
QString tutorialAdvertUrl(int number);

class UploadTutorial;

namespace guide {
class Writer;
}

// What sets the three tutorials apart.
struct TutorialDesign {
    QString caption;    // the title bar
    QString title;      // the guide's title
    QString heading;    // the line under it
    int pageHeightTwips = 0;
    int advertNumber = 0;
    int lesson = 0;
    bool codeButtons = false; // the code-help buttons (else the code-help label)
    std::function<void(guide::Writer &, UploadTutorial &)> steps;
};

// The design and behaviour the three tutorials share.
class UploadTutorial : public platform::FormBase {
public:
    explicit UploadTutorial(const TutorialDesign &design);

    void Form_Load() override;
    void Form_Resize();
    // The layout for the window's outer width and height in twips.
    void layOut(double W, double H);
    void vscTxt_Change();
    void vscTxt_Scroll();
    void picToTop_Click();
    // The code-help button of the sign tutorial and the code-help label of the others.
    void cmdCodeForTB_Click();
    void labHowToGetTBCode_Click() { cmdCodeForTB_Click(); }
    void cmdV_Click();
    void cmdCodeV_Click();

    QWidget *picBox;
    QWidget *picTxt;
    QScrollBar *vscTxt;
    QFrame *picLine;
    PictureButton *picToTop;
    QWidget *imgRead;
    QWidget *picWeb;
    platform::WebBrowser *webAD;
    PictureButton *cmdV;
    PictureButton *cmdCodeV = nullptr;
    PictureButton *cmdCodeForTB = nullptr;
    platform::gui::ClickLabel *labHowToGetTBCode = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;
    // Runs the opening of the code-usage help for the concrete window.
    virtual void openCodeHelp() = 0;
    // Scrolls to a section of the guide: 0, 1 or 2; any other section does nothing.
    void scrollToSection(int section);

private:
    TutorialDesign m_design;
};

} // namespace shell

class frm如何上传店铺招牌 : public platform::Form<frm如何上传店铺招牌, shell::UploadTutorial> {
public:
    frm如何上传店铺招牌();
    void ScrollToSection(int section) { scrollToSection(section); }
    void GotoSection(int section) { ScrollToSection(section); }

protected:
    void openCodeHelp() override;
};

class frm如何上传自定义区 : public platform::Form<frm如何上传自定义区, shell::UploadTutorial> {
public:
    frm如何上传自定义区();

protected:
    void openCodeHelp() override;
};

class frm如何上传宝贝描述模板 : public platform::Form<frm如何上传宝贝描述模板, shell::UploadTutorial> {
public:
    frm如何上传宝贝描述模板();
    void ScrollToSection(int section) { scrollToSection(section); }
    void GotoSection(int section) { ScrollToSection(section); }

protected:
    void openCodeHelp() override;
};

// The hub: the three tutorials and the code-usage help.
class frm如何上传到淘宝 : public platform::Form<frm如何上传到淘宝> {
public:
    frm如何上传到淘宝();

    void Form_Load() override;
    void cmdUploadSign_Click();
    void cmdUploadCustom_Click();
    void cmdUploadBBMB_Click();
    void cmdCodeForTB_Click();
    void cmdClose_Click();

    shell::PictureButton *cmdUploadSign;
    shell::PictureButton *cmdUploadCustom;
    shell::PictureButton *cmdUploadBBMB;
    shell::PictureButton *cmdCodeForTB;
    shell::PictureButton *cmdClose;
};
