/*
 * Runs the agent agreement window. Form_Load starts a 100 ms Timer1 that ticks once; the tick
 * downloads the agreement page into the user's temporary folder and points webXY at it. When the
 * browser finishes, webXY_DocumentComplete reads the page's HTML element and accepts it only if
 * agreementAccepted passes; the tick box is then enabled and the cover and busy panel are hidden.
 * Every failure goes through fail, which tells and unloads. The apply button follows the tick box,
 * and applying replaces this window with the application window.
 */
#include "reseller/frm代理协议.h"

#include "core/download.h"
#include "core/globals.h"
#include "core/paths.h"
#include "platform/gui/browser.h"
#include "platform/services.h"
#include "platform/windows.h"
#include "reseller/agentcalls.h"
#include "reseller/windowlist.h"
#include "reseller/windowparts.h"

#include <QCheckBox>
#include <QFile>
#include <QTimer>

using namespace reseller;

namespace {
constexpr int kWidth = 9600;
constexpr int kHeight = 7800;
} // namespace

frm代理协议::frm代理协议()
{
    setUpWindow(this, QStringLiteral("代理协议"), kWidth, kHeight);

    // The browser stays hidden until a download has succeeded.
    webXY = platform::gui::placeControl(new platform::WebBrowser(this), platform::gui::kind::webBrowser, QRectF(120, 120, kWidth - 240, 6600));
    webXY->setSilent(true);
    webXY->hide();
    // A plain cover over the browser's place until the agreement has passed its check.
    pic = platform::gui::placeControl(new platform::gui::PictureBox(this), platform::gui::kind::pictureBox, QRectF(120, 120, kWidth - 240, 6600));
    pic->setAutoFillBackground(true);
    pic->setFrameShape(QFrame::Box);
    picNetToService = busyPanel(this, QStringLiteral("正在加载代理协议，请您稍候..."), QRectF(2400, 3000, 4800, 900), &labStatus);

    cheOK = platform::gui::placeControl(new QCheckBox(QStringLiteral("我同意协议内容"), this), platform::gui::kind::checkBox, QRectF(240, 6960, 2400, 300));
    // The tick box and the apply button stay disabled until the page passes its check, so no one
    // can agree to an agreement that was never shown.
    cheOK->setEnabled(false);
    cmdOK = placeButton(this, QStringLiteral("申  请"), QRectF(5760, 6900, 1560, 450));
    cmdOK->setEnabled(false);
    cmdCancel = placeButton(this, QStringLiteral("取消申请"), QRectF(7560, 6900, 1560, 450));

    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    connect(webXY, &platform::WebBrowser::documentComplete, this, [this] { webXY_DocumentComplete(); });
    connect(cheOK, &QCheckBox::clicked, this, [this] { cheOK_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
}

void frm代理协议::Form_Load()
{
    centreAboveMiddle();
    // Reset at each load, so browser completions that come before this load's download are
    // ignored.
    m_downloaded = false;
    Timer1->start();
}

void frm代理协议::Timer1_Timer()
{
    // The download runs on the tick, after Form_Load has returned, so the window and its busy
    // panel are already up while the download blocks.
    Timer1->stop(); // one tick only
    showBusy(picNetToService);
    const QString file = core::paths::userTempDir(gstrUserPath) + QStringLiteral("/xy.html");
    // The previous file is removed first, so a failed download cannot leave an old copy to be
    // shown.
    if (QFile::exists(file))
        QFile::remove(file);
    bool ok = false;
    try {
        ok = core::DownloadUrlToFile(agentPage(QStringLiteral("/xy/xy.jpg")), file);
    } catch (const platform::VbError &) {
        ok = false; // the temporary folder cannot take the file: as a failed download
    }
    if (!ok) {
        fail();
        return;
    }
    // The flag is set before navigate, so the completion of this navigation is the one that gets
    // checked.
    m_downloaded = true;
    webXY->show();
    webXY->navigate(file);
}

void frm代理协议::webXY_DocumentComplete()
{
    // Completions that arrive while the flag is false are ignored.
    if (!m_downloaded)
        return;
    QString html;
    try {
        // The first element whose tag is HTML, in any case, gives outerHTML, which is the whole
        // page.
        for (const platform::HtmlElement &e : webXY->elements()) {
            if (e.tagName.toUpper() == QLatin1String("HTML")) {
                html = e.outerHTML;
                break;
            }
        }
    } catch (const platform::VbError &) {
        html.clear(); // the page did not answer: as a page without the marker
    }
    if (!agreementAccepted(html)) {
        fail();
        return;
    }
    cheOK->setEnabled(true);
    picNetToService->hide();
    pic->hide();
}

void frm代理协议::fail()
{
    picNetToService->hide();
    platform::MsgBox(QStringLiteral("加载代理协议失败，请您稍后再试..."), platform::vbInformation, kHint);
    // Unload runs only after the message box has been closed.
    Unload();
}

// Unticking the box disables the apply button again.
void frm代理协议::cheOK_Click() { cmdOK->setEnabled(cheOK->isChecked()); }

void frm代理协议::cmdOK_Click()
{
    // The tick is checked again even though the button follows the tick box.
    if (!cheOK->isChecked()) {
        platform::MsgBox(QStringLiteral("抱歉！您必须同意协议内容才能申请成为代理商。"), platform::vbInformation, kHint);
        return;
    }
    // This window unloads before the modal application window opens.
    Unload();
    platform::windows::Show(kApplicationWindow, platform::windows::modal);
}

void frm代理协议::cmdCancel_Click() { Unload(); }
