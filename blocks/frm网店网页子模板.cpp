/*
 * Runs the sub-template picker. Form_Load opens the catalogue page chosen by gstrDlgPara(0). OK
 * then reads the page's text and takes the marked choice. It stores that choice enciphered in the
 * user's shopmb.dat and pulls the HTML out of the in-memory choice for the caller.
 * SubTemplatePageUrl and SubTemplateHtml are free functions, so the address and the extraction
 * depend on no window state.
 */
#include "blocks/frm网店网页子模板.h"

#include "blocks/cataloguepage.h"
#include "blocks/controls.h"
#include "blocks/hosts.h"
#include "blocks/slotdialog.h"
#include "core/globals.h"
#include "core/recordtext.h"
#include "core/tablestore.h"
#include "platform/error.h"
#include "platform/gui/browser.h"
#include "platform/services.h"

#include <QLabel>
#include <QPushButton>

namespace blocks {

QString SubTemplatePageUrl(const QString &pageKind)
{
    // Only kind "2" selects the buy-notes page; "1", an empty string or any other value falls back
    // to the item-description page.
    const QString page = pageKind == QLatin1String("2") ? QStringLiteral("/shop/mb20/mbsub202001.aspx")
                                                         : QStringLiteral("/shop/mb20/mbsub201001.aspx");
    return QStringLiteral("http://") + QString::fromUtf16(hosts::kCatalogueHost.data(), hosts::kCatalogueHost.size())
        + gstrDomain + page;
}

std::optional<QString> SubTemplateHtml(const QString &escapedChoice)
{
    // The transport escapes are undone before the rename, so the table marker is matched in its
    // plain form.
    QString text = core::UnescapeTransport(escapedChoice);
    // Older catalogue pages name the table as older stored files do.
    text.replace(QStringLiteral("<//R>WP_HOME_Template<///T>"), QStringLiteral("<//R>Template<///T>"));
    try {
        const StrArray table = core::ParseTable(QStringLiteral("Template"), text);
        // A choice counts only as a two-dimensional table with at least one row and two columns,
        // so table(0, 1) below is always in range; a one-column table yields nothing.
        if (core::IsNullTable(table) || table.dims() != 2 || table.rows() < 1 || table.cols() < 2)
            return std::nullopt;
        return table(0, 1);
    } catch (const platform::VbError &) {
        return std::nullopt; // malformed record text offers no sub-template
    }
}

} // namespace blocks

using blocks::newButton;
using blocks::placed;

frm网店网页子模板::frm网店网页子模板()
{
    setWindowTitle(QStringLiteral("网页模板"));
    resize(platform::tw(12000), platform::tw(8400));
    webMB = placed(new platform::WebBrowser(this), -15, -15, 12030, 7500);
    cmdOK = newButton(QStringLiteral("&Y.调用选择的模板"), this, 7680, 7680, 2400, 450, [this] { cmdOK_Click(); });
    cmdCancel = newButton(QStringLiteral("&B.关 闭"), this, 10200, 7680, 1440, 450, [this] { cmdCancel_Click(); });
    picNetToService = blocks::newBusyPanel(this, labStatus);
}

void frm网店网页子模板::Form_Load()
{
    // Small screens give the whole screen to the catalogue page; otherwise the window is placed a
    // little above the middle.
    if (gblnSmallScreen)
        setWindowState(Qt::WindowMaximized);
    else
        centreAboveMiddle();
    webMB->navigate(blocks::SubTemplatePageUrl(gstrDlgPara.value(0)));
}

void frm网店网页子模板::cmdOK_Click()
{
    const std::optional<QString> read = blocks::CataloguePageText(*webMB);
    if (!read) {
        // The page did not answer: nothing is taken, and the picker stays for another try.
        platform::MsgBox(platform::noAnswerMessage(), platform::vbInformation, QStringLiteral("提示"));
        return;
    }
    const QString &text = *read;
    const auto choice = blocks::CatalogueChoice(text);
    // No choice has two causes, told apart by the page text: nothing marked yet, or any other
    // failure.
    if (!choice) {
        platform::MsgBox(blocks::CatalogueNothingMarked(text) ? QStringLiteral("您尚未选择要调用的模板，请您先选择模板再继续...")
                                                              : QStringLiteral("调用失败！请您稍后再试..."),
                         platform::vbInformation, QStringLiteral("提示"));
        return;
    }
    // The choice is kept in the user's file as before, but taken from memory: a failed write
    // must not hand back the choice made the time before.
    const QString unescaped = core::UnescapeTransport(*choice);
    // The write's outcome is not checked; the HTML below comes from *choice, not from the file.
    core::WriteTextFileEnciphered(unescaped, gstrUserPath + QStringLiteral("/shopmb.dat"));
    const auto html = blocks::SubTemplateHtml(*choice);
    if (!html) {
        platform::MsgBox(QStringLiteral("调用失败！请您稍后再试..."), platform::vbInformation, QStringLiteral("提示"));
        return;
    }
    // gintDlgState 1 tells the caller a sub-template was handed back; Hide rather than unload
    // keeps the page as it is.
    gstrDlgPara(1) = *html;
    gintDlgState = 1;
    Hide();
}

void frm网店网页子模板::cmdCancel_Click() { Hide(); }
