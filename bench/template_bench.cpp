// bench-libs: kestrune_workspace
// Loading a catalogue template with the shop-data fill. The time must grow linearly with the
// template's size: the template grows by goods slots and scrolling strips (every one filled),
// and the runs at 256 KB to 2 MB report the fitted complexity.
#include "core/cipher.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/shopdata.h"
#include "platform/error.h"
#include "workspace/template/loader.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// A LoaderHost whose callbacks do nothing and whose queries answer false or 0, so LoadTemplate
// runs without building any page and the time is the load and the fill alone; build failures and
// messages are dropped.
class NullHost final : public workspace::LoaderHost {
public:
    void buildPage(const QString &) override {}
    void reportBuildFailure(const platform::VbError &) override {}
    void setEditionPanelVisible(bool) override {}
    bool editionOption1Selected() const override { return false; }
    qsizetype customAreaUpperRow(workspace::CustomArea) const override { return 0; }
    void hideCustomCopyButton(workspace::CustomArea, qsizetype) override {}
    void hideBusyPanel() override {}
    void message(const QString &) override {}
};

// Wraps one goods record in {**Goods_i} and {//Goods_i} with the same index at both ends. Its
// fields are split by "{,}", each line ends in "</F>", and its HTML holds the Sell_URL, Picture,
// Name and Price markers.
QString goodsSlot(qsizetype i)
{
    const QString n = QString::number(i);
    return QStringLiteral("{**Goods_") + n +
           QStringLiteral("}\r\n0{,}400{,}1100{,}</F>\r\n默认商品{,}99.00{,}</F>\r\nhttp://img.example/d.jpg{,}</F>\r\n"
                          "http://shop.example/d.htm{,}</F>\r\n{,}</F>\r\n<div class=\"goods\"><a href=\"<!--Sell_URL-->\">"
                          "<img src=\"<!--Picture-->\"></a><p><!--Name--></p><b><!--Price--></b></div>{,}</F>\r\n"
                          "{,}</F>\r\n{,}</F>\r\n{,}</F>\r\n{,}</F>\r\n{//Goods_") +
           n + u'}';
}

// A scrolling strip whose three lines each repeat one image address ten times, so every strip has
// the same size apart from its index digits.
QString strip(qsizetype i)
{
    const QString n = QString::number(i);
    const QString ten = QStringLiteral("http://img.example/s.jpg{,}").repeated(10);
    return QStringLiteral("{**ScrollPic_") + n + QStringLiteral("}\r\n0{,}1{,}2{,}120{,}120{,}750{,}130{,}</F>\r\n") + ten +
           QStringLiteral("</F>\r\n") + ten + QStringLiteral("</F>\r\n") + ten + QStringLiteral("</F>\r\n{//ScrollPic_") + n + u'}';
}

// A shop home template of about `bytes` characters: a tenth of it page code, the rest goods
// slots and scrolling strips.
QString templateOf(qsizetype bytes)
{
    // Repeats a 15-character line bytes/10/16 + 1 times, a little under a tenth: 262144 gives 1639
    // repeats, or 24585 characters.
    QString page = QStringLiteral("<div>装修</div>\r\n").repeated(bytes / 10 / 16 + 1);
    QString goods, strips;
    qsizetype g = 0, s = 0;
    // Adds slots until goods and strips reach nine tenths of the target, overshooting by at most
    // one slot and one strip. A strip follows every fourth slot because g is tested after its
    // increment. Sizes count QChars, so "bytes" means characters.
    while (goods.size() + strips.size() < bytes * 9 / 10) {
        goods += goodsSlot(g++);
        if (g % 4 == 0)
            strips += strip(s++);
    }
    // Puts the strip count s and the slot count g in the sixth and ninth fields of this row, so
    // the header matches the sets appended below.
    const QString counts = QStringLiteral("0{,}0{,}0{,}0{,}0{,}") + QString::number(s) +
                           QStringLiteral("{,}0{,}0{,}") + QString::number(g) +
                           QStringLiteral("{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}");
    return QStringLiteral("{*FHEAD}0{,}模板{,}{,}</F>5.3{,}1{,}2{,}1{,}0{,}0{,}0{,}0{,}0{,}</F>{,}</F>{,}</F>{,}</F>{,}</F>"
                          "{,}</F>950{,}1800{,}</F>") +
           counts + QStringLiteral("</F>{/FHEAD}\r\n{*HTML_Code*}") + page + QStringLiteral("{/HTML_Code/}\r\n{*HTML_Goods_Set}") +
           goods + QStringLiteral("{/HTML_Goods_Set}\r\n{*HTML_ScrollPic_Set}") + strips + QStringLiteral("{/HTML_ScrollPic_Set}");
}

void BM_LoadAndFill(benchmark::State &state)
{
    QTemporaryDir dir;
    core::setStartupValues();
    gstrDataPath = dir.path();
    gUserName = QStringLiteral("bench");
    QString shop = QStringLiteral("{*FHEAD}d{,}</F>u{,}演示小店{,}s{,}http://shop/{,}{,}{,}</F>F{,}</F>IM{,}</F>{/FHEAD}{*TB_Goods}");
    // Fifty goods rows: fields end in </F>, each row ends in <//R>, and the table closes with
    // GoodsDB<///T>.
    for (int r = 0; r < 50; ++r)
        shop += QStringLiteral("http://i/%1</F>http://p/%1.jpg</F>商品%1</F>%1.00</F><//R>").arg(r);
    shop += QStringLiteral("GoodsDB<///T>{/TB_Goods}");
    const QString path = core::shopdata::ShopDataPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(core::EncodeText(shop, gstrFileKey));
    f.close();

    // Built once, outside the loop, so building the template is not timed.
    const QString tpl = templateOf(state.range(0));
    NullHost host;
    for (auto _ : state) {
        // A fresh model on each iteration, so no loaded template carries over into the next load.
        workspace::WorkspaceModel model;
        model.mblnFillShopData = true;
        workspace::LoadTemplate(model, host, tpl);
        benchmark::DoNotOptimize(model.mstrTemplate.size());
    }
    // N is the template's length in characters. Bytes count two per QChar, because QString holds
    // UTF-16.
    state.SetComplexityN(tpl.size());
    state.SetBytesProcessed(state.iterations() * tpl.size() * 2);
}

} // namespace

// Runs at 256 KiB, 512 KiB, 1 MiB and 2 MiB and fits the times to O(N).
BENCHMARK(BM_LoadAndFill)->RangeMultiplier(2)->Range(256 << 10, 2 << 20)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
