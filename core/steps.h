#pragma once
// Routines whose steps do not depend on each other run each step on its own: a failing step is
// reported (or passed over) and the routine goes on with its next step, as the start-up, the
// window scaling and the saving of a login entry do.
#include "platform/error.h"

#include <QString>
#include <exception>
#include <utility>

namespace core {

// Runs step. A failure is handed to onFailure as a numbered failure (one that is not numbered
// counts as an invalid argument, 5) and not raised further. True when the step ran whole.
template <class Step, class OnFailure>
bool runStep(Step &&step, OnFailure &&onFailure)
{
    try {
        std::forward<Step>(step)();
        return true;
    } catch (const platform::VbError &e) {
        onFailure(e);
    } catch (const std::exception &e) {
        onFailure(platform::VbError(platform::errInvalidArgument, QString::fromLocal8Bit(e.what())));
    }
    return false;
}

// Runs step and passes over its failure.
template <class Step>
bool runStep(Step &&step)
{
    return runStep(std::forward<Step>(step), [](const platform::VbError &) {});
}

} // namespace core
