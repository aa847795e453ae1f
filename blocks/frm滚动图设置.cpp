/*
 * Edits the ten picture slots of a scrolling strip stored in a module record that arrives in
 * gstrDlgPara(1). Form_Load parses the record, splits fields 0 to 9 into m_lists and fills each
 * slot's preview page and text boxes, with m_loading set while it does so. Link and tip edits
 * store trimmed text in lists 2 and 3. Picking, importing or removing a picture updates list 1 and
 * the hidden labUploadPath, which holds a local file that is still to be uploaded. apply checks
 * all typed text, uploads pending pictures, writes lists 1 to 3 back into the record and sets
 * gstrDlgPara(0) to "1". labSave starts at "0" and becomes "1" when an apply starts; closing asks
 * about applying only while it is "0".
 */
#include "blocks/frm滚动图设置.h"

#include "blocks/picturepipeline.h"
#include "core/globals.h"
#include "core/pagefuncs.h"
#include "core/userinput.h"
#include "core/vb.h"
#include "platform/services.h"

#include <QGroupBox>

#include <exception>

namespace {
// One side length serves the preview boxes, the preview pages written into them and the pick
// order, so all three agree.
constexpr int kSide = 100;
constexpr int kPanelLeft = -225;
// Each frame starts one step below the one before it: slot 0 at 0, slot 9 at 17280. Each frame is
// 1905 twips tall, which leaves a 15-twip gap between frames.
constexpr int kFrameStep = 1920;

// The code every slot's pick order carries in this dialog.
QString scrollCode() { return QStringLiteral("2"); }
// The upload description used when a slot's cut tip text is empty.
QString defaultDescription() { return QStringLiteral("网店首页模板素材"); }
} // namespace

frm滚动图设置::frm滚动图设置()
{
    using namespace blocks;
    setWindowTitle(QStringLiteral("滚动图设置"));
    setFixedSize(platform::tw(10200), platform::tw(11160));

    labNote[0] = newLabel(QStringLiteral("操作说明：1、滚动图片区可以让您放置多张图片(最多10张)，图片设置完成后点击右下角的“Y.确定用到模板中”按钮方可完成图片嵌入到模板中的操作。"),
                          this, 120, 60, 9900, 480);
    // Filled in Form_Load once the record gives the picture size.
    labNote[1] = newLabel(QString(), this, 120, 540, 9900, 480);
    for (QLabel *l : labNote)
        l->setWordWrap(true);

    column = newSlotColumn(this, 0, 1080, 9720, 9090, 19230, 10140, 800, 3000);
    PicSetFra = column.panel;
    // The panel stands left of the view by as much as it is wider, so that the frames show
    // whole up to the view's right edge.
    PicSetFra->resize(PicSetFra->width() - platform::tw(kPanelLeft), PicSetFra->height());
    // The panel takes its place before the slot previews are made in it, so that their browser
    // views start where they are shown; moving it under views already made left them unpainted
    // until the first scroll moved it again.
    blocks::scrollSlotColumn(column, kPanelLeft);
    vscSet = column.scroll;
    // Every scroll re-places the panel through vscSet_Change.
    QObject::connect(vscSet, &QScrollBar::valueChanged, this, [this] { vscSet_Change(); });

    for (int i = 0; i < kSlots; ++i) {
        // The panel stands 225 twips left of the view; the frames make up for it.
        auto *frame = new QGroupBox(QStringLiteral("第 %1 张图片").arg(i + 1), PicSetFra);
        // All frames sit 270 twips in from the panel's left edge, which makes up for the panel's
        // negative offset.
        fraSetShop[i] = placed(frame, 270, i * kFrameStep, 9630, kFrameStep - 15);
        webPic[i] = newPreviewBox(frame, 120, 270, kSide);
        newLabel(QStringLiteral("图片"), frame, 1800, 300, 500, 270);
        txtPic[i] = placed(new TextLine(frame), 2280, 270, 2500, 300);
        // Read-only: only PickIntoSlot writes the chosen picture's name here.
        txtPic[i]->setReadOnly(true);
        cmdSearchPic[i] = newButton(QStringLiteral("浏览"), frame, 4830, 255, 700, 330, [this, i] { cmdSearchPic_Click(i); });
        cmdInputGoods[i] = newButton(QStringLiteral("&D.从淘宝店铺数据中导入商品"), frame, 5580, 255, 2700, 330,
                                     [this, i] { cmdInputGoods_Click(i); });
        cmdDelPic[i] = newButton(QStringLiteral("不显示此图片"), frame, 8330, 255, 1200, 330, [this, i] { cmdDelPic_Click(i); });
        newLabel(QStringLiteral("点击此图片后链接到的网址："), frame, 1800, 660, 2800, 270);
        txtURL[i] = newSlotTextBox(frame, 4560, 630, 4000, 360);
        cmdClearURL[i] = newButton(QStringLiteral("清 空"), frame, 8640, 630, 800, 330, [this, i] { cmdClearURL_Click(i); });
        newLabel(QStringLiteral("鼠标在此图片上暂停时示的文字："), frame, 1800, 1080, 2800, 270);
        txtTipText[i] = newSlotTextBox(frame, 4560, 1050, 4000, 360);
        txtTipText[i]->setMaxLength(60);
        cmdClearTip[i] = newButton(QStringLiteral("清 空"), frame, 8640, 1050, 800, 330, [this, i] { cmdClearTip_Click(i); });
        newLabel(QStringLiteral("[可空，请根据需求设置（限定在60个字符内）]"), frame, 4560, 1470, 4900, 270);
        // Holds a picked local file until apply uploads it; empty means the slot has nothing
        // pending.
        labUploadPath[i] = new QLabel(frame);
        labUploadPath[i]->hide();

        txtURL[i]->onChange = [this, i] { txtURL_Change(i); };
        // Entering the box runs the same handler, so the list gets the trimmed text even without
        // typing, and after a failed apply the close question is armed again.
        txtURL[i]->onGotFocus = [this, i] { txtURL_Change(i); };
        txtTipText[i]->onChange = [this, i] { txtTipText_Change(i); };
        txtTipText[i]->onGotFocus = [this, i] { txtTipText_Change(i); };
    }

    // Starting at "0" means closing asks about applying even when nothing was changed.
    labSave = new QLabel(QStringLiteral("0"), this);
    labSave->hide();
    cmdOK = newButton(QStringLiteral("&Y.确定应用到模板中"), this, 5640, 10500, 2400, 450, [this] { cmdOK_Click(); });
    cmdBack = newButton(QStringLiteral("&B.退 出"), this, 8160, 10500, 1500, 450, [this] { cmdBack_Click(); });
    picNetToService = newBusyPanel(this, labStatus);
}

