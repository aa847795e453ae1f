/*
 * Edits the background-music items of a module record. Form_Load parses the record from
 * gstrDlgPara(1) and splits field 0 into items (0 play flag, 1 address, 2 repetition). It then
 * fills the controls, whose handlers write each change straight back into m_items. OK checks the
 * typed address, joins the items into field 0 and hands the record back with gstrDlgPara(0) set to
 * "1". Return only unloads. The constructor wires the radio, combo, text and link events to these
 * handlers.
 */
#include "blocks/frm网店背景音乐设置.h"

#include "blocks/hosts.h"
#include "core/globals.h"
#include "core/pagefuncs.h"
#include "core/userinput.h"
#include "core/vb.h"
#include "platform/services.h"

namespace {
// The repetition item read as a list index; anything but a whole number from 0 to 10 plays
// endlessly (index 0).
int repetitionIndex(const QString &item)
{
    // Worked cases: "3" gives 3; "2.5" fails the whole-number test, "11" is out of range and "" or
    // "abc" is not numeric, so all of these give 0.
    if (item.isEmpty() || !vb::IsNumeric(item))
        return 0;
    const double v = vb::Val(item);
    if (v != vb::Int(v) || v < 0 || v > 10)
        return 0;
    return int(v);
}
} // namespace

frm网店背景音乐设置::frm网店背景音乐设置()
{
    setWindowTitle(QStringLiteral("背景音设置"));
    setFixedSize(platform::tw(7200), platform::tw(4200));
    using namespace blocks;
    optMusic.push_back(placed(new QRadioButton(QStringLiteral("不播放"), this), 240, 240, 1200, 300));
    optMusic.push_back(placed(new QRadioButton(QStringLiteral("播放"), this), 1560, 240, 1000, 300));
    cobMusicTimes = placed(new QComboBox(this), 2640, 200, 2400, 360);
    cobMusicTimes->addItems(musicTimesEntries());
    Label6 = newLabel(QStringLiteral("请输入音乐的网址：(注：必须来自网络上的音乐，而不是您的电脑硬盘上的音乐。)"), this, 240, 720, 6720, 300);
    txtMusicURL = placed(new TextArea(this), 240, 1080, 5520, 900);
    cmdPastMusic = newButton(QStringLiteral("粘贴"), this, 5880, 1080, 1080, 400, [this] { cmdPastMusic_Click(); });
    cmdClear = newButton(QStringLiteral("清空"), this, 5880, 1560, 1080, 400, [this] { cmdClear_Click(); });
    Label7 = newLabel(QStringLiteral("例如：http://music.example/song/sample.mp3"), this, 240, 2100, 6720, 300);
    // A label used as a link: its text shows as a link and a click on it opens the help page.
    labHowToGetMusicURL = newLabel(QStringLiteral("<a href=\"#\">")
                                       + QStringLiteral("如何获取音乐的网址链接？<-请点击查看...").toHtmlEscaped()
                                       + QStringLiteral("</a>"),
                                   this, 240, 2520, 6720, 300);
    labHowToGetMusicURL->setTextFormat(Qt::RichText);
    labHowToGetMusicURL->setCursor(Qt::PointingHandCursor);
    cmdOK = newButton(QStringLiteral("&U.应用到网站模板中"), this, 2880, 3360, 2400, 450, [this] { cmdOK_Click(); });
    cmdQuit = newButton(QStringLiteral("&B.返 回"), this, 5520, 3360, 1440, 450, [this] { cmdQuit_Click(); });

    // Only the toggle to on is passed on, so switching buttons runs optMusic_Click once, for the
    // newly checked button.
    for (int i = 0; i < 2; ++i)
        QObject::connect(optMusic[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optMusic_Click(i);
        });
    QObject::connect(cobMusicTimes, &QComboBox::currentIndexChanged, this, [this] { cobMusicTimes_Click(); });
    txtMusicURL->onChange = [this] { txtMusicURL_Change(); };
    txtMusicURL->onGotFocus = [this] { txtMusicURL_GotFocus(); };
    QObject::connect(labHowToGetMusicURL, &QLabel::linkActivated, this, [this] { labHowToGetMusicURL_Click(); });
}

