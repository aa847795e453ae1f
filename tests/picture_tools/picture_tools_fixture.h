#pragma once
// The picture tools' window tests: a logged-in user with a temporary folder, the background
// holder at its start value, sample pictures written on demand, and no window left behind.
#include "core/mainform.h"
#include "core/folders.h"
#include "core/globals.h"
#include "core/paths.h"
#include "picture_tools/backgallery.h"
#include "picture_tools/cropdialog.h"
#include "picture_tools/sizeprompts.h"
#include "platform/gui/form.h"
#include "tests/support/test_support.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>

namespace picturetest {

// A picture whose four quarters have four colours, so that turns and cuts show.
inline QImage quarters(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(0, 0, w / 2, h / 2, QColor(200, 30, 30));
    p.fillRect(w / 2, 0, w - w / 2, h / 2, QColor(30, 160, 30));
    p.fillRect(0, h / 2, w / 2, h - h / 2, QColor(30, 30, 200));
    p.fillRect(w / 2, h / 2, w - w / 2, h - h / 2, QColor(230, 200, 40));
    return img;
}

class PictureToolsTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_cwd = QDir::currentPath();
        gUserName = QStringLiteral("tester");
        gstrUserPath = core::paths::userDir(gUserName);
        core::CreateAppFolders();
        core::mainform::imgBack.unbind();
    }
    void TearDown() override
    {
        frm选择背景::unload();
        frm背景图片设置::unload();
        frm宝贝图片尺寸设置::unload();
        frm图像剪裁::unload();
        platform::flushUnloadedForms();
        core::mainform::imgBack.unbind();
        QDir::setCurrent(m_cwd);
        AppTest::TearDown();
    }

    // Writes a picture file into the user's folder and answers its path.
    QString pictureFile(const QImage &image, const QString &name)
    {
        const QString path = core::paths::join(gstrUserPath, name);
        EXPECT_TRUE(image.save(path));
        return path;
    }
    // The output path of the request.
    QString output() const { return core::paths::join(gstrUserPath, QStringLiteral("\\temp\\picview1.jpg")); }

    // Fills the request as a block editor does.
    void request(const QString &code, const QString &width, const QString &height, const QString &file)
    {
        gstrCropPara.ReDim(6);
        gstrCropPara(0) = code;
        gstrCropPara(1) = QStringLiteral("0");
        gstrCropPara(2) = width;
        gstrCropPara(3) = height;
        gstrCropPara(4) = file;
        gstrCropPara(5) = output();
    }

    // Opens the crop dialog for a picture of the given size under a target.
    frm图像剪裁 &openWith(const QImage &image, int targetW, int targetH, const QString &name = QStringLiteral("pick.bmp"))
    {
        request(QStringLiteral("2"), QString::number(targetW), QString::number(targetH), pictureFile(image, name));
        return frm图像剪裁::instance();
    }

private:
    QString m_cwd;
};

} // namespace picturetest
