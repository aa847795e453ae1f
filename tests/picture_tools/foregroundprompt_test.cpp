/*
 * Checks the prompt shown when a foreground picture is larger than its area: the message built
 * from the width and height in gstrPicPara(1) and (2), the window's layout, and what its buttons
 * do to the crop request. The fixture replaces modal display with a handler. When the crop dialog
 * opens, the handler counts it, notes whether the prompt had already closed and copies the request
 * it received. It then cancels the dialog so the call returns.
 */
#include "picture_tools/foregroundprompt.h"

#include "tests/picture_tools/picture_tools_fixture.h"

#include <QLabel>
#include <QRadioButton>

using picturetest::PictureToolsTest;

namespace {

class ForegroundPromptTest : public PictureToolsTest {
protected:
    void SetUp() override
    {
        PictureToolsTest::SetUp();
        gstrPicPara.ReDim(2);
        gstrPicPara(1) = QStringLiteral("750");
        gstrPicPara(2) = QStringLiteral("400");
        platform::FormBase::setModalHandler([this](platform::FormBase &f) {
            if (auto *crop = dynamic_cast<frm图像剪裁 *>(&f)) {
                ++cropShown;
                promptGone = !frm前景图片设置::exists();
                requestSeen = gstrCropPara.toList();
                crop->cmdCancel_Click();
            }
        });
    }
    void TearDown() override
    {
        platform::FormBase::setModalHandler({});
        // The base fixture's teardown does not unload this prompt, so it is unloaded here to keep
        // it from reaching the next test.
        frm前景图片设置::unload();
        PictureToolsTest::TearDown();
    }
    int cropShown = 0;
    bool promptGone = false;
    QStringList requestSeen;
};

} // namespace

TEST_F(ForegroundPromptTest, TheMessageCarriesTheAreaSize)
{
    frm前景图片设置 &p = frm前景图片设置::instance();
    EXPECT_EQ(p.Label1->text(),
              QStringLiteral("您所选的图片的尺寸大于当前设置区域的尺寸[750×400(像素)]，请您选择以下的处理方式："));
    EXPECT_EQ(p.windowTitle(), QStringLiteral("图片设置"));
    EXPECT_EQ(p.size(), QSize(610, 176));
    EXPECT_TRUE(p.Opt1->isChecked());
    EXPECT_FALSE(p.Option2->isChecked());
    EXPECT_EQ(p.Label2->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(p.Label2->font().pointSizeF(), 9.0);
    EXPECT_EQ(p.font().pointSizeF(), 10.5);
    p.show();
    testsupport::saveShot(&p, QStringLiteral("oversize_picture_choice"));
}

TEST_F(ForegroundPromptTest, MissingSizesReadAsEmptyTexts)
{
    // With an empty array both sizes read as empty text, leaving only the × between the brackets.
    gstrPicPara = StrArray();
    EXPECT_EQ(frm前景图片设置::instance().Label1->text(),
              QStringLiteral("您所选的图片的尺寸大于当前设置区域的尺寸[×(像素)]，请您选择以下的处理方式："));
}

TEST_F(ForegroundPromptTest, OkWithoutAChangeOpensTheCropDialogWithoutARequest)
{
    gstrCropPara = StrArray::fromList({"3", "1", "600", "450", "item.bmp", "out.jpg", "x"});
    frm前景图片设置::instance().cmdSelect_Click();
    EXPECT_EQ(cropShown, 1);
    EXPECT_TRUE(promptGone);
    // Seven empty strings: the request kept its length, but every entry was blanked before the
    // crop dialog saw it.
    EXPECT_EQ(requestSeen, QStringList(7, QString()));
    EXPECT_FALSE(frm前景图片设置::exists());
}

TEST_F(ForegroundPromptTest, StretchAndCancelOnlyClose)
{
    const StrArray before = StrArray::fromList({"3", "0", "600", "450"});
    gstrCropPara = before;
    frm前景图片设置::instance().Option2->setChecked(true);
    frm前景图片设置::instance().cmdSelect_Click();
    EXPECT_FALSE(frm前景图片设置::exists());
    frm前景图片设置::instance().cmdCancel_Click();
    EXPECT_FALSE(frm前景图片设置::exists());
    EXPECT_EQ(cropShown, 0);
    EXPECT_EQ(gstrCropPara, before);
}
