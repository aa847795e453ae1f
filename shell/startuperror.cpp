/*
 * Formats a start-up error as its description, two carriage returns and its number, and runs each
 * step through core::runStep so that a numbered failure shows that text in an information box.
 */
#include "shell/startuperror.h"

#include "core/steps.h"
#include "platform/error.h"
#include "platform/services.h"

namespace shell {

QString startupErrorText(int number, const QString &description)
{
    return description + QStringLiteral("\r\r") + QString::number(number);
}

void startupStep(const std::function<void()> &step)
{
    core::runStep(step, [](const platform::VbError &e) {
        platform::MsgBox(startupErrorText(e.number(), e.description()), platform::vbInformation, QString());
    });
}

} // namespace shell
