/*
 * Tests the mainform fields: text labels, the picNetToService flag and the imgBack picture. Each
 * field starts at its design value. An unbound field stores whatever is set, and resetAll returns
 * every field to its design value. bind first writes the design value to the control, then reads
 * and writes through the given getter and setter until unbind. After unbind the field is back at
 * its design value. The SetDownDirFlag, BindDownDirFlag and DownDirFlag shorthands work on
 * labDownDirFlag.
 */
#include "core/mainform.h"
#include "core/picturespace.h"

#include <gtest/gtest.h>

using namespace core;

class MainFormFieldsTest : public ::testing::Test {
protected:
    // Tests bind lambdas that capture their own locals, so every binding is dropped before those
    // locals go away.
    void TearDown() override { mainform::unbindAll(); }
};

TEST_F(MainFormFieldsTest, DesignValues)
{
    struct Case {
        TextField *field;
        const char16_t *design;
    };
    // labTBShopURL and labZipPicPath are designed empty; the other six labels are designed as "0".
    const Case cases[] = {
        {&mainform::labDownDirFlag, u"0"}, {&mainform::labTBShopURL, u""},
        {&mainform::labLoadShopMB, u"0"},  {&mainform::labRotation, u"0"},
        {&mainform::labUploadJM, u"0"},    {&mainform::labUploadWatermarkBorder, u"0"},
        {&mainform::labZipPicPath, u""},   {&mainform::labReg, u"0"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.field->value(), QString::fromUtf16(c.design));
        EXPECT_EQ(c.field->designValue(), QString::fromUtf16(c.design));
    }
    EXPECT_FALSE(mainform::picNetToService.value());
    const QImage back = mainform::imgBack.value();
    EXPECT_EQ(back.size(), QSize(80, 80));
    // A light-grey pattern: two shades, both light and grey.
    EXPECT_NE(back.pixel(0, 0), back.pixel(8, 0));
    for (QRgb c : {back.pixel(0, 0), back.pixel(8, 0)}) {
        EXPECT_EQ(qRed(c), qGreen(c));
        EXPECT_EQ(qGreen(c), qBlue(c));
        // Equal red, green and blue make a grey, and a value of at least 0xC0 makes it light.
        EXPECT_GE(qRed(c), 0xC0);
    }
}

TEST_F(MainFormFieldsTest, UnboundFieldKeepsWhatIsWritten)
{
    mainform::labTBShopURL.set(QStringLiteral("http://shop1.example/"));
    EXPECT_EQ(mainform::labTBShopURL.value(), QStringLiteral("http://shop1.example/"));
    // A null image is stored as given; resetAll brings back the designed 80 by 80 picture.
    mainform::imgBack.set(QImage());
    EXPECT_TRUE(mainform::imgBack.value().isNull());
    mainform::picNetToService.set(true);
    EXPECT_TRUE(mainform::picNetToService.value());
    mainform::resetAll();
    EXPECT_EQ(mainform::labTBShopURL.value(), QString());
    EXPECT_FALSE(mainform::imgBack.value().isNull());
    EXPECT_FALSE(mainform::picNetToService.value());
}

TEST_F(MainFormFieldsTest, BindingStartsTheControlAtDesignAndRoutesThroughIt)
{
    // Binding discards this "3": the control starts at design "0".
    mainform::labUploadJM.set(QStringLiteral("3")); // written before the window existed
    QString caption = QStringLiteral("anything");
    mainform::labUploadJM.bind([&] { return caption; }, [&](const QString &v) { caption = v; });
    EXPECT_TRUE(mainform::labUploadJM.isBound());
    EXPECT_EQ(caption, QStringLiteral("0"));
    mainform::labUploadJM.set(QStringLiteral("3"));
    EXPECT_EQ(caption, QStringLiteral("3"));
    caption = QStringLiteral("5"); // the control changed on its own
    // value() reads the control through the getter, so a change made directly in the control
    // shows.
    EXPECT_EQ(mainform::labUploadJM.value(), QStringLiteral("5"));
    mainform::resetAll();
    // resetAll writes the design value out through the setter.
    EXPECT_EQ(caption, QStringLiteral("0"));

    mainform::labUploadJM.set(QStringLiteral("3"));
    mainform::labUploadJM.unbind();
    EXPECT_FALSE(mainform::labUploadJM.isBound());
    // After unbind the field holds its design "0", not the "3" last written to the control.
    EXPECT_EQ(mainform::labUploadJM.value(), QStringLiteral("0"));
    mainform::labUploadJM.set(QStringLiteral("7"));
    EXPECT_EQ(caption, QStringLiteral("3")); // the old control is no longer written
}

TEST_F(MainFormFieldsTest, DownloadFlagShorthandsAreTheNamedField)
{
    SetDownDirFlag(QStringLiteral("1"));
    EXPECT_EQ(mainform::labDownDirFlag.value(), QStringLiteral("1"));
    QString label;
    BindDownDirFlag([&] { return label; }, [&](const QString &v) { label = v; });
    // Binding puts the design "0" in place of the "1" set before.
    EXPECT_EQ(DownDirFlag(), QStringLiteral("0"));
    mainform::labDownDirFlag.set(QStringLiteral("1"));
    EXPECT_EQ(DownDirFlag(), QStringLiteral("1"));
    // Empty functions unbind the field, which falls back to design "0".
    BindDownDirFlag({}, {});
    EXPECT_FALSE(mainform::labDownDirFlag.isBound());
    EXPECT_EQ(DownDirFlag(), QStringLiteral("0"));
}
