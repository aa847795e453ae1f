// libFuzzer targets of the record and template texts (chosen by FUZZ_TARGET_<name>):
//   record_text    the record-text reader: tables, lists, parts between markers
//   template_load  the template loader followed by the shop-data fill of the loaded template
//   shop_data      the shop-data reader, from enciphered bytes or from plain text
//
// Text from bytes as fuzz_input.h describes. For template_load the text is cut at the first
// U+0001: the template before it, the shop data after it. For shop_data bit 1 deciphers the
// bytes with the program's key instead.
#include "core/cipher.h"
#include "core/globals.h"
#include "core/recordtext.h"
#include "core/shopdata.h"
#include "platform/error.h"
#include "tests/fuzz/program/fuzz_input.h"
#include "workspace/template/loader.h"
#include "workspace/template/shopfill.h"
#include "workspace/template/templatetext.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

using fuzzinput::guarded;
using fuzzinput::textOf;

class NullHost final : public workspace::LoaderHost {
public:
    void buildPage(const QString &) override {}
    void reportBuildFailure(const platform::VbError &) override {}
    void setEditionPanelVisible(bool) override {}
    bool editionOption1Selected() const override { return true; }
    qsizetype customAreaUpperRow(workspace::CustomArea) const override { return 3; }
    void hideCustomCopyButton(workspace::CustomArea, qsizetype) override {}
    void hideBusyPanel() override {}
    void message(const QString &) override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzinput::startProgramOnce();
    std::uint8_t mode = 0;
#if defined(FUZZ_TARGET_record_text)
    const QString text = textOf(data, size, mode);
    guarded([&] { core::ParseTable(QStringLiteral("HEAD"), text); });
    guarded([&] { core::ParseTable(QStringLiteral("GoodsDB"), text); });
    guarded([&] {
        const StrArray items = core::SplitString(text, QStringLiteral("{,}"));
        if (items.UBound() < 1 || !items(items.UBound()).isEmpty())
            std::abort(); // the spare element is always there and empty
    });
    guarded([&] { core::GetMidText(text, QStringLiteral("{*FHEAD}"), QStringLiteral("{/FHEAD}")); });
    guarded([&] { core::GetOuterText(text, QStringLiteral("<!--"), QStringLiteral("-->")); });
    guarded([&] {
        workspace::RecordEdit rec(text);
        rec.setItem(0, 0, QStringLiteral("x"));
        const QString out = rec.text();
        if (workspace::ParseRecord(out).cols() != rec.fieldCount())
            std::abort(); // a rewritten record reads back with as many fields
    });
#elif defined(FUZZ_TARGET_template_load)
    const QString input = textOf(data, size, mode);
    const qsizetype cut = input.indexOf(QChar(1));
    const QString tpl = cut < 0 ? input : input.left(cut);
    const QString shop = cut < 0 ? QString() : input.mid(cut + 1);
    workspace::WorkspaceModel model;
    NullHost host;
    bool loaded = false;
    guarded([&] { loaded = workspace::LoadTemplate(model, host, tpl); });
    if (!loaded && !model.mstrTemplate.isEmpty())
        std::abort(); // a refused template changes nothing
    if (loaded) {
        const QString filled = workspace::FillShopDataText(tpl, model.mintModuleCount, shop, model.labels);
        // Shop values cannot bring markers into the template: the fill never adds a section or
        // instance marker, nor a record terminator.
        for (const char *m : {"{*", "{/", "<//R>", "<///T>"})
            if (filled.count(QLatin1String(m)) > tpl.count(QLatin1String(m)))
                std::abort();
    }
#elif defined(FUZZ_TARGET_shop_data)
    QString text;
    if (size && (data[0] & 2))
        text = core::DecodeBytes(QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1)), gstrFileKey);
    else
        text = textOf(data, size, mode);
    guarded([&] {
        const StrArray head = core::shopdata::ReadShopHeader(text);
        for (int k = 0; k < 5; ++k)
            core::shopdata::ShopItem(core::shopdata::ShopRecord(head, k), 1);
    });
    guarded([&] {
        const StrArray goods = core::shopdata::ReadGoods(text);
        if (goods.isAllocated() && goods.cols() < 1)
            std::abort();
    });
    const QString clean = core::CleanRecordValue(text);
    for (const char *s : {"{,}", "</F>", "<//R>", "<///T>", "{*", "{/"})
        if (clean.contains(QLatin1String(s)))
            std::abort();
#else
#error "choose a target with FUZZ_TARGET_<name>"
#endif
    return 0;
}
