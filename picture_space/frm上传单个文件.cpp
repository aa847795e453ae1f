/*
 * Lets the user choose one local file to replace a file already in the picture space, preview it,
 * turn a JPG or BMP in quarter turns, and upload it. cmdSearch_Click checks the chosen file's size
 * and picture validity, then shows either a fitted preview or a fixed word picture for Flash and
 * PNG. turn keeps mintQuarterTurns between -3 and 3 and redraws the preview from a saved BMP.
 * cmdUploadFiles_Click sends the file with the directory, name and address held in hidden labels
 * and applies the reply. It then calls RefreshThumbnail, which captures the fitted preview, writes
 * it as a JPG into the list cache and, when the manager window is open, shows it in the cell that
 * labIndex names.
 */
#include "picture_space/frm上传单个文件.h"

#include "core/dibsection.h"
#include "core/globals.h"
#include "core/jpegwriter.h"
#include "core/mainform.h"
#include "core/paths.h"
#include "core/picturefile.h"
#include "core/settings.h"
#include "picture_space/actions.h"
#include "picture_space/frmMyUploadFiles.h"
#include "picture_space/frm上传截屏提示.h"
#include "picture_space/replacelogic.h"
#include "picture_space/spacelogic.h"
#include "picture_space/widgets.h"
#include "platform/error.h"
#include "platform/gui/capture.h"
#include "platform/picture.h"
#include "platform/services.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QTransform>

#include <cmath>

using platform::setTwipsGeometry;
using platform::tw;

namespace {

// kFrame is the side, in twips, of the square frame that fitPreview fits pictures into;
// kPreviewSide is the pixel length of the longer side in turnedPreview.
constexpr int kFormWidth = 7200;
constexpr int kFormHeight = 3000;
constexpr int kFrame = 1500;
constexpr int kPreviewSide = 100;

// std::nearbyint uses the current rounding mode, which by default sends halves to the even
// neighbour: 2.5 gives 2 and 3.5 gives 4.
qint64 roundEven(double v) { return qint64(std::nearbyint(v)); }

// Paths inside the user's folder gstrUserPath, used for the temporary BMP and JPG files below.
QString userFile(const QString &name) { return core::paths::join(gstrUserPath, name); }

} // namespace

