#pragma once
// The password change window frm修改密码: the member's name, the old password and the new one
// twice; the change runs on the account service while a busy panel shows.
#include "platform/gui/form.h"
#include "platform/gui/controls.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <vector>

class frm修改密码 : public platform::Form<frm修改密码> {
public:
    frm修改密码();

    void Form_Load() override;
    void cmdOK_Click();
    void cmdClose_Click();

    std::vector<QLabel *> Label1;
    QLineEdit *txtName;
    QLineEdit *txtOldPsw;
    QLineEdit *txtNewPsw1;
    QLineEdit *txtNewPsw2;
    QPushButton *cmdOK;
    QPushButton *cmdClose;
    platform::gui::PictureBox *picNetToService;
    QLabel *labBusy;

private:
    void setInputEnabled(bool on);
};
