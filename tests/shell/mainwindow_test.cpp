// The main window: layout, load step, named fields, the one-shot start-up checks.
#include "shell/frmMain.h"

#include "core/mainform.h"
#include "shell/datastorage.h"
#include "shell/display.h"
#include "platform/gui/artwork.h"
#include "tests/shell/mainwindow_fixture.h"
#include "tests/support/waits.h"

#include <QApplication>
#include <QMouseEvent>
#include <functional>

using namespace shelltest;
using platform::gui::twipsRect;
using testsupport::show;

namespace {

// Delivers a click the way the window system does: a disabled panel swallows it.
void userClick(QWidget *w)
{
    // Qt's isEnabled() is false when any parent is disabled, so a button on a disabled panel gets
    // no press or release at all and its onClick never runs; the launcher test uses this to tell
    // the panels before and after the first tick apart.
    if (w->isEnabled())
        clickOn(w);
}

// Runs the events until done() holds or a minute, which only a hang takes, has gone by.
bool waitUntil(const std::function<bool()> &done)
{
    // Callers wrap the result in ASSERT_TRUE, so a wait that gives up ends the test instead of
    // going on against a half-loaded window.
    return testsupport::waitProcessing(done);
}

} // namespace

// Adds nothing to MainWindowTest, so each test starts with the fixture's user record, user folder,
// home folder and registered windows.
class MainWindowLoadTest : public MainWindowTest {};

TEST_F(MainWindowLoadTest, LoadSetsCaptionHandOffsPagesAndClosesTheLogin)
{
    // The login window is made first so the test can check that loading the main window closes it.
    frmLogin::instance();
    // Gives the array an upper bound of 5 first, so the checks below show that the load re-sizes
    // it to one dimension with upper bound 1, holding "0" and an empty string.
    gstrSpacePara.ReDim(5);
    frmMain &w = frmMain::instance();

    // The caption carries the user name the fixture set.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Kestrune 5.3   欢迎 bob 使用!"));
    EXPECT_FALSE(frmLogin::exists());
    ASSERT_EQ(gstrSpacePara.dims(), 1);
    ASSERT_EQ(gstrSpacePara.UBound(), 1);
    EXPECT_EQ(gstrSpacePara(0), QStringLiteral("0"));
    EXPECT_EQ(gstrSpacePara(1), QString());

    // The query takes k1 from cell 11 of the user record (10001) and k2 from cell 6 (WWW7), both
    // set in the fixture, and k3 from the version shown in the caption.
    const QString host = QStringLiteral("http://ad.kestrune.example/shop5/");
    const QString query = QStringLiteral("?k1=10001&k2=WWW7&k3=5.3");
    EXPECT_EQ(frmMain::headerPageAddress(), host + "maintop.aspx" + query);
    EXPECT_EQ(frmMain::infoPageAddress(), host + "maininfo.aspx" + query);
    // Beyond the addresses the window reports, both pages must also appear in navigations(); on
    // failure the whole list is printed.
    const QStringList nav = navigations();
    EXPECT_TRUE(nav.contains(host + "maintop.aspx" + query)) << show(nav.join(' '));
    EXPECT_TRUE(nav.contains(host + "maininfo.aspx" + query));

    // The header browser's border is cut off by its strip; the information browser nearly so.
    EXPECT_EQ(platform::gui::twipsRect(w.webTop).topLeft(), QPointF(-30, -30));
    // twipsRect reports geometry in twips: -30 twips at 15 twips per pixel is the -2 pixel
    // position checked next, while the information browser sits only 2 twips off.
    EXPECT_EQ(platform::gui::twipsRect(w.webInfo).topLeft(), QPointF(-2, -2));
    EXPECT_EQ(w.webTop->pos(), QPoint(-2, -2));

    // The busy panel: centred in the window, hidden, with its text.
    EXPECT_TRUE(w.picNetToService->isHidden());
    EXPECT_EQ(w.Label8->text(), QStringLiteral("正在处理数据，请您稍候..."));
    // 15240 by 10680 twips is the 1016 by 712 pixel window at 15 twips per pixel; centring puts
    // the left edge at half of what the width leaves, so a 6000-twip-wide panel would sit at 4620.
    const QRectF busy = platform::gui::twipsRect(w.picNetToService);
    EXPECT_DOUBLE_EQ(busy.left(), (15240 - busy.width()) / 2);
    EXPECT_DOUBLE_EQ(busy.top(), (10680 - busy.height()) / 2);

    // Launch panels disabled until the first tick; the website panel hidden.
    EXPECT_FALSE(w.picTab[0]->isEnabled());
    EXPECT_FALSE(w.picTab[2]->isEnabled());
    EXPECT_FALSE(w.picTab[3]->isEnabled());
    EXPECT_TRUE(w.picTab[1]->isHidden());
    // This 100 ms timer brings the first tick, which enables the launch panels.
    EXPECT_TRUE(w.Timer1->isActive());
    EXPECT_EQ(w.Timer1->interval(), 100);

    // Three panels take the window background; the agent panel keeps its own colour.
    const QColor base = QApplication::palette().color(QPalette::Base);
    EXPECT_EQ(w.picTab[0]->palette().color(QPalette::Window), base);
    EXPECT_EQ(w.picTab[2]->palette().color(QPalette::Window), base);
    EXPECT_NE(w.picTab[3]->palette().color(QPalette::Window), base);
}