frm上传单个文件::frm上传单个文件()
{
    setWindowTitle(QStringLiteral("上传文件"));
    setFixedSize(tw(kFormWidth), tw(kFormHeight));

    // Never shown: turn reads back its black Window colour as the fill behind a turned preview.
    picBackColor = new QFrame(this);
    picBackColor->hide();
    QPalette black = picBackColor->palette();
    black.setColor(QPalette::Window, Qt::black);
    picBackColor->setPalette(black);

    picView = new QFrame(this);
    picView->setFrameShape(QFrame::StyledPanel);
    setTwipsGeometry(picView, 120, 120, kFrame, kFrame);
    imgView = new QLabel(picView);
    imgView->setScaledContents(true);
    setTwipsGeometry(imgView, 0, 0, kFrame, kFrame);
    // Hidden, over the same frame; it only holds the last turned or captured image until
    // RefreshThumbnail clears it.
    picPreview = new QLabel(this);
    setTwipsGeometry(picPreview, 120, 120, kFrame, kFrame);
    picPreview->hide();

    Label3 = new QLabel(QStringLiteral("注：重新上传的文件的格式必须与所更新的文件的格式一致。"), this);
    setTwipsGeometry(Label3, 1800, 120, 5300, 270);
    txtPath = new QLineEdit(this);
    setTwipsGeometry(txtPath, 1800, 480, 4080, 330);
    cmdSearch = new QPushButton(QStringLiteral("浏览..."), this);
    setTwipsGeometry(cmdSearch, 5940, 450, 1140, 390);
    Label2 = new QLabel(QStringLiteral("顺时针旋转90度："), this);
    setTwipsGeometry(Label2, 1800, 1005, 1700, 270);
    cmdRight = new QPushButton(QStringLiteral("顺时针旋转90度"), this);
    setTwipsGeometry(cmdRight, 3500, 945, 1700, 390);
    Label1 = new QLabel(QStringLiteral("逆时针旋转90度："), this);
    setTwipsGeometry(Label1, 1800, 1455, 1700, 270);
    cmdLeft = new QPushButton(QStringLiteral("逆时针旋转90度"), this);
    setTwipsGeometry(cmdLeft, 3500, 1395, 1700, 390);
    // Turning is allowed only after a JPG or BMP is chosen; cmdSearch_Click enables both buttons
    // and cmdReSelect_Click disables them again.
    cmdLeft->setEnabled(false);
    cmdRight->setEnabled(false);
    labSelectInfo = new QLabel(this);
    labSelectInfo->setWordWrap(true);
    QPalette red = labSelectInfo->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    labSelectInfo->setPalette(red);
    setTwipsGeometry(labSelectInfo, 120, 1800, 6960, 480);

    cmdReSelect = new QPushButton(QStringLiteral("&R.重新选择"), this);
    setTwipsGeometry(cmdReSelect, 2400, 2400, 1500, 420);
    cmdUploadFiles = new QPushButton(QStringLiteral("&U.上 传"), this);
    setTwipsGeometry(cmdUploadFiles, 4020, 2400, 1500, 420);
    cmdCloseUpload = new QPushButton(QStringLiteral("&C.关 闭"), this);
    setTwipsGeometry(cmdCloseUpload, 5640, 2400, 1440, 420);

    // Hidden state read by the upload: labIndex names the manager cell to refresh and starts at
    // "0", and the other three supply the directory, name and address sent with the file.
    labIndex = picture_space::hiddenLabel(this, QStringLiteral("0"));
    labWebDir = picture_space::hiddenLabel(this);
    labFileName = picture_space::hiddenLabel(this);
    labWebPath = picture_space::hiddenLabel(this);

    picWait = new QFrame(this);
    picture_space::makeNotePanel(picWait);
    setTwipsGeometry(picWait, 0, 0, 4500, 1020);
    imgWait = new QLabel(picWait);
    imgWait->setPixmap(QApplication::style()->standardIcon(QStyle::SP_ArrowUp).pixmap(tw(360), tw(360)));
    setTwipsGeometry(imgWait, 180, 180, 360, 360);
    labUploadFinish = new QLabel(QStringLiteral("正在上传，请您稍候..."), picWait);
    setTwipsGeometry(labUploadFinish, 720, 180, 3600, 270);
    labUploadNow = new QLabel(picWait);
    setTwipsGeometry(labUploadNow, 720, 540, 3600, 270);
    picWait->hide();

    QObject::connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    QObject::connect(cmdLeft, &QPushButton::clicked, this, [this] { cmdLeft_Click(); });
    QObject::connect(cmdRight, &QPushButton::clicked, this, [this] { cmdRight_Click(); });
    QObject::connect(cmdReSelect, &QPushButton::clicked, this, [this] { cmdReSelect_Click(); });
    QObject::connect(cmdUploadFiles, &QPushButton::clicked, this, [this] { cmdUploadFiles_Click(); });
    QObject::connect(cmdCloseUpload, &QPushButton::clicked, this, [this] { cmdCloseUpload_Click(); });
    centreAboveMiddle();
}

void frm上传单个文件::Form_Load()
{
    mintQuarterTurns = 0;
    // Centres the wait panel in the fixed-size form and clears any earlier turn count.
    picWait->move((width() - picWait->width()) / 2, (height() - picWait->height()) / 2);
}

