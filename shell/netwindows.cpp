/*
 * Routes core network-error notices to a modal frmNetError window and builds the maker's site
 * address from gstrDomain.
 */
#include "shell/netwindows.h"

#include "core/globals.h"
#include "core/neterror.h"
#include "shell/frmNetError.h"

namespace shell {

void installNetErrorWindow()
{
    core::setNetErrorHandler([] { frmNetError::instance().Show(platform::vbModal); });
}

QString makerSiteAddress() { return QStringLiteral("http://www") + gstrDomain; }

} // namespace shell