TEST_F(MainWindowLoadTest, WindowPlacement)
{
    // Width, height and twips per pixel in x and y; the window is centred and then raised by 15
    // pixels.
    env().screen.values = {1280, 1024, 15, 15};
    frmMain &w = frmMain::instance();
    EXPECT_EQ(w.size(), QSize(1016, 712));
    // (1280 - 1016) / 2 = 132 across and (1024 - 712) / 2 - 15 = 141 down.
    EXPECT_EQ(w.pos(), QPoint((1280 - 1016) / 2, (1024 - 712) / 2 - 15)); // 225 twips above the centre
    EXPECT_FALSE(w.windowState() & Qt::WindowMaximized);
    // Unloading and flushing lets the next instance() build a new window, which then reads
    // gblnSmallScreen.
    frmMain::unload();
    platform::flushUnloadedForms();

    gblnSmallScreen = true;
    EXPECT_TRUE(frmMain::instance().windowState() & Qt::WindowMaximized);
}

// While cell 12 of the user record is empty, the labels show the not-registered text, the second
// PC label is hidden and every register button is shown.
TEST_F(MainWindowLoadTest, WebsitePanelLabelsFollowTheSiteLabel)
{
    {
        frmMain &w = frmMain::instance();
        EXPECT_EQ(w.labMDomainName->text(), QStringLiteral("尚未注册域名"));
        EXPECT_EQ(w.labPCDomainName1->text(), QStringLiteral("尚未注册域名"));
        EXPECT_TRUE(w.labPCDomainName2->isHidden());
        for (auto *b : w.cmdRegDomain)
            EXPECT_FALSE(b->isHidden());
        frmMain::unload();
        platform::flushUnloadedForms();
    }
    gstrUserInfo(0, 12) = QStringLiteral("myshop");
    frmMain &w = frmMain::instance();
    EXPECT_EQ(w.labMDomainName->text(), QStringLiteral("m.myshop.kestrune.example"));
    EXPECT_EQ(w.labPCDomainName1->text(), QStringLiteral("www.myshop.kestrune.example"));
    EXPECT_EQ(w.labPCDomainName2->text(), QStringLiteral("myshop.kestrune.example"));
    EXPECT_FALSE(w.labPCDomainName2->isHidden());
    EXPECT_FALSE(w.cmdRegDomain[0]->isHidden());
    EXPECT_TRUE(w.cmdRegDomain[1]->isHidden());
    EXPECT_TRUE(w.cmdRegDomain[2]->isHidden());
}

