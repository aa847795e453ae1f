/*
 * Builds the description dialog in twips and counts the typed description in GBK bytes. On OK it
 * sends the new text with the user's name, two fields of gstrUserInfo's first row, the album and
 * the full file name to the EditPicMemo call. A success sets gintDlgState to 99 and copies the
 * text into the manager's cell when the manager exists. It also updates the matching rows of the
 * album's file list, re-reading that list from its cache first. The busy panel picWait shows
 * during the call and is hidden on every way out of the handler.
 */
#include "picture_space/frm修改描述信息.h"

#include "core/fileio.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/recordtext.h"
#include "core/tablestore.h"
#include "core/webservice.h"
#include "picture_space/actions.h"
#include "picture_space/frmMyUploadFiles.h"
#include "picture_space/widgets.h"
#include "platform/gbk.h"
#include "platform/services.h"

#include <QApplication>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

using platform::setTwipsGeometry;
using picture_space::hiddenLabel;
using platform::tw;

namespace {

// Sizes in twips, turned into pixels through tw().
constexpr int kFormWidth = 6330;
constexpr int kFormHeight = 2820;
constexpr int kWaitWidth = 3600;
constexpr int kWaitHeight = 780;

} // namespace

frm修改描述信息::frm修改描述信息()
{
    setWindowTitle(QStringLiteral("修改图片描述信息"));
    setFixedSize(tw(kFormWidth), tw(kFormHeight));

    picView = new QFrame(this);
    picView->setFrameShape(QFrame::StyledPanel);
    setTwipsGeometry(picView, 120, 120, 1500, 1500);
    imgView = new QLabel(picView);
    imgView->setScaledContents(true);

    labMemo = new QLabel(QStringLiteral("描述信息"), this);
    labMemo->setWordWrap(true);
    labMemo->setFrameShape(QFrame::StyledPanel);
    setTwipsGeometry(labMemo, 1800, 120, 4380, 660);
    Label2 = new QLabel(QStringLiteral("描述信息："), this);
    setTwipsGeometry(Label2, 1800, 945, 1000, 270);
    txtMemo = new QLineEdit(this);
    // setMaxLength counts characters, not bytes, so it only stops the text at 30 characters;
    // txtMemo_Change enforces the 30-byte limit itself.
    txtMemo->setMaxLength(kMaxBytes);
    setTwipsGeometry(txtMemo, 2800, 900, 2760, 330);
    labWordLen = new QLabel(QStringLiteral("0"), this);
    setTwipsGeometry(labWordLen, 5640, 945, 540, 270);
    Label1 = new QLabel(QStringLiteral("描述信息最长只能输入30字节(即15个汉字的长度)"), this);
    setTwipsGeometry(Label1, 1800, 1320, 4380, 270);
    QObject::connect(txtMemo, &QLineEdit::textChanged, this, [this] { txtMemo_Change(); });

    // Hidden carriers filled by the opener; labIndex defaults to "0", the manager's first cell.
    labIndex = hiddenLabel(this, QStringLiteral("0"));
    labWebPath = hiddenLabel(this);
    labFileName = hiddenLabel(this);
    labWebDir = hiddenLabel(this);

    cmdOK = new QPushButton(QStringLiteral("&Y.确定修改"), this);
    setTwipsGeometry(cmdOK, 3240, 2160, 1400, 420);
    QObject::connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    cmdCloseUpload = new QPushButton(QStringLiteral("&C.关 闭"), this);
    setTwipsGeometry(cmdCloseUpload, 4800, 2160, 1380, 420);
    QObject::connect(cmdCloseUpload, &QPushButton::clicked, this, [this] { cmdCloseUpload_Click(); });

    picWait = new QFrame(this);
    picture_space::makeNotePanel(picWait);
    setTwipsGeometry(picWait, 0, 0, kWaitWidth, kWaitHeight);
    imgWait = new QLabel(picWait);
    imgWait->setPixmap(QApplication::style()->standardIcon(QStyle::SP_BrowserReload).pixmap(tw(360), tw(360)));
    setTwipsGeometry(imgWait, 180, 210, 360, 360);
    labUploadFinish = new QLabel(QStringLiteral("正在处理数据，请您稍候..."), picWait);
    setTwipsGeometry(labUploadFinish, 720, 255, 2760, 270);
    // Hidden until cmdOK_Click raises it over the other controls; Form_Load centres it.
    picWait->hide();
    centreAboveMiddle();
}

