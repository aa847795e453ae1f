/*
 * Builds and runs the agent platform window. It has a header with the account read from
 * gstrAgentInfo at load, and four tab pages: upload instructions, the template list, and the
 * charge and recharge record queries. Every platform call goes through the reseller functions with
 * busy() as their BusyPanel, and those functions tell their own failures, so the handlers here
 * only update the controls. The template grid mirrors strMBManageInfo, with field 2 (the template
 * number) in grid column 3; shelving, deleting and editing change both the grid and that copy. The
 * list loads on the first visit to its page, and the hidden labMBLoadOK2 marks that load.
 */
#include "reseller/frm代理平台.h"

#include "blocks/controls.h"
#include "core/globals.h"
#include "core/vb.h"
#include "platform/gui/gridformat.h"
#include "platform/services.h"
#include "reseller/agentcalls.h"
#include "reseller/agentplatform.h"
#include "reseller/windowparts.h"

#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>

using namespace reseller;

namespace {

constexpr int kWidth = 15300;
constexpr int kHeight = 9840;
// The tab control and its pages.
constexpr int kTabLeft = 120;
constexpr int kTabTop = 900;
constexpr int kPageWidth = kWidth - 240;
// kPageHeight = 9840 - 900 - 480 = 8460; the tab widget gets 360 more for its row of tabs.
constexpr int kPageHeight = kHeight - kTabTop - 480;
// The upload requirements: the tall picture inside its frame.
constexpr int kBoxHeight = 7560;
// The instructions are taller than their box by 10800 - 7560 = 3240, which becomes vscSM's range
// in Form_Load.
constexpr int kSMHeight = 10800;

// The maker's address for submitting templates.
const QString kSubmissionAddress = QStringLiteral("mb@kestrune.example");

QTableWidget *placeGrid(QWidget *parent, const QRectF &twips)
{
    auto *g = platform::gui::placeControl(new QTableWidget(parent), platform::gui::kind::pictureBox, twips);
    g->verticalHeader()->hide();
    // Read-only, whole-row and single selection: the click handlers find their template through
    // currentRow.
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setWordWrap(false);
    // Every row is 255 high, the same as the labels' height.
    g->verticalHeader()->setDefaultSectionSize(platform::tw(255));
    return g;
}


// The instructions for submitting a template, paragraph by paragraph.
QString uploadInstructions()
{
    const QStringList lines{
        QStringLiteral("<b>一、模板要求</b>"),
        QStringLiteral("1. 模板为 .html 或 .htm 格式的网页，请先在淘宝网上测试通过后再提交。"),
        QStringLiteral("2. 模板类型分为店铺首页模板和宝贝详情页模板两种，每种模板的指导价格不低于20元。"),
        QStringLiteral("3. 模板名称最多15个汉字，名称中不能含有广告内容。"),
        QStringLiteral("<b>二、模板文件夹</b>"),
        QStringLiteral("1. 把模板放在一个文件夹中，文件夹以“代理号+模板名称”命名，网页文件也以“代理号+模板名称”命名，扩展名为“.html”。"),
        QStringLiteral("2. 模板用到的图片放在子文件夹“images”中，网页中用相对地址引用这些图片。"),
        QStringLiteral("3. 文件夹中放一个文本文件“说明.txt”，每行一项，依次为：代理号、会员名、模板类型、模板名称、淘宝购买链接、价格、"
                       "适用店铺（100个字以内）。"),
        QStringLiteral("4. 文件夹中放一张宽度为260像素的 .jpg 格式的预览图片。"),
        QStringLiteral("<b>三、提交方式</b>"),
        QStringLiteral("1. 把整个文件夹压缩成与文件夹同名的 .rar 或 .zip 压缩包。"),
        QStringLiteral("2. 用您申请代理时填写的邮箱，把压缩包作为附件发送到下面的模板提交邮箱；邮件主题和正文都写：“上传模板，代理号，模板类型，模板名称”。"),
        QStringLiteral("3. 模板通过审核后，将出现在“管理模板”页的模板列表中，您可以在那里上架、下架、修改或删除。"),
        QStringLiteral("4. 同一个模板在30天内请不要重复提交。"),
    };
    // The label shows rich text, so paragraphs are kept apart with two line breaks rather than
    // newlines.
    return lines.join(QStringLiteral("<br><br>"));
}

} // namespace

