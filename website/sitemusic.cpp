/*
 * Turns the site music dialog's controls into the shared gstrPicPara items, then builds the
 * preview player, the preview page and the stored music columns from those items. DeriveMusicItems
 * must run before MusicOptionList, BuildPreviewPlayerHtml or BuildMusicPreviewPage read the items.
 * PublishSite writes the derived music into row 0 of gstrSiteInfo and copies it to row 1. It
 * uploads only when row 1 differs from row 2; on success row 2 takes row 1, and on failure the
 * music columns of rows 0 and 1 get their kept values back. The lyrics helpers count and check the
 * lyrics box text against the GBK byte limit.
 */
#include "website/sitemusic.h"

#include "core/globals.h"
#include "core/md5.h"
#include "core/pagefuncs.h"
#include "core/vb.h"
#include "core/webservice.h"
#include "platform/error.h"
#include "platform/gbk.h"
#include "platform/services.h"
#include "website/createhtmlfiles.h"
#include "core/siteregions.h"
#include "core/sitepage.h"
#include "website/sitetables.h"

namespace website {
namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Returns a reference into the program-wide gstrPicPara, so every write through it changes what
// the other functions read.
QString &item(int i) { return gstrPicPara(i); }

QString withHash(const QString &colour)
{
    // Only a non-empty colour without a leading "#" gains one: "FF0000" becomes "#FF0000", while
    // "#FF0000" and "" stay as they are.
    return !colour.isEmpty() && !colour.startsWith(QLatin1Char('#')) ? QStringLiteral("#") + colour : colour;
}

void inform(const QString &text) { platform::MsgBox(text, platform::vbInformation, QStringLiteral("提示")); }

} // namespace

qint64 LyricsByteCount(const QString &text) { return platform::gbk::byteLength(text); }

QString LyricsCounterText(const QString &boxText)
{
    // CR LF is counted in its stored form "<br>": "ab" CR LF "c" is counted as "ab<br>c", 7 bytes.
    const qint64 n = boxText.isEmpty() ? 0 : LyricsByteCount(vb::Replace(boxText, kCrLf, QStringLiteral("<br>")));
    return QStringLiteral("[歌词代码最多3000字节,当前") + QString::number(n) + QStringLiteral("字节]");
}

QString LyricsCheckCode(const QString &boxText)
{
    QString code = boxText;
    // The filtering happens in place before line breaks are converted, so the check sees the same
    // script filtering that DeriveMusicItems applies.
    core::FilterScriptTags(code);
    return vb::Replace(code, kCrLf, QStringLiteral("<br>"));
}

QString LyricsTooLongMessage(qint64 bytes)
{
    return QStringLiteral("错误：歌词代码最多3000字节，当前为") + QString::number(bytes) +
           QStringLiteral("字节，已超出限制字节，请修正后再继续...");
}

namespace {

// The filter styles of the player: list text and code. "整体" ("0") stands for anything unknown.
struct FilterStyle {
    const char16_t *text;
    const char16_t *code;
};
// The first entry is the fallback for both lookups. The codes are not in list order: "中间向两边" is
// "2".
constexpr FilterStyle kFilterStyles[] = {{u"整体", u"0"}, {u"中间向两边", u"2"}, {u"由左向右", u"1"}, {u"由右向左", u"3"}};

} // namespace

QString FilterCodeOf(const QString &text)
{
    for (const FilterStyle &f : kFilterStyles)
        if (text == QString::fromUtf16(f.text))
            return QString::fromUtf16(f.code);
    return QStringLiteral("0");
}

QString FilterTextOf(const QString &code)
{
    for (const FilterStyle &f : kFilterStyles)
        if (code == QString::fromUtf16(f.code))
            return QString::fromUtf16(f.text);
    return QStringLiteral("整体");
}

QString IntervalItemOf(const QString &text)
{
    // Val reads the leading number once "秒" is gone: "2.5秒" gives 2.5, which becomes "2500". The
    // 1e-9 keeps a product such as 2499.9999999 from truncating a millisecond short. Text with no
    // leading number gives "0".
    const double seconds = vb::Val(vb::Replace(text, QStringLiteral("秒"), QString()));
    return vb::CStr(qint64(vb::Int(seconds * 1000 + 1e-9)));
}

QString WithoutRecordTerminators(const QString &text)
{
    QString out = text;
    // Typed text must not contain these markers, because BuildSiteUploadText uses them to delimit
    // fields, rows and tables.
    for (const char *t : {"{///T}", "{//R}", "{/F}"})
        out = vb::Replace(out, QLatin1String(t), QString());
    return out;
}

