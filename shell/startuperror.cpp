#include "shell/startuperror.h"

#include "platform/error.h"
#include "platform/services.h"

namespace shell {

QString startupErrorText(int number, const QString &description)
{
    return description + QStringLiteral("\r\r") + QString::number(number);
}

void startupStep(const std::function<void()> &step)
{
    try {
        step();
    } catch (const platform::VbError &e) {
        platform::MsgBox(startupErrorText(e.number(), e.description()), platform::vbInformation, QString());
    } catch (const std::exception &e) {
        platform::MsgBox(startupErrorText(platform::errInvalidArgument, QString::fromLocal8Bit(e.what())),
                         platform::vbInformation, QString());
    }
}

} // namespace shell
