/*
 * Builds the template links window in pixels: a fixed header of chained labels and image buttons
 * above a scrolling area, picAllPic, with one group box per row that CellRows picks from
 * gstrMBPicURL. Form_Load creates the cells and fills each from the table: the template picture
 * from the folder in gstrInputPara(1), the link in column 7, and the marketplace copy when
 * MarketCopy finds one. It then sizes the area and the scroll bar. Pointer moves over a picture
 * enlarge it in picView, tracked by mintMBPicView and mintTBPicView, while moves over a link box
 * or a drag over a cell hide it. Saving copies the typed links into gstrMBPicURL and hands the
 * table to SavePictureLinks.
 */
#include "picture_space/frm模板图片上传到淘宝.h"

#include "core/fileio.h"
#include "core/globals.h"
#include "core/pagefuncs.h"
#include "core/paths.h"
#include "core/vb.h"
#include "platform/services.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

namespace picture_space {

// The face is painted once at construction, at the size of place: a rounded box with a
// top-to-bottom gradient and the caption centred.
ImageButton::ImageButton(QWidget *parent, const QString &caption, const QRect &place) : ClickLabel(parent)
{
    setGeometry(place);
    QPixmap face(place.size());
    face.fill(Qt::transparent);
    {
        QPainter p(&face);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, 0, place.height());
        g.setColorAt(0, QColor(255, 250, 235));
        g.setColorAt(1, QColor(250, 214, 150));
        p.setBrush(g);
        p.setPen(QColor(214, 150, 60));
        p.drawRoundedRect(QRectF(0.5, 0.5, place.width() - 1, place.height() - 1), 4, 4);
        p.setPen(QColor(120, 60, 0));
        p.drawText(face.rect(), Qt::AlignCenter, caption);
    }
    setPixmap(face);
    setCursor(Qt::PointingHandCursor);
}

// A left press only draws a box frame. The press is not passed on to ClickLabel; only the release,
// which clears the frame, is forwarded.
void ImageButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        setFrameStyle(QFrame::Box | QFrame::Plain);
}

void ImageButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        setFrameStyle(QFrame::NoFrame);
    ClickLabel::mouseReleaseEvent(event);
}

PictureBox::PictureBox(QWidget *parent) : QWidget(parent) {}

void PictureBox::setBackground(const QPixmap &picture)
{
    m_background = picture;
    update();
}

// The background is tiled over the whole box, then a one-pixel grey border is drawn just inside
// the edge.
void PictureBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_background.isNull())
        p.drawTiledPixmap(rect(), m_background);
    p.setPen(QColor(160, 160, 160));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace picture_space

namespace {

using namespace picture_space;

// Runs a handler for the events a control's handlers react to; the handler answers whether the
// event is consumed.
class EventHook : public QObject {
public:
    // The hook is a child of the watched object, so Qt deletes it along with that widget.
    EventHook(QObject *parent, std::function<bool(QEvent *)> handler) : QObject(parent), m_handler(std::move(handler)) {}
    bool eventFilter(QObject *, QEvent *event) override { return m_handler(event); }

private:
    std::function<bool(QEvent *)> m_handler;
};

// Mouse tracking delivers moves with no button held. The move event is consumed, so the widget's
// own move handling does not run.
void onMouseMove(QWidget *w, std::function<void()> handler)
{
    w->setMouseTracking(true);
    w->installEventFilter(new EventHook(w, [handler](QEvent *e) {
        if (e->type() != QEvent::MouseMove)
            return false;
        handler();
        return true;
    }));
}

// The design background of the first cell's picture boxes: a light check.
QPixmap boxBackground()
{
    // A 16-pixel tile with two darker 8-pixel squares on one diagonal, repeated by PictureBox into
    // a check.
    QPixmap pm(16, 16);
    pm.fill(QColor(250, 250, 250));
    QPainter p(&pm);
    p.fillRect(0, 0, 8, 8, QColor(236, 236, 236));
    p.fillRect(8, 8, 8, 8, QColor(236, 236, 236));
    return pm;
}

// Places the label at left and top and sizes it to its text, so its right edge can anchor the next
// control in Form_Load.
QLabel *label(QWidget *parent, const QString &text, int left, int top)
{
    auto *l = new QLabel(text, parent);
    l->move(left, top);
    l->adjustSize();
    return l;
}

// 180 and 30 twips: the gaps of the header's chained controls.
constexpr int kDirGap = 12;
constexpr int kSummaryGap = 2;

} // namespace

