#pragma once
// The member sign-up window. For now it opens with its way back to the login window; the
// sign-up form and its request come with the sign-up's own work.
#include "platform/gui/form.h"

#include <QPushButton>

class frmRegister : public platform::Form<frmRegister> {
public:
    frmRegister();
    void Form_Load() override;
    void cmdBack_Click();

    QPushButton *cmdBack;
};
