/*
 * Runs the online template catalogue. The constructor lays out a browser, a load-progress strip,
 * OK, Reload and Close buttons with red frames marking the active one, and a 2-second one-shot
 * timer. Form_Load opens the catalogue for the workspace's page kind. The page check runs once
 * both the timer and a finished load have been seen; a failed check swaps the OK frame for the
 * Reload one. OK reads the marked choice, downloads its template file and hides with gintDlgState
 * 1. Closing before OK was pressed can offer to take the marked template.
 */
#include "blocks/frm网店装修模板.h"

#include "blocks/cataloguepage.h"
#include "blocks/controls.h"
#include "blocks/hosts.h"
#include "blocks/slotdialog.h"
#include "core/download.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/recordtext.h"
#include "core/workspacefields.h"
#include "platform/error.h"
#include "platform/gui/browser.h"
#include "platform/services.h"

#include <QFrame>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <cmath>

namespace blocks {
namespace {

// The catalogue host joined with gstrDomain, with no scheme or path.
QString catalogueHost()
{
    return QString::fromUtf16(hosts::kCatalogueHost.data(), hosts::kCatalogueHost.size()) + gstrDomain;
}

QWidget *newRedFrame(QWidget *parent, int left, int top, int width, int height)
{
    auto *frame = placed(new QFrame(parent), left, top, width, height);
    frame->setStyleSheet(QStringLiteral("border: 1px solid #ff0000;"));
    // The frame lies over its button and lets mouse clicks through to it.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    return frame;
}

void info(const QString &text) { platform::MsgBox(text, platform::vbInformation, QStringLiteral("提示")); }

} // namespace

QString CatalogueUrl(const QString &pageKind)
{
    if (pageKind == QLatin1String("1"))
        return QStringLiteral("http://") + catalogueHost() + QStringLiteral("/shop/shop01/sh10001.aspx");
    if (pageKind == QLatin1String("2"))
        return QStringLiteral("http://") + catalogueHost() + QStringLiteral("/shop/shop01/sh20001.aspx");
    return QString();
}

std::optional<QString> TemplateFileUrl(const QString &number)
{
    // Anchored and with "+", the pattern refuses an empty number as well as any "/", "." or "?";
    // "A12" gives an address ending in "/shop/A12.gif".
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (!safe.match(number).hasMatch())
        return std::nullopt;
    return QStringLiteral("http://") + catalogueHost() + QStringLiteral("/shop/") + number + QStringLiteral(".gif");
}

QString TemplateNumber(const QString &choice)
{
    // The text before the first "{,}" separator; value(0) gives an empty string, and so no
    // download address, when the list is empty.
    return core::SplitString(choice, QStringLiteral("{,}")).value(0);
}

} // namespace blocks

using blocks::newButton;
using blocks::newLabel;
using blocks::placed;

frm网店装修模板::frm网店装修模板()
{
    setWindowTitle(QStringLiteral("网店装修模板"));
    resize(platform::tw(12600), platform::tw(9000));
    webMB = placed(new platform::WebBrowser(this), -15, -15, 12375, 7875);
    // picLoad holds the progress bar and the two status labels; Form_Resize moves it only
    // vertically.
    picLoad = placed(new QFrame(this), 0, 7875, 5400, 480);
    proIE = placed(new QProgressBar(picLoad), 60, 90, 1800, 300);
    proIE->setRange(0, 100);
    proIE->setTextVisible(false);
    labLoad = newLabel(QStringLiteral("已完成0%"), picLoad, 1980, 120, 1200);
    labZT = newLabel(QStringLiteral("正在打开网页"), picLoad, 3240, 120, 2100);
    // Each red frame starts 30 twips left of and above its button (8670 against 8700) and is 60
    // twips wider and taller; the Reload pair starts hidden.
    shaOK = blocks::newRedFrame(this, 8670, 7875, 2040, 510);
    shaReload = blocks::newRedFrame(this, 6390, 7875, 2040, 510);
    shaReload->hide();
    cmdOK = newButton(QStringLiteral("&Y.调用选择的模板"), this, 8700, 7905, 1980, 450, [this] { cmdOK_Click(); });
    cmdReload = newButton(QStringLiteral("&R.重新加载页面"), this, 6420, 7905, 1980, 450, [this] { cmdReload_Click(); });
    cmdReload->hide();
    cmdCancel = newButton(QStringLiteral("&B.关 闭"), this, 10920, 7905, 1260, 450, [this] { cmdCancel_Click(); });
    picNetToService = blocks::newBusyPanel(this, Label8);
    Timer1 = new QTimer(this);
    // The handler stops the timer, so it fires once per Form_Load.
    Timer1->setInterval(2000);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(webMB, &platform::WebBrowser::progressChange, this,
            [this](int progress, int progressMax) { webMB_ProgressChange(progress, progressMax); });
}