frm代理平台::frm代理平台()
{
    setUpWindow(this, QStringLiteral("代理系统"), kWidth, kHeight);
    // The minimize button is added because the window stays open beside the main window.
    setWindowFlag(Qt::WindowMinimizeButtonHint); // modeless beside the main window

    // The account header, in two rows left of the commands: a member name of 20 characters
    // shows whole beside its caption, also at 120 DPI.
    platform::gui::placeLabel(this, QStringLiteral("用户名"), QRectF(240, 120, 840, 300));
    labUserName = platform::gui::placeLabel(this, QString(), QRectF(1080, 120, 5160, 300));
    platform::gui::placeLabel(this, QStringLiteral("代理号"), QRectF(6360, 120, 840, 300));
    labAgentSN = platform::gui::placeLabel(this, QString(), QRectF(7200, 120, 3000, 300));
    platform::gui::placeLabel(this, QStringLiteral("预付款余额"), QRectF(240, 480, 1320, 300));
    labMoney = platform::gui::placeLabel(this, QString(), QRectF(1560, 480, 2400, 300));
    platform::gui::placeLabel(this, QStringLiteral("代理折扣"), QRectF(4080, 480, 1200, 300));
    labDiscount = platform::gui::placeLabel(this, QString(), QRectF(5280, 480, 960, 300));
    for (QLabel *l : {labUserName, labAgentSN, labMoney, labDiscount})
        l->setStyleSheet(QStringLiteral("color:#0000FF"));
    cmdUpload = placeButton(this, QStringLiteral("&U.上传模板"), QRectF(10440, 240, 1500, 420));
    cmdEditPsw = placeButton(this, QStringLiteral("&S.修改代理密码"), QRectF(12060, 240, 1740, 420));
    cmdQuit = placeButton(this, QStringLiteral("&B.退 出"), QRectF(13920, 240, 1200, 420));

    // The tab widget is 360 taller than a page to leave room for its row of tabs.
    sstDLPT = platform::gui::placeControl(new QTabWidget(this), platform::gui::kind::pictureBox, QRectF(kTabLeft, kTabTop, kPageWidth, kPageHeight + 360));
    sstDLPT->addTab(buildUploadPage(), QStringLiteral("上传模板"));
    sstDLPT->addTab(buildManagePage(), QStringLiteral("管理模板"));
    sstDLPT->addTab(buildRecordPage(chargeRecords(), QStringLiteral("最多能查询两年以内的扣费信息。"), &txtKFBegin, &txtKFEnd, &cmdKFInfo, &grdKFInfo),
                    QStringLiteral("扣费信息查询"));
    sstDLPT->addTab(buildRecordPage(rechargeRecords(), QStringLiteral("最多能查询两年以内的充值信息。"), &txtCZBegin, &txtCZEnd, &cmdCZInfo, &grdCZInfo),
                    QStringLiteral("充值信息查询"));

    // Placed at the origin here; Form_Load centres it on the window.
    picNetToService = busyPanel(this, QStringLiteral("正在处理数据，请您稍候..."), QRectF(0, 0, 4200, 900), &labStatus);

    connect(cmdQuit, &QPushButton::clicked, this, [this] { cmdQuit_Click(); });
    connect(cmdEditPsw, &QPushButton::clicked, this, [this] { cmdEditPsw_Click(); });
    connect(cmdUpload, &QPushButton::clicked, this, [this] { cmdUpload_Click(); });
    connect(cmdCopyOrvaneMail1, &QPushButton::clicked, this, [this] { cmdCopyOrvaneMail1_Click(); });
    connect(cmdCopyOrvaneMail2, &QPushButton::clicked, this, [this] { cmdCopyOrvaneMail2_Click(); });
    connect(cmdKFInfo, &QPushButton::clicked, this, [this] { cmdKFInfo_Click(); });
    connect(cmdCZInfo, &QPushButton::clicked, this, [this] { cmdCZInfo_Click(); });
    connect(cmdCloseMBEdit, &QPushButton::clicked, this, [this] { cmdCloseMBEdit_Click(); });
    connect(cmdEditMBOK, &QPushButton::clicked, this, [this] { cmdEditMBOK_Click(); });
    // currentIndexChanged also fires for changes made in code, such as the reset in loadTemplates;
    // cobMBType2_Click's guard ignores those made before the list has loaded.
    connect(cobMBType2, &QComboBox::currentIndexChanged, this, [this] { cobMBType2_Click(); });
    connect(vscSM, &QScrollBar::valueChanged, this, [this] { vscSM_Change(); });
    // Only the column is passed on; the row comes from currentRow, which the click has already
    // set.
    connect(grdMBManage, &QTableWidget::cellClicked, this, [this](int, int col) { grdMBManage_Click(col); });
    for (QLineEdit *box : {txtKFBegin, txtKFEnd, txtCZBegin, txtCZEnd})
        box->installEventFilter(this);
    grdMBManage->viewport()->setMouseTracking(true);
    // Mouse tracking makes the viewport report moves with no button held, which the hand cursor
    // needs.
    grdMBManage->viewport()->installEventFilter(this);
    // The page-change handler is connected last, once every page exists.
    connect(sstDLPT, &QTabWidget::currentChanged, this, [this] { sstDLPT_Click(); });
}

