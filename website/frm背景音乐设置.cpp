/*
 * Dialog for the site's background music. It shows the music items kept in gstrPicPara, lets the
 * user change the address, play count, player, opacity, filter, lyrics and their colours and
 * styles, previews the result in an embedded browser, and publishes it. Form_Load copies the items
 * into the controls in steps that are skipped when one raises a VbError, and then sets m_loaded.
 * Handlers write a changed item straight into gstrPicPara, rebuild the preview and enable the
 * apply button. Preview and publishing both read the whole state through controlValues, after a
 * check of the lyrics against a byte limit.
 */
#include "website/frm背景音乐设置.h"

#include "core/userinput.h"
#include "core/globals.h"
#include "core/pagefuncs.h"
#include "core/settings.h"
#include "core/vb.h"
#include "platform/error.h"
#include "platform/services.h"
#include "website/createhtmlfiles.h"

#include <QApplication>
#include <QStyle>
#include <QStyleOptionButton>
#include <functional>

using namespace website;
using platform::setTwipsGeometry;

namespace {

// Key of the user setting that records that the music-off tip is not to be shown again. It is also
// placed in labMsgSN so that cmdClosOpeMsg_Click can store the answer.
const QString kTipSettingId = QStringLiteral("51");

// Returns a reference, so an assignment through it changes the shared gstrPicPara table directly.
QString &musicItem(int i) { return gstrPicPara(i); }

void inform(const QString &text) { platform::MsgBox(text, platform::vbInformation, QStringLiteral("提示")); }

// A step of the loading that is skipped when it fails.
void loadStep(const std::function<void()> &step)
{
    // Only VbError is caught. Any other exception still leaves Form_Load, and m_loaded then stays
    // false.
    try {
        step();
    } catch (const platform::VbError &) {
    }
}

QLabel *note(QWidget *parent, const QString &text, int left, int top, int width, int height)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTwipsGeometry(l, left, top, width, height);
    return l;
}

QPushButton *button(QWidget *parent, const QString &text, int left, int top, int width, int height)
{
    auto *b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    setTwipsGeometry(b, left, top, width, height);
    return b;
}

QComboBox *combo(QWidget *parent, const QStringList &items, bool editable, int left, int top, int width)
{
    auto *c = new QComboBox(parent);
    c->addItems(items);
    c->setEditable(editable);
    setTwipsGeometry(c, left, top, width, 315);
    return c;
}

// A label that acts on a click of its link.
QLabel *linkLabel(QWidget *parent, const QString &text, const std::function<void()> &onClick)
{
    // The text is HTML-escaped because the label shows rich text. The href is a dummy; only the
    // click matters.
    auto *l = new QLabel(QStringLiteral("<a href=\"#\">") + text.toHtmlEscaped() + QStringLiteral("</a>"), parent);
    // onClick is copied into the lambda, so it outlives the std::function passed in.
    QObject::connect(l, &QLabel::linkActivated, parent, [onClick] { onClick(); });
    return l;
}

