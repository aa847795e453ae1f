#pragma once
// The material-library pickers frm素材, frm素材1 and frm素材2: three windows of one design that
// show one page of the maker's material library and hand the address the user marked there to
// the window that opened them. The opener sets gintSCFrom and, for 2 (the shop-sign designer),
// the designer's labSCURL (core/signfields.h) before it shows a picker modally; the picker's OK
// writes the choice into the designer's labBackPicURL, hides the picker and leaves it loaded.
#include "platform/gui/form.h"

#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;

namespace platform {
class WebBrowser;
}

namespace blocks {

// The controls and handlers the three pickers share.
class MaterialPicker {
public:
    explicit MaterialPicker(platform::FormBase *window);

    // Places the window and, for the sign designer, opens the page its labSCURL names.
    void Form_Load();
    // Fits the page to the window and keeps the buttons and the note below it.
    void Form_Resize();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdRefresh_Click();

    platform::WebBrowser *webSC;
    QGroupBox *fraMome;
    QLabel *Label1;
    QPushButton *cmdRefresh;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

private:
    platform::FormBase *m_window;
};

} // namespace blocks

// The picker of the sign's background picture.
class frm素材 : public platform::Form<frm素材>, public blocks::MaterialPicker {
public:
    frm素材() : MaterialPicker(this) {}
    void Form_Load() override { MaterialPicker::Form_Load(); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        platform::Form<frm素材>::resizeEvent(event);
        Form_Resize();
    }
};

// The picker of the sign's background animation.
class frm素材1 : public platform::Form<frm素材1>, public blocks::MaterialPicker {
public:
    frm素材1() : MaterialPicker(this) {}
    void Form_Load() override { MaterialPicker::Form_Load(); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        platform::Form<frm素材1>::resizeEvent(event);
        Form_Resize();
    }
};

// The picker of the sign's foreground animations.
class frm素材2 : public platform::Form<frm素材2>, public blocks::MaterialPicker {
public:
    frm素材2() : MaterialPicker(this) {}
    void Form_Load() override { MaterialPicker::Form_Load(); }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        platform::Form<frm素材2>::resizeEvent(event);
        Form_Resize();
    }
};
