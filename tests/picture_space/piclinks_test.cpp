#include "picture_space/frm模板图片上传到淘宝.h"
#include "picture_space/piclinks.h"

#include "core/recordtext.h"
#include "core/tablestore.h"
#include "tests/core/picturespace_fixture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QScrollBar>

using namespace picture_space;

namespace {

constexpr const char *kLinkA = "http://img01.marketpics.example/bao/A1.jpg";

class PicLinksTest : public PictureServiceTest {
protected:
    void SetUp() override
    {
        PictureServiceTest::SetUp();
        // The store lives under the install directory, so link files and the marketplace cache
        // land in scratch space; shopData() depends on this path and on gUserName.
        gstrDataPath = core::paths::join(installDir(), QStringLiteral("store"));
        ASSERT_TRUE(QDir().mkpath(shopData()));
        folder = core::paths::join(installDir(), QStringLiteral("tpl"));
        ASSERT_TRUE(QDir().mkpath(folder));
        // ReDim(1) gives indices 0 and 1. Index 0 starts as "0" and successful saves turn it into
        // "1"; index 1 is the folder that imgOpenDir_Click opens.
        gstrInputPara.ReDim(1);
        gstrInputPara(0) = QStringLiteral("0");
        gstrInputPara(1) = folder;
        // Three template pictures: one wider than a cell box, one large enough to be cut to 390
        // wide in the enlarged view, and one small enough to fit unscaled.
        picture(QStringLiteral("a.png"), 160, 40);
        picture(QStringLiteral("b.png"), 780, 390);
        picture(QStringLiteral("c.png"), 60, 60);
        // The marketplace copy has the same 160x40 size as a.png but is green, so a shown copy can
        // only have come from the server or its cache.
        QImage market(160, 40, QImage::Format_RGB32);
        market.fill(Qt::darkGreen);
        QBuffer buffer(&marketBytes);
        buffer.open(QIODevice::WriteOnly);
        market.save(&buffer, "PNG");
        // Every request for this path gets the PNG bytes; marketRequests() counts hits on it to
        // prove caching.
        standIn.setRoute(QStringLiteral("/bao/A1.jpg"), [this](const standin::Request &) {
            standin::Reply r;
            r.contentType = "image/png";
            r.body = marketBytes;
            return r;
        });
    }
    void TearDown() override
    {
        // Unloading and flushing makes the next instance() build a new window from the current
        // table.
        frm模板图片上传到淘宝::unload();
        platform::flushUnloadedForms();
        PictureServiceTest::TearDown();
    }
    QString shopData() const
    {
        return core::paths::dataFolder(core::paths::dataStorageUserDir(gstrDataPath, gUserName),
                                       core::paths::DataFolder::ShopData);
    }
    void picture(const QString &name, int w, int h)
    {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::darkRed);
        ASSERT_TRUE(img.save(core::paths::join(folder, name)));
    }
    // The input table, one row per picture of eight columns.
    static void rows(std::initializer_list<QStringList> list)
    {
        gstrMBPicURL = testsupport::table(list);
    }
    static QStringList row(const QString &kind, const QString &file, const QString &key, const QString &w,
                           const QString &h, const QString &link = QString())
    {
        // Columns 5 and 6 are fixed filler; column 7 is the link that the window edits and saves.
        return {kind, file, key, w, h, QStringLiteral("v5"), QStringLiteral("v6"), link};
    }
    // The stored rows of a link file, as the window reads them back.
    StrArray stored(int kind) const
    {
        const LinkKind &k = LinkKinds()[size_t(kind)];
        // The file is enciphered, and the kind's section sits between its start and end markers.
        const QString section = core::GetMidText(core::ReadDatFileText(LinkFilePath(k)), k.startMarker, k.endMarker);
        // Line breaks between appended rows are stripped and the table terminator is added, so
        // ParseTable sees one closed table.
        return core::ParseTable(QStringLiteral("Picture_Link"),
                                QString(section).remove(QStringLiteral("\r\n")) + QStringLiteral("Picture_Link<///T>"));
    }
    QStringList messages()
    {
        QStringList out;
        // Message boxes are recorded rather than shown, and the record survives unloads, so counts
        // add up across saves within one test.
        for (const auto &m : env().messageBox.shown)
            out << m.text;
        return out;
    }
    int marketRequests() const
    {
        int n = 0;
        for (const standin::Request &r : standIn.requests())
            n += r.path == QLatin1String("/bao/A1.jpg");
        return n;
    }

