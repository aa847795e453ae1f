#pragma once
// The workspace's side of the module dialogs: which block of the template each edit button
// edits, the header block handed with the template, and the text-link record's packing.
#include "core/modulesection.h"
#include "core/strarray.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace workspace {

// The edit commands that hand a module record to a dialog through gstrDlgPara.
enum class EditCommand { Sign, ShopHome, Credit, Favorites, Bgsound, Text, IM, ScrollPic, Goods, Carousel, DPBB, XGBB };

struct EditTarget {
    core::ModulePlace place; // section (and instance kind) of the record
    QString dialog;          // the dialog's window name
    bool rebuilds = true;    // an applied change rebuilds the page
};

// The block that command edits; instance is used by the kinds with instances.
EditTarget editTarget(EditCommand command, int instance = 0);

// The record of the block, or nothing when its markers are not in the template (an empty block
// that is present gives "").
std::optional<QString> presentRecord(const QString &tpl, const core::ModulePlace &place);

// "{*FHEAD}" + every field of header row 0, each followed by "</F>", + "{/FHEAD}". Fails with 9
// when no header was loaded yet.
QString HeadBlock(const StrArray &head);
// The template text as it is saved or handed to the sign designer: the header block of head in
// front of the whole text. Fails with 9 when no header was loaded yet.
QString SavedText(const StrArray &head, const QString &tpl);

// A text-link record's list (field 2): item 0 the link text without CR LF, item 1 the address.
// A list of one item gains an empty address, so an address entered in the dialog is kept.
QStringList TextLinkItems(const QString &record);
// The record with its list's text and address replaced (fields each followed by "</F>").
QString TextLinkRecord(const QString &record, const QString &text, const QString &address);

// Field k of a settings record, and the record with field k replaced (fields each followed by
// "</F>"). Fail with 9 when the record has no field k.
QString RecordField(const QString &record, qsizetype k);
QString RecordWithField(const QString &record, qsizetype k, const QString &value);

// The page an item-detail panel shows for its HTML: twelve lines joined by CR alone, the title
// line ("<title>宝贝描述</title>") third, the HTML and "</body></html>" last.
QString ItemInfoPage(const QString &titleLine, const QString &html);

// Messages of the workspace commands.
QString needTemplateMessage();  // a command that needs a template first (exclamation icon)
QString previewNeedsPageMessage();
QString blockMissingMessage();  // the edited module has no block in the template
QString saveQuestion();         // "是否要把刚才的更改保存？"
QString tipsText();             // the one-time tips of the workspace, with its CR

} // namespace workspace
