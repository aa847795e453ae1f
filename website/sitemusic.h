#pragma once
// The background music of the hosted site as the site music dialog edits it: the music items
// (gstrPicPara items 0 to 13), their derivation from the dialog's controls, the lyrics byte
// limit, the dialog's preview page and the publication of the whole site.
#include <QString>
#include <functional>

namespace website {

// The music items in gstrPicPara.
enum MusicItem : int {
    kItemPlayCount = 0, // "-1" loop
    kItemOpacity = 1,
    kItemFilter = 2,
    kItemLyricsColour = 3,
    kItemLyricsBackColour = 4,
    kItemFontStyle = 5,
    kItemInterval = 6,
    kItemArtStyle = 7,
    kItemHint = 8,
    kItemAddress = 9,
    kItemMusicOff = 10,
    kItemPlayerShown = 11,
    kItemLyricsShown = 12,
    kItemLyrics = 13,
};
inline constexpr int kMusicItemCount = 14;
inline constexpr qint64 kLyricsByteLimit = 3000;

// What the item derivation reads from the dialog's controls.
struct MusicControls {
    bool loop = true;          // optMusic(0) selected
    QString playTimes;         // cobMusicTimes
    QString opacity;           // cobTM, "70%"
    QString filter;            // cobWH, "整体" ...
    QString interval;          // cobRow, "2.5秒"
    bool hint = false;         // chkAddGC
    bool hidePlayer = false;   // optHidePlayer selected
    bool musicOff = false;     // chkNull
    bool lyricsHidden = false; // chkShowLyrics
    QString lyrics;            // txtLyrics, lines joined by CR LF
    QString address;           // txtMusicURL
};
enum class MusicUse { Preview, Publication };

// GBK bytes of a text.
qint64 LyricsByteCount(const QString &text);
// The live counter of the lyrics box: "[歌词代码最多3000字节,当前" + n + "字节]", CR LF counted as "<br>".
QString LyricsCounterText(const QString &boxText);
// The lyrics code that the checks count: script words neutralised, CR LF as "<br>".
QString LyricsCheckCode(const QString &boxText);
QString LyricsTooLongMessage(qint64 bytes);
// The filter style code of a cobWH text ("0" for anything unknown), and back.
QString FilterCodeOf(const QString &text);
QString FilterTextOf(const QString &code);
// Milliseconds of a cobRow text ("2.5秒" -> "2500").
QString IntervalItemOf(const QString &text);
// Typed text without the record terminators of the transport form.
QString WithoutRecordTerminators(const QString &text);

// Writes the derived items into gstrPicPara (items 3, 4, 5 and 7 are left as their handlers set
// them; item 9 only in the preview form, trimmed).
void DeriveMusicItems(const MusicControls &controls, MusicUse use);
// Items 0 to 7 each followed by ",", then item 8 and six ",": column 345's stored form, fifteen
// fields of which the last six are empty.
QString MusicOptionList();

// The dialog's music block from the items: items 3 and 4 gain a leading "#" themselves.
QString BuildPreviewPlayerHtml(const QString &autoplay);
// Region 4's page from row 0 with the music of the items, written as "setpic.html" (write
// failures are passed over); test: the "试听" box, which lets the music start by itself.
QString BuildMusicPreviewPage(bool test);
// The preview page's path.
QString MusicPreviewPagePath();

// Publishes the site with the dialog's music settings (see the dialog); hideBusy hides the busy
// panel when an error is reported. Returns "".
QString PublishSite(const MusicControls &controls, const std::function<void()> &hideBusy);

// The website-publishing service and its operation.
inline constexpr const char16_t *kPublishService = u"ruzovadeza002";
inline constexpr const char16_t *kPublishOperation = u"UploadWebsite";
// Sends the site (the upload text of the site tables and the page of row 1, with the account's
// values) to the publishing service and answers its reply. Failures come as platform::VbError.
QString UploadSite();
// The check text of an upload: characters 8 to 19 of the MD5 of the page's trimmed length.
QString UploadCheckText(const QString &escapedPage);

} // namespace website
