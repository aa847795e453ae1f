/*
 * Builds and runs the matching-items and related-items dialogs from one code, with an
 * ItemSlotsKind choosing the caption, the wording, the reason boxes, the preview size and the
 * count label. The constructor lays ten slot frames into a scrolling column. Form_Load parses the
 * record in gstrDlgPara(1), splits fields 0, 1 and 5 to 9 into m_lists and fills the boxes. Edits
 * set mblnChanged. apply checks the typed text, uploads the pending pictures, writes fields 5 to
 * lastField() back, hands the record over with gstrDlgPara(0) set to "1" and updates the workspace
 * count label.
 */
#include "blocks/itemslots.h"

#include "blocks/picturepipeline.h"
#include "core/globals.h"
#include "core/pagefuncs.h"
#include "core/userinput.h"
#include "core/vb.h"
#include "core/workspacefields.h"
#include "platform/services.h"

#include <QFile>
#include <QGroupBox>

#include <exception>

namespace blocks {

namespace {
// Slot frames stack with a 15-twip gap, so frame i starts at i * 2619 twips; the third frame (i =
// 2) starts at 5238.
constexpr int kFrameHeight = 2604;
// Each call to scrollSlotColumn gets this left, both the first placement in the constructor and
// every scroll change.
constexpr int kPanelLeft = 45;
} // namespace

// Fields in order: caption, word, reason boxes on, preview side 150, the caller code handed to
// PickOrder, and the workspace label that gets the count.
ItemSlotsKind matchingKind()
{
    return {QStringLiteral("搭配宝贝设置"), QStringLiteral("搭配"), true, 150, QStringLiteral("20"), &core::workspace::labDPBB};
}

ItemSlotsKind relatedKind()
{
    return {QStringLiteral("相关宝贝设置"), QStringLiteral("相关"), false, 100, QStringLiteral("21"), &core::workspace::labXGBB};
}

// For the matching kind and a count of 3 this gives "已设置 3 个搭配宝贝。".
QString ItemSlots::countText(int count) const
{
    return QStringLiteral("已设置 ") + QString::number(count) + QStringLiteral(" 个") + m_kind.word + QStringLiteral("宝贝。");
}

ItemSlots::ItemSlots(platform::FormBase &form, ItemSlotsKind kind) : m_form(form), m_kind(std::move(kind))
{
    QWidget *w = &form;
    w->setWindowTitle(m_kind.caption);
    w->setFixedSize(platform::tw(10200), platform::tw(11100));
    const QString item = m_kind.word + QStringLiteral("宝贝");
    labNote[0] = newLabel(QStringLiteral("操作说明：1、最多可设置10个") + item + QStringLiteral("。"), w, 120, 60, 9900, 270);
    labNote[1] = newLabel(QString(), w, 120, 330, 9900, 480);
    labNote[1]->setWordWrap(true);

    column = newSlotColumn(w, 0, 840, 9720, 8940, 26190, 17310, 800, 2600);
    PicSetFra = column.panel;
    vscSet = column.scroll;
    // The panel is placed once here so it is right before the scroll bar ever changes.
    scrollSlotColumn(column, kPanelLeft);
    QObject::connect(vscSet, &QScrollBar::valueChanged, w, [this] { vscSet_Change(); });

    for (int i = 0; i < kSlots; ++i) {
        // Captions run "第 1 个搭配宝贝" up to "第 10 个…", counting from one while the index i counts
        // from zero.
        auto *frame = new QGroupBox(QStringLiteral("第 %1 个").arg(i + 1) + item, PicSetFra);
        fraSet[i] = placed(frame, 0, i * (kFrameHeight + 15), 9540, kFrameHeight);
        webPic[i] = newPreviewBox(frame, 120, 270, m_kind.previewSide);
        cmdSearchPic[i] = newButton(QStringLiteral("<< 更 换 新 图 片"), frame, 2520, 255, 2000, 330,
                                    [this, i] { cmdSearchPic_Click(i); });
        cmdInputGoods[i] = newButton(QStringLiteral("从淘宝店铺数据中导入商品(推荐)"), frame, 4620, 255, 3000, 330,
                                     [this, i] { cmdInputGoods_Click(i); });
        txtPic[i] = placed(new TextLine(frame), 2520, 660, 6840, 300);
        txtPic[i]->setReadOnly(true);
        // This hidden label holds each slot's state for PickIntoSlot, UploadSlots and RemoveSlot,
        // and it is emptied when a shop import replaces the picture.
        labUploadPath[i] = new QLabel(frame);
        labUploadPath[i]->hide();
        newLabel(QStringLiteral("购买链接："), frame, 2520, 1050, 1100, 270);
        txtURL[i] = placed(new TextLine(frame), 3600, 1020, 4800, 300);
        cmdClearURL[i] = newButton(QStringLiteral("清 空"), frame, 8520, 1005, 840, 330, [this, i] { cmdClearURL_Click(i); });
        newLabel(QStringLiteral("名称："), frame, 2520, 1440, 1100, 270);
        txtName[i] = placed(new TextLine(frame), 3600, 1410, 4800, 300);
        txtName[i]->setMaxLength(60);
        newLabel(QStringLiteral("价格：           元"), frame, 2520, 1830, 2400, 270);
        txtPrice[i] = placed(new TextLine(frame), 3120, 1800, 1080, 300);
        // Without a reason, txtDPLY[i] and cmdClearDPLY[i] keep the null from the arrays' {}
        // initialisers, so every later use of them checks for null first.
        if (m_kind.reason) {
            newLabel(QStringLiteral("搭配理由："), frame, 2520, 2220, 1100, 270);
            txtDPLY[i] = placed(new TextLine(frame), 3600, 2190, 4800, 300);
            cmdClearDPLY[i] = newButton(QStringLiteral("清 空"), frame, 8520, 2175, 840, 330, [this, i] { cmdClearDPLY_Click(i); });
        }
        cmdDelPic[i] = newButton(QStringLiteral("不显示此") + item, frame, 7680, 255, 1680, 330, [this, i] { cmdDelPic_Click(i); });

        // Giving the link box the focus also counts as a change, so a close after only clicking
        // into it still asks whether to apply.
        txtURL[i]->onChange = [this] { mblnChanged = true; };
        txtURL[i]->onGotFocus = [this] { mblnChanged = true; };
        // Name, price and reason edits count as changes too, so that closing asks before
        // dropping them.
        txtName[i]->onChange = [this] { mblnChanged = true; };
        txtPrice[i]->onChange = [this] { mblnChanged = true; };
        if (txtDPLY[i])
            txtDPLY[i]->onChange = [this] { mblnChanged = true; };
    }

    labNote[2] = newLabel(QStringLiteral("提示：设置完成后点击右下角的“Y.确定用到模板中”按钮方可完成") + item
                              + QStringLiteral("嵌入到模板中的操作。"),
                          w, 120, 9870, 9900, 270);
    cmdOK = newButton(QStringLiteral("&Y.确定应用到模板中"), w, 5640, 10440, 2400, 450, [this] { cmdOK_Click(); });
    cmdQuit = newButton(QStringLiteral("&Q.退 出"), w, 8160, 10440, 1500, 450, [this] { cmdQuit_Click(); });
    picNetToService = newBusyPanel(w, labStatus);
}

void ItemSlots::Form_Load()
{
    placeSlotDialog(m_form);
    m_record = ModuleRecord::parse(gstrDlgPara.value(1), QString::fromUtf16(kHtmlDB));
    // Fields 2 to 4 are never split, so m_record passes them through unchanged. Field 9 is split
    // for both kinds but written back only when lastField() reaches 9.
    for (int f : {0, 1, 5, 6, 7, 8, 9}) {
        m_lists[f] = ItemList::split(m_record.field(f));
        m_lists[f].removeLineBreaks(0);
    }
    // Field 1 items 2 and 3 are the width and height, for example "750×300".
    labNote[1]->setText(QStringLiteral("2、图片大小为 ") + m_lists[1].item(2) + QStringLiteral("×") + m_lists[1].item(3)
                        + QStringLiteral("(像素)，若您选择的图片大于此范围则会自动弹出剪裁界面让您对图片进行剪裁（仅限于.jpg和.bmp格式的图片）。"));
    for (int i = 0; i < kSlots; ++i) {
        writePreview(i, m_lists[6].item(i));
        webPic[i]->navigate(SlotPreviewPage(i));
        txtURL[i]->setText(m_lists[5].item(i));
        txtName[i]->setText(m_lists[7].item(i));
        txtPrice[i]->setText(m_lists[8].item(i));
        if (txtDPLY[i])
            txtDPLY[i]->setText(m_lists[9].item(i));
    }
    // The setText calls above can run the onChange handlers, which set the flag, so it is cleared
    // only after the boxes are filled.
    mblnChanged = false;
}

void ItemSlots::writePreview(int slot, const QString &picture)
{
    // Every preview takes its size from field 1 items 2 and 3 and the kind's preview side.
    WriteSlotPreview(picture, m_lists[1].item(2), m_lists[1].item(3), m_kind.previewSide, SlotPreviewPage(slot));
}

void ItemSlots::vscSet_Change() { scrollSlotColumn(column, kPanelLeft); }
void ItemSlots::cmdClearURL_Click(int index) { txtURL[index]->setText(QString()); }
// Only the matching dialog creates this button, but the null check keeps a call for a related slot
// harmless.
void ItemSlots::cmdClearDPLY_Click(int index)
{
    if (txtDPLY[index])
        txtDPLY[index]->setText(QString());
}

void ItemSlots::cmdSearchPic_Click(int index)
{
    // The picture is compared with the size it is to have.
    const QSize target(int(vb::Val(m_lists[1].item(2))), int(vb::Val(m_lists[1].item(3))));
    // The predicate flags any size other than exactly the target, larger or smaller. A 760×300
    // picture against a 750×300 target therefore takes the OversizeText::Long path.
    const PickOrder order{m_kind.callerCode, index, m_lists[1].item(2), m_lists[1].item(3), m_kind.previewSide,
                        OversizeText::Long, [target](QSize s) { return s != target; }};
    // Only a completed pick marks the dialog changed.
    if (PickIntoSlot(order, txtPic[index], labUploadPath[index], webPic[index], cmdOK))
        mblnChanged = true;
}

void ItemSlots::cmdInputGoods_Click(int index)
{
    PickedItem item;
    if (!PickShopItem(item))
        return;
    txtName[index]->setText(item.name);
    txtPrice[index]->setText(item.price);
    txtURL[index]->setText(item.link);
    // Field 6 gets the shop's picture address directly, so apply does not upload it.
    m_lists[6].setItem(index, item.picture);
    // The imported picture replaces a picture chosen from disk: apply stores what the preview shows.
    labUploadPath[index]->setText(QString());
    writePreview(index, item.picture);
    webPic[index]->execCommand(QStringLiteral("Refresh"));
}

void ItemSlots::cmdDelPic_Click(int index)
{
    if (platform::MsgBox(QStringLiteral("您真的确定要移除这个搭配宝贝吗？"), platform::vbYesNo | platform::vbQuestion,
                         QStringLiteral("提示"))
        != platform::vbYes)
        return;
    // RemoveSlot works through these callbacks and pointers. moveTexts copies slot from into slot
    // to, and a negative from clears to. Boxes that are null in slot to, such as txtDPLY in the
    // related dialog, are skipped.
    SlotRemoval r;
    r.moveTexts = [this](int to, int from) {
        for (auto *boxes : {&txtPic, &txtURL, &txtName, &txtPrice, &txtDPLY})
            if ((*boxes)[to])
                (*boxes)[to]->setText(from < 0 ? QString() : (*boxes)[from]->Text());
    };
    r.labUploadPath = &labUploadPath;
    r.webPic = &webPic;
    r.lists = &m_lists;
    // List fields 5 to lastField() move with the slots, and field 6 is the one whose value redraws
    // the previews.
    r.firstField = 5;
    r.lastField = lastField();
    r.pictureField = 6;
    r.writePreview = [this](int slot, const QString &picture) { writePreview(slot, picture); };
    RemoveSlot(index, r);
    mblnChanged = true;
}

bool ItemSlots::apply()
{
    try {
        // Every box is checked before anything changes, so a refusal returns with OK still enabled
        // and no busy panel.
        for (int i = 0; i < kSlots; ++i)
            for (TextLine *t : {txtURL[i], txtName[i], txtPrice[i], txtDPLY[i]})
                if (t && !core::CheckTypedText(t->Text()))
                    return false;
        cmdOK->setEnabled(false);
        showBusyPanel(picNetToService, true);
        labStatus->setText(busyText());
        // Links are trimmed before the upload step and trimmed again when stored below.
        for (int i = 0; i < kSlots; ++i)
            txtURL[i]->setText(vb::Trim(txtURL[i]->Text()));
        UploadOrder upload;
        // Each uploaded picture's new address replaces the slot's entry in field 6.
        upload.setAddress = [this](int i, const QString &address) { m_lists[6].setItem(i, address); };
        // The status for the first slot of the matching kind reads "正在上传第1个搭配宝贝的图片...".
        const QString failures = UploadSlots(labUploadPath, labStatus, [this](int i) {
            return QStringLiteral("正在上传第") + QString::number(i + 1) + QStringLiteral("个") + m_kind.word
                   + QStringLiteral("宝贝的图片...");
        }, upload);
        int count = 0;
        for (int i = 0; i < kSlots; ++i) {
            // WithHttpScheme is applied to each trimmed link before it is stored.
            m_lists[5].setItem(i, core::WithHttpScheme(vb::Trim(txtURL[i]->Text())));
            m_lists[7].setItem(i, vb::Trim(txtName[i]->Text()));
            m_lists[8].setItem(i, vb::Trim(txtPrice[i]->Text()));
            if (txtDPLY[i])
                m_lists[9].setItem(i, vb::Trim(txtDPLY[i]->Text()));
            // A slot counts when it has a name or a picture address; a link or a price alone does
            // not add to the count.
            if (!m_lists[7].item(i).isEmpty() || !m_lists[6].item(i).isEmpty())
                ++count;
        }
        // The related kind stops at field 8, so its field 9 goes back exactly as it was parsed.
        for (int f = 5; f <= lastField(); ++f)
            m_record.setField(f, m_lists[f].join());
        // The record and the "1" flag are written before EndApply checks the failures, so they
        // stay set even when EndApply returns false.
        gstrDlgPara(1) = m_record.text();
        gstrDlgPara(0) = QStringLiteral("1");
        if (m_kind.countLabel)
            m_kind.countLabel->set(countText(count));
        // When EndApply returns false, mblnChanged stays true and the dialog stays open.
        if (!blocks::EndApply(failures, picNetToService, cmdOK))
            return false;
        mblnChanged = false;
        return true;
    } catch (const std::exception &) {
        blocks::ApplyFailed(picNetToService, cmdOK);
        return false;
    }
}

void ItemSlots::cmdOK_Click()
{
    // The dialog closes only when apply succeeds.
    if (apply())
        m_form.Unload();
}

void ItemSlots::cmdQuit_Click() { m_form.Unload(); }

// Never cancels the close. Yes applies and ignores the result; either answer clears the flag, so
// no second prompt follows.
void ItemSlots::Form_QueryUnload()
{
    if (!mblnChanged)
        return;
    if (platform::MsgBox(QStringLiteral("是否要把刚才的改动应用到模板中？"), platform::vbYesNo | platform::vbQuestion,
                         QStringLiteral("提示"))
        == platform::vbYes)
        apply();
    mblnChanged = false;
}

} // namespace blocks
