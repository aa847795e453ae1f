#pragma once
// The agent application without its window: the checks of the form, the submission, the status
// query, and what the window shows of an application sent earlier.
#include "core/strarray.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace reseller {

struct ApplicationForm {
    QString shopUrl;  // required, sent trimmed
    QString wangWang; // required, sent trimmed
    QString showUrl;  // required, sent trimmed
    QString qq;       // required, sent trimmed
    QString email;    // required, must hold "@", sent as typed
    QString aboutMe;  // required, sent as typed
};

// The message that refuses the form, or "" when it may be sent.
QString applicationProblem(const ApplicationForm &form);

// Sends the application (RegAgent). A stored application is announced here; when one exists
// already its table AgentInfo is answered for display. Other answers, a missing table and
// transport failures are told here and answer nothing.
std::optional<StrArray> submitApplication(const ApplicationForm &form);

// Asks for the member's application (ViewAgent): its table AgentInfo for display, or nothing
// (no application, another answer, a success without the table or a failure, each told here).
std::optional<StrArray> queryApplication();

// How an application is shown, by its status (field 9): the message, shown first ("" for none),
// then the status line, the submission line and the six fields in the order of the panel's boxes.
enum class ApplicationShown { AfterSubmit, StatusQuery };
struct ApplicationView {
    QString message;
    QString info;
    QString about;
    QStringList fields;
};
ApplicationView applicationView(const StrArray &agentInfo, ApplicationShown when);

} // namespace reseller