frm模板图片上传到淘宝::frm模板图片上传到淘宝()
{
    setWindowTitle(QStringLiteral("把模板图片上传到淘宝图片空间"));
    // The height is the area's top plus its smallest height plus two pixels; more cells scroll
    // inside it instead of growing the window.
    setFixedSize(1000, kLinkAreaTop + kLinkAreaMinHeight + 2);

    picAllPic = new QWidget(this);
    // The area is 983 wide, leaving the right 17 pixels for vscPic.
    picAllPic->setGeometry(0, kLinkAreaTop, 983, kLinkAreaMinHeight);
    picView = new QWidget(picAllPic);
    picView->setAutoFillBackground(true);
    QPalette viewPalette = picView->palette();
    viewPalette.setColor(QPalette::Window, QColor(90, 90, 90));
    picView->setPalette(viewPalette);
    imgView = new QLabel(picView);
    imgView->setScaledContents(true);
    picView->hide();

    picTop = new QWidget(this);
    picTop->setGeometry(0, 0, 1000, kLinkAreaTop);
    picTop->setAutoFillBackground(true);
    // Step 1's right edge places the how-to-upload button, whose right edge in turn places step 2.
    labStep1 = label(picTop, QStringLiteral("①") + QStringLiteral("把模板图片上传到淘宝图片空间里。"), 8, 7);
    imgHowToUpload = new ImageButton(picTop, QStringLiteral("如何上传？"), QRect(labStep1->geometry().right() + 8, 4, 76, 22));
    labStep2 = label(picTop, QStringLiteral("②") + QStringLiteral("获取模板图片在淘宝图片空间的链接[可批量快速获取]。"),
                     imgHowToUpload->geometry().right() + 24, 7);
    imgGetPicLink = new ImageButton(picTop, QStringLiteral("批量获取链接[推荐]"), QRect(700, 30, 150, 22));
    imgHowToGet = new ImageButton(picTop, QStringLiteral("如何获取？"), QRect(858, 30, 76, 22));
    imgSavePicLink = new ImageButton(picTop, QStringLiteral("保存链接"), QRect(700, 4, 110, 22));
    imgExit = new ImageButton(picTop, QStringLiteral("退出"), QRect(818, 4, 76, 22));
    // The text and the places of the controls after it are set in Form_Load, once the folder is
    // known.
    labDir = label(picTop, QString(), 24, 33);
    imgOpenDir = new ImageButton(picTop, QStringLiteral("打开"), QRect(0, 30, 44, 20));
    labSelectPic = label(picTop, QStringLiteral("请选择尚未上传的图片上传到淘宝图片空间。"), 0, 33);
    // The counts are fixed text; Form_Load only chains these seven pieces into one line.
    const QStringList summary = {QStringLiteral("本模板共有"), QStringLiteral("23张"), QStringLiteral("图片，已有"),
                                 QStringLiteral("15张"), QStringLiteral("成功获取淘宝图片空间链接，需要上传以下"),
                                 QStringLiteral("8张"), QStringLiteral("图片并获取相关链接。")};
    for (const QString &text : summary)
        labSummary.push_back(label(picTop, text, 24, 56));
    chkShowAll = new QCheckBox(QStringLiteral("显示所有图片"), picTop);
    chkShowAll->adjustSize();
    chkShowAll->move(0, 54);

    vscPic = new QScrollBar(Qt::Vertical, this);
    vscPic->setGeometry(983, kLinkAreaTop, 17, kLinkAreaMinHeight);
    // Steps move picAllPic by pixels: 100 per arrow click and 390 per page.
    vscPic->setSingleStep(100);
    vscPic->setPageStep(390);
    QObject::connect(vscPic, &QScrollBar::valueChanged, this, [this] { vscPic_Change(); });
    QObject::connect(vscPic, &QScrollBar::sliderMoved, this, [this] { vscPic_Scroll(); });

    imgOpenDir->onClick = [this] { imgOpenDir_Click(); };
    imgSavePicLink->onClick = [this] { imgSavePicLink_Click(); };
    imgExit->onClick = [this] { imgExit_Click(); };
    imgGetPicLink->onClick = [this] { imgGetPicLink_Click(); };
    centreOnScreen();
}

