/*
 * Login window. An advert page sits at the top, and the login panel below stays disabled while
 * Timer1 advances a loading bar every 300 ms. When the bar finishes, the panel is enabled and the
 * buttons appear. Saved users fill the combo box. A saved password is shown as 16 asterisks, and
 * its digest is kept in the hidden labSavePaw for the user named in m_digestUser. Any edit to the
 * password clears that digest. cmdLogin_Click checks the input, builds the request and runs
 * performLogin, which reaches back to this window through LoginWindowUi, and a retry outcome gives
 * the controls back through restore.
 */
#include "shell/frmLogin.h"

#include "core/globals.h"
#include "core/paths.h"
#include "core/settings.h"
#include "core/steps.h"
#include "core/utilities.h"
#include "core/vb.h"
#include "platform/error.h"
#include "shell/artwork.h"
#include "shell/display.h"
#include "shell/frmGetBackPsw.h"
#include "shell/frmMain.h"
#include "shell/frmRegister.h"
#include "shell/frmSysInfo.h"
#include "shell/loginlist.h"
#include "shell/loginrequest.h"
#include "shell/loginrules.h"
#include "shell/startuperror.h"

#include <QEvent>
#include <QKeyEvent>

using namespace shell;
using platform::vbModal;

namespace {
// Key code passed to the KeyDown handlers when Enter is pressed.
constexpr int kEnter = 13;

// Tags a widget with its control kind and twip rectangle. The kind is what the scaling goes by.
template <class W>
W *control(W *w, const QString &kindName, const QRectF &twips)
{
    platform::gui::setControlKind(w, kindName);
    platform::gui::setTwipsRect(w, twips);
    return w;
}

QLabel *label(QWidget *parent, const QString &text, const QRectF &twips)
{
    auto *l = new QLabel(text, parent);
    // Transparent, so the painted panel shows through behind the text.
    l->setAttribute(Qt::WA_TranslucentBackground);
    return control(l, platform::gui::kind::label, twips);
}

QPushButton *button(QWidget *parent, const QString &text, const QRectF &twips)
{
    auto *b = new QPushButton(text, parent);
    // With auto-default off, only setDefaultButton decides which button Enter presses.
    b->setAutoDefault(false);
    return control(b, platform::gui::kind::commandButton, twips);
}

platform::gui::ClickLabel *link(QWidget *parent, const QString &text, const QRectF &twips)
{
    auto *l = new platform::gui::ClickLabel(text, parent);
    l->setStyleSheet(QStringLiteral("QLabel:enabled { color: #1a4f9c; text-decoration: underline; }"));
    return control(l, platform::gui::kind::label, twips);
}
} // namespace

