#pragma once
// The workspace fixtures (see fixtures/README.md): plain-text templates and shop data kept with
// LF line ends and loaded with CR LF, and helpers to put a shop-data file where the program
// looks for it.
#include "core/cipher.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/shopdata.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>

namespace wsfixtures {

inline QString path(const QString &name) { return QStringLiteral(WORKSPACE_FIXTURES "/") + name; }

inline QByteArray bytes(const QString &name)
{
    QFile f(path(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

// A fixture text with CR LF line ends and without the final line end of the file.
inline QString text(const QString &name)
{
    QString t = QString::fromUtf8(bytes(name));
    if (t.endsWith(u'\n'))
        t.chop(1);
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return t;
}

inline QString shopHome() { return text(QStringLiteral("shophome.tpl")); }
inline QString itemDetail() { return text(QStringLiteral("itemdetail.tpl")); }
inline QString shopData() { return text(QStringLiteral("shopdata.txt")); }

// Writes the shop-data file of the logged-in user (gstrDataPath, gUserName) with the given
// bytes and returns its path.
inline QString installShopDataFile(const QByteArray &enciphered)
{
    const QString p = core::shopdata::ShopDataPath();
    QDir().mkpath(QFileInfo(p).absolutePath());
    QFile f(p);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(enciphered);
    return p;
}

// The enciphered shop-data fixture installed for the logged-in user.
inline QString installShopData() { return installShopDataFile(bytes(QStringLiteral("tbdata.tbd"))); }

// The user the workspace window tests work as: "demo" with a temporary folder, its settings and
// the login values the window reads.
inline void logInWorkspaceUser()
{
    gUserName = QStringLiteral("demo");
    gstrUserPath = core::paths::userDir(gUserName);
    QDir().mkpath(core::paths::userTempDir(gstrUserPath));
    core::CreateUserSettings();
    gstrUserInfo.ReDim(0, 30);
    gstrUserInfo(0, 11) = QStringLiteral("u77");
    gstrUserInfo(0, 6) = QStringLiteral("s1");
}

// The hand-off values with which the main window opens the workspace for a shop home page.
inline void openingShopHome()
{
    gstrPagePara.ReDim(2);
    gstrPagePara(0) = QStringLiteral("1");
    gstrPagePara(1) = QStringLiteral("网店装修 [旺铺首页装修] 版本：") + gstrVersion;
}

} // namespace wsfixtures
