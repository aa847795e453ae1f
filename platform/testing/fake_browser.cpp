/*
 * Test doubles for the browser page: FakeBrowserPage records navigations and scripts and lets a
 * test decide when loads end and when scripts answer, and FakeBrowsers installs a factory that
 * builds such pages for as long as it lives.
 */
#include "platform/testing/fake_browser.h"

#include <utility>

namespace platform::fakes {

void FakeBrowserPage::load(const QUrl &url)
{
    navigations.push_back(url);
    currentUrl = url;
    m_started = true;
    emit loadStarted();
}

void FakeBrowserPage::runScript(const QString &script, ScriptCallback done)
{
    scripts << script;
    // A script that answer handles gets its callback at once, inside runScript; otherwise the
    // callback waits for answerLate.
    if (answer)
        if (std::optional<QVariant> v = answer(script)) {
            done(*v);
            return;
        }
    m_unanswered.push_back(std::move(done));
}

void FakeBrowserPage::answerLate(const QVariant &value)
{
    // The list is emptied before any callback runs, so a script started by a callback queues
    // afresh and waits for the next answerLate.
    for (const ScriptCallback &done : std::exchange(m_unanswered, {}))
        done(value);
}

void FakeBrowserPage::finishLoad(bool ok)
{
    // A load that was never started still emits loadStarted first, so listeners see the usual
    // start and finish pair.
    if (!m_started)
        emit loadStarted();
    m_started = false;
    emit loadFinished(currentUrl, ok ? LoadEnd::Loaded : LoadEnd::Failed);
}

void FakeBrowserPage::endLoad(const QUrl &url, LoadEnd how)
{
    // Only the end of the current url clears the started flag; an end for another url leaves it
    // set.
    if (url == currentUrl)
        m_started = false;
    emit loadFinished(url, how);
}

FakeBrowsers::FakeBrowsers()
{
    // The previous factory is kept so that the destructor can put it back.
    m_previous = setBrowserPageFactory([this](QWidget *parent) {
        auto *p = new FakeBrowserPage(parent);
        pages.emplace_back(p);
        return p;
    });
}

FakeBrowsers::~FakeBrowsers() { setBrowserPageFactory(std::move(m_previous)); }

} // namespace platform::fakes
