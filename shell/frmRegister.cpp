/*
 * Builds the sign-up window and wires its controls to handlers. The pure checks, lists, requests
 * and picture-code drawing come from signup and captcha. Form_Load must run before use: it draws
 * the first picture code, positions the window and the waiting panel, fills the province list and
 * opens the advert page. Choosing a province refills the city list, typing the key toggles the
 * tick and cross marks, and registering gathers inputs(), refuses on any fault listed by
 * FaultList, or submits and acts on the returned outcome. m_code holds the current picture code,
 * which labGetNewPic_Click replaces each time it draws.
 */
#include "shell/frmRegister.h"

#include "core/globals.h"
#include "core/vb.h"
#include "platform/services.h"
#include "shell/display.h"
#include "shell/frmLogin.h"
#include "shell/hosts.h"
#include "shell/signup.h"

#include <QButtonGroup>
#include <QFont>

using namespace shell;

namespace {

// The service terms shown above the agreement choice.
const char16_t kServiceTerms[] =
    u"Kestrune 会员服务条款\n\n"
    u"一、本条款是您与 Kestrune 软件的提供者之间就注册和使用 Kestrune 会员账号所订立的协议。"
    u"您选择“我同意接受上述条款”并完成注册，即表示您已阅读并接受本条款的全部内容。\n\n"
    u"二、您应当提供真实、准确的注册信息，并妥善保管您的会员名和密码。因您保管不善造成的损失由您自行承担。\n\n"
    u"三、会员名在本平台的各个软件之间共享。会员名一经注册不能更改，也不得转让或出借给他人使用。\n\n"
    u"四、您使用 Kestrune 制作的店铺页面、上传的图片和文字应当合法，不得侵犯他人的权利。"
    u"因您上传或发布的内容引起的纠纷，由您自行负责。\n\n"
    u"五、图片空间等网络服务按您的账号提供。为保障服务的正常运行，我们可能对服务进行维护、升级或调整，"
    u"并尽可能提前通知。\n\n"
    u"六、我们尊重您的个人信息，除法律规定的情形外，不会向第三方提供您的注册信息。\n\n"
    u"七、您违反本条款的，我们有权暂停或终止向您的账号提供服务。\n\n"
    u"八、本条款的修改将在软件或网站上公布，修改后的条款自公布之日起生效。";

// Tags a control with its kind name, places it by a twips rectangle, and returns it so creation
// and placement fit in one expression.
template <class W>
W *place(W *w, const QString &kindName, const QRectF &twips)
{
    platform::gui::setControlKind(w, kindName);
    platform::gui::setTwipsRect(w, twips);
    return w;
}

// Right-aligned captions sit flush against the inputs that start at kInputLeft.
QLabel *caption(QWidget *parent, const QString &text, const QRectF &twips)
{
    auto *l = new QLabel(text, parent);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return place(l, platform::gui::kind::label, twips);
}

QLineEdit *textBox(QWidget *parent, int maxLength, const QRectF &twips)
{
    auto *t = new QLineEdit(parent);
    t->setMaxLength(maxLength);
    return place(t, platform::gui::kind::textBox, twips);
}

// Setting index -1 after filling leaves nothing chosen, so currentText() is empty until the user
// picks.
QComboBox *dropDownList(QWidget *parent, const QStringList &items, const QRectF &twips)
{
    auto *c = new QComboBox(parent);
    c->addItems(items);
    c->setCurrentIndex(-1);
    return place(c, platform::gui::kind::comboBox, twips);
}

// Returns two-digit, zero-padded numbers from 1 up to last. For example, numbers(3) gives "01",
// "02", "03", and any last below 1 gives an empty list.
QStringList numbers(int last)
{
    QStringList out;
    for (int i = 1; i <= last; ++i)
        out << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return out;
}

// Rows of the input panel, in twips.
constexpr int kRowTop = 150;
constexpr int kRowStep = 420;
constexpr int kRowHeight = 300;
// This is the top of row n. For example, row(10) = 150 + 420 * 10 = 4350.
constexpr double row(int n) { return kRowTop + kRowStep * n; }
constexpr int kInputLeft = 1650;

} // namespace

