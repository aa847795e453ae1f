/*
 * Checks the sign-upload rules without a window. A record gets a baked snapshot, and each case
 * changes one field to see whether the baked picture counts as changed. Further cases check the
 * status line and description named for each pending-upload row, how WriteBackUploads moves
 * finished addresses into the record, and how UploadSignRows reports a file that is not there.
 */
#include "designers/signupload.h"

#include <gtest/gtest.h>

using namespace designers;

namespace {

// Every style entry gets a distinct value, a0 to a19 and b0 to b19, so a change to any one of them
// can be seen.
SignRecord freshRecord()
{
    SignRecord r;
    r.mstrSignPicture = QStringList(8);
    r.mstrSignOptions = QStringList(8);
    r.mstrShopNameText = {QStringLiteral("店"), QString()};
    r.mstrSubtitleText = {QStringLiteral("副"), QString()};
    r.mstrSiteOptions = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("官网"), QStringLiteral("0")};
    for (int i = 0; i < 20; ++i) {
        r.mstrShopNameStyle << QStringLiteral("a%1").arg(i);
        r.mstrSubtitleStyle << QStringLiteral("b%1").arg(i);
    }
    r.mstrForeAnim = StrArray::table(10, 10);
    r.mstrPendingUpload = StrArray::table(13, 4);
    // The snapshot is taken after every field is filled, so an unchanged record compares equal to
    // it.
    FillBakedSnapshot(r);
    return r;
}

} // namespace

TEST(SignUpload, WhatTheBakedPictureShows)
{
    struct Case {
        const char *what;
        std::function<void(SignRecord &)> change;
        bool changed;
    };
    // Texts, styles up to entry 19, the background path and site options 1 and 2 count as changes;
    // the foreground and background animations do not.
    const Case cases[] = {
        {"nothing", [](SignRecord &) {}, false},
        {"background", [](SignRecord &r) { r.mstrSignPicture[2] = QStringLiteral("C:/b.jpg"); }, true},
        {"shop name", [](SignRecord &r) { r.mstrShopNameText[0] = QStringLiteral("新"); }, true},
        {"subtitle colour", [](SignRecord &r) { r.mstrSubtitleStyle[5] = QStringLiteral("#000000"); }, true},
        {"shop-name style 19", [](SignRecord &r) { r.mstrShopNameStyle[19] = QString(); }, true},
        {"site address lead", [](SignRecord &r) { r.mstrSiteOptions[2] = QStringLiteral("别"); }, true},
        {"site address switch", [](SignRecord &r) { r.mstrSiteOptions[1] = QStringLiteral("0"); }, true},
        {"animation", [](SignRecord &r) { r.mstrForeAnim(0, 1) = QStringLiteral("http://a/g.gif"); }, false},
        {"background animation", [](SignRecord &r) { r.mstrSignOptions[4] = QStringLiteral("http://a/t.gif"); }, false},
    };
    for (const Case &c : cases) {
        SignRecord r = freshRecord();
        c.change(r);
        EXPECT_EQ(IsSignPictureChanged(r), c.changed) << c.what;
    }
}

TEST(SignUpload, StatusTextsAndDescriptions)
{
    EXPECT_EQ(uploadStatusText(0), QStringLiteral("正在上传背景图片..."));
    EXPECT_EQ(uploadStatusText(2), QStringLiteral("正在上传背景动画片图..."));
    // Foreground rows are numbered from row 3: row 3 is the first picture and row 5 the third.
    EXPECT_EQ(uploadStatusText(3), QStringLiteral("正在上传第1张前景动画图片..."));
    EXPECT_EQ(uploadStatusText(5), QStringLiteral("正在上传第3张前景动画图片..."));
    EXPECT_EQ(uploadDescription(1), QStringLiteral("店铺招牌背景图"));
    EXPECT_EQ(uploadDescription(2), QStringLiteral("店铺招牌背景动画图"));
    EXPECT_EQ(uploadDescription(12), QStringLiteral("店铺招牌前景动画图"));
}

TEST(SignUpload, WriteBackTakesOnlyUploadedRowsAndEmptiesThem)
{
    SignRecord r = freshRecord();
    // Writes the flag, local path and address of one pending row into columns 0 to 2.
    auto set = [&](int row, const char *flag, const char *path, const char *address) {
        r.mstrPendingUpload(row, 0) = QString::fromUtf8(flag);
        r.mstrPendingUpload(row, 1) = QString::fromUtf8(path);
        r.mstrPendingUpload(row, 2) = QString::fromUtf8(address);
    };
    set(0, "1", "/t/signtemp.jpg", "http://img/s.jpg");
    set(1, "1", "/t/b.jpg", "");          // failed: stays flagged
    set(2, "1", "/t/bg.gif", "http://img/bg.gif");
    set(5, "0", "/t/f.gif", "http://img/x.gif"); // not flagged: nothing
    EXPECT_TRUE(WriteBackUploads(r));
    // Row 0's address goes to sign-picture entry 4 and row 2's to sign option 4. Row 1, flagged
    // but without an address, leaves entry 2 empty and stays flagged. Row 5, not flagged, leaves
    // animation 2's path untouched.
    EXPECT_EQ(r.mstrSignPicture[4], QStringLiteral("http://img/s.jpg"));
    EXPECT_EQ(r.mstrSignPicture[2], QString());
    EXPECT_EQ(r.mstrSignOptions[4], QStringLiteral("http://img/bg.gif"));
    EXPECT_EQ(r.mstrForeAnim(2, 1), QString());
    // A row written back is emptied to four empty strings.
    EXPECT_EQ(r.mstrPendingUpload.row(0), QStringList(4));
    EXPECT_EQ(r.mstrPendingUpload.value(1, 0), QStringLiteral("1"));
    EXPECT_EQ(r.mstrPendingUpload.value(5, 2), QStringLiteral("http://img/x.gif"));
}

TEST(SignUpload, AMissingFileFailsOnlyItsRow)
{
    SignRecord r = freshRecord();
    r.mstrPendingUpload(1, 0) = QStringLiteral("1");
    r.mstrPendingUpload(1, 1) = QStringLiteral("/nonexistent/kestrune/b.jpg");
    r.mstrPendingUpload(0, 0) = QStringLiteral("1");
    r.mstrPendingUpload(0, 1) = QStringLiteral("/nonexistent/kestrune/signtemp.jpg");
    QStringList shown;
    // Status texts reach the callback; the run is not refused even though the file is missing.
    const SignUploadRun run = UploadSignRows(r, false, [&](const QString &t) { shown << t; });
    EXPECT_FALSE(run.refused);
    EXPECT_EQ(shown, QStringList{QStringLiteral("正在上传背景图片...")}); // row 0 waits for a copy
    // The failure names only row 1, by its description, ending in a carriage return, and both rows
    // stay flagged for another try.
    EXPECT_EQ(run.failures, QStringLiteral("店铺招牌背景图上传失败！\r"));
    EXPECT_EQ(r.mstrPendingUpload.value(1, 0), QStringLiteral("1"));
    EXPECT_EQ(r.mstrPendingUpload.value(0, 0), QStringLiteral("1"));
}
