#pragma once
// The main window and its start-up dialogs: a logged-in user with a user folder, the shell's
// windows in the registry, and a home folder of the test's own (the default data-storage folder
// lies under it).
#include "core/globals.h"
#include "core/mainform.h"
#include "core/paths.h"
#include "core/settings.h"
#include "platform/windows.h"
#include "shell/frmDataStoragePrompt.h"
#include "shell/frmDisplayAdvice.h"
#include "shell/windowlist.h"
#include "tests/shell/shell_fixture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

namespace shelltest {

// A left click in the middle of a control.
inline void clickOn(QWidget *w)
{
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

// Saves a picture of a window under the build's screenshots folder (or KESTRUNE_SHOTS).
inline QString saveScreenshot(QWidget *w, const QString &name)
{
    QString dir = qEnvironmentVariable("KESTRUNE_SHOTS");
    if (dir.isEmpty())
        dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    const QString file = QDir(dir).absoluteFilePath(name + QStringLiteral(".png"));
    w->grab().save(file);
    return file;
}

class MainWindowTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        m_savedHome = qgetenv("HOME");
        ASSERT_TRUE(m_home.isValid());
        qputenv("HOME", m_home.path().toLocal8Bit());
        shell::registerWindows();

        gUserName = QStringLiteral("bob");
        gstrUserPath = core::paths::userDir(gUserName);
        ASSERT_TRUE(QDir().mkpath(gstrUserPath));
        gstrUserInfo = StrArray::table(1, 25);
        gstrUserInfo(0, 6) = QStringLiteral("WWW7");
        gstrUserInfo(0, 11) = QStringLiteral("10001");
    }
    void TearDown() override
    {
        platform::FormBase::setModalHandler({});
        frm数据存储提示::unload();
        if (frm显示设置提示::exists()) {
            frm显示设置提示::instance().cmdContinue_Click();
        }
        for (const QString &name : platform::windows::names())
            platform::windows::remove(name);
        ShellTest::TearDown();
        qputenv("HOME", m_savedHome);
    }
public:
    QString home() const { return m_home.path(); }
    QString defaultFolder() const { return home() + QStringLiteral("/Kestrune数据"); }
    // A folder under the test's home, made.
    QString folder(const QString &name)
    {
        const QString p = home() + QLatin1Char('/') + name;
        QDir().mkpath(p);
        return p;
    }
    QString plainFile(const QString &path)
    {
        testsupport::writeBytes(path, "x");
        return path;
    }

protected:
    // The windows shown modally, by title; each is handed to `act` (when set) and unloaded
    // afterwards unless it went by itself.
    QStringList modalWindows;
    std::function<void(platform::FormBase &)> act;
    void recordModals()
    {
        platform::FormBase::setModalHandler([this](platform::FormBase &w) {
            modalWindows << w.windowTitle();
            if (act)
                act(w);
        });
    }

private:
    QTemporaryDir m_home;
    QByteArray m_savedHome;
};

} // namespace shelltest