QWidget *frm代理平台::buildUploadPage()
{
    auto *page = new QWidget;
    platform::gui::placeLabel(page, QStringLiteral("模板提交邮箱："), QRectF(240, 240, 1500, 255));
    txtOrvaneMail1 = placeBox(page, QRectF(1740, 180, 3000, 330));
    txtOrvaneMail1->setText(kSubmissionAddress);
    txtOrvaneMail1->setReadOnly(true);
    cmdCopyOrvaneMail1 = placeButton(page, QStringLiteral("复制"), QRectF(4860, 165, 840, 360));

    // The instructions fill their box from edge to edge, beside the scroll bar.
    picBox = platform::gui::placeControl(new platform::gui::PictureBox(page), platform::gui::kind::pictureBox, QRectF(240, 720, kPageWidth - 780, kBoxHeight));
    // picSM is a child of picBox, so picBox clips it; moving picSM up and down is what scrolls the
    // instructions.
    picSM = platform::gui::placeControl(new platform::gui::PictureBox(picBox), platform::gui::kind::pictureBox, QRectF(0, 0, kPageWidth - 780, kSMHeight));
    picSM->setAutoFillBackground(true);
    QPalette pal = picSM->palette();
    pal.setColor(QPalette::Window, Qt::white);
    picSM->setPalette(pal);
    // The text leaves 240 on the left and about 540 on the right, and stops 1500 above the bottom,
    // where the second address row sits from 9840 down.
    auto *text = platform::gui::placeLabel(picSM, uploadInstructions(), QRectF(240, 240, kPageWidth - 1560, kSMHeight - 1500));
    text->setTextFormat(Qt::RichText);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    platform::gui::placeLabel(picSM, QStringLiteral("模板提交邮箱："), QRectF(240, kSMHeight - 900, 1500, 255));
    // The address is repeated at the foot of the instructions, so it can be copied after scrolling
    // down.
    txtOrvaneMail2 = placeBox(picSM, QRectF(1740, kSMHeight - 960, 3000, 330));
    txtOrvaneMail2->setText(kSubmissionAddress);
    txtOrvaneMail2->setReadOnly(true);
    cmdCopyOrvaneMail2 = placeButton(picSM, QStringLiteral("复制"), QRectF(4860, kSMHeight - 975, 840, 360));
    vscSM = platform::gui::placeControl(new QScrollBar(Qt::Vertical, page), platform::gui::kind::pictureBox,
                         QRectF(kPageWidth - 540, 720, 255, kBoxHeight));
    // One arrow step moves 255 units, one row of text; a page step moves the whole box height.
    vscSM->setSingleStep(255);
    vscSM->setPageStep(kBoxHeight);
    return page;
}

