#pragma once
// Dialogs that upload to the picture space: the in-process stand-in with one account, the
// user's folders, the crop dialog and the picture-space window standing in by name.
#include "core/paths.h"
#include "core/picturespace.h"
#include "platform/windows.h"
#include "tests/blocks/blocks_fixture.h"
#include "tools/standin/picture_service.h"
#include "tests/support/standin_use.h"
#include "tools/standin/standin.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>

namespace blockstest {

using testsupport::imageBytes;

class UploadTest : public BlocksTest {
protected:
    void SetUp() override
    {
        BlocksTest::SetUp();
        // Cleared in both SetUp and TearDown so that no download-folder binding carries from one
        // test into the next.
        core::BindDownDirFlag({}, {});
        const standin::Account account = testsupport::pictureAccount(QStringLiteral("alice"));
        standIn.addAccount(account);
        space = standin::installPictureService(standIn);
        // Every UploadFile03 call returns uploadAnswer, so a test can change the reply before
        // triggering an upload.
        standIn.setHandler(QStringLiteral("shopimgser001"), QStringLiteral("UploadFile03"),
                           [this](const standin::Call &) { return uploadAnswer; });
        ASSERT_TRUE(standIn.start());
        proxy = std::make_unique<standin::ScopedProxy>(standIn);
        ASSERT_TRUE(testsupport::logInUser(account, QStringLiteral("seg9")));
        // The crop dialog writes the chosen picture at the target size and answers "1".
        platform::windows::add(QStringLiteral("frm图像剪裁"), {[this](int) {
                                                                 ++crops;
                                                                 if (!cropAnswers)
                                                                     return;
                                                                 QImage(gstrCropPara(4))
                                                                     .scaled(int(gstrCropPara(2).toDouble()),
                                                                             int(gstrCropPara(3).toDouble()))
                                                                     .save(gstrCropPara(5), "JPG", 95);
                                                                 gstrCropPara(1) = QStringLiteral("1");
                                                             },
                                                             {}, [] { return false; }, [] { return true; }});
        platform::windows::add(QStringLiteral("frmMyUploadFiles"), {{}, {}, [] { return true; }, [] { return true; }});
    }
    void TearDown() override
    {
        platform::flushUnloadedForms();
        platform::windows::remove(QStringLiteral("frm图像剪裁"));
        platform::windows::remove(QStringLiteral("frmMyUploadFiles"));
        proxy.reset();
        standIn.stop();
        core::BindDownDirFlag({}, {});
        BlocksTest::TearDown();
    }
    QString localFile(const QString &name, const QByteArray &bytes)
    {
        const QString path = core::paths::join(installDir(), name);
        testsupport::writeBytes(path, bytes);
        return path;
    }
    std::vector<standin::Call> uploadCalls() const
    {
        std::vector<standin::Call> out;
        for (const standin::Call &c : standIn.calls())
            if (c.operation == QLatin1String("UploadFile03"))
                out.push_back(c);
        return out;
    }
    static QString addressOf(const QString &file)
    {
        // The address a picture gets under segment seg9 and folder 2024a, the folder that the
        // default uploadAnswer names.
        return QStringLiteral("http://img7") + gstrDomain + QStringLiteral("/space/seg9/2024a/") + file;
    }

    standin::StandIn standIn;
    std::shared_ptr<standin::PictureSpace> space;
    std::unique_ptr<standin::ScopedProxy> proxy;
    // Fields separated by "{,}"; this is the reply every upload gets unless a test replaces it.
    QString uploadAnswer = QStringLiteral("OK_0001_77{,}2024a{,}p1.jpg{,}");
    int crops = 0;
    bool cropAnswers = true;
};

} // namespace blockstest