    QString folder;
    QByteArray marketBytes;
};

} // namespace

TEST(PicLinksLogic, PicturesFitTheirBoxesAndTheView)
{
    struct Case {
        int w, h, limit;
        QSize fit;
    };
    // Pictures larger than the limit shrink with their ratio kept: 160x40 in 80 scales by one half
    // to 80x20, and 100x30 gives 80x24. Smaller pictures stay as they are, in either orientation.
    for (const Case &c : {Case{160, 40, 80, {80, 20}}, Case{780, 390, 80, {80, 40}}, Case{60, 60, 80, {60, 60}},
                          Case{40, 160, 80, {20, 80}}, Case{160, 40, 390, {160, 40}}, Case{780, 390, 390, {390, 195}},
                          Case{100, 30, 80, {80, 24}}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " in " << c.limit);
        EXPECT_EQ(FitInside(c.w, c.h, c.limit), c.fit);
    }
    // Offset that centres a length in a span: (82 - 80) / 2 = 1 and (82 - 20) / 2 = 31.
    EXPECT_EQ(CentredIn(82, 80), 1);
    EXPECT_EQ(CentredIn(82, 20), 31);
}

TEST(PicLinksLogic, CellsLieInTwoColumnsAndTheAreaGrowsWithThem)
{
    // The two columns start at x 6 and x 495, and rows are separated by a 3-pixel gap.
    EXPECT_EQ(CellFrame(0).topLeft(), QPoint(6, 0));
    EXPECT_EQ(CellFrame(1).topLeft(), QPoint(495, 0));
    EXPECT_EQ(CellFrame(2).top(), CellFrame(0).bottom() + 1 + 3);
    EXPECT_EQ(CellFrame(3).topLeft(), QPoint(495, CellFrame(2).top()));
    // With up to two cells the area keeps its minimum height of 522 and the scroll bar a maximum
    // of 1. Ten cells need the bottom of cell 9 plus 30, and the scroll range is the excess over
    // 522.
    EXPECT_EQ(LinkAreaHeight(0), 522);
    EXPECT_EQ(LinkAreaHeight(2), 522);
    EXPECT_EQ(LinkScrollMaximum(522), 1);
    const int ten = CellFrame(9).bottom() + 1 + 30;
    EXPECT_EQ(LinkAreaHeight(10), ten);
    EXPECT_EQ(LinkScrollMaximum(ten), ten - 522);
}

TEST(PicLinksLogic, CacheNamesIgnoreLetterCaseAndRefuseUnsafeNames)
{
    // Names lower-case the host and path and join them with underscores, so the same link in any
    // letter case shares one cache file.
    EXPECT_EQ(MarketCacheName(QStringLiteral("HTTP://Img01.MarketPics.example/Bao/A1.JPG")),
              QStringLiteral("img01.marketpics.example_bao_a1.jpg"));
    EXPECT_EQ(MarketCacheName(QStringLiteral("http://a/b/c.jpg")), MarketCacheName(QStringLiteral("http://A/B/C.jpg")));
    EXPECT_TRUE(MarketCacheFile(QStringLiteral("http://a/b.jpg")).has_value());
    // A query, https, a path with a backslash and dot-dot, and a bare ".." all yield no cache
    // file.
    for (const QString &unsafe : {QStringLiteral("http://a/b.jpg?x=1"), QStringLiteral("https://a/b.jpg"),
                                  QStringLiteral("http://a/..\\b.jpg"), QStringLiteral("..")}) {
        SCOPED_TRACE(unsafe.toStdString());
        EXPECT_FALSE(MarketCacheFile(unsafe).has_value());
    }
}

