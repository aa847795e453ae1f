#pragma once
// The description dialog of a picture-space file: shows the picture and its description, takes
// a new one of at most 30 bytes, stores it on the service, and brings the manager's cell and
// the album's cached file list up to date. gintDlgState reads 99 after a stored change.
#include "platform/gui/form.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class frm修改描述信息 : public platform::Form<frm修改描述信息> {
public:
    static constexpr int kMaxBytes = 30;

    frm修改描述信息();

    void Form_Load() override;
    void txtMemo_Change();
    void cmdOK_Click();
    void cmdCloseUpload_Click();

    QFrame *picView;
    QLabel *imgView;
    QLabel *labMemo;
    QLabel *Label2;
    QLineEdit *txtMemo;
    QLabel *labWordLen;
    QLabel *Label1;
    QLabel *labIndex;
    QLabel *labWebPath;
    QLabel *labFileName;
    QLabel *labWebDir;
    QPushButton *cmdOK;
    QPushButton *cmdCloseUpload;
    QFrame *picWait;
    QLabel *labUploadFinish;
    QLabel *imgWait;
};
