/*
 * Builds the background gallery dialog: twenty built-in textures placed on a panel taller than its
 * viewport and scrolled by a vertical bar, a frame around the chosen texture, and a browse command
 * for a picture of the user's own. The choice lives in the hidden labSelectIndex caption: a click
 * moves the frame and writes the index, and OK reads it back. The mode in gstrImgPara(0) decides
 * whether a picture goes to the crop dialog or becomes a file whose path is in cell 2. The paths
 * that hand something over set cell 1 to "1" and then Unload() the dialog.
 */
#include "picture_tools/backgallery.h"

#include "core/fileio.h"
#include "core/globals.h"
#include "core/jpegwriter.h"
#include "core/paths.h"
#include "core/picturefile.h"
#include "core/vb.h"
#include "picture_tools/cropdialog.h"
#include "platform/error.h"
#include "platform/picture.h"
#include "platform/services.h"

#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QFileInfo>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

// The resources live in this static library; they are registered on first use.
static void initGalleryResources() { Q_INIT_RESOURCE(backgallery); }

namespace picture_tools {

const std::vector<GalleryTexture> &GalleryTextures()
{
    // The list is built once, on the first call; each resource name pads the index to two digits,
    // so index 3 with "gif" gives ":/backgallery/textures/back03.gif".
    static const std::vector<GalleryTexture> list = [] {
        struct Row {
            const char *format;
            int w, h, left, top;
        };
        // Each row gives the format, width, height, left and top in picBox pixels; the lowest
        // picture, index 19, reaches 672 + 91 = 763, below the 561-pixel viewport, which is why
        // picBox is 800 high and scrolled.
        static const Row rows[kGalleryCount] = {
            {"jpg", 128, 64, 18, 38},   {"jpg", 128, 128, 185, 11}, {"jpg", 96, 96, 355, 26},
            {"gif", 127, 79, 493, 36},  {"jpg", 128, 128, 651, 11}, {"gif", 98, 48, 25, 188},
            {"gif", 80, 80, 191, 176},  {"gif", 140, 72, 321, 178}, {"gif", 84, 90, 509, 168},
            {"jpg", 150, 152, 641, 160}, {"jpg", 200, 200, 24, 287}, {"jpg", 240, 163, 551, 325},
            {"jpg", 221, 177, 278, 299}, {"jpg", 112, 97, 30, 512}, {"gif", 133, 120, 211, 510},
            {"gif", 66, 66, 422, 538},  {"gif", 40, 91, 555, 521},  {"gif", 150, 150, 640, 498},
            {"gif", 91, 88, 43, 672},   {"jpg", 100, 91, 211, 672},
        };
        std::vector<GalleryTexture> out;
        for (int i = 0; i < kGalleryCount; ++i) {
            const Row &r = rows[i];
            out.push_back({QStringLiteral(":/backgallery/textures/back%1.%2")
                               .arg(i, 2, 10, QLatin1Char('0'))
                               .arg(QLatin1String(r.format)),
                           r.format, QRect(r.left, r.top, r.w, r.h)});
        }
        return out;
    }();
    return list;
}

QRect SelectionFrame(const QRect &picture)
{
    // For example the picture at (185, 11) of 128 x 128 gets the frame at (182, 8) of 135 x 135.
    return QRect(picture.left() - 3, picture.top() - 3, picture.width() + 7, picture.height() + 7);
}

qint64 OwnFileSizeUnits(qint64 bytes)
{
    // For example 512,000 bytes give 500 - 1 = 499, and 1,536 bytes give 0.5, which rounds to 0.
    return qint64(vb::RoundHalfEven(double(bytes) / 1024.0 - 1.0));
}

// Because 500.5 rounds to even 500, the largest accepted length is 513,536 bytes; 513,537 bytes
// give 501 and are refused.
bool OwnFileAccepted(qint64 bytes) { return OwnFileSizeUnits(bytes) <= 500; }

QString OwnFileTooLargeMessage(const QString &path)
{
    // The path is trimmed, and the note follows after two CR line breaks.
    return QStringLiteral("错误！文件：") + vb::Trim(path) + QStringLiteral(" 的大小超出500K，无法上传。") + QStringLiteral("\r\r")
           + QStringLiteral("注：为了不影响网页的打开速度，只支持小于500K的背景图片上传。");
}

void GalleryImage::mousePressEvent(QMouseEvent *event)
{
    // A release counts as a click only after a left press on this picture.
    m_pressed = event->button() == Qt::LeftButton;
}

void GalleryImage::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the picture cancels the click.
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click && clicked)
        clicked(m_index);
}

void GalleryImage::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Clearing the press flag keeps the release that follows a double click from also sending a
    // single click.
    m_pressed = false;
    if (event->button() == Qt::LeftButton && doubleClicked)
        doubleClicked(m_index);
}

} // namespace picture_tools