TEST_F(PicLinksTest, CellsShowBothCopiesFittedAndFetchTheMarketCopyOnce)
{
    // Five rows: x.png has no key and gets no cell, while gone.png has no file but still gets one,
    // so the four cells map to rows 0, 2, 3 and 4.
    rows({row("0", "a.png", "k1", "160", "40", QString::fromLatin1(kLinkA)), row("0", "x.png", "", "10", "10"),
          row("1", "b.png", "k2", "780", "390"), row("0", "c.png", "k3", "60", "60"),
          row("0", "gone.png", "k4", "300", "300")});
    frm模板图片上传到淘宝 &w = frm模板图片上传到淘宝::instance();
    ASSERT_EQ(w.frmPic.size(), 4u);
    EXPECT_EQ(w.cellRows, (std::vector<qsizetype>{0, 2, 3, 4}));
    // Titles number cells, not rows: b.png sits in row 2 but is picture 2.
    EXPECT_EQ(w.frmPic[0]->title(), QStringLiteral("第 1 张图：a.png"));
    EXPECT_EQ(w.frmPic[1]->title(), QStringLiteral("第 2 张图：b.png"));
    // Cell 2 starts the second row; 121 is the cell height of 118 plus the 3-pixel gap.
    EXPECT_EQ(w.frmPic[2]->geometry().topLeft(), QPoint(6, 121));
    // Fitted to 80x20 and centred in an 82-pixel box, the picture lands at x 1 and y 31; the
    // marketplace copy has the same size and lands in the same place.
    EXPECT_EQ(w.imgMBPic[0]->geometry(), QRect(1, 31, 80, 20));
    EXPECT_EQ(w.imgTBPic[0]->geometry(), QRect(1, 31, 80, 20));
    // 80x40 centres at y (82 - 40) / 2 = 21, while c.png fits unscaled at 60x60 and centres at 11.
    EXPECT_EQ(w.imgMBPic[1]->geometry(), QRect(1, 21, 80, 40));
    EXPECT_EQ(w.imgMBPic[2]->geometry(), QRect(11, 11, 60, 60));
    // A missing template file: no picture, nothing resized.
    EXPECT_TRUE(w.imgMBPic[3]->pixmap().isNull());
    EXPECT_EQ(w.imgMBPic[3]->geometry(), QRect(1, 1, 80, 80));
    // The boxes of later cells take the first cell's background.
    EXPECT_FALSE(w.picMBPic[0]->background().isNull());
    // Equal cache keys mean the cells share one pixmap rather than each drawing its own.
    EXPECT_EQ(w.picMBPic[3]->background().cacheKey(), w.picMBPic[0]->background().cacheKey());
    EXPECT_EQ(w.picTBPic[1]->background().cacheKey(), w.picTBPic[0]->background().cacheKey());

    EXPECT_EQ(w.txtPicURL[0]->text(), QString::fromLatin1(kLinkA));
    // The label holds the full 160x40 pixmap while its geometry is the fitted 80x20. b.png has no
    // link, so it has no marketplace copy.
    EXPECT_EQ(w.imgTBPic[0]->pixmap().size(), QSize(160, 40));
    EXPECT_TRUE(w.imgTBPic[1]->pixmap().isNull());
    // The fetched bytes are stored unchanged in the cache under the lower-cased name.
    const QString cache = core::paths::join(MarketCacheDir(), QStringLiteral("img01.marketpics.example_bao_a1.jpg"));
    EXPECT_EQ(testsupport::readBytes(cache), marketBytes);
    EXPECT_EQ(marketRequests(), 1);
    // Four cells fit in the minimum 522-high area placed at y 76, so the scroll bar's maximum is
    // 1.
    EXPECT_EQ(w.picAllPic->geometry(), QRect(0, 76, 983, 522));
    EXPECT_EQ(w.vscPic->maximum(), 1);
    w.show();
    testsupport::saveShot(&w, QStringLiteral("template_picture_links"));

    // A rebuilt window loads the marketplace copy from the cache, so the request count stays at
    // one.
    frm模板图片上传到淘宝::unload();
    platform::flushUnloadedForms();
    EXPECT_EQ(frm模板图片上传到淘宝::instance().imgTBPic[0]->pixmap().size(), QSize(160, 40));
    EXPECT_EQ(marketRequests(), 1);
}