frmLogin::frmLogin()
{
    setWindowTitle(QStringLiteral("请您登录 Kestrune"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    platform::gui::setTwipsRect(this, QRectF(0, 0, 7320, 5220));
    setFixedSize(size());

    // The advert page at the top.
    Picture2 = control(new platform::gui::PictureBox(this), platform::gui::kind::pictureBox, QRectF(0, 0, 7320, 1950));
    Web1 = control(new platform::WebBrowser(Picture2), platform::gui::kind::webBrowser, QRectF(0, 0, 7320, 1950));
    Web1->setSilent(true);

    // The login panel below it.
    picLogin = control(new platform::gui::PictureBox(this), platform::gui::kind::pictureBox, QRectF(0, 1950, 7320, 3270));
    picLogin->setBackground(artwork::paintLoginPanel);
    // Stays disabled until Timer1_Timer finishes the loading bar.
    picLogin->setEnabled(false);

    Image1 = control(new platform::gui::ImageBox(picLogin), platform::gui::kind::image, QRectF(360, 390, 1080, 1080));
    Image1->setPicture(artwork::loginKey(96));
    Shape1 = control(new platform::gui::ShapeBox(picLogin), platform::gui::kind::shape, QRectF(1620, 180, 4575, 1500));
    Shape1->setBorderColor(QColor(150, 178, 214));

    lab.push_back(label(picLogin, QStringLiteral("用户名"), QRectF(1800, 405, 720, 225)));
    lab.push_back(label(picLogin, QStringLiteral("密  码"), QRectF(1800, 885, 720, 225)));

    cobUser = control(new QComboBox(picLogin), platform::gui::kind::comboBox, QRectF(2525, 330, 2700, 330));
    cobUser->setEditable(true);
    cobUser->setInsertPolicy(QComboBox::NoInsert);
    // Typed names are never added to the list, and no completion is offered.
    cobUser->setCompleter(nullptr);

    txtPassword = control(new QLineEdit(picLogin), platform::gui::kind::textBox, QRectF(2525, 810, 2700, 330));
    txtPassword->setEchoMode(QLineEdit::Password);
    // The box shows an asterisk for every character, as the saved-password placeholder does.
    txtPassword->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
    // The limit equals the 16-character placeholder that cobUser_Click puts in for a saved
    // password.
    txtPassword->setMaxLength(16);

    labRegister = link(picLogin, QStringLiteral("免费注册"), QRectF(5310, 405, 870, 225));
    labForgetPsw = link(picLogin, QStringLiteral("忘记密码"), QRectF(5310, 885, 870, 225));

    cheSavePsw = control(new QCheckBox(picLogin), platform::gui::kind::checkBox, QRectF(2525, 1275, 240, 240));
    cheSavePsw->hide();
    labSavePsw = control(new platform::gui::ClickLabel(QStringLiteral("保存密码"), picLogin), platform::gui::kind::label,
                         QRectF(2767, 1290, 900, 225));
    labSavePsw->setCursor(Qt::ArrowCursor);
    labSavePsw->hide();
    // Hidden store for the saved digest. It is non-empty only while a saved password is in use.
    labSavePaw = control(new QLabel(picLogin), platform::gui::kind::label, QRectF(3900, 1290, 900, 225));
    labSavePaw->hide();

    cmdLogin = button(picLogin, QStringLiteral("&L.登 录"), QRectF(2525, 1935, 1230, 405));
    cmdLogin->hide();
    cmdEnd = button(picLogin, QStringLiteral("&Q.退 出"), QRectF(3995, 1935, 1230, 405));
    cmdEnd->hide();
    // Enter logs in and Escape ends the program wherever the focus is (the user and password
    // boxes keep their own Enter).
    setDefaultButton(cmdLogin);
    setCancelButton(cmdEnd);

    labVer = label(picLogin, QStringLiteral("版本：1.0"), QRectF(240, 2895, 1800, 225));
    labVer->setStyleSheet(QStringLiteral("color: #4a5d78;"));
    // Hidden. LoginWindowUi::showSysInfo fills it, and frmSysInfo reads it through readSysInfoURL.
    labSysInfoURL = label(picLogin, QString(), QRectF(3900, 2895, 900, 225));
    labSysInfoURL->hide();

    // The loading panel over the buttons' row.
    picLoadInfo = control(new platform::gui::PictureBox(this), platform::gui::kind::pictureBox, QRectF(0, 3765, 7320, 855));
    picLoadInfo->setBackground(artwork::paintLoginPanel);
    proLogin = control(new platform::gui::ProgressBar(picLoadInfo), platform::gui::kind::progressBar, QRectF(1620, 150, 4080, 240));
    // Percentages are scaled to this maximum: 10 % becomes 30 and 50 % becomes 150.
    proLogin->setRange(0, 300);
    labState = label(picLoadInfo, QString(), QRectF(1620, 480, 4080, 225));
    labState->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    Timer1 = new QTimer(this);
    // Started at the end of Form_Load, and stopped by Timer1_Timer once loadingTick reports done.
    Timer1->setInterval(300);

    QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    QObject::connect(cmdEnd, &QPushButton::clicked, this, [this] { cmdEnd_Click(); });
    QObject::connect(cmdLogin, &QPushButton::clicked, this, [this] { cmdLogin_Click(); });
    labRegister->onClick = [this] { labRegister_Click(); };
    labForgetPsw->onClick = [this] { labForgetPSW_Click(); };
    labSavePsw->onClick = [this] { labSavePsw_Click(); };
    QObject::connect(cobUser, &QComboBox::activated, this, [this](int) { cobUser_Click(); });
    QObject::connect(cobUser, &QComboBox::editTextChanged, this, [this](const QString &t) { userTextChanged(t); });
    QObject::connect(txtPassword, &QLineEdit::textChanged, this, [this] { txtPassword_Change(); });
    cobUser->installEventFilter(this);
    // Key presses in an editable combo box reach its line edit, so both the combo box and the line
    // edit are watched.
    cobUser->lineEdit()->installEventFilter(this);
    txtPassword->installEventFilter(this);

    // The announcement window reads its page address from this window's hidden label.
    frmSysInfo::readSysInfoURL = [] { return frmLogin::instance().labSysInfoURL->text(); };
}

bool frmLogin::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(event);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Enter in the user box moves focus to the password box, and Enter in the password box
        // logs in. Returning true keeps the default button from pressing as well.
        if (enter && (watched == cobUser || watched == cobUser->lineEdit())) {
            cobUser_KeyDown(kEnter);
            return true;
        }
        if (enter && watched == txtPassword) {
            txtPassword_KeyDown(kEnter);
            return true;
        }
    } else if (event->type() == QEvent::FocusIn && watched == txtPassword) {
        txtPassword_GotFocus();
    }
    return platform::Form<frmLogin>::eventFilter(watched, event);
}

