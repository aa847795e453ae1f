#include "tools/standin/bought_templates.h"

#include <QRegularExpression>

namespace standin {

namespace {
const QString kFilePrefix = QStringLiteral("/agentmb/");
} // namespace

QString BoughtTemplates::add(const QString &user, const Template &t)
{
    QString path;
    {
        QMutexLocker lock(&m_mutex);
        // operator[] creates an empty list for a user seen for the first time; the lower-cased key
        // makes names that differ only in case share one list.
        QList<Template> &list = m_bought[user.toLower()];
        list.append(t);
        // The number is the list size after the append, so a user's first template is 1.zxmb and
        // the second 2.zxmb; this matches the row index + 1 that GetUserMBInfo and file use.
        path = kFilePrefix + user.toLower() + QLatin1Char('/') + QString::number(list.size()) + QStringLiteral(".zxmb");
    }
    // The weak pointer keeps the route from holding the store alive; once the store is gone, the
    // route answers an empty 404.
    std::weak_ptr<BoughtTemplates> self = weak_from_this();
    m_standIn->setRoute(path, [self](const Request &request) {
        if (const auto store = self.lock())
            return store->file(request);
        return Reply{404, "text/html", QByteArray()};
    });
    return QStringLiteral("http://agent.kestrune.example") + path;
}

QList<BoughtTemplates::Template> BoughtTemplates::list(const QString &user) const
{
    QMutexLocker lock(&m_mutex);
    return m_bought.value(user.toLower());
}

QString BoughtTemplates::GetUserMBInfo(const Call &call) const
{
    // Lower-cased once, so the account lookup, the list and the built addresses all use the same
    // form.
    const QString user = call.arg(0).toLower();
    const std::optional<Account> a = m_standIn->account(user);
    if (!a)
        return QStringLiteral("Error_0005");
    if (a->product != QLatin1String("3"))
        return QStringLiteral("Error_0006");
    if (a->passwordMd5 != call.arg(1))
        return QStringLiteral("Error_0002");
    const QList<Template> bought = list(user);
    // No purchases: the bare prefix is answered, with no table.
    if (bought.isEmpty())
        return QStringLiteral("OK_0001_");
    QList<QStringList> rows;
    // Each address is rebuilt from the row index: row i gets file i + 1, the number add gave that
    // template.
    for (qsizetype i = 0; i < bought.size(); ++i)
        rows << QStringList{bought[i].name, bought[i].date, bought[i].developer,
                            QStringLiteral("http://agent.kestrune.example") + kFilePrefix + user + QLatin1Char('/')
                                + QString::number(i + 1) + QStringLiteral(".zxmb")};
    return QStringLiteral("OK_0001_") + escapedTable(QStringLiteral("UserMBInfo"), rows, false);
}

Reply BoughtTemplates::file(const Request &request) const
{
    // One path segment is allowed for the user and digits for the number; any other path leaves n
    // at 0 and answers 404.
    static const QRegularExpression re(QStringLiteral("^/agentmb/([^/]+)/([0-9]+)\\.zxmb$"));
    const QRegularExpressionMatch m = re.match(request.path);
    Reply r;
    // list lower-cases the captured user, so /agentmb/Alice/1.zxmb finds the same list as
    // /agentmb/alice/1.zxmb.
    const QList<Template> bought = m.hasMatch() ? list(m.captured(1)) : QList<Template>();
    const qsizetype n = m.hasMatch() ? m.captured(2).toLongLong() : 0;
    // Example: with two templates bought, 2.zxmb serves the second, while 0.zxmb and 3.zxmb land
    // here and answer 404.
    if (n < 1 || n > bought.size()) {
        r.status = 404;
        r.body = "<html><body>Not found</body></html>";
        return r;
    }
    r.contentType = "application/octet-stream";
    r.body = bought[n - 1].file;
    return r;
}

std::shared_ptr<BoughtTemplates> installBoughtTemplates(StandIn &standIn)
{
    // Made shared so that add can use weak_from_this; the operation's lambda holds a strong
    // reference, which keeps the store alive for as long as that lambda is kept.
    auto store = std::make_shared<BoughtTemplates>(standIn);
    standIn.addOperation(QStringLiteral("shopagent002"), QStringLiteral("GetUserMBInfo"),
                         {"strUserName", "strPassword", "strType", "strVersion"},
                         [store](const Call &c) { return store->GetUserMBInfo(c); });
    // Routes are exact paths: one per file, set when the file is added.
    return store;
}

} // namespace standin
