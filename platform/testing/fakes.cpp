/*
 * Implements the recording fakes. Each call is first appended to its record list, then answered
 * from a queue a test filled or from a fixed default. FakeMessageBox and FakeRandom pop answers
 * front to back, and the dialog methods share take(). FakeEnvironment points every service seam at
 * its own members when constructed. Its destructor puts back the services that install() returned,
 * so environments created inside one another must end in reverse order.
 */
#include "platform/testing/fakes.h"

namespace platform::fakes {

int FakeMessageBox::show(const QString &text, int style, const QString &title)
{
    shown.push_back({text, style, title});
    // onShow runs before any answer is popped, so a test can queue an answer from inside it for
    // this very message.
    if (onShow)
        onShow(shown.back());
    if (!answers.empty()) {
        const int a = answers.front();
        answers.pop_front();
        return a;
    }
    // With no queued answer the default button answers. For example, vbYesNo with vbDefaultButton2
    // gives vbNo, and vbAbortRetryIgnore with vbDefaultButton3 gives vbIgnore. Any button set not
    // listed answers vbOK.
    const int def = msgDefaultButton(style);
    switch (msgButtons(style)) {
    case vbOKCancel: return def == vbDefaultButton2 ? vbCancel : vbOK;
    case vbAbortRetryIgnore: return def == vbDefaultButton2 ? vbRetry : def == vbDefaultButton3 ? vbIgnore : vbAbort;
    case vbYesNoCancel: return def == vbDefaultButton2 ? vbNo : def == vbDefaultButton3 ? vbCancel : vbYes;
    case vbYesNo: return def == vbDefaultButton2 ? vbNo : vbYes;
    case vbRetryCancel: return def == vbDefaultButton2 ? vbCancel : vbRetry;
    default: return vbOK;
    }
}

namespace {
// Pops one queued dialog answer. An empty queue and a queued nullopt both answer nullopt (cancel),
// but only the queued nullopt uses up an entry.
template <class T>
std::optional<T> take(std::deque<std::optional<T>> &q)
{
    if (q.empty())
        return std::nullopt;
    const bool has = q.front().has_value();
    T v = has ? *q.front() : T();
    q.pop_front();
    if (!has)
        return std::nullopt;
    return v;
}
} // namespace

std::optional<QString> FakeDialogs::openFile(const FileDialogRequest &request)
{
    openRequests.push_back(request);
    return take(openAnswers);
}

std::optional<QString> FakeDialogs::saveFile(const FileDialogRequest &request)
{
    saveRequests.push_back(request);
    // The answer is the name as typed; a save dialog gives it its default suffix.
    std::optional<QString> answer = take(saveAnswers);
    // Only a chosen name gets the suffix; a cancel stays nullopt.
    if (answer)
        answer = withDefaultSuffix(*answer, request.defaultSuffix);
    return answer;
}

std::optional<quint32> FakeDialogs::chooseColor(quint32 initial)
{
    colorRequests.push_back(initial);
    return take(colorAnswers);
}

std::optional<QString> FakeDialogs::chooseFolder(const QString &title, const QString &)
{
    folderRequests << title;
    return take(folderAnswers);
}

void FakeClipboard::clear()
{
    m_text.clear();
    m_image = QImage();
}

void FakeClipboard::setText(const QString &text)
{
    m_text = text;
    ++setTextCount;
}

bool FakeLauncher::openDefault(const QString &target)
{
    opened << target;
    return openDefaultResult;
}

bool FakeLauncher::startBrowser(const QString &url)
{
    browserStarts << url;
    return startBrowserResult;
}

bool FakeLauncher::openFolder(const QString &path)
{
    folders << path;
    return openFolderResult;
}

std::optional<quint32> FakeMachine::volumeSerial(QChar drive) const
{
    // The drive letter is upper-cased first, so 'c' finds the key 'C'.
    auto it = serials.find(drive.toUpper());
    if (it == serials.end())
        return std::nullopt;
    return *it;
}

double FakeRandom::next()
{
    ++draws;
    // draws counts every call, including those answered by fallback.
    if (values.empty())
        return fallback;
    const double v = values.front();
    values.pop_front();
    return v;
}

FakeEnvironment::FakeEnvironment()
{
    Services s;
    s.messageBox = &messageBox;
    s.dialogs = &dialogs;
    s.clipboard = &clipboard;
    s.launcher = &launcher;
    s.exit = &exit;
    s.screen = &screen;
    s.machine = &machine;
    s.clock = &clock;
    s.random = &random;
    s.instanceLock = &instanceLock;
    // install returns the services it replaces; they are kept for the destructor to restore.
    m_previous = install(s);
}

FakeEnvironment::~FakeEnvironment() { install(m_previous); }

} // namespace platform::fakes
