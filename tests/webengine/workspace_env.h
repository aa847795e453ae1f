#pragma once
// Opens a template in the workspace window the way a user does: the template is saved enciphered
// in a folder, the saved-template list stands in and picks it, and the workspace's open command
// loads it and shows its page in the real engine.
#include "core/globals.h"
#include "core/tablestore.h"
#include "platform/gui/browser.h"
#include "platform/windows.h"
#include "tests/webengine/webengine_env.h"
#include "workspace/window/frm网店旺铺装修.h"

#include <QDir>

namespace webenginetest {

// True once the workspace shows the page of the template file it opened.
inline bool openFileInWorkspace(const QString &file)
{
    // The saved-template list of either page kind picks the file.
    for (const QString &list : {QStringLiteral("frm保存的店铺首页模板"), QStringLiteral("frm保存的宝贝模板")})
        platform::windows::add(list, {[file](int) {
                                          gstrInputPara(0) = QStringLiteral("1");
                                          gstrInputPara(1) = file;
                                      },
                                      [] {}, [] { return false; }, [] { return true; }});
    auto &w = frm网店旺铺装修::instance();
    w.show();
    bool loaded = false;
    const QMetaObject::Connection c = QObject::connect(
        w.webPage, &platform::WebBrowser::documentComplete, &w,
        [&loaded](const QString &url) { loaded = loaded || url.endsWith(QStringLiteral("temp.html")); });
    w.cmdOpen_Click();
    const bool shown = waitFor([&] { return loaded; }, 60000);
    QObject::disconnect(c);
    return shown;
}

// True once the workspace shows the opened template's page.
inline bool openInWorkspace(const QString &templateText, const QString &folder)
{
    const QString file = QDir(folder).filePath(QStringLiteral("home.zxmb"));
    return core::WriteTextFileEnciphered(templateText, file) && openFileInWorkspace(file);
}

// Closes the workspace without the unsaved-changes question and forgets the saved-template lists
// that openInWorkspace stood in.
inline void closeWorkspace()
{
    if (frm网店旺铺装修::exists()) {
        frm网店旺铺装修::instance().m.mblnChanged = false;
        frm网店旺铺装修::unload();
    }
    for (const QString &list : {QStringLiteral("frm保存的店铺首页模板"), QStringLiteral("frm保存的宝贝模板")})
        platform::windows::remove(list);
}

} // namespace webenginetest