void frm网店装修模板::Form_Load()
{
    // Both flags are cleared so a reopened window checks its page afresh.
    m_timerFired = false;
    m_pageLoaded = false;
    if (gblnSmallScreen)
        setWindowState(Qt::WindowMaximized);
    else
        centreAboveMiddle();
    // A page kind other than "1" or "2" gives an empty address to navigate to.
    webMB->navigate(blocks::CatalogueUrl(core::workspace::labAboutMe.value()));
    Timer1->start();
}

void frm网店装修模板::Timer1_Timer()
{
    Timer1->stop();
    // If the load has already finished, the check runs here; otherwise webMB_ProgressChange runs
    // it when the load ends. A Reload offer already shown suppresses the check.
    if (m_pageLoaded && cmdReload->isHidden())
        checkPage();
    m_timerFired = true;
}

void frm网店装修模板::webMB_ProgressChange(int progress, int progressMax)
{
    // Only a progress strictly between 0 and its maximum counts as loading. For example, 30 of 120
    // gives part 0.25, a bar value of 25 on the 0 to 100 range and the text "已完成：25%". Zero, the
    // maximum or a maximum of 0 all count as a finished load.
    if (progressMax > 0 && progress > 0 && progress < progressMax) {
        const double part = double(progress) / double(progressMax);
        proIE->setValue(proIE->minimum() + int((proIE->maximum() - proIE->minimum()) * part));
        labLoad->setText(QStringLiteral("已完成：") + QString::number(int(std::nearbyint(part * 100))) + QStringLiteral("%"));
        labZT->setText(QStringLiteral("正在加载网络页面，请您稍候..."));
        return;
    }
    proIE->setValue(proIE->minimum());
    labLoad->setText(QString());
    labZT->setText(QStringLiteral("完成"));
    // m_pageLoaded stays true afterwards, so after a reload the next finished load checks at once,
    // the timer having fired long before.
    m_pageLoaded = true;
    if (m_timerFired && cmdReload->isHidden())
        checkPage();
}

void frm网店装修模板::checkPage()
{
    // A page that does not answer is offered for reloading, as one that did not load.
    if (blocks::CataloguePageText(*webMB).value_or(QString()).contains(QStringLiteral("Kestrune")))
        return;
    // The OK frame gives way to the Reload one, and the message points to the button now shown.
    cmdReload->show();
    shaReload->show();
    shaOK->hide();
    blocks::info(QStringLiteral("页面加载失败，请您点击“重新加载页面”按钮重新加载。"));
}

void frm网店装修模板::cmdReload_Click()
{
    // Hiding Reload before reloading re-enables checkPage for the load that follows.
    cmdReload->hide();
    shaReload->hide();
    shaOK->show();
    webMB->reload();
}

void frm网店装修模板::cmdOK_Click()
{
    // OK stays disabled for the whole of takeTemplate. labSave becomes "1" whatever the outcome,
    // which stops the question in Form_QueryUnload.
    cmdOK->setEnabled(false);
    labSave = QStringLiteral("1");
    takeTemplate();
    cmdOK->setEnabled(true);
}

