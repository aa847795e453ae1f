#pragma once
// The maker's agents as the agent service (shopagent001) knows them, kept in memory while the
// stand-in runs, with the agent host's advert page and agreement page.
//
//   LoginAgent  user, credential, agent number, password digest (37 characters, from the
//               password's MD5). "Error_0002" for a wrong member credential; "Error_0003" when
//               the number belongs to another member; "Error_0004" for an unknown number or a
//               wrong digest; otherwise "OK_0001_" + the escaped table LoginAgent (member, "",
//               number, "", balance, discount). The demo agent serves every member.
//   RegAgent    user, credential, shop, WangWang, showcase, QQ, e-mail, introduction, IP,
//               machine code, version. "OK_0001" stores the application (status "0");
//               "Error_0003_" + the escaped table AgentInfo when one exists already.
//   ViewAgent   user, credential. "OK_0001" + the escaped table AgentInfo, or "OK_0002".
//   GET /ad/ad1.html, GET /xy/xy.jpg (the agreement, with no html tag) on any host.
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
    explicit Agents(StandIn &standIn) : m_standIn(&standIn) {}

    void addAgent(const Agent &agent);
    // Sets (or replaces) the member's application; fields 0..10 as the table AgentInfo has them.
    void setApplication(const QString &user, const QStringList &fields);
    std::optional<Application> application(const QString &user) const;

    QString LoginAgent(const Call &call) const;
    QString RegAgent(const Call &call);
    QString ViewAgent(const Call &call) const;

    // The digest the client sends for a password whose MD5 is given.
    static QString passwordDigest(const QString &passwordMd5);

private:
    bool memberOk(const Call &call) const;

    StandIn *m_standIn;
    mutable QMutex m_mutex;
    QMap<QString, Agent> m_agents;             // by number
    QMap<QString, Application> m_applications; // by member
};

std::shared_ptr<Agents> installAgents(StandIn &standIn);

} // namespace standin
