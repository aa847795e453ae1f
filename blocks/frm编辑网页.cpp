#include "blocks/frm编辑网页.h"

#include "blocks/controls.h"
#include "blocks/picturepipeline.h"
#include "blocks/slotdialog.h"
#include "core/fileio.h"
#include "core/globals.h"
#include "core/olecolor.h"
#include "core/paths.h"
#include "core/userinput.h"
#include "core/vb.h"
#include "platform/error.h"
#include "platform/gbk.h"
#include "platform/services.h"
#include "platform/windows.h"

#include <QAction>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPainter>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <cmath>
#include <exception>

namespace blocks {

std::optional<QString> BodyMarkup(const QString &html)
{
    static const QRegularExpression start(QStringLiteral("<body(\\s[^>]*)?>"), QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = start.match(html);
    if (!m.hasMatch())
        return std::nullopt;
    const qsizetype from = m.capturedEnd();
    const qsizetype to = html.toLower().lastIndexOf(QStringLiteral("</body>"));
    if (to < from)
        return std::nullopt;
    return html.mid(from, to - from);
}

bool EditorPictureNeedsFit(QSize measured) { return measured.width() > 500 || measured.height() > 600; }

QSize EditorPictureTarget(QSize measured)
{
    double w = measured.width();
    double h = measured.height();
    if (w > 500) {
        h = vb::RoundHalfEven(500.0 / w * h);
        w = 500;
    }
    if (h > 600) {
        w = std::trunc(600.0 / h * w);
        h = 600;
    }
    return {int(w), int(h)};
}

const std::vector<EditorTool> &EditorTools()
{
    static const std::vector<EditorTool> tools{
        {u"copy", u"复制", 1},           {u"cut", u"剪切", 1},
        {u"paste", u"粘贴", 1},          {u"delete", u"删除", 1},
        {u"bold", u"粗体", 2},           {u"italic", u"斜体", 2},
        {u"underline", u"下划线", 2},    {u"strikethrough", u"删除线", 2},
        {u"justifyleft", u"左对齐", 2},  {u"justifycenter", u"居中", 2},
        {u"justifyright", u"右对齐", 2}, {u"forecolor", u"设置字符颜色", 3},
        {u"backcolor", u"设置字符的背景颜色", 3}, {u"insertollist", u"序号符", 4},
        {u"insertullist", u"项目符", 4}, {u"sup", u"上标", 5},
        {u"sub", u"下标", 5},            {u"inserthr", u"插入线条", 6},
        {u"NewRow", u"另起一行(切行)", 6}, {u"create_link", u"创建链接", 7},
        {u"unlink", u"删除链接", 7},     {u"undo", u"撤消", 8},
        {u"redo", u"重做", 8},
    };
    return tools;
}

} // namespace blocks

namespace {

const QString kCaption = QStringLiteral("编辑网页");
const QString kPicker = QStringLiteral("frm网店网页子模板");

// The toolbar keys that send one document command without a value.
const std::pair<const char16_t *, const char16_t *> kPlainCommands[] = {
    {u"copy", u"Copy"},
    {u"cut", u"Cut"},
    {u"paste", u"Paste"},
    {u"delete", u"Delete"},
    {u"bold", u"Bold"},
    {u"italic", u"Italic"},
    {u"underline", u"Underline"},
    {u"strikethrough", u"Strikethrough"},
    {u"justifyleft", u"JustifyLeft"},
    {u"justifycenter", u"JustifyCenter"},
    {u"justifyright", u"JustifyRight"},
    {u"insertollist", u"InsertOrderedList"},
    {u"insertullist", u"InsertUnorderedList"},
    {u"sup", u"SuperScript"},
    {u"sub", u"SubScript"},
    {u"unlink", u"Unlink"},
    {u"undo", u"Undo"},
    {u"redo", u"Redo"},
};

// The toolbar's button pictures: a glyph drawn for each key (the tooltip names the command).
QIcon toolIcon(const QString &key)
{
    static const std::pair<const char16_t *, const char16_t *> glyphs[] = {
        {u"copy", u"复"},       {u"cut", u"剪"},          {u"paste", u"贴"},         {u"delete", u"✕"},
        {u"bold", u"B"},        {u"italic", u"I"},        {u"underline", u"U"},      {u"strikethrough", u"S"},
        {u"justifyleft", u"左"}, {u"justifycenter", u"中"}, {u"justifyright", u"右"}, {u"forecolor", u"A"},
        {u"backcolor", u"A"},   {u"insertollist", u"1."}, {u"insertullist", u"•"},   {u"sup", u"x²"},
        {u"sub", u"x₂"},        {u"inserthr", u"—"},      {u"NewRow", u"↵"},         {u"create_link", u"链"},
        {u"unlink", u"⊘"},      {u"undo", u"↶"},          {u"redo", u"↷"},           {u"picture", u"图"},
    };
    QString glyph;
    for (const auto &[k, g] : glyphs)
        if (key == QString::fromUtf16(k))
            glyph = QString::fromUtf16(g);
    QPixmap pix(20, 20);
    pix.fill(key == QLatin1String("backcolor") ? QColor(255, 255, 0) : QColor(Qt::transparent));
    QPainter p(&pix);
    QFont font = p.font();
    font.setPixelSize(14);
    font.setBold(key == QLatin1String("bold"));
    font.setItalic(key == QLatin1String("italic"));
    font.setUnderline(key == QLatin1String("underline"));
    font.setStrikeOut(key == QLatin1String("strikethrough"));
    p.setFont(font);
    p.setPen(key == QLatin1String("forecolor") ? QColor(Qt::red) : QColor(Qt::black));
    p.drawText(pix.rect(), Qt::AlignCenter, glyph);
    return QIcon(pix);
}

QString uploadFailedMessage() { return QStringLiteral("抱歉！遇到意外错误，图片上传失败。请您稍后再试..."); }

QString loadFailedMessage() { return QStringLiteral("抱歉！网页文件加载失败，无法编辑。原有的内容没有改变。"); }

// The page did not answer a read or a command in time: the owner is told, and the editor stays
// as it is, open, for another try once the page answers.
void tellNoAnswer() { platform::MsgBox(platform::noAnswerMessage(), platform::vbInformation, QStringLiteral("提示")); }

} // namespace

QString frm编辑网页::cropFile()
{
    return core::paths::join(core::paths::userTempDir(gstrUserPath), QStringLiteral("inputpicview.jpg"));
}

frm编辑网页::frm编辑网页()
{
    using namespace blocks;
    setWindowTitle(kCaption);
    resize(platform::tw(11760), platform::tw(8400));

    fraWebTools = placed(new QFrame(this), 0, 0, 11760, 420);
    tooWebTools = new QToolBar(fraWebTools);
    tooWebTools->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tooWebTools->setIconSize(QSize(20, 20));
    tooWebTools->setGeometry(0, 0, fraWebTools->width(), fraWebTools->height());
    int group = 1;
    for (const EditorTool &tool : EditorTools()) {
        if (tool.group != group) {
            tooWebTools->addSeparator();
            group = tool.group;
        }
        const QString key = QString::fromUtf16(tool.key);
        QAction *a = tooWebTools->addAction(toolIcon(key), QString::fromUtf16(tool.tip));
        a->setToolTip(QString::fromUtf16(tool.tip));
        a->setData(key);
        QObject::connect(a, &QAction::triggered, this, [this, key] { tooWebTools_ButtonClick(key); });
    }

    cmbFont = placed(new QComboBox(this), 120, 480, 1800, 300);
    cmbFont->addItems({QStringLiteral("字体"), QStringLiteral("宋体"), QStringLiteral("黑体"), QStringLiteral("楷体_GB2312"),
                       QStringLiteral("仿宋_GB2312"), QStringLiteral("隶书"), QStringLiteral("幼圆")});
    QObject::connect(cmbFont, &QComboBox::activated, this, [this](int) { cmbFont_Click(); });
    cmbFontSize = placed(new QComboBox(this), 2040, 480, 1200, 300);
    cmbFontSize->addItems({QStringLiteral("字号"), QStringLiteral("一号"), QStringLiteral("二号"), QStringLiteral("三号"),
                           QStringLiteral("四号"), QStringLiteral("五号"), QStringLiteral("六号"), QStringLiteral("七号")});
    QObject::connect(cmbFontSize, &QComboBox::activated, this, [this](int) { cmbFontSize_Click(); });
    picNewRow = placed(new QToolButton(this), 3360, 450, 390, 360);
    picNewRow->setIcon(toolIcon(QStringLiteral("NewRow")));
    picNewRow->setToolTip(QStringLiteral("另起一行（切行）"));
    QObject::connect(picNewRow, &QToolButton::clicked, this, [this] { picNewRow_Click(); });
    picInputPicture = placed(new QToolButton(this), 3840, 450, 390, 360);
    picInputPicture->setIcon(toolIcon(QStringLiteral("picture")));
    picInputPicture->setToolTip(QStringLiteral("把上传到网络服务器中的图片插入到模板中。"));
    QObject::connect(picInputPicture, &QToolButton::clicked, this, [this] { picInputPicture_Click(); });
    cmdTemplate = newButton(QStringLiteral("模板库"), this, 4380, 450, 1500, 360, [this] { cmdTemplate_Click(); });
    cmdTemplate->setToolTip(QStringLiteral("打开模板库，调用现成的模板"));

    webPage = placed(new platform::WebBrowser(this), 120, 900, 11520, 6780);
    QObject::connect(webPage, &platform::WebBrowser::documentComplete, this, [this](const QString &) { documentComplete(); });

    cmdOK = newButton(QStringLiteral("&Y.确 定"), this, 8400, 7800, 1500, 450, [this] { cmdOK_Click(); });
    cmdQuit = newButton(QStringLiteral("&Q.退 出"), this, 10080, 7800, 1500, 450, [this] { cmdQuit_Click(); });
    picNetToService = newBusyPanel(this, labStatus);
}

void frm编辑网页::Form_Load()
{
    centreOnScreen();
    const QString kind = gstrPagePara.value(0);
    if (kind == QLatin1String("1"))
        setWindowTitle(QStringLiteral("编辑宝贝描述信息"));
    else if (kind == QLatin1String("2"))
        setWindowTitle(QStringLiteral("编辑购买须知信息"));
    else
        setWindowTitle(kCaption);
    m_pageLoaded = false;
    webPage->navigate(gstrPagePara.value(1));
}

void frm编辑网页::documentComplete()
{
    // Only a page file that loaded whole is edited and handed back: a page that failed shows
    // whatever the browser shows in its place, or nothing, and OK then leaves the HTML as it was.
    // A load cut short is followed by the load that cut it short.
    m_pageLoaded = webPage->lastLoadWasAsked() && webPage->lastLoadEnd() == platform::LoadEnd::Loaded;
    if (webPage->lastLoadWasAsked() && webPage->loadFailed()) {
        platform::MsgBox(loadFailedMessage(), platform::vbInformation, QStringLiteral("提示"));
        return;
    }
    if (!m_pageLoaded)
        return;
    // Every load of the page (the first, and the reload after a sub-template) is made editable.
    try {
        webPage->setEditMode(true);
    } catch (const platform::VbError &) {
        // The page did not answer (a script of its own keeps it busy): the owner is told why it
        // does not take their typing yet. The request stays with the page, which becomes editable
        // once it is free again.
        tellNoAnswer();
    }
}

void frm编辑网页::Form_Unload(int &cancel)
{
    Q_UNUSED(cancel);
    platform::windows::Unload(kPicker);
}

void frm编辑网页::command(const QString &name, const QVariant &value, bool showUI)
{
    try {
        webPage->execCommand(name, showUI, value);
    } catch (const platform::VbError &) {
        tellNoAnswer();
    }
}

void frm编辑网页::colourCommand(const QString &name)
{
    const std::optional<quint32> colour = platform::dialogs().chooseColor(0);
    if (!colour)
        return; // a cancelled colour dialog does nothing
    command(name, core::oleColour(*colour).name(QColor::HexRgb).toUpper(), true);
}

void frm编辑网页::lineBreak()
{
    webPage->setFocus();
    // What Shift+Enter does in the editing control: a line break, not a new paragraph.
    command(QStringLiteral("insertLineBreak"));
}

void frm编辑网页::tooWebTools_ButtonClick(const QString &key)
{
    for (const auto &[k, name] : kPlainCommands)
        if (key == QString::fromUtf16(k)) {
            command(QString::fromUtf16(name));
            return;
        }
    if (key == QLatin1String("forecolor")) {
        colourCommand(QStringLiteral("ForeColor"));
    } else if (key == QLatin1String("backcolor")) {
        colourCommand(QStringLiteral("BackColor"));
    } else if (key == QLatin1String("inserthr")) {
        command(QStringLiteral("InsertHorizontalRule"), QStringLiteral("aa"), true);
    } else if (key == QLatin1String("NewRow")) {
        lineBreak();
    } else if (key == QLatin1String("create_link")) {
        const std::optional<QString> address = askLinkAddress(this);
        if (address && !vb::Trim(*address).isEmpty())
            command(QStringLiteral("CreateLink"), *address, true);
    }
}

std::optional<QString> frm编辑网页::askLinkAddress(QWidget *parent)
{
    QDialog prompt(parent);
    prompt.setObjectName(QStringLiteral("linkPrompt"));
    prompt.setWindowTitle(QStringLiteral("创建链接"));
    auto *layout = new QVBoxLayout(&prompt);
    auto *box = new QLineEdit(QStringLiteral("http://"), &prompt);
    layout->addWidget(box);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &prompt);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &prompt, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &prompt, &QDialog::reject);
    if (prompt.exec() != QDialog::Accepted)
        return std::nullopt;
    return box->text();
}