void DeriveMusicItems(const MusicControls &c, MusicUse use)
{
    const bool preview = use == MusicUse::Preview;
    // Only the preview form takes the address from the box; publication keeps whatever item 9
    // already holds.
    if (preview)
        item(kItemAddress) = vb::Trim(c.address);
    item(kItemPlayCount) = c.loop ? QStringLiteral("-1") : c.playTimes;
    item(kItemOpacity) = vb::Replace(c.opacity, QStringLiteral("%"), QString());
    item(kItemFilter) = FilterCodeOf(c.filter);
    item(kItemPlayerShown) = c.hidePlayer ? QStringLiteral("0") : QStringLiteral("1");
    // The two hint texts differ only in their angle brackets: the publication form writes them as
    // entities, like the lyrics below.
    if (!c.hint)
        item(kItemHint).clear();
    else if (preview)
        item(kItemHint) = QStringLiteral("<font size=2 color=red><移入鼠标可暂停歌词></font><br>");
    else
        item(kItemHint) = QStringLiteral("<font size=2 color=red>&lt;移入鼠标可暂停歌词&gt;</font><br>");
    item(kItemInterval) = IntervalItemOf(c.interval);
    QString lyrics = WithoutRecordTerminators(c.lyrics);
    core::FilterScriptTags(lyrics);
    // Escaping happens before the CR LF replacement, so the "<br>" added next stays markup while
    // typed brackets show as text.
    if (!preview) {
        lyrics = vb::Replace(lyrics, QStringLiteral("<"), QStringLiteral("&lt;"));
        lyrics = vb::Replace(lyrics, QStringLiteral(">"), QStringLiteral("&gt;"));
    }
    item(kItemLyrics) = vb::Replace(lyrics, kCrLf, QStringLiteral("<br>"));
    item(kItemMusicOff) = c.musicOff ? QStringLiteral("1") : QStringLiteral("0");
    item(kItemLyricsShown) = c.lyricsHidden ? QStringLiteral("0") : QStringLiteral("1");
}

QString MusicOptionList()
{
    QString list;
    // Relies on the enum order: items 0 to 7 come before kItemHint.
    for (int i = kItemPlayCount; i < kItemHint; ++i)
        list += item(i) + QLatin1Char(',');
    return list + item(kItemHint) + QStringLiteral(",,,,,,");
}

QString BuildPreviewPlayerHtml(const QString &autoplay)
{
    // The "#" is written back into the items, so later readers also see the prefixed colours.
    item(kItemLyricsColour) = withHash(item(kItemLyricsColour));
    item(kItemLyricsBackColour) = withHash(item(kItemLyricsBackColour));
    MusicSettings s;
    s.address = item(kItemAddress);
    s.musicOff = item(kItemMusicOff);
    s.player = item(kItemPlayerShown);
    s.lyricsShown = item(kItemLyricsShown);
    s.lyrics = item(kItemLyrics);
    for (int i = 0; i < kMusicOptionCount; ++i)
        s.options[i] = item(i);
    MusicBlockRules rules;
    rules.lyricsOnlyWhenShown = true;
    rules.regionTextWhenSilent = false;
    return BuildMusicBlock(s, autoplay, rules);
}

QString MusicPreviewPagePath() { return core::SitePagePath(QStringLiteral("setpic.html")); }

QString BuildMusicPreviewPage(bool test)
{
    RegionPageVariant v;
    v.musicPage = true;
    v.stopWhenOff = false;
    v.keepRule = false;
    v.alwaysWrite = true;
    v.fileName = MusicPreviewPagePath();
    // Music counts as on when an address is set, music is not switched off and the player is
    // shown, or when lyrics are shown and not empty.
    v.musicOn = [] {
        return (!item(kItemAddress).isEmpty() && item(kItemMusicOff) == QLatin1String("0") &&
                item(kItemPlayerShown) == QLatin1String("1")) ||
               (item(kItemLyricsShown) == QLatin1String("1") && !item(kItemLyrics).isEmpty());
    };
    v.musicBlock = [test] { return BuildPreviewPlayerHtml(test ? QStringLiteral("1") : QStringLiteral("0")); };
    // A test with a hidden player still plays through bgsound. Its src comes from column
    // kColMusicAddress of row 0, and its loop count comes from item 0.
    if (test && !item(kItemAddress).isEmpty() && item(kItemMusicOff) == QLatin1String("0") &&
        item(kItemPlayerShown) == QLatin1String("0"))
        v.sound = "<bgsound src=\"" + core::AttributeText(gstrSiteInfo(0, kColMusicAddress)) + "\" loop=" + item(kItemPlayCount) + ">";
    return BuildRegionPageVariant(4, 0, v);
}

