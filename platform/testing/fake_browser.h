#pragma once
// The browser control's test double: a page that records what it is asked to do and lets a test
// play the page's side (progress, load end, new-window requests, script answers).
#include "platform/gui/browser.h"

#include <QPointer>
#include <QStringList>
#include <optional>
#include <vector>

namespace platform::fakes {

class FakeBrowserPage final : public BrowserPage {
public:
    explicit FakeBrowserPage(QObject *parent = nullptr) : BrowserPage(parent) {}

    QWidget *view() override { return nullptr; }
    void load(const QUrl &url) override;
    // A reload is done at once, unless holdReloads: then it loads until finishLoad().
    bool reload() override
    {
        ++reloads;
        if (holdReloads && !m_started) {
            m_started = true;
            emit loadStarted();
        }
        return holdReloads;
    }
    void stop() override { ++stops; }
    QUrl url() const override { return currentUrl; }
    QString title() const override { return currentTitle; }
    void setSilent(bool on) override { silent = on; }
    void runScript(const QString &script, ScriptCallback done) override;
    void editAction(const QString &action) override { editActions << action; }

    // The page's side.
    void progress(int percent) { emit loadProgress(percent); }
    // Ends the current load (emits loadStarted first when the load has not been started), with
    // the page there or failed.
    void finishLoad(bool ok = true);
    // Reports the end of a load of the address given, as the engine does for a load that was
    // stopped (LoadEnd::CutShort) or for a page that went on to another address; the current
    // load goes on unless the address is the current one.
    void endLoad(const QUrl &url, LoadEnd how);
    // The page asks for a new window; the page it is to be opened in, or nullptr when refused.
    BrowserPage *askNewWindow(const QUrl &url) { return requestNewWindow(url); }

    std::vector<QUrl> navigations; // every load, in order
    int reloads = 0;
    bool holdReloads = false;
    int stops = 0;
    bool silent = false;
    QStringList scripts; // every script run, in order
    QStringList editActions; // every engine edit action, in order
    // Answers a script; no value leaves the script unanswered (the reader times out), unless
    // answerLate() answers it later.
    std::function<std::optional<QVariant>(const QString &script)> answer;
    // Answers the scripts left unanswered so far, as a page that answers late.
    void answerLate(const QVariant &value);
    QUrl currentUrl;
    QString currentTitle;

private:
    bool m_started = false;
    std::vector<ScriptCallback> m_unanswered;
};

// Makes every browser control created during its lifetime use a FakeBrowserPage.
class FakeBrowsers {
public:
    FakeBrowsers();
    ~FakeBrowsers();
    FakeBrowsers(const FakeBrowsers &) = delete;
    FakeBrowsers &operator=(const FakeBrowsers &) = delete;

    // Every page created, in order (null once its control is gone).
    std::vector<QPointer<FakeBrowserPage>> pages;
    FakeBrowserPage *last() const { return pages.empty() ? nullptr : pages.back().data(); }

private:
    BrowserPageFactory m_previous;
};

} // namespace platform::fakes
