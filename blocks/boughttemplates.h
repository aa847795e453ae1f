#pragma once
// The templates the user bought from the maker: the list comes from GetUserMBInfo of the agent
// service (table UserMBInfo: name, purchase date, developer, file address), the chosen file is
// downloaded into the user's temporary folder and opened like a saved template.
#include "core/strarray.h"

#include <QString>

namespace blocks::bought {

inline constexpr char16_t kAgentService[] = u"shopagent002";
inline constexpr char16_t kListOperation[] = u"GetUserMBInfo";
inline constexpr char16_t kTable[] = u"UserMBInfo";

// Calls GetUserMBInfo with gUserName, the password digest gstrUserInfo(0, 5), "1" and
// gstrVersion; failures come as platform::VbError.
QString FetchList();

// What an answer means for the list.
struct Answer {
    enum Kind {
        Table,   // table holds the rows to show
        NoTable, // a success answer without a readable table: the list stays as it is
        Message, // a status or unexpected answer: message is shown titled "错误"
    } kind = NoTable;
    StrArray table;
    QString message;
};
Answer Interpret(const QString &answer);

// The column format text of the bought-templates grid.
QString gridFormat();
// gstrUserPath + "\Temp\" + name + ".zxmb"
QString downloadPath(const QString &name);

} // namespace blocks::bought
