// The picture-space road: the user looks at the albums from the main window, makes an item
// picture in the picture editor (cropped to 500 x 500 with a green text watermark), uploads it
// into the first picture of an item-detail page, picks the same picture from the picture space
// into the second one, describes it, copies the pictures' code, and then, back in the picture
// space, describes and replaces the picture, finds it so after the maker's servers started
// again, and deletes it.
#include "blocks/frm上传宝贝图片.h"
#include "blocks/frm代码选择.h"
#include "blocks/frm图片描述信息.h"
#include "blocks/frm网店装修模板.h"
#include "core/download.h"
#include "core/globals.h"
#include "core/mainform.h"
#include "core/paths.h"
#include "core/picturespace.h"
#include "picture_space/actions.h"
#include "picture_space/frmMyUploadFiles.h"
#include "picture_space/frmViewPic.h"
#include "picture_space/frm上传单个文件.h"
#include "picture_space/frm上传截屏提示.h"
#include "picture_space/frm修改描述信息.h"
#include "picture_space/widgets.h"
#include "picture_tools/frm图像编辑.h"
#include "platform/gui/browser.h"
#include "shell/frmMain.h"
#include "shell/frm代码使用提示.h"
#include "tests/e2e/e2e_env.h"
#include "tools/standin/picture_service.h"
#include "workspace/commands/moduleedit.h"
#include "workspace/window/frm网店旺铺装修.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTabWidget>
#include <QTextEdit>
#include <QTreeWidget>

namespace {

const QString kUser = QStringLiteral("demo");
const QString kGoods = QStringLiteral("wwwgoods");

// A photograph-like picture: four coloured quarters with a dark cross, 800 x 600.
QImage sourcePicture()
{
    QImage image(800, 600, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, 400, 300, QColor(200, 40, 40));
    p.fillRect(400, 0, 400, 300, QColor(40, 60, 200));
    p.fillRect(0, 300, 400, 300, QColor(230, 200, 40));
    p.fillRect(400, 300, 400, 300, QColor(200, 60, 200));
    p.fillRect(390, 0, 20, 600, Qt::black);
    p.fillRect(0, 290, 800, 20, Qt::black);
    return image;
}

bool near(const QColor &a, const QColor &b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The number of pixels of a picture near a colour.
int pixelsNear(const QImage &image, const QColor &colour, int tolerance = 60)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += near(image.pixelColor(x, y), colour, tolerance);
    return n;
}

// The picture of the goods album with an address, from the stand-in's own listing.
std::optional<standin::PictureSpace::Picture> storedPicture(const QString &address)
{
    for (const standin::PictureSpace::Picture &p : e2e::pictureSpace().pictures(kUser, kGoods))
        if (p.address == address)
            return p;
    return std::nullopt;
}

// The cell of the shown page that holds a picture address, or -1.
int cellOf(const frmMyUploadFiles &w, const QString &address)
{
    for (int c = 0; c < frmMyUploadFiles::kCells; ++c)
        if (!w.picPicInfo[std::size_t(c)]->isHidden() && w.labURL[std::size_t(c)]->text() == address)
            return c;
    return -1;
}

QStringList childTexts(const QTreeWidget *tree, const QString &rootText)
{
    QStringList out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *root = tree->topLevelItem(i);
        if (root->text(0) != rootText)
            continue;
        for (int k = 0; k < root->childCount(); ++k)
            out << root->child(k)->text(0);
    }
    return out;
}

class PictureSpaceRoad : public e2e::Road {
protected:
    // What an address answers through the program's own download, or an empty array.
    QByteArray fetch(const QString &address)
    {
        const QString file = QDir(home()).filePath(QStringLiteral("fetched.bin"));
        QFile::remove(file);
        if (!core::DownloadUrlToFile(address, file))
            return {};
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Opens the picture space from the main window; act runs while it is on the screen.
    void withPictureSpace(const std::function<void(frmMyUploadFiles &)> &act)
    {
        bool shown = false;
        onModal<frmMyUploadFiles>([&](frmMyUploadFiles &w) {
            shown = true;
            act(w);
            if (frmMyUploadFiles::exists())
                w.cmdClose_Click();
        });
        frmMain::instance().imgWP_Click(10);
        EXPECT_TRUE(shown);
    }
    // Shows the goods album in the open picture space.
    static void showGoods(frmMyUploadFiles &w)
    {
        QTreeWidgetItem *node = w.nodeByKey(kGoods);
        ASSERT_NE(node, nullptr);
        w.tvwDir->setCurrentItem(node);
        w.tvwDir_NodeClick(node);
        EXPECT_EQ(w.labDir->text(), kGoods);
    }
};

} // namespace

