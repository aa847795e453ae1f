#pragma once
// The agent's workplace, so far its header only: the member, the agent number and the balance of
// the agent record. Opened modeless beside the main window after an agent login.
#include "platform/gui/form.h"

class QLabel;
class QPushButton;

class frm代理平台 : public platform::Form<frm代理平台> {
public:
    frm代理平台();

    void Form_Load() override;
    void cmdQuit_Click();

    QLabel *labUserName;
    QLabel *labAgentSN;
    QLabel *labMoney;
    QPushButton *cmdQuit;
};
