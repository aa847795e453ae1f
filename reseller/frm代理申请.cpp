/*
 * Builds the agent application window and runs its two server exchanges. The constructor lays out
 * the entry form in twips and, over it, a hidden read-only panel the size of the whole window.
 * Submitting first asks applicationProblem for a message and stops with a hint box if one comes
 * back; otherwise submitApplication sends the form. Submitting and the status query both turn
 * their answer into an ApplicationView and hand it to showApplication, which fills the panel and
 * raises it over the form until its close button hides it again.
 */
#include "reseller/frm代理申请.h"

#include "blocks/controls.h"
#include "core/globals.h"
#include "platform/services.h"
#include "reseller/agentapplication.h"
#include "reseller/agentcalls.h"
#include "reseller/windowparts.h"

using namespace reseller;

namespace {
// The window size in twips, reused for the information panel so that it covers the whole form.
constexpr int kWidth = 9900;
constexpr int kHeight = 9180;

// A multi-line box placed like a text box with a character limit; the panel's read-only boxes pass
// 0.
blocks::TextArea *placeArea(QWidget *parent, const QRectF &twips, int maxLength)
{
    auto *a = platform::gui::placeControl(new blocks::TextArea(parent), platform::gui::kind::textBox, twips);
    a->setMaxLength(maxLength);
    return a;
}

} // namespace

frm代理申请::frm代理申请()
{
    setUpWindow(this, QStringLiteral("申请代理Kestrune"), kWidth, kHeight);

    platform::gui::placeLabel(this, QStringLiteral("只要您具备以下条件即可申请成为[Kestrune]代理商："), QRectF(240, 180, 6000, 255));
    platform::gui::placeLabel(this, QStringLiteral("■ 成功在淘宝网上开设店铺。"), QRectF(480, 480, 4000, 255));
    platform::gui::placeLabel(this, QStringLiteral("■ 熟练掌握Kestrune软件的操作技能。"), QRectF(480, 780, 4000, 255));

    platform::gui::placeLabel(this, QStringLiteral("Kestrune会员号"), QRectF(240, 1200, 1800, 255));
    txtUserName = placeBox(this, QRectF(2100, 1140, 2400, 330));
    // Form_Load fills this box with the logged-in member name, and the user cannot edit it here.
    txtUserName->setEnabled(false);
    placeRedLabel(this, QStringLiteral("(注:会员号不可修改)"), QRectF(4620, 1200, 3000, 255));

    QGroupBox *shops = placeFrame(this, QStringLiteral("以下淘宝网或拍拍网至少要填写一个"), QRectF(120, 1560, 9660, 1080));
    platform::gui::placeLabel(shops, QStringLiteral("淘宝网店铺网址"), QRectF(120, 300, 1800, 255));
    txtTBShopURL = placeBox(shops, QRectF(1980, 240, 7500, 330));
    platform::gui::placeLabel(shops, QStringLiteral("拍拍网店铺网址"), QRectF(120, 660, 1800, 255));
    txtPPShopURL = placeBox(shops, QRectF(1980, 600, 7500, 330));

    platform::gui::placeLabel(this, QStringLiteral("淘宝店铺掌柜旺旺"), QRectF(240, 2820, 1800, 255));
    txtWW = placeBox(this, QRectF(2100, 2760, 2400, 330));
    placeRedLabel(this, QStringLiteral("(注:此旺旺必须与店铺网址中的掌柜旺旺一致,否则将无法通过审核)"), QRectF(2100, 3120, 7600, 255));
    platform::gui::placeLabel(this, QStringLiteral("QQ"), QRectF(240, 3540, 1800, 255));
    txtQQ = placeBox(this, QRectF(2100, 3480, 2400, 330));
    placeRedLabel(this, QStringLiteral("(注:此QQ号必须与店铺网址中的掌柜QQ号一致,否则将无法通过审核)"), QRectF(2100, 3840, 7600, 255));
    auto *showLabel = platform::gui::placeLabel(this, QStringLiteral("使用Kestrune软件装修淘宝店铺的一个链接(可以是店铺首页或某个宝贝的页面,主要是查看您是否掌握本软件的操作技能)："),
                                 QRectF(240, 4200, 9420, 510));
    showLabel->setWordWrap(true);
    // The limits are 200 characters for the link and 300 for the self-introduction, which matches
    // the caption placed at 200.
    txtShowURL = placeArea(this, QRectF(240, 4740, 9420, 600), 200);
    platform::gui::placeLabel(this, QStringLiteral("E-mail"), QRectF(240, 5520, 1800, 255));
    txtEmail = placeBox(this, QRectF(2100, 5460, 2400, 330));
    placeRedLabel(this, QStringLiteral("(注:很重要,请确保该邮箱能正常接收邮件)"), QRectF(4620, 5520, 5000, 255));
    platform::gui::placeLabel(this, QStringLiteral("自我介绍（最多300个字符）"), QRectF(240, 5940, 4000, 255));
    txtAboutMe = placeArea(this, QRectF(240, 6240, 9420, 1080), 300);

    platform::gui::placeLabel(this, QStringLiteral("在审核通过之前您可以用代理号：izduq92531，密码：908172 登录试用代理平台。"),
               QRectF(240, 7440, 9400, 255));
    auto *after = platform::gui::placeLabel(this, QStringLiteral("审核通过后，我们的客服会通过旺旺或QQ将代理号及密码发送给您，请您在收到后10天内登录代理平台，"
                                                  "否则将取消代理资格，并且此会员名不能再次申请。"),
                             QRectF(240, 7740, 9400, 540));
    after->setWordWrap(true);

    cmdOK = placeButton(this, QStringLiteral("&Y.提交申请"), QRectF(3660, 8460, 1800, 450));
    cmdSHZT = placeButton(this, QStringLiteral("&S.查看审核状态"), QRectF(5640, 8460, 2040, 450));
    cmdQuit = placeButton(this, QStringLiteral("&Q.退 出"), QRectF(7860, 8460, 1800, 450));

    // The information panel over the form.
    picAgentInfo = platform::gui::placeControl(new platform::gui::PictureBox(this), platform::gui::kind::pictureBox, QRectF(0, 0, kWidth, kHeight));
    // The panel paints its own background so the entry form's controls under it do not show
    // through.
    picAgentInfo->setAutoFillBackground(true);
    labInfo = placeRedLabel(picAgentInfo, QString(), QRectF(240, 240, 9400, 780));
    labInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    labAbout = platform::gui::placeLabel(picAgentInfo, QString(), QRectF(240, 1140, 9400, 255));
    const QStringList captions{QStringLiteral("淘宝网店铺网址"), QStringLiteral("淘宝店铺掌柜旺旺"), QStringLiteral("装修页面链接"),
                               QStringLiteral("QQ"),           QStringLiteral("E-mail"),          QStringLiteral("自我介绍")};
    // The tops pair with the captions by index, and each caption sits 60 twips below its box's
    // top. For example, the QQ box at 3180 gets its caption at 3240.
    const int tops[] = {1560, 1980, 2400, 3180, 3600, 4020};
    for (int i = 0; i < captions.size(); ++i)
        platform::gui::placeLabel(picAgentInfo, captions[i], QRectF(240, tops[i] + 60, 1800, 255));
    txtTBShopURL1 = placeBox(picAgentInfo, QRectF(2100, 1560, 7500, 330));
    txtWW1 = placeBox(picAgentInfo, QRectF(2100, 1980, 3000, 330));
    txtShowURL1 = placeArea(picAgentInfo, QRectF(2100, 2400, 7500, 660), 0);
    txtQQ1 = placeBox(picAgentInfo, QRectF(2100, 3180, 3000, 330));
    txtEmail1 = placeBox(picAgentInfo, QRectF(2100, 3600, 3000, 330));
    txtAboutMe1 = placeArea(picAgentInfo, QRectF(2100, 4020, 7500, 2400), 0);
    // Only the four single-line boxes are set here; the two areas are TextArea controls and are
    // set read-only one by one below.
    for (QLineEdit *b : {txtTBShopURL1, txtWW1, txtQQ1, txtEmail1})
        b->setReadOnly(true);
    txtShowURL1->setReadOnly(true);
    txtAboutMe1->setReadOnly(true);
    cmdCloseAgentInfo = placeButton(picAgentInfo, QStringLiteral("&C.关 闭"), QRectF(7860, 8460, 1800, 450));
    // The panel stays hidden until showApplication has something to display.
    picAgentInfo->hide();

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdSHZT, &QPushButton::clicked, this, [this] { cmdSHZT_Click(); });
    connect(cmdQuit, &QPushButton::clicked, this, [this] { cmdQuit_Click(); });
    connect(cmdCloseAgentInfo, &QPushButton::clicked, this, [this] { cmdCloseAgentInfo_Click(); });
}

