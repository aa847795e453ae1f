#pragma once
// The program's entry: one running copy, the program-wide values, and the first window (the
// login window directly on a machine where a login has succeeded, otherwise the first-run
// splash, which opens the login window itself).
#include <QString>

namespace shell {

// Runs the start-up. Returns false when the program must end at once: another copy of the same
// program folder runs, its lock is refused (a lock file or folder of another user, or a lock
// folder that is a symbolic link, each with its notice), or the lock cannot be taken (reported
// as a start-up error).
bool Main();
// The notice that another copy of the program is running.
QString alreadyRunningText();
// The notices when the one-copy lock is refused: a file of another user stands at the lock's
// path (the notice names it for removal), or the lock's folder belongs to another user.
QString foreignLockText(const QString &lockFile);
QString foreignLockFolderText(const QString &folder);
// The notice when the lock's folder is a symbolic link, which the program does not follow.
QString linkedLockFolderText(const QString &folder);

// The splash-skip mark that global setting 0 holds for this machine: the setting with every
// "{" + serialText + "}" removed when that token occurs in it, otherwise "0". The splash is
// skipped when the mark is "1".
QString splashSkipMark(const QString &setting0, const QString &serialText);

// One tick of the splash's progress: the counter goes up; on the 30th tick the bar is full and
// the splash is done; before that the bar grows by 10 while it stays within its maximum.
struct SplashTick {
    int counter = 0;
    int value = 0;
    bool done = false;
};
inline constexpr int kSplashTicks = 30;
SplashTick splashTick(int counter, int value, int maximum);

} // namespace shell
