/*
 * Edits one text value of a module and its link. The stored text keeps spaces as "&nbsp;" and line
 * breaks as "<br />"; it is turned into plain text for the box on load and back into the stored
 * form on apply. gstrDlgPara brings in (1) the text and (2) the link, and apply sets (0) to "1"
 * along with both values. The hidden labels labTxt and labURL hold the values last loaded or
 * applied, so closing compares the boxes against them and asks about applying only when they
 * differ.
 */
#include "blocks/frm网店编辑文字.h"

#include "core/globals.h"
#include "core/userinput.h"
#include "core/vb.h"
#include "platform/services.h"

namespace {
const QString kBreak = QStringLiteral("<br />");
const QString kSpace = QStringLiteral("&nbsp;");
const QString kCrLf = QStringLiteral("\r\n");
} // namespace

frm网店编辑文字::frm网店编辑文字()
{
    setWindowTitle(QStringLiteral("编辑文字信息"));
    setFixedSize(platform::tw(9600), platform::tw(6600));
    using namespace blocks;
    labInfo = newLabel(QStringLiteral("请输入您的文字信息（注意限制字数和行数）："), this, 240, 180, 9000, 300);
    txtTxt = placed(new TextArea(this), 240, 540, 7920, 1500);
    cmdClearTxt = newButton(QStringLiteral("清空"), this, 8280, 540, 1080, 400, [this] { cmdClearTxt_Click(); });
    newLabel(QStringLiteral("注：1、请根据所编辑区域的大小限制字数，字数过多会使模板变形。"), this, 240, 2100, 9120);
    newLabel(QStringLiteral("2、按回车可换行，请根据所编辑区域的大小限制行数，很多区域都是只能输入一行的哦。"), this, 540, 2400, 8820);
    Label2 = newLabel(QStringLiteral("鼠标点击上面的文字后链接到的网址（可空，请根据需求设置）："), this, 240, 2880, 9000, 300);
    txtURL = placed(new TextArea(this), 240, 3240, 7920, 900);
    cmdClearURL = newButton(QStringLiteral("清空"), this, 8280, 3240, 1080, 400, [this] { cmdClearURL_Click(); });
    newLabel(QStringLiteral("注：1、链接网址可以是淘宝、拍拍、京东、天猫或微博、空间、论坛等的网址，总之就是您希望打开的那个"), this, 240, 4200, 9120);
    newLabel(QStringLiteral("网页的网址，如果不需要链接则保持此处为空即可。"), this, 540, 4470, 8820);
    newLabel(QStringLiteral("2、链接网址是以“http://”开头的。"), this, 540, 4740, 8820);
    cmdOK = newButton(QStringLiteral("&Y.确 认"), this, 5760, 5640, 1560, 450, [this] { cmdOK_Click(); });
    cmdQuit = newButton(QStringLiteral("&Q.退 出"), this, 7800, 5640, 1560, 450, [this] { cmdQuit_Click(); });
    labTxt = new QLabel(this);
    labTxt->setVisible(false);
    labURL = new QLabel(this);
    labURL->setVisible(false);
    QWidget::setTabOrder(txtTxt, cmdClearTxt);
    QWidget::setTabOrder(cmdClearTxt, txtURL);
    QWidget::setTabOrder(txtURL, cmdClearURL);
    QWidget::setTabOrder(cmdClearURL, cmdOK);
    QWidget::setTabOrder(cmdOK, cmdQuit);

    txtTxt->onGotFocus = [this] { txtTxt_GotFocus(); };
    txtURL->onGotFocus = [this] { txtURL_GotFocus(); };
}

QString frm网店编辑文字::toPlainText(const QString &stored)
{
    // Breaks become CRLF first, then each "&nbsp;" becomes a space; for example, "a&nbsp;b<br />c"
    // becomes "a b\r\nc".
    return vb::Replace(vb::Replace(stored, kBreak, kCrLf), kSpace, QStringLiteral(" "));
}

// Example: "a b\r\nc" becomes "a&nbsp;b<br />c".
QString frm网店编辑文字::toStoredText(const QString &plain)
{
    // Spaces first, so that the space inside "<br />" stays.
    return vb::Replace(vb::Replace(plain, QStringLiteral(" "), kSpace), kCrLf, kBreak);
}

QString frm网店编辑文字::normalisedAddress(const QString &typed) { return core::WithHttpScheme(vb::Trim(typed)); }

void frm网店编辑文字::Form_Load()
{
    centreOnScreen();
    // gstrDlgPara(1) is replaced by its plain form, so cmdOK_Click compares the box against plain
    // text.
    gstrDlgPara(1) = toPlainText(gstrDlgPara.value(1));
    txtTxt->setText(gstrDlgPara(1));
    txtURL->setText(gstrDlgPara.value(2));
    labTxt->setText(gstrDlgPara(1));
    labURL->setText(gstrDlgPara.value(2));
    // A non-empty text switches the prompt to one that asks the user to replace the shown text.
    if (!gstrDlgPara(1).isEmpty())
        labInfo->setText(QStringLiteral("请使用您的文字更换下面的文字（注意字数和行数限制）："));
    txtTxt->setFocus();
}

bool frm网店编辑文字::apply()
{
    // The address is normalised in the box itself, so the value checked and stored is the one the
    // box shows.
    txtURL->setText(normalisedAddress(txtURL->Text()));
    for (blocks::TextArea *box : {txtTxt, txtURL}) {
        if (!core::CheckTypedText(box->Text())) {
            box->setFocus();
            return false;
        }
    }
    gstrDlgPara(0) = QStringLiteral("1");
    gstrDlgPara(1) = toStoredText(txtTxt->Text());
    gstrDlgPara(2) = txtURL->Text();
    // Updating the labels marks these values as applied, so the close prompt that follows stays
    // silent.
    labTxt->setText(txtTxt->Text());
    labURL->setText(txtURL->Text());
    return true;
}

void frm网店编辑文字::cmdOK_Click()
{
    txtURL->setText(normalisedAddress(txtURL->Text()));
    // With nothing changed, apply is skipped and gstrDlgPara(0) keeps whatever it held.
    if (txtTxt->Text() != gstrDlgPara.value(1) || txtURL->Text() != gstrDlgPara.value(2)) {
        if (!apply())
            return;
    }
    Unload();
}

void frm网店编辑文字::Form_QueryUnload(int &cancel, int)
{
    // Unchanged boxes close without a prompt; answering No closes without applying, and Yes
    // followed by a failed check keeps the dialog open.
    if (txtTxt->Text() == labTxt->text() && txtURL->Text() == labURL->text())
        return;
    const int answer = platform::MsgBox(QStringLiteral("是否要把刚才的更改应用到模板中？"),
                                        platform::vbYesNo | platform::vbQuestion, QStringLiteral("提示"));
    if (answer == platform::vbYes && !apply())
        cancel = 1;
}

void frm网店编辑文字::cmdQuit_Click() { Unload(); }

void frm网店编辑文字::cmdClearTxt_Click()
{
    txtTxt->setText(QString());
    txtTxt->setFocus();
}

void frm网店编辑文字::cmdClearURL_Click()
{
    txtURL->setText(QString());
    txtURL->setFocus();
}

void frm网店编辑文字::txtURL_GotFocus() { txtURL->SelectAll(); }

void frm网店编辑文字::txtTxt_GotFocus()
{
    // The current line is selected only while the text is the one last loaded or applied, so an
    // edited text keeps its cursor.
    if (txtTxt->Text() == labTxt->text())
        txtTxt->SelectCurrentLine();
}
