// The saved logins on the installation's g1.dat.
#include "shell/loginlist.h"

#include "core/folders.h"
#include "core/fileio.h"
#include "core/globals.h"
#include "core/machineid.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/tablestore.h"
#include "core/vb.h"
#include "platform/error.h"

namespace shell::loginlist {

QString volumeSerialText() { return QString::number(core::GetVolumeSerial(QStringLiteral("c:\\"))); }

QString thisMachineCode() { return core::MakeMachineCode(volumeSerialText()); }

QStringList savedUsers()
{
    const QString path = core::paths::savedLoginsFile();
    if (!core::fileio::fileExists(path))
        return {};
    return usersOf(core::ReadTableFile(path, tableName()));
}

SavedPassword savedPasswordFor(const QString &userText)
{
    const StrArray rows = core::SelectRows(core::paths::savedLoginsFile(), tableName(), 1, userText);
    if (rows.value(0, 0) == QLatin1String("null"))
        return {};
    return savedPasswordOf(rows, thisMachineCode());
}

namespace {
// Runs one step of the entry's saving; a failing step is passed over and the next one runs.
template <class F>
void step(F &&f)
{
    try {
        f();
    } catch (const platform::VbError &) {
    }
}
} // namespace

void SaveLoginEntry(const QString &label, const QString &digest, bool savePassword)
{
    step([] { core::CreateAppFolders(); });
    const QString kept = savePassword ? digest : QString();
    const QString path = core::paths::savedLoginsFile();
    StrArray old;
    step([&] {
        if (core::fileio::fileExists(path))
            old = core::ReadTableFile(path, tableName());
    });
    QString machineCode;
    step([&] { machineCode = thisMachineCode(); });
    const StrArray table = withEntry(old, machineCode, gUserName, kept, label);
    step([&] { core::WriteTableFile(table, path, tableName()); });
    step([&] { core::SetGlobalSetting(core::gcsLastHostLabel, label); });
}

} // namespace shell::loginlist