void frm网店装修模板::takeTemplate()
{
    const std::optional<QString> read = blocks::CataloguePageText(*webMB);
    if (!read) {
        // The page did not answer: nothing is taken, and the window stays for another try.
        blocks::info(platform::noAnswerMessage());
        return;
    }
    const QString &text = *read;
    // The busy panel is shown only once the page has answered, and it is hidden again on every
    // path below.
    blocks::showBusyPanel(picNetToService, true);
    const auto choice = blocks::CatalogueChoice(text);
    if (!choice) {
        blocks::showBusyPanel(picNetToService, false);
        if (blocks::CatalogueNothingMarked(text))
            blocks::info(QStringLiteral("您尚未选择要调用的模板或模板尚未加载完成，请您稍后再试...") + QStringLiteral("\r\r")
                         + QStringLiteral("注：1、需要用鼠标点击模板的“选择”选项。") + QStringLiteral("\r\r")
                         + QStringLiteral("    2、您若已点击“选择”选项，则请稍等几秒后再点击“调用选择的模板”按钮。"));
        else
            blocks::info(QStringLiteral("模板数据尚未加载完成！请您稍后再试...") + QStringLiteral("\r\r")
                         + QStringLiteral("注：您若已点击“选择”选项，则请稍等几秒(页面加载完成后)再点击此按钮。"));
        return;
    }
    bool done = false;
    // An unusable number gives no address, leaving done false and ending in the same load-failure
    // message as a failed download.
    if (const auto url = blocks::TemplateFileUrl(blocks::TemplateNumber(*choice))) {
        const QString file = core::paths::join(core::paths::userTempDir(gstrUserPath), QStringLiteral("t.gif"));
        try {
            done = core::DownloadUrlToFile(*url, file);
        } catch (const platform::VbError &) {
            done = false; // the file could not be written: nothing was taken
        }
    }
    blocks::showBusyPanel(picNetToService, false);
    if (!done) {
        blocks::info(QStringLiteral("模板数据加载失败！请您稍后再试..."));
        return;
    }
    // Only a completed download sets gintDlgState 1 and hides the window; every failure keeps it
    // open for another try.
    gintDlgState = 1;
    Hide();
}

void frm网店装修模板::cmdCancel_Click() { Hide(); }

void frm网店装修模板::Form_QueryUnload(int &cancel, int unloadMode)
{
    Q_UNUSED(cancel);
    Q_UNUSED(unloadMode);
    // The question is asked only while OK has never been pressed and the workspace's labWindow
    // reads "1".
    if (labSave != QLatin1String("0") || core::workspace::labWindow.value() != QLatin1String("1"))
        return;
    const std::optional<QString> read = blocks::CataloguePageText(*webMB);
    if (!read) {
        // The window closes as asked; the owner learns that the choice on the page could not be
        // read, so none was taken.
        blocks::info(platform::noAnswerMessage());
        return;
    }
    const QString &text = *read;
    // Text holding "}}}" is taken as a marked choice, and a yes runs the same path as OK. cancel
    // is never set, so the close goes ahead in every case.
    if (text.contains(QStringLiteral("}}}"))
        && platform::MsgBox(QStringLiteral("是否要调用所选择的模板？"), platform::vbQuestion | platform::vbYesNo, QStringLiteral("提示"))
               == platform::vbYes)
        cmdOK_Click();
    if (blocks::CatalogueNothingMarked(text))
        blocks::info(QStringLiteral("您尚未选择要调用的模板或模板尚未加载完成，请您稍后再试..."));
}

void frm网店装修模板::resizeEvent(QResizeEvent *event)
{
    platform::Form<frm网店装修模板>::resizeEvent(event);
    Form_Resize();
}

void frm网店装修模板::Form_Resize()
{
    const QRect outer = frameGeometry();
    // Sizes are worked in twips from the outer frame. For a frame of 12600 × 9000, the browser
    // gets 12375 × 7875 and the buttons' top is 7905, with OK at left 8700, the constructor's
    // values.
    const int w = outer.width() * platform::twipsPerPixel;
    const int h = outer.height() * platform::twipsPerPixel;
    const auto moveTo = [](QWidget *c, int l, int t) { c->move(platform::tw(l), platform::tw(t)); };
    // std::max keeps the browser size from going negative on a very small window.
    platform::setTwipsGeometry(webMB, -15, -15, std::max(0, w - 225), std::max(0, h - 1125));
    const int top = h - 1095;
    const int left = w - 3900;
    moveTo(cmdOK, left, top);
    moveTo(cmdReload, left - 2280, top);
    moveTo(cmdCancel, left + 2220, top);
    moveTo(shaOK, left - 30, top - 30);
    moveTo(shaReload, left - 2280 - 30, top - 30);
    // picLoad keeps its left edge and sits 30 twips above the buttons' top, level with the red
    // frames.
    picLoad->move(picLoad->x(), platform::tw(top - 30));
}
