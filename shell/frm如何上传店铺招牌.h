#pragma once
// The sign-upload tutorial: how to put the copied sign code into the marketplace shop. This
// least form shows the maker's tutorial page for the account; it reads nothing from its opener
// and hands nothing back.
#include "platform/gui/form.h"

#include <QString>

namespace platform {
class WebBrowser;
}

class frm如何上传店铺招牌 : public platform::Form<frm如何上传店铺招牌> {
public:
    frm如何上传店铺招牌();

    void Form_Load() override;

    // The maker's tutorial page with the account, version and tutorial-number query keys.
    static QString tutorialPageAddress();

    platform::WebBrowser *webAD;
};