frmRegister::frmRegister()
{
    setWindowTitle(QStringLiteral("Kestrune 用户注册"));
    setFont(QFont(QStringLiteral("宋体"), 9));
    platform::gui::setTwipsRect(this, QRectF(0, 0, 9300, 9150));
    setFixedSize(size());

    webAD = place(new platform::WebBrowser(this), platform::gui::kind::webBrowser, QRectF(0, 0, 9300, 1200));
    webAD->setSilent(true);

    picRegInfo = place(new platform::gui::PictureBox(this), platform::gui::kind::pictureBox, QRectF(0, 1200, 9300, 7000));
    QWidget *p = picRegInfo;

    caption(p, QStringLiteral("会员名："), QRectF(150, row(0), 1400, kRowHeight));
    txtUserName = textBox(p, 20, QRectF(kInputLeft, row(0), 2700, kRowHeight));
    caption(p, QStringLiteral("密码："), QRectF(150, row(1), 1400, kRowHeight));
    txtPassword1 = textBox(p, 16, QRectF(kInputLeft, row(1), 2700, kRowHeight));
    txtPassword1->setEchoMode(QLineEdit::Password);
    caption(p, QStringLiteral("重复密码："), QRectF(150, row(2), 1400, kRowHeight));
    txtPassword2 = textBox(p, 16, QRectF(kInputLeft, row(2), 2700, kRowHeight));
    txtPassword2->setEchoMode(QLineEdit::Password);
    // The style sheet sets the mask character by its Unicode code point.
    for (QLineEdit *t : {txtPassword1, txtPassword2})
        t->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));

    caption(p, QStringLiteral("提示问题："), QRectF(150, row(3), 1400, kRowHeight));
    cobQuestion = dropDownList(p, signup::questions(), QRectF(kInputLeft, row(3), 3900, kRowHeight));
    caption(p, QStringLiteral("问题答案："), QRectF(150, row(4), 1400, kRowHeight));
    txtAnswer = textBox(p, 50, QRectF(kInputLeft, row(4), 3900, kRowHeight));
    caption(p, QStringLiteral("电子邮箱："), QRectF(150, row(5), 1400, kRowHeight));
    txtEmail = textBox(p, 50, QRectF(kInputLeft, row(5), 3900, kRowHeight));

    caption(p, QStringLiteral("出生日期："), QRectF(150, row(6), 1400, kRowHeight));
    txtYear = textBox(p, 4, QRectF(kInputLeft, row(6), 700, kRowHeight));
    place(new QLabel(QStringLiteral("年"), p), platform::gui::kind::label, QRectF(2400, row(6), 250, kRowHeight));
    cobMonth = dropDownList(p, numbers(12), QRectF(2650, row(6), 750, kRowHeight));
    place(new QLabel(QStringLiteral("月"), p), platform::gui::kind::label, QRectF(3450, row(6), 250, kRowHeight));
    cobDay = dropDownList(p, numbers(31), QRectF(3700, row(6), 750, kRowHeight));
    place(new QLabel(QStringLiteral("日"), p), platform::gui::kind::label, QRectF(4500, row(6), 250, kRowHeight));

    caption(p, QStringLiteral("所在地区："), QRectF(150, row(7), 1400, kRowHeight));
    // The city list starts empty; cobShe_Click fills it from the chosen province.
    cobShe = dropDownList(p, {}, QRectF(kInputLeft, row(7), 1500, kRowHeight));
    cobCity = dropDownList(p, {}, QRectF(3250, row(7), 1500, kRowHeight));

    caption(p, QStringLiteral("性别："), QRectF(150, row(8), 1400, kRowHeight));
    auto *sexGroup = new QButtonGroup(this);
    for (int i = 0; i < 2; ++i) {
        auto *o = new QRadioButton(i == 0 ? QStringLiteral("男") : QStringLiteral("女"), p);
        // The two options sit at 1650 and 2450 twips, and their button ids 0 and 1 match their
        // index in optSex.
        place(o, QStringLiteral("optionbutton"), QRectF(kInputLeft + 800 * i, row(8), 750, kRowHeight));
        sexGroup->addButton(o, i);
        optSex.push_back(o);
    }
    // optSex[1] being checked is what inputs() reports as female, so that is the default.
    optSex[1]->setChecked(true);

    caption(p, QStringLiteral("网店类型："), QRectF(150, row(9), 1400, kRowHeight));
    cobShopType = dropDownList(p, signup::shopTypes(), QRectF(kInputLeft, row(9), 2100, kRowHeight));

    caption(p, QStringLiteral("验证字符："), QRectF(150, row(10), 1400, kRowHeight));
    txtKey = textBox(p, 4, QRectF(kInputLeft, row(10), 1000, kRowHeight));
    // This hidden field mirrors the typed key's length; txtKey_Change keeps it current, starting
    // from "0".
    txtWordLen = textBox(p, 32767, QRectF(kInputLeft, row(10) + 330, 300, 240));
    txtWordLen->setText(QStringLiteral("0"));
    txtWordLen->hide();
    // The tick and the cross share one spot; txtKey_Change shows at most one of them.
    imgOK = place(new platform::gui::ImageBox(p), platform::gui::kind::image, QRectF(2730, row(10) + 30, 240, 240));
    imgOK->setPicture(captcha::tick());
    imgOK->hide();
    imgWrong = place(new platform::gui::ImageBox(p), platform::gui::kind::image, QRectF(2730, row(10) + 30, 240, 240));
    imgWrong->setPicture(captcha::cross());
    imgWrong->hide();

    picCode = place(new platform::gui::PictureBox(p), platform::gui::kind::pictureBox, QRectF(3150, row(10) - 80, 2370, 720));
    picCode->setFrameShape(QFrame::Box);
    picCode->setAutoFillBackground(true);
    const QPixmap pattern = captcha::pattern();
    imgCode = place(new platform::gui::ImageBox(picCode), platform::gui::kind::image,
                    QRectF(0, 0, pattern.width() * platform::twipsPerPixel, pattern.height() * platform::twipsPerPixel));
    imgCode->setPicture(pattern);
    // The captcha::kLength character labels are created unplaced and empty; labGetNewPic_Click
    // sets their fonts, text, colours and positions.
    for (int i = 0; i < captcha::kLength; ++i) {
        auto *l = new QLabel(picCode);
        // The translucent background lets the pattern image show around each character.
        l->setAttribute(Qt::WA_TranslucentBackground);
        platform::gui::setControlKind(l, platform::gui::kind::label);
        labKey.push_back(l);
    }
    labGetNewPic = place(new platform::gui::ClickLabel(QStringLiteral("(看不清，换个图片)"), p), platform::gui::kind::label,
                         QRectF(5650, row(10), 1800, kRowHeight));
    labGetNewPic->setStyleSheet(QStringLiteral("QLabel:enabled { color: #1a4f9c; text-decoration: underline; }"));
    labGetNewPic->setCursor(Qt::PointingHandCursor);

    Text15 = place(new QPlainTextEdit(p), platform::gui::kind::textBox, QRectF(300, 5100, 8700, 1370));
    Text15->setReadOnly(true);
    Text15->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Text15->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Text15->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    Text15->setPlainText(QString::fromUtf16(kServiceTerms));
    auto *agreeGroup = new QButtonGroup(this);
    optAgree = place(new QRadioButton(QStringLiteral("我同意接受上述条款"), p), QStringLiteral("optionbutton"),
                     QRectF(300, 6550, 3000, kRowHeight));
    Option1 = place(new QRadioButton(QStringLiteral("不同意"), p), QStringLiteral("optionbutton"),
                    QRectF(3500, 6550, 1500, kRowHeight));
    agreeGroup->addButton(optAgree);
    agreeGroup->addButton(Option1);
    // Starting on the refusing option means inputs() reports agreed as false until the user
    // chooses to agree.
    Option1->setChecked(true);

    cmdRegister = place(new QPushButton(QStringLiteral("注册成为会员"), this), platform::gui::kind::commandButton,
                        QRectF(2400, 8400, 2000, 450));
    cmdBack = place(new QPushButton(QStringLiteral("返回登录界面"), this), platform::gui::kind::commandButton,
                    QRectF(4900, 8400, 2000, 450));
    // Without auto-default, Enter in a text box does not press a button.
    for (QPushButton *b : {cmdRegister, cmdBack})
        b->setAutoDefault(false);

    picWaiting = place(new platform::gui::PictureBox(this), platform::gui::kind::pictureBox, QRectF(2400, 3600, 4500, 900));
    picWaiting->setFrameShape(QFrame::Box);
    picWaiting->setAutoFillBackground(true);
    auto *waiting = new QLabel(QStringLiteral("正在处理数据，请您稍候..."), picWaiting);
    waiting->setAlignment(Qt::AlignCenter);
    platform::gui::setTwipsRect(waiting, QRectF(0, 0, 4500, 900));
    // The waiting panel starts hidden; Form_Load centres it, and the busy callback in
    // cmdRegister_Click shows it.
    picWaiting->hide();

    // activated fires only on a user choice, so the programmatic index changes in Form_Load do not
    // refill the city list.
    QObject::connect(cobShe, &QComboBox::activated, this, [this](int) { cobShe_Click(); });
    // textChanged fires on programmatic setText as well, so the shortening in txtYear_Change runs
    // the check again on the shorter text.
    QObject::connect(txtYear, &QLineEdit::textChanged, this, [this] { txtYear_Change(); });
    QObject::connect(txtKey, &QLineEdit::textChanged, this, [this] { txtKey_Change(); });
    labGetNewPic->onClick = [this] { labGetNewPic_Click(); };
    QObject::connect(cmdRegister, &QPushButton::clicked, this, [this] { cmdRegister_Click(); });
    QObject::connect(cmdBack, &QPushButton::clicked, this, [this] { cmdBack_Click(); });
}

