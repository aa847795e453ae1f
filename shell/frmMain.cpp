/*
 * Builds the main window's widgets in twips, wires their click handlers by array index and binds
 * the hidden named fields to core::mainform, so that other windows read and write them through
 * this window. Form_Load then corrects placement in separate steps that swallow exceptions, fills
 * the website labels from the login record and points both browsers at pages built by mainPage. It
 * also closes the login window, disables the clickable panels and starts Timer1. The timer's first
 * tick enables the panels again and runs the start-up checks. Blocking work shows the busy panel
 * through picNetToService and hides it when done.
 */
#include "shell/frmMain.h"

#include "core/globals.h"
#include "core/fileio.h"
#include "platform/error.h"
#include "core/mainform.h"
#include "shell/datastorage.h"
#include "shell/display.h"
#include "shell/domaincheck.h"
#include "platform/services.h"
#include "platform/windows.h"
#include "shell/frmChangePassword.h"
#include "shell/frmDataGuides.h"
#include "shell/frmLogin.h"
#include "shell/frmWebFrame.h"
#include "shell/launchers.h"
#include "shell/hosts.h"
#include "platform/gui/layout.h"
#include "platform/gui/artwork.h"
#include "shell/sitewindows.h"

#include <QApplication>
#include <QPalette>

using namespace shell;

namespace {

// An invisible label that serves as a named field.
QLabel *field(QWidget *parent, const QString &text)
{
    // The label stays hidden and keeps only its text, which the core::mainform bindings read and
    // write; its 900 x 255 twips rectangle never shows.
    QLabel *l = platform::gui::placeLabel(parent, text, QRectF(0, 0, 900, 255));
    l->hide();
    return l;
}

PictureButton *launcher(QWidget *parent, const QString &caption, const QColor &tone, const QRectF &twips)
{
    // The face picture is sized in pixels as twips / 15, so a 2850 x 1650 twips tile gets a 190 x
    // 110 face.
    auto *b = platform::gui::placeControl(new PictureButton(parent), platform::gui::kind::image, twips);
    b->setPicture(platform::gui::artwork::launcherFace(caption, tone, QSize(qRound(twips.width() / 15), qRound(twips.height() / 15))));
    return b;
}

PictureButton *smallButton(QWidget *parent, const QString &caption, const QRectF &twips)
{
    // Same sizing as launcher, with one fixed blue tone for every small button.
    auto *b = platform::gui::placeControl(new PictureButton(parent), platform::gui::kind::image, twips);
    b->setPicture(platform::gui::artwork::buttonFace(caption, QColor(60, 120, 200),
                                      QSize(qRound(twips.width() / 15), qRound(twips.height() / 15))));
    return b;
}

platform::gui::PictureBox *panel(QWidget *parent, const QColor &colour, const QRectF &twips)
{
    auto *p = platform::gui::placeControl(new platform::gui::PictureBox(parent), platform::gui::kind::pictureBox, twips);
    // Without autoFillBackground the palette's Window colour would not be painted, and the panel
    // would show its parent through it.
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, colour);
    p->setPalette(pal);
    return p;
}

// A cell of the login record.
QString acct(int n) { return gstrUserInfo(0, n); }

QString mainPage(const QString &page)
{
    return QStringLiteral("http://") + QString::fromUtf16(kAdvertHost) + gstrDomain + QStringLiteral("/shop5/") + page +
           QStringLiteral("?k1=") + acct(11) + QStringLiteral("&k2=") + acct(6) + QStringLiteral("&k3=") + gstrVersion;
}

// Layout of the client area (15240 x 10680 twips), top to bottom.
constexpr double kTopHeight = 1500;
// The panels start right under the header strip (height kTopHeight) and end at kInfoTop, so the
// middle area is 8400 - 1500 = 6900 twips high. The left column is 10080 wide and the right column
// is 15240 - 10080 = 5160.
constexpr double kPanelsTop = 1500;
constexpr double kInfoTop = 8400;
constexpr double kLeftWidth = 10080;
} // namespace

