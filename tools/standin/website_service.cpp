#include "tools/standin/website_service.h"

#include "tools/standin/keeping.h"

#include "core/globals.h"

#include <QCryptographicHash>
#include <QJsonArray>

namespace standin {

HostedSites::HostedSites(StandIn &standIn) : m_standIn(&standIn)
{
    if (const std::shared_ptr<keeping::StateFolder> folder = standIn.stateFolder())
        m_file = keeping::StateFile(folder, QStringLiteral("sites.json"));
    load();
}

bool HostedSites::keep() const
{
    if (!m_file.keeps())
        return true; // kept in memory only in this run (the log said why)
    QJsonObject sites;
    for (auto it = m_sites.cbegin(); it != m_sites.cend(); ++it) {
        QJsonArray uploads;
        for (const Upload &u : *it)
            uploads.append(QJsonArray::fromStringList(u.arguments));
        sites.insert(it.key(), uploads);
    }
    return m_file.save(QJsonObject{{QStringLiteral("sites"), sites}});
}

void HostedSites::load()
{
    const std::optional<QJsonObject> root = m_file.loadObject();
    if (!root)
        return;
    // Anything that does not read as the stand-in writes it makes the whole file damaged: none
    // of it is taken, so that nothing written later stands on a part of it.
    QMap<QString, QList<Upload>> read;
    const auto fault = [&]() -> QString {
        if (const QString f = keeping::unwritten(*root, {{QStringLiteral("sites"), QJsonValue::Object}}, QStringLiteral("the file"));
            !f.isEmpty())
            return f;
        QMap<QString, QList<QStringList>> rows;
        if (const QString f = keeping::readTextRows(root->value(QStringLiteral("sites")), QStringLiteral("the site"),
                                                    QStringLiteral("an upload"), 0, &rows);
            !f.isEmpty())
            return f;
        for (auto it = rows.cbegin(); it != rows.cend(); ++it) {
            QList<Upload> uploads;
            for (const QStringList &arguments : *it) {
                // The site is kept under the user who uploaded it, the first text of each upload.
                if (arguments.value(0).toLower() != it.key())
                    return QStringLiteral("an upload of the site of ") + it.key() + QStringLiteral(" is of the user ") +
                           arguments.value(0);
                uploads << Upload{arguments};
            }
            read.insert(it.key(), uploads);
        }
        return QString();
    }();
    if (!fault.isEmpty()) {
        m_file.damagedAsRead(fault);
        return;
    }
    m_sites = read;
}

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
    const QMap<QString, QList<Upload>> before = m_sites;
    m_sites[user].append(Upload{call.values});
    if (keep())
        return QStringLiteral("OK_0001");
    // An upload the state folder did not take is refused, and not served either.
    m_sites = before;
    return QStringLiteral("Error_0001");
}

std::shared_ptr<HostedSites> installWebsiteService(StandIn &standIn)
{
    auto sites = std::make_shared<HostedSites>(standIn);
    standIn.addOperation(QStringLiteral("ruzovadeza002"), QStringLiteral("UploadWebsite"),
                         {"strUserName", "strKind", "strPassword", "strCheck", "strServerName", "strSiteName",
                          "strSiteKey", "strUpdate", "strSiteData", "strSiteHtml", "strMemo", "strVersion"},
                         [sites](const Call &c) { return sites->UploadWebsite(c); });
    // The shop's own website before the owner has one: the pages write "www.*" and the maker's
    // domain where the site's label goes.
    standIn.setHostRoute(QStringLiteral("www.*") + QString::fromUtf16(core::kDomain), [](const Request &) {
        Reply r;
        r.contentType = "text/html; charset=utf-8";
        r.body = QStringLiteral("<html><head><meta charset=\"utf-8\"><title>官方网站</title></head><body><h2>官方网站</h2>"
                                "<p>演示页：店铺还没有自己的网站。生成并上传网站后，这个链接就指向它。</p></body></html>")
                     .toUtf8();
        return r;
    });
    return sites;
}

} // namespace standin
