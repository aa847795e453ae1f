#pragma once
// The demo world as the owner meets it in a preview: a shop imported page by page as the import
// window imports it, and a template of the catalogue filled with that shop's data. For test
// programs that link the workspace and the shop import.
#include "core/recordtext.h"
#include "shop_import/importstate.h"
#include "workspace/build/pagebuilder.h"
#include "workspace/commands/codeexport.h"
#include "workspace/template/shopfill.h"
#include "workspace/template/templatetext.h"

#include <QFile>
#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

namespace demopreview {

// Runs an import over the shop's pages as the import window does: its home page, then each
// goods-list page the import asks for, each page's text given by read. Answers how it started.
inline shop_import::ImportState::Start importPages(shop_import::ImportState &import, const shop_import::ImportContext &context,
                                                   const std::function<QString(const QString &url)> &read)
{
    const shop_import::ImportState::Start start = import.start(read(context.shopUrl), context);
    if (start == shop_import::ImportState::Start::Paging)
        for (shop_import::ImportState::Next next = import.pageLoaded(read(import.firstListUrl()));
             next.kind == shop_import::ImportState::Next::Open; next = import.pageLoaded(read(next.url))) {
        }
    return start;
}

// A template of the catalogue filled with a shop's data as a template from the catalogue is, as
// the owner meets it: the file of the page its preview shows (the display page, or for an
// item-detail template its view page; nothing when the template shows none), and the code the
// whole-template copy puts on the clipboard (nothing when the page has no whole-template region),
// and the code each copy of a custom area puts on the clipboard for the marketplace, in the order
// right, left, 950-wide and shop-edition areas, each by instance.
struct FilledPreview {
    std::optional<QString> file;
    std::optional<QString> copiedCode;
    std::vector<QString> copiedAreas;
};

// The text of a template file of the catalogue, its LF line ends turned into CR LF as templates
// carry them.
inline QString templateText(const QString &templateFile)
{
    QFile file(templateFile);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << templateFile.toStdString();
    return QString::fromUtf8(file.readAll()).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
}

// A template's text filled with a shop's data as a template from the catalogue is.
inline FilledPreview filledPreviewOfText(const QString &tpl, const QString &shopData)
{
    workspace::WorkspaceModel model;
    workspace::PageState page;
    workspace::BuildResult result;
    model.mstrHead = workspace::ParseHeader(core::GetMidText(tpl, workspace::kHeadStart, workspace::kHeadEnd));
    model.mintModuleCount = workspace::SplitList(model.mstrHead(0, workspace::lineCounts));
    model.labels.labAboutMe = workspace::SplitList(model.mstrHead(0, workspace::lineVersion))(workspace::itemKind);
    model.mstrTemplate = workspace::FillShopDataText(tpl, model.mintModuleCount, shopData, model.labels);
    workspace::BuildPage(model.mstrTemplate, model, page, result);
    FilledPreview shown;
    shown.file = workspace::PreviewPageFile(model, page);
    // The preview of an item-detail page is its view build, which the copy builds too.
    shown.copiedCode = workspace::WholeTemplateCode(page.mstrPageCode);
    // The counts of the header line that give each kind's number of areas.
    const std::pair<workspace::CustomKind, int> kinds[] = {{workspace::CustomKind::Right, 12},
                                                           {workspace::CustomKind::Left, 13},
                                                           {workspace::CustomKind::W950, 14},
                                                           {workspace::CustomKind::WP, 15}};
    for (const auto &[kind, index] : kinds)
        for (qsizetype i = 0; i < model.mintModuleCount.value(index).toLongLong(); ++i) {
            const std::optional<QString> code =
                kind == workspace::CustomKind::WP
                    ? workspace::ShopEditionAreaCode(page.mstrTBPageCode, i, model.mintModuleCount)
                    : workspace::CutRegion(page.mstrTBPageCode, workspace::customRegion(kind, i));
            if (code)
                shown.copiedAreas.push_back(*code);
        }
    return shown;
}

inline FilledPreview filledPreview(const QString &templateFile, const QString &shopData)
{
    return filledPreviewOfText(templateText(templateFile), shopData);
}

// The file of the page the preview of a template file of the catalogue shows, filled with a
// shop's data.
inline std::optional<QString> filledPreviewFile(const QString &templateFile, const QString &shopData)
{
    return filledPreview(templateFile, shopData).file;
}

} // namespace demopreview
