#pragma once
// Shared helpers of the catalogue picker tests: a fake page whose HTML element holds a text or
// that does not answer, and the texts of the messages shown.
#include "platform/testing/fake_browser.h"
#include "platform/testing/fakes.h"

#include <QStringList>
#include <QVariant>

namespace cataloguetest {

// Makes the fake page answer every reading with one HTML element holding text.
inline void setPageText(platform::fakes::FakeBrowserPage *page, const QString &text)
{
    page->answer = [text](const QString &) -> std::optional<QVariant> {
        return QVariantList{QVariant(QVariantList{QStringLiteral("HTML"), QString(), text})};
    };
}

// Makes the page answer no reading, as a page that a script of its own keeps busy: a read runs
// out after a short limit.
inline void setNoAnswer(platform::WebBrowser &web)
{
    web.setScriptTimeoutMs(20);
    static_cast<platform::fakes::FakeBrowserPage *>(web.page())->answer = [](const QString &) { return std::nullopt; };
}

inline QStringList messageTexts(platform::fakes::FakeEnvironment &env)
{
    QStringList out;
    for (const auto &m : env.messageBox.shown)
        out << m.text;
    return out;
}

} // namespace cataloguetest