TEST_F(PictureSpaceRoad, UploadPickDescribeReplaceDelete)
{
    startProgram();
    logIn(kUser, QStringLiteral("123456"));
    ASSERT_TRUE(frmMain::exists());
    ASSERT_FALSE(HasFatalFailure());

    // 1. The albums, as the main window's picture-space button shows them.
    const QList<standin::PictureSpace::Picture> shopPictures = e2e::pictureSpace().pictures(kUser, QStringLiteral("wwwshop"));
    ASSERT_FALSE(shopPictures.isEmpty());
    withPictureSpace([&](frmMyUploadFiles &w) {
        EXPECT_EQ(w.windowTitle(), QStringLiteral("装修图像管理"));
        EXPECT_EQ(childTexts(w.tvwDir, QStringLiteral("网店装修图片")), QStringList{QStringLiteral("网店装修素材")});
        EXPECT_EQ(childTexts(w.tvwDir, QStringLiteral("商品图片")), QStringList{QStringLiteral("商品图片")});
        // The shop album is chosen: its pictures, newest first, with their thumbnails.
        EXPECT_EQ(w.labDir->text(), QStringLiteral("wwwshop"));
        EXPECT_EQ(w.labURL[0]->text(), shopPictures.front().address);
        EXPECT_EQ(cellOf(w, shopPictures.back().address), int(shopPictures.size()) - 1);
        EXPECT_FALSE(w.imgView[0]->pixmap().isNull());
        EXPECT_TRUE(w.imgPutIn[0]->isHidden()); // manage mode: no pick buttons
        shot(&w, QStringLiteral("picturespace_albums"));
    });
    ASSERT_FALSE(HasFatalFailure());
    // The main window's busy panel, shown for the opening, is gone again.
    EXPECT_FALSE(core::mainform::picNetToService.value());
    shot(&frmMain::instance(), QStringLiteral("main_after_picturespace"));

    // 2. The item picture, made in the picture editor: cropped to 500 x 500, a watermark laid on.
    const QString source = QDir(home()).filePath(QStringLiteral("商品照片.bmp"));
    ASSERT_TRUE(sourcePicture().save(source));
    const QString edited = QDir(home()).filePath(QStringLiteral("商品主图.jpg"));
    onModal<frm图像编辑>([&](frm图像编辑 &e) {
        env().dialogs.openAnswers.push_back(source);
        e.tooPic_ButtonClick(QStringLiteral("Open"));
        e.cobSetSize->setCurrentIndex(3); // 500 x 500
        e.cobSetSize_Click();
        ASSERT_EQ(e.shaCut->size(), QSize(500, 500));
        e.imgCutPic_Click();
        EXPECT_EQ(e.imgPic->picture().size(), QSize(500, 500));
        e.imgAddWaterMark_Click();
        e.txtMark[0]->setText(QStringLiteral("Kestrune 正品保证"));
        env().dialogs.colorAnswers.push_back(0x00FF00u);
        e.cmdSetFontColor_Click(0);
        e.cobFontSize[0]->setCurrentIndex(e.cobFontSize[0]->findText(QStringLiteral("36")));
        e.cobFontSize_Click(0);
        shot(&e, QStringLiteral("picture_editor"));
        env().dialogs.saveAnswers.push_back(edited);
        e.tooPic_ButtonClick(QStringLiteral("Save"));
        e.Unload(platform::vbFormControlMenu);
    });
    frmMain::instance().imgWP_Click(9);
    const QImage made(edited);
    ASSERT_EQ(made.size(), QSize(500, 500));
    ASSERT_GT(pixelsNear(made, QColor(0, 255, 0)), 50) << "the watermark is in the saved picture";
    // The crop kept the middle 500 x 500 of the picture shown at its own size: the cross in the
    // centre, a quarter's colour in each corner.
    struct Spot {
        QPoint at;
        QColor colour;
    };
    for (const Spot &s : {Spot{{250, 250}, Qt::black}, Spot{{60, 60}, QColor(200, 40, 40)}, Spot{{440, 60}, QColor(40, 60, 200)},
                          Spot{{60, 440}, QColor(230, 200, 40)}, Spot{{440, 440}, QColor(200, 60, 200)}})
        EXPECT_TRUE(near(made.pixelColor(s.at), s.colour, 40)) << s.at.x() << "," << s.at.y();
    ASSERT_FALSE(HasFatalFailure());

    // 3. An item-detail page: a template from the catalogue, the picture uploaded into its first
    //    item picture, picked from the picture space into the second, and described.
    QString uploaded;
    const QString caption = QStringLiteral("绿茶礼盒 正面图");
    const QString description = QStringLiteral("新茶上市 限时九折");
    onModal<frm网店旺铺装修>([&](frm网店旺铺装修 &ws) {
        bool pageShown = false;
        QObject::connect(ws.webPage, &platform::WebBrowser::documentComplete, &ws, [&](const QString &url) {
            pageShown = pageShown || url.endsWith(QStringLiteral("temp.html"));
        });
        onModal<frm网店装修模板>([&](frm网店装修模板 &c) {
            ASSERT_TRUE(e2e::waitFor([&] {
                return !c.webMB->isBusy()
                       && testsupport::pageHolds([&] { return c.webMB->documentText().contains(QStringLiteral("[[[]]]")); });
            }));
            c.webMB->evaluate(QStringLiteral("document.links[0].click()"));
            ASSERT_TRUE(e2e::waitFor(
                [&] { return testsupport::pageHolds([&] { return c.webMB->documentText().contains(QStringLiteral("{{{2001}}}")); }); }));
            c.cmdOK->click();
        });
        // No shop data on this computer: the offer to import it is declined.
        expectMessage(QStringLiteral("您尚未在这台电脑中导入您的淘宝店铺数据"), platform::vbNo);
        ws.cmdTemplate_Click();
        ASSERT_TRUE(e2e::waitFor([&] { return pageShown; }));

        onModal<frm上传宝贝图片>([&](frm上传宝贝图片 &d) {
            env().dialogs.openAnswers.push_back(edited);
            d.cmdSearchPic_Click();
            EXPECT_EQ(d.labUploadPath->text(), edited); // 500 pixels wide: no size prompt
            d.txtBBText->setText(caption);
            shot(&d, QStringLiteral("item_picture_upload"));
            d.cmdOK_Click();
        });
        ws.cmdUploadBBPic_Click(0);
        const QList<standin::PictureSpace::Picture> goods = e2e::pictureSpace().pictures(kUser, kGoods);
        ASSERT_FALSE(goods.isEmpty());
        uploaded = goods.front().address;
        EXPECT_EQ(goods.front().description, caption);

        onModal<frmMyUploadFiles>([&](frmMyUploadFiles &w) {
            // Pick mode on the goods album: the new picture comes first, with its pick button.
            EXPECT_EQ(w.labDir->text(), kGoods);
            const int c = cellOf(w, uploaded);
            ASSERT_EQ(c, 0);
            EXPECT_FALSE(w.imgPutIn[0]->isHidden());
            EXPECT_EQ(w.txtMemo[0]->text(), caption);
            shot(&w, QStringLiteral("picturespace_pick"));
            w.imgPutIn_Click(c);
        });
        ws.cmdInputBBPic_Click(1);

        onModal<frm图片描述信息>([&](frm图片描述信息 &d) {
            d.txtBBText->setText(description);
            shot(&d, QStringLiteral("picture_description"));
            d.cmdOK_Click();
        });
        ws.cmdEditPicTxt_Click(1);

        onModal<frm代码选择>([](frm代码选择 &d) {
            d.optTaobao->setChecked(true);
            d.cmdYes_Click();
        });
        // The help is closed before the event loop turns: its notice, half a second away, goes
        // with it.
        onModal<frm代码使用提示>([](frm代码使用提示 &h) { h.cmdClose_Click(); });
        ws.cmdCopyPicXQCode_Click();
        shot(&ws, QStringLiteral("workspace_item_pictures"));

        expectMessage(workspace::saveQuestion(), platform::vbNo);
        ws.cmdQuit_Click();
    });
    frmMain::instance().imgWP_Click(4);
    ASSERT_FALSE(uploaded.isEmpty());
    ASSERT_FALSE(HasFatalFailure());

    // The copied code holds the uploaded picture twice (uploaded and picked) and its description;
    // the address answers with the edited picture.
    const QString code = env().clipboard.text();
    EXPECT_GE(code.count(uploaded), 2) << testsupport::show(code.left(2000));
    EXPECT_TRUE(code.contains(description));
    EXPECT_TRUE(expectAddressesAnswer(code, QStringLiteral("img")).contains(uploaded));
    const QByteArray served = fetch(uploaded);
    EXPECT_EQ(served, testsupport::readBytes(edited));
    const QImage servedImage = QImage::fromData(served);
    EXPECT_EQ(servedImage.size(), QSize(500, 500));
    EXPECT_GT(pixelsNear(servedImage, QColor(0, 255, 0)), 50);

    // 4. Back in the picture space: the picture described, replaced and deleted.
    const QString note = QStringLiteral("主图 已确认");
    QImage replacement(500, 500, QImage::Format_RGB32);
    replacement.fill(QColor(30, 90, 220));
    const QString replacementFile = QDir(home()).filePath(QStringLiteral("新主图.jpg"));
    ASSERT_TRUE(replacement.save(replacementFile, "JPEG", 90));
    withPictureSpace([&](frmMyUploadFiles &w) {
        showGoods(w);
        int c = cellOf(w, uploaded);
        ASSERT_GE(c, 0);

        // Its address copied at full size, and its preview at its real size.
        ASSERT_TRUE(w.optYT->isChecked());
        expectMessage(picture_space::copiedAddressMessage(uploaded));
        w.imgURL_Click(c);
        EXPECT_EQ(env().clipboard.text(), uploaded);
        onModal<frmViewPic>([&](frmViewPic &v) {
            EXPECT_TRUE(e2e::waitFor([&] {
                return !v.webViewPic->isBusy() && testsupport::pageHolds([&] {
                    return v.webViewPic->evaluate(QStringLiteral("document.images.length ? document.images[0].naturalWidth : 0")).toInt()
                           == 500;
                });
            }));
            pause(300); // painted
            shot(&v, QStringLiteral("picturespace_preview"));
            v.cmdClose_Click();
        });
        w.imgView_Click(c);

        onModal<frm修改描述信息>([&](frm修改描述信息 &d) {
            d.txtMemo->setText(note);
            shot(&d, QStringLiteral("picturespace_description"));
            d.cmdOK_Click();
        });
        expectMessage(QStringLiteral("文件信息修改成功！"));
        w.picEdit_Click(c);
        EXPECT_EQ(w.txtMemo[std::size_t(c)]->text(), note);
        ASSERT_TRUE(storedPicture(uploaded).has_value());
        EXPECT_EQ(storedPicture(uploaded)->description, note);

        onModal<frm上传截屏提示>([](frm上传截屏提示 &d) { d.cmdYes_Click(); });
        onModal<frm上传单个文件>([&](frm上传单个文件 &d) {
            env().dialogs.openAnswers.push_back(replacementFile);
            d.cmdSearch_Click();
            EXPECT_EQ(d.txtPath->text(), replacementFile);
            shot(&d, QStringLiteral("picturespace_replace"));
            d.cmdUploadFiles_Click();
        });
        expectMessage(QStringLiteral("上传成功!"));
        w.imgRenew_Click(c);
        c = cellOf(w, uploaded);
        ASSERT_GE(c, 0);
        EXPECT_EQ(fetch(uploaded), testsupport::readBytes(replacementFile));
        const QImage thumbnail = w.imgView[std::size_t(c)]->pixmap().toImage();
        ASSERT_FALSE(thumbnail.isNull());
        EXPECT_TRUE(near(thumbnail.pixelColor(thumbnail.width() / 2, thumbnail.height() / 2), QColor(30, 90, 220), 40));
        shot(&w, QStringLiteral("picturespace_replaced"));
    });
    ASSERT_FALSE(HasFatalFailure());

    // 5. The next day's servers: the stand-in started again on its state folder still lists the
    //    picture as replaced and described, and serves it and its thumbnail.
    ASSERT_TRUE(e2e::restartStandIn());
    ASSERT_TRUE(storedPicture(uploaded).has_value());
    EXPECT_EQ(storedPicture(uploaded)->description, note);
    EXPECT_EQ(fetch(uploaded), testsupport::readBytes(replacementFile));
    const QImage servedThumbnail = QImage::fromData(fetch(core::ThumbnailAddress(uploaded)));
    ASSERT_FALSE(servedThumbnail.isNull());
    EXPECT_TRUE(near(servedThumbnail.pixelColor(servedThumbnail.width() / 2, servedThumbnail.height() / 2),
                     QColor(30, 90, 220), 40));
    withPictureSpace([&](frmMyUploadFiles &w) {
        showGoods(w);
        const int c = cellOf(w, uploaded);
        ASSERT_GE(c, 0);
        EXPECT_EQ(w.txtMemo[std::size_t(c)]->text(), note);

        // The list view tells the same: the new size, the description, the new thumbnail.
        w.tabFile->setCurrentIndex(1);
        qsizetype row = 0;
        for (qsizetype r = 1; r < w.grdFile->Rows(); ++r)
            if (w.grdFile->TextMatrix(r, 4) == uploaded)
                row = r;
        ASSERT_GT(row, 0);
        EXPECT_EQ(w.grdFile->TextMatrix(row, 2), note);
        EXPECT_EQ(w.grdFile->TextMatrix(row, 9), QStringLiteral("500"));
        w.grdFile->setRow(row);
        w.grdFile_Click();
        EXPECT_EQ(w.txtGridMemo->toPlainText(), note);
        const QImage listed = w.imgFileView->pixmap().toImage();
        ASSERT_FALSE(listed.isNull());
        EXPECT_TRUE(near(listed.pixelColor(listed.width() / 2, listed.height() / 2), QColor(30, 90, 220), 40));
        shot(&w, QStringLiteral("picturespace_list"));
        w.tabFile->setCurrentIndex(0);

        const qsizetype before = e2e::pictureSpace().pictures(kUser, kGoods).size();
        w.cheSelect[std::size_t(c)]->setChecked(true);
        expectMessage(picture_space::deleteQuestion(1), platform::vbOK);
        expectMessage(picture_space::deleteSucceededMessage());
        w.cmdDelSelectFiles_Click();
        EXPECT_EQ(cellOf(w, uploaded), -1);
        EXPECT_EQ(e2e::pictureSpace().pictures(kUser, kGoods).size(), before - 1);
        EXPECT_FALSE(storedPicture(uploaded).has_value());
        shot(&w, QStringLiteral("picturespace_deleted"));
    });
    ASSERT_FALSE(HasFatalFailure());

    // Opened again, the album lists what the service keeps: the picture is gone.
    withPictureSpace([&](frmMyUploadFiles &w) {
        showGoods(w);
        EXPECT_EQ(cellOf(w, uploaded), -1);
        for (qsizetype r = 0; r < gstrFileInfo.rows(); ++r)
            EXPECT_NE(gstrFileInfo(r, 0), uploaded);
    });
    EXPECT_TRUE(waitingModals().isEmpty()) << testsupport::show(waitingModals().join(QLatin1Char(' ')));
    closeProgram();
    ASSERT_FALSE(HasFatalFailure());

    // After a restart, from the tables kept on disk and the service: still gone, the rest there.
    startProgram();
    logIn(kUser, QStringLiteral("123456"));
    ASSERT_TRUE(frmMain::exists());
    const QList<standin::PictureSpace::Picture> left = e2e::pictureSpace().pictures(kUser, kGoods);
    withPictureSpace([&](frmMyUploadFiles &w) {
        showGoods(w);
        EXPECT_EQ(cellOf(w, uploaded), -1);
        for (qsizetype i = 0; i < left.size(); ++i)
            EXPECT_EQ(cellOf(w, left[i].address), int(i));
        shot(&w, QStringLiteral("picturespace_after_restart"));
    });
    closeProgram();
}
