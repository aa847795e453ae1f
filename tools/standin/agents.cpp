#include "tools/standin/agents.h"

#include "tools/standin/keeping.h"

#include <QDateTime>
#include <QJsonArray>

namespace standin {

namespace {

// Wraps the single application row as the escaped table AgentInfo, the form both RegAgent's
// refusal and ViewAgent send.
QString applicationTable(const QStringList &fields)
{
    return escapedTable(QStringLiteral("AgentInfo"), {fields}, false);
}

// The page body served at /ad/ad1.html by installAgents.
const char kAdvert[] = "<html><head><meta charset=\"utf-8\"><title>ad</title></head>"
                       "<body style=\"margin:0;background:#FFF6E8;font:12px sans-serif\">"
                       "<p style=\"margin:8px\">Kestrune agents: sell your own page templates.</p></body></html>";

// The demo agent as it logs in for a member.
Agents::Agent demoAgent(const QString &user)
{
    // Built afresh for whichever member logs in, so the member check in LoginAgent and agentOf
    // always passes for the demo number. Discount keeps the struct default "0.6".
    Agents::Agent agent;
    agent.number = kDemoAgentNumber;
    agent.passwordMd5 = md5Hex(kDemoAgentPassword);
    agent.member = user;
    agent.balance = QStringLiteral("1000");
    return agent;
}

// A record's date as "yyyy-mm-dd hh:mm:ss", for comparing with a query's bounds.
QString recordTime(const QString &date)
{
    // Records carry either a bare date or a date and time. A 10-character date is read as midnight
    // of that day, and anything longer is cut to 19 characters. Both then compare as plain strings
    // against the query bounds, which orders correctly because every part is zero-padded and of
    // fixed width.
    return date.size() == 10 ? date + QStringLiteral(" 00:00:00") : date.left(19);
}

QString ok(const QString &table, const QList<QStringList> &rows)
{
    // A table needs at least one row: without rows it is left out.
    return QStringLiteral("OK_0001_") + (rows.isEmpty() ? QString() : escapedTable(table, rows, false));
}

const QString kWrongMember = QStringLiteral("Error_0002");
const QString kWrongAgent = QStringLiteral("Error_0004");
const QString kUnknownTemplate = QStringLiteral("Error_0006");
const QString kDemoRefused = QStringLiteral("Error_0007");
const QString kNotStored = QStringLiteral("Error_0001"); // a change the state folder did not take

} // namespace

namespace {

QJsonArray rowsArray(const QList<QStringList> &rows)
{
    QJsonArray out;
    // Each row becomes a nested JSON array of strings, which is how load() reads tables back
    // through readTextRows.
    for (const QStringList &r : rows)
        out.append(QJsonArray::fromStringList(r));
    return out;
}

// Entries whose key equals except are skipped; keep() passes the demo agent's number so its
// service-owned templates are never written.
QJsonObject tablesObject(const QMap<QString, QList<QStringList>> &tables, const QString &except = QString())
{
    QJsonObject out;
    for (auto it = tables.cbegin(); it != tables.cend(); ++it)
        if (it.key() != except)
            out.insert(it.key(), rowsArray(*it));
    return out;
}

} // namespace

Agents::Agents(StandIn &standIn) : m_standIn(&standIn)
{
    // Without a state folder m_file stays default-constructed, which keeps nothing; load() still
    // runs either way.
    if (const std::shared_ptr<keeping::StateFolder> folder = standIn.stateFolder())
        m_file = keeping::StateFile(folder, QStringLiteral("agents.json"));
    load();
}

bool Agents::keep() const
{
    // Answering true here lets keepOrUndo accept every change when there is no state folder.
    if (!m_file.keeps())
        return true; // kept in memory only in this run (the log said why)
    QJsonObject agents;
    // Agents are stored by number; the number is the JSON key and is not repeated inside the
    // object.
    for (const Agent &a : m_store.agents)
        agents.insert(a.number, QJsonObject{{QStringLiteral("passwordMd5"), a.passwordMd5},
                                            {QStringLiteral("member"), a.member},
                                            {QStringLiteral("balance"), a.balance},
                                            {QStringLiteral("discount"), a.discount}});
    QJsonObject applications;
    for (auto it = m_store.applications.cbegin(); it != m_store.applications.cend(); ++it)
        applications.insert(it.key(), QJsonArray::fromStringList(it->fields));
    return m_file.save(QJsonObject{{QStringLiteral("agents"), agents},
                                   {QStringLiteral("applications"), applications},
                                   {QStringLiteral("recharges"), tablesObject(m_store.recharges)},
                                   {QStringLiteral("charges"), tablesObject(m_store.charges)},
                                   {QStringLiteral("templates"), tablesObject(m_store.templates, kDemoAgentNumber)}});
}

bool Agents::keepOrUndo(const Store &before)
{
    // Callers hold m_mutex and pass the Store copied before their edit, so restoring it undoes
    // exactly that edit.
    if (keep())
        return true;
    // What could not be kept is not served either: a restart would not know it.
    m_store = before;
    return false;
}

void Agents::load()
{
    const std::optional<QJsonObject> root = m_file.loadObject();
    if (!root)
        return;
    // Anything that does not read as the stand-in writes it makes the whole file damaged: none
    // of it is taken, so that nothing written later stands on a part of it.
    Store read;
    // Invoked immediately: it fills read and returns the first fault text, or an empty string when
    // everything read. Any early return leaves m_store untouched.
    const auto fault = [&]() -> QString {
        const QList<keeping::Key> tables{{QStringLiteral("agents"), QJsonValue::Object},
                                         {QStringLiteral("applications"), QJsonValue::Object},
                                         {QStringLiteral("recharges"), QJsonValue::Object},
                                         {QStringLiteral("charges"), QJsonValue::Object},
                                         {QStringLiteral("templates"), QJsonValue::Object}};
        if (const QString f = keeping::unwritten(*root, tables, QStringLiteral("the file")); !f.isEmpty())
            return f;
        const QList<keeping::Key> agentKeys{{QStringLiteral("passwordMd5")},
                                            {QStringLiteral("member")},
                                            {QStringLiteral("balance")},
                                            {QStringLiteral("discount")}};
        const QJsonObject agents = root->value(QStringLiteral("agents")).toObject();
        for (auto it = agents.begin(); it != agents.end(); ++it) {
            // Each agent must be an object with all four text keys before any of its values are
            // taken.
            if (const QString f = keeping::unwritten(it.value(), agentKeys, QStringLiteral("agent ") + it.key()); !f.isEmpty())
                return f;
            const QJsonObject o = it.value().toObject();
            Agent a;
            a.number = it.key();
            a.passwordMd5 = o.value(QStringLiteral("passwordMd5")).toString();
            a.member = o.value(QStringLiteral("member")).toString();
            a.balance = o.value(QStringLiteral("balance")).toString();
            a.discount = o.value(QStringLiteral("discount")).toString();
            read.agents.insert(a.number, a);
        }
        const QJsonObject applications = root->value(QStringLiteral("applications")).toObject();
        for (auto it = applications.begin(); it != applications.end(); ++it) {
            if (const QString f = keeping::unwrittenTexts(it.value(), QStringLiteral("the application of ") + it.key());
                !f.isEmpty())
                return f;
            read.applications.insert(it.key(), Application{keeping::textsOf(it.value())});
        }
        // All three tables share one reader. Only templates are given a field count of 11,
        // matching the MBInfo layout that EditMB and MBShelves index into.
        for (const QString &key : {QStringLiteral("recharges"), QStringLiteral("charges"), QStringLiteral("templates")}) {
            const bool templates = key == QLatin1String("templates");
            QMap<QString, QList<QStringList>> *table =
                templates ? &read.templates : key == QLatin1String("charges") ? &read.charges : &read.recharges;
            // A template has the eleven fields of the table MBInfo, which every change writes into.
            if (const QString f = keeping::readTextRows(root->value(key), QStringLiteral("the ") + key, QStringLiteral("a row"),
                                                        templates ? 11 : 0, table);
                !f.isEmpty())
                return f;
        }
        return QString();
    }();
    if (!fault.isEmpty()) {
        m_file.damagedAsRead(fault);
        return;
    }
    // installAgents adds the demo templates after construction, so any demo entry in the file
    // would otherwise double them.
    read.templates.remove(kDemoAgentNumber); // the service's own, added afresh
    m_store = read;
}

QString Agents::passwordDigest(const QString &passwordMd5)
{
    // Worked on the lower-cased 32-hex MD5: left is characters 0-15 and right is 16-31. The inner
    // MD5 is taken over four characters, 1-3 and 30 of h. The result is 3 + 16 + 16 + 2 = 37
    // characters, with the halves swapped and wrapped in pieces of that inner hash.
    const QString h = passwordMd5.toLower();
    const QString left = h.left(16);
    const QString right = h.right(16);
    const QString m = md5Hex(left.mid(1, 3) + right.mid(14, 1)).toLower();
    return m.left(3) + right + left + m.right(2);
}

bool Agents::addAgent(const Agent &agent)
{
    QMutexLocker lock(&m_mutex);
    const Store before = m_store;
    Agent a = agent;
    // Number and member are lower-cased so that the toLower lookups in hasAgent, agentOf and
    // LoginAgent match.
    a.number = a.number.toLower();
    a.member = a.member.toLower();
    m_store.agents.insert(a.number, a);
    return keepOrUndo(before);
}

bool Agents::hasAgent(const QString &number) const
{
    QMutexLocker lock(&m_mutex);
    return m_store.agents.contains(number.toLower());
}

bool Agents::setApplication(const QString &user, const QStringList &fields)
{
    QMutexLocker lock(&m_mutex);
    const Store before = m_store;
    Application app;
    app.fields = fields;
    // Padding to eleven fields means AgentInfo tables built from any application always have the
    // full row width.
    while (app.fields.size() < 11)
        app.fields << QString();
    m_store.applications.insert(user.toLower(), app);
    return keepOrUndo(before);
}

std::optional<Agents::Application> Agents::application(const QString &user) const
{
    QMutexLocker lock(&m_mutex);
    const auto it = m_store.applications.constFind(user.toLower());
    if (it == m_store.applications.constEnd())
        return std::nullopt;
    return *it;
}

bool Agents::memberOk(const Call &call) const
{
    // The member credential is compared exactly against the account's stored MD5; only the user
    // name is case-folded.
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
    // The lock covers only the lookup; the digest check works on the copied Agent.
    if (number == kDemoAgentNumber) {
        agent = demoAgent(user);
    } else {
        QMutexLocker lock(&m_mutex);
        const auto it = m_store.agents.constFind(number);
        if (it == m_store.agents.constEnd())
            return QStringLiteral("Error_0004");
        agent = *it;
    }
    // Order of checks: member credential (0002), unknown number (0004), another member's agent
    // (0003), wrong digest (0004).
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
    // Checked after the credential, so a wrong member answers 0002 even when the argument count is
    // also wrong.
    if (call.count() != 11)
        return QStringLiteral("Error_0001");
    const QString user = call.arg(0).toLower();
    // An existing application is never replaced here; it is sent back instead.
    if (const std::optional<Application> app = application(user))
        return QStringLiteral("Error_0003_") + applicationTable(app->fields);
    // Resulting fields: 0-5 are shop through introduction (args 2-7), 6 is the time of the
    // request, 7-8 are IP and machine code, 9 is status "0", and 10 is empty.
    QStringList fields;
    for (int i = 2; i < 8; ++i)
        fields << call.arg(i);
    fields << QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) << call.arg(8) << call.arg(9)
           << QStringLiteral("0") << QString();
    if (!setApplication(user, fields))
        return kNotStored;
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

bool Agents::addRecharge(const QString &agent, const QStringList &fields)
{
    QMutexLocker lock(&m_mutex);
    const Store before = m_store;
    // operator[] creates the agent's list on first use.
    m_store.recharges[agent.toLower()] << fields;
    return keepOrUndo(before);
}

bool Agents::addCharge(const QString &agent, const QStringList &fields)
{
    QMutexLocker lock(&m_mutex);
    const Store before = m_store;
    m_store.charges[agent.toLower()] << fields;
    return keepOrUndo(before);
}

bool Agents::addTemplate(const QString &agent, const QStringList &fields)
{
    QMutexLocker lock(&m_mutex);
    const Store before = m_store;
    QStringList f = fields;
    while (f.size() < 11)
        f << QString();
    m_store.templates[agent.toLower()] << f;
    // The demo agent's templates are the service's own and are not kept.
    return agent.toLower() == kDemoAgentNumber || keepOrUndo(before);
}

QList<QStringList> Agents::templates(const QString &agent) const
{
    QMutexLocker lock(&m_mutex);
    return m_store.templates.value(agent.toLower());
}

std::optional<Agents::Agent> Agents::agentOf(const QString &number, const QString &passwordMd5, const QString &user) const
{
    Agent agent;
    // Unlike LoginAgent, the password is compared as the stored MD5 itself, not as the
    // 37-character digest.
    if (number == kDemoAgentNumber) {
        agent = demoAgent(user.toLower());
    } else {
        QMutexLocker lock(&m_mutex);
        const auto it = m_store.agents.constFind(number);
        if (it == m_store.agents.constEnd())
            return std::nullopt;
        agent = *it;
    }
    if (agent.member != user.toLower() || agent.passwordMd5 != passwordMd5)
        return std::nullopt;
    return agent;
}

QString Agents::records(const Call &call, const QMap<QString, QList<QStringList>> &store, const QString &table) const
{
    if (!memberOk(call))
        return kWrongMember;
    if (!agentOf(call.arg(2), call.arg(3), call.arg(0)))
        return kWrongAgent;
    const QString start = call.arg(4);
    const QString end = call.arg(5);
    QList<QStringList> rows;
    QMutexLocker lock(&m_mutex);
    // Records are looked up by the number exactly as sent, and each row's field 0 is tested
    // against the inclusive start and end bounds.
    for (const QStringList &r : store.value(call.arg(2))) {
        const QString t = recordTime(r.value(0));
        if (t >= start && t <= end)
            rows << r;
    }
    return ok(table, rows);
}

QString Agents::RechargeInfo(const Call &call) const
{
    return records(call, m_store.recharges, QStringLiteral("RechargeInfo"));
}

QString Agents::ChargeInfo(const Call &call) const
{
    return records(call, m_store.charges, QStringLiteral("ChargeInfo"));
}

QString Agents::GetMBInfo2(const Call &call) const
{
    // Arguments come in the order number, MD5, user, and no member credential is checked here.
    if (!agentOf(call.arg(0), call.arg(1), call.arg(2)))
        return kWrongAgent;
    return ok(QStringLiteral("MBInfo"), templates(call.arg(0)));
}

QString Agents::changeRefusal(const Call &call) const
{
    if (!memberOk(call))
        return kWrongMember;
    if (!agentOf(call.arg(2), call.arg(3), call.arg(0)))
        return kWrongAgent;
    // Tested after the agent check, so a demo login with a wrong password answers 0004 rather than
    // 0007.
    if (call.arg(2) == kDemoAgentNumber)
        return kDemoRefused;
    return QString();
}

QString Agents::MBShelves(const Call &call)
{
    if (const QString refusal = changeRefusal(call); !refusal.isEmpty())
        return refusal;
    const QString number = call.arg(2);
    QMutexLocker lock(&m_mutex);
    const Store before = m_store;
    // operator[] inserts an empty list for a number with no templates; each failing path puts
    // before back, so that empty entry is never kept.
    QList<QStringList> &list = m_store.templates[number];
    for (qsizetype i = 0; i < list.size(); ++i) {
        // Templates are matched by field 2, the template number; only the first match is acted on.
        if (list[i].value(2) != call.arg(4))
            continue;
        const QString action = call.arg(5);
        if (action == QLatin1String("2")) {
            list.removeAt(i);
        } else if (action == QLatin1String("1")) {
            // Field 1 is the shelf date, refreshed on shelving; field 5 is the on-sale flag.
            list[i][1] = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            list[i][5] = QStringLiteral("1");
        } else if (action == QLatin1String("0")) {
            list[i][5] = QStringLiteral("0");
        } else {
            m_store = before;
            return kUnknownTemplate;
        }
        return keepOrUndo(before) ? QStringLiteral("OK_0001") : kNotStored;
    }
    m_store = before;
    return kUnknownTemplate;
}

QString Agents::EditMB(const Call &call)
{
    if (const QString refusal = changeRefusal(call); !refusal.isEmpty())
        return refusal;
    const QString number = call.arg(2);
    bool numeric = false;
    // The price is validated before any lookup. For example, "abc" gives 0006, "19.5" gives 0005,
    // and "20" goes on to the search even if the template is unknown.
    const double price = call.arg(6).toDouble(&numeric);
    if (!numeric)
        return kUnknownTemplate;
    if (price < 20)
        return QStringLiteral("Error_0005");
    QMutexLocker lock(&m_mutex);
    const Store before = m_store;
    // Same empty-entry concern as in MBShelves, undone at the end when nothing matches.
    for (QStringList &t : m_store.templates[number]) {
        if (t.value(2) != call.arg(4))
            continue;
        // Argument-to-field mapping: name into 3, price into 4, marketplace link into 8, PaiPai
        // link into 9, description into 6, suitable shops into 7.
        t[3] = call.arg(5);
        t[4] = call.arg(6);
        t[8] = call.arg(7);
        t[9] = call.arg(8);
        t[6] = call.arg(9);
        t[7] = call.arg(10);
        return keepOrUndo(before) ? QStringLiteral("OK_0001") : kNotStored;
    }
    m_store = before;
    return kUnknownTemplate;
}

namespace {

// Sample templates: (type, name, price, on sale) in turn, numbered from first.
void addSampleTemplates(Agents &agents, const QString &agent, int first, int count)
{
    static const char *const names[] = {"清新夏日店铺首页", "简约黑白手机首页", "数码产品详情页", "女装详情页手机版",
                                        "节日促销首页",     "母婴用品手机首页", "家居详情页",     "美食详情页手机版"};
    // For template i: type cycles 1-4, the shelf date steps back 3 days each, and the number is
    // first+i. The price is 20+5i (20, 25, … 55 for eight), and the on-sale flag is "0" when i is
    // 2 or 5, else "1".
    for (int i = 0; i < count; ++i) {
        const QString type = QString::number(i % 4 + 1);
        const QString shelf = QDate::currentDate().addDays(-3 * i).toString(QStringLiteral("yyyy-MM-dd"));
        agents.addTemplate(agent, {type, shelf, QString::number(first + i), QString::fromUtf8(names[i % 8]),
                                   QString::number(20 + 5 * i), i % 3 == 2 ? QStringLiteral("0") : QStringLiteral("1"),
                                   QStringLiteral("适合多种风格的店铺装修。"), QStringLiteral("服装、数码、家居"),
                                   QStringLiteral("http://item.market.example/item.htm?id=") + QString::number(first + i),
                                   QString(), QString()});
    }
}

} // namespace

void addDemonstrationAgent(Agents &agents, const QString &member, const QString &number, const QString &password)
{
    const keeping::GivenForTheRun given;
    // An agent already read from the state folder is left with its kept templates and records, so
    // a restart does not add them twice.
    if (agents.hasAgent(number))
        return;
    Agents::Agent a;
    a.number = number.toLower();
    a.passwordMd5 = md5Hex(password);
    a.member = member.toLower();
    // This balance is set on its own and is not derived from the records added below.
    a.balance = QStringLiteral("1280.5");
    a.discount = QStringLiteral("0.29");
    agents.addAgent(a);
    addSampleTemplates(agents, a.number, 2001, 8);
    const QDate today = QDate::currentDate();
    double balance = 500;
    // Five rounds, at days 28, 21, 14, 7 and 0. Each adds a 400 recharge dated that day, then a 29
    // charge dated the next day at 10:20:30. Balances run 900/871, 1271/1242, and so on to
    // 2500/2471.
    for (int day = 28; day >= 0; day -= 7) {
        balance += 400;
        agents.addRecharge(a.number, {today.addDays(-day).toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("400"),
                                      QString::number(balance), QStringLiteral("0.29"), QStringLiteral("网银充值")});
        balance -= 29;
        agents.addCharge(a.number, {today.addDays(-day + 1).toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 10:20:30"),
                                    QStringLiteral("模板销售"), QStringLiteral("buyer") + QString::number(day),
                                    QStringLiteral("29"), QString::number(balance)});
    }
}

std::shared_ptr<Agents> installAgents(StandIn &standIn)
{
    // Each route lambda holds a copy of this shared pointer, so the store lives as long as the
    // operations do.
    auto store = std::make_shared<Agents>(standIn);
    const QString service = QStringLiteral("shopagent001");
    // The parameter lists name each call argument in the order the methods read them with
    // call.arg.
    standIn.addOperation(service, QStringLiteral("LoginAgent"), {"strUserName", "strPassword", "strAgentSN", "strAgentPsw"},
                         [store](const Call &c) { return store->LoginAgent(c); });
    standIn.addOperation(service, QStringLiteral("RegAgent"),
                         {"strUserName", "strPassword", "strTBShopURL", "strWW", "strShowURL", "strQQ", "strEmail",
                          "strAboutMe", "strIP", "strMachineCode", "strVersion"},
                         [store](const Call &c) { return store->RegAgent(c); });
    standIn.addOperation(service, QStringLiteral("ViewAgent"), {"strUserName", "strPassword"},
                         [store](const Call &c) { return store->ViewAgent(c); });
    const QString platform = QStringLiteral("shopagent002");
    const QList<Param> recordParams{"strUserName", "strPassword", "strAgentSN", "strAgentPsw", "strBeginDate", "strEndDate"};
    standIn.addOperation(platform, QStringLiteral("RechargeInfo"), recordParams,
                         [store](const Call &c) { return store->RechargeInfo(c); });
    standIn.addOperation(platform, QStringLiteral("ChargeInfo"), recordParams,
                         [store](const Call &c) { return store->ChargeInfo(c); });
    standIn.addOperation(platform, QStringLiteral("GetMBInfo2"), {"strAgentSN", "strAgentPsw", "strUserName"},
                         [store](const Call &c) { return store->GetMBInfo2(c); });
    standIn.addOperation(platform, QStringLiteral("MBShelves"),
                         {"strUserName", "strPassword", "strAgentSN", "strAgentPsw", "strMBSN", "strAction"},
                         [store](const Call &c) { return store->MBShelves(c); });
    standIn.addOperation(platform, QStringLiteral("EditMB"),
                         {"strUserName", "strPassword", "strAgentSN", "strAgentPsw", "strMBSN", "strMBName", "strPrice",
                          "strTBLink", "strPPLink", "strMBTxt", "strMBFit"},
                         [store](const Call &c) { return store->EditMB(c); });
    // Added after the constructor's load, which removed any kept demo templates. Numbers 1001-1006
    // stay apart from the 2001-2008 used by addDemonstrationAgent.
    addSampleTemplates(*store, kDemoAgentNumber, 1001, 6);
    standIn.setRoute(QStringLiteral("/ad/ad1.html"),
                     [](const Request &) { return Reply{200, "text/html; charset=utf-8", QByteArray(kAdvert)}; });
    standIn.setRoute(QStringLiteral("/xy/xy.jpg"), [](const Request &) {
        // No html tag: the download check refuses pages that carry one.
        // The marker stands inside the head: a comment ahead of every tag would belong to the
        // document itself, outside the root element whose outer HTML the program reads.
        const QString page = QStringLiteral("<head><meta charset=\"utf-8\">") + kAgreementMarker +
                             QStringLiteral("<title>代理协议</title></head><body>"
                                            "<h3>Kestrune代理协议</h3><p>代理商须遵守本协议的各项条款。</p></body>");
        return Reply{200, "text/html; charset=utf-8", page.toUtf8()};
    });
    return store;
}

} // namespace standin
