#include "tools/standin/agents.h"

#include <QDateTime>

namespace standin {

namespace {

QString applicationTable(const QStringList &fields)
{
    return escapedTable(QStringLiteral("AgentInfo"), {fields}, false);
}

const char kAdvert[] = "<html><head><meta charset=\"utf-8\"><title>ad</title></head>"
                       "<body style=\"margin:0;background:#FFF6E8;font:12px sans-serif\">"
                       "<p style=\"margin:8px\">Kestrune agents: sell your own page templates.</p></body></html>";

} // namespace

QString Agents::passwordDigest(const QString &passwordMd5)
{
    const QString h = passwordMd5.toLower();
    const QString left = h.left(16);
    const QString right = h.right(16);
    const QString m = md5Hex(left.mid(1, 3) + right.mid(14, 1)).toLower();
    return m.left(3) + right + left + m.right(2);
}

void Agents::addAgent(const Agent &agent)
{
    QMutexLocker lock(&m_mutex);
    Agent a = agent;
    a.number = a.number.toLower();
    a.member = a.member.toLower();
    m_agents.insert(a.number, a);
}

void Agents::setApplication(const QString &user, const QStringList &fields)
{
    QMutexLocker lock(&m_mutex);
    Application app;
    app.fields = fields;
    while (app.fields.size() < 11)
        app.fields << QString();
    m_applications.insert(user.toLower(), app);
}

std::optional<Agents::Application> Agents::application(const QString &user) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_applications.constFind(user.toLower());
    if (it == m_applications.constEnd())
        return std::nullopt;
    return *it;
}

bool Agents::memberOk(const Call &call) const
{
    const std::optional<Account> a = m_standIn->account(call.arg(0).toLower());
    return a && a->passwordMd5 == call.arg(1);
}

QString Agents::LoginAgent(const Call &call) const
{
    if (!memberOk(call))
        return QStringLiteral("Error_0002");
    const QString user = call.arg(0).toLower();
    const QString number = call.arg(2);
    Agent agent;
    if (number == kDemoAgentNumber) {
        agent.number = kDemoAgentNumber;
        agent.passwordMd5 = md5Hex(kDemoAgentPassword);
        agent.member = user;
        agent.balance = QStringLiteral("1000");
    } else {
        QMutexLocker lock(&m_mutex);
        const auto it = m_agents.constFind(number);
        if (it == m_agents.constEnd())
            return QStringLiteral("Error_0004");
        agent = *it;
    }
    if (agent.member != user)
        return QStringLiteral("Error_0003");
    if (passwordDigest(agent.passwordMd5) != call.arg(3))
        return QStringLiteral("Error_0004");
    return QStringLiteral("OK_0001_") +
           escapedTable(QStringLiteral("LoginAgent"),
                        {{user, QString(), agent.number, QString(), agent.balance, agent.discount}}, false);
}

QString Agents::RegAgent(const Call &call)
{
    if (!memberOk(call))
        return QStringLiteral("Error_0002");
    if (call.count() != 11)
        return QStringLiteral("Error_0001");
    const QString user = call.arg(0).toLower();
    if (const std::optional<Application> app = application(user))
        return QStringLiteral("Error_0003_") + applicationTable(app->fields);
    QStringList fields;
    for (int i = 2; i < 8; ++i)
        fields << call.arg(i);
    fields << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << call.arg(8) << call.arg(9)
           << QStringLiteral("0") << QString();
    setApplication(user, fields);
    return QStringLiteral("OK_0001");
}

QString Agents::ViewAgent(const Call &call) const
{
    if (!memberOk(call))
        return QStringLiteral("Error_0002");
    const std::optional<Application> app = application(call.arg(0));
    if (!app)
        return QStringLiteral("OK_0002");
    return QStringLiteral("OK_0001") + applicationTable(app->fields);
}

std::shared_ptr<Agents> installAgents(StandIn &standIn)
{
    auto store = std::make_shared<Agents>(standIn);
    const QString service = QStringLiteral("shopagent001");
    standIn.addOperation(service, QStringLiteral("LoginAgent"), {"strUserName", "strPassword", "strAgentSN", "strAgentPsw"},
                         [store](const Call &c) { return store->LoginAgent(c); });
    standIn.addOperation(service, QStringLiteral("RegAgent"),
                         {"strUserName", "strPassword", "strTBShopURL", "strWW", "strShowURL", "strQQ", "strEmail",
                          "strAboutMe", "strIP", "strMachineCode", "strVersion"},
                         [store](const Call &c) { return store->RegAgent(c); });
    standIn.addOperation(service, QStringLiteral("ViewAgent"), {"strUserName", "strPassword"},
                         [store](const Call &c) { return store->ViewAgent(c); });
    standIn.setRoute(QStringLiteral("/ad/ad1.html"),
                     [](const Request &) { return Reply{200, "text/html; charset=utf-8", QByteArray(kAdvert)}; });
    standIn.setRoute(QStringLiteral("/xy/xy.jpg"), [](const Request &) {
        // No html tag: the download check refuses pages that carry one.
        const QString page = kAgreementMarker +
                             QStringLiteral("<head><meta charset=\"utf-8\"><title>代理协议</title></head><body>"
                                            "<h3>Kestrune代理协议</h3><p>代理商须遵守本协议的各项条款。</p></body>");
        return Reply{200, "text/html; charset=utf-8", page.toUtf8()};
    });
    return store;
}

} // namespace standin
