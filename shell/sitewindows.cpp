/*
 * Builds the domain-registration and site-preview windows with fixed twips geometry. The
 * registration window closes only through its button. On load, the preview window centres itself
 * and loads the user's temporary preview page into its browser.
 */
#include "shell/sitewindows.h"

#include "core/globals.h"
#include "core/paths.h"
#include "platform/gui/browser.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmRegDomain::frmRegDomain()
{
    setWindowTitle(QStringLiteral("注册域名"));
    setFixedSize(platform::tw(6000), platform::tw(1800));
    auto *label = new QLabel(QStringLiteral("域名："), this);
    platform::setTwipsGeometry(label, 240, 420, 900, 300);
    txtDomainName = new QLineEdit(this);
    platform::setTwipsGeometry(txtDomainName, 1140, 360, 4500, 360);
    cmdClose = new QPushButton(QStringLiteral("&C.关 闭"), this);
    platform::setTwipsGeometry(cmdClose, 4380, 1020, 1260, 450);
    connect(cmdClose, &QPushButton::clicked, this, [this] { Unload(); });
}

void frmRegDomain::Form_Load() { centreOnScreen(); }

frmSitePreview::frmSitePreview()
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("网站预览"));
    resize(platform::tw(15240), platform::tw(10680));
    web = new platform::WebBrowser(this);
    // The browser's geometry is set once here, from the client rectangle at construction.
    web->setGeometry(rect());
}

QString frmSitePreview::pageFile()
{
    // The path is built from the user folder of gUserName, so gUserName must be set before the
    // window loads.
    return core::paths::join(core::paths::userTempDir(core::paths::userDir(gUserName)), QStringLiteral("mbview.html"));
}

void frmSitePreview::Form_Load()
{
    centreAboveMiddle();
    web->navigate(pageFile());
}