namespace {

using picture_tools::GalleryTextures;

// The gallery's own 32 x 32 pointer: an arrow with a small framed picture at its tail.
QCursor galleryCursor()
{
    QPixmap pm(32, 32);
    // A transparent fill leaves only the drawn arrow and picture visible around the pointer.
    pm.fill(Qt::transparent);
    {
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        QPolygonF arrow;
        arrow << QPointF(1, 1) << QPointF(1, 17) << QPointF(5, 13) << QPointF(8, 20) << QPointF(11, 19)
              << QPointF(8, 12) << QPointF(13, 12);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(Qt::white);
        p.drawPolygon(arrow);
        p.setBrush(QColor(250, 230, 160));
        p.drawRect(QRectF(14.5, 17.5, 14, 11));
        p.setBrush(QColor(90, 150, 90));
        p.setPen(Qt::NoPen);
        QPolygonF hill;
        hill << QPointF(15, 28) << QPointF(20, 22) << QPointF(24, 26) << QPointF(26, 24) << QPointF(28, 28);
        p.drawPolygon(hill);
    }
    // The hot spot (1, 1) is the arrow's tip.
    return QCursor(pm, 1, 1);
}

// Writes only when gstrImgPara is one-dimensional and has cell i; otherwise the call does nothing.
void setImgCell(qsizetype i, const QString &v)
{
    if (gstrImgPara.dims() == 1 && gstrImgPara.UBound() >= i)
        gstrImgPara(i) = v;
}

// Modes "2" and "3" are handled alike.
bool isFileMode(const QString &mode) { return mode == QLatin1String("2") || mode == QLatin1String("3"); }

} // namespace

