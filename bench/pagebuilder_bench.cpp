// bench-libs: kestrune_workspace
// One page build of a shop home template with n module instances (goods slots, text links,
// contacts, scrolling strips and custom areas in equal parts), at n = 50 to 800; and the edit of
// one goods slot in a 200-instance template: its record written back, then the page rebuilt.
#include "core/globals.h"
#include "core/modulesection.h"
#include "core/paths.h"
#include "workspace/build/pagebuilder.h"
#include "workspace/template/templatetext.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

// Builds a template in the layout modelFor and BuildPage read: a header in {*FHEAD}…{/FHEAD}, the
// page in {*HTML_Code*}…{/HTML_Code/}, then one set section per kind with a record per instance.
QString templateWith(qint64 n)
{
    // n / 5 instances of each of the five kinds, rounded down: n = 50 gives 10 each, and so does n
    // = 52.
    const qint64 per = n / 5;
    QString page, goods, text, im, scroll, custom;
    const QString ten = QStringLiteral("http://img.example/s.jpg{,}").repeated(10);
    for (qint64 i = 0; i < per; ++i) {
        const QString s = QString::number(i);
        // Each instance sits between its kind's numbered _Star and _End markers; the custom area's
        // markers enclose its div instead of sitting inside one.
        page += "<div><!--Goods_Code" + s + "_Star-->商品<!--Goods_Code" + s + "_End--></div>\r\n";
        page += "<div><!--Txt_Code" + s + "_Star-->文字<!--Txt_Code" + s + "_End--></div>\r\n";
        page += "<div><!--IM_Code" + s + "_Star-->客服<!--IM_Code" + s + "_End--></div>\r\n";
        page += "<div><!--ScrollPic_Code" + s + "_Star-->滚动<!--ScrollPic_Code" + s + "_End--></div>\r\n";
        page += "<!--Custom_Left_Code" + s + "_Star--><div>自定义</div><!--Custom_Left_Code" + s + "_End-->\r\n";
        // Record fields are split by </F> and values by {,}; the name value 名称 is what
        // BM_EditOneInstance looks for.
        goods += "{**Goods_" + s + "}\r\n0{,}1{,}2{,}</F>\r\n名称{,}99.00{,}</F>http://p/g.jpg{,}</F>http://s/g.htm{,}</F>{,}</F>"
                 "<a href=\"<!--Sell_URL-->\"><img src=\"<!--Picture-->\"><!--Name--> <!--Price--></a>{,}</F>{,}</F>{,}</F>{,}</F>{,}</F>{//Goods_" + s + "}\r\n";
        text += "{**Text_" + s + "}0{,}1{,}2{,}</F>t</F>新品{,}http://s/n.htm{,}</F>{,}</F>{,}</F>{//Text_" + s + "}\r\n";
        im += "{**IM_" + s + "}0{,}1{,}2{,}</F>1{,}ww{,}客服{,}</F><a href=\"http://im/\">im</a></F>{,}{,}{,}{,}{,}</F>{,}</F>{//IM_" + s + "}\r\n";
        scroll += "{**ScrollPic_" + s + "}0{,}1{,}2{,}120{,}120{,}750{,}130{,}</F>" + ten + "</F>" + ten + "</F>" + ten + "</F>{//ScrollPic_" + s + "}\r\n";
        custom += "{**Custom_Left_" + s + "}0{,}1{,}2{,}</F>{//Custom_Left_" + s + "}\r\n";
    }
    const QString c = QString::number(per);
    // Five fields of this counts line hold per and the rest are zero; modelFor reads it back as
    // the module counts.
    const QString counts = "0{,}0{,}0{,}0{,}" + c + "{,}" + c + "{,}0{,}0{,}" + c + "{,}0{,}" + c + "{,}0{,}0{,}" + c +
                           "{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}0{,}";
    return "{*FHEAD}0{,}模板{,}{,}</F>5.3{,}1{,}2{,}1{,}0{,}0{,}0{,}0{,}0{,}</F>{,}</F>{,}</F>{,}</F>{,}</F>{,}</F>950{,}1800{,}</F>" +
           counts + "</F>{/FHEAD}{*HTML_Code*}<html><body>\r\n" + page + "</body></html>{/HTML_Code/}{*HTML_Goods_Set}" + goods +
           "{/HTML_Goods_Set}{*HTML_Text_Set}" + text + "{/HTML_Text_Set}{*HTML_IM_Set}" + im + "{/HTML_IM_Set}{*HTML_ScrollPic_Set}" +
           scroll + "{/HTML_ScrollPic_Set}{*Custom_Left_Area_Set}" + custom + "{/Custom_Left_Area_Set}";
}

