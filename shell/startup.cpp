#include "shell/startup.h"

#include "core/globals.h"
#include "core/vb.h"

namespace shell {

QString splashSkipMark(const QString &setting0, const QString &serialText)
{
    if (setting0.isEmpty())
        return QStringLiteral("0");
    const QString token = QLatin1Char('{') + serialText + QLatin1Char('}');
    if (vb::InStr(setting0, token) > 0)
        return vb::Replace(setting0, token, QString());
    return QStringLiteral("0");
}

SplashTick splashTick(int counter, int value, int maximum)
{
    SplashTick t{counter + 1, value, false};
    if (t.counter >= kSplashTicks) {
        t.value = maximum;
        t.done = true;
    } else if (maximum >= value + 10) {
        t.value = value + 10;
    }
    return t;
}

bool Main()
{
    core::setStartupValues();
    return true;
}

} // namespace shell
