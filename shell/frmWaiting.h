#pragma once
// The busy window: a progress animation and a tall advert page shown one pane at a time.
// Nothing in the program opens it; its timer starts only when a caller starts it.
#include "platform/gui/browser.h"
#include "platform/gui/form.h"
#include "platform/gui/controls.h"
#include "shell/picturebutton.h"

#include <QDate>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <vector>

namespace shell::waiting {

inline constexpr int kPaneStep = 3060;   // twips between two advert panes
inline constexpr int kFirstTop = -30;    // the advert page's top on its first pane
inline constexpr int kLowestTop = -16000; // below this the page wraps to the first pane
inline constexpr int kFrames = 11;
inline constexpr int kTicksPerPane = 75;

// The advert index of this creation from the stored one: "" and "0" draw one from 1 to 5;
// a stored text that is no whole number counts as "".
int advertIndex(const QString &stored, const std::function<int()> &randomPage);
// The index stored for the next creation.
QString nextAdvertIndex(int n);
// The page's top after moving by `delta` twips down the page (negative = next pane); a top
// below the lowest wraps to the first pane.
int movedTop(int top, int delta);
// The week of the year: weeks start on Monday, week 1 holds 1 January.
int weekOfYear(const QDate &date);
// The advert page n of the waiting window on the given day.
QString advertUrl(int n, const QDate &today);

} // namespace shell::waiting

class frmWaiting : public platform::Form<frmWaiting> {
public:
    frmWaiting();

    void Form_Load() override;
    void Timer1_Timer();
    void picADUp_Click();
    void picADDown_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

    QLabel *Label1;
    platform::gui::ImageBox *imgWaiting;
    std::vector<QPixmap> Imglis; // frames 1 to 11 at 0 to 10
    QTimer *Timer1;
    platform::gui::PictureBox *picAD;
    platform::WebBrowser *webAD;
    shell::PictureButton *picADUp;
    shell::PictureButton *picADDown;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

    int frame() const { return m_frame; }
    int adTicks() const { return m_adTicks; }
    // The advert page's top in twips.
    int adTop() const { return m_adTop; }

private:
    void setAdTop(int top);
    int m_frame = 0;
    int m_adTicks = 0;
    int m_adTop = shell::waiting::kFirstTop;
};