QWidget *frm代理平台::buildManagePage()
{
    auto *page = new QWidget;
    platform::gui::placeLabel(page, QStringLiteral("模板类型"), QRectF(240, 240, 900, 255));
    cobMBType2 = platform::gui::placeControl(new QComboBox(page), platform::gui::kind::comboBox, QRectF(1140, 180, 2880, 330));
    cobMBType2->addItems(templateFilterItems());
    // Hidden flag: "0" until the list has loaded and "1" after; sstDLPT_Click and cobMBType2_Click
    // read it.
    labMBLoadOK2 = platform::gui::placeLabel(page, QStringLiteral("0"), QRectF(4200, 240, 300, 255));
    labMBLoadOK2->hide();
    grdMBManage = placeGrid(page, QRectF(240, 660, kPageWidth - 480, kPageHeight - 900));
    // 24 rows plus the header make kTemplateMinRows, the same count the load pads to.
    grdMBManage->setRowCount(kTemplateMinRows - 1);
    platform::ApplyGridFormat(grdMBManage, kTemplateFormat);
    grdMBManage->setColumnWidth(0, platform::tw(240));

    // The edit panel over the page.
    fraMBEdit = placeFrame(page, QStringLiteral("修改模板信息"), QRectF(1800, 600, 10200, 6840));
    // The panel fills its background, so the grid under it does not show through.
    fraMBEdit->setAutoFillBackground(true);
    const auto label = [this](const QString &text, int left, int top, int width) {
        return platform::gui::placeLabel(fraMBEdit, text, QRectF(left, top, width, 255));
    };
    label(QStringLiteral("模板类型："), 240, 420, 1200);
    labMBEditType = label(QStringLiteral("模板类型"), 1440, 420, 3000);
    label(QStringLiteral("模板编号："), 5040, 420, 1200);
    labMBEditSN = label(QStringLiteral("模板编号"), 6240, 420, 3000);
    label(QStringLiteral("模板名称："), 240, 900, 1200);
    txtMBEditName = platform::gui::placeControl(new blocks::TextLine(fraMBEdit), platform::gui::kind::textBox, QRectF(1440, 840, 3000, 330));
    // 20 characters of typing; a stored name shows and saves whole.
    blocks::limitTyping(txtMBEditName, [](const QString &t) { return t.size(); }, 20);
    placeRedLabel(fraMBEdit, QStringLiteral("[30字节以内]"), QRectF(4560, 900, 1200, 255));
    label(QStringLiteral("价格："), 6240, 900, 720);
    txtMBEditPrice = platform::gui::placeControl(new blocks::TextLine(fraMBEdit), platform::gui::kind::textBox, QRectF(6960, 840, 1200, 330));
    txtMBEditPrice->setAlignment(Qt::AlignRight);
    // A multi-line box with its caption and its red limit hint under the caption.
    const auto area = [this, &label](const QString &caption, const QString &hint, int top, int height) {
        label(caption, 240, top + 60, 1680);
        placeRedLabel(fraMBEdit, hint, QRectF(240, top + 360, 1680, 255));
        auto *a = platform::gui::placeControl(new blocks::TextArea(fraMBEdit), platform::gui::kind::textBox, QRectF(1980, top, 7980, height));
        a->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return a;
    };
    txtMBEditTBLink = area(QStringLiteral("淘宝购买链接："), QStringLiteral("[150字节以内]"), 1320, 720);
    txtMBEditPPLink = area(QStringLiteral("拍拍购买链接："), QStringLiteral("[150字节以内]"), 2160, 720);
    txtMBEditTxt = area(QStringLiteral("模板描述："), QStringLiteral("[300字节以内]"), 3000, 1320);
    txtMBEditFit = area(QStringLiteral("适用店铺："), QStringLiteral("[200字节以内]"), 4440, 1080);
    cmdEditMBOK = placeButton(fraMBEdit, QStringLiteral("确定修改"), QRectF(6360, 5820, 1680, 450));
    cmdCloseMBEdit = placeButton(fraMBEdit, QStringLiteral("关 闭"), QRectF(8280, 5820, 1680, 450));
    fraMBEdit->hide();

    // The byte limits hold after every change, typed or set.
    const auto limitArea = [this](blocks::TextArea *box, const ByteLimit &limit) {
        // limit is a reference into byteLimit's static table, which outlives every box, so
        // capturing it by reference stays valid.
        box->onChange = [this, box, &limit] {
            enforceLimit(box->Text(), limit.bytes, limit.message, [box](const QString &t) { box->setText(t); });
        };
    };
    // The name is a TextLine read through text(), so it gets its own handler with the same check
    // instead of limitArea.
    txtMBEditName->onChange = [this] {
        enforceLimit(txtMBEditName->text(), byteLimit(EditField::Name).bytes, byteLimit(EditField::Name).message,
                     [this](const QString &t) { txtMBEditName->setText(t); });
    };
    limitArea(txtMBEditTBLink, byteLimit(EditField::MarketLink));
    limitArea(txtMBEditPPLink, byteLimit(EditField::PaipaiLink));
    limitArea(txtMBEditTxt, byteLimit(EditField::Description));
    limitArea(txtMBEditFit, byteLimit(EditField::Shops));
    // The price is checked on every change, not only when saving.
    txtMBEditPrice->onChange = [this] { txtMBEditPrice_Change(); };
    return page;
}

// The out-parameters write the new controls into the members the caller passes, so one builder
// serves both record pages.
QWidget *frm代理平台::buildRecordPage(const RecordKind &kind, const QString &note, QLineEdit **begin, QLineEdit **end,
                                     QPushButton **query, QTableWidget **grid)
{
    auto *page = new QWidget;
    platform::gui::placeLabel(page, QStringLiteral("日期：从"), QRectF(240, 300, 900, 255));
    *begin = placeBox(page, QRectF(1140, 240, 1440, 330));
    platform::gui::placeLabel(page, QStringLiteral("至"), QRectF(2700, 300, 300, 255));
    *end = placeBox(page, QRectF(3060, 240, 1440, 330));
    *query = placeButton(page, QStringLiteral("&S.查询"), QRectF(4680, 195, 1200, 420));
    platform::gui::placeLabel(page, QStringLiteral("日期格式为：yyyymmdd的格式(如：20110101)"), QRectF(6060, 300, 4200, 255));
    placeRedLabel(page, note, QRectF(10560, 300, 3600, 255));
    *grid = placeGrid(page, QRectF(240, 780, kPageWidth - 480, kPageHeight - 1020));
    // An empty table lays out the captions and one empty row before any query has run.
    showRecords(*grid, kind, StrArray());
    return page;
}

