#include "tests/e2e/e2e_env.h"

#include "app/windows.h"
#include "core/globals.h"
#include "core/mainform.h"
#include "core/paths.h"
#include "core/signfields.h"
#include "core/workspacefields.h"
#include "platform/com.h"
#include "platform/gui/browser.h"
#include "platform/gui/real_services.h"
#include "platform/http.h"
#include "shell/frmDataStoragePrompt.h"
#include "shell/frmLogin.h"
#include "shell/frmMain.h"
#include "shell/frmNetToOrvane.h"
#include "shell/launchers.h"
#include "shell/startup.h"
#include "tools/standin/agents.h"
#include "tools/standin/picture_service.h"
#include "tools/standin/standin.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace e2e {

namespace {

// The stand-in as scripts/run starts it, for the whole test program: the proxy must be in place
// before the browser engine starts.
class StandInEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        webenginetest::setUpEnvironment();
        ASSERT_TRUE(state.isValid());
        bringUp();
        ASSERT_TRUE(server->start());
        proxy = std::make_unique<standin::ScopedProxy>(*server);
        // As the program sets itself up: the proxy for every Qt network access and the browser
        // engine, the fonts the windows name.
        platform::gui::setupApplication(*qApp);
    }
    // The stand-in on the state folder with the demonstration data, not yet listening.
    void bringUp()
    {
        standin::StandIn::Options options;
        options.stateDir = state.path();
        options.pagesDir = QStringLiteral(STANDIN_DEMO_PAGES);
        server = std::make_unique<standin::StandIn>(options);
        space = standin::installPictureService(*server);
        standin::addDemonstrationAccount(*server, *space,
                                         standin::Account::withPassword(QStringLiteral("demo"), QStringLiteral("123456")));
        agents = standin::installAgents(*server);
        standin::addDemonstrationAgent(*agents, QStringLiteral("demo"), QStringLiteral("dl8001"), QStringLiteral("123456"));
    }
    // Ends the stand-in and starts a new one on the same state folder and port, as the next
    // scripts/run does (the proxy the program and the browser engine use stays right).
    bool restart()
    {
        const quint16 port = server->port();
        agents.reset();
        space.reset();
        server.reset();
        bringUp();
        return server->start(port);
    }
    void TearDown() override
    {
        proxy.reset();
        agents.reset();
        space.reset();
        server.reset();
    }

    QTemporaryDir state;
    std::unique_ptr<standin::StandIn> server;
    std::shared_ptr<standin::PictureSpace> space;
    std::shared_ptr<standin::Agents> agents;
    std::unique_ptr<standin::ScopedProxy> proxy;
};

StandInEnvironment *g_standin =
    static_cast<StandInEnvironment *>(::testing::AddGlobalTestEnvironment(new StandInEnvironment));

// Copies a folder's files (recursively) under target.
void copyTree(const QString &from, const QString &target)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString to = QDir(target).filePath(QDir(from).relativeFilePath(file));
        QDir().mkpath(QFileInfo(to).path());
        QFile::copy(file, to);
    }
}

// What `cmake --install` puts beside the program: the data folder with its two tables and the
// picture editor's frames.
void installProgramFiles(const QString &dir)
{
    const QString source = QStringLiteral(KESTRUNE_SOURCE_DIR);
    const QString data = core::paths::dataDir();
    QDir().mkpath(data);
    for (const char *name : {"SF.dat", "CS.dat"})
        QFile::copy(source + QStringLiteral("/shell/data/") + QLatin1String(name), QDir(data).filePath(QLatin1String(name)));
    const QString frames = QStringLiteral("边框");
    copyTree(source + QStringLiteral("/picture_tools/data/") + frames, QDir(dir).filePath(frames));
}

} // namespace

standin::StandIn &standIn() { return *g_standin->server; }
standin::PictureSpace &pictureSpace() { return *g_standin->space; }
bool restartStandIn() { return g_standin->restart(); }

