#pragma once
// The pieces the ten-slot picture dialogs share: placement, the scrolled column of slot frames,
// the slot's preview box, the busy panel, and the item picker hand-off.
#include "blocks/controls.h"
#include "blocks/modulerecord.h"
#include "blocks/picturepipeline.h"
#include "platform/gui/browser.h"
#include "platform/gui/form.h"

#include <QLabel>
#include <QScrollBar>
#include <QString>

#include <array>

namespace blocks {

// Maximised on a small screen, otherwise centred horizontally 225 twips above the middle.
void placeSlotDialog(platform::FormBase &form);

// The column of slot frames: a clipping view at the given rectangle, the panel inside it and
// the scroll bar at its right, whose value moves the panel up.
struct SlotColumn {
    QWidget *view = nullptr;
    QWidget *panel = nullptr;     // PicSetFra
    QScrollBar *scroll = nullptr; // vscSet
};
SlotColumn newSlotColumn(QWidget *parent, int left, int top, int width, int viewHeight, int panelHeight,
                         int scrollRange, int smallStep, int largeStep);
// The panel's top := minus the scroll bar's value.
void scrollSlotColumn(const SlotColumn &column, int panelLeft);

// A multi-line text box of a slot frame (a link or a tip) placed at its rectangle in twips, which
// shows its text in whole lines at every screen resolution: every line, Latin or Chinese, gets
// one height that the text area shows exactly (as many as fit, at least one), the box scrolls by
// those lines, and the caret's line, or the line scrolled to, is always shown whole.
TextArea *newSlotTextBox(QWidget *frame, int left, int top, int width, int height);

// A framed box of side pixels with a browser placed at -30, -30 twips inside it.
platform::WebBrowser *newPreviewBox(QWidget *frame, int left, int top, int side);

// The hidden busy panel (7320 x 720 twips) with its status label.
QWidget *newBusyPanel(QWidget *parent, QLabel *&status);
// Shows (raised and painted at once) or hides the busy panel, centred in the window.
void showBusyPanel(QWidget *panel, bool on);
QString busyText(); // "正在处理数据，请您稍候..."
// "抱歉!遇到意外错误。请稍后再试..." after a run-time error of an apply.
QString applyErrorMessage();
// The end of an apply whose record is handed back: with failures the busy panel goes, the
// failure text is shown (empty title) and OK (when given) is enabled again. True without failures.
bool EndApply(const QString &failures, QWidget *busyPanel, QPushButton *cmdOK);
// A run-time error of an apply: the busy panel goes, the message, OK (when given) enabled again.
void ApplyFailed(QWidget *busyPanel, QPushButton *cmdOK);

// The item picker: gstrInputPara re-dimensioned to 0..6 with (0) "0", the picker shown
// modally. True when an item was confirmed; (1) name, (2) price, (3) buy link, (4) picture,
// with the record terminators taken out.
struct PickedItem {
    QString name, price, link, picture;
};
bool PickShopItem(PickedItem &item);
QString itemPickerName();

// The picture pick into slot order.slot: the path box and the pending-file label take the result;
// a rewritten preview is refreshed and enables OK. True when the file passed the type and size
// check (the dialogs then count a change).
bool PickIntoSlot(const PickOrder &order, TextLine *txtPic, QLabel *labUploadPath, platform::WebBrowser *webPic,
                  QPushButton *cmdOK);

// "正在上传第" + (slot + 1) + "张图片..."
QString pictureUploadText(int slot);
// Uploads the pending files of the ten slots (the labels keep what stays pending); the status
// label shows statusText(slot) before each upload. Answers the failure text.
QString UploadSlots(const std::array<QLabel *, 10> &labUploadPath, QLabel *labStatus,
                    const std::function<QString(int slot)> &statusText, UploadOrder order);

// Slot `from`'s pending file as slot `to` keeps it when a removal moves the slot: a cropped
// picture is copied to the crop name of its new slot, so that a later crop for the old slot
// does not replace it.
QString MovePendingPicture(const QString &pending, int from, int to);

// What the removal of a slot moves in a ten-slot dialog.
struct SlotRemoval {
    std::function<void(int to, int from)> moveTexts; // from -1: empty slot `to`'s boxes
    std::array<QLabel *, 10> *labUploadPath = nullptr;
    std::array<platform::WebBrowser *, 10> *webPic = nullptr;
    std::array<ItemList, 10> *lists = nullptr;
    int firstField = 0; // the list fields that move with the slot
    int lastField = 0;
    int pictureField = 0;
    std::function<void(int slot, const QString &picture)> writePreview;
};
// Every slot after `index` moves up one with its texts, pending picture, list items and
// preview; the last slot is emptied and previews "none". Items after the tenth stay.
void RemoveSlot(int index, const SlotRemoval &r);

} // namespace blocks
