#pragma once
// The maker's agents as the agent service (shopagent001) knows them, with the agent host's
// advert page and agreement page. With a state folder the agents, their applications, records
// and templates are kept there after every change (agents.json), and a stand-in started again on
// that folder knows them as they were; the demo agent's sample templates, which no one may
// change, are the service's own and are not kept.
//
//   LoginAgent  user, credential, agent number, password digest (37 characters, from the
//               password's MD5). "Error_0002" for a wrong member credential; "Error_0003" when
//               the number belongs to another member; "Error_0004" for an unknown number or a
//               wrong digest; otherwise "OK_0001_" + the escaped table LoginAgent (member, "",
//               number, "", balance, discount). The demo agent serves every member.
//   RegAgent    user, credential, shop, WangWang, showcase, QQ, e-mail, introduction, IP,
//               machine code, version. "OK_0001" stores the application (status "0");
//               "Error_0003_" + the escaped table AgentInfo when one exists already;
//               "Error_0001" when it cannot be stored.
//   ViewAgent   user, credential. "OK_0001" + the escaped table AgentInfo, or "OK_0002".
//   GET /ad/ad1.html, GET /xy/xy.jpg (the agreement, with no html tag) on any host.
//
// and the agent platform (shopagent002), over the agents' dated records and templates:
//
//   RechargeInfo, ChargeInfo  user, credential, agent number, agent password MD5, start, end
//               ("yyyy-mm-dd hh:mm:ss"). "Error_0002" for a wrong member, "Error_0004" for a
//               wrong agent; otherwise "OK_0001_" + the escaped table RechargeInfo / ChargeInfo
//               with the records dated from start to end (no table when there is none).
//   GetMBInfo2  agent number, agent password MD5, user. "Error_0004" for a wrong agent;
//               otherwise "OK_0001_" + the escaped table MBInfo (eleven fields a template), no
//               table when the agent has no templates. The demo agent has sample templates.
//   MBShelves   user, credential, agent number, agent MD5, template number, action ("1" on the
//               shelf, "0" off, "2" delete). "OK_0001"; "Error_0006" for an unknown template,
//               "Error_0007" for the demo agent (it changes nothing); "Error_0001" when the
//               change cannot be stored.
//   EditMB      user, credential, agent number, agent MD5, template number, name, price,
//               marketplace link, PaiPai link, description, suitable shops. "OK_0001";
//               "Error_0005" for a price below 20; "Error_0006" for an unknown template or a
//               price that is not a number; "Error_0007" for the demo agent; "Error_0001" when the
//               change cannot be stored.
#include "tools/standin/keeping.h"
#include "tools/standin/standin.h"

#include <QMap>
#include <QMutex>
#include <memory>

namespace standin {

inline const QString kDemoAgentNumber = QStringLiteral("izduq92531");
inline const QString kDemoAgentPassword = QStringLiteral("908172");
inline const QString kAgreementMarker = QStringLiteral("<!--***Kestrune代理协议***-->");

class Agents {
public:
    struct Agent {
        QString number; // lower case
        QString passwordMd5;
        QString member; // lower case
        QString balance = QStringLiteral("0");
        QString discount = QStringLiteral("0.6");
    };
    struct Application {
        QStringList fields; // AgentInfo fields 0..10
    };
    explicit Agents(StandIn &standIn);

    // Each change below answers false when the state folder did not take it; it is then not made.
    bool addAgent(const Agent &agent);
    bool hasAgent(const QString &number) const;
    // Sets (or replaces) the member's application; fields 0..10 as the table AgentInfo has them.
    bool setApplication(const QString &user, const QStringList &fields);
    std::optional<Application> application(const QString &user) const;

    // The agent platform's data of an agent (by number): records, first field their date
    // ("yyyy-mm-dd" or "yyyy-mm-dd hh:mm:ss"), five fields each; templates, the eleven MBInfo
    // fields each (field 2 the template number).
    bool addRecharge(const QString &agent, const QStringList &fields);
    bool addCharge(const QString &agent, const QStringList &fields);
    bool addTemplate(const QString &agent, const QStringList &fields);
    QList<QStringList> templates(const QString &agent) const;

    QString LoginAgent(const Call &call) const;
    QString RegAgent(const Call &call);
    QString ViewAgent(const Call &call) const;
    QString RechargeInfo(const Call &call) const;
    QString ChargeInfo(const Call &call) const;
    QString GetMBInfo2(const Call &call) const;
    QString MBShelves(const Call &call);
    QString EditMB(const Call &call);

    // The digest the client sends for a password whose MD5 is given.
    static QString passwordDigest(const QString &passwordMd5);

private:
    bool memberOk(const Call &call) const;
    // The agent with that number and password MD5 that belongs to the member.
    std::optional<Agent> agentOf(const QString &number, const QString &passwordMd5, const QString &user) const;
    // Why a change of a template is refused (member, agent, the demo agent); "" when it is not.
    QString changeRefusal(const Call &call) const;
    QString records(const Call &call, const QMap<QString, QList<QStringList>> &store, const QString &table) const;
    struct Store {
        QMap<QString, Agent> agents;             // by number
        QMap<QString, Application> applications; // by member
        QMap<QString, QList<QStringList>> recharges; // by agent number
        QMap<QString, QList<QStringList>> charges;   // by agent number
        QMap<QString, QList<QStringList>> templates; // by agent number
    };
    // Writes everything but the demo agent's templates into the state folder (with the mutex
    // held); false when the file could not be written. And reads it back.
    bool keep() const;
    void load();
    // Keeps the store after a change (with the mutex held); when the state folder does not take
    // it, the store is put back as it was before the change, and the answer is false.
    bool keepOrUndo(const Store &before);

    StandIn *m_standIn;
    mutable QMutex m_mutex;
    Store m_store;
    keeping::StateFile m_file; // keeps nothing without a state folder
};

// Installs both agent services and the agent host's pages; the demo agent gets its sample
// templates.
std::shared_ptr<Agents> installAgents(StandIn &standIn);

// A complete agent for demonstrations: the agent, a few templates of every kind and a month of
// top-up and deduction records up to today. An agent number known already (kept in the state
// folder) stays as it is.
void addDemonstrationAgent(Agents &agents, const QString &member, const QString &number, const QString &password);

} // namespace standin