TEST_F(PicLinksTest, TheEnlargedViewShowsScaledDownPicturesOnly)
{
    rows({row("0", "a.png", "k1", "160", "40", QString::fromLatin1(kLinkA)), row("0", "b.png", "k2", "780", "390"),
          row("0", "c.png", "k3", "60", "60")});
    frm模板图片上传到淘宝 &w = frm模板图片上传到淘宝::instance();
    // A value of 100 marks that no cell is shown in the enlarged view for that copy.
    EXPECT_EQ(w.mintMBPicView, 100);
    EXPECT_EQ(w.mintTBPicView, 100);
    w.imgMBPic_MouseMove(0);
    EXPECT_FALSE(w.picView->isHidden());
    // The view shows the unscaled 160x40 picture inset by 2 in a frame 6 pixels larger, placed 87
    // pixels right of the cell's left edge at y 16.
    EXPECT_EQ(w.imgView->geometry(), QRect(2, 2, 160, 40));
    EXPECT_EQ(w.picView->geometry(), QRect(6 + 87, 16, 166, 46));
    EXPECT_EQ(w.mintMBPicView, 0);
    // Moving within the same picture does not rebuild the view.
    w.picView->move(0, 0);
    w.picMBPic_MouseMove(0);
    EXPECT_EQ(w.picView->pos(), QPoint(0, 0));

    // The marketplace copy's view is right-aligned 395 pixels from the cell's left edge, so its
    // left is 6 + 395 - 166. Showing one copy resets the other copy's index to 100.
    w.imgTBPic_MouseMove(0);
    EXPECT_EQ(w.picView->geometry(), QRect(6 + 395 - 166, 16, 166, 46));
    EXPECT_EQ(w.mintTBPicView, 0);
    EXPECT_EQ(w.mintMBPicView, 100);

    w.imgMBPic_MouseMove(1);
    // 780x390 is cut to fit 390, giving 390x195, and cell 1 places the view from its own x of 495.
    EXPECT_EQ(w.imgView->geometry(), QRect(2, 2, 390, 195));
    EXPECT_EQ(w.picView->geometry().topLeft(), QPoint(495 + 87, 16));

    // No link: the marketplace twin does nothing; a link box hides the view.
    w.imgTBPic_MouseMove(1);
    EXPECT_EQ(w.mintMBPicView, 1);
    w.txtPicURL_MouseMove(1);
    EXPECT_TRUE(w.picView->isHidden());
    EXPECT_EQ(w.mintMBPicView, 100);
    EXPECT_EQ(w.mintTBPicView, 100);

    // A picture that was not scaled down gets no view.
    w.imgMBPic_MouseMove(2);
    EXPECT_TRUE(w.picView->isHidden());
    w.imgMBPic_MouseMove(0);
    EXPECT_FALSE(w.picView->isHidden());
    // Dragging over a cell hides a view that is showing.
    w.frmPic_DragOver(0);
    EXPECT_TRUE(w.picView->isHidden());
}

TEST_F(PicLinksTest, TheAreaScrollsAndTheFolderOpens)
{
    QList<QStringList> list;
    // 120 rows exceed the 100 cells the window builds; the rows past the hundredth get no cell but
    // must survive saves.
    for (int i = 0; i < 120; ++i)
        list << row("0", QStringLiteral("p%1.png").arg(i), QStringLiteral("k%1").arg(i), "80", "80");
    // The table is built directly because rows() takes an initializer list.
    StrArray t = StrArray::table(list.size(), 8);
    for (qsizetype r = 0; r < list.size(); ++r)
        for (int c = 0; c < 8; ++c)
            t(r, c) = list[r][c];
    gstrMBPicURL = t;
    frm模板图片上传到淘宝 &w = frm模板图片上传到淘宝::instance();
    EXPECT_EQ(w.frmPic.size(), 100u);
    EXPECT_EQ(w.frmPic[99]->title(), QStringLiteral("第 100 张图：p99.png"));
    // 100 cells need the bottom of cell 99 plus 300 pixels, and the scroll range is that height
    // minus the 522-pixel view.
    const int height = CellFrame(99).bottom() + 1 + 300;
    EXPECT_EQ(w.picAllPic->height(), height);
    EXPECT_EQ(w.vscPic->maximum(), height - 522);
    EXPECT_EQ(w.vscPic->singleStep(), 100);
    EXPECT_EQ(w.vscPic->pageStep(), 390);
    // The scroll value moves the area up from its base y of 76 by the same amount.
    w.vscPic->setValue(390);
    EXPECT_EQ(w.picAllPic->y(), 76 - 390);

    w.imgOpenDir_Click();
    EXPECT_EQ(env().launcher.folders, QStringList{folder});
    // A folder that does not exist is not handed to the launcher, so the recorded list stays at
    // one.
    gstrInputPara(1) = core::paths::join(installDir(), QStringLiteral("none"));
    w.imgOpenDir_Click();
    EXPECT_EQ(env().launcher.folders.size(), 1);
    w.cmdClear_Click(5);
    EXPECT_TRUE(w.txtPicURL[5]->text().isEmpty());

    // Rows past the hundredth cell keep their links when the others are saved.
    gstrMBPicURL(110, 7) = QStringLiteral("http://m/110.jpg");
    w.txtPicURL[99]->setText(QStringLiteral("http://m/99.jpg"));
    w.imgSavePicLink_Click();
    EXPECT_EQ(gstrMBPicURL(99, 7), QStringLiteral("http://m/99.jpg"));
    EXPECT_EQ(gstrMBPicURL(110, 7), QStringLiteral("http://m/110.jpg"));
    EXPECT_EQ(stored(0).rows(), 120);
}