void frmLogin::Form_Load()
{
    startupStep([this] {
        const DisplayValues v = displayValuesFor(platform::screen().metrics());
        gblnLargeFont = v.largeFont;
        gdblScaleX = v.scaleX;
        gdblScaleY = v.scaleY;
        if (gblnLargeFont)
            ScaleLoginControls();
    });
    // A blank page loads first, and the chosen advert replaces it further down.
    startupStep([this] { Web1->navigate(core::WriteBlankPage()); });
    startupStep([this] { setWindowTitle(windowTitle() + QLatin1Char(' ') + gstrVersion); });
    startupStep([this] {
        centreOnScreen();
        const platform::ScreenMetrics m = platform::screen().metrics();
        // After centring, the window is moved to the horizontal middle of the screen's pixel width
        // while keeping its y.
        move((m.widthPx - width()) / 2, y());
    });
    startupStep([this] {
        // The loading bar starts at 10 of 300, and Timer1 carries it on from there.
        proLogin->setValue(10);
        proLogin->repaint();
    });
    startupStep([this] { labVer->setText(QStringLiteral("版本：") + gstrVersion); });
    startupStep([this] { fillUserList(); });
    // The advert page of this start, and the index of the next start's page. An index that
    // cannot be read counts as never set.
    QString index;
    startupStep([&] { index = core::GetGlobalSetting(core::gcsLoginAdvert); });
    // chooseAdvert receives the stored index and a function for random numbers. It returns the
    // page for this start and the index that is saved for the next one.
    const AdvertChoice advert = chooseAdvert(index, [] { return core::GetRandomNumber(5, 1); });
    startupStep([&] { Web1->navigate(loginAdvertUrl(advert.page)); });
    startupStep([&] { core::SetGlobalSetting(core::gcsLoginAdvert, advert.next); });
    startupStep([this] { Timer1->start(); });
}

void frmLogin::ScaleLoginControls()
{
    const double sx = gdblScaleX, sy = gdblScaleY;
    // scaleWindow applies scaleLoginControl to every control first, and the adjustments below
    // depend on those scaled rectangles.
    scaleWindow(this, scaleLoginControl, sx, sy);
    // Then the controls that follow their neighbours; each one that fails is passed over.
    const auto setLeft = [](QWidget *w, double left) {
        QRectF r = platform::gui::twipsRect(w);
        r.moveLeft(left);
        platform::gui::setTwipsRect(w, r);
    };
    const auto right = [](QWidget *w) { return platform::gui::twipsRect(w).left() + platform::gui::twipsRect(w).width(); };
    // The user box is placed 5 twips to the right of its label, and the password box lines up
    // under it. The links sit 5 twips past the user box, one under the other.
    core::runStep([&] { setLeft(cobUser, right(lab[0]) + 5); });
    core::runStep([&] { setLeft(txtPassword, platform::gui::twipsRect(cobUser).left()); });
    core::runStep([&] { setLeft(labRegister, right(cobUser) + 5); });
    core::runStep([&] { setLeft(labForgetPsw, platform::gui::twipsRect(labRegister).left()); });
    core::runStep([&] {
        QRectF r = platform::gui::twipsRect(Shape1);
        // The frame grows to end 15 twips past the links. At design size, the link's right edge is
        // 5310 + 870 = 6180, so the width is 6180 + 15 - 1620 = 4575, the design width.
        r.setWidth(right(labForgetPsw) + 15 - r.left());
        platform::gui::setTwipsRect(Shape1, r);
    });
    core::runStep([&] { setLeft(cheSavePsw, platform::gui::twipsRect(lab[0]).left()); });
    core::runStep([&] { setLeft(labSavePsw, right(cheSavePsw) + 2); });
    core::runStep([&] {
        QRectF r = platform::gui::twipsRect(Web1);
        r.setWidth(r.width() + 2);
        platform::gui::setTwipsRect(Web1, r);
    });
    core::runStep([&] { platform::gui::addFontPoints(cmdLogin, -1); });
    core::runStep([&] { platform::gui::addFontPoints(cmdEnd, -1); });
}

