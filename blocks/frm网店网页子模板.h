#pragma once
// The sub-template picker: shows a page of the maker's sub-template catalogue (item description
// or buy notes, by gstrDlgPara(0)) and hands the HTML of the sub-template the user chose there to
// the HTML editor in gstrDlgPara(1), with gintDlgState 1. OK and close only hide it, so a later
// showing finds the page as the user left it.
#include "platform/gui/form.h"

#include <QString>

class QLabel;
class QPushButton;

namespace platform {
class WebBrowser;
}

namespace blocks {

// The catalogue page of an editor page kind ("1" item description, "2" buy notes).
QString SubTemplatePageUrl(const QString &pageKind);

// The HTML of a sub-template choice as the page carries it (record text with the transport
// escapes): row 0, field 1 of its table "Template" ("WP_HOME_Template" counts as "Template");
// nothing when the choice holds no such field.
std::optional<QString> SubTemplateHtml(const QString &escapedChoice);

} // namespace blocks

class frm网店网页子模板 : public platform::Form<frm网店网页子模板> {
public:
    frm网店网页子模板();

    void Form_Load() override;
    void cmdOK_Click();
    void cmdCancel_Click();

    platform::WebBrowser *webMB;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;
    QWidget *picNetToService; // never shown
    QLabel *labStatus;
};
