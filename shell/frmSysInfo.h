#pragma once
// One announcement page of the maker, shown in a browser control; the login window opens it
// modally after putting the page's address into its hidden label labSysInfoURL.
#include "platform/gui/form.h"

#include <functional>

class QPushButton;
namespace platform {
class WebBrowser;
}

class frmSysInfo : public platform::Form<frmSysInfo> {
public:
    frmSysInfo();

    void Form_Load() override;
    void cmdOK_Click();

    platform::WebBrowser *webSysInfo;
    QPushButton *cmdOk;

    // Reads the caption of the login window's label labSysInfoURL; the login window provides it.
    // Without it the address is "" and the browser stays blank.
    static inline std::function<QString()> readSysInfoURL;
};