void frmLogin::Timer1_Timer()
{
    // Until loadingTick reports done, only the bar moves. When it is done, the bar is filled, the
    // panel is enabled, the loading panel is hidden and the hidden controls are shown.
    const LoadingTick t = loadingTick(proLogin->Value(), proLogin->Max());
    if (!t.done) {
        proLogin->setValue(t.value);
        proLogin->repaint();
        return;
    }
    Timer1->stop();
    proLogin->setValue(proLogin->Max());
    proLogin->repaint();
    picLogin->setEnabled(true);
    picLoadInfo->hide();
    cheSavePsw->show();
    labSavePsw->show();
    cmdLogin->show();
    cmdEnd->show();
}

void frmLogin::cmdEnd_Click()
{
    // The window unloads first, and then the program ends.
    Unload();
    platform::End();
}

void frmLogin::labRegister_Click() { frmRegister::instance().Show(vbModal); }

void frmLogin::labForgetPSW_Click() { frmGetBackPsw::instance().Show(vbModal); }

// ---- saved logins ----

void frmLogin::fillUserList()
{
    // Saved users are added in list order. The first one is put in the box, and cobUser_Click
    // loads its saved password.
    const QStringList users = loginlist::savedUsers();
    for (const QString &u : users)
        cobUser->addItem(u);
    if (cobUser->count() > 0) {
        cobUser->setEditText(cobUser->itemText(0));
        cobUser_Click();
    }
}

void frmLogin::cobUser_Click()
{
    const QString text = cobUser->currentText();
    // A blank name leaves the password and the digest as they are.
    if (vb::Trim(text).isEmpty())
        return;
    loginlist::SavedPassword saved;
    try {
        saved = loginlist::savedPasswordFor(text);
    } catch (const platform::VbError &) {
        saved = {}; // an unreadable list holds no password for anyone
    }
    // The checkbox is ticked, 16 asterisks stand in for the password, and the digest's owner is
    // recorded.
    if (saved.found) {
        cheSavePsw->setChecked(true);
        txtPassword->setText(QStringLiteral("****************"));
        // Must come after setText on the password, because that setText fires txtPassword_Change,
        // which clears this label.
        labSavePaw->setText(saved.digest);
        m_digestUser = login::userNameOf(text);
        return;
    }
    cheSavePsw->setChecked(false);
    // Clearing the password also clears the digest through txtPassword_Change. The next line
    // clears it explicitly as well.
    txtPassword->setText(QString());
    labSavePaw->setText(QString());
}

// Clearing the password fires txtPassword_Change, so the digest is cleared too.
void frmLogin::userTextChanged(const QString &text)
{
    // A saved digest belongs to the user it was saved for: another name never sends it.
    if (!labSavePaw->text().isEmpty() && !login::ownsSavedDigest(text, m_digestUser))
        txtPassword->setText(QString());
}

void frmLogin::cobUser_KeyDown(int keyCode)
{
    if (keyCode == kEnter)
        txtPassword->setFocus();
}

void frmLogin::txtPassword_KeyDown(int keyCode)
{
    if (keyCode == kEnter)
        cmdLogin_Click();
}

// Any edit to the password drops the saved digest, so what is sent is what the user typed.
void frmLogin::txtPassword_Change() { labSavePaw->setText(QString()); }

void frmLogin::txtPassword_GotFocus()
{
    txtPassword->setSelection(0, int(txtPassword->text().size()));
}

