// bench-libs: kestrune_workspace_window kestrune_platform_testing
// The workspace window itself (offscreen, its browser a recording page) with the 200-instance
// template of bench/workspace_fixture.h:
// - BM_WindowOpenCatalogueTemplate: the catalogue command after the user took the template: the
//   download read, the shop data filled in, the page built and written, the page's address given
//   to the browser and the 200 edit buttons placed;
// - BM_WindowEditGoodsSlot: a goods slot's dialog applied: the record written back, the page
//   rebuilt and the edit buttons placed again.
// The dialogs are stand-ins that answer at once, so the figures are the window's own work.
#include "bench/workspace_fixture.h"
#include "platform/testing/fake_browser.h"
#include "platform/testing/fakes.h"
#include "platform/windows.h"
#include "workspace/commands/moduleedit.h"
#include "workspace/window/frm网店旺铺装修.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>

namespace {

using Window = frm网店旺铺装修;
using namespace wsbench;

// The window opened for shop home pages by a logged-in user, and the catalogue as a stand-in
// that leaves the template's download where the catalogue window leaves it.
struct OpenWindow {
    platform::fakes::FakeEnvironment env;
    platform::fakes::FakeBrowsers browsers;
    User user;
    QString tpl = shopHomeTemplate();

    OpenWindow()
    {
        gstrPagePara.ReDim(2);
        gstrPagePara(0) = QStringLiteral("1");
        gstrPagePara(1) = QStringLiteral("网店装修 [旺铺首页装修] 版本：") + gstrVersion;
        QDir().mkpath(gstrDataPath);
        platform::windows::add(QStringLiteral("frm网店装修模板"), {[this](int) {
                                                                 writeEnciphered(downloadPath(), tpl);
                                                                 gintDlgState = 1;
                                                             },
                                                             [] {}, [] { return false; }, [] { return true; }});
        Window::instance().show();
    }
    ~OpenWindow()
    {
        Window::instance().m.mblnChanged = false;
        Window::unload();
        platform::windows::remove(QStringLiteral("frm网店装修模板"));
    }
    // The catalogue command; false when the template did not reach the page.
    bool openCatalogueTemplate()
    {
        Window &w = Window::instance();
        w.m.mblnChanged = false;
        w.cmdTemplate_Click();
        return env.messageBox.shown.empty() && w.cmdGoods.size() == 80 && w.mstrPageFile.endsWith(QStringLiteral("temp.html"));
    }
};

void BM_WindowOpenCatalogueTemplate(benchmark::State &state)
{
    OpenWindow open;
    for (auto _ : state) {
        if (!open.openCatalogueTemplate()) {
            state.SkipWithError("the template did not reach the page");
            break;
        }
    }
}

void BM_WindowEditGoodsSlot(benchmark::State &state)
{
    OpenWindow open;
    if (!open.openCatalogueTemplate()) {
        state.SkipWithError("the template did not reach the page");
        return;
    }
    // The goods dialog hands back the record with its name and price list changed to one of ten
    // texts, so the template keeps its size.
    qint64 round = 0;
    platform::windows::add(QStringLiteral("frm网店商品设置"), {[&round](int) {
                                                             const QString record = gstrDlgPara(1);
                                                             gstrDlgPara(1) = workspace::RecordWithField(
                                                                 record, 1, QStringLiteral("新款%1{,}88.00{,}").arg(++round % 10));
                                                             gstrDlgPara(0) = QStringLiteral("1");
                                                         },
                                                         [] {}, [] { return false; }, [] { return true; }});
    Window &w = Window::instance();
    for (auto _ : state)
        w.cmdGoods_Click(57);
    if (!w.m.mstrTemplate.contains(QStringLiteral("新款%1{,}88.00{,}").arg(round % 10)) || w.cmdGoods.size() != 80)
        state.SkipWithError("the edit did not reach the template");
    platform::windows::remove(QStringLiteral("frm网店商品设置"));
}

} // namespace

BENCHMARK(BM_WindowOpenCatalogueTemplate)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WindowEditGoodsSlot)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
