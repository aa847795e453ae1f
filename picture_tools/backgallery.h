#pragma once
// The background gallery in its least form: the crop dialog opens it modally to choose the
// picture that its background tiles repeat. gstrImgPara: (0) "1" for the crop dialog, (1) "0"
// on entry and "1" once a picture was handed over, (2) "0". A chosen picture goes into the crop
// dialog's tile holder imgBack(0); the gallery touches nothing else of the crop dialog.
#include "platform/gui/form.h"

#include <QImage>
#include <vector>

class QLabel;
class QPushButton;

class frm选择背景 : public platform::Form<frm选择背景> {
public:
    frm选择背景();

    void cmdOK_Click();
    void cmdSearch_Click();
    void cmdCancel_Click();

    QPushButton *cmdOK;
    QPushButton *cmdSearch;
    QPushButton *cmdCancel;
    // The gallery's own tiles and the one selected (-1: none).
    std::vector<QImage> tiles;
    int selectedTile = -1;

private:
    // Hands a picture to the crop dialog and closes.
    void handOver(const QImage &picture);
};