void Road::SetUp()
{
    AppTest::SetUp();
    m_home = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(m_home->isValid());
    m_savedHome = qgetenv("HOME");
    qputenv("HOME", m_home->path().toLocal8Bit());
    installProgramFiles(installDir());

    // The class registry of this installation, with the record library registered as
    // scripts/run registers the installed one.
    platform::com::setRegistryPath((installDir() + QStringLiteral("/classes.reg")).toStdString());
    platform::com::registerServer(LUMETH_LIBRARY);

    app::registerProgramWindows();

    standIn().clearRecords();
    platform::FormBase::setModalHandler([this](platform::FormBase &f) { dispatchModal(f); });
    env().messageBox.onShow = [this](const platform::fakes::ShownMessage &m) {
        if (!m_checkMessages)
            return;
        if (!m_expected.empty() && m.text.contains(m_expected.front().part)) {
            if (m_expected.front().answer != 0)
                env().messageBox.answers.push_front(m_expected.front().answer);
            m_expected.pop_front();
            ++m_shownExpected;
            return;
        }
        ADD_FAILURE() << "a message the road did not expect: " << testsupport::show(m.text) << " ("
                      << testsupport::show(m.title) << ")"
                      << (m_expected.empty() ? std::string() : ", expected one with " + testsupport::show(m_expected.front().part));
    };
}

void Road::TearDown()
{
    m_checkMessages = false;
    unloadEveryWindow();
    for (const Modal &m : m_modals)
        if (!m.always)
            ADD_FAILURE() << "a window the road waited for did not open: " << m.type.toStdString();
    for (const Expected &e : m_expected)
        ADD_FAILURE() << "a message the road expected was not shown: " << testsupport::show(e.part);
    for (const standin::Request &r : standIn().requests())
        if (r.status == 404)
            ADD_FAILURE() << "404 for " << r.method.toStdString() << ' ' << r.target.toStdString();
    m_modals.clear();
    m_expected.clear();
    m_shownExpected = m_expectedCount;
    env().messageBox.onShow = {};
    platform::FormBase::setModalHandler({});
    core::mainform::unbindAll();
    core::mainform::resetAll();
    core::workspace::unbindAll();
    core::signdesigner::unbindAll();
    platform::com::unregisterServer(LUMETH_LIBRARY);
    platform::com::setRegistryPath({});
    qputenv("HOME", m_savedHome);
    AppTest::TearDown();
    m_home.reset();
}

void Road::addModal(const QString &type, std::function<void(platform::FormBase &)> act, bool always,
                    std::function<bool(platform::FormBase &)> matches)
{
    m_modals.push_back({type, std::move(act), always, std::move(matches)});
}

QStringList Road::waitingModals() const
{
    QStringList out;
    for (const Modal &m : m_modals)
        if (!m.always)
            out << m.type;
    return out;
}

void Road::forgetWaitingModals()
{
    m_modals.erase(std::remove_if(m_modals.begin(), m_modals.end(), [](const Modal &m) { return !m.always; }), m_modals.end());
}

void Road::dispatchModal(platform::FormBase &form)
{
    for (auto it = m_modals.begin(); it != m_modals.end(); ++it) {
        if (!it->matches(form))
            continue;
        const std::function<void(platform::FormBase &)> act = it->act;
        if (!it->always)
            m_modals.erase(it);
        // The hand acts inside the window's Show, which the program may call from an event
        // handler: what the act raises is a failure of the road, not an exception in the program.
        testsupport::guarded("the hand on a modal window", [&] { act(form); });
        return;
    }
    // The data-storage question of a first login takes its default choice unless the road says
    // otherwise.
    if (auto *storage = dynamic_cast<frm数据存储提示 *>(&form)) {
        storage->cmdOK->click();
        return;
    }
    ADD_FAILURE() << "a window the road did not expect: " << testsupport::show(form.windowTitle()) << " ("
                  << typeid(form).name() << ")";
}

std::size_t Road::expectMessage(const QString &part, int answer)
{
    m_expected.push_back({part, answer});
    return m_expectedCount++;
}

QStringList Road::messages()
{
    QStringList out;
    for (const auto &m : env().messageBox.shown)
        out << m.text;
    return out;
}

void Road::startProgram()
{
    // The splash takes three seconds of 100-ms ticks; the road lets it tick faster.
    bool splashed = false;
    onModalAlways<frmNetToOrvane>([&splashed](frmNetToOrvane &splash) {
        splashed = true;
        splash.Timer1->setInterval(5);
        waitFor([] { return !frmNetToOrvane::exists(); }, 60000);
    });
    ASSERT_TRUE(shell::Main());
    m_modals.pop_back();
    ASSERT_TRUE(waitFor([] { return frmLogin::exists() && frmLogin::instance().isVisible(); }));
}

bool Road::loginWindowReady()
{
    if (!frmLogin::exists())
        return false;
    const QPointer<frmLogin> login(&frmLogin::instance());
    login->Timer1->setInterval(20);
    waitFor([&login] { return !isOpen(login) || (login->cmdLogin->isVisible() && login->picLogin->isEnabled()); });
    return stillOpen(login, QStringLiteral("it took input")) && login->cmdLogin->isVisible() && login->picLogin->isEnabled();
}

