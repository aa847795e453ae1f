/*
 * Builds the texts and the suggestion-page address that the main window and the instruction
 * windows show, fills the page hand-off of a decoration button, opens the data-storage folder and
 * clears the user's temp files. The text builders read gstrVersion, gstrDomain and gstrUserInfo as
 * they stand when called, so they show whatever the last login left there.
 */
#include "shell/launchers.h"

#include "core/globals.h"
#include "core/pagefuncs.h"
#include "core/paths.h"
#include "platform/services.h"
#include "shell/hosts.h"

#include <QDir>
#include <QFileInfo>

namespace shell {

void SetDecorationPagePara(int index)
{
    // Only indexes 0 and 4 write the elements; any other index leaves them as ReDim made them.
    gstrPagePara.ReDim(2);
    if (index == 0) {
        gstrPagePara(0) = QStringLiteral("1");
        gstrPagePara(1) = QStringLiteral("网店装修 [旺铺首页装修] 版本：") + gstrVersion;
    } else if (index == 4) {
        gstrPagePara(0) = QStringLiteral("2");
        gstrPagePara(1) = QStringLiteral("网店装修 [宝贝详情页装修（电脑端）] 版本：") + gstrVersion;
    }
}

QString suggestionPageAddress()
{
    // k1 is cell 11 and k2 cell 6 (the server name) of the account row gstrUserInfo row 0, k3 the
    // version; k4 is always "0".
    return QStringLiteral("http://") + QString::fromUtf16(kAccountPageHost) + gstrDomain +
           QStringLiteral("/suggest.aspx?k1=") + gstrUserInfo(0, 11) + QStringLiteral("&k2=") + gstrUserInfo(0, 6) +
           QStringLiteral("&k3=") + gstrVersion + QStringLiteral("&k4=0");
}

QString laterVersionMessage() { return QStringLiteral("此功能将在后续版本中提供，敬请期待……"); }

QString dataFolderChangeQuestion(const QString &current)
{
    return QStringLiteral("您当前的Kestrune数据存储文件夹为“") + current + QStringLiteral("”，您确定要修改吗？");
}

QString dataFolderChangeFailedMessage() { return QStringLiteral("遇到错误！修改数据存储文件夹失败。"); }

QString dataFolderChangedMessage(const QString &path, const QString &user)
{
    return QStringLiteral("修改成功！新的数据存储文件夹为：“") + path + QStringLiteral("”。") + QStringLiteral("\r\r") +
           QStringLiteral("注：您若需要之前的数据则需要您手工把之前的数据存储文件夹下的子文") + QStringLiteral("\r") +
           QStringLiteral("件夹“") + user + QStringLiteral("”拷贝到新的数据存储文件夹下。");
}

namespace {
// What the messages call the data-storage folder.
QString dataFolderKind() { return QStringLiteral("数据存储文件夹"); }
} // namespace

bool OpenDataStorageFolder(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo fi(path);
    // A symbolic link counts even when its target is gone, because exists() follows the link while
    // isSymLink() does not.
    if (!fi.exists() && !fi.isSymLink())
        return false;
    core::OpenFolderOrReport(path, dataFolderKind());
    return true;
}

QString openDataFolderFailedMessage() { return QStringLiteral("遇到错误！打开数据存储文件夹失败。"); }

QString exitQuestion() { return QStringLiteral("您真的要退出Kestrune软件系统吗？"); }
QString exitQuestionTitle() { return QStringLiteral("退出系统提示"); }

void DeleteUserTempFiles()
{
    const QDir temp(core::paths::userTempDir(core::paths::userDir(gUserName)));
    if (!temp.exists())
        return;
    // Only plain files directly in the folder are listed, hidden and system ones included; a file
    // that QFile::remove cannot delete stays without any report.
    const QFileInfoList files =
        temp.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &f : files)
        QFile::remove(f.absoluteFilePath());
}

} // namespace shell
