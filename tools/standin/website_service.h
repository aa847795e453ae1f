#pragma once
// The website-publishing service of the stand-in (ruzovadeza002). With a state folder the
// accepted uploads (the site tables and page of each) are kept there after every one (sites.json),
// and a stand-in started again on that folder knows them.
//
//   UploadWebsite  twelve texts: user, "K2", credential, check text, server label, site label,
//                  site key, published-before flag, site tables, page, memo, version. Answers
//                  "OK_0001" and keeps the upload as the user's site when the call reaches the
//                  account's own host label (lower case), the credential is the account's and
//                  the check text is characters 8 to 19 of the MD5 of the trimmed page's length;
//                  otherwise "Error_0002" (user, host or credential) or "Error_0003" (check text);
//                  "Error_0001" when the upload cannot be stored.
#include "tools/standin/keeping.h"
#include "tools/standin/standin.h"

#include <QMap>
#include <QMutex>
#include <QStringList>
#include <memory>
#include <optional>

namespace standin {

class HostedSites {
public:
    struct Upload {
        QStringList arguments; // the twelve texts as sent
    };
    explicit HostedSites(StandIn &standIn);

    // The user's last accepted upload, if any.
    std::optional<Upload> site(const QString &user) const;
    int uploadCount(const QString &user) const;

    QString UploadWebsite(const Call &call);

    // The check text of a page as the service computes it.
    static QString checkText(const QString &page);

private:
    bool keep() const; // with the mutex held; false when the file could not be written
    void load();

    StandIn *m_standIn;
    mutable QMutex m_mutex;
    QMap<QString, QList<Upload>> m_sites; // by user
    keeping::StateFile m_file; // keeps nothing without a state folder
};

// Installs the publishing service's handler on a stand-in and answers the store it uses (a new
// one each time).
std::shared_ptr<HostedSites> installWebsiteService(StandIn &standIn);

} // namespace standin
