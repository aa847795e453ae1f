/*
 * Opens the shop import by window name: a parser update may run first, and its result in
 * gstrDlgPara(0) decides whether the address dialog opens.
 */
#include "core/shopimport.h"

#include "core/globals.h"
#include "core/utilities.h"
#include "platform/windows.h"

namespace core {

bool OpenShopImport(const std::function<void()> &beforeAddressDialog)
{
    // ReDim(1) gives two elements; (0) starts at "0", so a skipped update counts as success.
    gstrDlgPara.ReDim(1);
    gstrDlgPara(0) = QStringLiteral("0");
    if (IsParserOutdated())
        platform::windows::Show(kParserUpdateWindow, platform::windows::modal);
    if (gstrDlgPara.value(0) != QLatin1String("0"))
        return false;
    if (beforeAddressDialog)
        beforeAddressDialog();
    return platform::windows::Show(kShopAddressDialog, platform::windows::modal);
}

} // namespace core
