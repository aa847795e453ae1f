#pragma once
// The notice that the maker's servers cannot be reached, with the likely causes. Opened modally by
// every web-service caller whose call fails that way; fixed texts, one close button.
#include "platform/gui/form.h"

#include <vector>

class QLabel;
class QPushButton;

class frmNetError : public platform::Form<frmNetError> {
public:
    frmNetError();

    void cmdClose_Click();

    QLabel *Image1;
    QLabel *Image2;
    QPushButton *cmdClose;
    std::vector<QLabel *> Label1; // indexed 0 ... 14
};
