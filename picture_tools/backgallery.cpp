#include "picture_tools/backgallery.h"

#include "core/fileio.h"
#include "core/globals.h"
#include "picture_tools/controls.h"
#include "picture_tools/cropdialog.h"
#include "platform/error.h"
#include "platform/picture.h"
#include "platform/services.h"

#include <QPushButton>

frm选择背景::frm选择背景()
{
    setWindowTitle(QStringLiteral("选择背景"));
    platform::setTwipsGeometry(this, 0, 0, 6000, 1200);
    setFixedSize(size());
    using namespace picture_tools;
    cmdSearch = commandButton(this, QStringLiteral("..."), 240, 360, 1455, 450, [this] { cmdSearch_Click(); });
    cmdOK = commandButton(this, okCaption(), 2640, 360, 1455, 450, [this] { cmdOK_Click(); });
    cmdCancel = commandButton(this, cancelCaption(), 4305, 360, 1455, 450, [this] { cmdCancel_Click(); });
    centreAboveMiddle();
}

void frm选择背景::handOver(const QImage &picture)
{
    if (gstrImgPara.value(0) == QLatin1String("1") && frm图像剪裁::exists())
        frm图像剪裁::instance().setBackPicture(picture);
    if (gstrImgPara.dims() == 1 && gstrImgPara.UBound() >= 1)
        gstrImgPara(1) = QStringLiteral("1");
    Unload();
}

void frm选择背景::cmdOK_Click()
{
    if (selectedTile >= 0 && selectedTile < int(tiles.size()))
        handOver(tiles[size_t(selectedTile)]);
}

void frm选择背景::cmdSearch_Click()
{
    platform::FileDialogRequest request;
    request.filter = QStringLiteral("图像文件(*.jpg;*.gif;*.bmp)|*.jpg;*.gif;*.bmp");
    const std::optional<QString> file = platform::dialogs().openFile(request);
    if (!file || !core::fileio::fileExists(*file))
        return;
    try {
        const platform::Picture picture = platform::LoadPicture(*file);
        handOver(picture ? picture->Handle() : QImage());
    } catch (const platform::VbError &e) {
        platform::MsgBox(QStringLiteral("错误:") + QString::number(e.number()) + QStringLiteral(" ") + e.description(),
                         platform::vbCritical, QStringLiteral("提示"));
    }
}

void frm选择背景::cmdCancel_Click()
{
    if (gstrImgPara.dims() == 1 && gstrImgPara.UBound() >= 1)
        gstrImgPara(1) = QStringLiteral("0");
    Unload();
}
