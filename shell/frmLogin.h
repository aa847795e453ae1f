#pragma once
// The login window: a loading progress, the maker's advert page, the user box with the saved
// users of this installation, the password box, the save-password box, the login and exit
// buttons and the links to sign-up and password recovery. Its load sets the program-wide
// display values.
#include "platform/gui/browser.h"
#include "platform/gui/form.h"
#include "platform/gui/controls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <vector>

class frmLogin : public platform::Form<frmLogin> {
public:
    frmLogin();

    void Form_Load() override;
    void ScaleLoginControls();
    void Timer1_Timer();
    void cmdEnd_Click();
    void labRegister_Click();
    void labForgetPSW_Click();

    // Saved logins.
    void cobUser_Click();
    void cobUser_KeyDown(int keyCode);
    void txtPassword_KeyDown(int keyCode);
    void txtPassword_Change();
    void txtPassword_GotFocus();
    void labSavePsw_Click();
    void SaveLoginEntry(const QString &label, const QString &digest);

    // The login.
    void cmdLogin_Click();

    platform::gui::PictureBox *picLoadInfo;
    platform::gui::ProgressBar *proLogin;
    QLabel *labState;
    platform::gui::PictureBox *picLogin;
    std::vector<QLabel *> lab;
    QComboBox *cobUser;
    QLineEdit *txtPassword;
    QCheckBox *cheSavePsw;
    platform::gui::ClickLabel *labSavePsw;
    QLabel *labSavePaw;
    QPushButton *cmdLogin;
    QPushButton *cmdEnd;
    platform::gui::ClickLabel *labRegister;
    platform::gui::ClickLabel *labForgetPsw;
    QLabel *labVer;
    QLabel *labSysInfoURL;
    platform::gui::ImageBox *Image1;
    platform::gui::ShapeBox *Shape1;
    platform::gui::PictureBox *Picture2;
    platform::WebBrowser *Web1;
    QTimer *Timer1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fillUserList();
    void userTextChanged(const QString &text);
    void restore(bool focusPassword);
    void setBusy(double percent, const QString &state);

    // The user whose saved digest labSavePaw holds (as the login sends user names).
    QString m_digestUser;
};
