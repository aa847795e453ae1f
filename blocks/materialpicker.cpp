#include "blocks/materialpicker.h"

#include "blocks/cataloguepage.h"
#include "blocks/controls.h"
#include "core/globals.h"
#include "core/signfields.h"
#include "platform/gui/browser.h"
#include "platform/services.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace blocks {
namespace {
// The window's width in twips.
constexpr int kWidth = 15270;
} // namespace

MaterialPicker::MaterialPicker(platform::FormBase *window) : m_window(window)
{
    window->setWindowTitle(QStringLiteral("素材库"));
    // As wide as the resize rule lays the window out: the note's frame at its design left of
    // 120 twips, the note cmdOK's left - 10830 and cmdOK 4320 from the window's right edge.
    window->resize(platform::tw(kWidth), platform::tw(8400));
    webSC = placed(new platform::WebBrowser(window), -15, -15, kWidth - 75, 6900);
    fraMome = placed(new QGroupBox(QStringLiteral("说明"), window), 120, 6960, 7800, 1320);
    Label1 = newLabel(QStringLiteral("素材库是实时与Kestrune网络服务器连接的素材数据库，当有新的素材发布时，素材库里也会自动增加新的素材，"
                                     "因此欢迎您时常光临素材库，看看有没有您喜欢的新素材可调用。"),
                      fraMome, 120, 300, 7560, 900);
    Label1->setWordWrap(true);
    cmdRefresh = newButton(QStringLiteral("&R.刷 新"), window, kWidth - 6135, 7320, 1140, 450, [this] { cmdRefresh_Click(); });
    cmdOK = newButton(QStringLiteral("&Y.确 定"), window, kWidth - 4320, 7320, 1140, 450, [this] { cmdOK_Click(); });
    cmdCancel = newButton(QStringLiteral("&B.取 消"), window, kWidth - 2505, 7320, 1140, 450, [this] { cmdCancel_Click(); });
}

void MaterialPicker::Form_Load()
{
    if (gblnSmallScreen)
        m_window->setWindowState(Qt::WindowMaximized);
    else
        m_window->centreAboveMiddle();
    if (gintSCFrom == 2)
        webSC->navigate(core::signdesigner::labSCURL.value());
}

void MaterialPicker::Form_Resize()
{
    const QRect outer = m_window->frameGeometry();
    const int w = outer.width() * platform::twipsPerPixel;
    // The note's frame ends 105 twips above the outer bottom edge: where the window manager's
    // title bar and borders take more height than that, the rule lays out the height that keeps
    // the note inside the window.
    const int h = std::min(outer.height() * platform::twipsPerPixel, m_window->height() * platform::twipsPerPixel + 105);
    const int webHeight = std::max(0, h - 1560);
    platform::setTwipsGeometry(webSC, -15, -15, std::max(0, w - 75), webHeight);
    const int top = webHeight + 405;
    const int left = w - 4320;
    const auto moveTo = [](QWidget *c, int l, int t) { c->move(platform::tw(l), platform::tw(t)); };
    moveTo(cmdOK, left, top);
    moveTo(cmdCancel, left + 1815, top);
    moveTo(cmdRefresh, left - 1815, top);
    // The note's frame stands cmdOK's left - 10830; in a window narrower than the rule assumes (a
    // small screen maximises it) it keeps 120 twips from the left edge and narrows to end 120
    // twips before cmdRefresh, its text wrapping within. The text has the frame's height below
    // its top, for the third line the larger letters of 120 DPI take.
    const int noteLeft = std::max(120, left - 10830);
    const int noteWidth = std::clamp(left - 1815 - 120 - noteLeft, 480, 7800);
    platform::setTwipsGeometry(fraMome, noteLeft, top - 270, noteWidth, 1320);
    platform::setTwipsGeometry(Label1, 120, 300, noteWidth - 240, 1005);
}

void MaterialPicker::cmdOK_Click()
{
    const std::optional<QString> read = CataloguePageText(*webSC);
    if (!read) {
        // The page did not answer: the owner is told and the picker stays, its page as it was,
        // for another OK.
        platform::MsgBox(platform::noAnswerMessage(), platform::vbInformation, QStringLiteral("提示"));
        return;
    }
    const QString &text = *read;
    if (const auto choice = CatalogueChoice(text)) {
        if (gintSCFrom == 2)
            core::signdesigner::labBackPicURL.set(*choice);
        m_window->Hide();
        return;
    }
    if (CatalogueNothingMarked(text)) {
        platform::MsgBox(QStringLiteral("您尚未选择要调用的素材，请您先选择素材再按“确定”按钮。"), platform::vbInformation, QStringLiteral("提示"));
        return;
    }
    platform::MsgBox(QStringLiteral("调用失败！请您稍后再试..."), platform::vbInformation, QStringLiteral("提示"));
    m_window->Unload();
}

void MaterialPicker::cmdCancel_Click() { m_window->Hide(); }

void MaterialPicker::cmdRefresh_Click() { webSC->reload(); }

} // namespace blocks