void frm编辑网页::cmbFont_Click()
{
    if (cmbFont->currentIndex() > 0)
        command(QStringLiteral("FontName"), vb::Trim(cmbFont->currentText()));
    cmbFont->setCurrentIndex(0);
}

void frm编辑网页::cmbFontSize_Click()
{
    const int index = cmbFontSize->currentIndex();
    if (index > 0)
        command(QStringLiteral("FontSize"), index);
    cmbFontSize->setCurrentIndex(0);
}

void frm编辑网页::picNewRow_Click()
{
    if (webPage->isVisible())
        lineBreak();
}

void frm编辑网页::picInputPicture_Click()
{
    blocks::PickOrder order{QStringLiteral("12"), 0, QString(), QString(), 0, blocks::OversizeText::Long,
                          blocks::EditorPictureNeedsFit};
    order.fitTarget = blocks::EditorPictureTarget;
    order.stretch = false; // the picture goes in without a size: stretching cannot apply
    order.writePreview = false;
    order.cropFile = cropFile();
    const blocks::SlotPick pick = blocks::PickPicture(order, {});
    if (pick.uploadPath.isEmpty())
        return;
    try {
        labStatus->setText(QStringLiteral("正在上传图片..."));
        blocks::showBusyPanel(picNetToService, true);
        QStringList pending{pick.uploadPath};
        QString address;
        blocks::UploadOrder upload;
        upload.album = QStringLiteral("wwwshop");
        upload.description = [](int) { return QStringLiteral("网店装修素材"); };
        upload.setAddress = [&address](int, const QString &a) { address = a; };
        const QString failures = blocks::UploadPending(pending, upload);
        blocks::showBusyPanel(picNetToService, false);
        if (!failures.isEmpty()) {
            platform::MsgBox(uploadFailedMessage(), platform::vbInformation, QStringLiteral("提示"));
            return;
        }
        command(QStringLiteral("InsertImage"), address);
    } catch (const std::exception &) {
        blocks::showBusyPanel(picNetToService, false);
    }
}