// Builds cell n at CellFrame(n) and appends its widgets to each per-cell vector, so index n in
// every vector is cell n. The cells must therefore be added in order, with n equal to the vectors'
// current size.
void frm模板图片上传到淘宝::addCell(int n)
{
    auto *frame = new QGroupBox(picAllPic);
    frame->setGeometry(CellFrame(n));
    frame->setAcceptDrops(true);
    // A drag entering or moving over the cell hides the enlarged view; returning false still lets
    // the group box handle the drag.
    frame->installEventFilter(new EventHook(frame, [this, n](QEvent *e) {
        if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove)
            frmPic_DragOver(n);
        return false;
    }));
    auto *mb = new PictureBox(frame);
    mb->setGeometry(5, 16, kLinkBoxSide, kLinkBoxSide);
    auto *tb = new PictureBox(frame);
    tb->setGeometry(396, 16, kLinkBoxSide, kLinkBoxSide);
    // Each box gets a ClickLabel one pixel inside it, at the full picture side, until Form_Load
    // fits a loaded picture.
    for (PictureBox *box : {mb, tb}) {
        auto *img = new ClickLabel(box);
        img->setScaledContents(true);
        img->setGeometry(1, 1, kLinkPictureSide, kLinkPictureSide);
        (box == mb ? imgMBPic : imgTBPic).push_back(img);
    }
    auto *mbCaption = new QLabel(QStringLiteral("模板图片"), frame);
    mbCaption->setAlignment(Qt::AlignCenter);
    mbCaption->setGeometry(5, 99, kLinkBoxSide, 16);
    auto *tbCaption = new QLabel(QStringLiteral("淘宝图片"), frame);
    tbCaption->setAlignment(Qt::AlignCenter);
    tbCaption->setGeometry(396, 99, kLinkBoxSide, 16);
    labTBURL.push_back(label(frame, QStringLiteral("淘宝图片空间链接："), 96, 24));
    auto *url = new QLineEdit(frame);
    url->setGeometry(96, 44, 292, 24);
    txtPicURL.push_back(url);
    auto button = [frame](const QString &caption, int left) {
        auto *b = new QPushButton(caption, frame);
        b->setGeometry(left, 76, 60, 24);
        return b;
    };
    cmdRefresh.push_back(button(QStringLiteral("刷新"), 96));
    cmdPaste.push_back(button(QStringLiteral("粘贴"), 162));
    cmdClear.push_back(button(QStringLiteral("清空"), 228));
    QObject::connect(cmdRefresh.back(), &QPushButton::clicked, this, [this, n] { cmdRefresh_Click(n); });
    QObject::connect(cmdPaste.back(), &QPushButton::clicked, this, [this, n] { cmdPaste_Click(n); });
    QObject::connect(cmdClear.back(), &QPushButton::clicked, this, [this, n] { cmdClear_Click(n); });
    // The image and its surrounding box both report moves, so the view opens whether the pointer
    // is over the picture or the box's margin.
    imgMBPic.back()->onMove = [this, n] { imgMBPic_MouseMove(n); };
    onMouseMove(mb, [this, n] { picMBPic_MouseMove(n); });
    imgTBPic.back()->onMove = [this, n] { imgTBPic_MouseMove(n); };
    onMouseMove(tb, [this, n] { picTBPic_MouseMove(n); });
    onMouseMove(url, [this, n] { txtPicURL_MouseMove(n); });
    frmPic.push_back(frame);
    picMBPic.push_back(mb);
    picTBPic.push_back(tb);
}