TEST_F(MainWindowLoadTest, AShortLoginRecordSkipsOnlyTheStepsThatNeedIt)
{
    // A three-column record lacks cells 6, 11 and 12: the load must skip only the steps that read
    // them, so the caption still matches captionText(), no header page is opened, and the space
    // parameters and timer are set as usual.
    gstrUserInfo = StrArray::table(1, 3); // no cells 6, 11, 12
    frmMain &w = frmMain::instance();
    EXPECT_EQ(w.windowTitle(), frmMain::captionText());
    EXPECT_EQ(w.labMDomainName->text(), QStringLiteral("尚未注册域名"));
    EXPECT_TRUE(navigations().filter(QStringLiteral("maintop")).isEmpty());
    EXPECT_EQ(gstrSpacePara(0), QStringLiteral("0"));
    EXPECT_TRUE(w.Timer1->isActive());
}

TEST_F(MainWindowLoadTest, LargeFontsScaleTheBannerAndTheDomainButtonsAsDesigned)
{
    // Sizes are taken at the default scale, then the window is rebuilt with large fonts and scale
    // factors 0.8 and 0.5.
    const QRectF banner = platform::gui::twipsRect(frmMain::instance().Image3);
    const QRectF test = platform::gui::twipsRect(frmMain::instance().cmdTestDomainName);
    const QRectF reg = platform::gui::twipsRect(frmMain::instance().cmdRegDomain[1]);
    frmMain::unload();
    platform::flushUnloadedForms();

    gblnLargeFont = true;
    gdblScaleX = 0.8;
    gdblScaleY = 0.5;
    frmMain &w = frmMain::instance();
    // Both sizes of the banner divided by the horizontal scale.
    EXPECT_DOUBLE_EQ(platform::gui::twipsRect(w.Image3).width(), banner.width() / 0.8);
    EXPECT_DOUBLE_EQ(platform::gui::twipsRect(w.Image3).height(), banner.height() / 0.8);
    EXPECT_DOUBLE_EQ(platform::gui::twipsRect(w.cmdTestDomainName).width(), test.width() * 0.8);
    EXPECT_DOUBLE_EQ(platform::gui::twipsRect(w.cmdTestDomainName).height(), test.height() * 0.5);
    EXPECT_DOUBLE_EQ(platform::gui::twipsRect(w.cmdRegDomain[1]).width(), reg.width() * 0.8);
    EXPECT_EQ(platform::gui::twipsRect(w.cmdRegDomain[1]).topLeft(), reg.topLeft());
}

