/*
 * Builds the prompt shown when no data-storage folder is set or found; it offers the default
 * folder or one the user picks. cmdOK_Click tries SetDefaultDataStorage and closes on success. On
 * failure it shows a message and reveals the quit button. The picture button opens a folder
 * chooser, and SetChosenDataStorage's result decides whether the prompt stays, warns or closes.
 * Form_QueryUnload cancels every unload that code did not start, so the user leaves only by a
 * successful setting or by quitting the program.
 */
#include "shell/frmDataStoragePrompt.h"

#include "platform/services.h"
#include "shell/datastorage.h"
#include "shell/display.h"
#include "platform/gui/artwork.h"
#include "platform/gui/controls.h"
#include "platform/gui/layout.h"

using namespace shell;

namespace {
QLabel *label(QWidget *parent, const QString &text, const QRectF &twips, const QString &colour = QString())
{
    QLabel *l = platform::gui::placeLabel(parent, text, twips);
    // An empty colour keeps the default text colour; otherwise the value goes into a style sheet.
    if (!colour.isEmpty())
        l->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    return l;
}

QPushButton *button(QWidget *parent, const QString &text, const QRectF &twips)
{
    auto *b = new QPushButton(text, parent);
    b->setAutoDefault(false);
    return platform::gui::placeControl(b, platform::gui::kind::commandButton, twips);
}
} // namespace

frm数据存储提示::frm数据存储提示()
{
    setWindowTitle(QStringLiteral("设置Kestrune数据存储文件夹"));
    // A fixed border without a control box: the title bar has no close, minimise or maximise.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFont(QFont(QStringLiteral("宋体"), 9));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    platform::gui::setTwipsRect(this, QRectF(0, 0, 7800, 4200));
    setFixedSize(size());

    Image1 = new platform::gui::ImageBox(this);
    // Each control gets a kind because shell::scaleWindow passes over children that have none.
    platform::gui::setControlKind(Image1, platform::gui::kind::image);
    platform::gui::setTwipsRect(Image1, QRectF(300, 300, 720, 720));
    Image1->setPicture(platform::gui::artwork::folderPicture(QSize(48, 48)));

    Label1.push_back(label(this, QStringLiteral("尚未设置或找不到在本台电脑中的数据存储文件夹。"), QRectF(1200, 330, 6300, 255)));
    // A long home folder is shortened in the middle, whole in the line's tip.
    auto *pathLine = new platform::gui::PathLineLabel(defaultStorageLead(), defaultStorageShownPath(), this);
    pathLine->setAttribute(Qt::WA_TranslucentBackground);
    Label1.push_back(platform::gui::placeControl(pathLine, platform::gui::kind::label, QRectF(1200, 690, 6300, 255)));
    Label2 = label(this, QStringLiteral("注：进入软件主界面后仍可修改数据存储文件夹。"), QRectF(1200, 1050, 6300, 255), QStringLiteral("#ff8000"));

    Image3 = new platform::gui::ImageBox(this);
    platform::gui::setControlKind(Image3, platform::gui::kind::image);
    platform::gui::setTwipsRect(Image3, QRectF(300, 1590, 7200, 15));
    {
        // 480 pixels matches the 7200-twips width at 15 twips per pixel.
        QPixmap rule(480, 1);
        rule.fill(QColor(210, 210, 210));
        Image3->setPicture(rule);
    }
    Label1.push_back(label(this, QStringLiteral("Kestrune数据存储文件夹用于存储您在装修过程中产生的模板数据等，"), QRectF(300, 1800, 7300, 255)));
    Label1.push_back(label(this, QStringLiteral("此文件夹极其重要，若数据丢失将会导致很多工作重做，平时应经常"), QRectF(300, 2100, 7300, 255)));
    Label1.push_back(label(this, QStringLiteral("备份此文件夹，更换电脑时需把此文件夹拷贝到所更换的电脑上。"), QRectF(300, 2400, 7300, 255)));
    // The first words of the line above once more, in red, over the same place.
    Label1.push_back(label(this, QStringLiteral("此文件夹极其重要"), QRectF(300, 2100, 1800, 255), QStringLiteral("#ff0000")));

    cmdOK = button(this, QStringLiteral("&Y.确 定"), QRectF(2400, 3150, 1230, 405));
    cmdQuit = button(this, QStringLiteral("&Q.退 出"), QRectF(5400, 3150, 1230, 405));
    // The quit button appears only after the default folder could not be set, giving the user a
    // way out.
    cmdQuit->hide();

    // The picture button "设置" in its two looks at one place, inside the area that restores
    // the normal look when the pointer leaves the button.
    Image2 = new HoverArea(this);
    platform::gui::setControlKind(Image2, platform::gui::kind::image);
    // The hover area exceeds the button by 300 twips left and right, 150 above and 240 below (4005
    // − 3705, 3150 − 3000, 3705 − 3465).
    platform::gui::setTwipsRect(Image2, QRectF(3705, 3000, 1650, 705));
    imgSet1 = new PictureButton(this);
    imgSet2 = new PictureButton(this);
    for (PictureButton *b : {imgSet1, imgSet2}) {
        platform::gui::setControlKind(b, platform::gui::kind::image);
        platform::gui::setTwipsRect(b, QRectF(4005, 3150, 1050, 315)); // 70 x 21 pixels
    }
    const QString set = QStringLiteral("设置");
    imgSet1->setPicture(platform::gui::artwork::buttonFace(set, QColor(60, 120, 200), QSize(70, 21)));
    imgSet2->setPicture(platform::gui::artwork::buttonFace(set, QColor(60, 120, 200), QSize(70, 21), true));
    imgSet1->setPressedLook(false);
    imgSet2->hide();

    QObject::connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    QObject::connect(cmdQuit, &QPushButton::clicked, this, [this] { cmdQuit_Click(); });
    imgSet1->onMouseMove = [this] { imgSet1_MouseMove(); };
    Image2->onMouseMove = [this] { Image2_MouseMove(); };
    imgSet2->onClick = [this] { imgSet2_Click(); };
}