void frm模板图片上传到淘宝::Form_Load()
{
    // The header's chain of labels.
    labDir->setText(gstrInputPara.value(1));
    labDir->adjustSize();
    // Each control starts one pixel past the previous right edge plus the gap, since
    // QRect::right() is the last pixel inside.
    imgOpenDir->move(labDir->geometry().right() + 1 + kDirGap, imgOpenDir->y());
    labSelectPic->move(imgOpenDir->geometry().right() + 1 + kDirGap, labSelectPic->y());
    for (size_t i = 1; i < labSummary.size(); ++i)
        labSummary[i]->move(labSummary[i - 1]->geometry().right() + 1 + kSummaryGap, labSummary[i]->y());
    chkShowAll->move(labSummary.back()->geometry().right() + 1 + kSummaryGap, chkShowAll->y());

    const QString folder = gstrInputPara.value(1);
    cellRows = CellRows(gstrMBPicURL);
    // n counts cells, while k is the table row shown in cell n.
    for (int n = 0; n < int(cellRows.size()); ++n) {
        const qsizetype k = cellRows[size_t(n)];
        addCell(n);
        // Only cell 0 builds the check tile; the later cells reuse its pixmap.
        if (n == 0) {
            picMBPic[0]->setBackground(boxBackground());
            picTBPic[0]->setBackground(boxBackground());
        } else {
            picMBPic[size_t(n)]->setBackground(picMBPic[0]->background());
            picTBPic[size_t(n)]->setBackground(picTBPic[0]->background());
        }
        frmPic[size_t(n)]->setTitle(QStringLiteral("第 ") + QString::number(n + 1) + QStringLiteral(" 张图：")
                                    + gstrMBPicURL.value(k, 1));
        frmPic[size_t(n)]->show();

        const QString file = core::paths::join(folder, gstrMBPicURL.value(k, 1));
        // The picture is loaded only when its name is non-empty and the file exists; otherwise the
        // cell keeps its unfilled full-size labels.
        if (!gstrMBPicURL.value(k, 1).isEmpty() && core::fileio::fileExists(file)) {
            imgMBPic[size_t(n)]->setPixmap(QPixmap(file));
            // The fit uses the width and height stored in columns 3 and 4, not the loaded file's
            // size, and both images of the cell share the same centred place.
            const QSize fit = FitInside(vb::Val(gstrMBPicURL.value(k, 3)), vb::Val(gstrMBPicURL.value(k, 4)),
                                        kLinkPictureSide);
            const QRect place(CentredIn(kLinkBoxSide, fit.width()), CentredIn(kLinkBoxSide, fit.height()), fit.width(),
                              fit.height());
            imgMBPic[size_t(n)]->setGeometry(place);
            imgTBPic[size_t(n)]->setGeometry(place);
        }
        const QString link = gstrMBPicURL.value(k, 7);
        if (!link.isEmpty()) {
            txtPicURL[size_t(n)]->setText(link);
            // The marketplace image appears only when MarketCopy returns a path, while the link
            // text shows either way.
            if (const std::optional<QString> copy = MarketCopy(link))
                imgTBPic[size_t(n)]->setPixmap(QPixmap(*copy));
        }
    }
    // The area grows to hold every cell, and the scroll maximum is derived from that height.
    const int height = LinkAreaHeight(int(cellRows.size()));
    picAllPic->resize(picAllPic->width(), height);
    vscPic->setMaximum(LinkScrollMaximum(height));
    // picView was created before the cells, so it must be raised to stay above them.
    picView->raise();
}

void frm模板图片上传到淘宝::imgOpenDir_Click()
{
    const QString folder = gstrInputPara.value(1);
    if (!folder.isEmpty() && core::fileio::folderExists(folder))
        core::OpenFolderOrReport(folder, QStringLiteral("图片文件夹"));
}

void frm模板图片上传到淘宝::cmdClear_Click(int index)
{
    // An index with no cell clears nothing.
    if (index >= 0 && index < int(txtPicURL.size()))
        txtPicURL[size_t(index)]->clear();
}

void frm模板图片上传到淘宝::cmdPaste_Click(int) {}

void frm模板图片上传到淘宝::cmdRefresh_Click(int) {}

// The way to fetch the links in bulk does not exist yet.
void frm模板图片上传到淘宝::imgGetPicLink_Click() {}

