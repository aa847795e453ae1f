#include "tools/standin/website_service.h"

#include <QCryptographicHash>

namespace standin {

std::optional<HostedSites::Upload> HostedSites::site(const QString &user) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_sites.constFind(user.toLower());
    if (it == m_sites.constEnd() || it->isEmpty())
        return std::nullopt;
    return it->last();
}

int HostedSites::uploadCount(const QString &user) const
{
    QMutexLocker lock(&m_mutex);
    return int(m_sites.value(user.toLower()).size());
}

QString HostedSites::checkText(const QString &page)
{
    qsizetype from = 0, to = page.size();
    while (from < to && page.at(from) == QLatin1Char(' '))
        ++from;
    while (to > from && page.at(to - 1) == QLatin1Char(' '))
        --to;
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::number(to - from), QCryptographicHash::Md5).toHex();
    return QString::fromLatin1(digest.mid(7, 12));
}

QString HostedSites::UploadWebsite(const Call &call)
{
    const QString user = call.arg(0).toLower();
    const std::optional<Account> a = m_standIn->account(user);
    if (!a || a->passwordMd5 != call.arg(2) || !call.host.startsWith(a->hostLabel.toLower() + QLatin1Char('.')))
        return QStringLiteral("Error_0002");
    if (call.arg(3) != checkText(call.arg(9)))
        return QStringLiteral("Error_0003");
    QMutexLocker lock(&m_mutex);
    m_sites[user].append(Upload{call.values});
    return QStringLiteral("OK_0001");
}

std::shared_ptr<HostedSites> installWebsiteService(StandIn &standIn)
{
    auto sites = std::make_shared<HostedSites>(standIn);
    standIn.addOperation(QStringLiteral("ruzovadeza002"), QStringLiteral("UploadWebsite"),
                         {"strUserName", "strKind", "strPassword", "strCheck", "strServerName", "strSiteName",
                          "strSiteKey", "strUpdate", "strSiteData", "strSiteHtml", "strMemo", "strVersion"},
                         [sites](const Call &c) { return sites->UploadWebsite(c); });
    return sites;
}

} // namespace standin
