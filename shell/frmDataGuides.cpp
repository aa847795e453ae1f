/*
 * Builds two instruction windows, one for backing up the user's data folder and one for restoring
 * it, on a shared frame. buildFrame places the title, folder picture, path label, open-folder
 * picture button with its hover area and rule, and close button. Each constructor then adds its
 * own text rows in kLine steps, and connectFrame wires identical handler names on both. On every
 * opening, Form_Load fills the path and the user-dependent rows from gstrDataPath and gUserName.
 * The guide functions supply fragments that finish sentences begun on neighbouring rows.
 */
#include "shell/frmDataGuides.h"

#include "core/globals.h"
#include "platform/services.h"
#include "shell/launchers.h"
#include "platform/gui/layout.h"
#include "platform/gui/artwork.h"

using namespace shell;

namespace shell::guide {

QString backupCopyName(const QString &user)
{
    // The text starts mid-sentence: it completes the backup window's row above it, with the user
    // name inserted.
    return QStringLiteral("件夹“") + user + QStringLiteral("”拷贝出来即可。");
}

QString restorePath1(const QString &path)
{
    return QStringLiteral("据存储文件夹(") + path + QStringLiteral(")中。");
}

QStringList restoreNames(const QString &user)
{
    // Entry i goes to labName[i], so the seven entries must keep this order and count. The rows
    // they fill in the restore window are not consecutive.
    return {
        QStringLiteral("2、在打开的文件夹里查找子文件夹“") + user + QStringLiteral("”，找到后"),
        QStringLiteral("把此子文件重新命名为“") + user + QStringLiteral("_old”。"),
        QStringLiteral("3、把之前备份出来的文件夹“") + user + QStringLiteral("”拷贝到打开的数"),
        QStringLiteral("误，删除步骤2中所修改名称的子文件夹“") + user + QStringLiteral("_old”。"),
        QStringLiteral("注：若发现还原有误，则可删除子文件夹“") + user + QStringLiteral("”，然后把子文件"),
        QStringLiteral("夹“") + user + QStringLiteral("_old”重命为“") + user + QStringLiteral("”，以便恢复数据。"),
        QStringLiteral("夹“") + user + QStringLiteral("”，在步骤4时只需退出重新登录即可。"),
    };
}

} // namespace shell::guide

