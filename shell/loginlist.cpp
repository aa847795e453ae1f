/*
 * Works on the saved-login table in memory only: the user-box list, the saved digest for a chosen
 * user, and the table after a login. No function here touches a file; loginlist_store.cpp reads
 * the table, passes it through these and writes the result back.
 */
#include "shell/loginlist.h"

#include "core/recordtext.h"

namespace shell::loginlist {

QString tableName() { return QStringLiteral("LoginList"); }

QStringList usersOf(const StrArray &table)
{
    QStringList users;
    if (core::IsNullTable(table))
        return users;
    for (qsizetype r = 0; r < table.rows(); ++r)
        users << table.value(r, 1);
    return users;
}

SavedPassword savedPasswordOf(const StrArray &rows, const QString &machineCode)
{
    SavedPassword out;
    if (core::IsNullTable(rows))
        return out;
    // Only the first of the matching rows is looked at, and a digest saved on another machine is
    // ignored.
    if (rows.value(0, 0) != machineCode)
        return out;
    const QString digest = rows.value(0, 2);
    if (digest.isEmpty())
        return out;
    out.found = true;
    out.digest = digest;
    return out;
}

bool isUsableList(const StrArray &table)
{
    return table.dims() == 2 && !core::IsNullTable(table) && table.cols() == kFields;
}

StrArray withEntry(const StrArray &table, const QString &machineCode, const QString &user,
                   const QString &digest, const QString &label)
{
    StrArray t;
    // A table of another shape than five fields a row cannot take an entry: start a new list.
    if (!isUsableList(table)) {
        t = StrArray::table(2, kFields);
    } else {
        t = table;
        const qsizetype n = t.rows() - 1; // the last row, the empty one, is not searched
        qsizetype found = -1;
        for (qsizetype r = 0; r < n; ++r) {
            if (t(r, 1) == user) {
                found = r;
                break;
            }
        }
        const auto moveDown = [&t](qsizetype from) {
            for (int f = 0; f <= 3; ++f)
                t(from + 1, f) = t(from, f);
        };
        // Each row above the user's own moves down one, so the old place is overwritten and the
        // table keeps its size; field 4 is never moved, it stays empty.
        if (found >= 0) {
            for (qsizetype r = found - 1; r >= 0; --r)
                moveDown(r);
        } else if (n > kMaxUsers - 1) {
            // Ten entries and the empty row: the least recent entry (row 9) is lost.
            for (qsizetype r = kMaxUsers - 2; r >= 0; --r)
                moveDown(r);
        } else {
            // Example: three entries and the empty row give n = 3 and a five-row table; the
            // entries go to rows 1 to 3, row 0 takes the new user and row 4 stays the empty one.
            StrArray grown = StrArray::table(n + 2, kFields);
            for (qsizetype r = 0; r < n; ++r)
                for (int f = 0; f <= 3; ++f)
                    grown(r + 1, f) = t(r, f);
            t = grown;
        }
    }
    t(0, 0) = machineCode;
    t(0, 1) = user;
    t(0, 2) = digest;
    t(0, 3) = label;
    t(0, 4) = QString();
    return t;
}

} // namespace shell::loginlist