void frm滚动图设置::Form_Load()
{
    blocks::placeSlotDialog(*this);
    vscSet->setValue(0);
    // Called directly because setValue(0) emits no valueChanged when the bar is already at 0, and
    // the panel must still be placed.
    blocks::scrollSlotColumn(column, kPanelLeft);

    m_record = blocks::ModuleRecord::parse(gstrDlgPara.value(1), QString::fromUtf16(blocks::kMenuDB));
    for (int f = 0; f < 10; ++f) {
        m_lists[f] = blocks::ItemList::split(m_record.field(f));
        m_lists[f].removeLineBreaks(0);
    }
    labNote[1]->setText(QStringLiteral("2、图片大小为 ") + m_lists[0].item(3) + QStringLiteral("×") + m_lists[0].item(4)
                        + QStringLiteral("(像素)，若您选择的图片大于此范围则会自动弹出剪裁界面让您对图片进行剪裁（仅限于.jpg和.bmp格式的图片）。"));
    // Every slot gets its page, also where the list is short (an empty item: "none").
    m_loading = true;
    for (int i = 0; i < kSlots; ++i) {
        // The slot's preview page is written before the browser is sent to it, so the view loads
        // the new content.
        writePreview(i, m_lists[1].item(i));
        webPic[i]->navigate(blocks::SlotPreviewPage(i));
        // While m_loading is set, the change handlers still store trimmed text, but edited()
        // ignores the change.
        txtURL[i]->setText(m_lists[2].item(i));
        txtTipText[i]->setText(m_lists[3].item(i));
    }
    m_loading = false;
}

void frm滚动图设置::writePreview(int slot, const QString &picture)
{
    // The page uses the target size from field 0, items 3 and 4, and the shared side length.
    blocks::WriteSlotPreview(picture, m_lists[0].item(3), m_lists[0].item(4), kSide, blocks::SlotPreviewPage(slot));
}

// After a failed apply the close question comes back with the next change, so that the change
// is not lost without being asked.
void frm滚动图设置::edited()
{
    // Without a failed apply, edits leave labSave alone. After a successful apply it stays "1", so
    // closing does not ask again.
    if (!m_loading && m_applyFailed)
        labSave->setText(QStringLiteral("0"));
}

void frm滚动图设置::txtURL_Change(int index)
{
    // Example: "  a.com " is stored as "a.com"; the box itself keeps its spaces until apply trims
    // it.
    m_lists[2].setItem(index, vb::Trim(txtURL[index]->Text()));
    edited();
}

void frm滚动图设置::txtTipText_Change(int index)
{
    m_lists[3].setItem(index, vb::Trim(txtTipText[index]->Text()));
    edited();
}

void frm滚动图设置::cmdClearURL_Click(int index) { txtURL[index]->setText(QString()); }
void frm滚动图设置::cmdClearTip_Click(int index) { txtTipText[index]->setText(QString()); }
void frm滚动图设置::vscSet_Change() { blocks::scrollSlotColumn(column, kPanelLeft); }

void frm滚动图设置::cmdSearchPic_Click(int index)
{
    // Only a picture wider or taller than the target needs the prompt.
    const QSize target(int(vb::Val(m_lists[0].item(3))), int(vb::Val(m_lists[0].item(4))));
    const blocks::PickOrder order{scrollCode(), index, m_lists[0].item(3), m_lists[0].item(4), kSide,
                                blocks::OversizeText::Short,
                                [target](QSize s) { return s.width() > target.width() || s.height() > target.height(); }};
    // Only a pick that went through counts as an edit.
    if (blocks::PickIntoSlot(order, txtPic[index], labUploadPath[index], webPic[index], cmdOK))
        edited();
}