void frm上传单个文件::fitPreview(const QString &path)
{
    // A file that does not load gives an empty image, so imgView is cleared and shrinks to zero
    // size at the frame's centre.
    const platform::Picture picture = platform::LoadPicture(path);
    const QImage image = picture ? picture->Handle() : QImage();
    const qint64 w = qint64(image.width()) * platform::twipsPerPixel;
    const qint64 h = qint64(image.height()) * platform::twipsPerPixel;
    qint64 fw = w;
    qint64 fh = h;
    // The longer side is scaled down to kFrame and the ratio kept: 3000 by 2000 twips becomes 1500
    // by 1000, and 1200 by 3000 becomes 600 by 1500; a picture that fits keeps its own size.
    if (w > kFrame || h > kFrame) {
        if (w > kFrame) {
            fw = kFrame;
            fh = roundEven(double(h) * kFrame / double(w));
            // This happens only for a picture taller than wide: 2000 by 4000 first gives a height
            // of 3000, so the height is held at 1500 and the width becomes 750.
            if (fh > kFrame) {
                fh = kFrame;
                fw = roundEven(double(w) * kFrame / double(h));
            }
        } else {
            fh = kFrame;
            fw = roundEven(double(w) * kFrame / double(h));
        }
    }
    imgView->setPixmap(QPixmap::fromImage(image));
    const int pw = tw(int(fw));
    const int ph = tw(int(fh));
    // imgView scales its contents, so the pixmap is drawn at the fitted size, centred in picView.
    imgView->setGeometry((picView->width() - pw) / 2, (picView->height() - ph) / 2, pw, ph);
}

void frm上传单个文件::cmdSearch_Click()
{
    // The last three letters of the stored file's address, in lower case, are passed to
    // replaceFilter to build the dialog's filter.
    const QString ext3 = labWebPath->text().right(3).toLower();
    platform::FileDialogRequest request;
    request.filter = picture_space::replaceFilter(ext3);
    // The form stays disabled while the dialog is open; a cancel or a dialog that throws
    // re-enables it and changes nothing.
    setEnabled(false);
    std::optional<QString> chosen;
    try {
        chosen = platform::dialogs().openFile(request);
    } catch (...) {
    }
    if (!chosen) {
        setEnabled(true);
        return;
    }
    try {
        txtPath->setText(*chosen);
        const QString path = txtPath->text();
        // Every file test uses the trimmed path; a missing file is reported and the box is
        // emptied.
        if (!QFileInfo(path.trimmed()).isFile()) {
            platform::MsgBox(picture_space::replaceMissingFileMessage(path), platform::vbInformation, QString());
            txtPath->clear();
        } else {
            const qint64 bytes = QFileInfo(path.trimmed()).size();
            // The size rule is checked once and steers each branch below: Flash files and oversize
            // files skip the picture check, and the oversize message then comes from the branch
            // for their extension.
            const bool refused = picture_space::replaceSizeRefused(bytes);
            const QString ext = picture_space::lowerExtension(path);
            if (ext != QLatin1String(".swf") && !refused && !core::CheckPictureFile(path)) {
                // A file that is no whole picture is refused with its name: nothing to upload.
                txtPath->clear();
            } else if (ext == QLatin1String(".swf") || ext == QLatin1String(".png")) {
                if (!refused) {
                    const bool flash = ext == QLatin1String(".swf");
                    // The fixed pictures "swf1" and "png1" stand for the file.
                    imgView->setPixmap(picture_space::wordPicture(
                        flash ? QStringLiteral("Flash") : QStringLiteral("PNG"),
                        flash ? QColor(0x33, 0x33, 0x33) : QColor(0x30, 0x70, 0xB0), Qt::white, tw(kFrame), tw(kFrame)));
                    imgView->setObjectName(flash ? QStringLiteral("swf1") : QStringLiteral("png1"));
                    picView->show();
                } else {
                    platform::MsgBox(picture_space::replaceOversizeMessage(path, false), platform::vbInformation, QString());
                    txtPath->clear();
                }
            } else if (ext == QLatin1String(".jpg") || ext == QLatin1String(".gif") || ext == QLatin1String(".bmp")) {
                if (refused) {
                    platform::MsgBox(picture_space::replaceOversizeMessage(path, true), platform::vbInformation, QString());
                    txtPath->clear();
                } else {
                    // GIF files are previewed but not turned; only JPG and BMP enable the two turn
                    // buttons.
                    if (ext != QLatin1String(".gif")) {
                        cmdLeft->setEnabled(true);
                        cmdRight->setEnabled(true);
                    }
                    // An empty object name marks a real preview, as opposed to the swf1 and png1
                    // marks set above.
                    imgView->setObjectName(QString());
                    fitPreview(path.trimmed());
                }
            }
        }
        // Each finished choice starts unturned, whatever the previous file was turned to.
        mintQuarterTurns = 0;
        setEnabled(true);
    } catch (const platform::VbError &e) {
        setEnabled(true);
        platform::MsgBox(QStringLiteral("错误！ ") + e.description(), platform::vbInformation, QStringLiteral("提示"));
    } catch (const std::exception &e) {
        setEnabled(true);
        platform::MsgBox(QStringLiteral("错误！ ") + QString::fromLocal8Bit(e.what()), platform::vbInformation,
                         QStringLiteral("提示"));
    }
}