frmMain::frmMain()
{
    setFont(QFont(QStringLiteral("宋体"), 9));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    // Client area 15240 x 10680 twips.
    platform::gui::setTwipsRect(this, QRectF(0, 0, 15240, 10680));

    // Header strip; the browser sits 30 twips up and left so that its border is cut off.
    picTop = panel(this, Qt::white, QRectF(0, 0, 15240, kTopHeight));
    // The browser is 60 twips wider and taller than the strip, so that once Form_Load moves it to
    // -30, -30 both borders fall outside the picture box.
    webTop = platform::gui::placeControl(new platform::WebBrowser(picTop), platform::gui::kind::webBrowser, QRectF(0, 0, 15300, kTopHeight + 60));
    webTop->setSilent(true);

    // The panels' design colour; the load gives three of them the window background.
    const QColor design(232, 240, 250);
    // Panels 0 (decoration) and 1 (website) share one rectangle. Only one of them is meant to
    // show, and panel 1 is hidden below.
    picTab.push_back(panel(this, design, QRectF(0, kPanelsTop, kLeftWidth, kInfoTop - kPanelsTop)));
    picTab.push_back(panel(this, design, QRectF(0, kPanelsTop, kLeftWidth, kInfoTop - kPanelsTop)));
    // The right column is split in two: the system panel gets the top 4200 twips, and the agent
    // panel gets the rest, 6900 - 4200 = 2700, starting at 5700.
    picTab.push_back(panel(this, design, QRectF(kLeftWidth, kPanelsTop, 15240 - kLeftWidth, 4200)));
    picTab.push_back(panel(this, QColor(255, 246, 228), QRectF(kLeftWidth, kPanelsTop + 4200, 15240 - kLeftWidth,
                                                              kInfoTop - kPanelsTop - 4200)));
    picTab[1]->hide();

    // Decoration panel: the banner and seven launchers in three rows.
    Image3 = platform::gui::placeControl(new platform::gui::ImageBox(picTab[0]), platform::gui::kind::image, QRectF(300, 150, 9480, 900));
    Image3->setPicture(platform::gui::artwork::mainBanner(QSize(632, 60)));
    // Eleven slots, of which only 0, 1, 4, 5, 8, 9 and 10 get a launcher. The others stay null,
    // and the click wiring below skips them.
    imgWP.assign(11, nullptr);
    const QColor orange(232, 110, 50), blue(50, 120, 200), green(40, 150, 100), grey(140, 150, 165);
    // Tiles start every 3150 twips across (2850 wide plus a 300 gap) and every 1800 down (1650
    // high plus 150).
    const double col[] = {300, 3450, 6600};
    const double row[] = {1275, 3075, 4875};
    const QSizeF tile(2850, 1650);
    imgWP[0] = launcher(picTab[0], QStringLiteral("旺铺首页装修"), orange, QRectF(QPointF(col[0], row[0]), tile));
    imgWP[4] = launcher(picTab[0], QStringLiteral("宝贝详情页装修"), orange, QRectF(QPointF(col[1], row[0]), tile));
    imgWP[1] = launcher(picTab[0], QStringLiteral("更多功能"), grey, QRectF(QPointF(col[0], row[1]), tile));
    imgWP[5] = launcher(picTab[0], QStringLiteral("更多功能"), grey, QRectF(QPointF(col[1], row[1]), tile));
    imgWP[8] = launcher(picTab[0], QStringLiteral("宝贝分类图片制作"), blue, QRectF(QPointF(col[0], row[2]), tile));
    imgWP[9] = launcher(picTab[0], QStringLiteral("图片编辑"), blue, QRectF(QPointF(col[1], row[2]), tile));
    imgWP[10] = launcher(picTab[0], QStringLiteral("图片空间"), green, QRectF(QPointF(col[2], row[2]), tile));

    // System panel: five launchers in two columns.
    imgSys.assign(6, nullptr);
    const QSizeF sysTile(2250, 1080);
    // Column c and row r give the top-left (240 + 2430c, 240 + 1260r); for example (1, 1) gives
    // 2670, 1500. imgSys[1] stays null.
    const auto sysAt = [&](int c, int r) { return QRectF(QPointF(240 + c * 2430, 240 + r * 1260), sysTile); };
    imgSys[0] = launcher(picTab[2], QStringLiteral("修改密码"), blue, sysAt(0, 0));
    imgSys[2] = launcher(picTab[2], QStringLiteral("意见建议"), blue, sysAt(1, 0));
    imgSys[3] = launcher(picTab[2], QStringLiteral("数据备份"), green, sysAt(0, 1));
    imgSys[4] = launcher(picTab[2], QStringLiteral("数据还原"), green, sysAt(1, 1));
    imgSys[5] = launcher(picTab[2], QStringLiteral("数据存储文件夹"), orange, sysAt(0, 2));
    // These invisible labels are the named fields that bindNamedFields connects to core::mainform;
    // their text starts empty.
    labDownDirFlag = field(picTab[2], QString());
    labTBShopURL = field(picTab[2], QString());
    labLoadShopMB = field(picTab[2], QString());
    labRotation = field(picTab[2], QString());
    labUploadJM = field(picTab[2], QString());
    labUploadWatermarkBorder = field(picTab[2], QString());
    labZipPicPath = field(picTab[2], QString());

    // Agent panel.
    labDL.push_back(platform::gui::placeLabel(picTab[3], QStringLiteral("具备以下条件的个人或企业即可申请加盟代理Kestrune软件，操作简单、获利丰厚哦！"), QRectF(240, 180, 4680, 510)));
    labDL[0]->setWordWrap(true);
    labDL.push_back(platform::gui::placeLabel(picTab[3], QStringLiteral("1、成功在淘宝网上开设店铺。"), QRectF(240, 780, 4680, 255)));
    labDL.push_back(platform::gui::placeLabel(picTab[3], QStringLiteral("2、熟练掌握Kestrune软件的操作技能。"), QRectF(240, 1110, 4680, 255)));
    for (QLabel *l : labDL)
        l->setStyleSheet(QStringLiteral("color: #804000;"));
    imgDL = launcher(picTab[3], QStringLiteral("代理专区"), orange, QRectF(1455, 1500, 2250, 1080));

    // Website panel (nothing shows it).
    QWidget *web = picTab[1];
    Label19.push_back(platform::gui::placeLabel(web, QStringLiteral("测试域名是否可用："), QRectF(600, 600, 2400, 255)));
    labDomainName = platform::gui::placeLabel(web,
                               QStringLiteral("www.") + QString(18, QLatin1Char(' ')) + QString::fromUtf16(core::kDomain),
                          QRectF(3000, 600, 3600, 255));
    txtDomainName = platform::gui::placeControl(new QLineEdit(web), platform::gui::kind::textBox, QRectF(3420, 540, 1500, 330));
    cmdTestDomainName = smallButton(web, QStringLiteral("测试"), QRectF(6720, 540, 1050, 330));
    cmdRegDomain.push_back(smallButton(web, QStringLiteral("注册域名"), QRectF(7890, 540, 1200, 330)));
    Label19.push_back(platform::gui::placeLabel(web, QStringLiteral("您的手机网站域名："), QRectF(600, 1500, 2400, 255)));
    labMDomainName = platform::gui::placeLabel(web, QStringLiteral("尚未注册域名"), QRectF(3000, 1500, 3600, 255));
    cmdRegDomain.push_back(smallButton(web, QStringLiteral("注册域名"), QRectF(6720, 1440, 1200, 330)));
    Label19.push_back(platform::gui::placeLabel(web, QStringLiteral("您的网站域名[PC端]："), QRectF(600, 2100, 2400, 255)));
    labPCDomainName1 = platform::gui::placeLabel(web, QStringLiteral("尚未注册域名"), QRectF(3000, 2100, 3600, 255));
    labPCDomainName2 =
        platform::gui::placeLabel(web, QStringLiteral("shop") + QString::fromUtf16(core::kDomain), QRectF(3000, 2400, 3600, 255));
    labPCDomainName2->hide();
    cmdRegDomain.push_back(smallButton(web, QStringLiteral("注册域名"), QRectF(6720, 2040, 1200, 330)));
    // The mobile-site tile is a plain image with a grey face, so it gets no click handler, unlike
    // the launchers beside it.
    imgMSite = platform::gui::placeControl(new platform::gui::ImageBox(web), platform::gui::kind::image, QRectF(600, 3300, 2850, 1650));
    imgMSite->setPicture(platform::gui::artwork::launcherFace(QStringLiteral("手机网站"), grey, QSize(190, 110)));
    imgPCSite = launcher(web, QStringLiteral("网站预览"), blue, QRectF(3600, 3300, 2850, 1650));
    imgOrgSite = launcher(web, QStringLiteral("官方网站"), blue, QRectF(6600, 3300, 2850, 1650));
    // The shop's official-site launcher covers the same rectangle as imgOrgSite and starts hidden;
    // both end up opening the site preview.
    imgShopOrgSite = launcher(web, QStringLiteral("官方网站"), blue, QRectF(6600, 3300, 2850, 1650));
    imgShopOrgSite->hide();
    // Slot 1 stays null; only elements 0 and 2 are created.
    Label1.assign(3, nullptr);
    Label1[0] = platform::gui::placeLabel(web, QStringLiteral("拥抱4G时代，抢占手机终端商机!"), QRectF(600, 5250, 4500, 255));
    Label1[2] = platform::gui::placeLabel(web, QStringLiteral("拥有独立自主的官方网站，让小企业也有大形象！"), QRectF(600, 5610, 6000, 255));
    labReg = field(web, QString());

    // Information strip.
    picInfo = panel(this, Qt::white, QRectF(0, kInfoTop, 15240, 10680 - kInfoTop));
    // As with webTop, the browser is 4 twips larger than its strip and is later moved to -2, -2 in
    // Form_Load, so its edge is cut off on every side.
    webInfo = platform::gui::placeControl(new platform::WebBrowser(picInfo), platform::gui::kind::webBrowser,
                           QRectF(0, 0, 15244, 10680 - kInfoTop + 4));
    webInfo->setSilent(true);

    // Busy panel, over everything else when shown.
    picNetToService = panel(this, QColor(255, 255, 225), QRectF(0, 0, 4500, 900));
    picNetToService->setFrameShape(QFrame::Box);
    Image8 = platform::gui::placeControl(new platform::gui::ImageBox(picNetToService), platform::gui::kind::image, QRectF(240, 180, 540, 540));
    Image8->setPicture(platform::gui::artwork::busyPicture(36));
    Label8 = platform::gui::placeLabel(picNetToService, QStringLiteral("正在处理数据，请您稍候..."), QRectF(960, 330, 3360, 255));
    picNetToService->hide();

    // The picture holder of the crop dialog.
    imgBack = platform::gui::placeControl(new platform::gui::ImageBox(this), platform::gui::kind::image, QRectF(0, 0, 1200, 1200));
    imgBack->hide();

    Timer1 = new QTimer(this);
    // A 100 ms interval; Form_Load starts the timer last, and Timer1_Timer stops it on the first
    // tick, so it fires once per load.
    Timer1->setInterval(100);

    QObject::connect(Timer1, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    // Each lambda captures its own index, so one handler serves every launcher. Null slots get no
    // handler.
    for (int i = 0; i < int(imgWP.size()); ++i)
        if (imgWP[i])
            imgWP[i]->onClick = [this, i] { imgWP_Click(i); };
    for (int i = 0; i < int(imgSys.size()); ++i)
        if (imgSys[i])
            imgSys[i]->onClick = [this, i] { imgSys_Click(i); };
    imgDL->onClick = [this] { imgDL_Click(); };
    cmdTestDomainName->onClick = [this] { cmdTestDomainName_Click(); };
    for (int i = 0; i < int(cmdRegDomain.size()); ++i)
        cmdRegDomain[i]->onClick = [this, i] { cmdRegDomain_Click(i); };
    imgPCSite->onClick = [this] { imgPCSite_Click(); };
    imgOrgSite->onClick = [this] { imgOrgSite_Click(); };
    imgShopOrgSite->onClick = [this] { imgShopOrgSite_Click(); };

    // The bindings are made here and not in Form_Load, so the named fields work as soon as the
    // window object exists.
    bindNamedFields();
}

frmMain::~frmMain()
{
    // A new main window has bound the fields already when it exists.
    if (!exists())
        core::mainform::unbindAll();
}

void frmMain::bindNamedFields()
{
    namespace mf = core::mainform;
    // Every text field reads and writes the label's text directly, so a value set from elsewhere
    // is there for the next read.
    const auto bindLabel = [this](core::TextField &f, QLabel *l) {
        f.bind([l] { return l->text(); }, [l](const QString &v) { l->setText(v); });
    };
    bindLabel(mf::labDownDirFlag, labDownDirFlag);
    bindLabel(mf::labTBShopURL, labTBShopURL);
    bindLabel(mf::labLoadShopMB, labLoadShopMB);
    bindLabel(mf::labRotation, labRotation);
    bindLabel(mf::labUploadJM, labUploadJM);
    bindLabel(mf::labUploadWatermarkBorder, labUploadWatermarkBorder);
    bindLabel(mf::labZipPicPath, labZipPicPath);
    bindLabel(mf::labReg, labReg);
    mf::imgBack.bind([this] { return imgBack->picture().toImage(); },
                     [this](const QImage &v) { imgBack->setPicture(QPixmap::fromImage(v)); });
    mf::picNetToService.bind([this] { return !picNetToService->isHidden(); },
                             [this](const bool &shown) {
                                 // When shown, the panel is raised above the other children and
                                 // repainted at once. The callers keep the event loop busy until
                                 // they hide it again, so a deferred update would not appear in
                                 // time.
                                 picNetToService->setVisible(shown);
                                 if (shown) {
                                     picNetToService->raise();
                                     picNetToService->repaint();
                                 }
                             });
}

QString frmMain::captionText()
{
    return QStringLiteral("Kestrune ") + gstrVersion + QStringLiteral("   欢迎 ") + gUserName +
           QStringLiteral(" 使用!");
}

QString frmMain::headerPageAddress() { return mainPage(QStringLiteral("maintop.aspx")); }
QString frmMain::infoPageAddress() { return mainPage(QStringLiteral("maininfo.aspx")); }

void frmMain::Form_Load()
{
    // Every step on its own: a failing one is passed over and the window opens in any case.
    const auto step = [](auto &&f) {
        try {
            f();
        } catch (...) {
        }
    };
    // The header picture is moved to the origin at its current size, then the browsers get the -30
    // and -2 offsets that cut off their borders.
    step([this] {
        platform::gui::setTwipsRect(picTop, QRectF(0, 0, platform::gui::twipsRect(picTop).width(), platform::gui::twipsRect(picTop).height()));
        QRectF r = platform::gui::twipsRect(webTop);
        r.moveTo(-30, -30);
        platform::gui::setTwipsRect(webTop, r);
        QRectF i = platform::gui::twipsRect(picInfo);
        i.moveLeft(0);
        platform::gui::setTwipsRect(picInfo, i);
        QRectF w = platform::gui::twipsRect(webInfo);
        w.moveTo(-2, -2);
        platform::gui::setTwipsRect(webInfo, w);
    });
    if (gblnLargeFont) {
        // Both sizes are divided by gdblScaleX; with a scale of 1.25 the 9480 x 900 banner becomes
        // 7584 x 720.
        step([this] {
            // As designed: both sizes of the banner divided by the horizontal scale.
            QRectF r = platform::gui::twipsRect(Image3);
            r.setSize(QSizeF(r.width() / gdblScaleX, r.height() / gdblScaleX));
            platform::gui::setTwipsRect(Image3, r);
        });
        // With large fonts the test and registration buttons grow by the scale factors, each in
        // its own step; with 1.25 on both axes, 1050 x 330 becomes 1312.5 x 412.5.
        std::vector<QWidget *> buttons{cmdTestDomainName};
        buttons.insert(buttons.end(), cmdRegDomain.begin(), cmdRegDomain.end());
        for (QWidget *b : buttons)
            step([b] {
                QRectF r = platform::gui::twipsRect(b);
                r.setSize(QSizeF(r.width() * gdblScaleX, r.height() * gdblScaleY));
                platform::gui::setTwipsRect(b, r);
            });
    }
    // On a small screen the window is maximized; otherwise it is placed by centreAboveMiddle.
    step([this] {
        if (gblnSmallScreen)
            setWindowState(windowState() | Qt::WindowMaximized);
        else
            centreAboveMiddle();
    });
    step([this] {
        // An empty login cell 12 leaves the "not registered" labels and all three registration
        // buttons as built.
        const QString site = acct(12);
        if (site.isEmpty())
            return;
        labMDomainName->setText(QStringLiteral("m.") + site + gstrDomain);
        labPCDomainName1->setText(QStringLiteral("www.") + site + gstrDomain);
        labPCDomainName2->setText(site + gstrDomain);
        labPCDomainName2->show();
        cmdRegDomain[1]->hide();
        cmdRegDomain[2]->hide();
    });
    step([this] {
        const QColor background = QApplication::palette().color(QPalette::Base);
        // Panels 0 to 2 take the application's Base colour in place of their design colour; the
        // agent panel keeps its own tint.
        for (int i : {0, 1, 2}) {
            QPalette pal = picTab[i]->palette();
            pal.setColor(QPalette::Window, background);
            picTab[i]->setPalette(pal);
        }
    });
    step([this] { webTop->navigate(headerPageAddress()); });
    step([this] { webInfo->navigate(infoPageAddress()); });
    step([] {
        gstrSpacePara.ReDim(1);
        gstrSpacePara(0) = QStringLiteral("0");
    });
    // The busy panel is centred in the window's current twips rectangle; with the 15240 x 10680
    // design size it lands at 5370, 4890.
    step([this] {
        const QRectF own = platform::gui::twipsRect(this);
        QRectF r = platform::gui::twipsRect(picNetToService);
        r.moveTo((own.width() - r.width()) / 2, (own.height() - r.height()) / 2);
        platform::gui::setTwipsRect(picNetToService, r);
    });
    step([this] { setWindowTitle(captionText()); });
    // The login window is unloaded only after the main window has its layout and caption.
    step([] { frmLogin::unload(); });
    // The clickable panels stay disabled until the first timer tick, so no launcher can be used
    // before the start-up checks run.
    step([this] {
        for (int i : {0, 2, 3})
            picTab[i]->setEnabled(false);
    });
    step([this] { Timer1->start(); });
}

void frmMain::Form_Unload(int &cancel)
{
    Q_UNUSED(cancel);
    core::mainform::unbindAll();
}

void frmMain::Timer1_Timer()
{
    // The timer is stopped first, so the checks run once even if they take longer than the
    // interval.
    Timer1->stop();
    for (int i : {0, 2, 3})
        picTab[i]->setEnabled(true);
    RunStartupChecks();
}

void frmMain::Form_QueryUnload(int &cancel, int unloadMode)
{
    Q_UNUSED(unloadMode);
    // Any answer other than Yes sets cancel to 1, which keeps the window open.
    if (platform::MsgBox(exitQuestion(), platform::vbYesNo | platform::vbInformation, exitQuestionTitle()) !=
        platform::vbYes) {
        cancel = 1;
        return;
    }
    // After a Yes the user's temporary files are deleted and the program ends here, before
    // Form_Unload would otherwise follow.
    DeleteUserTempFiles();
    platform::End(0);
}

void frmMain::imgWP_Click(int index)
{
    namespace windows = platform::windows;
    // The page parameter is set for every index, including 1 and 5, which only show a message.
    SetDecorationPagePara(index);
    switch (index) {
    case 0:
    case 4:
        windows::Show(launch::workspace, windows::modal);
        break;
    case 1:
    case 5:
        platform::MsgBox(laterVersionMessage(), platform::vbInformation, QStringLiteral("提示"));
        break;
    case 8:
        OpenCategoryMaker();
        break;
    case 9:
        windows::Show(launch::pictureEditor, windows::modal);
        break;
    case 10:
        core::mainform::picNetToService.set(true);
        // gintDlgState is set to 2 before the picture space opens.
        gintDlgState = 2;
        // The picture space hides the busy panel as it opens; when there is none to open, the
        // panel must not stay.
        if (!windows::Show(launch::pictureSpace, windows::modal))
            core::mainform::picNetToService.set(false);
        break;
    default:
        break;
    }
}

void frmMain::OpenCategoryMaker()
{
    platform::windows::Show(launch::categoryMaker, platform::windows::modal);
}

void frmMain::imgSys_Click(int index)
{
    switch (index) {
    case 0:
        frm修改密码::instance().Show(platform::vbModal);
        break;
    case 2:
        gstrWebFrameURL = suggestionPageAddress();
        frmWebFrame::instance().Show(platform::vbModal);
        break;
    case 3:
        frm数据备份::instance().Show(platform::vbModal);
        break;
    case 4:
        frm数据还原::instance().Show(platform::vbModal);
        break;
    case 5:
        ChangeDataFolder();
        break;
    default:
        break;
    }
}

void frmMain::ChangeDataFolder()
{
    const QString title = QStringLiteral("提示");
    // The question shows the current gstrDataPath; anything but OK leaves the folder unchanged.
    if (platform::MsgBox(dataFolderChangeQuestion(gstrDataPath), platform::vbOKCancel | platform::vbQuestion,
                         title) != platform::vbOK)
        return;
    const QString path = BrowseForDataFolder();
    // The chosen path goes to SetChosenDataStorage even when empty, and that call's result alone
    // decides which message, if any, is shown.
    switch (SetChosenDataStorage(path)) {
    case ChosenStorage::Cancelled:
        return;
    case ChosenStorage::Refused:
        platform::MsgBox(dataFolderChangeFailedMessage(), platform::vbInformation, title);
        return;
    case ChosenStorage::Set:
        platform::MsgBox(dataFolderChangedMessage(path, gUserName), platform::vbInformation, title);
        return;
    }
}

QString frmMain::BrowseForDataFolder()
{
    // An empty optional becomes "", matching the private comment on BrowseForDataFolder.
    const std::optional<QString> chosen = platform::dialogs().chooseFolder(browseDataFolderTitle(), QString());
    return chosen ? *chosen : QString();
}

void frmMain::imgDL_Click() { platform::windows::Show(launch::agentLogin, platform::windows::modal); }

void frmMain::cmdTestDomainName_Click()
{
    const QString title = QStringLiteral("提示");
    // The button is disabled for the whole check, so a second click cannot start another test
    // while TestDomain is running.
    cmdTestDomainName->setEnabled(false);
    // The typed name is written back lower-cased and trimmed, so " Shop " becomes "shop" in both
    // the box and the check.
    txtDomainName->setText(txtDomainName->text().toLower().trimmed());
    const QString name = txtDomainName->text();
    QString message;
    if (name.isEmpty()) {
        message = domain::emptyNameMessage();
    } else {
        // CheckDomainName returns a message for a name it rejects; only an empty result goes on to
        // the network test.
        message = domain::CheckDomainName(name);
        if (message.isEmpty()) {
            // The busy panel surrounds the blocking TestDomain call and is hidden again whatever
            // the outcome.
            core::mainform::picNetToService.set(true);
            QString answer;
            const domain::Outcome outcome = domain::TestDomain(name, answer);
            core::mainform::picNetToService.set(false);
            if (outcome == domain::Outcome::Answered) {
                // The answer "OK_0001" sets gintDlgState to 99; every answer, this one included,
                // is then turned into a message.
                if (answer == QLatin1String("OK_0001"))
                    gintDlgState = 99;
                message = domain::answerMessage(answer, name);
            } else if (outcome == domain::Outcome::Failed) {
                message = domain::failedMessage();
            }
        }
    }
    // An outcome other than Answered or Failed leaves the message empty, so no box appears.
    if (!message.isEmpty())
        platform::MsgBox(message, platform::vbInformation, title);
    cmdTestDomainName->setEnabled(true);
}

void frmMain::cmdRegDomain_Click(int index)
{
    // The pressed button stays disabled, and labReg holds "1", while the modal registration window
    // is open; both are reset after it closes.
    cmdRegDomain[index]->setEnabled(false);
    core::mainform::labReg.set(QStringLiteral("1"));
    const QString name = txtDomainName->text().trimmed();
    // An empty name is not copied, so whatever the registration window's own box already holds is
    // kept.
    if (!name.isEmpty())
        frmRegDomain::instance().txtDomainName->setText(name);
    frmRegDomain::instance().Show(platform::vbModal);
    core::mainform::labReg.set(QStringLiteral("0"));
    cmdRegDomain[index]->setEnabled(true);
}

void frmMain::imgPCSite_Click()
{
    // The blank page takes the old one's place in one step: a failed write leaves the old page.
    try {
        core::fileio::AtomicFile page(frmSitePreview::pageFile());
        page.append(QByteArrayLiteral("<html><body></body></html>"));
        page.commit();
    } catch (const platform::VbError &) {
    }
    frmSitePreview::instance().Show(platform::vbModal);
}

void frmMain::imgShopOrgSite_Click() { imgPCSite_Click(); }