QString UploadCheckText(const QString &escapedPage)
{
    const QString length = QString::number(vb::Trim(escapedPage).size());
    // Hashes the decimal text of the trimmed length, lower-cases the hex, and Mid (1-based) takes
    // 12 characters from position 8.
    return vb::Mid(vb::LCase(core::MD5Hex(length, 32)), 8, 12);
}

QString UploadSite()
{
    const QString tables = BuildSiteUploadText();
    QString page = BuildSitePreview(1);
    // The page is escaped before the check text is taken, so the check covers the escaped length.
    page = vb::Replace(page, QStringLiteral("<"), QStringLiteral("&x_;"));
    page = vb::Replace(page, QStringLiteral(">"), QStringLiteral("&d_;"));
    // "1" when row 0 already records a publication ("2").
    const QString publishedBefore = gstrSiteInfo(0, kColPublishState) == QLatin1String("2") ? QStringLiteral("1") : QStringLiteral("0");
    // The order of the list is the order in which the operation receives its arguments.
    const QList<platform::soap::Arg> args{
        gUserName,
        QStringLiteral("K2"),
        gstrUserInfo(0, 5),
        UploadCheckText(page),
        gstrUserInfo(0, 6),
        gstrUserInfo(0, 12),
        gstrUserInfo(0, 15),
        publishedBefore,
        tables,
        page,
        QString(),
        gstrVersion,
    };
    return core::callWebService(core::websiteServiceAddress(QString::fromUtf16(kPublishService)),
                                QString::fromUtf16(kPublishOperation), args);
}

QString PublishSite(const MusicControls &controls, const std::function<void()> &hideBusy)
{
    // Without a registered domain label nothing is changed and "" is returned.
    if (gstrUserInfo(0, 12).isEmpty()) {
        inform(QStringLiteral("抱歉！您尚未注册Kestrune网站域名，请您先注册域名后再设置您的网站。"));
        return QString();
    }
    try {
        DeriveMusicItems(controls, MusicUse::Publication);
        // Row 1's music columns before the change, restored if the upload is rejected.
        QStringList kept;
        for (int c = kColMusicAddress; c <= kColLyrics; ++c)
            kept << gstrSiteInfo(1, c);
        // The order follows columns 341 to 346, so fresh[c - kColMusicAddress] lands in column c.
        const QStringList fresh{item(kItemAddress), item(kItemMusicOff), item(kItemPlayerShown),
                                item(kItemLyricsShown), MusicOptionList(), item(kItemLyrics)};
        for (int c = kColMusicAddress; c <= kColLyrics; ++c)
            gstrSiteInfo(0, c) = fresh[c - kColMusicAddress];
        for (int c = kColMusicAddress; c <= kColLyrics; ++c)
            gstrSiteInfo(1, c) = gstrSiteInfo(0, c);

        // Every column of row 1 is compared with row 2, the last published row; the loop stops at
        // the first difference.
        const qsizetype lastCol = gstrSiteInfo.UBound(2);
        bool changed = false;
        for (qsizetype c = 0; c <= lastCol && !changed; ++c)
            changed = gstrSiteInfo(1, c) != gstrSiteInfo(2, c);
        // Nothing differs from the last publication, so success is reported without an upload.
        if (!changed) {
            inform(QStringLiteral("网站更新成功！"));
            return QString();
        }

        // Row 1 is marked as published before the upload because BuildSiteUploadText sends row 1.
        gstrSiteInfo(1, kColPublishState) = QStringLiteral("2");
        if (core::isReplyOk(UploadSite())) {
            gintDlgState = 99;
            gstrSiteInfo(0, kColPublishState) = QStringLiteral("2");
            inform(QStringLiteral("网站更新成功！"));
            // Row 2 becomes row 1, so the next publication compares against what was just sent.
            for (qsizetype c = 0; c <= lastCol; ++c)
                gstrSiteInfo(2, c) = gstrSiteInfo(1, c);
        } else {
            for (int c = kColMusicAddress; c <= kColLyrics; ++c) {
                gstrSiteInfo(1, c) = kept[c - kColMusicAddress];
                gstrSiteInfo(0, c) = gstrSiteInfo(1, c);
            }
            inform(QStringLiteral("抱歉！网站更新失败，请您稍后再试..."));
        }
    } catch (const platform::VbError &e) {
        // The busy panel is hidden only on this error path.
        if (!core::showNetErrorIfUnreachable(e))
            inform(QStringLiteral("错误:抱歉！遇到意外错误，请您稍后再试..."));
        if (hideBusy)
            hideBusy();
    }
    return QString();
}

} // namespace website