QImage frm上传单个文件::turnedPreview(const QImage &source, int angle, const QColor &back)
{
    // Scales so the longer side is kPreviewSide pixels: 400 by 300 gives a factor of 4 and 100 by
    // 75; each side is kept at one pixel or more.
    auto toSide = [](const QImage &image) {
        const int w = image.width();
        const int h = image.height();
        const float a = float(std::max(w, h)) / float(kPreviewSide);
        const int c = int(roundEven(double(float(w) / a)));
        const int d = int(roundEven(double(float(h) / a)));
        return image.scaled(std::max(1, c), std::max(1, d), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    QImage preview = toSide(source.convertToFormat(QImage::Format_RGB32));
    if (angle == 0)
        return preview;
    // A quarter turn makes the 100 by 75 preview 75 by 100; it is drawn over a canvas filled with
    // the back colour, giving an RGB32 image, and scaled again so its longer side is 100.
    const QImage turned = preview.transformed(QTransform().rotate(angle), Qt::SmoothTransformation);
    QImage out(turned.size(), QImage::Format_RGB32);
    out.fill(back);
    QPainter painter(&out);
    painter.drawImage(0, 0, turned);
    painter.end();
    return toSide(out);
}

void frm上传单个文件::turn(int step, QPushButton *button)
{
    // The pressed button is disabled while the turn runs and re-enabled on every path out.
    button->setEnabled(false);
    // The box takes typing: a file there that is no picture is refused as at the choice.
    const QString path = txtPath->text();
    if (QFileInfo(path.trimmed()).isFile() && !core::CheckPictureFile(path)) {
        button->setEnabled(true);
        return;
    }
    try {
        const platform::Picture source = platform::LoadPicture(path);
        if (source) {
            // The count runs from -3 to 3, and four turns either way return it to 0: three left
            // presses give -3, which is -270 degrees.
            mintQuarterTurns += step;
            if (mintQuarterTurns == 4 || mintQuarterTurns == -4)
                mintQuarterTurns = 0;
            // Each turn rotates the loaded source file by the whole count, not the previous
            // preview.
            const QImage turned =
                turnedPreview(source->Handle(), mintQuarterTurns * 90, picBackColor->palette().color(QPalette::Window));
            picPreview->setPixmap(QPixmap::fromImage(turned));
            // The turned image is saved as savepic.bmp in the user folder and shown through
            // fitPreview; the upload receives the rotation only as the count set in labRotation.
            const QString saved = userFile(QStringLiteral("savepic.bmp"));
            if (turned.save(saved, "BMP"))
                fitPreview(saved);
        }
    } catch (...) {
        // The preview stays as far as it got.
    }
    button->setEnabled(true);
}

void frm上传单个文件::cmdRight_Click() { turn(1, cmdRight); }

void frm上传单个文件::cmdLeft_Click() { turn(-1, cmdLeft); }

// Returns the form to its state before any choice and re-enables the browse button, which an
// upload disables.
void frm上传单个文件::cmdReSelect_Click()
{
    imgView->clear();
    txtPath->clear();
    txtPath->setToolTip(QString());
    cmdSearch->setEnabled(true);
    cmdLeft->setEnabled(false);
    cmdRight->setEnabled(false);
    picWait->hide();
    mintQuarterTurns = 0;
}

void frm上传单个文件::cmdUploadFiles_Click()
{
    // While user setting 37 is empty, the main form's labUploadJM is set to "3" and the screenshot
    // prompt is shown modally before the upload goes on.
    if (core::GetUserSetting(37).isEmpty()) {
        core::mainform::labUploadJM.set(QStringLiteral("3"));
        frm上传截屏提示::instance().Show(platform::vbModal);
    }
    // The wait panel is raised and painted before the send, which runs on this thread, so it is
    // visible while the upload runs.
    repaint();
    cmdSearch->setEnabled(false);
    cmdUploadFiles->setEnabled(false);
    labUploadFinish->setText(QStringLiteral("正在上传，请您稍候..."));
    picWait->show();
    picWait->raise();
    picWait->repaint();

    const QString path = txtPath->text().trimmed();
    // An empty box sends nothing: the panel is hidden again and only the upload button is
    // re-enabled, while browsing stays off until a reselection.
    if (!path.isEmpty()) {
        labUploadNow->setText(path);
        const QString ext = picture_space::lowerExtension(path);
        // A file gone by now is reported by the upload itself.
        const qint64 bytes = QFileInfo(path).isFile() ? QFileInfo(path).size() : 0;
        // A file that has gone by now counts as 0 bytes here; an oversize file is refused in the
        // red note and not sent.
        if (picture_space::replaceSizeRefused(bytes)) {
            labSelectInfo->setText(picture_space::replaceUploadOversizeText());
        } else {
            // Only JPG and BMP carry the quarter-turn count, which reaches the upload through the
            // main form's labRotation.
            if (ext == QLatin1String(".jpg") || ext == QLatin1String(".bmp"))
                core::mainform::labRotation.set(QString::number(mintQuarterTurns));
            const QString reply =
                picture_space::sendReplacement(path, labWebDir->text(), labFileName->text(), labWebPath->text());
            // If a success reply fails or throws when applied, the code falls through to hiding
            // the panel and re-enabling the upload button, so the user can try again.
            if (picture_space::isReplaceSuccess(reply)) {
                bool applied = false;
                try {
                    applied = picture_space::applyReplaceReply(reply, labWebDir->text(), labWebPath->text());
                } catch (...) {
                    platform::MsgBox(picture_space::unexpectedErrorMessage(), platform::vbInformation,
                                     QStringLiteral("提示"));
                }
                if (applied) {
                    // gintDlgState is set to 99 only after a replacement has been applied, before
                    // the thumbnail refresh and the unload.
                    gintDlgState = 99;
                    picWait->hide();
                    repaint();
                    RefreshThumbnail(path);
                    platform::MsgBox(picture_space::replaceSucceededMessage(), platform::vbInformation,
                                     QStringLiteral("提示"));
                    Unload();
                    return;
                }
            } else if (reply == picture_space::replaceNotPictureAnswer()) {
                // The refusal the choice gives, for a path typed into the box.
                platform::MsgBox(core::notPictureMessage(path), platform::vbInformation, QStringLiteral("提示"));
            } else {
                platform::MsgBox(picture_space::replaceReplyMessage(reply), platform::vbInformation, QStringLiteral("提示"));
            }
        }
    }
    picWait->hide();
    cmdUploadFiles->setEnabled(true);
}

bool frm上传单个文件::RefreshThumbnail(const QString &path)
{
    try {
        const QString ext = picture_space::lowerExtension(path);
        // Only JPG, BMP and GIF get a new thumbnail; for Flash and PNG no capture is made and the
        // call returns false.
        if (ext != QLatin1String(".jpg") && ext != QLatin1String(".bmp") && ext != QLatin1String(".gif"))
            return false;
        fitPreview(path);
        // The preview frame's own rendering of the picture, at the size it shows.
        const platform::Picture captured = platform::gui::CaptureWindow(
            picView, false, imgView->x(), imgView->y(), imgView->width(), imgView->height());
        // A failed capture, or a failed BMP save below, returns false and leaves the cache
        // untouched.
        if (!captured)
            return false;
        const QString bmp = userFile(QStringLiteral("temp.bmp"));
        const QString jpg = userFile(QStringLiteral("temp.jpg"));
        if (!captured->Handle().save(bmp, "BMP"))
            return false;
        picPreview->setPixmap(QPixmap::fromImage(captured->Handle()));
        // An old temp.jpg must never pass for the new thumbnail.
        QFile::remove(jpg);
        // The capture goes through the BMP file into a DIB section and is written as a JPG at
        // quality 95; the BMP is then removed.
        core::cDIBSection dib;
        dib.CreateFromPicture(platform::LoadPicture(bmp));
        core::SaveDIBToJPG(dib, jpg, 95);
        QFile::remove(bmp);
        bool shown = false;
        // No JPG means the conversion failed: nothing is copied, the preview is cleared and false
        // is returned.
        if (QFile::exists(jpg)) {
            // The file's own name, as the list cache keeps it: the stored extension in its own
            // letter case (the address ends with the name), so that no second file stands beside it.
            const QString cache = picture_space::listCachePath(gstrUserPath, labWebDir->text(),
                                                               labFileName->text() + labWebPath->text().right(4));
            if (cache.isEmpty()) {
                QFile::remove(jpg);
                return false;
            }
            // The old cache file is removed first because QFile::copy does not overwrite; the
            // temporary JPG is removed whether or not the copy succeeds.
            QFile::remove(cache);
            const bool copied = QFile::copy(jpg, cache);
            QFile::remove(jpg);
            if (!copied)
                return false;
            // The manager's pictures are updated only when frmMyUploadFiles::exists() reports it;
            // otherwise the new cache file alone stands and false is returned.
            if (frmMyUploadFiles::exists()) {
                frmMyUploadFiles &manager = frmMyUploadFiles::instance();
                const int index = labIndex->text().toInt();
                QLabel *target = nullptr;
                QWidget *frame = nullptr;
                // "15" is one past the last thumbnail cell and names the list tab's preview,
                // imgFileView in picGrdView; 0 to 14 name a cell; any other number updates no
                // picture, though the cache is already replaced.
                if (labIndex->text() == QLatin1String("15")) {
                    target = manager.imgFileView;
                    frame = manager.picGrdView;
                } else if (index >= 0 && index < frmMyUploadFiles::kCells) {
                    target = manager.imgView[std::size_t(index)];
                    frame = manager.picView[std::size_t(index)];
                }
                const platform::Picture thumbnail = platform::LoadPicture(cache);
                if (target && thumbnail) {
                    target->setPixmap(QPixmap::fromImage(thumbnail->Handle()));
                    // The label takes the thumbnail's own pixel size and is centred in its frame.
                    target->resize(thumbnail->widthPx(), thumbnail->heightPx());
                    target->move((frame->width() - target->width()) / 2, (frame->height() - target->height()) / 2);
                    shown = true;
                }
            }
        }
        picPreview->clear();
        return shown;
    } catch (...) {
        return false;
    }
}

void frm上传单个文件::cmdCloseUpload_Click() { Unload(); }
