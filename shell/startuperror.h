#pragma once
// The error report of the start-up routine and of the login window's load: a message box with
// the information icon and an empty title, the error's description, two carriage returns and
// the error number. The routine then goes on with its next step.
#include <QString>
#include <functional>

namespace shell {

QString startupErrorText(int number, const QString &description);
// Runs one step; a numbered failure is reported as above, any other failure as error 5.
void startupStep(const std::function<void()> &step);

} // namespace shell
