#pragma once
// The two windows of the main window's website panel: the domain registration (it receives the
// name to register in its text box) and the site preview (it shows the user's preview page).
#include "platform/gui/form.h"

#include <QString>

class QLineEdit;
class QPushButton;
namespace platform {
class WebBrowser;
}

class frmRegDomain : public platform::Form<frmRegDomain> {
public:
    frmRegDomain();
    void Form_Load() override;

    QLineEdit *txtDomainName;
    QPushButton *cmdClose;
};

class frmSitePreview : public platform::Form<frmSitePreview> {
public:
    frmSitePreview();
    void Form_Load() override;

    // The preview page: the user's temporary folder + "mbview.html".
    static QString pageFile();

    platform::WebBrowser *web;
};