void frm代理平台::showRecords(QTableWidget *grid, const RecordKind &kind, const StrArray &table)
{
    // The header row and, without records, one empty row, as the page first shows.
    grid->setRowCount(int(std::max<qsizetype>(table.rows(), 1)));
    // clearContents keeps the header but removes the previous query's cells.
    grid->clearContents();
    platform::ApplyGridFormat(grid, kind.format);
    grid->setColumnWidth(0, platform::tw(240));
    for (qsizetype i = 0; i < table.rows(); ++i)
        for (qsizetype j = 0; j < table.cols(); ++j)
            platform::GridSetText(grid, int(i), int(j + 1), table.value(i, j));
    // A column is as wide as its caption, and wider where its records need it (the times).
    const QAbstractItemView *view = grid;
    for (int c = 1; c < grid->columnCount(); ++c)
        grid->setColumnWidth(c, std::max(grid->columnWidth(c), view->sizeHintForColumn(c)));
}

void frm代理平台::Form_Load()
{
    centreAboveMiddle();
    labUserName->setText(gstrAgentInfo.value(0, 0));
    labAgentSN->setText(gstrAgentInfo.value(0, 2));
    labMoney->setText(gstrAgentInfo.value(0, 4) + QStringLiteral("元"));
    labDiscount->setText(discountText(gstrAgentInfo.value(0, 4), gstrAgentInfo.value(0, 5)));
    picNetToService->move((width() - picNetToService->width()) / 2, (height() - picNetToService->height()) / 2);
    picSM->move(0, 0);
    // The maximum is 10800 - 7560 = 3240, the part of the instructions that does not fit in the
    // box.
    vscSM->setMaximum(int(vb::RoundHalfEven(double(kSMHeight) - double(kBoxHeight))));
    sstDLPT->setCurrentIndex(kUploadPage);
}

void frm代理平台::busy(bool on)
{
    if (on)
        showBusy(picNetToService);
    else
        picNetToService->hide();
}

// ---- header commands ----

void frm代理平台::cmdQuit_Click() { Unload(); }

void frm代理平台::cmdEditPsw_Click()
{
    // The demo agent is refused before the notice, just as with any other action.
    if (refuseDemoAgent(kDemoRefusal))
        return;
    platform::MsgBox(QStringLiteral("此功能将在后续版本中提供，敬请期待……"), platform::vbInformation, kHint);
}

void frm代理平台::cmdUpload_Click() { sstDLPT->setCurrentIndex(kUploadPage); }

void frm代理平台::cmdCopyOrvaneMail1_Click()
{
    platform::clipboard().clear();
    platform::clipboard().setText(txtOrvaneMail1->text());
    platform::MsgBox(QStringLiteral("复制成功！"), platform::vbInformation, kHint);
}

// Both boxes hold the same address, so the second button reuses the first handler.
void frm代理平台::cmdCopyOrvaneMail2_Click() { cmdCopyOrvaneMail1_Click(); }

// Example: at the maximum of 3240, picSM moves up by 3240, so its bottom edge (10800) lines up
// with the box's bottom edge (7560); tw converts the units to pixels.
void frm代理平台::vscSM_Change() { picSM->move(0, -platform::tw(vscSM->value())); }

// ---- pages ----

void frm代理平台::sstDLPT_Click()
{
    switch (sstDLPT->currentIndex()) {
    case kManagePage:
        // The list is asked for only while the flag is "0", so later visits show it without a new
        // call.
        if (labMBLoadOK2->text() == QLatin1String("0"))
            loadTemplates();
        break;
    case kChargePage:
        fillDefaultDates(txtKFBegin, txtKFEnd);
        break;
    case kRechargePage:
        fillDefaultDates(txtCZBegin, txtCZEnd);
        break;
    default:
        break;
    }
}

void frm代理平台::fillDefaultDates(QLineEdit *begin, QLineEdit *end)
{
    // Cell (0, 3) of gstrUserInfo is the login's server time, which sets the default range.
    const DateRange range = defaultRecordRange(gstrUserInfo.value(0, 3));
    // Only empty boxes are filled, so a typed date survives page visits; an unreadable time gives
    // "" and leaves them empty.
    if (end->text().isEmpty())
        end->setText(range.end);
    if (begin->text().isEmpty())
        begin->setText(range.start);
}

bool frm代理平台::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        // Another window taking over (or a popup) is no loss of focus inside this window.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return platform::Form<frm代理平台>::eventFilter(watched, event);
        for (QLineEdit *box : {txtKFBegin, txtKFEnd, txtCZBegin, txtCZEnd})
            if (watched == box)
                dateBox_LostFocus(box);
    } else if (event->type() == QEvent::MouseMove && watched == grdMBManage->viewport()) {
        // The position is in viewport coordinates, where y = 0 is just below the header.
        const QPoint p = static_cast<QMouseEvent *>(event)->position().toPoint();
        grdMBManage_MouseMove(p.x(), p.y());
    }
    return platform::Form<frm代理平台>::eventFilter(watched, event);
}

