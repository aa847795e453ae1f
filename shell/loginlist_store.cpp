// The saved logins on the installation's g1.dat.
#include "shell/loginlist.h"

#include "core/folders.h"
#include "core/fileio.h"
#include "core/globals.h"
#include "core/machineid.h"
#include "core/paths.h"
#include "core/recordtext.h"
#include "core/settings.h"
#include "core/steps.h"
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
    if (core::IsNullTable(rows))
        return {};
    return savedPasswordOf(rows, thisMachineCode());
}

// Each step that fails is passed over and the next one runs.
void SaveLoginEntry(const QString &label, const QString &digest, bool savePassword)
{
    core::runStep([] { core::CreateAppFolders(); });
    const QString kept = savePassword ? digest : QString();
    const QString path = core::paths::savedLoginsFile();
    StrArray old;
    core::runStep([&] {
        if (core::fileio::fileExists(path))
            old = core::ReadTableFile(path, tableName());
    });
    // A list that cannot be read is kept beside the new one, not lost without a trace.
    if (!isUsableList(old))
        core::runStep([&] { core::fileio::keepDamagedFile(path); });
    QString machineCode;
    core::runStep([&] { machineCode = thisMachineCode(); });
    const StrArray table = withEntry(old, machineCode, gUserName, kept, label);
    core::runStep([&] { core::WriteTableFile(table, path, tableName()); });
    core::runStep([&] { core::SetGlobalSetting(core::gcsLastHostLabel, label); });
}

} // namespace shell::loginlist