// A folder no file manager takes: its path goes to the clipboard with a message naming it; a
// folder the file manager took leaves both alone.
TEST_F(PicLinksTest, TheFolderNoFileManagerTakesGoesToTheClipboardWithAMessage)
{
    rows({row("0", "a.png", "k1", "160", "40")});
    frm模板图片上传到淘宝 &w = frm模板图片上传到淘宝::instance();
    // Runs both launcher outcomes on one window, resetting the recorded launcher, message and
    // clipboard state each time.
    for (bool handled : {true, false}) {
        SCOPED_TRACE(handled ? "taken" : "not taken");
        env().launcher.openFolderResult = handled;
        env().launcher.folders.clear();
        env().messageBox.shown.clear();
        env().clipboard.setText(QStringLiteral("old"));
        w.imgOpenDir_Click();
        // The launcher is asked in both cases; only its result decides whether the fallback runs.
        EXPECT_EQ(env().launcher.folders, QStringList{folder});
        if (handled) {
            EXPECT_EQ(env().clipboard.text(), QStringLiteral("old"));
            EXPECT_TRUE(messages().isEmpty());
        } else {
            EXPECT_EQ(env().clipboard.text(), folder);
            EXPECT_EQ(messages(), QStringList{QStringLiteral("调用文件管理器打开图片文件夹失败，文件夹的路径：“") + folder +
                                              QStringLiteral("”已复制到剪贴板，若需要打开此文件夹，请您手动打开文件管理器然后粘贴路径打开。")});
            ASSERT_EQ(env().messageBox.shown.size(), 1u);
            EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示"));
            EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbInformation);
        }
    }
}

TEST_F(PicLinksTest, OnlyTheKindsPresentAreWrittenAndSavingTwiceKeepsOneRowPerPicture)
{
    // Both rows are kind 1, so only the kind-1 link file is written and the kind-0 file is never
    // created.
    rows({row("1", "a.png", "k1", "160", "40"), row("1", "b.png", "k2", "780", "390")});
    frm模板图片上传到淘宝 &w = frm模板图片上传到淘宝::instance();
    // Surrounding spaces are trimmed before the link goes to column 7 and to the file.
    w.txtPicURL[0]->setText(QStringLiteral("  http://m/1.jpg  "));
    w.imgSavePicLink_Click();
    // The window stays loaded after a successful save.
    EXPECT_TRUE(frm模板图片上传到淘宝::exists());
    EXPECT_FALSE(QFile::exists(LinkFilePath(LinkKinds()[0])));
    EXPECT_EQ(gstrInputPara(0), QStringLiteral("1"));
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].text,
              QStringLiteral("图片链接信息保存成功！\r\r注：建议您把店铺数据文件备份到U盘等设备上，以便在其他电脑或需要时进行数据恢复。"));
    EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbInformation);
    EXPECT_EQ(gstrMBPicURL(0, 7), QStringLiteral("http://m/1.jpg"));
    const QString first = core::ReadDatFileText(LinkFilePath(LinkKinds()[1]));
    // Fields end with </F> and rows with <//R>, between the kind's section markers; b.png's empty
    // link still gets its field.
    EXPECT_EQ(first, QStringLiteral("{*UserPicture_Link}1</F>a.png</F>k1</F>160</F>40</F>v5</F>v6</F>http://m/1.jpg</F><//R>"
                                    "1</F>b.png</F>k2</F>780</F>390</F>v5</F>v6</F></F><//R>{/UserPicture_Link}"));

    // The second save rewrites the two stored rows in place rather than appending duplicates, and
    // adds no line break because no new picture came.
    w.txtPicURL[1]->setText(QStringLiteral("http://m/2.jpg"));
    w.imgSavePicLink_Click();
    const StrArray t = stored(1);
    ASSERT_EQ(t.rows(), 2);
    EXPECT_EQ(t(0, 7), QStringLiteral("http://m/1.jpg"));
    EXPECT_EQ(t(1, 7), QStringLiteral("http://m/2.jpg"));
    EXPECT_FALSE(core::ReadDatFileText(LinkFilePath(LinkKinds()[1])).contains(QStringLiteral("\r\n")));
}

