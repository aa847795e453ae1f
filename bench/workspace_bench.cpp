// bench-libs: kestrune_workspace
// The workspace with a shop home template of 200 module instances, through the routines its
// window runs:
// - BM_OpenCatalogueTemplate: a template taken from the catalogue: the enciphered download read,
//   the header checked, the user's shop data filled in, both page variants built and the page
//   file written;
// - BM_EditOneInstance: one module dialog applied: the instance's record cut out, the new record
//   written back into the template and the page rebuilt (a goods slot, a text link, a carousel, a
//   contact and a scrolling strip in turn).
// The template and the shop data: bench/workspace_fixture.h.
#include "bench/workspace_fixture.h"
#include "core/tablestore.h"
#include "platform/error.h"
#include "workspace/build/pagebuilder.h"
#include "workspace/commands/moduleedit.h"
#include "workspace/template/loader.h"

#include <benchmark/benchmark.h>

namespace {

using workspace::EditCommand;
using namespace wsbench;

// The window's side of a load, without the window: the page is built as the window builds it.
class BuildingHost final : public workspace::LoaderHost {
public:
    explicit BuildingHost(workspace::WorkspaceModel &model) : m_model(model) {}
    workspace::PageState page;
    workspace::BuildResult result;
    bool failed = false;

    void buildPage(const QString &tpl) override
    {
        result = {};
        workspace::BuildPage(tpl, m_model, page, result);
    }
    void reportBuildFailure(const platform::VbError &) override { failed = true; }
    void setEditionPanelVisible(bool) override {}
    bool editionOption1Selected() const override { return false; }
    qsizetype customAreaUpperRow(workspace::CustomArea) const override { return 0; }
    void hideCustomCopyButton(workspace::CustomArea, qsizetype) override {}
    void hideBusyPanel() override {}
    void message(const QString &) override { failed = true; }

private:
    workspace::WorkspaceModel &m_model;
};

// The catalogue command after the user took the template: the download read and loaded with
// the shop data filled in.
bool openCatalogueTemplate(workspace::WorkspaceModel &model, BuildingHost &host, const QString &download)
{
    const QString text = core::ReadDatFileText(download);
    if (text.isEmpty())
        return false;
    model.mblnFillShopData = true;
    return workspace::LoadTemplate(model, host, text) && !host.failed;
}

void BM_OpenCatalogueTemplate(benchmark::State &state)
{
    User user;
    const QString download = downloadPath();
    const QString tpl = shopHomeTemplate();
    writeEnciphered(download, tpl);
    qint64 pageChars = 0;
    for (auto _ : state) {
        workspace::WorkspaceModel model;
        model.labels.labAboutMe = QStringLiteral("1");
        BuildingHost host(model);
        if (!openCatalogueTemplate(model, host, download)) {
            state.SkipWithError("the template did not load");
            break;
        }
        pageChars = host.result.pageText.size();
    }
    // The shop data went in (the last goods slot shows the 20th imported item) and every kind
    // was built (a carousel's marquee, a contact's code).
    workspace::WorkspaceModel model;
    BuildingHost host(model);
    if (openCatalogueTemplate(model, host, download) &&
        !(host.result.pageText.contains(QStringLiteral("商品 19 连衣裙")) && host.result.pageText.contains(QStringLiteral("<marquee")) &&
          host.result.pageText.contains(QStringLiteral("uid=seller1"))))
        state.SkipWithError("the page lacks the shop data or a module");
    state.counters["template_chars"] = double(tpl.size());
    state.counters["page_chars"] = double(pageChars);
}

// One applied module dialog: the record cut out, the dialog's record written back, the rebuild.
// The dialog hands back the record with one field changed: the loaded field's text followed by
// one of ten digits, so the template keeps its size however many rounds run.
void applyEdit(workspace::WorkspaceModel &model, BuildingHost &host, EditCommand command, int instance, qint64 round)
{
    const workspace::EditTarget target = workspace::editTarget(command, instance);
    const std::optional<QString> old = workspace::presentRecord(model.mstrTemplate, target.place);
    if (!old)
        throw std::runtime_error("the instance is not in the template");
    const auto loaded = [&](const QString &now) { return round > 5 ? now.chopped(1) : now; };
    QString record;
    if (command == EditCommand::Text) {
        const QStringList items = workspace::TextLinkItems(*old);
        record = workspace::TextLinkRecord(*old, loaded(items.value(0)) + n(round % 10), items.value(1));
    } else {
        record = workspace::RecordWithField(*old, 1, loaded(workspace::RecordField(*old, 1)) + n(round % 10));
    }
    model.mblnChanged = true;
    model.mstrTemplate = core::PutModuleRecord(model.mstrTemplate, target.place, record);
    host.buildPage(model.mstrTemplate);
}

void BM_EditOneInstance(benchmark::State &state)
{
    User user;
    const QString download = downloadPath();
    writeEnciphered(download, shopHomeTemplate());
    workspace::WorkspaceModel model;
    model.labels.labAboutMe = QStringLiteral("1");
    BuildingHost host(model);
    if (!openCatalogueTemplate(model, host, download)) {
        state.SkipWithError("the template did not load");
        return;
    }
    const std::pair<EditCommand, int> edits[] = {{EditCommand::Goods, 57},
                                                 {EditCommand::Text, 23},
                                                 {EditCommand::Carousel, 5},
                                                 {EditCommand::IM, 11},
                                                 {EditCommand::ScrollPic, 9}};
    qint64 round = 0;
    for (auto _ : state) {
        const auto &[command, instance] = edits[round % std::size(edits)];
        try {
            applyEdit(model, host, command, instance, ++round);
        } catch (const platform::VbError &e) {
            state.SkipWithError(e.description().toStdString().c_str());
            break;
        } catch (const std::exception &e) {
            state.SkipWithError(e.what());
            break;
        }
        benchmark::DoNotOptimize(host.result.pageText.size());
    }
}

} // namespace

BENCHMARK(BM_OpenCatalogueTemplate)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_EditOneInstance)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