namespace {

// Window width, left edge of the text column and row pitch, all in twips.
constexpr double kWidth = 8400;
constexpr double kLeft = 1080; // the text column, right of the folder picture
constexpr double kLine = 300;

QLabel *line(QWidget *parent, const QString &text, double top, const QString &colour = QString())
{
    // Each row runs from kLeft to 240 twips short of the right edge, so it is 8400 − 1080 − 240 =
    // 7080 wide.
    QLabel *l = platform::gui::placeLabel(parent, text, QRectF(kLeft, top, kWidth - kLeft - 240, 255));
    if (!colour.isEmpty())
        l->setStyleSheet(QStringLiteral("color: %1;").arg(colour));
    return l;
}

// The window frame and the controls both windows share; the open-folder button at buttonTop,
// the close button at the bottom of a window of the given height.
void buildFrame(platform::FormBase &w, guide::FolderControls &c, const QString &caption, double height,
                double buttonTop)
{
    w.setWindowTitle(caption);
    // A fixed border without a control box: the title bar has no close, minimise or maximise.
    w.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    w.setFont(QFont(QStringLiteral("宋体"), 9));
    w.setAutoFillBackground(true);
    QPalette pal = w.palette();
    pal.setColor(QPalette::Window, Qt::white);
    w.setPalette(pal);
    platform::gui::setTwipsRect(&w, QRectF(0, 0, kWidth, height));
    w.setFixedSize(w.size());

    c.Image1 = platform::gui::placeControl(new platform::gui::ImageBox(&w), platform::gui::kind::image, QRectF(240, 300, 720, 720));
    c.Image1->setPicture(platform::gui::artwork::folderPicture(QSize(48, 48)));
    // Placeholder text until Form_Load sets the real folder path.
    c.labPath = line(&w, QStringLiteral("D:\\Kestrune数据"), 300 + kLine, QStringLiteral("#0000ff"));

    // Image2 is created before the buttons so they stack above it. It extends 300 twips past the
    // button left and right and 150 above and below (3150 = 2550 + 600, 615 = 315 + 300), so
    // pointer moves around the button land on it.
    c.Image2 = platform::gui::placeControl(new HoverArea(&w), platform::gui::kind::image, QRectF(kLeft - 300, buttonTop - 150, 3150, 615));
    c.imgSet1 = new PictureButton(&w);
    c.imgSet2 = new PictureButton(&w);
    const QString open = QStringLiteral("打开数据存储文件夹");
    for (PictureButton *b : {c.imgSet1, c.imgSet2})
        platform::gui::placeControl(b, platform::gui::kind::image, QRectF(kLeft, buttonTop, 2550, 315)); // 170 x 21 pixels
    c.imgSet1->setPicture(platform::gui::artwork::buttonFace(open, QColor(60, 120, 200), QSize(170, 21)));
    c.imgSet2->setPicture(platform::gui::artwork::buttonFace(open, QColor(60, 120, 200), QSize(170, 21), true));
    c.imgSet1->setPressedLook(false);
    // Both looks share one rectangle; only imgSet1 shows at first.
    c.imgSet2->hide();

    c.Image3 = platform::gui::placeControl(new platform::gui::ImageBox(&w), platform::gui::kind::image, QRectF(240, buttonTop + 480, kWidth - 480, 15));
    // The rule is 7920 twips wide, which at 15 twips per pixel is the 528-pixel width of this
    // pixmap.
    QPixmap rule(int((kWidth - 480) / 15), 1);
    rule.fill(QColor(210, 210, 210));
    c.Image3->setPicture(rule);

    auto *close = new QPushButton(QStringLiteral("&C.关 闭"), &w);
    close->setAutoDefault(false);
    // The close button sits 360 twips from the right and 240 from the bottom: left = 8400 − 1230 −
    // 360 = 6810, top = height − 645.
    c.cmdClose = platform::gui::placeControl(close, platform::gui::kind::commandButton, QRectF(kWidth - 1230 - 360, height - 405 - 240, 1230, 405));
}

void openFolder(const QLabel *labPath)
{
    // The folder opened is the label's current text, as Form_Load last set it.
    if (!OpenDataStorageFolder(labPath->text()))
        platform::MsgBox(openDataFolderFailedMessage(), platform::vbInformation, QStringLiteral("提示"));
}

void highlightedLook(guide::FolderControls &c)
{
    c.imgSet2->show();
    // raise keeps the highlighted picture above its twin at the same place.
    c.imgSet2->raise();
    c.imgSet1->hide();
}

void normalLook(guide::FolderControls &c)
{
    // This returns at once when the normal look is already showing, so repeated moves over Image2
    // do not restack the buttons.
    if (c.imgSet2->isHidden())
        return;
    c.imgSet1->show();
    c.imgSet1->raise();
    c.imgSet2->hide();
}

// This works for both windows because they share FolderControls and the same handler names. The
// hover and click hooks are callback members, not signals.
template <class W>
void connectFrame(W *w)
{
    QObject::connect(w->cmdClose, &QPushButton::clicked, w, [w] { w->cmdClose_Click(); });
    w->imgSet1->onMouseMove = [w] { w->imgSet1_MouseMove(); };
    w->Image2->onMouseMove = [w] { w->Image2_MouseMove(); };
    w->imgSet2->onClick = [w] { w->imgSet2_Click(); };
}

} // namespace

// ---- backup ---------------------------------------------------------------------------------

frm数据备份::frm数据备份()
{
    // Five rows from 300 put the button at 1920, and the three notes start two rows below it at
    // 2520. The height comes to 1920 + 600 + 1200 + 840 = 4560.
    const double buttonTop = 300 + 5 * kLine + 120;
    buildFrame(*this, *this, QStringLiteral("数据备份—操作说明"), buttonTop + 2 * kLine + 4 * kLine + 840, buttonTop);
    Label1.push_back(line(this, QStringLiteral("您在本台电脑中设置的数据存储文件夹是："), 300));
    Label1.push_back(line(this, QStringLiteral("备份数据只需您把数据存储文件夹下与您的用户名同名的子文"), 300 + 2 * kLine));
    // Form_Load fills this row with the user's folder name, completing the sentence of the row
    // above.
    labCopyName = line(this, QString(), 300 + 3 * kLine);
    Label1.push_back(line(this, QStringLiteral("注：建议拷贝到U盘或者用压缩软件压缩后上传到网盘、电子邮箱等非本机介质上。"),
                          300 + 4 * kLine, QStringLiteral("#ff8000")));
    const double notes = buttonTop + 2 * kLine;
    Label1.push_back(line(this, QStringLiteral("Kestrune数据存储文件夹用于存储您在装修过程中产生的模板数据等，"), notes));
    Label1.push_back(line(this, QStringLiteral("此文件夹极其重要，若数据丢失将会导致很多工作重做，平时应经常"), notes + kLine));
    Label1.push_back(line(this, QStringLiteral("备份此文件夹，更换电脑时需把此文件夹拷贝到所更换的电脑上。"), notes + 2 * kLine));
    connectFrame(this);
}