void frm数据存储提示::Form_Load() { centreOnScreen(); }

// Any unload mode other than platform::vbFormCode is cancelled, including the title-bar close.
void frm数据存储提示::Form_QueryUnload(int &cancel, int unloadMode)
{
    // Only the dialog's own commands close it.
    if (unloadMode != platform::vbFormCode)
        cancel = 1;
}

void frm数据存储提示::cmdOK_Click()
{
    // Success closes the prompt; failure keeps it open.
    if (SetDefaultDataStorage()) {
        Unload();
        return;
    }
    platform::MsgBox(defaultStorageFailedMessage(), platform::vbInformation, dataStorageMessageTitle());
    // From here on the user can end the program instead of setting a folder.
    cmdQuit->show();
}

void frm数据存储提示::imgSet2_Click()
{
    const QString path = BrowseForDataFolder();
    // A cancelled chooser yields an empty path, which is still passed on. SetChosenDataStorage
    // decides which case it becomes.
    switch (SetChosenDataStorage(path)) {
    case ChosenStorage::Cancelled:
        return;
    case ChosenStorage::Refused:
        platform::MsgBox(chosenStorageFailedMessage(), platform::vbInformation, dataStorageMessageTitle());
        return;
    case ChosenStorage::Set:
        // The message names the chosen path before the prompt closes.
        platform::MsgBox(chosenStorageDoneMessage(path), platform::vbInformation, dataStorageMessageTitle());
        Unload();
        return;
    }
}

// This ends the whole program with code 0, not just this prompt.
void frm数据存储提示::cmdQuit_Click() { platform::End(0); }

QString frm数据存储提示::BrowseForDataFolder()
{
    const std::optional<QString> chosen = platform::dialogs().chooseFolder(browseDataFolderTitle(), QString());
    // With no choice made, the result is an empty string.
    return chosen ? *chosen : QString();
}

void frm数据存储提示::imgSet1_MouseMove()
{
    imgSet2->show();
    imgSet2->raise();
    imgSet1->hide();
}

void frm数据存储提示::Image2_MouseMove()
{
    // Unlike the guide windows, this restacks on every move over the area, even when the normal
    // look already shows.
    imgSet1->show();
    imgSet1->raise();
    imgSet2->hide();
}
