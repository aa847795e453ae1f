#include "picture_tools/frm网络截图.h"

#include "core/globals.h"
#include "core/paths.h"
#include "core/vb.h"
#include "picture_tools/pictureio.h"
#include "platform/error.h"
#include "platform/gui/pagesnapshot.h"
#include "platform/services.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>

namespace {

// A whole positive number of pixels from a request text; 0 when it is not one.
int wholePixels(const QString &text)
{
    const QString t = vb::Trim(text);
    bool ok = false;
    const int v = t.toInt(&ok);
    return ok && v > 0 ? v : 0;
}

QString cell(qsizetype i) { return gstrPagePara.value(i); }

} // namespace

frm网络截图::frm网络截图()
{
    setWindowTitle(QStringLiteral("取网络图片"));
    picBox = new QWidget(this);
    picPic = new QLabel(picBox);
    labLoading = new QLabel(QStringLiteral("正在加载图片, 请您稍候..."), picPic);
    labLoading->adjustSize();
    Timer1 = new QTimer(this);
    Timer1->setInterval(100);
    QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
}

QString frm网络截图::workFile() { return core::paths::join(core::paths::userDir(gUserName), QStringLiteral("\\temp\\webpic.tmp")); }

void frm网络截图::Form_Load()
{
    mintTickCount = 0;
    mWidth = wholePixels(cell(1));
    mHeight = wholePixels(cell(2));
    picBox->move(0, 0);
    picPic->setGeometry(0, 0, mWidth, mHeight);
    picBox->resize(picPic->size());
    labLoading->move((picPic->width() - labLoading->width()) / 2, (picPic->height() - labLoading->height()) / 2);
    const int margin = platform::tw(450);
    resize(picBox->width() + margin, picBox->height() + margin);
    picBox->move((width() - picBox->width()) / 2, (height() - picBox->height()) / 2);
    // The page is loaded on the first tick, once the window is up.
    Timer1->start();
}

void frm网络截图::fail()
{
    Timer1->stop();
    platform::MsgBox(QStringLiteral("遇到意外错误！"), platform::vbCritical, QStringLiteral("提示"));
    Unload();
}

void frm网络截图::Timer1_Timer()
{
    const qint32 n = mintTickCount++;
    Timer1->stop();
    if (n > 0)
        return;
    // A request without a whole positive size cannot be rendered.
    if (mWidth == 0 || mHeight == 0) {
        fail();
        return;
    }
    // Without the page the notice stays until the user closes the window.
    const QString page = cell(0);
    if (page.isEmpty() || !QFileInfo(page).isFile())
        return;
    labLoading->hide();
    labLoading->repaint();

    QString error;
    const QImage picture =
        platform::gui::SnapshotPage(platform::gui::SnapshotRequest(QFileInfo(page).absoluteFilePath(), mWidth, mHeight), &error);
    if (picture.isNull()) {
        fail();
        return;
    }
    picPic->setPixmap(QPixmap::fromImage(picture));

    const QString work = workFile();
    if (QFile::exists(work))
        QFile::remove(work);
    if (!picture_tools::saveBitmapFile(picture, work)) {
        fail();
        return;
    }
    const QString jpeg = cell(3);
    if (!jpeg.isEmpty()) {
        // The JPEG replaces an old file only once it is whole.
        bool written = false;
        try {
            written = picture_tools::writeJpeg95(picture_tools::loadImage(work), jpeg);
        } catch (const platform::VbError &) {
            written = false;
        }
        if (!written) {
            fail();
            return;
        }
    } else if (gstrPagePara.dims() == 1 && gstrPagePara.UBound() >= 3) {
        gstrPagePara(3) = work;
    }
    Unload();
}
