/*
 * Edits a carousel module record of kSlots pictures, each with a caption and a link address.
 * Form_Load splits the record from gstrDlgPara(1) into ten item lists: field 0 is the size that
 * needs no prompt, field 1 the display size, and fields 2 to 4 the pictures, links and captions by
 * slot. It then fills a scrolling column of slot frames. Browse and remove go through the shared
 * slot helpers and set mblnChanged. apply checks the typed texts, uploads new pictures, writes
 * fields 2 to 4 back and hands the record out with gstrDlgPara(0) "1". Closing with unapplied
 * changes asks first.
 */
#include "blocks/frm网店轮播图设置.h"

#include "blocks/picturepipeline.h"
#include "blocks/slotdialog.h"
#include "core/globals.h"
#include "core/pagefuncs.h"
#include "core/userinput.h"
#include "core/vb.h"
#include "platform/error.h"
#include "platform/services.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QGroupBox>

#include <exception>

namespace {
// kSide is the preview square's side given to every preview writer; each slot frame is
// kFrameHeight twips tall, and kViewHeight is the visible height of the column.
constexpr int kSide = 150;
constexpr int kFrameHeight = 2604;
constexpr int kViewHeight = 8940;

// The module code handed to the picture picker for every slot.
QString carouselCode() { return QStringLiteral("18"); }
} // namespace

frm网店轮播图设置::frm网店轮播图设置()
{
    using namespace blocks;
    setWindowTitle(QStringLiteral("轮播图设置"));
    setFixedSize(platform::tw(10200), platform::tw(10800));

    labNote[0] = newLabel(QStringLiteral("操作说明：1、轮播图片最多可设置10张。"), this, 120, 60, 9900, 270);
    labNote[1] = newLabel(QString(), this, 120, 330, 9900, 480);
    labNote[1]->setWordWrap(true);

    column = newSlotColumn(this, 0, 840, 9720, kViewHeight, 26190, 17310, 800, 2600);
    PicSetFra = column.panel;
    vscSet = column.scroll;
    scrollSlotColumn(column, 45);
    QObject::connect(vscSet, &QScrollBar::valueChanged, this, [this] { vscSet_Change(); });

    for (int i = 0; i < kSlots; ++i) {
        auto *frame = new QGroupBox(QStringLiteral("第 %1 张图片").arg(i + 1), PicSetFra);
        // Frames stack with a 15-twip gap, so slot 2 starts at 2 × (2604 + 15) = 5238.
        fraSet[i] = placed(frame, 0, i * (kFrameHeight + 15), 9540, kFrameHeight);
        webPic[i] = newPreviewBox(frame, 120, 270, kSide);
        newLabel(QStringLiteral("图片："), frame, 2520, 300, 700, 270);
        txtPic[i] = placed(new TextLine(frame), 3240, 270, 4560, 300);
        // The picture path is shown read-only; only Browse fills it.
        txtPic[i]->setReadOnly(true);
        cmdSearchPic[i] = newButton(QStringLiteral("浏览"), frame, 7920, 255, 900, 330, [this, i] { cmdSearchPic_Click(i); });
        labUploadPath[i] = new QLabel(frame);
        labUploadPath[i]->hide();
        newLabel(QStringLiteral("图片文字说明："), frame, 2520, 690, 2000, 270);
        newLabel(i == 3 ? QStringLiteral("[可空，请根据需求设置（限定在60个字符内）]")
                        : QStringLiteral("[可空，请根据需求设置（限定在30个字符内）]"),
                 frame, 4440, 690, 4900, 270);
        txtTipText[i] = newSlotTextBox(frame, 2520, 960, 5760, 450);
        // Every caption box gets the same 60-character limit.
        txtTipText[i]->setMaxLength(60);
        cmdClearTip[i] = newButton(QStringLiteral("清 空"), frame, 8400, 960, 900, 330, [this, i] { cmdClearTip_Click(i); });
        newLabel(QStringLiteral("点击此图片后链接到的网址："), frame, 2520, 1440, 3000, 270);
        newLabel(QStringLiteral("[可空，请根据需求设置]"), frame, 5520, 1440, 3000, 270);
        txtURL[i] = newSlotTextBox(frame, 2520, 1710, 5760, 450);
        cmdClearURL[i] = newButton(QStringLiteral("清 空"), frame, 8400, 1710, 900, 330, [this, i] { cmdClearURL_Click(i); });
        // The first remark is longer than the room beside the button: it goes on over the second
        // line, where the second remark follows it.
        const QString remark1 = QStringLiteral("注：1、链接网址可以是淘宝、拍拍、京东、天猫或微博、空间、论坛等的网址，总之就是您希望打开的那个网页的网址。");
        // cut counts up to and including the first full-width comma, so the first line ends with
        // that comma and remark1b starts right after it.
        const qsizetype cut = remark1.indexOf(QStringLiteral("，")) + 1;
        auto *remark1a = newLabel(remark1.left(cut), frame, 2520, 2190, 5520, 200);
        auto *remark1b = newLabel(remark1.mid(cut), frame, 2520, 2385, 5520, 200);
        auto *remark2 = newLabel(QStringLiteral("2、链接网址是以“http://”开头的。"), frame, 2520, 2385, 5520, 200);
        for (QLabel *l : {remark1a, remark1b, remark2}) {
            QFont f = l->font();
            f.setPointSizeF(f.pointSizeF() * 0.75);
            l->setFont(f);
        }
        // Both are fixed to their natural widths so remark2 can be placed one space's width after
        // the end of remark1b on the shared second line.
        remark1b->setFixedWidth(remark1b->sizeHint().width());
        remark2->setFixedWidth(remark2->sizeHint().width());
        remark2->move(remark1b->geometry().right() + 1 + remark1b->fontMetrics().horizontalAdvance(QLatin1Char(' ')), remark2->y());
        remarks[i] = {remark1a, remark1b, remark2};
        cmdDelPic[i] = newButton(QStringLiteral("不显示此图片"), frame, 8160, 2160, 1300, 360, [this, i] { cmdDelPic_Click(i); });

        txtTipText[i]->onChange = [this, i] { txtTipText_Change(i); };
        // Entering a caption or link box also counts as a change, so merely visiting one makes
        // closing ask about applying.
        txtTipText[i]->onGotFocus = [this, i] { txtTipText_Change(i); };
        txtURL[i]->onChange = [this, i] { txtURL_Change(i); };
        txtURL[i]->onGotFocus = [this, i] { txtURL_Change(i); };
    }

    labNote[2] = newLabel(QStringLiteral("提示：图片设置完成后点击右下角的“Y.确定用到模板中”按钮方可完成图片嵌入到模板中的操作。"), this,
                          120, 9870, 9900, 270);
    cmdOK = newButton(QStringLiteral("&Y.确定应用到模板中"), this, 5640, 10200, 2400, 450, [this] { cmdOK_Click(); });
    cmdQuit = newButton(QStringLiteral("&Q.退 出"), this, 8160, 10200, 1500, 450, [this] { cmdQuit_Click(); });

    picNetToService = newBusyPanel(this, labStatus);
}