void setUpUser(const QTemporaryDir &dir)
{
    core::paths::setInstallDir(dir.path());
    core::setStartupValues();
    gUserName = QStringLiteral("bench");
    gstrUserPath = core::paths::userDir(gUserName);
    QDir().mkpath(core::paths::userTempDir(gstrUserPath));
    gstrUserInfo.ReDim(0, 30);
}

workspace::WorkspaceModel modelFor(const QString &tpl)
{
    workspace::WorkspaceModel model;
    // 8 is the length of {*FHEAD}, so this takes the text between the header's opening and closing
    // tags.
    model.mstrHead = workspace::ParseHeader(tpl.mid(8, tpl.indexOf(QStringLiteral("{/FHEAD}")) - 8));
    model.mintModuleCount = workspace::SplitList(model.mstrHead(0, workspace::lineCounts));
    model.labels.labAboutMe = QStringLiteral("1");
    return model;
}

void BM_BuildPage(benchmark::State &state)
{
    QTemporaryDir dir;
    setUpUser(dir);
    const QString tpl = templateWith(state.range(0));
    workspace::WorkspaceModel model = modelFor(tpl);
    // Template and model are made once, outside the loop; each pass builds into a fresh page state
    // and result.
    for (auto _ : state) {
        workspace::PageState page;
        workspace::BuildResult result;
        workspace::BuildPage(tpl, model, page, result);
        benchmark::DoNotOptimize(result.pageText.size());
    }
    state.SetComplexityN(state.range(0));
}

void BM_EditOneInstance(benchmark::State &state)
{
    QTemporaryDir dir;
    setUpUser(dir);
    QString tpl = templateWith(200);
    workspace::WorkspaceModel model = modelFor(tpl);
    // Slot 17 of the goods set: 200 instances make the loop number 40 goods slots 0 to 39, so 17
    // is among them.
    const core::ModulePlace place{QStringLiteral("HTML_Goods_Set"), QStringLiteral("Goods"), 17};
    qint64 n = 0;
    for (auto _ : state) {
        QString record = core::TakeModuleRecord(tpl, place);
        if (!record.contains(QStringLiteral("名称"))) {
            state.SkipWithError("the goods slot was not found");
            break;
        }
        // Puts one digit after each 名称, so the record written back always differs from the one
        // read: the first pass gives 名称1, the second 名称21.
        record.replace(QStringLiteral("名称"), QStringLiteral("名称%1").arg(++n % 10));
        // The edited text replaces tpl, so the next pass reads this pass's record; the model stays
        // as made before the loop.
        tpl = core::PutModuleRecord(tpl, place, record);
        workspace::PageState page;
        workspace::BuildResult result;
        workspace::BuildPage(tpl, model, page, result);
        benchmark::DoNotOptimize(result.pageText.size());
    }
}

} // namespace

BENCHMARK(BM_EditOneInstance)->Unit(benchmark::kMillisecond);
// Doubling from 50 runs n = 50, 100, 200, 400 and 800; the oN fit tests that build time grows
// linearly with n.
BENCHMARK(BM_BuildPage)->RangeMultiplier(2)->Range(50, 800)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);

BENCHMARK_MAIN();