void frm代理平台::dateBox_LostFocus(QLineEdit *box)
{
    // The message box and the return of the focus make the box lose its focus again: one check
    // at a time.
    if (m_checkingDate)
        return;
    // The trimmed text is written back, so the query later sends exactly what this check accepted.
    const QString text = vb::Trim(box->text());
    box->setText(text);
    if (isBoxDate(text))
        return;
    m_checkingDate = true;
    // The box's page is shown before the message, so the box is on screen when it takes the focus
    // back.
    const int page = (box == txtCZBegin || box == txtCZEnd) ? kRechargePage : kChargePage;
    if (sstDLPT->currentIndex() != page)
        sstDLPT->setCurrentIndex(page);
    platform::MsgBox(kDateFormatMessage, platform::vbInformation, kHint);
    box->setFocus();
    box->selectAll();
    // The guard is cleared only after the message and the refocus, both of which make the box lose
    // its focus again.
    m_checkingDate = false;
}

void frm代理平台::cmdCZInfo_Click() { queryRecords(rechargeRecords(), txtCZBegin, txtCZEnd, cmdCZInfo, grdCZInfo); }

void frm代理平台::cmdKFInfo_Click() { queryRecords(chargeRecords(), txtKFBegin, txtKFEnd, cmdKFInfo, grdKFInfo); }

void frm代理平台::queryRecords(const RecordKind &kind, QLineEdit *begin, QLineEdit *end, QPushButton *query,
                              QTableWidget *grid)
{
    // The button is disabled while the call runs, so a second query cannot start.
    query->setEnabled(false);
    const std::optional<StrArray> table = reseller::queryRecords(kind, begin->text(), end->text(), [this](bool on) { busy(on); });
    // With no table the grid keeps its rows; the reason has already been told.
    if (table)
        showRecords(grid, kind, *table);
    query->setEnabled(true);
}

// ---- the template list ----

QString frm代理平台::cell(int gridRow, int col) const { return platform::GridText(grdMBManage, gridRow - 1, col); }

// Grid row 1 is the widget's row 0; these helpers count the header as row 0.
void frm代理平台::setCell(int gridRow, int col, const QString &text) { platform::GridSetText(grdMBManage, gridRow - 1, col, text); }

int frm代理平台::currentGridRow() const { return grdMBManage->currentRow() + 1; }

void frm代理平台::setTemplateColumns(int count)
{
    // Columns past kColDelete get empty header items, because without an item the header shows the
    // column's number.
    grdMBManage->setColumnCount(count);
    // The columns past the format string carry data without a caption.
    for (int c = kColDelete + 1; c < count; ++c)
        if (!grdMBManage->horizontalHeaderItem(c))
            grdMBManage->setHorizontalHeaderItem(c, new QTableWidgetItem(QString()));
}

void frm代理平台::writeTemplateRow(int gridRow, qsizetype record)
{
    // Cell 0 is skipped, so the narrow first column stays empty.
    const QStringList cells = templateRow(strMBManageInfo, record);
    for (int c = 1; c < cells.size(); ++c)
        setCell(gridRow, c, cells[c]);
}

void frm代理平台::loadTemplates()
{
    // The filter is reset to all first; the flag is still "0", so the change handler does nothing.
    cobMBType2->setCurrentIndex(0);
    // The grid is disabled while the call runs and the busy panel shows.
    grdMBManage->setEnabled(false);
    const std::optional<StrArray> table = reseller::loadTemplates([this](bool on) { busy(on); });
    // The grid stays disabled while the edit panel is open.
    grdMBManage->setEnabled(!fraMBEdit->isVisible());
    if (!table)
        return; // told; the next visit to the page tries again
    strMBManageInfo = *table;
    if (strMBManageInfo.value(0, 0) != QLatin1String("null")) {
        grdMBManage->setRowCount(int(strMBManageInfo.rows()));
        // Example: records with 11 fields give 16 columns, matching templateRow's columns 0 to 15.
        setTemplateColumns(int(strMBManageInfo.cols()) + 5);
        for (qsizetype r = 0; r < strMBManageInfo.rows(); ++r)
            writeTemplateRow(int(r) + 1, r);
        // Example: 3 records give 3 rows, and since 3 + 1 < 25 the grid grows to 24; 30 records
        // keep 30.
        if (grdMBManage->rowCount() + 1 < kTemplateMinRows)
            grdMBManage->setRowCount(kTemplateMinRows - 1);
    }
    // The flag is set for the "null" table too, so no later visit loads again.
    labMBLoadOK2->setText(QStringLiteral("1"));
}