void frm网店轮播图设置::Form_Load()
{
    blocks::placeSlotDialog(*this);

    m_record = blocks::ModuleRecord::parse(gstrDlgPara.value(1), QString::fromUtf16(blocks::kHtmlDB));
    for (int f = 0; f < 10; ++f) {
        m_lists[f] = blocks::ItemList::split(m_record.field(f));
        m_lists[f].removeLineBreaks(0);
    }
    // Items 0 and 1 of field 1 are the width and height in the note; items "950" and "400" give
    // "2、图片大小为 950×400(像素)…".
    labNote[1]->setText(QStringLiteral("2、图片大小为 ") + m_lists[1].item(0) + QStringLiteral("×") + m_lists[1].item(1)
                        + QStringLiteral("(像素)，若您选择的图片大于此范围则会自动弹出剪裁界面让您对图片进行剪裁（仅限于.jpg和.bmp格式的图片）。"));
    for (int i = 0; i < kSlots; ++i) {
        // Each slot's preview page is written from field 2 before the browser navigates to it.
        writePreview(i, m_lists[2].item(i));
        webPic[i]->navigate(blocks::SlotPreviewPage(i));
        txtURL[i]->setText(m_lists[3].item(i));
        txtTipText[i]->setText(m_lists[4].item(i));
    }
    // Filling the boxes raised their change handlers, so the flag is cleared last.
    mblnChanged = false;
}

void frm网店轮播图设置::writePreview(int slot, const QString &picture)
{
    // The display size from field 1, together with kSide, shapes the preview of the given picture.
    blocks::WriteSlotPreview(picture, m_lists[1].item(0), m_lists[1].item(1), kSide, blocks::SlotPreviewPage(slot));
}

void frm网店轮播图设置::cmdSearchPic_Click(int index)
{
    // A picture of exactly the size in field 0 needs no prompt.
    const QSize exact(int(vb::Val(m_lists[0].item(0))), int(vb::Val(m_lists[0].item(1))));
    const blocks::PickOrder order{carouselCode(), index, m_lists[1].item(0), m_lists[1].item(1), kSide,
                                blocks::OversizeText::Long, [exact](QSize s) { return s != exact; }};
    // Only a successful pick marks the dialog as changed.
    if (blocks::PickIntoSlot(order, txtPic[index], labUploadPath[index], webPic[index], cmdOK))
        mblnChanged = true;
}