void frm修改描述信息::Form_Load()
{
    // The busy panel sits 300 twips above the centre.
    picWait->move((width() - picWait->width()) / 2, (height() - picWait->height()) / 2 - tw(300));
}

void frm修改描述信息::txtMemo_Change()
{
    const QString text = txtMemo->text();
    // GBK counts an ASCII character as one byte and a Chinese character as two, so 15 Chinese
    // characters reach exactly 30, and a 16th makes 32 and triggers the cut below.
    const qsizetype bytes = platform::gbk::byteLength(text);
    labWordLen->setText(QString::number(bytes));
    if (bytes <= kMaxBytes)
        return;
    // Cutting is itself a change: a text several characters too long loses them one at a time,
    // each with its message.
    txtMemo->setText(text.left(text.size() - 1));
    txtMemo->setFocus();
    platform::MsgBox(QStringLiteral("抱歉！输入错误：描述信息过长，请限制在30字节（15个汉字以内）。"), platform::vbInformation,
                     QStringLiteral("提示"));
    txtMemo->end(false);
}

void frm修改描述信息::cmdOK_Click()
{
    const QString title = QStringLiteral("提示");
    try {
        picWait->show();
        picWait->raise();
        // repaint draws the panel at once, before the web call holds the thread.
        picWait->repaint();
        const QString memo = txtMemo->text().trimmed();
        const QString reply = core::callWebService(
            core::accountServiceAddress(QString::fromUtf16(core::kAccountService2)), QStringLiteral("EditPicMemo"),
            {gUserName, gstrUserInfo(0, 5), gstrUserInfo(0, 6), labWebDir->text(),
             labFileName->text() + labWebPath->text().right(4), memo});
        picWait->hide();
        // On a reply that is not OK the dialog stays open and nothing local changes.
        if (!core::isReplyOk(reply)) {
            platform::MsgBox(QStringLiteral("意外错误，请您稍后再试。"), platform::vbInformation, title);
            return;
        }
        gintDlgState = 99;
        platform::MsgBox(QStringLiteral("文件信息修改成功！"), platform::vbInformation, title);
        if (frmMyUploadFiles::exists()) {
            const int n = labIndex->text().toInt();
            frmMyUploadFiles &manager = frmMyUploadFiles::instance();
            // An index outside 0 to kCells-1 updates no cell of the manager.
            if (n >= 0 && n < frmMyUploadFiles::kCells)
                manager.txtMemo[std::size_t(n)]->setText(memo);
        }
        // The album's cached list takes the new description; without a usable cache the list in
        // memory takes it and no cache is written, so that no empty list replaces the album's.
        const QString cache = core::paths::albumCacheFile(gstrUserPath, labWebDir->text());
        bool fromCache = false;
        // A missing or empty cache file has size 0 and is never read, leaving fromCache false.
        if (QFileInfo(cache).size() > 0) {
            StrArray read = core::ReadTableFile(cache, QStringLiteral("FileInfo"));
            if (read.dims() == 2 && !core::IsNullTable(read)) {
                gstrFileInfo = read;
                fromCache = true;
            }
        }
        // Column 0 holds the address and column 1 the description; every row with the same address
        // gets the new text.
        if (gstrFileInfo.dims() == 2 && gstrFileInfo.cols() > 1 && !core::IsNullTable(gstrFileInfo))
            for (qsizetype r = 0; r < gstrFileInfo.rows(); ++r)
                if (gstrFileInfo(r, 0) == labWebPath->text())
                    gstrFileInfo(r, 1) = memo;
        if (fromCache)
            core::WriteTableFile(gstrFileInfo, cache, QStringLiteral("FileInfo"));
        Unload();
    } catch (const platform::VbError &e) {
        // When showNetErrorIfUnreachable has already reported a network error, no second message
        // is shown.
        if (!core::showNetErrorIfUnreachable(e))
            platform::MsgBox(picture_space::unexpectedErrorMessage(), platform::vbInformation, title);
        picWait->hide();
    } catch (...) {
        platform::MsgBox(picture_space::unexpectedErrorMessage(), platform::vbInformation, title);
        picWait->hide();
    }
}

void frm修改描述信息::cmdCloseUpload_Click() { Unload(); }
