#include "platform/testing/fake_browser.h"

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
    if (!answer)
        return;
    if (std::optional<QVariant> v = answer(script))
        done(*v);
}

void FakeBrowserPage::finishLoad(bool ok)
{
    if (!m_started)
        emit loadStarted();
    m_started = false;
    emit loadFinished(currentUrl, ok ? LoadEnd::Loaded : LoadEnd::Failed);
}

void FakeBrowserPage::endLoad(const QUrl &url, LoadEnd how)
{
    if (url == currentUrl)
        m_started = false;
    emit loadFinished(url, how);
}

FakeBrowsers::FakeBrowsers()
{
    m_previous = setBrowserPageFactory([this](QWidget *parent) {
        auto *p = new FakeBrowserPage(parent);
        pages.emplace_back(p);
        return p;
    });
}

FakeBrowsers::~FakeBrowsers() { setBrowserPageFactory(std::move(m_previous)); }

} // namespace platform::fakes