void frmRegister::Form_Load()
{
    // Drawing first gives m_code a value before any key can be typed or checked.
    labGetNewPic_Click();
    // The sign-up window opens at the login window's position.
    if (frmLogin::exists())
        move(frmLogin::instance().pos());
    else
        centreOnScreen();
    const QRectF panel = platform::gui::twipsRect(picWaiting);
    const QRectF window = platform::gui::twipsRect(this);
    // The panel is centred horizontally and raised 500 twips. For example, a 4500 by 900 panel in
    // the 9300 by 9150 window lands at (2400, 3625).
    platform::gui::setTwipsRect(picWaiting, QRectF((window.width() - panel.width()) / 2,
                                    (window.height() - panel.height()) / 2 - 500, panel.width(), panel.height()));
    cobShe->addItems(signup::provinceNames());
    cobShe->setCurrentIndex(-1);
    // Month and day default to their first entries, "01".
    cobMonth->setCurrentIndex(0);
    cobDay->setCurrentIndex(0);
    // The advert address is built from kAdvertHost, the global domain and a fixed path, with the
    // version passed as the k1 query value.
    webAD->navigate(QStringLiteral("http://") + QString::fromUtf16(kAdvertHost) + gstrDomain +
                    QStringLiteral("/shop5/regad3.html?k1=") + gstrVersion);
}

