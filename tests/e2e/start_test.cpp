// The program started twice on one installation: the first start shows the splash, the first
// login asks where the data is kept; the restart goes straight to the login window and the
// chosen folder is kept.
#include "core/globals.h"
#include "core/settings.h"
#include "shell/frmLogin.h"
#include "shell/frmMain.h"
#include "shell/frmNetToOrvane.h"
#include "shell/frmDataStoragePrompt.h"
#include "tests/e2e/e2e_env.h"

#include <QDir>

class StartAndLogIn : public e2e::Road {};

TEST_F(StartAndLogIn, FirstStartThenRestart)
{
    bool asked = false;
    onModal<frm数据存储提示>([&](frm数据存储提示 &d) {
        asked = true;
        shot(&d, QStringLiteral("data_storage"));
        d.cmdOK->click();
    });
    startProgram();
    shot(&frmLogin::instance(), QStringLiteral("login"));
    logIn(QStringLiteral("demo"), QStringLiteral("123456"));
    ASSERT_TRUE(frmMain::exists());
    EXPECT_TRUE(asked);
    EXPECT_EQ(gUserName, QStringLiteral("demo"));
    EXPECT_EQ(QDir(gstrDataPath), QDir(home() + QStringLiteral("/Kestrune数据")));
    shot(&frmMain::instance(), QStringLiteral("main"));
    closeProgram();
    ASSERT_FALSE(HasFatalFailure());

    // The restart: no splash (a login succeeded on this machine), no data-storage question.
    startProgram();
    EXPECT_FALSE(frmNetToOrvane::exists());
    logIn(QStringLiteral("demo"), QStringLiteral("123456"));
    EXPECT_EQ(QDir(gstrDataPath), QDir(home() + QStringLiteral("/Kestrune数据")));
    closeProgram();
}