TEST_F(MainWindowLoadTest, NamedFieldsStartAtDesignWithEveryMainWindow)
{
    namespace mf = core::mainform;
    // These holder writes happen before any window exists; the window built next must ignore them
    // and start from its design values.
    mf::labTBShopURL.set(QStringLiteral("http://shop.example/"));
    mf::labDownDirFlag.set(QStringLiteral("1"));
    mf::imgBack.set(QImage());
    mf::picNetToService.set(true);

    frmMain &w = frmMain::instance();
    EXPECT_EQ(w.labTBShopURL->text(), QString());
    EXPECT_EQ(w.labDownDirFlag->text(), QStringLiteral("0"));
    EXPECT_EQ(w.labLoadShopMB->text(), QStringLiteral("0"));
    EXPECT_EQ(w.labRotation->text(), QStringLiteral("0"));
    EXPECT_EQ(w.labUploadJM->text(), QStringLiteral("0"));
    EXPECT_EQ(w.labUploadWatermarkBorder->text(), QStringLiteral("0"));
    EXPECT_EQ(w.labZipPicPath->text(), QString());
    EXPECT_EQ(w.labReg->text(), QStringLiteral("0"));
    // imgBack was set to a null image, yet the window shows the background pattern; converting to
    // the loaded picture's format makes the comparison about pixels, not format.
    const QImage back = w.imgBack->picture().toImage();
    EXPECT_EQ(back, mf::backPatternPicture().convertToFormat(back.format()));
    EXPECT_TRUE(w.picNetToService->isHidden());
    EXPECT_TRUE(w.imgBack->isHidden());
    for (QLabel *l : {w.labDownDirFlag, w.labTBShopURL, w.labLoadShopMB, w.labRotation, w.labUploadJM})
        EXPECT_TRUE(l->isHidden());

    // Written through the holders, read from the window, and the other way round.
    mf::labLoadShopMB.set(QStringLiteral("1"));
    EXPECT_EQ(w.labLoadShopMB->text(), QStringLiteral("1"));
    w.labRotation->setText(QStringLiteral("2"));
    EXPECT_EQ(mf::labRotation.value(), QStringLiteral("2"));
    // Showing the busy panel through its holder must not show the window itself.
    EXPECT_FALSE(w.isVisible());
    mf::picNetToService.set(true);
    EXPECT_FALSE(w.picNetToService->isHidden());
    EXPECT_FALSE(w.isVisible()); // the busy panel, not the window
    mf::picNetToService.set(false);
    EXPECT_TRUE(w.picNetToService->isHidden());

    // A new main window (a new login) starts from the design again.
    frmMain::unload();
    platform::flushUnloadedForms();
    EXPECT_EQ(mf::labLoadShopMB.value(), QStringLiteral("0"));
    mf::labLoadShopMB.set(QStringLiteral("1"));
    EXPECT_EQ(frmMain::instance().labLoadShopMB->text(), QStringLiteral("0"));
}

TEST_F(MainWindowLoadTest, WritingAFieldCreatesNoWindow)
{
    // Writes to holders alone, with no window loaded, must not create frmMain.
    core::mainform::labTBShopURL.set(QStringLiteral("x"));
    core::mainform::picNetToService.set(true);
    core::mainform::picNetToService.set(false);
    EXPECT_FALSE(frmMain::exists());
}

TEST_F(MainWindowLoadTest, LaunchersWaitForTheFirstTickWhichComesOnce)
{
    // A data path naming an existing folder lets the first tick's checks finish with no dialog.
    core::SetUserSetting(core::ucsDataPath, folder(QStringLiteral("store")));
    frmMain &w = frmMain::instance();
    int clicks = 0;
    // Each onClick counts one, showing which presses reached their buttons.
    w.imgWP[0]->onClick = [&] { ++clicks; };
    w.imgSys[5]->onClick = [&] { ++clicks; };
    w.imgDL->onClick = [&] { ++clicks; };
    for (QWidget *b : std::initializer_list<QWidget *>{w.imgWP[0], w.imgSys[5], w.imgDL})
        userClick(b);
    EXPECT_EQ(clicks, 0);

    ASSERT_TRUE(waitUntil([&] { return w.picTab[0]->isEnabled(); })); // the first tick has come
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_TRUE(w.picTab[0]->isEnabled());
    EXPECT_TRUE(w.picTab[2]->isEnabled());
    EXPECT_TRUE(w.picTab[3]->isEnabled());
    for (QWidget *b : std::initializer_list<QWidget *>{w.imgWP[0], w.imgSys[5], w.imgDL})
        userClick(b);
    EXPECT_EQ(clicks, 3);
    // The tick ran the checks: the user's folder is there now.
    EXPECT_TRUE(QFileInfo(home() + QStringLiteral("/store/bob")).isDir());
    // Removing the folder lets the final check catch any second run of the checks.
    QDir(home() + QStringLiteral("/store/bob")).removeRecursively();
    // No second tick comes: after a turn of the event loop the timer that would bring it is
    // still stopped, and nothing has made the folder again.
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_FALSE(QFileInfo::exists(home() + QStringLiteral("/store/bob")));
}