void frm代理申请::Form_Load()
{
    centreAboveMiddle();
    txtUserName->setText(gUserName);
}

void frm代理申请::cmdOK_Click()
{
    // The six entries are gathered in this order: shop address, shopkeeper contact, show link, QQ,
    // e-mail, self-introduction.
    const ApplicationForm form{txtTBShopURL->text(), txtWW->text(),    txtShowURL->Text(),
                               txtQQ->text(),        txtEmail->text(), txtAboutMe->Text()};
    // An empty message means the form passed every check.
    const QString problem = applicationProblem(form);
    if (!problem.isEmpty()) {
        platform::MsgBox(problem, platform::vbInformation, kHint);
        return;
    }
    // The button is disabled while the request runs so the same form cannot be sent twice. It is
    // enabled again whether or not an answer came back; with no answer, nothing is shown.
    cmdOK->setEnabled(false);
    if (const std::optional<StrArray> info = submitApplication(form))
        showApplication(applicationView(*info, ApplicationShown::AfterSubmit));
    cmdOK->setEnabled(true);
}

void frm代理申请::cmdSHZT_Click()
{
    cmdSHZT->setEnabled(false);
    // With no answer, the panel is left as it was and only the button is restored.
    if (const std::optional<StrArray> info = queryApplication())
        showApplication(applicationView(*info, ApplicationShown::StatusQuery));
    cmdSHZT->setEnabled(true);
}

void frm代理申请::showApplication(const ApplicationView &view)
{
    // The old status text is cleared first, then any message in the view is shown in a hint box,
    // and only then is the panel refilled.
    labInfo->clear();
    if (!view.message.isEmpty())
        platform::MsgBox(view.message, platform::vbInformation, kHint);
    labInfo->setText(platform::displayLineBreaks(view.info));
    labAbout->setText(view.about);
    // The fields are read by position 0 to 5, in the same order as the panel's captions.
    txtTBShopURL1->setText(view.fields.value(0));
    txtWW1->setText(view.fields.value(1));
    txtShowURL1->setText(view.fields.value(2));
    txtQQ1->setText(view.fields.value(3));
    txtEmail1->setText(view.fields.value(4));
    txtAboutMe1->setText(view.fields.value(5));
    picAgentInfo->show();
    // Raising the panel stacks it above the entry form's controls, which were created earlier as
    // siblings.
    picAgentInfo->raise();
}

// Hiding the panel brings back the entry form, and whatever was typed there is kept.
void frm代理申请::cmdCloseAgentInfo_Click() { picAgentInfo->hide(); }

void frm代理申请::cmdQuit_Click() { Unload(); }
