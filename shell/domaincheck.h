#pragma once
// The website panel's domain check: the local rules for a sub-domain name and the website
// service's answer on whether the name is free.
#include <QString>

namespace shell::domain {

// "" when the name passes the local rules; otherwise the whole message listing every problem,
// numbered in the order found (length or prefix, then characters, then the brand word).
QString CheckDomainName(const QString &name);

// The message for an empty name.
QString emptyNameMessage();
// The message for an answer of the website service's TestDomain about `name`.
QString answerMessage(const QString &answer, const QString &name);
// The message when the call failed for another reason than an unreachable service.
QString failedMessage();

enum class Outcome {
    Answered,    // the service answered (the answer is in `answer`)
    Unreachable, // the network-error window was shown
    Failed,      // any other failure
};
// Calls TestDomain on the logged-in account's website service with the normalised name.
Outcome TestDomain(const QString &name, QString &answer);

} // namespace shell::domain
