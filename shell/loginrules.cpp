#include "shell/loginrules.h"

#include "core/globals.h"
#include "shell/hosts.h"

#include <QRegularExpression>

namespace shell {

namespace {
// A whole number as the advert index is kept: optional minus sign and decimal digits.
bool wholeNumber(const QString &s, int &value)
{
    static const QRegularExpression re(QStringLiteral("^-?[0-9]{1,9}$"));
    if (!re.match(s).hasMatch())
        return false;
    value = s.toInt();
    return true;
}
} // namespace

AdvertChoice chooseAdvert(const QString &setting1, const std::function<int()> &randomPage)
{
    QString s = setting1;
    if (s == QLatin1String("0"))
        s = QString::number(randomPage());
    int n = 0;
    // A damaged index counts as never set, so the cycle starts again.
    if (!wholeNumber(s, n)) {
        s = QStringLiteral("-1");
        n = -1;
    }
    AdvertChoice c;
    c.page = n < 0 ? QStringLiteral("0") : s;
    c.next = n + 1 > 5 ? QStringLiteral("1") : QString::number(n + 1);
    return c;
}

QString loginAdvertUrl(const QString &page)
{
    return QStringLiteral("http://") + QString::fromUtf16(kAdvertHost) + gstrDomain + QStringLiteral("/shop5/loginad_") + page +
           QStringLiteral(".html?k1=") + gstrVersion;
}

LoadingTick loadingTick(double value, double maximum)
{
    const double grown = value * 1.2;
    if (maximum > grown)
        return {double(float(grown)), false}; // the bar keeps its value in single precision
    return {maximum, true};
}

} // namespace shell
