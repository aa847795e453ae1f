#pragma once
// The templates users bought from the maker, as the agent service (shopagent002) lists them and
// the agent host serves their files, kept in memory while the stand-in runs.
//
//   GetUserMBInfo  user, credential (the account's lower-case password MD5), "1", version.
//                  "Error_0005" for an unknown user, "Error_0006" for a user of another
//                  product, "Error_0002" for a wrong credential; otherwise "OK_0001_" + the
//                  escaped table UserMBInfo (name, purchase date, developer, file address), one
//                  row per bought template in purchase order ("" rows: the table is left out).
//   GET /agentmb/<user>/<n>.zxmb on any host: the file of the user's n-th template (from 1).
#include "tools/standin/standin.h"

#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <memory>

namespace standin {

class BoughtTemplates : public std::enable_shared_from_this<BoughtTemplates> {
public:
    struct Template {
        QString name;
        QString date;
        QString developer;
        QByteArray file;
    };
    explicit BoughtTemplates(StandIn &standIn) : m_standIn(&standIn) {}

    // Adds a bought template and answers the address of its file.
    QString add(const QString &user, const Template &t);
    QList<Template> list(const QString &user) const;

    QString GetUserMBInfo(const Call &call) const;
    Reply file(const Request &request) const;

private:
    StandIn *m_standIn;
    mutable QMutex m_mutex;
    QMap<QString, QList<Template>> m_bought; // by user
};

// Installs GetUserMBInfo and the file route on a stand-in and answers the store they use.
std::shared_ptr<BoughtTemplates> installBoughtTemplates(StandIn &standIn);

} // namespace standin
