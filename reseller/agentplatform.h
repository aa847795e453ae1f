#pragma once
// The agent platform without its window: the account header, the record queries with their date
// boxes, the template list with its type filter, and the template actions with the edit panel's
// input limits.
#include "core/strarray.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

namespace reseller {

// A function that shows (true) or hides (false) the window's busy panel around a call.
using BusyPanel = std::function<void(bool)>;

// ---- header ----
// The agent discount shown for a balance: "0" when the balance is exactly "0", otherwise the
// integer part of the discount rate x 100 (exact on the decimal text: "0.29" gives "29%").
QString discountText(const QString &balance, const QString &rate);

// The demo agent of the agent record (cell (0, 2)), in any case.
bool isDemoAgentLoggedIn();
// Refuses the demo agent with the message: true when refused.
bool refuseDemoAgent(const QString &message);
inline const QString kDemoRefusal = QStringLiteral("抱歉！您使用的是测试用的代理号“izduq92531”，无法进行此操作。");

// ---- record pages ----
struct RecordKind {
    QString operation; // and the table of its answer
    QString format;    // the grid's format string
};
const RecordKind &rechargeRecords();
const RecordKind &chargeRecords();

// The default range of a record page from the login's server time (cell (0, 3) of gstrUserInfo):
// that day and 30 days before, both yyyymmdd; both "" when the time cannot be read.
struct DateRange {
    QString start, end;
};
DateRange defaultRecordRange(const QString &loginTime);
// A date box's text (already trimmed) is exactly eight characters forming a real date yyyymmdd.
bool isBoxDate(const QString &text);
inline const QString kDateFormatMessage = QStringLiteral("日期格式错误，请按“yyyymmdd”的格式输入日期(如:20110101)。");
// The bounds a query sends: "yyyy-mm-dd 00:00:00" and "yyyy-mm-dd 23:59:59" built from the boxes.
QString queryStart(const QString &box);
QString queryEnd(const QString &box);

// A record query. Refuses the demo agent (nothing sent); otherwise calls the operation with the
// six arguments behind the busy panel, which is hidden before the answer is judged. Answers the
// table to show, with no rows when the answer holds none (the table is missing: no records in the
// range); nothing when the grid is to keep its rows (an answer or failure that has been told).
std::optional<StrArray> queryRecords(const RecordKind &kind, const QString &startBox, const QString &endBox,
                                     const BusyPanel &busy);

// ---- template list ----
inline const QString kTemplateFormat =
    QStringLiteral("|<[   模 板 类 型   ]|^[   上  架  时  间   ]|<[   模 板 编 号   ]|<[   模 板 名 称   ]|>[ 价格 ]|^[   状  态   ]|^[ 上架 ]|^[ 下架 ]|^[ 修改 ]|^[ 删除 ]");
inline constexpr int kTemplateMinRows = 25;
// The grid columns of the actions.
inline constexpr int kColShelfOn = 7;
inline constexpr int kColShelfOff = 8;
inline constexpr int kColModify = 9;
inline constexpr int kColDelete = 10;
// The filter items in order: "所有模板" then the four type texts; the item's index is its code.
QStringList templateFilterItems();
// The text of a type code; "" for a code other than "1" to "4".
QString templateTypeText(const QString &code);
// The grid cells of one template record: columns 0 to 15.
QStringList templateRow(const StrArray &info, qsizetype record);
// The records a filter code shows, in table order ("0": all).
std::vector<qsizetype> filteredTemplates(const StrArray &info, const QString &filter);
// The grid's row count (header included) for n records: n + 1, at least 25.
int templateGridRows(qsizetype records);

// Loads the agent's templates (GetMBInfo2) behind the busy panel. Answers the table
// (the "null" table for the no-templates answer, which is told), or nothing after a failure,
// which is told.
std::optional<StrArray> loadTemplates(const BusyPanel &busy);

// ---- template actions ----
enum class ShelfAction { On, Off, Delete };
// The demo refusal of an action ("上架", "下架", "删除"; the save has its own).
QString demoActionMessage(ShelfAction action);
inline const QString kDemoSaveRefusal = QStringLiteral("您使用的是测试用的代理号“izduq92531”，无法进行修改的操作。");
inline const QString kActionFailed = QStringLiteral("抱歉！遇到意外错误，请您稍后再试...");
// MBShelves for a template behind the busy panel; true on "OK_0001". Another answer is told.
bool shelveTemplate(const QString &number, ShelfAction action, const BusyPanel &busy);

struct TemplateEdit {
    QString number;
    QString name, price, marketLink, paipaiLink, description, shops; // as typed
};
enum class EditResult { Saved, PriceTooLow, Failed };
// EditMB with the trimmed texts behind the busy panel; refusals are told.
EditResult saveTemplate(const TemplateEdit &edit, const BusyPanel &busy);

// The byte limits of the edit panel's texts (GBK bytes of the trimmed text).
struct ByteLimit {
    int bytes;
    QString message;
};
enum class EditField { Name, MarketLink, PaipaiLink, Description, Shops };
const ByteLimit &byteLimit(EditField field);
// Nothing when the trimmed text fits the limit; otherwise the trimmed text cut from its end,
// one character at a time, until it fits.
std::optional<QString> cutToLimit(const QString &text, int bytes);
// The price reads as a number (trimmed; an empty text does not).
bool isPrice(const QString &text);
inline const QString kPriceMessage = QStringLiteral("错误：价格必须是数字。");

} // namespace reseller