void frm网店轮播图设置::cmdDelPic_Click(int index)
{
    if (platform::MsgBox(QStringLiteral("您真的确定要在轮播图中移除这张图片吗？"), platform::vbYesNo | platform::vbQuestion,
                         QStringLiteral("提示"))
        != platform::vbYes)
        return;
    blocks::SlotRemoval r;
    // A negative from clears the target slot's three boxes; otherwise they take the texts of slot
    // from.
    r.moveTexts = [this](int to, int from) {
        txtPic[to]->setText(from < 0 ? QString() : txtPic[from]->Text());
        txtURL[to]->setText(from < 0 ? QString() : txtURL[from]->Text());
        txtTipText[to]->setText(from < 0 ? QString() : txtTipText[from]->Text());
    };
    r.labUploadPath = &labUploadPath;
    r.webPic = &webPic;
    r.lists = &m_lists;
    // Fields 2 to 4 (pictures, links and captions) move with their slot; field 2 also drives the
    // previews.
    r.firstField = 2;
    r.lastField = 4;
    r.pictureField = 2;
    r.writePreview = [this](int slot, const QString &picture) { writePreview(slot, picture); };
    blocks::RemoveSlot(index, r);
    mblnChanged = true;
}

void frm网店轮播图设置::cmdClearTip_Click(int index) { txtTipText[index]->setText(QString()); }
void frm网店轮播图设置::cmdClearURL_Click(int index) { txtURL[index]->setText(QString()); }
void frm网店轮播图设置::txtTipText_Change(int) { mblnChanged = true; }
void frm网店轮播图设置::txtURL_Change(int) { mblnChanged = true; }
void frm网店轮播图设置::vscSet_Change() { blocks::scrollSlotColumn(column, 45); }


bool frm网店轮播图设置::apply()
{
    try {
        // Typed texts that would break the record are refused before anything is uploaded.
        for (int i = 0; i < kSlots; ++i)
            if (!core::CheckTypedText(txtTipText[i]->Text()) || !core::CheckTypedText(txtURL[i]->Text()))
                return false;
        cmdOK->setEnabled(false);
        blocks::showBusyPanel(picNetToService, true);
        labStatus->setText(blocks::busyText());
        for (int i = 0; i < kSlots; ++i)
            txtURL[i]->setText(vb::Trim(txtURL[i]->Text()));
        blocks::UploadOrder upload;
        upload.description = [this](int i) { return blocks::CutDescription(txtTipText[i]->Text()); };
        upload.setAddress = [this](int i, const QString &address) { m_lists[2].setItem(i, address); };
        // Upload results arrive through setAddress into field 2, and the returned failures text
        // decides in EndApply whether the apply counts as done.
        const QString failures = blocks::UploadSlots(labUploadPath, labStatus, blocks::pictureUploadText, upload);
        for (int i = 0; i < kSlots; ++i) {
            // Fields 3 and 4 are rebuilt from the boxes only after the upload, so a refused text
            // never changes them.
            m_lists[3].setItem(i, core::WithHttpScheme(vb::Trim(txtURL[i]->Text())));
            m_lists[4].setItem(i, vb::Trim(txtTipText[i]->Text()));
        }
        for (int f = 2; f <= 4; ++f)
            m_record.setField(f, m_lists[f].join());
        // The record and "1" are handed out before EndApply, so they stay set even when it returns
        // false.
        gstrDlgPara(1) = m_record.text();
        gstrDlgPara(0) = QStringLiteral("1");
        if (!blocks::EndApply(failures, picNetToService, cmdOK))
            return false;
        mblnChanged = false;
        return true;
    } catch (const std::exception &) {
        // Any standard exception restores the panel and button through ApplyFailed and leaves
        // mblnChanged set.
        blocks::ApplyFailed(picNetToService, cmdOK);
        return false;
    }
}

void frm网店轮播图设置::cmdOK_Click()
{
    if (apply())
        Unload();
}

void frm网店轮播图设置::cmdQuit_Click() { Unload(); }

void frm网店轮播图设置::Form_QueryUnload(int &cancel, int)
{
    // Closing is never refused: the window closes whether apply succeeds or not, and the flag is
    // cleared so the question is not asked twice.
    cancel = 0;
    if (!mblnChanged)
        return;
    if (platform::MsgBox(QStringLiteral("是否要把刚才的改动应用到模板中？"), platform::vbYesNo | platform::vbQuestion,
                         QStringLiteral("提示"))
        == platform::vbYes)
        apply();
    mblnChanged = false;
}