TEST_F(PicLinksTest, NewPicturesFollowTheStoredRowsAfterALineBreak)
{
    // The first run stores a.png alone; the second table puts the new c.png first and a.png, with
    // a new link, second.
    rows({row("0", "a.png", "k1", "160", "40", QStringLiteral("http://m/old.jpg"))});
    frm模板图片上传到淘宝::instance().imgSavePicLink_Click();
    frm模板图片上传到淘宝::unload();
    platform::flushUnloadedForms();

    rows({row("0", "c.png", "k3", "60", "60", QStringLiteral("http://m/3.jpg")),
          row("0", "a.png", "k1", "160", "40", QStringLiteral("http://m/new.jpg"))});
    frm模板图片上传到淘宝::instance().imgSavePicLink_Click();
    const QString text = core::ReadDatFileText(LinkFilePath(LinkKinds()[0]));
    // The stored a.png row is updated in place and keeps its position, while c.png is appended
    // after a CRLF that follows the known rows.
    EXPECT_EQ(text, QStringLiteral("{*MBPicture_Link}0</F>a.png</F>k1</F>160</F>40</F>v5</F>v6</F>http://m/new.jpg</F><//R>"
                                   "\r\n0</F>c.png</F>k3</F>60</F>60</F>v5</F>v6</F>http://m/3.jpg</F><//R>{/MBPicture_Link}"));
    EXPECT_EQ(stored(0).rows(), 2);
    // One success message per save, kept across the unload.
    EXPECT_EQ(messages().size(), 2);
}

TEST_F(PicLinksTest, LinksGoToTheirOwnRowsAndLoseRecordMarks)
{
    // Row 0 has no key and so no link box; box 0 edits row 1 and box 1 edits row 2.
    rows({row("0", "x.png", "", "10", "10", QStringLiteral("keep")), row("0", "a.png", "k1", "160", "40"),
          row("0", "c.png", "k3", "60", "60", QStringLiteral("was"))});
    frm模板图片上传到淘宝 &w = frm模板图片上传到淘宝::instance();
    ASSERT_EQ(w.txtPicURL.size(), 2u);
    w.txtPicURL[0]->setText(QStringLiteral(" http://m/a<//R>.jpg{*x "));
    w.txtPicURL[1]->setText(QString());
    w.imgSavePicLink_Click();
    // A row without a cell keeps its stored link.
    EXPECT_EQ(gstrMBPicURL(0, 7), QStringLiteral("keep"));
    EXPECT_EQ(gstrMBPicURL(1, 7), QStringLiteral("http://m/a.jpgx"));
    EXPECT_EQ(gstrMBPicURL(2, 7), QString());
    // After saving, the box shows the cleaned text.
    EXPECT_EQ(w.txtPicURL[0]->text(), QStringLiteral("http://m/a.jpgx"));
    const StrArray t = stored(0);
    ASSERT_EQ(t.rows(), 3);
    EXPECT_EQ(t(1, 7), QStringLiteral("http://m/a.jpgx"));
}

