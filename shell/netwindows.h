#pragma once
// The network-error notice of the web-service calls.
#include <QString>

namespace shell {

// Makes the core library's network-error notice open frmNetError modally.
void installNetErrorWindow();

// The address of the maker's web site that the notice names.
QString makerSiteAddress();

} // namespace shell