void frm编辑网页::cmdTemplate_Click()
{
    gstrDlgPara.Erase();
    gstrDlgPara.ReDim(2);
    gstrDlgPara(0) = gstrPagePara.value(0);
    gintDlgState = 0;
    platform::windows::Show(kPicker, platform::windows::modal);
    if (gintDlgState != 1)
        return;
    try {
        // The sub-template replaces the whole page file, in one step.
        const QString page = gstrPagePara.value(1);
        core::fileio::writeFileAtomic(page, platform::gbk::encode(platform::gbk::withCharacterReferences(gstrDlgPara.value(1))));
    } catch (const std::exception &e) {
        platform::MsgBox(QString::fromUtf8(e.what()), platform::vbInformation, QStringLiteral("提示"));
        return;
    }
    webPage->execCommand(QStringLiteral("Refresh"));
}

void frm编辑网页::cmdOK_Click()
{
    // A page that is still loading is not yet what the file holds: the editor stays open. A page
    // that did not load (the message has told so) hands nothing back.
    if (webPage->isBusy())
        return;
    if (!m_pageLoaded) {
        Unload();
        return;
    }
    QString html;
    try {
        html = webPage->documentHtml();
    } catch (const platform::VbError &) {
        // Nothing is handed back from a page that did not answer: the description stays as it
        // was and the editor open, and OK takes the edit once the page answers.
        tellNoAnswer();
        return;
    }
    if (const std::optional<QString> body = blocks::BodyMarkup(html); body && *body != gstrPagePara.value(2)) {
        // The markup goes into a record of the template: a record terminator, list separator or
        // section marker the edit brought in (typed, pasted, joined from pieces, or come with a
        // sub-template) is refused as in every other dialog, and the editor stays open with the
        // page as it is. Those the module's HTML already held (a style sheet's "{*zoom:1}", say),
        // which its record keeps whole and the owner does not see in the page, go back when they
        // stand as they were and in their order; a marker whose name changed counts as brought in.
        if (!core::CheckEditedText(gstrPagePara.value(2), *body)) {
            webPage->setFocus();
            return;
        }
        gstrPagePara(2) = *body;
        gintDlgState = 1;
    }
    Unload();
}

void frm编辑网页::cmdQuit_Click() { Unload(); }
