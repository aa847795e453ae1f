/*
 * Builds and runs the password change dialog: a fixed twips layout with four captioned boxes, two
 * buttons and a hidden busy panel. cmdOK_Click first runs the shell::password checks. When they
 * pass, it disables the inputs, shows the busy panel and calls Change with a digest of the new
 * password. The outcome then picks the message and whether the dialog closes. Form_Load fills the
 * name box from gUserName.
 */
#include "shell/frmChangePassword.h"

#include "core/globals.h"
#include "platform/services.h"
#include "platform/gui/layout.h"
#include "platform/gui/artwork.h"
#include "shell/passwordchange.h"

using namespace shell;

namespace {

QLineEdit *passwordBox(QWidget *parent, const QRectF &twips)
{
    auto *t = platform::gui::placeControl(new QLineEdit(parent), platform::gui::kind::textBox, twips);
    t->setEchoMode(QLineEdit::Password);
    // The boxes take any length: the checks decide.
    t->setMaxLength(std::numeric_limits<int>::max());
    return t;
}

QPushButton *button(QWidget *parent, const QString &text, const QRectF &twips)
{
    auto *b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    return platform::gui::placeControl(b, platform::gui::kind::commandButton, twips);
}

void tell(const QString &text, int icon)
{
    platform::MsgBox(text, icon, QStringLiteral("提示"));
}

} // namespace

frm修改密码::frm修改密码()
{
    setWindowTitle(QStringLiteral("修改密码"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(QFont(QStringLiteral("宋体"), 9));
    platform::gui::setTwipsRect(this, QRectF(0, 0, 5400, 3300));
    setFixedSize(size());

    const QStringList captions{QStringLiteral("用 户 名："), QStringLiteral("旧 密 码："),
                               QStringLiteral("新 密 码："), QStringLiteral("确认密码：")};
    for (int i = 0; i < captions.size(); ++i)
        Label1.push_back(platform::gui::placeLabel(this, captions[i], QRectF(480, 390 + i * 540, 1200, 255)));
    txtName = platform::gui::placeControl(new QLineEdit(this), platform::gui::kind::textBox, QRectF(1680, 330, 3000, 330));
    txtOldPsw = passwordBox(this, QRectF(1680, 870, 3000, 330));
    txtNewPsw1 = passwordBox(this, QRectF(1680, 1410, 3000, 330));
    txtNewPsw2 = passwordBox(this, QRectF(1680, 1950, 3000, 330));
    cmdOK = button(this, QStringLiteral("&Y.确定修改"), QRectF(1200, 2580, 1500, 405));
    cmdClose = button(this, QStringLiteral("&C.取 消"), QRectF(3000, 2580, 1230, 405));

    // The busy panel over the boxes while the service is asked.
    picNetToService = platform::gui::placeControl(new platform::gui::PictureBox(this), platform::gui::kind::pictureBox, QRectF(450, 1050, 4500, 900));
    picNetToService->setAutoFillBackground(true);
    QPalette pal = picNetToService->palette();
    pal.setColor(QPalette::Window, QColor(255, 255, 225));
    picNetToService->setPalette(pal);
    picNetToService->setFrameShape(QFrame::Box);
    auto *busy = platform::gui::placeControl(new platform::gui::ImageBox(picNetToService), platform::gui::kind::image, QRectF(240, 180, 540, 540));
    busy->setPicture(platform::gui::artwork::busyPicture(36));
    labBusy = platform::gui::placeLabel(picNetToService, QStringLiteral("正在处理数据，请您稍候..."), QRectF(960, 330, 3360, 255));
    // The panel stays hidden until cmdOK_Click shows it for the service call.
    picNetToService->hide();

    QObject::connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    QObject::connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void frm修改密码::Form_Load()
{
    centreOnScreen();
    txtName->setText(gUserName);
}

void frm修改密码::cmdClose_Click() { Unload(); }

void frm修改密码::setInputEnabled(bool on)
{
    // txtName is not in this list, so its enabled state never changes here.
    for (QWidget *w : std::initializer_list<QWidget *>{cmdClose, cmdOK, txtOldPsw, txtNewPsw1, txtNewPsw2})
        w->setEnabled(on);
}

void frm修改密码::cmdOK_Click()
{
    using namespace shell::password;
    // Nothing reaches the service unless this returns Refusal::None.
    const Refusal refusal = check(txtOldPsw->text(), txtNewPsw1->text(), txtNewPsw2->text(), gstrUserInfo(0, 5));
    if (refusal != Refusal::None) {
        tell(refusalMessage(refusal), platform::vbExclamation);
        // Every refusal clears both new-password boxes. A wrong old password also clears the old
        // box and takes focus there; any other refusal focuses the first new box.
        txtNewPsw1->clear();
        txtNewPsw2->clear();
        if (refusal == Refusal::WrongOld) {
            txtOldPsw->clear();
            txtOldPsw->setFocus();
        } else {
            txtNewPsw1->setFocus();
        }
        return;
    }

    setInputEnabled(false);
    picNetToService->show();
    picNetToService->raise();
    // repaint draws the panel at once rather than on a later event-loop pass, so it is visible
    // while Change runs.
    picNetToService->repaint();
    // The digest is of the confirmation, which equals the new password once the checks passed.
    const Outcome outcome = Change(digestOf(txtNewPsw2->text()));
    picNetToService->hide();
    switch (outcome) {
    case Outcome::Changed:
        tell(changedMessage(), platform::vbInformation);
        // On success the dialog closes, and the re-enabling below is skipped.
        Unload();
        return;
    case Outcome::Refused:
        tell(refusedMessage(), platform::vbInformation);
        break;
    case Outcome::Failed:
        tell(failedMessage(), platform::vbInformation);
        break;
    case Outcome::Unreachable:
        // An unreachable service shows no message from this method.
        break;
    }
    // Every outcome that leaves the dialog open hands the inputs back.
    setInputEnabled(true);
}