void frmLogin::labSavePsw_Click() { cheSavePsw->setChecked(!cheSavePsw->isChecked()); }

void frmLogin::SaveLoginEntry(const QString &label, const QString &digest)
{
    // The checkbox decides whether the digest is kept in the saved list.
    loginlist::SaveLoginEntry(label, digest, cheSavePsw->isChecked());
}

// ---- the login ----

namespace {
// What the login drives of this window while it runs.
class LoginWindowUi final : public login::LoginUi {
public:
    // Holds a reference to the window. It lives on cmdLogin_Click's stack only while the login
    // runs.
    explicit LoginWindowUi(frmLogin &w) : m_w(w) {}
    void progress(int percent) override
    {
        // The percentage is scaled to the bar's maximum: 50 % of 300 is 150.
        m_w.proLogin->setValue(m_w.proLogin->Max() * percent / 100.0);
        m_w.proLogin->repaint();
    }
    void showSysInfo(const QString &address) override
    {
        // The address is set before Show, so frmSysInfo finds it when it reads this label.
        m_w.labSysInfoURL->setText(address);
        frmSysInfo::instance().Show(vbModal);
    }
    void saveLoginEntry(const QString &label, const QString &digest) override { m_w.SaveLoginEntry(label, digest); }
    void loggedIn() override
    {
        m_w.labState->setText(login::successText());
        m_w.labState->repaint();
        // The main window's load closes this window.
        frmMain::instance().Show(platform::vbModeless);
    }

private:
    frmLogin &m_w;
};
} // namespace

void frmLogin::cmdLogin_Click()
{
    // The user text is read once, and the same value goes to both startLogin and buildRequest.
    const QString userText = cobUser->currentText();
    login::Start start;
    try {
        start = login::startLogin(userText, txtPassword->text());
    } catch (const platform::VbError &e) {
        login::reportFailure(e.number(), e.description());
        restore(true);
        return;
    }
    // Rejected input shows its message and puts focus on the field it names. Nothing has been
    // disabled yet, so restore is not needed.
    if (!start.input.ok) {
        platform::MsgBox(start.input.message, platform::vbInformation, login::titleText());
        if (start.input.focusUser) {
            cobUser->setFocus();
            if (start.input.selectText)
                cobUser->lineEdit()->selectAll();
        } else {
            txtPassword->setFocus();
        }
        return;
    }

    // Shows the loading panel at 10 %, which is 30 of 300, and locks the login button and the user
    // box while the login runs.
    setBusy(10, login::busyText());
    cmdLogin->setEnabled(false);
    cobUser->setEnabled(false);

    LoginWindowUi ui(*this);
    login::Request request;
    try {
        request = login::buildRequest(userText, txtPassword->text(), labSavePaw->text(), m_digestUser,
                                      start.savedLabel, ui);
    } catch (const platform::VbError &e) {
        // Nothing is sent when the request cannot be built whole.
        login::reportFailure(e.number(), e.description());
        restore(true);
        return;
    }
    // A retry re-enables the controls and focuses the password or the user box. LoggedIn and Ended
    // leave this window as it is.
    switch (login::performLogin(request, ui)) {
    case login::Outcome::RetryPassword: restore(true); break;
    case login::Outcome::RetryUser: restore(false); break;
    case login::Outcome::LoggedIn:
    case login::Outcome::Ended: break;
    }
}

void frmLogin::setBusy(double percent, const QString &state)
{
    picLoadInfo->show();
    // Raised so the loading panel covers the button row beneath it.
    picLoadInfo->raise();
    proLogin->show();
    proLogin->setValue(proLogin->Max() * percent / 100.0);
    labState->setText(state);
    picLoadInfo->repaint();
}

// Undoes setBusy. With true, the whole password is selected for retyping. With false, focus goes
// to the user box with no selection.
void frmLogin::restore(bool focusPassword)
{
    picLoadInfo->hide();
    proLogin->setValue(proLogin->Min());
    cmdLogin->setEnabled(true);
    cobUser->setEnabled(true);
    if (focusPassword) {
        txtPassword->setFocus();
        txtPassword->selectAll();
    } else {
        cobUser->setFocus();
        cobUser->lineEdit()->deselect();
    }
}
