#pragma once
// The first-run splash: a picture and a progress bar for three seconds (30 ticks of 100 ms),
// then it closes and opens the login window.
#include "platform/gui/form.h"
#include "platform/gui/controls.h"

#include <QLabel>
#include <QTimer>

class frmNetToOrvane : public platform::Form<frmNetToOrvane> {
public:
    frmNetToOrvane();

    void Form_Load() override;
    void Timer1_Timer();

    platform::gui::PictureBox *Picture1;
    platform::gui::ProgressBar *pbarNet;
    QLabel *Label1;
    QTimer *Timer1;

    int tickCount() const { return m_ticks; }

private:
    int m_ticks = 0;
};
