#pragma once
// The online template catalogue: shows the maker's catalogue page of page templates for the
// kind of page the workspace decorates (its labAboutMe), and when the user has marked one there,
// downloads it as t.gif into the user's temporary folder and sets gintDlgState 1. OK and Cancel
// only hide it, so a later showing finds the page as the user left it.
//
// The page is checked for the product name once both the 2-second delay after opening has passed
// and the page has finished loading, whichever comes last; a page without it offers a reload.
#include "platform/gui/form.h"

#include <QString>

#include <optional>

class QLabel;
class QProgressBar;
class QPushButton;
class QTimer;

namespace platform {
class WebBrowser;
}

namespace blocks {

// The catalogue page of a page kind ("1" shop home, "2" item detail); "" for any other kind.
QString CatalogueUrl(const QString &pageKind);

// The download address of a template number, or nothing when the number is empty or holds
// anything but letters, digits, "_" and "-" (it would change the address's path).
std::optional<QString> TemplateFileUrl(const QString &number);

// The template number of a choice text: its first "{,}" item.
QString TemplateNumber(const QString &choice);

} // namespace blocks

class frm网店装修模板 : public platform::Form<frm网店装修模板> {
public:
    frm网店装修模板();

    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;
    void Form_Resize();
    void Timer1_Timer();
    void webMB_ProgressChange(int progress, int progressMax);
    void cmdOK_Click();
    void cmdReload_Click();
    void cmdCancel_Click();

    platform::WebBrowser *webMB;
    QTimer *Timer1;
    QPushButton *cmdOK;
    QPushButton *cmdReload;
    QPushButton *cmdCancel;
    QWidget *shaOK;
    QWidget *shaReload;
    QWidget *picLoad;
    QProgressBar *proIE;
    QLabel *labLoad;
    QLabel *labZT;
    QWidget *picNetToService;
    QLabel *Label8;
    QString labSave = QStringLiteral("0"); // "1" once OK has been pressed

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void checkPage();
    void takeTemplate();

    bool m_timerFired = false;
    bool m_pageLoaded = false;
};
