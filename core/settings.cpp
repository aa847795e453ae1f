#include "core/settings.h"

#include "core/fileio.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/recordtext.h"
#include "core/tablestore.h"
#include "platform/error.h"

namespace core {
namespace {

struct SettingsTable {
    QString file;
    QString name;
    bool (*create)();
    // False when the file's folder would come from a user name that cannot be a folder name
    // (none logged in, or a name with separators or ".."): nothing is read or written then.
    bool valid = true;
};

SettingsTable globalTable()
{
    return {paths::globalSettingsFile(), QStringLiteral("GCS"), &CreateGlobalSettings};
}

SettingsTable userTable()
{
    return {paths::userSettingsFile(paths::userDir(gUserName)), QStringLiteral("UCS"), &CreateUserSettings,
            paths::isSafeName(gUserName)};
}

StrArray freshTable()
{
    StrArray t = StrArray::table(kSettingsRows, 3);
    for (int i = 0; i < kSettingsRows - 1; ++i)
        t(i, 0) = QString::number(i);
    return t;
}

// The table of a settings file, or the "null" table when the file is missing or holds no
// readable table of its name. File errors go to the caller; a table that does not parse counts
// as damaged, like one that is missing from the file.
StrArray readSettingsTable(const SettingsTable &s)
{
    const QString text = ReadDatFileText(s.file);
    if (text.isEmpty())
        return NullTable();
    try {
        return ParseTable(s.name, text);
    } catch (const platform::VbError &) {
        return NullTable();
    }
}

// A readable table in the shape written here, with whatever rows or fields it lacks added: every
// id has its row (holding its id, as a new table does) and every row its three fields. The rows
// it has keep their contents.
StrArray completed(const StrArray &t)
{
    if (t.rows() >= kSettingsRows && t.cols() >= 3)
        return t;
    StrArray out = StrArray::table(std::max<qsizetype>(t.rows(), kSettingsRows), std::max<qsizetype>(t.cols(), 3));
    for (qsizetype r = 0; r < out.rows(); ++r) {
        if (r < t.rows()) {
            for (qsizetype f = 0; f < t.cols(); ++f)
                out(r, f) = t(r, f);
        } else if (r < kSettingsRows - 1) {
            out(r, 0) = QString::number(r);
        }
    }
    return out;
}

QString getSetting(const SettingsTable &s, int id)
{
    if (!s.valid)
        return QString();
    // Only a path where nothing stands is created: anything else that is not a file (a folder,
    // a dangling link) holds no readable table, so the get answers "".
    if (!fileio::entryExists(s.file))
        s.create();
    const StrArray t = readSettingsTable(s);
    if (IsNullTable(t))
        return QString();
    const QString key = QString::number(id);
    for (qsizetype r = 0; r < t.rows() - 1; ++r)
        if (t(r, 0) == key)
            return t.value(r, 1);
    return QString();
}

bool setSetting(const SettingsTable &s, int id, const QString &value)
{
    if (id < 0 || id >= kSettingsRows)
        platform::raiseError(platform::errOutOfRange);
    if (!s.valid)
        platform::raiseError(platform::errInvalidArgument);
    if (!fileio::fileExists(s.file))
        s.create();
    StrArray t = readSettingsTable(s);
    // An unreadable file would otherwise stay damaged for good: start again from a new table,
    // with the damaged file kept beside it. A readable one that is merely short keeps what it
    // holds.
    if (IsNullTable(t) || t.dims() != 2) {
        fileio::keepDamagedFile(s.file);
        t = freshTable();
    } else
        t = completed(t);
    t(id, 1) = value;
    WriteTableFile(t, s.file, s.name);
    return true;
}

} // namespace

QString GetGlobalSetting(int id) { return getSetting(globalTable(), id); }
QString GetUserSetting(int id) { return getSetting(userTable(), id); }
bool SetGlobalSetting(int id, const QString &value) { return setSetting(globalTable(), id, value); }
bool SetUserSetting(int id, const QString &value) { return setSetting(userTable(), id, value); }

bool CreateGlobalSettings()
{
    const SettingsTable s = globalTable();
    return WriteTableFile(freshTable(), s.file, s.name);
}

bool CreateUserSettings()
{
    const SettingsTable s = userTable();
    if (!s.valid || !fileio::folderExists(paths::userDir(gUserName)))
        return false;
    return WriteTableFile(freshTable(), s.file, s.name);
}

} // namespace core