void Road::logIn(const QString &user, const QString &password)
{
    ASSERT_TRUE(loginWindowReady());
    frmLogin &login = frmLogin::instance();
    login.cobUser->setEditText(user);
    login.txtPassword->setText(password);
    login.cmdLogin->click();
    ASSERT_TRUE(waitFor([] { return frmMain::exists() && frmMain::instance().isVisible(); }, 60000))
        << "the main window did not open; messages: " << testsupport::show(messages().join(" | "))
        << "; requests: " << [] {
               QStringList out;
               for (const standin::Request &r : standIn().requests())
                   out << QStringLiteral("%1 %2 %3").arg(r.status).arg(r.method, r.target);
               return out.join(QStringLiteral(" | ")).toStdString();
           }();
    // The start-up checks run once the window's timer has gone off.
    ASSERT_TRUE(waitFor([] { return !frmMain::exists() || !frmMain::instance().Timer1->isActive(); }));
    QApplication::processEvents();
}

void Road::closeProgram()
{
    ASSERT_TRUE(frmMain::exists());
    expectMessage(shell::exitQuestion(), platform::vbYes);
    frmMain::instance().close();
    EXPECT_FALSE(frmMain::exists());
    EXPECT_EQ(env().exit.codes.size(), 1u);
    env().exit.codes.clear();
    // The process would end here: every other window goes with it.
    const bool checking = m_checkMessages;
    m_checkMessages = false;
    unloadEveryWindow();
    m_checkMessages = checking;
    core::mainform::unbindAll();
    core::workspace::unbindAll();
    core::signdesigner::unbindAll();
    core::resetGlobals();
}

void Road::unloadEveryWindow()
{
    for (int round = 0; round < 5 && platform::loadedFormCount() > 0; ++round) {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<platform::FormBase *>(w))
                f->Unload(platform::vbAppWindows);
        platform::flushUnloadedForms();
        QApplication::processEvents();
    }
}

bool isOpen(const QWidget *w)
{
    if (!w)
        return false;
    const auto *form = qobject_cast<const platform::FormBase *>(w->window());
    return !form || !form->isUnloading();
}

void Road::windowClosed(const QString &what)
{
    // A road cut short: a fatal failure, as an assertion's.
    FAIL() << "the program closed the window before " << what.toStdString()
                  << "; messages: " << testsupport::show(messages().join(QStringLiteral(" | ")));
}

bool Road::shot(QWidget *w, const QString &name)
{
    // One folder per road.
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots/e2e/") +
                        QString::fromUtf8(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name());
    QDir().mkpath(dir);
    // The pages of the window's browser controls complete, and paint a moment later. The program
    // may close the window meanwhile: nothing of it is touched once it is gone.
    const QPointer<QWidget> window(w);
    if (!stillOpen(window, QStringLiteral("its picture ") + name))
        return false;
    QList<QPointer<platform::WebBrowser>> pages;
    for (platform::WebBrowser *p : w->findChildren<platform::WebBrowser *>())
        pages << p;
    waitFor([&] { return !isOpen(window) || std::none_of(pages.begin(), pages.end(), [](const auto &p) { return p && p->isBusy(); }); },
            60000);
    waitFor([&window] { return !isOpen(window); }, 300 + testsupport::stepDelayMs());
    if (!stillOpen(window, QStringLiteral("its picture ") + name))
        return false;
    w->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    testsupport::saveShot(w, QStringLiteral("e2e_") + QFileInfo(dir).fileName() + QLatin1Char('_') + name);
    return true;
}

void Road::pause(int ms) { testsupport::pause(ms + testsupport::stepDelayMs()); }

QStringList Road::expectAddressesAnswer(const QString &html, const QString &hostPart)
{
    static const QRegularExpression address(QStringLiteral("https?://[^\\s\"'<>()]+"));
    QSet<QString> seen;
    QStringList checked;
    for (auto it = address.globalMatch(html); it.hasNext();) {
        const QString url = it.next().captured(0);
        if (!QUrl(url).host().contains(hostPart) || seen.contains(url))
            continue;
        seen.insert(url);
        const platform::http::Response r = platform::http::get(url);
        EXPECT_TRUE(r.ok()) << url.toStdString() << " answered " << r.status << ' ' << r.error.toStdString();
        checked << url;
    }
    return checked;
}

} // namespace e2e