TEST_F(PicLinksTest, AnEmptySectionStopsTheSaveAndAFailedWriteSaysSo)
{
    // Kind 0 is saved before kind 1, so its file is already written when the empty kind-1 section
    // stops the save.
    rows({row("0", "a.png", "k1", "160", "40"), row("1", "b.png", "k2", "780", "390")});
    const QString mine = LinkFilePath(LinkKinds()[1]);
    // A section with nothing between its markers counts as an open failure and names the file.
    ASSERT_TRUE(core::WriteTextFileEnciphered(QStringLiteral("{*UserPicture_Link}{/UserPicture_Link}"), mine));
    frm模板图片上传到淘宝 &w = frm模板图片上传到淘宝::instance();
    w.imgSavePicLink_Click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("打开文件失败！\r\r") + mine});
    EXPECT_EQ(gstrInputPara(0), QStringLiteral("0"));
    // The kind written before stays written.
    EXPECT_EQ(stored(0).rows(), 1);

    QFile::remove(mine);
    // A folder at the file path makes the write fail. The general write-failure message comes
    // first, then the critical save-failure notice, and the window stays loaded.
    ASSERT_TRUE(QDir().mkpath(mine)); // a folder where the file should be
    env().messageBox.shown.clear();
    w.imgSavePicLink_Click();
    ASSERT_EQ(env().messageBox.shown.size(), 2u);
    EXPECT_EQ(env().messageBox.shown[0].text, core::writeFailedMessage());
    EXPECT_EQ(env().messageBox.shown[1].text, QStringLiteral("图片链接信息保存失败!请稍后重试..."));
    EXPECT_EQ(env().messageBox.shown[1].icon(), platform::vbCritical);
    EXPECT_EQ(env().messageBox.shown[1].title, QStringLiteral("提示"));
    EXPECT_EQ(gstrInputPara(0), QStringLiteral("0"));
    EXPECT_TRUE(frm模板图片上传到淘宝::exists());
}

TEST_F(PicLinksTest, AnUnsafeLinkIsNotCached)
{
    // The query string makes the link unsafe to cache, so the picture is neither fetched nor
    // shown, though the text box still holds the link.
    rows({row("0", "a.png", "k1", "160", "40", QStringLiteral("http://img01.marketpics.example/bao/A1.jpg?x=1"))});
    frm模板图片上传到淘宝 &w = frm模板图片上传到淘宝::instance();
    EXPECT_TRUE(w.imgTBPic[0]->pixmap().isNull());
    EXPECT_EQ(marketRequests(), 0);
    EXPECT_EQ(w.txtPicURL[0]->text(), QStringLiteral("http://img01.marketpics.example/bao/A1.jpg?x=1"));
}

TEST_F(PicLinksTest, ImageButtonsLookPressedWhileTheButtonIsDown)
{
    rows({row("1", "a.png", "k1", "160", "40")});
    frm模板图片上传到淘宝 &w = frm模板图片上传到淘宝::instance();
    // Each image button takes a boxed one-pixel frame on press. Only the save button is released
    // here, which restores the flat frame and runs the save.
    for (ImageButton *b : {w.imgExit, w.imgGetPicLink, w.imgHowToGet, w.imgHowToUpload, w.imgOpenDir, w.imgSavePicLink}) {
        const QPointF at(5, 5);
        QMouseEvent press(QEvent::MouseButtonPress, at, b->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(b, &press);
        EXPECT_EQ(b->frameShape(), QFrame::Box);
        EXPECT_EQ(b->lineWidth(), 1);
        if (b == w.imgSavePicLink) {
            QMouseEvent release(QEvent::MouseButtonRelease, at, b->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                                Qt::NoModifier);
            QCoreApplication::sendEvent(b, &release);
            EXPECT_EQ(b->frameShape(), QFrame::NoFrame);
        }
    }
    // The release on the save button saved.
    EXPECT_EQ(gstrInputPara(0), QStringLiteral("1"));
    // A pointer move over a small picture shows its enlarged view.
    const QPointF at(3, 3);
    // A real mouse-move event reaches the hover handler of the template picture.
    QMouseEvent move(QEvent::MouseMove, at, w.imgMBPic[0]->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(w.imgMBPic[0], &move);
    EXPECT_EQ(w.mintMBPicView, 0);
    EXPECT_FALSE(w.picView->isHidden());
}

TEST_F(PicLinksTest, AStoredSectionThatDoesNotParseFailsTheSave)
{
    rows({row("0", "a.png", "k1", "160", "40")});
    // Text between the markers that cannot be read as a table fails the save with the generic
    // failure notice only.
    ASSERT_TRUE(core::WriteTextFileEnciphered(QStringLiteral("{*MBPicture_Link}broken{/MBPicture_Link}"),
                                              LinkFilePath(LinkKinds()[0])));
    frm模板图片上传到淘宝::instance().imgSavePicLink_Click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("图片链接信息保存失败!请稍后重试...")});
    EXPECT_EQ(gstrInputPara(0), QStringLiteral("0"));
}