void frm模板图片上传到淘宝::imgSavePicLink_Click()
{
    QStringList typed;
    for (QLineEdit *box : txtPicURL)
        typed << box->text();
    // The box texts go in by cell order. The boxes are then refilled from column 7 to show what
    // the table now holds, a step skipped when the table has fewer than eight columns.
    ApplyTypedLinks(gstrMBPicURL, cellRows, typed);
    for (size_t n = 0; n < cellRows.size() && gstrMBPicURL.cols() >= 8; ++n)
        txtPicURL[n]->setText(gstrMBPicURL.value(cellRows[n], 7));

    const LinkSaveResult saved = SavePictureLinks(gstrMBPicURL);
    switch (saved.result) {
    case LinkSave::Saved:
        // The flag is set only when gstrInputPara is one-dimensional with at least one element.
        if (gstrInputPara.dims() == 1 && gstrInputPara.UBound() >= 0)
            gstrInputPara(0) = QStringLiteral("1");
        platform::MsgBox(LinksSavedMessage(), platform::vbInformation, QStringLiteral("提示"));
        break;
    case LinkSave::EmptySection:
        platform::MsgBox(LinkFileEmptyMessage(saved.path), platform::vbInformation, QStringLiteral("提示"));
        break;
    case LinkSave::Failed:
        platform::MsgBox(LinksFailedMessage(), platform::vbCritical, QStringLiteral("提示"));
        break;
    }
}

void frm模板图片上传到淘宝::imgExit_Click() { Unload(); }

// Returns early for a cell out of range, for the picture already recorded as shown, and for a
// marketplace picture whose link box is empty.
void frm模板图片上传到淘宝::showEnlarged(int index, bool market)
{
    if (index < 0 || index >= int(cellRows.size()))
        return;
    if (index == (market ? mintTBPicView : mintMBPicView))
        return;
    if (market && txtPicURL[size_t(index)]->text().isEmpty())
        return;
    const QLabel *small = market ? imgTBPic[size_t(index)] : imgMBPic[size_t(index)];
    // Only a picture that was scaled down has more to show.
    if (small->width() == kLinkPictureSide || small->height() == kLinkPictureSide) {
        const qsizetype k = cellRows[size_t(index)];
        imgView->setPixmap(small->pixmap());
        // The enlarged size is fitted against kLinkViewSide from the stored size. The frame is 6
        // pixels larger, with the image 2 pixels in.
        const QSize fit =
            FitInside(vb::Val(gstrMBPicURL.value(k, 3)), vb::Val(gstrMBPicURL.value(k, 4)), kLinkViewSide);
        imgView->setGeometry(2, 2, fit.width(), fit.height());
        picView->resize(fit.width() + 6, fit.height() + 6);
        const QRect frame = frmPic[size_t(index)]->geometry();
        // A template picture opens to the right of its box at the frame's left plus 87. A
        // marketplace picture opens leftward, its right edge at the frame's left plus 395, next to
        // its box at 396.
        picView->move(market ? frame.left() + 395 - picView->width() : frame.left() + 87, frame.top() + 16);
        picView->raise();
        picView->show();
    }
    // The cell is recorded even when nothing was enlarged, so further moves over the same picture
    // return early. The other side is reset to 100, the value hideEnlarged sets for none shown.
    mintMBPicView = market ? 100 : index;
    mintTBPicView = market ? index : 100;
}

void frm模板图片上传到淘宝::hideEnlarged()
{
    picView->hide();
    mintMBPicView = 100;
    mintTBPicView = 100;
}

void frm模板图片上传到淘宝::imgMBPic_MouseMove(int index) { showEnlarged(index, false); }
void frm模板图片上传到淘宝::picMBPic_MouseMove(int index) { imgMBPic_MouseMove(index); }
void frm模板图片上传到淘宝::imgTBPic_MouseMove(int index) { showEnlarged(index, true); }
void frm模板图片上传到淘宝::picTBPic_MouseMove(int index) { imgTBPic_MouseMove(index); }
void frm模板图片上传到淘宝::txtPicURL_MouseMove(int) { hideEnlarged(); }
void frm模板图片上传到淘宝::frmPic_DragOver(int) { hideEnlarged(); }

// The area shifts up by the scroll value from kLinkAreaTop. picTop, created after picAllPic, is
// drawn over any part that moves above it.
void frm模板图片上传到淘宝::vscPic_Change() { picAllPic->move(picAllPic->x(), kLinkAreaTop - vscPic->value()); }
void frm模板图片上传到淘宝::vscPic_Scroll() { vscPic_Change(); }