void frmRegister::cobShe_Click()
{
    cobCity->clear();
    cobCity->addItems(signup::cityNames(cobShe->currentText()));
    // Clearing the selection before refocusing means an empty city list leaves nothing chosen.
    cobCity->setCurrentIndex(-1);
    // The first city is selected and the list opened, so the user picks the city next.
    cobCity->setFocus();
    if (cobCity->count() > 0)
        cobCity->setCurrentIndex(0);
    // The list pops open only on a shown window.
    if (isVisible())
        cobCity->showPopup();
}

void frmRegister::txtYear_Change()
{
    const QString text = txtYear->text();
    // Acceptable text returns at once; only refused text triggers the message and the trim.
    if (!signup::yearRefused(text))
        return;
    platform::MsgBox(signup::yearMessage(), platform::vbInformation, signup::titleText());
    // Refused text loses its last character; for example, three characters keep their first two.
    // This setText re-enters this handler.
    txtYear->setText(vb::Left(text, text.size() - 1));
    txtYear->setFocus();
    // The cursor goes to the end so typing continues after the kept text.
    txtYear->setCursorPosition(int(txtYear->text().size()));
}

void frmRegister::txtKey_Change()
{
    txtWordLen->setText(QString::number(txtKey->text().size()));
    // Only an Ok match shows the tick and only a Wrong match shows the cross; any other result
    // hides both.
    const captcha::Match m = captcha::compare(txtKey->text(), m_code);
    imgOK->setVisible(m == captcha::Match::Ok);
    imgWrong->setVisible(m == captcha::Match::Wrong);
}