frm选择背景::frm选择背景()
{
    // The resources must be registered before the textures are loaded from them below.
    initGalleryResources();
    setWindowTitle(QStringLiteral("选择背景"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(836, 643);

    labHelp = new QLabel(
        QStringLiteral("操作说明：点击您要选择图片，然后点击右下角的“确认”按钮，或者直接双击您要选择的图片。"), this);
    labHelp->setGeometry(10, 8, 816, 20);

    Picture2 = new QWidget(this);
    // Picture2 is the 561-pixel viewport; picBox inside it is 800 high and moved up and down by
    // the scroll bar.
    Picture2->setGeometry(0, 34, 836, 561);
    Picture2->setAutoFillBackground(true);
    picBox = new QWidget(Picture2);
    picBox->setGeometry(0, 0, 816, 800);
    picBox->setAutoFillBackground(true);

    // The selection frame: a 2-pixel border in the colour of an active title bar.
    Sha = new platform::gui::ShapeBox(picBox);
    Sha->setBorderColor(palette().color(QPalette::Active, QPalette::Highlight));
    Sha->setBorderWidth(2);
    const QCursor pointer = galleryCursor();
    for (int i = 0; i < picture_tools::kGalleryCount; ++i) {
        const picture_tools::GalleryTexture &t = GalleryTextures()[size_t(i)];
        auto *img = new picture_tools::GalleryImage(picBox, i);
        // The image is read from the resource with the format in the table.
        img->setPixmap(QPixmap::fromImage(QImage(t.resource, t.format)));
        img->setGeometry(t.place);
        img->setCursor(pointer);
        img->clicked = [this](int index) { imgBack_Click(index); };
        img->doubleClicked = [this](int index) { imgBack_DblClick(index); };
        imgBack.push_back(img);
    }
    // The frame starts around picture 0, matching the "0" in labSelectIndex, and is raised because
    // the pictures were created after it and would otherwise cover it.
    Sha->setGeometry(picture_tools::SelectionFrame(imgBack[0]->geometry()));
    Sha->raise();
    labSelectIndex = new QLabel(QStringLiteral("0"), this);
    labSelectIndex->hide();

    Vsc = new QScrollBar(Qt::Vertical, Picture2);
    Vsc->setGeometry(819, 0, 17, 561);
    // The panel is 800 high and the viewport 561, so a value of 240 shows the panel's bottom.
    Vsc->setRange(0, 240);
    Vsc->setSingleStep(1);
    Vsc->setPageStep(50);
    // Dragging fires both signals, but moving picBox twice to the same place is harmless.
    QObject::connect(Vsc, &QScrollBar::valueChanged, this, [this] { Vsc_Change(); });
    QObject::connect(Vsc, &QScrollBar::sliderMoved, this, [this] { Vsc_Scroll(); });

    picSave = new QLabel(this);
    picSave->hide();

    labMyPic = new QLabel(QStringLiteral("使用自己的背景图："), this);
    labMyPic->setGeometry(10, 609, 120, 20);
    txtMyPicPath = new QLineEdit(this);
    txtMyPicPath->setGeometry(130, 606, 330, 24);
    cmdSearch = new QPushButton(QStringLiteral("浏览"), this);
    cmdSearch->setGeometry(466, 605, 60, 26);
    cmdOK = new QPushButton(QStringLiteral("&Y.确 认"), this);
    cmdOK->setGeometry(618, 603, 97, 30);
    cmdCancel = new QPushButton(QStringLiteral("&C.取 消"), this);
    cmdCancel->setGeometry(727, 603, 97, 30);
    QObject::connect(cmdSearch, &QPushButton::clicked, this, [this] { cmdSearch_Click(); });
    QObject::connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    QObject::connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    centreOnScreen();
}

void frm选择背景::imgBack_Click(int index)
{
    // An index outside the pictures leaves the selection as it was.
    if (index < 0 || index >= int(imgBack.size()))
        return;
    Sha->setGeometry(picture_tools::SelectionFrame(imgBack[size_t(index)]->geometry()));
    labSelectIndex->setText(QString::number(index));
}

void frm选择背景::imgBack_DblClick(int index)
{
    // Selecting first makes OK read the double-clicked picture's index.
    imgBack_Click(index);
    cmdOK_Click();
}

// For example a value of 240 puts the panel's top at -240.
void frm选择背景::Vsc_Change() { picBox->move(picBox->x(), -Vsc->value()); }

void frm选择背景::Vsc_Scroll() { Vsc_Change(); }

void frm选择背景::handToCropDialog(const QImage &picture)
{
    // Only an existing crop dialog takes the picture; it is not created here, yet cell 1 is set
    // either way.
    if (frm图像剪裁::exists())
        frm图像剪裁::instance().setBackPicture(picture);
    setImgCell(1, QStringLiteral("1"));
    Unload();
}

void frm选择背景::cmdOK_Click()
{
    // The caption is written only by imgBack_Click, which checks the range, so the index names an
    // existing picture.
    const int s = labSelectIndex->text().toInt();
    const QImage picture = imgBack.at(size_t(s))->pixmap().toImage();
    const QString mode = gstrImgPara.value(0);
    if (mode == QLatin1String("1")) {
        handToCropDialog(picture);
        return;
    }
    // Any mode other than "1", "2" or "3" closes without touching cell 1.
    if (!isFileMode(mode)) {
        Unload();
        return;
    }
    // The JPEG replaces the file at the target only once it is whole, so a failure leaves any
    // old file in place; the failure is shown and the gallery stays open.
    picSave->setPixmap(imgBack.at(size_t(s))->pixmap());
    // A relative target path in cell 2 is resolved against the installation folder.
    QDir::setCurrent(core::paths::installDir());
    try {
        core::cDIBSection dib;
        dib.CreateFromPicture(std::make_shared<platform::StdPicture>(platform::vbPicTypeBitmap, picture));
        core::SaveDIBToJPG(dib, gstrImgPara.value(2), 95);
    } catch (const platform::VbError &e) {
        // The error's number and description are shown; returning keeps the gallery open and cell
        // 1 unchanged.
        platform::MsgBox(QStringLiteral("错误：") + QString::number(e.number()) + QStringLiteral("\r\r") + e.description(),
                         platform::vbInformation, QStringLiteral("错误提示"));
        return;
    }
    setImgCell(1, QStringLiteral("1"));
    Unload();
}

void frm选择背景::cmdSearch_Click()
{
    platform::FileDialogRequest request;
    // The filter takes the form description|patterns.
    request.filter = QStringLiteral("图像文件(*.jpg;*.gif;*.bmp)|*.jpg;*.gif;*.bmp");
    request.filterIndex = 0;
    const std::optional<QString> file = platform::dialogs().openFile(request);
    // A cancelled dialog or a missing file changes nothing.
    if (!file || !core::fileio::fileExists(*file))
        return;
    const QString mode = gstrImgPara.value(0);
    if (isFileMode(mode)) {
        // The size limit holds only in the file modes and is checked before the picture itself;
        // mode "1" has no limit.
        if (!picture_tools::OwnFileAccepted(QFileInfo(*file).size())) {
            platform::MsgBox(picture_tools::OwnFileTooLargeMessage(*file), platform::vbInformation, QStringLiteral("提示"));
            return;
        }
        // A file that is no whole picture is refused with its name and changes nothing.
        if (!core::CheckPictureFile(*file))
            return;
        // The own file is handed back by its path, not copied.
        setImgCell(2, *file);
        setImgCell(1, QStringLiteral("1"));
        Unload();
    } else if (mode == QLatin1String("1")) {
        if (!core::CheckPictureFile(*file))
            return;
        platform::Picture picture;
        try {
            // A picture that fails to load is dropped silently and the gallery stays open.
            picture = platform::LoadPicture(*file);
        } catch (const platform::VbError &) {
            return;
        }
        // A null picture or an empty image is likewise ignored.
        if (!picture || picture->Handle().isNull())
            return;
        handToCropDialog(picture->Handle());
    }
}

void frm选择背景::cmdCancel_Click()
{
    // Cancel records "0" before closing, unlike the close box, which leaves cell 1 alone.
    setImgCell(1, QStringLiteral("0"));
    Unload();
}
