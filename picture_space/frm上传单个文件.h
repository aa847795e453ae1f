#pragma once
// The replacement of one picture-space file: the user picks a local file of the same type, may
// turn a JPEG or BMP preview by quarter turns (the turns travel to the compression worker
// through the main window's labRotation; the file is sent as it is on disk), and uploads it
// under the file's name and address. After a success the album tables, the thumbnail cache and
// the manager's thumbnail are brought up to date and gintDlgState reads 99.
//
// The opener fills labIndex (the cell, or "15" for the list view), labWebDir, labFileName (the
// name without extension) and labWebPath (the address) and copies its thumbnail into imgView.
#include "platform/gui/form.h"

#include <QImage>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class frm上传单个文件 : public platform::Form<frm上传单个文件> {
public:
    frm上传单个文件();

    void Form_Load() override;
    void cmdSearch_Click();
    void cmdLeft_Click();
    void cmdRight_Click();
    void cmdReSelect_Click();
    void cmdUploadFiles_Click();
    void cmdCloseUpload_Click();

    // Loads a picture file into the preview, fitted into its 1500-twip frame and centred.
    void fitPreview(const QString &path);
    // The preview scaled to 100 pixels on its larger side, turned by angle degrees on the back
    // colour (and brought back to 100 pixels), as picPreview shows it.
    static QImage turnedPreview(const QImage &source, int angle, const QColor &back);
    // Makes, stores and shows the new thumbnail of a replaced file; false when none was made.
    bool RefreshThumbnail(const QString &path);

    int mintQuarterTurns = 0;

    QFrame *picBackColor;
    QFrame *picWait;
    QLabel *labUploadNow;
    QLabel *labUploadFinish;
    QLabel *imgWait;
    QFrame *picView;
    QLabel *imgView;
    QLabel *picPreview;
    QLineEdit *txtPath;
    QPushButton *cmdSearch;
    QPushButton *cmdLeft;
    QPushButton *cmdRight;
    QPushButton *cmdReSelect;
    QPushButton *cmdUploadFiles;
    QPushButton *cmdCloseUpload;
    QLabel *labSelectInfo;
    QLabel *Label3;
    QLabel *Label2;
    QLabel *Label1;
    QLabel *labIndex;
    QLabel *labWebDir;
    QLabel *labFileName;
    QLabel *labWebPath;

private:
    void turn(int step, QPushButton *button);
};