void frmRegister::labGetNewPic_Click()
{
    const QRectF area = platform::gui::twipsRect(picCode);
    const QRectF image = platform::gui::twipsRect(imgCode);
    // This gives the drawing the picture area's size and the pattern image's size, both in twips.
    const captcha::Area a{int(area.width()), int(area.height()), int(image.width()), int(image.height())};
    // A label's size is measured as it shows the character, keeping its weight of the last
    // drawing until the drawing sets the new one.
    const auto measure = [this](int index, const QString &ch, const QString &fontName, int points) {
        QLabel *l = labKey[size_t(index)];
        QFont f = l->font();
        f.setFamily(fontName);
        f.setPointSize(points);
        l->setFont(f);
        l->setText(ch);
        l->adjustSize();
        // The size is converted to twips with the platform ratio, the same units the drawing uses
        // for positions.
        return QSize(l->width() * platform::twipsPerPixel, l->height() * platform::twipsPerPixel);
    };
    const captcha::Drawing d = captcha::draw(a, measure);

    // Clearing the key fires txtKey_Change, which resets the length field to "0" and updates the
    // marks for empty input.
    txtKey->clear();
    m_code = d.code;
    m_drawing = d;
    // The pattern keeps its size and only moves to the offset the drawing chose.
    platform::gui::setTwipsRect(imgCode, QRectF(d.imageLeft, d.imageTop, image.width(), image.height()));
    QPalette pal = picCode->palette();
    pal.setColor(QPalette::Window, d.background);
    // The palette colour shows because picCode fills its background automatically, as set in the
    // constructor.
    picCode->setPalette(pal);
    for (int i = 0; i < captcha::kLength; ++i) {
        const captcha::Label &k = d.labels[size_t(i)];
        QLabel *l = labKey[size_t(i)];
        QFont f = l->font();
        f.setBold(k.bold);
        l->setFont(f);
        l->setStyleSheet(QStringLiteral("color: %1;").arg(k.colour.name()));
        // The size is measured again because switching bold can change it from what the
        // measurement saw.
        l->adjustSize();
        const QSize size = l->size() * platform::twipsPerPixel;
        platform::gui::setTwipsRect(l, QRectF(k.left, k.top, size.width(), size.height()));
        // Raising keeps each character above the pattern image drawn in the same parent.
        l->raise();
    }
}

signup::Inputs frmRegister::inputs() const
{
    signup::Inputs in;
    in.userName = txtUserName->text();
    in.password1 = txtPassword1->text();
    in.password2 = txtPassword2->text();
    in.question = cobQuestion->currentText();
    in.answer = txtAnswer->text();
    in.email = txtEmail->text();
    in.year = txtYear->text();
    in.month = cobMonth->currentText();
    in.day = cobDay->currentText();
    in.province = cobShe->currentText();
    in.city = cobCity->currentText();
    in.female = optSex[1]->isChecked();
    in.shopType = cobShopType->currentText();
    // The index is -1 when no shop type was chosen.
    in.shopTypeIndex = cobShopType->currentIndex();
    in.agreed = optAgree->isChecked();
    in.typedKey = txtKey->text();
    return in;
}

QString frmRegister::FaultList() const { return signup::faultList(inputs(), m_code); }

void frmRegister::cmdRegister_Click()
{
    // The panel is disabled while checking and submitting, so inputs cannot change mid-request.
    picRegInfo->setEnabled(false);
    const QString faults = FaultList();
    if (!faults.isEmpty()) {
        platform::MsgBox(faults, platform::vbInformation, signup::titleText());
        // After a refusal the panel is re-enabled so the user can correct the listed faults.
        picRegInfo->setEnabled(true);
        return;
    }

    // The callback shows the waiting panel while the request is busy. repaint() paints it at once,
    // because submit returns only after the request ends.
    const signup::Outcome outcome = signup::submit(inputs(), [this](bool busy) {
        picWaiting->setVisible(busy);
        if (busy) {
            picWaiting->raise();
            picWaiting->repaint();
        } else {
            picRegInfo->setEnabled(true);
        }
    });
    // The panel is re-enabled on every outcome, whether or not the callback ran with busy false.
    picRegInfo->setEnabled(true);
    switch (outcome) {
    case signup::Outcome::Registered:
        handBackToLogin();
        break;
    case signup::Outcome::RetryName:
        txtUserName->setFocus();
        // Selecting the whole name lets the user type a replacement at once.
        txtUserName->selectAll();
        break;
    case signup::Outcome::Close:
        Unload();
        break;
    case signup::Outcome::Refused:
    case signup::Outcome::Stays:
        break;
    }
}

void frmRegister::handBackToLogin()
{
    // The name is trimmed before it is handed to the login window.
    const QString name = vb::Trim(txtUserName->text());
    frmLogin &login = frmLogin::instance();
    login.cobUser->setEditText(name);
    login.txtPassword->clear();
    // Unticking saved-password avoids keeping a password for the new name, whose password box was
    // just cleared.
    login.cheSavePsw->setChecked(false);
    Unload();
    // Focus moves to the login window only after this window has unloaded.
    login.txtPassword->setFocus();
}

// Going back leaves the login window's fields as they were.
void frmRegister::cmdBack_Click() { Unload(); }