TEST_F(MainWindowLoadTest, PictureButtonsLookPressedWhileHeld)
{
    frmMain &w = frmMain::instance();
    // Stops the timer and enables panel 0 by hand, so the button takes events without waiting for
    // a tick.
    w.Timer1->stop();
    w.picTab[0]->setEnabled(true);
    shell::PictureButton *b = w.imgWP[9];
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, b->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(b, &press);
    // The pressed look lasts only between press and release.
    EXPECT_TRUE(b->isPressed());
    QMouseEvent release(QEvent::MouseButtonRelease, at, b->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(b, &release);
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(b->cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(MainWindowLoadTest, RealWindowAtItsDesignedSize)
{
    core::SetUserSetting(core::ucsDataPath, folder(QStringLiteral("store")));
    frmMain &w = frmMain::instance();
    // Calling the tick handler directly after stopping the timer gives the first tick's state
    // without waiting for it.
    w.Timer1->stop();
    w.Timer1_Timer();
    w.Show(platform::vbModeless);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.isVisible());
    EXPECT_FALSE(w.isModal());
    EXPECT_EQ(w.size(), QSize(1016, 712));
    for (int i : {0, 2, 3})
        EXPECT_TRUE(w.picTab[i]->isVisible());
    EXPECT_FALSE(w.picTab[1]->isVisible());
    EXPECT_TRUE(w.picTop->isVisible());
    EXPECT_TRUE(w.picInfo->isVisible());
    // Panels tile the client area between the two strips.
    EXPECT_EQ(w.picTop->geometry(), QRect(0, 0, 1016, 100));
    EXPECT_EQ(w.picInfo->geometry().bottom(), 711);
    EXPECT_EQ(w.picTab[0]->geometry().right() + 1, w.picTab[2]->geometry().left());
    const QString file = saveScreenshot(&w, QStringLiteral("frmMain"));
    EXPECT_TRUE(QFileInfo::exists(file));
    // A second picture is taken with the busy panel shown through its holder.
    core::mainform::picNetToService.set(true);
    saveScreenshot(&w, QStringLiteral("frmMain-busy"));
}

// ---- the start-up checks ------------------------------------------------------------------------

class StartupChecksTest : public MainWindowTest {
protected:
    // recordModals installs the modal handler, so each dialog's title is collected in modalWindows
    // and act, when set, acts on it; TearDown clears the handler again.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        recordModals();
    }
    QString storageTitle() const { return QStringLiteral("设置Kestrune数据存储文件夹"); }
    QString adviceTitle() const { return QStringLiteral("Kestrune —— 屏幕分辨率的放大或缩小文本的兼容性设置说明"); }
};

TEST_F(StartupChecksTest, DisplayAdviceOpensWhenEitherDirectionIsNotAt15)
{
    core::SetUserSetting(core::ucsDataPath, folder(QStringLiteral("store")));
    // Only the display advice dialog is continued, so RunStartupChecks can go on; any other dialog
    // is left as it came.
    act = [](platform::FormBase &w) {
        if (auto *a = dynamic_cast<frm显示设置提示 *>(&w))
            a->cmdContinue_Click();
    };
    const struct {
        int tx, ty;
        bool advice;
    } cases[] = {{15, 15, false}, {12, 15, true}, {15, 12, true}, {12, 12, true}, {20, 20, true}};
    for (const auto &c : cases) {
        modalWindows.clear();
        env().screen.values.twipsPerPixelX = c.tx;
        env().screen.values.twipsPerPixelY = c.ty;
        shell::RunStartupChecks();
        EXPECT_EQ(modalWindows.contains(adviceTitle()), c.advice) << c.tx << " " << c.ty;
        EXPECT_FALSE(modalWindows.contains(storageTitle()));
    }
    // No case makes the program exit.
    EXPECT_FALSE(env().exit.exited());
}

TEST_F(StartupChecksTest, AnEmptySettingOpensTheDialogAndMakesNoUserFolder)
{
    // With no data path setting, only the storage dialog opens; act is unset so nothing is chosen,
    // no message is shown, gstrDataPath stays empty and the default folder is not made.
    shell::RunStartupChecks();
    EXPECT_EQ(modalWindows, QStringList{storageTitle()});
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_TRUE(gstrDataPath.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(defaultFolder()));
}

TEST_F(StartupChecksTest, AnExistingFolderGetsOnlyTheUserBaseFolderSilently)
{
    const QString store = folder(QStringLiteral("store"));
    core::SetUserSetting(core::ucsDataPath, store);
    shell::RunStartupChecks();
    EXPECT_TRUE(modalWindows.isEmpty());
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(gstrDataPath, store);
    EXPECT_TRUE(QFileInfo(store + QStringLiteral("/bob")).isDir());
    EXPECT_TRUE(QDir(store + QStringLiteral("/bob")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

TEST_F(StartupChecksTest, AMissingFolderIsReportedThenSetUpAndTheBaseFolderMadeUnderTheNewPath)
{
    // A path under a folder that does not exist: the checks report it, then the storage dialog's
    // imgSet2 action takes the folder from the queued answer.
    const QString missing = home() + QStringLiteral("/gone/数据");
    core::SetUserSetting(core::ucsDataPath, missing);
    const QString chosen = folder(QStringLiteral("chosen"));
    // This answer is queued for the next folder-picking dialog.
    env().dialogs.folderAnswers.push_back(chosen);
    act = [](platform::FormBase &w) {
        if (auto *d = dynamic_cast<frm数据存储提示 *>(&w))
            d->imgSet2_Click();
    };
    shell::RunStartupChecks();
    ASSERT_GE(messages().size(), 1);
    EXPECT_EQ(messages()[0], QStringLiteral("遇到错误：找不到Kestrune数据存储文件夹“") + missing +
                                 QStringLiteral("”，需要重新设置。"));
    EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示"));
    EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbInformation);
    EXPECT_EQ(modalWindows, QStringList{storageTitle()});
    EXPECT_EQ(gstrDataPath, chosen);
    // The chosen folder becomes both the global data path and the stored setting, and the user
    // folder is made under it; the missing path is never created.
    EXPECT_EQ(core::GetUserSetting(core::ucsDataPath), chosen);
    EXPECT_TRUE(QFileInfo(chosen + QStringLiteral("/bob")).isDir());
    EXPECT_FALSE(QFileInfo::exists(missing));
}

TEST_F(StartupChecksTest, APlainFileIsNoDataStorageFolder)
{
    // A plain file at the setting's path counts as missing: the same message as
    // dataStorageMissingMessage, then the storage dialog.
    const QString file = plainFile(home() + QStringLiteral("/notafolder"));
    core::SetUserSetting(core::ucsDataPath, file);
    shell::RunStartupChecks();
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_EQ(messages()[0], shell::dataStorageMissingMessage(file));
    EXPECT_EQ(modalWindows, QStringList{storageTitle()});
}

TEST_F(StartupChecksTest, AUserFolderThatCannotBeMadeIsReported)
{
    const QString store = folder(QStringLiteral("store"));
    // A plain file where the user folder would go means that folder cannot be made.
    plainFile(store + QStringLiteral("/bob"));
    core::SetUserSetting(core::ucsDataPath, store);
    frmMain &w = frmMain::instance();
    w.Timer1->stop();
    // After the direct tick, exactly one message is expected: the error prefix followed by some
    // detail, while the launch panels are still enabled.
    w.Timer1_Timer();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages()[0].startsWith(QStringLiteral("遇到错误："))) << show(messages()[0]);
    EXPECT_GT(messages()[0].size(), QStringLiteral("遇到错误：").size());
    EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示"));
    // The launchers stay usable.
    EXPECT_TRUE(w.picTab[0]->isEnabled());
    EXPECT_TRUE(w.picTab[2]->isEnabled());
    EXPECT_TRUE(w.picTab[3]->isEnabled());
}
