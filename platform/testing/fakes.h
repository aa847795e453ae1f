/*
 * Declares a fake for each platform seam and FakeEnvironment, which owns one of each and installs
 * them. Every fake records its calls in order in public lists, and tests steer answers through
 * public fields or queues that the seam methods only read. Queues are consumed front to back and
 * fall back to a default when empty. Without setup, launcher calls return true, the instance lock
 * is acquired and random draws answer 0.5.
 */
#pragma once
// Test doubles of every seam. A FakeEnvironment installs them all for its lifetime and puts
// the previous seams back when it goes.
#include "platform/error.h"
#include "platform/services.h"

#include <QMap>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

namespace platform::fakes {

// One message box call as recorded; icon() and buttons() split the style value with msgIcon and
// msgButtons.
struct ShownMessage {
    QString text;
    int style = 0;
    QString title;
    int icon() const { return msgIcon(style); }
    int buttons() const { return msgButtons(style); }
};

class FakeMessageBox final : public MessageBoxSeam {
public:
    int show(const QString &text, int style, const QString &title) override;
    std::vector<ShownMessage> shown;
    std::deque<int> answers; // taken first to last; when empty the default button answers
    // Called with each message as it is shown, before the answer is taken.
    std::function<void(const ShownMessage &)> onShow;
};

class FakeDialogs final : public DialogSeam {
public:
    std::optional<QString> openFile(const FileDialogRequest &request) override;
    std::optional<QString> saveFile(const FileDialogRequest &request) override;
    std::optional<quint32> chooseColor(quint32 initial) override;
    std::optional<QString> chooseFolder(const QString &title, const QString &initialDir) override;

    // Each queued entry answers one call; a queued nullopt cancels that one dialog only.
    std::deque<std::optional<QString>> openAnswers, saveAnswers, folderAnswers; // empty = cancel
    std::deque<std::optional<quint32>> colorAnswers;
    // The whole request is kept, so a test can check, for example, the default suffix a save asked
    // for.
    std::vector<FileDialogRequest> openRequests, saveRequests;
    std::vector<quint32> colorRequests;
    QStringList folderRequests;
};

class FakeClipboard final : public ClipboardSeam {
public:
    void clear() override;
    void setText(const QString &text) override;
    QString text() const override { return m_text; }
    void setImage(const QImage &image) override { m_image = image; }
    QImage image() const override { return m_image; }
    // Counts setText calls only; clear() and setImage leave it unchanged.
    int setTextCount = 0;

private:
    QString m_text;
    QImage m_image;
};

class FakeLauncher final : public LauncherSeam {
public:
    bool openDefault(const QString &target) override;
    bool startBrowser(const QString &url) override;
    bool openFolder(const QString &path) override;
    bool openDefaultResult = true;
    bool startBrowserResult = true;
    bool openFolderResult = true;
    QStringList opened, browserStarts, folders;
};

class FakeExit final : public ExitSeam {
public:
    void exitProcess(int code) override { codes.push_back(code); }
    std::vector<int> codes;
    // exitProcess only records the code, so code after an exit call goes on running under test.
    bool exited() const { return !codes.empty(); }
};

class FakeScreen final : public ScreenSeam {
public:
    ScreenMetrics metrics() const override { return values; }
    QStringList fonts() const override { return fontNames; }
    ScreenMetrics values; // 1024 x 768 at 15 twips per pixel unless a test says otherwise
    QStringList fontNames{QStringLiteral("宋体"), QStringLiteral("黑体"), QStringLiteral("Arial")};
};

class FakeMachine final : public MachineSeam {
public:
    std::optional<quint32> volumeSerial(QChar drive) const override;
    QStringList ipv4Addresses() const override { return addresses; }
    // One drive is known by default; volumeSerial answers nullopt for any other drive letter.
    QMap<QChar, quint32> serials{{QLatin1Char('C'), 2468013579u}};
    QStringList addresses{QStringLiteral("192.0.2.10")};
};

class FakeClock final : public ClockSeam {
public:
    QDateTime now() const override { return current; }
    // Both values stay fixed until a test changes them; nothing advances the clock.
    qint64 tickMs() const override { return ticks; }
    QDateTime current{QDate(2026, 1, 2), QTime(3, 4, 5)};
    qint64 ticks = 0;
};

class FakeRandom final : public RandomSeam {
public:
    double next() override;
    std::deque<double> values; // taken first to last; when empty, `fallback` answers
    double fallback = 0.5;
    int draws = 0;
};

class FakeInstanceLock final : public InstanceLockSeam {
public:
    InstanceLockResult acquire(const QString &path) override
    {
        paths << path;
        // When failure is set the path is still recorded before the throw.
        if (failure)
            throw *failure;
        return result;
    }
    InstanceLockResult result = InstanceLockResult::Acquired;
    std::optional<VbError> failure; // thrown instead of an answer when set
    QStringList paths;              // the lock files asked for, in order
};

class FakeEnvironment {
public:
    FakeEnvironment();
    ~FakeEnvironment();
    FakeEnvironment(const FakeEnvironment &) = delete;
    FakeEnvironment &operator=(const FakeEnvironment &) = delete;

    // The fakes are members, so their addresses stay valid while installed; they are destroyed
    // only after the destructor body has put the previous services back.
    FakeMessageBox messageBox;
    FakeDialogs dialogs;
    FakeClipboard clipboard;
    FakeLauncher launcher;
    FakeExit exit;
    FakeScreen screen;
    FakeMachine machine;
    FakeClock clock;
    FakeRandom random;
    FakeInstanceLock instanceLock;

private:
    // The services in place before construction, restored by the destructor.
    Services m_previous;
};

} // namespace platform::fakes