void frm代理平台::cobMBType2_Click()
{
    // LCase makes "NULL" and "null" alike; with no templates there is nothing to filter.
    if (labMBLoadOK2->text() != QLatin1String("1") || vb::LCase(strMBManageInfo.value(0, 0)) == QLatin1String("null"))
        return;
    // The combo box's index is the filter code, with 0 for all.
    const QString filter = QString::number(cobMBType2->currentIndex());
    grdMBManage->clearContents();
    platform::ApplyGridFormat(grdMBManage, kTemplateFormat);
    grdMBManage->setColumnWidth(0, platform::tw(240));
    // Rows are sized for every record and the matches fill from the top. Example: 5 records with 2
    // matches fill rows 1 and 2 and leave rows 3 to 5 blank, then the grid pads to 24.
    grdMBManage->setRowCount(int(strMBManageInfo.rows()));
    setTemplateColumns(int(strMBManageInfo.cols()) + 5);
    int row = 1;
    for (const qsizetype r : filteredTemplates(strMBManageInfo, filter))
        writeTemplateRow(row++, r);
    if (grdMBManage->rowCount() + 1 < kTemplateMinRows)
        grdMBManage->setRowCount(kTemplateMinRows - 1);
}

void frm代理平台::grdMBManage_MouseMove(int x, int y)
{
    // The hand over the four action columns, below the header (the viewport starts below it).
    const int left = grdMBManage->columnViewportPosition(kColShelfOn);
    const int right = grdMBManage->columnViewportPosition(kColDelete) + grdMBManage->columnWidth(kColDelete);
    // y > 0 and rowAt >= 0 leave out the edge by the header and the space below the last row; x
    // must be strictly inside columns 7 to 10.
    const bool hand = y > 0 && x > left && x < right && grdMBManage->rowAt(y) >= 0;
    if (hand)
        grdMBManage->viewport()->setCursor(Qt::PointingHandCursor);
    else
        grdMBManage->viewport()->unsetCursor();
}

void frm代理平台::grdMBManage_Click(int col)
{
    switch (col) {
    case kColShelfOn:
    case kColShelfOff:
        shelve(col);
        break;
    case kColModify:
        openEditPanel();
        break;
    case kColDelete:
        deleteTemplate();
        break;
    default:
        break;
    }
}

void frm代理平台::shelve(int col)
{
    // Only kColShelfOn and kColShelfOff reach here, so any other column reads as Off.
    const ShelfAction action = col == kColShelfOn ? ShelfAction::On : ShelfAction::Off;
    if (refuseDemoAgent(demoActionMessage(action)))
        return;
    const int row = currentGridRow();
    const QString number = cell(row, 3);
    // An empty action cell means the action does not apply in the template's state, for example 上架
    // on a template already on sale; an empty number means a blank row.
    if (cell(row, col).isEmpty() || number.isEmpty())
        return;
    if (!shelveTemplate(number, action, [this](bool on) { busy(on); }))
        return;
    const bool on = action == ShelfAction::On;
    // The shelving time shows as 今天 rather than a date, and the copy below gets the same text.
    if (on)
        setCell(row, 2, QStringLiteral("今天"));
    setCell(row, 6, on ? QStringLiteral("在售中") : QStringLiteral("已下架"));
    setCell(row, kColShelfOn, on ? QString() : QStringLiteral("上架"));
    setCell(row, kColShelfOff, on ? QStringLiteral("下架") : QString());
    // Every copy row with this number is updated; fewer than 6 columns would leave no field 5 to
    // set.
    for (qsizetype r = 0; r < strMBManageInfo.rows(); ++r) {
        if (strMBManageInfo.value(r, 2) != number || strMBManageInfo.cols() < 6)
            continue;
        if (on)
            strMBManageInfo(r, 1) = QStringLiteral("今天");
        strMBManageInfo(r, 5) = on ? QStringLiteral("1") : QStringLiteral("0");
    }
    platform::MsgBox(on ? QStringLiteral("上架成功！") : QStringLiteral("下架成功！"), platform::vbInformation, QString());
}

void frm代理平台::deleteTemplate()
{
    if (refuseDemoAgent(demoActionMessage(ShelfAction::Delete)))
        return;
    const int row = currentGridRow();
    const QString number = cell(row, 3);
    if (number.isEmpty())
        return; // a row without a template
    // Cancel or closing the box leaves the template as it is.
    if (platform::MsgBox(QStringLiteral("您真的确定要删除此模板吗？"), platform::vbOKCancel | platform::vbQuestion,
                         QStringLiteral("删除模板")) != platform::vbOK)
        return;
    if (!shelveTemplate(number, ShelfAction::Delete, [this](bool on) { busy(on); }))
        return;
    // Grid row n is the widget's row n - 1.
    grdMBManage->removeRow(row - 1);
    // The deleted template leaves the window's copy, so no refill shows it again.
    StrArray kept;
    // The indexes of the records that stay, in table order.
    std::vector<qsizetype> keep;
    for (qsizetype r = 0; r < strMBManageInfo.rows(); ++r)
        if (strMBManageInfo.value(r, 2) != number)
            keep.push_back(r);
    if (keep.empty()) {
        kept = unpackTable(QString(), kOkData, QStringLiteral("MBInfo")); // no templates left: the "null" table
    } else {
        // ReDim takes upper bounds: n kept records and c columns give (n - 1, c - 1).
        kept.ReDim(qsizetype(keep.size()) - 1, strMBManageInfo.cols() - 1);
        for (qsizetype i = 0; i < qsizetype(keep.size()); ++i)
            for (qsizetype c = 0; c < strMBManageInfo.cols(); ++c)
                kept(i, c) = strMBManageInfo(keep[size_t(i)], c);
    }
    strMBManageInfo = kept;
    platform::MsgBox(QStringLiteral("删除成功！"), platform::vbInformation, QString());
}