void setBackColour(QWidget *w, const QColor &colour)
{
    // Both Window and Base are set, so the colour shows on labels and frames as well as on edit
    // fields; auto-fill makes a label paint it.
    QPalette p = w->palette();
    p.setColor(QPalette::Window, colour);
    p.setColor(QPalette::Base, colour);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

// The platform colour value (red in the low byte) as a colour.
QColor colourOf(qint32 value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

// Puts a combo box into the blanks of an option button's caption ("播放       次后停止"), in a
// font whose blanks are wide enough to hold it.
void placeInCaptionGap(QRadioButton *option, QComboBox *box)
{
    // A monospace font gives every blank the same width, so the gap's width in pixels follows from
    // the number of blanks.
    QFont mono(QStringLiteral("Noto Sans Mono CJK SC"));
    mono.setStyleHint(QFont::Monospace);
    mono.setPointSizeF(option->font().pointSizeF());
    option->setFont(mono);
    const QString caption = option->text();
    // gap is the first blank, and gapEnd runs on to the first non-blank after it, so the run of
    // blanks between 播放 and 次后停止 is measured.
    const qsizetype gap = caption.indexOf(QLatin1Char(' '));
    qsizetype gapEnd = gap;
    while (gapEnd < caption.size() && caption.at(gapEnd) == QLatin1Char(' '))
        ++gapEnd;
    const QFontMetrics fm(mono);
    QStyleOptionButton opt;
    opt.initFrom(option);
    // The contents rectangle gives where the caption starts after the radio indicator. left is the
    // button's x plus that offset plus the width of the caption before the gap.
    const QRect text = option->style()->subElementRect(QStyle::SE_RadioButtonContents, &opt, option);
    const int left = option->x() + text.x() + fm.horizontalAdvance(caption.left(gap));
    const int width = fm.horizontalAdvance(caption.mid(gap, gapEnd - gap));
    // The box is centred vertically on the button and is never narrower than 30 pixels, even if
    // the gap measures less.
    box->setGeometry(left, option->y() + (option->height() - box->height()) / 2, std::max(width, 30), box->height());
    box->raise();
}

} // namespace

frm背景音乐设置::frm背景音乐设置()
{
    setWindowTitle(QStringLiteral("背景音乐设置"));
    setTwipsGeometry(this, 0, 0, 10560, 7380);

    note(this, QStringLiteral("请输入音乐的网址：(注：必须来自网络上的音乐，而不是您的电脑硬盘上的音乐。)"), 120, 90, 5760, 480);
    txtMusicURL = new QLineEdit(this);
    setTwipsGeometry(txtMusicURL, 120, 600, 4260, 315);
    cmdPastMusic = button(this, QStringLiteral("粘贴"), 4440, 585, 660, 345);
    cmdClear = button(this, QStringLiteral("清空"), 5160, 585, 660, 345);
    note(this, QStringLiteral("例如：http://music.example/music/song.wma"), 120, 960, 5760, 255)->setObjectName(QStringLiteral("Label7"));

    chkNull = new QCheckBox(QStringLiteral("取消背景音乐"), this);
    setTwipsGeometry(chkNull, 120, 1230, 1620, 300);
    // The second option's caption keeps blanks where placeInCaptionGap puts cobMusicTimes.
    optMusic = {new QRadioButton(QStringLiteral("循环播放"), this), new QRadioButton(QStringLiteral("播放       次后停止"), this)};
    setTwipsGeometry(optMusic[0], 1860, 1230, 1260, 300);
    setTwipsGeometry(optMusic[1], 3180, 1230, 2400, 300);
    cobMusicTimes = new QComboBox(this);
    for (int i = 1; i <= 20; ++i)
        cobMusicTimes->addItem(QString::number(i));
    cobMusicTimes->setEditable(true);
    setTwipsGeometry(cobMusicTimes, 3930, 1210, 660, 315);
    // Must run after the option's geometry is set, because it reads it; it replaces the geometry
    // just given to the combo.
    placeInCaptionGap(optMusic[1], cobMusicTimes);

    fraPlayer = new QFrame(this);
    fraPlayer->setFrameShape(QFrame::StyledPanel);
    setTwipsGeometry(fraPlayer, 120, 1590, 5760, 1050);
    note(fraPlayer, QStringLiteral("播放器设置"), 120, 60, 1500, 255);
    optShowPlayer = new QRadioButton(QStringLiteral("显示播放器"), fraPlayer);
    setTwipsGeometry(optShowPlayer, 240, 360, 1380, 300);
    optHidePlayer = new QRadioButton(QStringLiteral("隐藏播放器"), fraPlayer);
    setTwipsGeometry(optHidePlayer, 240, 700, 1380, 300);
    // labShow and labHide are small green markers beside the two player options; which of them
    // shows marks the player setting.
    labShow = note(fraPlayer, QString(), 120, 420, 90, 180);
    labHide = note(fraPlayer, QString(), 120, 760, 90, 180);
    setBackColour(labShow, QColor(0, 160, 0));
    setBackColour(labHide, QColor(0, 160, 0));
    labNowSetShow = note(fraPlayer, QStringLiteral("<-当前设置"), 1620, 400, 1100, 255);
    labNowSetHide = note(fraPlayer, QStringLiteral("<-当前设置"), 1620, 740, 1100, 255);
    for (QLabel *l : {labNowSetShow, labNowSetHide})
        l->setStyleSheet(QStringLiteral("color: #C00000"));
    chkHidePlayer = new QCheckBox(QStringLiteral("隐藏播放器"), fraPlayer);
    setTwipsGeometry(chkHidePlayer, 4320, 60, 1380, 300);
    chkHidePlayer->hide(); // only the option buttons choose the player
    note(fraPlayer, QStringLiteral("透明度"), 2760, 400, 720, 255);
    cobTM = combo(fraPlayer, {QStringLiteral("50%"), QStringLiteral("100%"), QStringLiteral("90%"), QStringLiteral("80%"),
                              QStringLiteral("70%"), QStringLiteral("60%"), QStringLiteral("50%"), QStringLiteral("40%"),
                              QStringLiteral("30%"), QStringLiteral("20%"), QStringLiteral("10%")},
                  true, 3540, 360, 1020);
    note(fraPlayer, QStringLiteral("雾化方式"), 2760, 740, 780, 255);
    cobWH = combo(fraPlayer, {QStringLiteral("整体"), QStringLiteral("中间向两边"), QStringLiteral("由左向右")}, true, 3540, 700, 1500);

    note(this, QStringLiteral("歌词："), 120, 2700, 660, 255);
    labCodeNum = note(this, QStringLiteral("[歌词代码最多3000字节,当前0字节]"), 780, 2700, 3600, 255);
    cmdPastLyrics = button(this, QStringLiteral("粘贴"), 5160, 2640, 660, 330);
    txtLyrics = new QPlainTextEdit(this);
    setTwipsGeometry(txtLyrics, 120, 3000, 5760, 1560);
    chkShowLyrics = new QCheckBox(QStringLiteral("不显示歌词"), this);
    setTwipsGeometry(chkShowLyrics, 120, 4620, 1380, 300);
    chkAddGC = new QCheckBox(QStringLiteral("在第一行插入“<移入鼠标可暂停歌词>”的提示。"), this);
    setTwipsGeometry(chkAddGC, 1560, 4620, 4320, 300);

    cmdSetFontColor = button(this, QStringLiteral("字体颜色"), 120, 5000, 1080, 345);
    labFontColor = note(this, QString(), 1260, 5040, 420, 270);
    labFontColor->setFrameShape(QFrame::Box);
    cmdSetFontBackColor = button(this, QStringLiteral("字体背景色"), 1860, 5000, 1200, 345);
    labFontBackColor = note(this, QString(), 3120, 5040, 420, 270);
    labFontBackColor->setFrameShape(QFrame::Box);
    chkFontBackColor = new QCheckBox(QStringLiteral("无"), this);
    setTwipsGeometry(chkFontBackColor, 3600, 5040, 600, 300);

    note(this, QStringLiteral("字形"), 120, 5480, 480, 255);
    cobFontType = combo(this, {QStringLiteral("常规"), QStringLiteral("斜体"), QStringLiteral("粗体"), QStringLiteral("粗斜体")},
                        false, 600, 5440, 1080);
    note(this, QStringLiteral("艺术字"), 1860, 5480, 660, 255);
    cobTX1 = combo(this, {QStringLiteral("无"), QStringLiteral("艺术字1"), QStringLiteral("艺术字2")}, false, 2520, 5440, 1140);
    note(this, QStringLiteral("歌词跳行间隔"), 3780, 5480, 1200, 255);
    QStringList intervals;
    // Intervals run from 0.5秒 to 5.0秒 in half-second steps. Item i stands for (i + 1) * 500
    // milliseconds, the value that Form_Load matches.
    for (int i = 1; i <= 10; ++i)
        intervals << QString::number(i * 0.5, 'f', 1) + QStringLiteral("秒");
    cobRow = combo(this, intervals, false, 4980, 5440, 900);
    note(this, QStringLiteral("注：显示的歌词将会替换4区的文字信息"), 120, 5900, 5760, 255)->setStyleSheet(QStringLiteral("color: #C00000"));

    picView = new QFrame(this);
    picView->setFrameShape(QFrame::Box);
    setTwipsGeometry(picView, 6120, 120, 4200, 3150);
    webView = new platform::WebBrowser(picView);
    // The browser is placed 30 beyond every edge of picView.
    setTwipsGeometry(webView, -30, -30, 4260, 3210);
    chkTest = new QCheckBox(QStringLiteral("试听"), this);
    setTwipsGeometry(chkTest, 6120, 3400, 900, 300);
    cmdView = button(this, QStringLiteral("&V.预览->"), 8820, 3360, 1500, 375);
    note(this,
         QStringLiteral("说明") + QLatin1Char('\n') +
             QStringLiteral("1、在浏览网站时把鼠标移入歌词区可暂停歌词跳行，这样可避免因跳行过快而与音乐不同步的现象。") +
             QLatin1Char('\n') +
             QStringLiteral("2、音乐文件的格式最好是选用.wma的格式，这种格式的文件小，音质也不错，适合在互联网上被快速打开。") +
             QLatin1Char('\n') +
             QStringLiteral("3、音乐第一次在您的电脑中播放时需等待十几至几十秒左右的时间才能听到声音（视文件大小及网速而定）。") +
             QStringLiteral("第二次播放可伴随网页的打开即时播放（因为已经加载到电脑中了）。"),
         6120, 3840, 4200, 2520)->setStyleSheet(QStringLiteral("font-size: 11px"));
    labHowToGetMusicURL = linkLabel(this, QStringLiteral("如何获取音乐的网址及歌词？<-请点击查看..."), [this] { labHowToGetMusicURL_Click(); });
    setTwipsGeometry(labHowToGetMusicURL, 6120, 6390, 4200, 255);
    cmdOK = button(this, QStringLiteral("&U.应用到网站中"), 6120, 6780, 2100, 450);
    cmdCloseSound = button(this, QStringLiteral("&C.关 闭"), 8700, 6780, 1620, 450);
    // Apply stays disabled until a handler calls markChanged.
    cmdOK->setEnabled(false);

    picOpeMsg = new QFrame(this);
    picOpeMsg->setFrameShape(QFrame::Box);
    setBackColour(picOpeMsg, QColor(255, 255, 225));
    setTwipsGeometry(picOpeMsg, 810, 1875, 4620, 1200);
    labOpeMsg = note(picOpeMsg, QString(), 120, 90, 4140, 600);
    imgCloseOpe = linkLabel(picOpeMsg, QStringLiteral("×"), [this] { cmdClosOpeMsg_Click(); });
    setTwipsGeometry(imgCloseOpe, 4380, 30, 210, 255);
    chkIKnowOpe = new QCheckBox(QStringLiteral("我知道了，请不要再提示我了"), picOpeMsg);
    setTwipsGeometry(chkIKnowOpe, 120, 780, 3000, 300);
    cmdClosOpeMsg = button(picOpeMsg, QStringLiteral("&C.关闭"), 3300, 750, 1080, 345);
    // The tip panel starts hidden. Form_Load shows it only when the music is off and the tip has
    // not been dismissed.
    picOpeMsg->hide();

    picNetToService = new QFrame(this);
    picNetToService->setFrameShape(QFrame::Box);
    setBackColour(picNetToService, QColor(255, 255, 255));
    setTwipsGeometry(picNetToService, 3180, 3000, 4200, 900);
    note(picNetToService, QStringLiteral("正在提交数据，请您稍候..."), 600, 330, 3300, 255);
    picNetToService->hide();

    labSetPic4 = new QLabel(this);
    // labSetPic4 and labMsgSN are never shown. Their text holds the lyrics background colour while
    // 无 is ticked, and the tip's setting key.
    labSetPic4->hide();
    labMsgSN = new QLabel(this);
    labMsgSN->hide();

    // Handlers run also when code changes a control's value.
    connect(txtMusicURL, &QLineEdit::textChanged, this, [this] { txtMusicURL_Change(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] { cmdClear_Click(); });
    connect(cmdPastMusic, &QPushButton::clicked, this, [this] { cmdPastMusic_Click(); });
    connect(cmdPastLyrics, &QPushButton::clicked, this, [this] { cmdPastLyrics_Click(); });
    connect(chkNull, &QCheckBox::toggled, this, [this] { chkNull_Click(); });
    // toggled fires for the button switched off as well as for the one switched on. Only the one
    // switched on runs its handler, so one choice gives one preview.
    connect(optShowPlayer, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optShowPlayer_Click();
    });
    connect(optHidePlayer, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            optHidePlayer_Click();
    });
    connect(cobTM, &QComboBox::currentIndexChanged, this, [this] { cobTM_Click(); });
    connect(cobWH, &QComboBox::currentIndexChanged, this, [this] { cobWH_Click(); });
    connect(chkHidePlayer, &QCheckBox::toggled, this, [this] { chkHidePlayer_Click(); });
    connect(chkShowLyrics, &QCheckBox::toggled, this, [this] { chkShowLyrics_Click(); });
    connect(cobRow, &QComboBox::currentIndexChanged, this, [this] { cobRow_Click(); });
    connect(cobFontType, &QComboBox::currentIndexChanged, this, [this] { cobFontType_Click(); });
    connect(cobTX1, &QComboBox::currentIndexChanged, this, [this] { cobTX1_Click(); });
    connect(cmdSetFontColor, &QPushButton::clicked, this, [this] { cmdSetFontColor_Click(); });
    connect(cmdSetFontBackColor, &QPushButton::clicked, this, [this] { cmdSetFontBackColor_Click(); });
    connect(chkFontBackColor, &QCheckBox::toggled, this, [this] { chkFontBackColor_Click(); });
    connect(txtLyrics, &QPlainTextEdit::textChanged, this, [this] { txtLyrics_Change(); });
    connect(cmdView, &QPushButton::clicked, this, [this] { cmdView_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCloseSound, &QPushButton::clicked, this, [this] { cmdCloseSound_Click(); });
    connect(cmdClosOpeMsg, &QPushButton::clicked, this, [this] { cmdClosOpeMsg_Click(); });
}

// ---- loading --------------------------------------------------------------------------------

void frm背景音乐设置::Form_Load()
{
    centreAboveMiddle();
    // Handlers fired by the setText and setChecked calls below find m_loaded false, so cobTM_Click
    // and every preview do nothing until loading ends. Other handlers still write their items and
    // call markChanged.
    m_loaded = false;
    loadStep([&] {
        txtMusicURL->setText(musicItem(kItemAddress));
        // The play count is first reset to the first item; the next step puts a stored count over
        // it.
        cobMusicTimes->setCurrentIndex(0);
    });
    loadStep([&] {
        const QString count = musicItem(kItemPlayCount);
        // -1 or an empty count means endless looping. Any other value, for example 3, picks the
        // second option and goes into the editable box as it is stored.
        if (count == QLatin1String("-1") || count.isEmpty()) {
            optMusic[0]->setChecked(true);
        } else {
            optMusic[1]->setChecked(true);
            cobMusicTimes->setEditText(count);
        }
    });
    loadStep([&] {
        if (musicItem(kItemMusicOff) == QLatin1String("1")) {
            chkNull->setChecked(true);
            // The tip shows only when the setting under kTipSettingId is not "1", that is, when
            // 我知道了 has not been ticked before.
            if (core::GetUserSetting(kTipSettingId.toInt()) != QLatin1String("1")) {
                labMsgSN->setText(kTipSettingId);
                labOpeMsg->setText(QStringLiteral("提示：") + QLatin1Char('\r') +
                                   QStringLiteral("    您设置了取消背景音乐，若要恢复请把此处的勾去掉。"));
                // The panel is given its geometry again before it is shown and raised above the
                // player frame it overlaps.
                setTwipsGeometry(picOpeMsg, 810, 1875, 4620, 1200);
                picOpeMsg->show();
                picOpeMsg->raise();
            }
        } else {
            chkNull->setChecked(false);
        }
    });
    // The counter is set from the stored lyrics; later edits set it through txtLyrics_Change.
    loadStep([&] { labCodeNum->setText(QStringLiteral("[歌词代码最多3000字节,当前") + QString::number(LyricsByteCount(musicItem(kItemLyrics))) + QStringLiteral("字节]")); });
    loadStep([&] {
        // The stored lyrics are HTML: <br> becomes a line break, and &lt; and &gt; become angle
        // brackets. <br> is replaced before &lt; is decoded, so an escaped &lt;br&gt; ends up as
        // the text <br> and not as a line break. The editor then gets LF in place of CR LF.
        QString text = vb::Replace(musicItem(kItemLyrics), QStringLiteral("<br>"), QStringLiteral("\r\n"));
        text = vb::Replace(text, QStringLiteral("&lt;"), QStringLiteral("<"));
        text = vb::Replace(text, QStringLiteral("&gt;"), QStringLiteral(">"));
        txtLyrics->setPlainText(vb::Replace(text, QStringLiteral("\r\n"), QStringLiteral("\n")));
    });
    loadStep([&] {
        const QString ms = musicItem(kItemInterval);
        // Index 5, that is 3.0秒, is kept when the value matches no item; "1500" matches i = 2,
        // that is 1.5秒.
        int index = 5;
        for (int i = 0; i < 10; ++i)
            if (ms == QString::number((i + 1) * 500))
                index = i;
        cobRow->setCurrentIndex(index);
    });
    loadStep([&] {
        const QString style = musicItem(kItemFontStyle);
        const int index = style.isEmpty() ? 0 : vb::CInt(style);
        // An index outside the list raises error 380, which loadStep catches, so the combo keeps
        // its previous item.
        if (index < 0 || index >= cobFontType->count())
            platform::raiseError(380);
        cobFontType->setCurrentIndex(index);
    });
    loadStep([&] {
        // An empty lyrics colour is replaced in the table itself, so the default is what later
        // builds use as well.
        if (musicItem(kItemLyricsColour).isEmpty())
            musicItem(kItemLyricsColour) = QStringLiteral("#FFFF80");
        paintSwatch(labFontColor, musicItem(kItemLyricsColour));
    });
    loadStep([&] {
        // An empty background colour means none: 无 is ticked and no swatch is painted.
        if (!musicItem(kItemLyricsBackColour).isEmpty()) {
            paintSwatch(labFontBackColor, musicItem(kItemLyricsBackColour));
            chkFontBackColor->setChecked(false);
        } else {
            chkFontBackColor->setChecked(true);
        }
    });
    loadStep([&] {
        // "0" ticks 不显示歌词; any other value, empty included, leaves the lyrics shown. Any non-empty
        // hint item ticks the hint box.
        chkShowLyrics->setChecked(musicItem(kItemLyricsShown) == QLatin1String("0"));
        chkAddGC->setChecked(!musicItem(kItemHint).isEmpty());
    });
    loadStep([&] {
        const QString opacity = musicItem(kItemOpacity);
        // The item is stored without "%": "80" shows as "80%", and an empty item as "50%".
        cobTM->setEditText(opacity.isEmpty() ? QStringLiteral("50%") : opacity + QLatin1Char('%'));
    });
    loadStep([&] { cobWH->setEditText(FilterTextOf(musicItem(kItemFilter))); });
    loadStep([&] {
        const QString art = musicItem(kItemArtStyle);
        const int index = art.isEmpty() ? 0 : vb::CInt(art);
        if (index < 0 || index >= cobTX1->count())
            platform::raiseError(380);
        cobTX1->setCurrentIndex(index);
    });
    loadStep([&] {
        // Only "0" hides the player; an empty item or any other value shows it.
        if (musicItem(kItemPlayerShown) == QLatin1String("0")) {
            optHidePlayer->setChecked(true);
            labHide->show();
            labNowSetShow->show();
        } else {
            optShowPlayer->setChecked(true);
            labShow->show();
            labNowSetShow->show();
        }
    });
    loadStep([&] {
        webView->setSilent(true);
        // The preview page is loaded as it is on disk; it is rebuilt only by cmdView_Click.
        webView->navigate(MusicPreviewPagePath());
        setTwipsGeometry(webView, -30, -30, 4260, 3210);
    });
    // From here on handlers preview and change the combos' player choice.
    m_loaded = true;
}

void frm背景音乐设置::paintSwatch(QLabel *swatch, QString &colourItem)
{
    // HexToColor turns the stored text into a platform colour value, which colourOf splits into
    // red, green and blue.
    setBackColour(swatch, colourOf(core::HexToColor(colourItem)));
    swatch->show();
}

// ---- handlers -------------------------------------------------------------------------------

void frm背景音乐设置::markChanged() { cmdOK->setEnabled(true); }

// Every preview goes through cmdView_Click, so it is skipped until loading ends and refused while
// the lyrics are too long.
void frm背景音乐设置::preview() { cmdView_Click(); }

// Every edit, typed, pasted or cleared, goes straight into the shared address item.
void frm背景音乐设置::txtMusicURL_Change() { musicItem(kItemAddress) = txtMusicURL->text(); }

void frm背景音乐设置::cmdClear_Click() { txtMusicURL->clear(); }

void frm背景音乐设置::cmdPastMusic_Click()
{
    txtMusicURL->setFocus();
    txtMusicURL->insert(platform::clipboard().text());
}

void frm背景音乐设置::cmdPastLyrics_Click()
{
    txtLyrics->setFocus();
    txtLyrics->insertPlainText(platform::clipboard().text());
}

void frm背景音乐设置::chkNull_Click()
{
    const bool off = chkNull->isChecked();
    // Off greys the address field and hides the play-count controls and the clear button. The
    // colour for on is taken from the application palette, not from a saved value.
    setBackColour(txtMusicURL, off ? QColor(0x80, 0x80, 0x80) : QApplication::palette().color(QPalette::Base));
    txtMusicURL->setEnabled(!off);
    for (QWidget *w : {static_cast<QWidget *>(optMusic[0]), static_cast<QWidget *>(optMusic[1]),
                       static_cast<QWidget *>(cobMusicTimes), static_cast<QWidget *>(cmdClear)})
        w->setVisible(!off);
    markChanged();
    preview();
}

void frm背景音乐设置::optShowPlayer_Click()
{
    labHide->hide();
    labNowSetHide->hide();
    labShow->show();
    labNowSetShow->show();
    // The player item is written before the preview so the table holds the new choice; the markers
    // beside the buttons follow it.
    musicItem(kItemPlayerShown) = QStringLiteral("1");
    preview();
    markChanged();
}

void frm背景音乐设置::optHidePlayer_Click()
{
    labHide->show();
    labNowSetHide->show();
    labShow->hide();
    labNowSetShow->show();
    musicItem(kItemPlayerShown) = QStringLiteral("0");
    preview();
    markChanged();
}

void frm背景音乐设置::cobTM_Click()
{
    // Ignored while loading, so filling the combos does not switch the player to shown.
    if (!m_loaded)
        return;
    // Changing opacity or filter switches to 显示播放器. If the player was hidden, its toggled handler
    // also runs and the preview is built twice.
    optShowPlayer->setChecked(true);
    labShow->show();
    labNowSetShow->show();
    preview();
    markChanged();
}

void frm背景音乐设置::cobWH_Click() { cobTM_Click(); }

void frm背景音乐设置::chkHidePlayer_Click()
{
    preview();
    markChanged();
}

void frm背景音乐设置::chkShowLyrics_Click() { chkHidePlayer_Click(); }

void frm背景音乐设置::cobRow_Click() { chkHidePlayer_Click(); }

void frm背景音乐设置::cobFontType_Click()
{
    const QString text = cobFontType->currentText();
    // Maps the caption to the codes 0 to 3 in list order; Form_Load reads the same code back as
    // the combo index.
    QString code = QStringLiteral("0");
    if (text == QStringLiteral("斜体"))
        code = QStringLiteral("1");
    else if (text == QStringLiteral("粗体"))
        code = QStringLiteral("2");
    else if (text == QStringLiteral("粗斜体"))
        code = QStringLiteral("3");
    musicItem(kItemFontStyle) = code;
    preview();
    markChanged();
}

void frm背景音乐设置::cobTX1_Click()
{
    // The index itself is the stored art style: 艺术字2 is stored as "2".
    musicItem(kItemArtStyle) = QString::number(cobTX1->currentIndex());
    preview();
    markChanged();
}

bool frm背景音乐设置::chooseColour(int itemIndex, QLabel *swatch)
{
    // The dialog opens on grey 0x808080, not on the current colour.
    const std::optional<quint32> chosen = platform::dialogs().chooseColor(0x808080);
    if (!chosen)
        return false; // a cancelled choice changes nothing
    // The colour is stored as hex text, the form that Form_Load reads back through HexToColor.
    musicItem(itemIndex) = core::ColorToHex(qint32(*chosen));
    setBackColour(swatch, colourOf(qint32(*chosen)));
    swatch->show();
    return true;
}

void frm背景音乐设置::cmdSetFontColor_Click()
{
    if (!chooseColour(kItemLyricsColour, labFontColor))
        return;
    preview();
    markChanged();
}

void frm背景音乐设置::cmdSetFontBackColor_Click()
{
    if (!chooseColour(kItemLyricsBackColour, labFontBackColor))
        return;
    // Clearing "无" must not bring back the remembered colour: the chosen one stays.
    const QString chosen = musicItem(kItemLyricsBackColour);
    chkFontBackColor->setChecked(false);
    // Unticking 无 runs chkFontBackColor_Click, which puts back the colour parked in labSetPic4;
    // this line writes the chosen colour again over it.
    musicItem(kItemLyricsBackColour) = chosen;
    labFontBackColor->show();
    preview();
    markChanged();
}

void frm背景音乐设置::chkFontBackColor_Click()
{
    if (chkFontBackColor->isChecked()) {
        // Ticking 无 parks the current colour in labSetPic4's text and clears the item, and
        // unticking restores it from there. If the box was ticked while loading, labSetPic4 holds
        // empty text and unticking restores an empty colour.
        labSetPic4->setText(musicItem(kItemLyricsBackColour));
        musicItem(kItemLyricsBackColour).clear();
        labFontBackColor->hide();
    } else {
        musicItem(kItemLyricsBackColour) = labSetPic4->text();
        labFontBackColor->show();
    }
    preview();
    markChanged();
}

void frm背景音乐设置::txtLyrics_Change() { labCodeNum->setText(LyricsCounterText(lyricsText())); }

QString frm背景音乐设置::lyricsText() const
{
    // The editor uses LF, while the lyrics passed on use CR LF for each line break.
    return vb::Replace(txtLyrics->toPlainText(), QStringLiteral("\n"), QStringLiteral("\r\n"));
}

MusicControls frm背景音乐设置::controlValues() const
{
    MusicControls c;
    // loop is true only for 循环播放; playTimes is read even then.
    c.loop = optMusic[0]->isChecked();
    c.playTimes = cobMusicTimes->currentText();
    // The texts are passed as shown, "%" and "秒" included; controlValues converts nothing.
    c.opacity = cobTM->currentText();
    c.filter = cobWH->currentText();
    c.interval = cobRow->currentText();
    c.hint = chkAddGC->isChecked();
    c.hidePlayer = optHidePlayer->isChecked();
    c.musicOff = chkNull->isChecked();
    c.lyricsHidden = chkShowLyrics->isChecked();
    c.lyrics = lyricsText();
    c.address = txtMusicURL->text();
    return c;
}

void frm背景音乐设置::cmdView_Click()
{
    if (!m_loaded)
        return;
    // The byte count is taken of what LyricsCheckCode returns, not of the raw text, and is
    // compared with kLyricsByteLimit before anything is built.
    const qint64 n = LyricsByteCount(LyricsCheckCode(lyricsText()));
    if (n > kLyricsByteLimit) {
        inform(LyricsTooLongMessage(n));
        return;
    }
    try {
        // The items are derived for the preview; the preview page is then rebuilt, told whether 试听
        // is ticked, and the browser reloads it.
        DeriveMusicItems(controlValues(), MusicUse::Preview);
        BuildMusicPreviewPage(chkTest->isChecked());
        webView->execCommand(QStringLiteral("Refresh"));
    } catch (const platform::VbError &) {
        // Any VbError while deriving or building gives one general message, and the browser keeps
        // the page it had.
        inform(QStringLiteral("抱歉！遇到意外错误，请您稍后再试..."));
    }
}

void frm背景音乐设置::cmdOK_Click()
{
    // An empty column 12 of the user row means no registered domain, and nothing is checked or
    // sent.
    if (gstrUserInfo.value(0, 12).isEmpty()) {
        inform(QStringLiteral("抱歉！您尚未注册网站域名，请您先注册网站域名，开通网站后才能进行网站的相关操作。"));
        return;
    }
    // Apply is disabled during the checks and the upload so it cannot be pressed twice; each early
    // return enables it again.
    cmdOK->setEnabled(false);
    const qint64 n = LyricsByteCount(LyricsCheckCode(lyricsText()));
    if (n > kLyricsByteLimit) {
        inform(LyricsTooLongMessage(n));
        cmdOK->setEnabled(true);
        return;
    }
    const QString address = vb::Trim(txtMusicURL->text());
    if (!address.isEmpty() && vb::LCase(vb::Left(address, 7)) != QLatin1String("http://")) {
        inform(QStringLiteral("错误的音乐网址（注：网址必须是以“http://”为开头的）。"));
        cmdOK->setEnabled(true);
        return;
    }
    // The address goes into the upload text as typed: one holding a record marker is refused.
    if (!core::CheckTypedText(txtMusicURL->text())) {
        cmdOK->setEnabled(true);
        return;
    }
    picNetToService->show();
    picNetToService->raise();
    // repaint paints the busy panel at once instead of on a later turn of the event loop.
    picNetToService->repaint();
    // PublishSite gets a callback that hides the panel, and the panel is hidden again after the
    // call returns.
    PublishSite(controlValues(), [this] { picNetToService->hide(); });
    picNetToService->hide();
    cmdOK->setEnabled(true);
}

void frm背景音乐设置::cmdCloseSound_Click()
{
    try {
        // Rebuilds region 4 for site row 0 from the stored settings, with autoplay 0, so closing
        // writes the region from what the table holds, changed or not.
        BuildMusicRegionPage(0, 0);
    } catch (const platform::VbError &) {
        inform(QStringLiteral("抱歉！遇到意外错误，请您稍后再试..."));
    }
    Unload();
}

void frm背景音乐设置::cmdClosOpeMsg_Click()
{
    // The setting key comes from labMsgSN; ticking 我知道了 stores "1" under it, so Form_Load skips
    // the tip next time.
    if (chkIKnowOpe->isChecked())
        core::SetUserSetting(labMsgSN->text().toInt(), QStringLiteral("1"));
    picOpeMsg->hide();
}

void frm背景音乐设置::labHowToGetMusicURL_Click()
{
    // The help address is built from gstrDomain and user columns 11 and 6, and is kept in
    // gstrWebFrameURL as well as opened.
    gstrWebFrameURL = QStringLiteral("http://www") + gstrDomain + QStringLiteral("/music.html?k1=") + gstrUserInfo.value(0, 11) +
                      QStringLiteral("&k2=") + gstrUserInfo.value(0, 6);
    core::OpenWebPage(gstrWebFrameURL);
}
