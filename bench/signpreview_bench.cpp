// bench-libs: kestrune_designers
// The sign's full preview page over large template sign codes. The handlers rebuild it on every
// keystroke, so it must grow linearly with the sign code: it runs at 100 KB and 200 KB (and
// 400 KB) of sign code holding every marker many times, plus the page's GBK form.
// BM_SignKeystrokeRebuild is what one keystroke in a text box of the designer costs before the
// browsers reload: both pages built from a shop name of the given length and written to their
// files, over a sign code of a catalogue template's size (about 4 KB).
#include "designers/signpage.h"
#include "platform/gbk.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QString>
#include <QTemporaryDir>

namespace {

// A sign code of about `chars` characters: blocks of markup, Chinese text and markers.
QString signCode(qsizetype chars)
{
    const QString block = QStringLiteral(
        "<table width=\"950\"><tr><td background=\"{*TD_GIF*}\">店铺招牌 {*TABLE_GIF*}<!--{*GIF_0*}--><!--{*GIF_1*}-->"
        "<!--SignMarquee_Star--><marquee scrollamount=\"{*SignMarquee_Scrollamount*}\" style=\"color:{*SignMarquee_FontColor*}\">"
        "<!--{*SignMarquee_Text*}--></marquee><!--SignMarquee_End--><!--SignFavorites_Star-->收藏本店<!--SignFavorites_End-->"
        "<!--{*SearchBox*}--><!--OfficialWebsiteURL--><!--*Shop*Name*--></td></tr></table>\r\n");
    QString s;
    s.reserve(chars + block.size());
    while (s.size() < chars)
        s += block;
    return s;
}

designers::SignTextInput textInput()
{
    designers::SignTextInput in;
    in.text[0] = QStringLiteral("我的小店");
    in.text[1] = QStringLiteral("欢迎光临  本店\r\n新品上架");
    for (auto &s : in.style) {
        s.top = QStringLiteral("10");
        s.left = QStringLiteral("20");
        s.size = QStringLiteral("24");
        s.face = QStringLiteral("宋体");
        s.colour = QStringLiteral("FF0000");
        s.effect = 1;
    }
    in.siteAlign = QStringLiteral("1");
    in.siteStyle = in.style[0];
    in.background = QStringLiteral("/home/u/背景.jpg");
    in.storedShopName = QStringLiteral("我的&nbsp;小店");
    in.siteAddress = designers::SignSiteAddress(QString(), QStringLiteral(".kestrune.example"));
    return in;
}

designers::SignCodeInput codeInput(qsizetype chars)
{
    designers::SignCodeInput code;
    code.inUse = true;
    code.signCode = signCode(chars);
    code.backAnim = QStringLiteral("http://img.kestrune.example/bg.gif");
    code.backAnimShown = true;
    code.marquee = {QStringLiteral("1"), QStringLiteral("欢迎"), QStringLiteral("5"), QStringLiteral("#00FF00"), QString()};
    code.favouritesCode = QStringLiteral("http://fav.example/");
    code.favouritesShown = true;
    code.foreAnim = StrArray::table(10, 10);
    for (int i = 0; i < 2; ++i) {
        code.foreAnim(i, 0) = QStringLiteral("1");
        code.foreAnim(i, 1) = QStringLiteral("http://img.kestrune.example/a.gif");
        code.foreAnim(i, 2) = QStringLiteral("300");
        code.foreAnim(i, 3) = QStringLiteral("200");
        code.foreAnim(i, 8) = QStringLiteral("150");
        code.foreAnim(i, 9) = QStringLiteral("68");
    }
    code.searchBox = {QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("30"), QStringLiteral("2"), QStringLiteral("60"),
                      QStringLiteral("10"), QStringLiteral("500"), QString(), QString(), QString(), QString()};
    code.searchBoxPicture = QStringLiteral("http://img.kestrune.example/sc/SearchBox.gif");
    return code;
}

void BM_SignPreview(benchmark::State &state)
{
    const designers::SignTextInput in = textInput();
    const designers::SignCodeInput code = codeInput(state.range(0));
    for (auto _ : state) {
        designers::SignTextInput copy = in;
        const designers::SignPreview p = designers::BuildSignPreviewPage(copy, code);
        const QByteArray bytes = platform::gbk::encode(platform::gbk::withCharacterReferences(p.page));
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * state.range(0) * 2);
}
BENCHMARK(BM_SignPreview)->Arg(100'000)->Arg(200'000)->Arg(400'000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

void BM_SignKeystrokeRebuild(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString preview = QDir(dir.path()).filePath(QStringLiteral("picview.html"));
    const QString text = QDir(dir.path()).filePath(QStringLiteral("picview1.html"));
    designers::SignTextInput in = textInput();
    in.text[0] = QString(state.range(0), QChar(0x5E97)); // 店 typed state.range(0) times
    const designers::SignCodeInput code = codeInput(4'000);
    for (auto _ : state) {
        designers::SignTextInput forPreview = in;
        designers::WriteSignPage(preview, designers::BuildSignPreviewPage(forPreview, code).page);
        designers::SignTextInput forText = in;
        designers::WriteSignPage(text, designers::BuildSignTextPage(forText));
    }
}
BENCHMARK(BM_SignKeystrokeRebuild)->Arg(1)->Arg(320)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