void frm滚动图设置::cmdInputGoods_Click(int index)
{
    blocks::PickedItem item;
    if (!blocks::PickShopItem(item))
        return;
    txtTipText[index]->setText(item.name);
    txtURL[index]->setText(item.link);
    // An imported picture goes straight into list 1, with no upload pending.
    m_lists[1].setItem(index, item.picture);
    // The imported picture replaces a picture chosen from disk: apply stores what the preview shows.
    labUploadPath[index]->setText(QString());
    writePreview(index, item.picture);
    webPic[index]->execCommand(QStringLiteral("Refresh"));
    edited();
}

void frm滚动图设置::cmdDelPic_Click(int index)
{
    // Any answer other than Yes leaves the slot unchanged.
    if (platform::MsgBox(QStringLiteral("您真的确定要在模板中移除这张图片吗？"), platform::vbYesNo | platform::vbQuestion,
                         QStringLiteral("提示"))
        != platform::vbYes)
        return;
    m_lists[1].setItem(index, QString());
    labUploadPath[index]->setText(QString());
    // An all-empty preview page clears what the slot shows.
    core::WritePicViewPage(QString(), QString(), QString(), QString(), QString(), QString(),
                           blocks::SlotPreviewPage(index));
    webPic[index]->execCommand(QStringLiteral("Refresh"));
    edited();
}

bool frm滚动图设置::apply()
{
    try {
        // The text checks run before anything changes. A rejected text returns false with labSave,
        // the busy panel and the record untouched.
        for (int i = 0; i < kSlots; ++i)
            if (!core::CheckTypedText(txtTipText[i]->Text()) || !core::CheckTypedText(txtURL[i]->Text()))
                return false;
        // labSave becomes "1" before the upload, so the close that follows a successful OK does
        // not ask again.
        labSave->setText(QStringLiteral("1"));
        m_applyFailed = false;
        blocks::showBusyPanel(picNetToService, true);
        labStatus->setText(blocks::busyText());
        for (int i = 0; i < kSlots; ++i)
            txtURL[i]->setText(vb::Trim(txtURL[i]->Text()));
        blocks::UploadOrder upload;
        // The tip text, after cutting, becomes the upload description, or the default when the cut
        // leaves it empty.
        upload.description = [this](int i) {
            const QString d = blocks::CutDescription(txtTipText[i]->Text());
            return d.isEmpty() ? defaultDescription() : d;
        };
        // Each uploaded picture's address replaces that slot's entry in list 1.
        upload.setAddress = [this](int i, const QString &address) { m_lists[1].setItem(i, address); };
        // The report UploadSlots returns goes to EndApply, whose result decides whether the apply
        // succeeded.
        const QString failures = blocks::UploadSlots(labUploadPath, labStatus, blocks::pictureUploadText, upload);
        // Lists 2 and 3 are rebuilt from the boxes after the upload, so they match what is shown.
        for (int i = 0; i < kSlots; ++i) {
            m_lists[2].setItem(i, vb::Trim(txtURL[i]->Text()));
            m_lists[3].setItem(i, vb::Trim(txtTipText[i]->Text()));
        }
        // Only fields 1 to 3 are rewritten; field 0 and fields 4 to 9 go back as they were parsed.
        for (int f = 1; f <= 3; ++f)
            m_record.setField(f, m_lists[f].join());
        gstrDlgPara(1) = m_record.text();
        // The record and the "1" are handed back before EndApply judges the uploads, so a failed
        // apply still returns the record as it stands.
        gstrDlgPara(0) = QStringLiteral("1");
        // OK stays enabled while this dialog applies.
        m_applyFailed = !blocks::EndApply(failures, picNetToService, nullptr);
        return !m_applyFailed;
    } catch (const std::exception &) {
        // A run-time error fails the apply as a failed upload does: the next edit asks again.
        m_applyFailed = true;
        blocks::ApplyFailed(picNetToService, nullptr);
        return false;
    }
}

void frm滚动图设置::cmdOK_Click()
{
    // The dialog closes only when the apply succeeds. Form_QueryUnload then does not ask, because
    // labSave is "1".
    if (apply())
        Unload();
}

// Closing this way goes through Form_QueryUnload, which may still offer to apply.
void frm滚动图设置::cmdBack_Click() { Unload(); }

void frm滚动图设置::Form_QueryUnload(int &cancel, int)
{
    // Closing is never cancelled. The question only decides whether apply runs first, and the
    // window closes even if that apply fails.
    cancel = 0;
    if (labSave->text() != QLatin1String("0"))
        return;
    if (platform::MsgBox(QStringLiteral("是否要把改动应用到模板中？"), platform::vbYesNo | platform::vbQuestion,
                         QStringLiteral("提示"))
        == platform::vbYes)
        apply();
}
