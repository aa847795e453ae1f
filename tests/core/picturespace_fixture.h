/*
 * Gives each test a logged-in user whose calls reach standIn. standIn holds one account and the
 * picture service, and a ScopedProxy sends HTTP traffic to it. The global login record is filled
 * in the columns the code under test reads. SetUp replaces the HTTP time-outs with hang-only
 * limits and clears the flag binding and frmDB. TearDown undoes these steps in reverse order and
 * restores the saved time-outs. Network-error reports go to netErrors, so tests can count them.
 */
#pragma once
// A logged-in user against the in-process stand-in: the stand-in runs on a free port with its
// picture service, http_proxy points at it, and the login values name an account it knows.
#include "core/download.h"
#include "core/globals.h"
#include "core/gridtable.h"
#include "core/neterror.h"
#include "core/paths.h"
#include "core/picturespace.h"
#include "platform/http.h"
#include "tests/support/test_support.h"
#include "tests/support/transfer_limits.h"
#include "tools/standin/picture_service.h"
#include "tools/standin/standin.h"

#include <QDir>
#include <memory>

class PictureServiceTest : public testsupport::AppTest {
protected:
    static constexpr const char *kUser = "alice";
    static constexpr const char *kCredential = "0c9669ec677a29edba9daea8a68227df";

    void SetUp() override
    {
        AppTest::SetUp();
        m_savedTimeouts = platform::http::defaultTimeouts();
        platform::http::setDefaultTimeouts(testsupport::hangOnlyLimits());
        // Each network-error report adds one, so tests can check that a transport failure was
        // reported exactly once, or not at all.
        core::setNetErrorHandler([this] { ++netErrors; });
        // Clears any flag binding and unloads frmDB, so state left by an earlier test does not
        // decide whether the album list is downloaded.
        core::BindDownDirFlag({}, {});
        core::frmDB::unload();

        standin::Account account;
        account.user = QString::fromLatin1(kUser);
        account.passwordMd5 = QString::fromLatin1(kCredential);
        account.hostLabel = QStringLiteral("WWW7");
        standIn.addAccount(account);
        space = standin::installPictureService(standIn);
        // If the server cannot start, the test stops here, before any call is made.
        ASSERT_TRUE(standIn.start());
        proxy = std::make_unique<standin::ScopedProxy>(standIn);

        gUserName = QString::fromLatin1(kUser);
        // One row of 25 columns. Columns 5, 6 and 10 hold the credential, host label and user.
        // Column 7 holds the account stamp, which starts at "0" and is changed by tests to force a
        // download.
        gstrUserInfo = StrArray::table(1, 25);
        gstrUserInfo(0, 5) = QString::fromLatin1(kCredential);
        gstrUserInfo(0, 6) = QStringLiteral("WWW7");
        gstrUserInfo(0, 7) = QStringLiteral("0");
        gstrUserInfo(0, 10) = QString::fromLatin1(kUser);
        gstrUserPath = core::paths::userDir(gUserName);
        ASSERT_TRUE(QDir().mkpath(core::paths::userCacheDir(gstrUserPath)));
    }

    void TearDown() override
    {
        // The proxy goes first, then the server stops. Shared settings are restored last, so the
        // next test starts clean.
        proxy.reset();
        standIn.stop();
        core::frmDB::unload();
        core::BindDownDirFlag({}, {});
        core::setNetErrorHandler({});
        platform::http::setDefaultTimeouts(m_savedTimeouts);
        AppTest::TearDown();
    }

    // The calls of one operation that reached the stand-in.
    int callsOf(const QString &operation) const
    {
        int n = 0;
        // The comparison counts as one for a match and zero otherwise.
        for (const standin::Call &c : standIn.calls())
            n += c.operation == operation;
        return n;
    }

    // A local file of the given bytes in the installation folder.
    QString localFile(const QString &name, const QByteArray &bytes)
    {
        // Places the file under the installation folder, so upload tests can name a real local
        // path.
        const QString path = core::paths::join(installDir(), name);
        testsupport::writeBytes(path, bytes);
        return path;
    }

    standin::StandIn standIn;
    std::shared_ptr<standin::PictureSpace> space;
    std::unique_ptr<standin::ScopedProxy> proxy;
    int netErrors = 0;

private:
    platform::http::Timeouts m_savedTimeouts;
};