void frm代理平台::openEditPanel()
{
    const int row = currentGridRow();
    // Only rows showing 修改 and a number open the panel; blank and padding rows have neither.
    if (cell(row, kColModify) != QStringLiteral("修改") || cell(row, 3).isEmpty())
        return;
    // The grid stays disabled while the panel is open; closing the panel or a successful save
    // enables it again.
    grdMBManage->setEnabled(false);
    m_editNumber = cell(row, 3);
    labMBEditType->setText(cell(row, 1));
    labMBEditSN->setText(m_editNumber);
    txtMBEditName->setText(cell(row, 4));
    txtMBEditPrice->setText(cell(row, 5));
    // Grid columns 13 and 14 are the two links, and columns 11 and 12 are the description and the
    // shops.
    txtMBEditTBLink->setText(cell(row, 13));
    txtMBEditPPLink->setText(cell(row, 14));
    txtMBEditTxt->setText(cell(row, 11));
    txtMBEditFit->setText(cell(row, 12));
    fraMBEdit->show();
    fraMBEdit->raise();
}

void frm代理平台::cmdCloseMBEdit_Click()
{
    fraMBEdit->hide();
    grdMBManage->setEnabled(true);
}

void frm代理平台::cmdEditMBOK_Click()
{
    if (refuseDemoAgent(kDemoSaveRefusal))
        return;
    grdMBManage->setEnabled(false);
    cmdEditMBOK->setEnabled(false);
    // The texts are read untrimmed; saveTemplate trims what it sends, while the write-back below
    // uses these texts.
    const TemplateEdit edit{m_editNumber,           txtMBEditName->text(), txtMBEditPrice->text(), txtMBEditTBLink->Text(),
                            txtMBEditPPLink->Text(), txtMBEditTxt->Text(),  txtMBEditFit->Text()};
    const EditResult result = saveTemplate(edit, [this](bool on) { busy(on); });
    cmdEditMBOK->setEnabled(true);
    if (result != EditResult::Saved)
        return; // the panel stays open over the disabled grid
    // Written back by the panel's template number, the texts as they stand.
    for (int row = 1; row <= grdMBManage->rowCount(); ++row) {
        // Only the first grid row with this number is updated.
        if (cell(row, 3) != edit.number)
            continue;
        setCell(row, 4, edit.name);
        setCell(row, 5, edit.price);
        setCell(row, 11, edit.description);
        setCell(row, 12, edit.shops);
        setCell(row, 13, edit.marketLink);
        setCell(row, 14, edit.paipaiLink);
        break;
    }
    // Copy fields: 3 name, 4 price, 6 description, 7 shops, 8 market link, 9 paipai link, which
    // needs at least 10 columns.
    for (qsizetype r = 0; r < strMBManageInfo.rows() && strMBManageInfo.cols() >= 10; ++r) {
        if (strMBManageInfo.value(r, 2) != edit.number)
            continue;
        strMBManageInfo(r, 3) = edit.name;
        strMBManageInfo(r, 4) = edit.price;
        strMBManageInfo(r, 6) = edit.description;
        strMBManageInfo(r, 7) = edit.shops;
        strMBManageInfo(r, 8) = edit.marketLink;
        strMBManageInfo(r, 9) = edit.paipaiLink;
        break;
    }
    platform::MsgBox(QStringLiteral("修改成功！"), platform::vbInformation, QString());
    fraMBEdit->hide();
    grdMBManage->setEnabled(true);
}

void frm代理平台::enforceLimit(const QString &text, int bytes, const QString &message,
                              const std::function<void(const QString &)> &set)
{
    // Nothing is returned when the trimmed text fits, and then the box is left alone.
    const std::optional<QString> cut = cutToLimit(text, bytes);
    if (!cut)
        return;
    // The message shows before the cut text is set, so the agent sees why the text shrank.
    platform::MsgBox(message, platform::vbCritical, kHint);
    set(*cut); // runs the handler again, which finds the text within the limit
}

void frm代理平台::txtMBEditPrice_Change()
{
    // An empty text does not read as a number, so clearing the box also shows the message; the
    // focus then goes back to the box.
    if (isPrice(txtMBEditPrice->text()))
        return;
    platform::MsgBox(kPriceMessage, platform::vbCritical, kHint);
    txtMBEditPrice->setFocus();
}
