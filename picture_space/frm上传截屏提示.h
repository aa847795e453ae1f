#pragma once
// The tip shown at the start of an upload: keep the upload window in front while the picture is
// captured. Its OK button stores the don't-remind choice under the settings id of the upload
// mode the opener put into the main window's labUploadJM.
#include "platform/gui/form.h"

#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;

class frm上传截屏提示 : public platform::Form<frm上传截屏提示> {
public:
    frm上传截屏提示();

    // The settings id that switches the tip off for an upload mode ("1", "2", "3"); 0 for none.
    static int settingIdForMode(const QString &mode);

    void cmdYes_Click();

    QLabel *Label1;
    std::vector<QLabel *> Label2;
    QLabel *Image3;
    QCheckBox *chkIKnow;
    QPushButton *cmdYes;
};
