/*
 * Checks the item-picture and background-picture prompts that stand before the crop dialog. It
 * covers the question built from the target size, the option each prompt starts with, which
 * choices open the crop dialog and with what crop frame, and how cancelling leaves the request.
 * The fixture fills the crop request for a 1200 × 900 picture under a 600 × 450 target. watchCrop
 * installs a modal handler that records whether the crop dialog opened, whether both prompts were
 * already closed, and the size of its cut shape, then confirms or cancels it. A last test opens
 * the item prompt by its registered name.
 */
#include "picture_tools/sizeprompts.h"

#include "picture_tools/windowlist.h"
#include "platform/windows.h"
#include "tests/picture_tools/picture_tools_fixture.h"

#include <QFile>
#include <QLabel>
#include <QRadioButton>

using picturetest::PictureToolsTest;
using picturetest::quarters;

namespace {

// What the crop dialog saw when it was shown.
struct CropSeen {
    bool shown = false;
    bool promptGone = false;
    QSizeF frame;
};

} // namespace

class ItemPromptTest : public PictureToolsTest {
protected:
    // As the item-picture dialog fills the request for a 1200 x 900 picture.
    void SetUp() override
    {
        PictureToolsTest::SetUp();
        request(QStringLiteral("3"), QStringLiteral("600"), QStringLiteral("450"),
                pictureFile(quarters(1200, 900), QStringLiteral("item.bmp")));
    }
    // Records the crop dialog's opening; confirms or cancels it.
    void watchCrop(bool confirm)
    {
        platform::FormBase::setModalHandler([this, confirm](platform::FormBase &f) {
            if (auto *crop = dynamic_cast<frm图像剪裁 *>(&f)) {
                seen.shown = true;
                seen.promptGone = !frm宝贝图片尺寸设置::exists() && !frm背景图片设置::exists();
                // The cut shape is measured in twips, 15 to a pixel: a 600 × 450 target gives 9000
                // × 6750.
                seen.frame = crop->picPic->shaCut.size();
                if (confirm)
                    crop->cmdOK_Click();
                else
                    crop->cmdCancel_Click();
            }
        });
    }
    CropSeen seen;
};

TEST_F(ItemPromptTest, TheQuestionCarriesTheProposedTarget)
{
    frm宝贝图片尺寸设置 &p = frm宝贝图片尺寸设置::instance();
    EXPECT_EQ(p.Label1->text(),
              QStringLiteral("您所选的图片的尺寸大于当前设置区域的尺寸[600×450(像素)]，请您选择以下的处理方式："));
    EXPECT_TRUE(p.Opt0->isChecked());
    EXPECT_EQ(p.windowTitle(), QStringLiteral("宝贝图片设置"));
    p.show();
    testsupport::saveShot(&p, QStringLiteral("item_picture_prompt"));
}

TEST_F(ItemPromptTest, TheDefaultOptionCropsTo500By500AfterThePromptIsGone)
{
    watchCrop(true);
    frm宝贝图片尺寸设置::instance().cmdSelect_Click();
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(seen.promptGone);
    // 7500 × 7500 is 500 × 500 pixels at 15 twips each, whatever the request's 600 × 450 target.
    EXPECT_EQ(seen.frame, QSizeF(7500, 7500));
    // Entry 1, set to 0 by the fixture, becomes 1 once the crop is confirmed and the output
    // written.
    EXPECT_EQ(gstrCropPara(1), QStringLiteral("1"));
    EXPECT_EQ(QImage(output(), "JPG").size(), QSize(500, 500));
}

TEST_F(ItemPromptTest, TheSecondOptionKeepsTheProposedTarget)
{
    watchCrop(false);
    frm宝贝图片尺寸设置 &p = frm宝贝图片尺寸设置::instance();
    p.Opt1->setChecked(true);
    p.cmdSelect_Click();
    EXPECT_EQ(seen.frame, QSizeF(9000, 6750));
    EXPECT_EQ(gstrCropPara(2), QStringLiteral("600"));
    // Cancelled in the crop dialog: nothing written.
    EXPECT_EQ(gstrCropPara(1), QStringLiteral("0"));
    EXPECT_FALSE(QFile::exists(output()));
}

TEST_F(ItemPromptTest, CancelOpensNothing)
{
    watchCrop(true);
    frm宝贝图片尺寸设置::instance().cmdCancel_Click();
    EXPECT_FALSE(seen.shown);
    EXPECT_FALSE(frm宝贝图片尺寸设置::exists());
    EXPECT_EQ(gstrCropPara(1), QStringLiteral("0"));
}

TEST_F(ItemPromptTest, TheBackgroundPromptCropsOrOnlyCloses)
{
    gstrPicPara.ReDim(3);
    // These sizes appear only in the message; the crop frame below still comes from the 600 × 450
    // crop request.
    gstrPicPara(1) = QStringLiteral("950");
    gstrPicPara(2) = QStringLiteral("120");
    frm背景图片设置 &p = frm背景图片设置::instance();
    EXPECT_EQ(p.Label1->text(),
              QStringLiteral("您所选的图片的尺寸大小与当前设置区域的尺寸[950×120(像素)]不相符，请您选择以下的处理方式："));
    EXPECT_TRUE(p.Opt1->isChecked());
    watchCrop(false);
    p.Option2->setChecked(true);
    p.cmdSelect_Click();
    EXPECT_FALSE(seen.shown);
    EXPECT_FALSE(frm背景图片设置::exists());

    // instance() makes a new prompt, back on its first option, which opens the crop dialog.
    frm背景图片设置::instance().cmdSelect_Click();
    EXPECT_TRUE(seen.shown);
    EXPECT_TRUE(seen.promptGone);
    EXPECT_EQ(seen.frame, QSizeF(9000, 6750)); // whatever the crop request holds

    frm背景图片设置::instance().cmdCancel_Click();
    EXPECT_FALSE(frm背景图片设置::exists());
}

TEST_F(ItemPromptTest, CallersOpenThePromptAndTheCropDialogByName)
{
    picture_tools::registerWindows();
    const QStringList names{QStringLiteral("frm图像剪裁"), QStringLiteral("frm宝贝图片尺寸设置"),
                            QStringLiteral("frm选择背景")};
    for (const QString &name : names)
        EXPECT_TRUE(platform::windows::isRegistered(name)) << testsupport::show(name);
    // The background prompt is not reachable by name.
    EXPECT_FALSE(platform::windows::isRegistered(QStringLiteral("frm背景图片设置")));
    watchCrop(true);
    // Replaces the handler above: the item prompt, shown modally by name, presses its select
    // button, and the crop dialog it opens is confirmed.
    platform::FormBase::setModalHandler([this](platform::FormBase &f) {
        if (auto *prompt = dynamic_cast<frm宝贝图片尺寸设置 *>(&f)) {
            prompt->cmdSelect_Click();
        } else if (auto *crop = dynamic_cast<frm图像剪裁 *>(&f)) {
            seen.shown = true;
            crop->cmdOK_Click();
        }
    });
    EXPECT_TRUE(platform::windows::Show(QStringLiteral("frm宝贝图片尺寸设置"), platform::windows::modal));
    EXPECT_TRUE(seen.shown);
    EXPECT_EQ(gstrCropPara(1), QStringLiteral("1"));
    // Removes the registrations so later tests start without them.
    for (const QString &name : names)
        platform::windows::remove(name);
}
