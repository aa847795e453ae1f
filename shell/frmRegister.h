#pragma once
// The member sign-up window: the member's inputs, the service terms with the agreement choice, a
// picture code to type, the numbered list of every fault of the inputs, and the sign-up request.
// After a successful sign-up it hands the new member's name to the login window and closes.
#include "platform/gui/browser.h"
#include "platform/gui/form.h"
#include "shell/captcha.h"
#include "platform/gui/controls.h"
#include "shell/signup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

class frmRegister : public platform::Form<frmRegister> {
public:
    frmRegister();
    void Form_Load() override;

    void cobShe_Click();
    void txtYear_Change();
    void txtKey_Change();
    void labGetNewPic_Click();
    void cmdRegister_Click();
    void cmdBack_Click();
    // The numbered fault list of the inputs, "" when every input is acceptable.
    QString FaultList() const;
    // The inputs as the controls hold them.
    shell::signup::Inputs inputs() const;

    // The code of the picture shown.
    const QString &captchaCode() const { return m_code; }
    // What the last drawing put into the picture area.
    const shell::captcha::Drawing &captchaDrawing() const { return m_drawing; }

    platform::gui::PictureBox *picRegInfo;
    QLineEdit *txtUserName;
    QLineEdit *txtPassword1;
    QLineEdit *txtPassword2;
    QComboBox *cobQuestion;
    QLineEdit *txtAnswer;
    QLineEdit *txtEmail;
    QLineEdit *txtYear;
    QComboBox *cobMonth;
    QComboBox *cobDay;
    QComboBox *cobShe;
    QComboBox *cobCity;
    std::vector<QRadioButton *> optSex;
    QComboBox *cobShopType;
    QPlainTextEdit *Text15;
    QRadioButton *optAgree;
    QRadioButton *Option1;
    platform::gui::PictureBox *picCode;
    platform::gui::ImageBox *imgCode;
    std::vector<QLabel *> labKey;
    QLineEdit *txtKey;
    QLineEdit *txtWordLen;
    platform::gui::ImageBox *imgOK;
    platform::gui::ImageBox *imgWrong;
    platform::gui::ClickLabel *labGetNewPic;
    QPushButton *cmdRegister;
    QPushButton *cmdBack;
    platform::gui::PictureBox *picWaiting;
    platform::WebBrowser *webAD;

private:
    // The login window after a successful sign-up: the new name in its user box, no password.
    void handBackToLogin();

    QString m_code;
    shell::captcha::Drawing m_drawing;
};