void frm数据备份::Form_Load()
{
    centreOnScreen();
    labPath->setText(gstrDataPath);
    labCopyName->setText(guide::backupCopyName(gUserName));
}

void frm数据备份::imgSet2_Click() { openFolder(labPath); }
void frm数据备份::cmdClose_Click() { Unload(); }
void frm数据备份::imgSet1_MouseMove() { highlightedLook(*this); }
void frm数据备份::Image2_MouseMove() { normalLook(*this); }

// ---- restore --------------------------------------------------------------------------------

frm数据还原::frm数据还原()
{
    // Here buttonTop is 1620 and the rows below the button start at 2100. Eleven rows give a
    // window height of 2100 + 3300 + 840 = 6240.
    const double buttonTop = 300 + 4 * kLine + 120;
    const double after = buttonTop + 480; // the lines below the button
    buildFrame(*this, *this, QStringLiteral("数据还原—操作说明"), after + 11 * kLine + 840, buttonTop);
    // The rule under the button is not part of this window's design.
    Image3->hide();
    Label1.push_back(line(this, QStringLiteral("您在本台电脑中设置的数据存储文件夹是："), 300));
    Label1.push_back(line(this, QStringLiteral("请严格按以下步骤还原您备份的数据："), 300 + 2 * kLine));
    Label1.push_back(line(this, QStringLiteral("1、打开本台电脑中的数据存储文件夹(点击下面的按钮即可打开)。"), 300 + 3 * kLine));
    // Seven empty slots let the rows be created out of index order; Form_Load writes each one from
    // restoreNames.
    labName.assign(7, nullptr);
    labName[0] = line(this, QString(), after);
    labName[1] = line(this, QString(), after + kLine);
    labName[2] = line(this, QString(), after + 2 * kLine);
    labPath1 = line(this, QString(), after + 3 * kLine);
    Label1.push_back(line(this, QStringLiteral("注：此拷贝回来的文件夹必须与您的用户名同名，否则无法使用还原回来的数据。"),
                          after + 4 * kLine, QStringLiteral("#ff8000")));
    Label1.push_back(line(this, QStringLiteral("4、退出Kestrune软件，重新登录后查看并确认所还原的数据确实无"), after + 5 * kLine));
    labName[3] = line(this, QString(), after + 6 * kLine);
    labName[4] = line(this, QString(), after + 7 * kLine, QStringLiteral("#ff8000"));
    labName[5] = line(this, QString(), after + 8 * kLine, QStringLiteral("#ff8000"));
    Label1.push_back(line(this, QStringLiteral("PS：您若对还原的数据非常有把握，则在步骤2时可直接删除子文件"), after + 9 * kLine));
    labName[6] = line(this, QString(), after + 10 * kLine);
    connectFrame(this);
}

void frm数据还原::Form_Load()
{
    centreOnScreen();
    labPath->setText(gstrDataPath);
    // labPath1 is built from the label set on the line before, so these two lines must stay in
    // this order.
    labPath1->setText(guide::restorePath1(labPath->text()));
    const QStringList names = guide::restoreNames(gUserName);
    // The loop needs restoreNames to return at least labName.size() entries.
    for (int i = 0; i < int(labName.size()); ++i)
        labName[i]->setText(names[i]);
}

void frm数据还原::imgSet2_Click() { openFolder(labPath); }
void frm数据还原::cmdClose_Click() { Unload(); }
void frm数据还原::imgSet1_MouseMove() { highlightedLook(*this); }
void frm数据还原::Image2_MouseMove() { normalLook(*this); }