QStringList frm网店背景音乐设置::musicTimesEntries()
{
    // Eleven entries: index 0 loops and index n from 1 to 10 plays n times, so the combo index
    // itself is the stored repetition value.
    QStringList entries{QStringLiteral("循环播放")};
    for (int n = 1; n <= 9; ++n)
        entries << QStringLiteral("播放 %1 次后停止").arg(n);
    entries << QStringLiteral("播放 10次后停止");
    return entries;
}

QString frm网店背景音乐设置::musicHelpUrl()
{
    return QStringLiteral("http://") + QString::fromUtf16(blocks::hosts::kMakerWebHost.data(), blocks::hosts::kMakerWebHost.size())
           + gstrDomain + QStringLiteral("/halp/howtogetmusicurl.html");
}

void frm网店背景音乐设置::Form_Load()
{
    centreOnScreen();
    m_record = blocks::ModuleRecord::parse(gstrDlgPara.value(1), QString::fromUtf16(blocks::kMenuDB));
    m_items = blocks::ItemList::split(m_record.field(0));
    m_items.removeLineBreaks(0);
    txtMusicURL->setText(m_items.item(1));
    txtMusicURL_Change(); // an empty box raises no change; the item is stored trimmed either way
    // Any flag but "0" checks "播放". When the button was not yet checked, its toggle runs
    // optMusic_Click, which rewrites the flag as "1" or "0" and shows the combo only for playing.
    optMusic[m_items.item(0) != QLatin1String("0") ? 1 : 0]->setChecked(true);
    cobMusicTimes->setCurrentIndex(repetitionIndex(m_items.item(2)));
    cobMusicTimes_Click(); // selecting the entry already shown raises nothing
}

void frm网店背景音乐设置::optMusic_Click(int index)
{
    // The repetition list is hidden while music is off, but item 2 keeps its value.
    cobMusicTimes->setVisible(index == 1);
    m_items.setItem(0, index == 1 ? QStringLiteral("1") : QStringLiteral("0"));
}

// The combo index is stored as is: "播放 3 次后停止" is index 3, stored as "3".
void frm网店背景音乐设置::cobMusicTimes_Click() { m_items.setItem(2, QString::number(cobMusicTimes->currentIndex())); }

// Every edit re-stores the trimmed address, so item 1 never keeps surrounding spaces.
void frm网店背景音乐设置::txtMusicURL_Change() { m_items.setItem(1, vb::Trim(txtMusicURL->Text())); }

void frm网店背景音乐设置::txtMusicURL_GotFocus() { txtMusicURL->SelectAll(); }

void frm网店背景音乐设置::cmdPastMusic_Click()
{
    // As the paste keystroke into the box with its whole text selected: the clipboard's text
    // takes the place of the address.
    txtMusicURL->setFocus();
    txtMusicURL->SelectAll();
    QString pasted = platform::clipboard().text();
    // Returning here leaves the box focused with its whole text selected.
    if (pasted.isEmpty())
        return; // nothing to paste: the address stays
    // CR LF pairs become LF before the insert, which replaces the selection, that is, the whole
    // address.
    pasted.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    txtMusicURL->insertPlainText(pasted);
}

void frm网店背景音乐设置::cmdClear_Click() { txtMusicURL->setText(QString()); }

void frm网店背景音乐设置::labHowToGetMusicURL_Click() { core::OpenWebPage(musicHelpUrl()); }

void frm网店背景音乐设置::cmdOK_Click()
{
    // A refused address leaves the record untouched and the dialog open, with the focus back in
    // the box.
    if (!core::CheckTypedText(txtMusicURL->Text())) {
        txtMusicURL->setFocus();
        return;
    }
    m_record.setField(0, m_items.join());
    gstrDlgPara(1) = m_record.text();
    // gstrDlgPara(0) "1" marks the record in gstrDlgPara(1) as applied; closing any other way sets
    // neither.
    gstrDlgPara(0) = QStringLiteral("1");
    Unload();
}

void frm网店背景音乐设置::cmdQuit_Click() { Unload(); }
