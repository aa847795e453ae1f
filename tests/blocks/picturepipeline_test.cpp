// The picture pipeline of the slot dialogs, the size prompt and the carousel dialog, against the
// in-process stand-in's picture service.
#include "blocks/frm图片尺寸设置.h"
#include "blocks/frm滚动图设置.h"
#include "blocks/frm网店轮播图设置.h"
#include "blocks/frm上传宝贝图片.h"
#include "blocks/itemslots.h"
#include "core/userinput.h"
#include "core/workspacefields.h"
#include "blocks/picturepipeline.h"
#include "blocks/slotdialog.h"
#include "core/mainform.h"
#include "core/paths.h"
#include "core/picturefile.h"
#include "core/picturespace.h"
#include "core/recordtext.h"
#include "core/tablestore.h"
#include "picture_tools/backgallery.h"
#include "picture_tools/frm图像编辑.h"
#include "platform/gbk.h"
#include "platform/testing/fake_browser.h"
#include "platform/windows.h"
#include "tests/blocks/blocks_fixture.h"
#include "tools/standin/picture_service.h"
#include "tests/support/modalchain.h"
#include "tests/support/standin_use.h"
#include "tools/standin/standin.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

#include <set>

using blockstest::BlocksTest;
using testsupport::saveShot;

namespace {

using testsupport::imageBytes;

// A picture file of exactly n bytes: a small picture followed by zero bytes.
QByteArray paddedPicture(qint64 n, const char *format)
{
    // The file is an 8 x 8 picture padded with zero bytes to exactly n bytes. The header still
    // decodes as a picture, and the file size hits a size limit exactly, such as 513536.
    QByteArray bytes = imageBytes(8, 8, format);
    bytes.append(QByteArray(n - bytes.size(), '\0'));
    return bytes;
}

QString readAll(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    // Preview pages are read as GBK text, so Chinese markers such as "没有图片" can be searched for in
    // them.
    return platform::gbk::decode(f.readAll());
}

// The record of a module instance of a demo template, as the workspace hands it to the dialog:
// the text between the instance's markers, with CR LF line ends.
QString demoRecord(const QString &file, const QString &instance)
{
    // The templates sit beside the demo pages directory. The file is read as UTF-8.
    QString text = QString::fromUtf8(testsupport::readBytes(QStringLiteral(KESTRUNE_DEMO_PAGES "/../templates/") + file));
    // CR LF is first turned into LF, so the second replace cannot double existing CR LF pairs.
    // Every line then ends in CR LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    const QString start = QStringLiteral("{**") + instance + QLatin1Char('}');
    // The instance lies between the markers "{**name}" and "{//name}".
    const qsizetype from = text.indexOf(start);
    const qsizetype to = text.indexOf(QStringLiteral("{//") + instance + QLatin1Char('}'));
    // If either marker is missing, or the end marker comes before the start, the result is empty.
    if (from < 0 || to < from)
        return QString();
    // The text returned starts after the start marker and stops before the end marker.
    return text.mid(from + start.size(), to - from - start.size());
}

// A key pressed and released in a widget, with the text it types.
void press(QWidget *w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString &text = QString())
{
    // Both events go straight to the widget through sendEvent, without the event queue or the
    // focus. The widget sees them at once.
    QKeyEvent down(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(w, &up);
}

// The line of a box's text (counted over the whole text) that holds the caret.
int caretLine(blocks::TextArea *box)
{
    const QTextCursor cursor = box->textCursor();
    const QTextBlock block = cursor.block();
    // A block's layout numbers its lines from 0. Adding the block's first line number gives the
    // line counted over the whole document.
    return block.firstLineNumber() + block.layout()->lineForTextPosition(cursor.positionInBlock()).lineNumber();
}

// The text of line `number` of a box and how far its text, spaces at its end left out, reaches to
// the right.
std::pair<QString, qreal> lineOf(blocks::TextArea *box, int number)
{
    // findBlockByLineNumber returns the block that holds the visual line. Subtracting the block's
    // first line number gives the line within the block's layout.
    const QTextBlock block = box->document()->findBlockByLineNumber(number);
    const QTextLine line = block.layout()->lineAt(number - block.firstLineNumber());
    const QString text = block.text().mid(line.textStart(), line.textLength());
    int end = line.textStart() + int(text.size());
    // Spaces at the end of a wrapped line leave no ink. Trimming them makes the reach end where
    // the last visible glyph ends.
    while (end > line.textStart() && block.text().at(end - 1).isSpace())
        --end;
    return {text, line.cursorToX(end)};
}

// The pixels of a box's text area show line `number` of its text whole, as the only line: there
// is ink (the box is not empty), blank rows above and below it inside the area (no glyph is
// cut, nothing of another line shows), and the ink ends where that line's text ends. The
// caret's column is left out.
void expectLineShown(blocks::TextArea *box, int number, const std::string &how)
{
    const auto [text, reach] = lineOf(box, number);
    SCOPED_TRACE(how + " line " + std::to_string(number) + " \"" + text.toStdString() + "\"");
    const QImage image = box->viewport()->grab().toImage();
    const qreal ratio = image.devicePixelRatio();
    const QColor base = box->palette().color(QPalette::Base);
    // The caret's column is taken in logical pixels. It is scaled by the device pixel ratio below,
    // because the grabbed image is in device pixels.
    const int caretX = box->cursorRect().x();
    int top = -1, bottom = -1, right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // A band from one pixel left of the caret to two pixels right of it is skipped. At
            // ratio 2 with the caret at x 10, columns 18 to 24 are skipped, so a blinking caret
            // cannot count as ink.
            if (x >= std::floor((caretX - 1) * ratio) && x <= std::ceil((caretX + 2) * ratio))
                continue;
            if (image.pixelColor(x, y) == base)
                continue;
            // This records the first and last rows with ink and the rightmost column of ink, over
            // the whole viewport.
            top = top < 0 ? y : top;
            bottom = y;
            right = std::max(right, x);
        }
    ASSERT_GE(top, 0) << "an empty box";
    // The first row and the last row must stay blank. A glyph cut by either edge, or a line
    // half-scrolled in, would leave ink there.
    EXPECT_GE(top, 1) << "ink at the top edge, of " << image.height() << " rows";
    EXPECT_LE(bottom, image.height() - 2) << "ink at the bottom edge, of " << image.height() << " rows";
    // The reach is in logical pixels, so the rightmost ink column is divided by the ratio. A gap
    // larger than 3 pixels means ink that comes from another line.
    EXPECT_NEAR(right / ratio, reach, 3.0) << "another line's ink";
}

// Every line of a box's text is shown whole as the caret comes onto it by typing, by the keys
// and by the box's scroll arrows, one line at a time; the box keeps its place and size.
void expectEveryLineShown(blocks::TextArea *box, const QString &text, const char *what)
{
    SCOPED_TRACE(what);
    const QRect place = box->geometry();
    QScrollBar *bar = box->verticalScrollBar();
    // The text is typed one character at a time from an empty box. The check after each key
    // catches a moment where the box scrolls the caret's line partly out of view.
    box->setText(QString());
    for (const QChar c : text) {
        press(box, Qt::Key_unknown, Qt::NoModifier, QString(c));
        expectLineShown(box, caretLine(box), "typed");
    }
    ASSERT_EQ(box->Text(), text);
    const int lines = box->document()->lineCount();
    ASSERT_GE(lines, 2) << "the text wraps";
    // With one line per page, the scroll bar value equals the number of the top line shown, from 0
    // to lines - 1. The key checks below compare the value with the caret's line on that basis.
    EXPECT_EQ(bar->pageStep(), 1) << "one line at a time";
    EXPECT_EQ(bar->maximum(), lines - 1);

    // The key sequence visits the first and last lines and moves one line up and down in both
    // directions.
    const std::tuple<int, Qt::KeyboardModifiers, const char *> keys[] = {
        {Qt::Key_Home, Qt::ControlModifier, "Ctrl+Home"}, {Qt::Key_Down, Qt::NoModifier, "Down"},
        {Qt::Key_Up, Qt::NoModifier, "Up"},               {Qt::Key_End, Qt::NoModifier, "End"},
        {Qt::Key_Down, Qt::NoModifier, "Down"},           {Qt::Key_Home, Qt::NoModifier, "Home"},
        {Qt::Key_End, Qt::ControlModifier, "Ctrl+End"},   {Qt::Key_Up, Qt::NoModifier, "Up"},
        {Qt::Key_Home, Qt::NoModifier, "Home"},           {Qt::Key_End, Qt::ControlModifier, "Ctrl+End"},
    };
    std::set<int> reached;
    for (const auto &[key, modifiers, name] : keys) {
        press(box, key, modifiers);
        reached.insert(caretLine(box));
        EXPECT_EQ(bar->value(), caretLine(box)) << name;
        expectLineShown(box, caretLine(box), name);
    }
    // The keys must reach at least three distinct lines, or every line if the text has fewer, and
    // one of them must be the last line.
    EXPECT_GE(int(reached.size()), std::min(lines, 3));
    EXPECT_EQ(reached.count(lines - 1), 1u);

    press(box, Qt::Key_Home, Qt::ControlModifier);
    for (int line = 1; line < lines; ++line) {
        // A single step of the scroll arrow moves the view by one line. Each line is checked as it
        // comes into view.
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(bar->value(), line);
        expectLineShown(box, line, "scroll arrow down");
    }
    // a click into the line scrolled to puts the caret there, and the line stays
    const QPointF middle(box->viewport()->width() / 2.0, box->viewport()->height() / 2.0);
    // A press and release in the middle of the viewport puts the caret on the only line shown,
    // which is the last line after the steps down. The view must not move.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent click(type, middle, box->viewport()->mapToGlobal(middle), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(box->viewport(), &click);
    }
    EXPECT_EQ(caretLine(box), lines - 1);
    EXPECT_EQ(bar->value(), lines - 1);
    for (int line = lines - 2; line >= 0; --line) {
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        EXPECT_EQ(bar->value(), line);
        expectLineShown(box, line, "scroll arrow up");
    }
    // Typing, keys and scrolling must not resize or move the box.
    EXPECT_EQ(box->geometry(), place);
}

// The link address and the tip typed into the boxes: an address and a tip of Chinese characters
// and Latin text, each wrapping onto more lines than the box shows.
const QString kTypedLink = QStringLiteral("http://item.marketplace.example/item.htm?id=3003");
// The tip mixes Chinese and Latin text with spaces, so it wraps at more than one kind of break.
const QString kTypedTip = QStringLiteral("春季新款纯棉长袖衬衫 Men shirt 男士商务休闲修身衬衫 夏季新款");

// A carousel record: 300 x 200 pictures, addresses a0.. a9, links, captions, five pass-through fields.
QString carouselRecord()
{
    // The record has ten slots. Field 2 holds the picture addresses, field 3 the links and field 4
    // the tips, each item ended by "{,}".
    QString pics, links, tips;
    for (int i = 0; i < 10; ++i) {
        pics += QStringLiteral("http://img.example/a%1.jpg{,}").arg(i);
        links += QStringLiteral("http://l%1.example{,}").arg(i);
        tips += QStringLiteral("tip%1{,}").arg(i);
    }
    // Fields 0 and 1 hold the size 300 x 200, and field 0 starts with CR LF. Fields 5 to 9 are
    // pass-through, and field 5 starts with CR LF, so the tests can check that line breaks outside
    // the edited fields survive.
    return QStringLiteral("\r\n300{,}200{,}</F>300{,}200{,}</F>") + pics + QStringLiteral("</F>") + links
           + QStringLiteral("</F>") + tips + QStringLiteral("</F>\r\nf5</F>f6</F>f7</F>f8</F>f9</F>");
}

} // namespace

// This fixture signs in user "alice" on standIn with a picture service. It puts named windows in
// place of the crop dialog and the picture-space window, and it counts the crops, size prompts and
// picture-space unloads.
class PicturePipelineTest : public BlocksTest {
protected:
    void SetUp() override
    {
        BlocksTest::SetUp();
        // The down-dir flag binding is reset here and again in TearDown, so no earlier test's
        // binding carries over.
        core::BindDownDirFlag({}, {});
        const standin::Account account = testsupport::pictureAccount(QStringLiteral("alice"));
        standIn.addAccount(account);
        space = standin::installPictureService(standIn);
        // Uploads whose description reads "fail" are refused.
        standIn.setHandler(QStringLiteral("shopimgser001"), QStringLiteral("UploadFile03"), [](const standin::Call &c) {
            if (c.arg(7) == QLatin1String("fail"))
                return QStringLiteral("ERROR_0004");
            return QStringLiteral("OK_0001_st9{,}f1{,}up%1.jpg{,}").arg(c.bytes(8).size());
        });
        // The server must run before the proxy points requests at it, and both must be in place
        // before logging in.
        ASSERT_TRUE(standIn.start());
        proxy = std::make_unique<standin::ScopedProxy>(standIn);
        ASSERT_TRUE(testsupport::logInUser(account));
        // The crop dialog and the picture-space window stand in by name.
        platform::windows::add(QStringLiteral("frm图像剪裁"), {[this](int) {
                                                                 // When cropAnswers is true, the crop window copies
                                                                 // the file in gstrCropPara(4) to gstrCropPara(5) and
                                                                 // sets gstrCropPara(1) to "1". Each call counts one
                                                                 // crop.
                                                                 ++crops;
                                                                 if (cropAnswers) {
                                                                     QFile::copy(gstrCropPara(4), gstrCropPara(5));
                                                                     gstrCropPara(1) = QStringLiteral("1");
                                                                 }
                                                             },
                                                             {}, [] { return false; }, [] { return true; }});
        platform::windows::add(QStringLiteral("frmMyUploadFiles"),
                               {{}, {}, [] { return true; }, [this] {
                                    // Each unload of the picture-space window is counted. Only the
                                    // flag-"0" upload path is expected to cause one.
                                    ++spaceUnloads;
                                    return true;
                                }});
    }
    void TearDown() override
    {
        // The forms are unloaded and flushed before the named windows are removed. The proxy is
        // dropped before standIn stops, and the flag binding is reset last before the base
        // teardown.
        frm图片尺寸设置::unload();
        frm网店轮播图设置::unload();
        platform::flushUnloadedForms();
        platform::windows::remove(QStringLiteral("frm图像剪裁"));
        platform::windows::remove(QStringLiteral("frmMyUploadFiles"));
        proxy.reset();
        standIn.stop();
        core::BindDownDirFlag({}, {});
        BlocksTest::TearDown();
    }

    QString localFile(const QString &name, const QByteArray &bytes)
    {
        // Local pictures are written under installDir(), so the path is a real file that the open
        // dialog can return.
        const QString path = core::paths::join(installDir(), name);
        testsupport::writeBytes(path, bytes);
        return path;
    }

    // This counts UploadFile03 calls among the calls standIn has recorded. clearRecords() starts
    // the count over.
    int uploads() const
    {
        int n = 0;
        for (const standin::Call &c : standIn.calls())
            n += c.operation == QLatin1String("UploadFile03");
        return n;
    }

    // The order asks for slot `slot` with caller code "18" and a target of 300 x 200. needsPrompt
    // is true for any other size, so only a picture of exactly 300 x 200 skips the size prompt.
    blocks::PickOrder carouselOrder(int slot = 0)
    {
        blocks::PickOrder order;
        order.callerCode = QStringLiteral("18");
        order.slot = slot;
        order.targetWidth = QStringLiteral("300");
        order.targetHeight = QStringLiteral("200");
        order.needsPrompt = [](QSize s) { return s != QSize(300, 200); };
        return order;
    }

    // Plays the size prompt: 0 cancel, 1 crop, 2 stretch.
    void promptAnswers(int choice)
    {
        // The handler stays installed until reset to empty, so it answers every size prompt shown
        // in between. Other modal forms pass through untouched. It records the prompt's text and
        // whether Opt1 was checked when the prompt opened.
        platform::FormBase::setModalHandler([this, choice](platform::FormBase &f) {
            if (auto *p = dynamic_cast<frm图片尺寸设置 *>(&f)) {
                ++prompts;
                promptText = p->Label1->text();
                promptDefault = p->Opt1->isChecked();
                if (choice == 0)
                    p->cmdCancel_Click();
                else {
                    (choice == 1 ? p->Opt1 : p->Option2)->setChecked(true);
                    p->cmdSelect_Click();
                }
            }
        });
    }

    standin::StandIn standIn;
    std::shared_ptr<standin::PictureSpace> space;
    std::unique_ptr<standin::ScopedProxy> proxy;
    platform::fakes::FakeBrowsers browsers;
    // When cropAnswers is false, the crop window returns without producing a cropped file.
    bool cropAnswers = true;
    int crops = 0;
    int prompts = 0;
    int spaceUnloads = 0;
    QString promptText;
    bool promptDefault = false;
};

TEST_F(PicturePipelineTest, SizeInKBAndOversizeTexts)
{
    // These boundary values show that a file passes the 500K limit up to 513536 bytes and is
    // refused from 513537 bytes, as the pick tests below use.
    EXPECT_EQ(blocks::SizeInKB(513536), 500);
    EXPECT_EQ(blocks::SizeInKB(513537), 501);
    EXPECT_EQ(blocks::SizeInKB(2560), 2); // 1.5 rounds to 2
    // The address is trimmed inside the message. Paragraphs are separated by a pair of CRs, not CR
    // LF.
    EXPECT_EQ(blocks::OversizeMessage(blocks::OversizeText::Long, QStringLiteral(" /p/a.png ")),
              QStringLiteral("抱歉！文件：/p/a.png 的大小超出500K，无法上传。\r\r注：为了不影响网页的打开速度，只支持小于500K的图片上传。本软件会自动让您\r\r    压缩和剪裁大于500K的图片(仅限于.jpg和.bmp格式)以便上传。"));
    EXPECT_TRUE(blocks::OversizeMessage(blocks::OversizeText::LongError, QStringLiteral("x")).startsWith(QStringLiteral("错误！文件：x 的大小超出500K，无法上传。")));
    EXPECT_EQ(blocks::OversizeMessage(blocks::OversizeText::Short, QStringLiteral("x")), QStringLiteral("错误！文件：x 的大小超出500K！"));
}

TEST_F(PicturePipelineTest, PreviewSizesFitTheBox)
{
    // Each case scales a picture to fit a square box of `side` pixels, keeping its proportions and
    // cutting fractions off. 300 x 200 in 100 gives 100 x 66, 120 x 480 in 150 gives 37 (37.5) x
    // 150, and 80 x 60 fits as it is.
    struct Case { const char *w, *h; int side; const char *ew, *eh; };
    for (const Case &c : {Case{"300", "200", 150, "150", "100"}, Case{"300", "200", 100, "100", "66"},
                          Case{"150", "400", 100, "37", "100"}, Case{"120", "480", 150, "37", "150"},
                          Case{"80", "60", 150, "80", "60"}}) {
        const auto [w, h] = blocks::PreviewSize(QString::fromLatin1(c.w), QString::fromLatin1(c.h), c.side);
        EXPECT_EQ(w, QString::fromLatin1(c.ew)) << c.w << "x" << c.h;
        EXPECT_EQ(h, QString::fromLatin1(c.eh)) << c.w << "x" << c.h;
    }
}

TEST_F(PicturePipelineTest, PickTableOfSizesAndTypes)
{
    // A .png at the limit passes without being measured; one byte more is refused.
    const QString atLimit = localFile(QStringLiteral("a.png"), paddedPicture(513536, "PNG"));
    env().dialogs.openAnswers.push_back(atLimit);
    blocks::SlotPick slot = blocks::PickPicture(carouselOrder(2), {});
    EXPECT_TRUE(slot.passed);
    EXPECT_EQ(slot.uploadPath, atLimit);
    EXPECT_TRUE(slot.previewed);
    EXPECT_TRUE(readAll(blocks::SlotPreviewPage(2)).contains(QStringLiteral("#EBE9EE")));
    EXPECT_EQ(prompts, 0);
    ASSERT_FALSE(env().dialogs.openRequests.empty());
    EXPECT_EQ(env().dialogs.openRequests[0].filter, QStringLiteral("图像文件(*.jpg;*.gif;*.bmp;*.png)|*.jpg;*.gif;*.bmp;*.png"));

    const QString over = localFile(QStringLiteral("b.png"), paddedPicture(513537, "PNG"));
    env().dialogs.openAnswers.push_back(over);
    // An oversized pick empties the picture box but keeps the pending upload path passed in
    // ("oldpending"). It shows the long message naming the file.
    slot = blocks::PickPicture(carouselOrder(2), {QStringLiteral("old"), QStringLiteral("oldpending")});
    EXPECT_FALSE(slot.passed);
    EXPECT_EQ(slot.txtPic, QString());
    EXPECT_EQ(slot.uploadPath, QStringLiteral("oldpending"));
    ASSERT_EQ(messages().size(), 1);
    EXPECT_EQ(messages()[0], blocks::OversizeMessage(blocks::OversizeText::Long, over));

    // ".jpeg" counts against the limit.
    env().dialogs.openAnswers.push_back(localFile(QStringLiteral("c.jpeg"), QByteArray(600000, 'x')));
    slot = blocks::PickPicture(carouselOrder(2), {});
    EXPECT_FALSE(slot.passed);
    EXPECT_EQ(messages().size(), 2);

    // A cancelled open dialog keeps everything.
    env().dialogs.openAnswers.push_back(std::nullopt);
    slot = blocks::PickPicture(carouselOrder(2), {QStringLiteral("keep"), QStringLiteral("keep.jpg")});
    EXPECT_EQ(slot.txtPic, QStringLiteral("keep"));
    EXPECT_EQ(slot.uploadPath, QStringLiteral("keep.jpg"));
    EXPECT_FALSE(slot.passed);
}

TEST_F(PicturePipelineTest, UpperCaseJpgIsMeasuredAndPromptedKeepingTheModuleHandOff)
{
    // The hand-off array is filled so the test can show that the prompt and the crop leave
    // gstrDlgPara(1) as it was.
    gstrDlgPara.ReDim(1);
    gstrDlgPara(0) = QStringLiteral("0");
    gstrDlgPara(1) = QStringLiteral("record");
    const QString file = localFile(QStringLiteral("P.JPG"), imageBytes(400, 300, "JPG"));

    struct Case { int choice; bool cropped; QString expect; };
    // A 400 x 300 picture differs from 300 x 200, so each pick shows the prompt. Crop leaves the
    // slot's crop file pending, stretch leaves the picked file, and cancel leaves nothing. A
    // preview is written only when something is pending.
    for (const Case &c : {Case{1, true, blocks::SlotCropFile(4)}, Case{2, false, file}, Case{0, false, QString()}}) {
        SCOPED_TRACE(c.choice);
        promptAnswers(c.choice);
        env().dialogs.openAnswers.push_back(file);
        const blocks::SlotPick slot = blocks::PickPicture(carouselOrder(4), {QString(), QStringLiteral("old")});
        EXPECT_TRUE(slot.passed);
        EXPECT_EQ(slot.uploadPath, c.expect);
        EXPECT_EQ(slot.previewed, !c.expect.isEmpty());
    }
    platform::FormBase::setModalHandler({});
    // Three prompts ran, but only the crop choice called the crop window. Opt1 is the prompt's
    // default. The crop parameters carry caller code "18".
    EXPECT_EQ(prompts, 3);
    EXPECT_EQ(crops, 1);
    EXPECT_TRUE(promptDefault);
    EXPECT_EQ(promptText, QStringLiteral("您所选的图片的尺寸与当前设置区域的尺寸[300×200(像素)]不相符，请您选择以下的处理方式："));
    EXPECT_EQ(gstrDlgPara(1), QStringLiteral("record"));
    EXPECT_EQ(gstrCropPara(0), QStringLiteral("18"));

    // A fitting picture goes without the prompt.
    env().dialogs.openAnswers.push_back(localFile(QStringLiteral("fit.jpg"), imageBytes(300, 200, "JPG")));
    // A 300 x 200 picture passes without a prompt, so the count stays at 3.
    const blocks::SlotPick fit = blocks::PickPicture(carouselOrder(4), {});
    EXPECT_EQ(prompts, 3);
    EXPECT_FALSE(fit.uploadPath.isEmpty());
}

TEST_F(PicturePipelineTest, StretchOverTheLimitLeavesNothingPending)
{
    // A large bitmap of the wrong size, stretched: over 500 KB it is refused after the prompt.
    const QString big = localFile(QStringLiteral("big.bmp"), imageBytes(600, 400, "BMP"));
    // An uncompressed 600 x 400 bitmap takes 720000 bytes of pixels alone, which is well over the
    // limit.
    ASSERT_GT(QFileInfo(big).size(), 513537);
    promptAnswers(2);
    env().dialogs.openAnswers.push_back(big);
    // Stretching keeps the file as it is, so the size check after the prompt refuses it. The pick
    // passes, but both the picture box and the pending path come back empty, dropping "x" and "y".
    const blocks::SlotPick slot = blocks::PickPicture(carouselOrder(0), {QStringLiteral("x"), QStringLiteral("y")});
    platform::FormBase::setModalHandler({});
    EXPECT_TRUE(slot.passed);
    EXPECT_EQ(slot.txtPic, QString());
    EXPECT_EQ(slot.uploadPath, QString());
    EXPECT_EQ(messages().size(), 1);
}

TEST_F(PicturePipelineTest, UploadStampsGoToTheAlbumRowOrTheAccountCell)
{
    const QString pic = localFile(QStringLiteral("u.jpg"), QByteArray(10, 'x'));
    // Flag "1" and a row for the album: its column 6 takes the stamp and F01.dat is rewritten.
    core::SetDownDirFlag(QStringLiteral("1"));
    // The row whose column 0 is "wwwshop" is the album row. The other row must stay untouched.
    gstrDirInfo = StrArray::table(2, 8);
    gstrDirInfo(0, 0) = QStringLiteral("other");
    gstrDirInfo(1, 0) = QStringLiteral("wwwshop");
    QStringList pending{pic};
    QString address;
    blocks::UploadOrder order;
    order.setAddress = [&](int, const QString &a) { address = a; };
    // An empty result means no upload failed. The reply's first item, "st9", is stamped into
    // column 6 of that row. The address is built from account alice, folder "f1" and the 10-byte
    // file name, and the pending entry is cleared.
    EXPECT_EQ(blocks::UploadPending(pending, order), QString());
    EXPECT_EQ(gstrDirInfo(1, 6), QStringLiteral("st9"));
    EXPECT_TRUE(QFileInfo::exists(core::paths::albumListCacheFile(gstrUserPath)));
    EXPECT_EQ(gstrUserInfo(0, 7), QStringLiteral("0"));
    EXPECT_EQ(spaceUnloads, 0);
    EXPECT_EQ(address, QStringLiteral("http://img7.kestrune.example/space/alice/f1/up10.jpg"));
    EXPECT_EQ(pending[0], QString());

    // Otherwise the account cell, and the picture-space window goes.
    core::SetDownDirFlag(QStringLiteral("0"));
    // Empty entries are skipped, so only index 1 is uploaded. With flag "0" the stamp replaces the
    // "0" in user cell (0, 7), and the picture-space window is unloaded once.
    pending = QStringList{QString(), pic};
    EXPECT_EQ(blocks::UploadPending(pending, order), QString());
    EXPECT_EQ(gstrUserInfo(0, 7), QStringLiteral("st9"));
    EXPECT_EQ(spaceUnloads, 1);

    // Failures: one line per slot, each ended by CR; the slot stays pending.
    pending = QStringList{QString(), QStringLiteral("/nowhere/x.jpg"), QString(), QStringLiteral("/nowhere/y.jpg")};
    // Slots are numbered from 1 in the report, so indexes 1 and 3 read as pictures 2 and 4. A
    // failed slot keeps its path for the next apply.
    EXPECT_EQ(blocks::UploadPending(pending, order), QStringLiteral("第 2 张图片上传失败！\r第 4 张图片上传失败！\r"));
    EXPECT_EQ(pending[1], QStringLiteral("/nowhere/x.jpg"));
}

TEST_F(PicturePipelineTest, CutDescription)
{
    // 45 Chinese characters are cut to 27 and end in "...". 30 Latin letters are only trimmed, so
    // the cut depends on more than the character count.
    const QString c45 = QString(45, QChar(u'图'));
    EXPECT_EQ(blocks::CutDescription(c45), QString(27, QChar(u'图')) + QStringLiteral("..."));
    EXPECT_EQ(blocks::CutDescription(QStringLiteral("  ") + QString(30, QChar(u'a')) + QStringLiteral(" ")), QString(30, QChar(u'a')));
}

TEST_F(PicturePipelineTest, SizePromptScreenshot)
{
    // The prompt reads the target size from gstrCropPara(2) and (3), so the array must hold
    // indexes up to 6 before the prompt is shown.
    gstrCropPara.ReDim(6);
    gstrCropPara(2) = QStringLiteral("300");
    gstrCropPara(3) = QStringLiteral("200");
    frm图片尺寸设置 &p = frm图片尺寸设置::instance();
    p.show();
    EXPECT_TRUE(p.Opt1->isChecked());
    EXPECT_EQ(p.windowTitle(), QStringLiteral("图片设置"));
    saveShot(&p, QStringLiteral("size_prompt"));
    p.cmdCancel_Click();
    // Cancel leaves gstrCropPara(1) empty, which signals that no choice was made.
    EXPECT_EQ(gstrCropPara(1), QString());
}

// ---- the carousel ----

class CarouselTest : public PicturePipelineTest {
protected:
    // Each carousel test hands over the same ten-slot record and runs the dialog modally.
    void open(const std::function<void(frm网店轮播图设置 &)> &act)
    {
        handOver(carouselRecord());
        run<frm网店轮播图设置>(act);
    }
    static QStringList field(int f)
    {
        // value() gives an empty list entry for a missing field. Because each item ends in "{,}",
        // the last entry of a split field is always empty.
        QStringList out = gstrDlgPara(1).split(QStringLiteral("</F>"));
        return out.value(f).split(QStringLiteral("{,}"));
    }
};

TEST_F(CarouselTest, TheLinkRemarksStandWholeBesideTheButton)
{
    open([&](frm网店轮播图设置 &d) {
        for (int i = 0; i < 10; ++i) {
            // Each slot's remark is spread over three labels. r[0] and r[1] together hold the
            // first note, and r[2] holds the second.
            const auto &r = d.remarks[i];
            EXPECT_EQ(r[0]->text() + r[1]->text(),
                      QStringLiteral("注：1、链接网址可以是淘宝、拍拍、京东、天猫或微博、空间、论坛等的网址，总之就是您希望打开的那个网页的网址。"));
            EXPECT_EQ(r[2]->text(), QStringLiteral("2、链接网址是以“http://”开头的。"));
            for (QLabel *l : r) {
                // Each label must be at least as wide as its text needs and must end left of that
                // slot's delete button.
                EXPECT_LE(l->sizeHint().width(), l->width()) << l->text().toStdString();
                EXPECT_LT(l->geometry().right(), d.cmdDelPic[i]->x()) << l->text().toStdString();
            }
            EXPECT_GT(r[2]->x(), r[1]->geometry().right()); // one line, side by side
        }
    });
}

TEST_F(CarouselTest, DeleteSlot3MovesTheLaterSlotsUpAndUploadsNothing)
{
    // A crop file is made for slot 5, so the test can follow a pending picture as the later slots
    // move up.
    const QString crop = blocks::SlotCropFile(5);
    testsupport::writeBytes(crop, imageBytes(300, 200, "JPG"));
    open([&](frm网店轮播图设置 &d) {
        EXPECT_FALSE(d.changed());
        d.labUploadPath[5]->setText(crop);
        env().messageBox.answers.push_back(platform::vbYes);
        // Removing slot 3 moves slots 4 to 9 up by one: slot 3 takes tip4, slot 8 takes the link
        // of slot 9, and slot 9 is left empty.
        d.cmdDelPic_Click(3);
        EXPECT_EQ(d.txtTipText[3]->Text(), QStringLiteral("tip4"));
        EXPECT_EQ(d.txtURL[8]->Text(), QStringLiteral("http://l9.example"));
        EXPECT_EQ(d.txtURL[9]->Text(), QString());
        // The pending crop travelled with its slot to the new slot's name.
        EXPECT_EQ(d.labUploadPath[4]->text(), blocks::SlotCropFile(4));
        // The pending crop file is renamed along with its slot, so slot 4's label names
        // SlotCropFile(4) and that file exists.
        EXPECT_TRUE(QFileInfo::exists(blocks::SlotCropFile(4)));
        // The emptied last slot gets a preview page saying it has no picture.
        EXPECT_TRUE(readAll(blocks::SlotPreviewPage(9)).contains(QStringLiteral("没有图片")));
        EXPECT_TRUE(d.changed());
        saveShot(&d, QStringLiteral("carousel"));
        // Answering No on quit discards everything, so nothing is uploaded and gstrDlgPara(0)
        // stays "0".
        env().messageBox.answers.push_back(platform::vbNo);
        d.cmdQuit_Click();
    });
    EXPECT_EQ(uploads(), 0);
    EXPECT_EQ(gstrDlgPara(0), QStringLiteral("0"));
    EXPECT_EQ(messages().value(0), QStringLiteral("您真的确定要在轮播图中移除这张图片吗？"));
}

TEST_F(CarouselTest, ApplyWithAFailedUploadHandsBackAndStaysOpen)
{
    // Slot 1 (100 bytes) uploads to ".../up100.jpg". Slot 4 has the tip "fail", so the service
    // refuses it and the slot keeps its old address a4.
    const QString p1 = localFile(QStringLiteral("one.png"), QByteArray(100, 'x'));
    const QString p4 = localFile(QStringLiteral("four.png"), QByteArray(200, 'x'));
    open([&](frm网店轮播图设置 &d) {
        d.labUploadPath[1]->setText(p1);
        d.labUploadPath[4]->setText(p4);
        d.txtTipText[4]->setText(QStringLiteral("fail"));
        d.txtTipText[1]->setText(QString(45, QChar(u'字')));
        d.txtURL[2]->setText(QStringLiteral("  www.x.example "));
        d.txtURL[3]->setText(QStringLiteral("https://s.example"));
        d.cmdOK_Click();
        EXPECT_TRUE(d.isVisible());
        // The apply writes the record back with "1" even though one upload failed. The dialog
        // stays open with OK enabled and no busy indicator shown.
        EXPECT_EQ(gstrDlgPara(0), QStringLiteral("1"));
        EXPECT_EQ(field(2).value(1), QStringLiteral("http://img7.kestrune.example/space/alice/f1/up100.jpg"));
        EXPECT_EQ(field(2).value(4), QStringLiteral("http://img.example/a4.jpg"));
        EXPECT_EQ(field(3).value(2), QStringLiteral("http://www.x.example"));
        EXPECT_EQ(field(3).value(3), QStringLiteral("https://s.example"));
        ASSERT_EQ(env().messageBox.shown.size(), 1u);
        // Slot index 4 is reported as picture 5, in a message box with an empty title.
        EXPECT_EQ(env().messageBox.shown[0].text, QStringLiteral("第 5 张图片上传失败！\r"));
        EXPECT_EQ(env().messageBox.shown[0].title, QString());
        EXPECT_TRUE(d.cmdOK->isEnabled());
        EXPECT_FALSE(d.busyShown());
        // The second apply uploads only slot 4.
        standIn.clearRecords();
        d.txtTipText[4]->setText(QStringLiteral("ok now"));
        d.cmdOK_Click();
    });
    EXPECT_EQ(uploads(), 1);
    EXPECT_EQ(field(2).value(4), QStringLiteral("http://img7.kestrune.example/space/alice/f1/up200.jpg"));
    // Pass-through fields keep their line breaks; the caption is stored whole.
    EXPECT_TRUE(gstrDlgPara(1).startsWith(QStringLiteral("\r\n300{,}200{,}</F>")));
    EXPECT_TRUE(gstrDlgPara(1).endsWith(QStringLiteral("</F>\r\nf5</F>f6</F>f7</F>f8</F>f9</F>")));
    // The caption is stored in full, 45 characters, although the upload description for it is cut.
    EXPECT_EQ(field(4).value(1), QString(45, QChar(u'字')));
}

TEST_F(CarouselTest, FirstUploadSendsTheCutCaption)
{
    const QString p1 = localFile(QStringLiteral("one.png"), QByteArray(100, 'x'));
    open([&](frm网店轮播图设置 &d) {
        d.labUploadPath[0]->setText(p1);
        d.txtTipText[0]->setText(QString(45, QChar(u'字')));
        d.cmdOK_Click();
    });
    ASSERT_EQ(uploads(), 1);
    // The description sent with the upload is the caption cut to 27 characters plus "...".
    EXPECT_EQ(standIn.calls().back().arg(7), QString(27, QChar(u'字')) + QStringLiteral("..."));
}

TEST_F(CarouselTest, ClosingAfterEnteringABoxAsks)
{
    open([&](frm网店轮播图设置 &d) {
        // Entering a box counts as a change even without an edit, so closing asks whether to
        // apply. Yes applies and sets "1".
        d.txtURL[0]->onGotFocus();
        env().messageBox.answers.push_back(platform::vbYes);
        closeBox(d);
    });
    EXPECT_EQ(messages().value(0), QStringLiteral("是否要把刚才的改动应用到模板中？"));
    EXPECT_EQ(gstrDlgPara(0), QStringLiteral("1"));
}

// The size prompt over the carousel through the real modal loop: the picture picked at a slot's
// browse button has another size, the prompt opens over the dialog and takes the choice (crop or
// cancel), and the carousel is the window on top again, holding the cropped picture or none.
TEST_F(CarouselTest, TheSizePromptOverTheDialogTakesInputAndHandsBackThroughTheRealLoop)
{
    using testsupport::clickThroughWindow;
    // The loop runs the modal chain twice, once choosing crop and once choosing cancel, with the
    // same 400 x 300 picture.
    const QString file = localFile(QStringLiteral("other.jpg"), imageBytes(400, 300, "JPG"));
    for (const bool crop : {true, false}) {
        SCOPED_TRACE(crop);
        handOver(carouselRecord());
        testsupport::ModalChain chain;
        // Each step of the chain acts on the named form once it is the active modal window. The
        // browse button is clicked through the window, so the size prompt opens over the carousel
        // in the real modal loop.
        chain.then<frm网店轮播图设置>(QStringLiteral("carousel"),
                                      [&](frm网店轮播图设置 &d) {
                                          env().dialogs.openAnswers.push_back(file);
                                          clickThroughWindow(d.cmdSearchPic[0]);
                                      })
            .then<frm图片尺寸设置>(QStringLiteral("size prompt"),
                                   [crop](frm图片尺寸设置 &p) { clickThroughWindow(crop ? p.cmdSelect : p.cmdCancel); })
            .then<frm网店轮播图设置>(
                QStringLiteral("carousel again"),
                [this, crop](frm网店轮播图设置 &d) {
                    // After crop the slot holds its crop file. After cancel it holds nothing.
                    EXPECT_EQ(d.labUploadPath[0]->text(), crop ? blocks::SlotCropFile(0) : QString());
                    env().messageBox.answers.push_back(platform::vbNo);
                    clickThroughWindow(d.cmdQuit);
                },
                [](frm网店轮播图设置 &) { return !frm图片尺寸设置::exists() || !frm图片尺寸设置::instance().isVisible(); });
        EXPECT_TRUE(chain.run([] { frm网店轮播图设置::instance().Show(platform::vbModal); }));
        platform::flushUnloadedForms();
        EXPECT_FALSE(frm网店轮播图设置::exists());
    }
    // Only the crop run called the crop window. Both runs quit with No, so nothing was uploaded.
    EXPECT_EQ(crops, 1);
    EXPECT_EQ(uploads(), 0);
}

// ---- the scrolling pictures ----

class ScrollPicTest : public PicturePipelineTest {
protected:
    void TearDown() override
    {
        // The scrolling form and the item picker window are removed before the base teardown stops
        // the server.
        frm滚动图设置::unload();
        platform::flushUnloadedForms();
        platform::windows::remove(blocks::itemPickerName());
        PicturePipelineTest::TearDown();
    }
    // Layout 300 x 200; pictures of slots 0 and 1 only (a short list); links and tips of ten.
    static QString record()
    {
        QString links, tips;
        for (int i = 0; i < 10; ++i) {
            links += QStringLiteral(" l%1 {,}").arg(i);
            tips += QStringLiteral("t%1{,}").arg(i);
        }
        // Field 0 holds seven layout values, including 300 and 200. Field 1 lists pictures for
        // only two slots. Links come with spaces around them, and fields 4 to 9 (x4 to x9) pass
        // through.
        return QStringLiteral("0{,}1{,}2{,}300{,}200{,}600{,}210{,}</F>\r\nhttp://p/0.jpg{,}http://p/1.jpg{,}</F>") + links
               + QStringLiteral("</F>") + tips + QStringLiteral("</F>x4</F>x5</F>x6</F>x7</F>x8</F>x9</F>");
    }
    void open(const std::function<void(frm滚动图设置 &)> &act)
    {
        handOver(record());
        run<frm滚动图设置>(act);
    }
    static QStringList field(int f) { return gstrDlgPara(1).split(QStringLiteral("</F>")).value(f).split(QStringLiteral("{,}")); }
};

TEST_F(ScrollPicTest, ClosingAtOnceAsksAndYesRebuildsFieldsOneToThree)
{
    open([&](frm滚动图设置 &d) {
        // Slot 5 has no picture address, so its preview says so. Slot 0's 300 x 200 picture is
        // shown 100 pixels wide.
        EXPECT_TRUE(readAll(blocks::SlotPreviewPage(5)).contains(QStringLiteral("没有图片")));
        EXPECT_TRUE(readAll(blocks::SlotPreviewPage(0)).contains(QStringLiteral("width=\"100\"")));
        EXPECT_EQ(d.labNote[1]->text().left(21), QStringLiteral("2、图片大小为 300×200(像素)，若"));
        // Every frame shows whole, up to its right edge, inside the scrolled view.
        for (QWidget *frame : d.fraSetShop)
            EXPECT_LE(frame->geometry().right(), d.PicSetFra->width() - 1);
        const QRect inView(d.PicSetFra->mapTo(d.column.view, d.fraSetShop[0]->geometry().topLeft()), d.fraSetShop[0]->size());
        EXPECT_LE(inView.right(), d.column.view->width() - 1);
        EXPECT_GE(inView.left(), 0);
        saveShot(&d, QStringLiteral("scrolling"));
        env().messageBox.answers.push_back(platform::vbYes);
        // Going back without an edit still asks. Yes rebuilds fields 1 to 3: the short picture
        // list gains an empty third entry, and the links are trimmed.
        d.cmdBack_Click();
    });
    EXPECT_EQ(messages().value(0), QStringLiteral("是否要把改动应用到模板中？"));
    EXPECT_EQ(gstrDlgPara(0), QStringLiteral("1"));
    EXPECT_EQ(field(1).mid(0, 3), (QStringList{QStringLiteral("http://p/0.jpg"), QStringLiteral("http://p/1.jpg"), QString()}));
    // Links trimmed, no scheme added; the other fields as read.
    EXPECT_EQ(field(2).value(0), QStringLiteral("l0"));
    EXPECT_EQ(field(3).value(9), QStringLiteral("t9"));
    EXPECT_TRUE(gstrDlgPara(1).startsWith(QStringLiteral("0{,}1{,}2{,}300{,}200{,}600{,}210{,}</F>")));
    EXPECT_TRUE(gstrDlgPara(1).endsWith(QStringLiteral("</F>x4</F>x5</F>x6</F>x7</F>x8</F>x9</F>")));
}

TEST_F(ScrollPicTest, EmptyTipUploadsWithTheDefaultAndEditsAfterAFailureAskAgain)
{
    const QString a = localFile(QStringLiteral("a.gif"), QByteArray(50, 'x'));
    const QString b = localFile(QStringLiteral("b.gif"), QByteArray(60, 'x'));
    open([&](frm滚动图设置 &d) {
        // Slot 2 has an empty tip and slot 5 has the tip "fail". The apply uploads slot 2 and
        // fails on slot 5, which is reported as picture 6.
        d.labUploadPath[2]->setText(a);
        d.txtTipText[2]->setText(QString());
        d.labUploadPath[5]->setText(b);
        d.txtTipText[5]->setText(QStringLiteral("fail"));
        d.cmdOK_Click();
        EXPECT_TRUE(d.isVisible());
        // labSave reads "1" after an apply and goes back to "0" on any later edit. That later edit
        // makes going back ask again.
        EXPECT_EQ(d.labSave->text(), QStringLiteral("1"));
        EXPECT_TRUE(d.cmdOK->isEnabled());
        EXPECT_EQ(messages().value(0), QStringLiteral("第 6 张图片上传失败！\r"));
        d.txtURL[1]->setText(QStringLiteral("changed"));
        EXPECT_EQ(d.labSave->text(), QStringLiteral("0"));
        env().messageBox.answers.push_back(platform::vbNo);
        d.cmdBack_Click();
    });
    ASSERT_GE(standIn.calls().size(), 2);
    // The empty tip is sent to the service as a fixed default description.
    EXPECT_EQ(standIn.calls()[0].arg(7), QStringLiteral("网店首页模板素材"));
    EXPECT_EQ(messages().value(1), QStringLiteral("是否要把改动应用到模板中？"));
    // The record of the failed apply stays handed back.
    EXPECT_EQ(field(1).value(2), QStringLiteral("http://img7.kestrune.example/space/alice/f1/up50.jpg"));
}

TEST_F(ScrollPicTest, EditsAfterAnApplyThatStoppedOnAnErrorAskAgain)
{
    open([&](frm滚动图设置 &d) {
        // The hand-off array lost its elements: writing the record back fails inside the apply.
        gstrDlgPara.Erase();
        d.cmdOK_Click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(messages(), QStringList{QStringLiteral("抱歉!遇到意外错误。请稍后再试...")});
        d.txtURL[0]->setText(QStringLiteral("changed"));
        // The failed apply still reset labSave, so the edit after it makes going back ask.
        EXPECT_EQ(d.labSave->text(), QStringLiteral("0"));
        env().messageBox.answers.push_back(platform::vbNo);
        d.cmdBack_Click();
    });
    EXPECT_EQ(messages().value(1), QStringLiteral("是否要把改动应用到模板中？"));
}

TEST_F(ScrollPicTest, ImportTakesTheItemAndDropsThePendingPictureRemovalKeepsLinkAndTip)
{
    // The picker window answers as a confirmed choice. It fills input parameter 1 with the name, 3
    // with the link and 4 with the picture address.
    platform::windows::add(blocks::itemPickerName(), {[](int) {
                                                          gstrInputPara(0) = QStringLiteral("1");
                                                          gstrInputPara(1) = QStringLiteral("name{,}x");
                                                          gstrInputPara(3) = QStringLiteral("http://buy");
                                                          gstrInputPara(4) = QStringLiteral("http://pic");
                                                      },
                                                      {}, [] { return false; }, [] { return true; }});
    open([&](frm滚动图设置 &d) {
        d.labUploadPath[3]->setText(QStringLiteral("/local.jpg"));
        d.cmdInputGoods_Click(3);
        // The "{,}" in the imported name is dropped, so "name{,}x" becomes "namex". Without that,
        // it would split the record's tip field.
        EXPECT_EQ(d.txtTipText[3]->Text(), QStringLiteral("namex"));
        EXPECT_EQ(d.txtURL[3]->Text(), QStringLiteral("http://buy"));
        // Importing an item drops the slot's pending local picture, so nothing is uploaded for it.
        EXPECT_EQ(d.labUploadPath[3]->text(), QString());
        env().messageBox.answers.push_back(platform::vbYes);
        // Removing slot 0 removes only its picture. The link keeps its spaces and the tip stays
        // t0.
        d.cmdDelPic_Click(0);
        EXPECT_EQ(d.txtURL[0]->Text(), QStringLiteral(" l0 "));
        d.cmdOK_Click();
    });
    EXPECT_EQ(uploads(), 0);
    EXPECT_EQ(field(1).value(0), QString());
    EXPECT_EQ(field(1).value(1), QStringLiteral("http://p/1.jpg"));
    EXPECT_EQ(field(1).value(3), QStringLiteral("http://pic"));
    EXPECT_EQ(field(3).value(0), QStringLiteral("t0"));
}

// The link and tip boxes of every slot show whole lines at 96 DPI (and at 120 DPI, as the test runs
// again on such screens): over the scrolling pictures of demo template 1001, with an imported
// item's address, which takes two lines in its box, and its Chinese name.
TEST_F(ScrollPicTest, TheLinkAndTipBoxesShowWholeLines)
{
    // Slot 0 of the demo record carries a shop address, which the dialog must show as read.
    const QString record = demoRecord(QStringLiteral("home1001.tpl"), QStringLiteral("ScrollPic_0"));
    ASSERT_TRUE(record.contains(QStringLiteral("http://shop0.marketplace.example/s0.htm")));
    const QString link = QStringLiteral("http://item.marketplace.example/item.htm?id=2003");
    platform::windows::add(blocks::itemPickerName(), {[](int) {
                                                          gstrInputPara(0) = QStringLiteral("1");
                                                          gstrInputPara(1) = QStringLiteral("春季新款纯棉长袖衬衫 男士商务休闲修身");
                                                          gstrInputPara(3) = QStringLiteral("http://item.marketplace.example/item.htm?id=2003");
                                                          gstrInputPara(4) = QStringLiteral("http://img.example/2003.jpg");
                                                      },
                                                      {}, [] { return false; }, [] { return true; }});
    handOver(record);
    run<frm滚动图设置>([&](frm滚动图设置 &d) {
        EXPECT_EQ(d.txtURL[0]->Text(), QStringLiteral("http://shop0.marketplace.example/s0.htm"));
        for (int i : {3, 4})
            d.cmdInputGoods_Click(i);
        ASSERT_EQ(d.txtURL[3]->Text(), link);
        QApplication::processEvents();
        // the address takes more than one line: the case where a line could be cut
        EXPECT_GE(d.txtURL[3]->document()->firstBlock().layout()->lineCount(), 2);
        for (int i = 0; i < frm滚动图设置::kSlots; ++i) {
            SCOPED_TRACE(i);
            // Each link and tip box is 360 twips high and keeps its vertical scroll bar, so it
            // stays a multi-line box that shows one line at a time.
            EXPECT_EQ(d.txtURL[i]->geometry().height(), platform::tw(360));
            EXPECT_EQ(d.txtTipText[i]->geometry().height(), platform::tw(360));
            for (blocks::TextArea *box : {d.txtURL[i], d.txtTipText[i]}) {
                press(box, Qt::Key_Home, Qt::ControlModifier);
                if (!box->Text().isEmpty())
                    expectLineShown(box, 0, "opened");
            }
            EXPECT_TRUE(d.txtURL[i]->isVisible());
            EXPECT_TRUE(d.txtURL[i]->verticalScrollBar()->isVisible()); // still the multi-line box
        }
        // the imported address, one whole line after the other
        expectLineShown(d.txtURL[3], 0, "imported");
        press(d.txtURL[3], Qt::Key_Down);
        expectLineShown(d.txtURL[3], 1, "imported");
        // Slot 1's boxes are typed into from empty, so the typing path is checked in a slot that
        // is otherwise untouched.
        expectEveryLineShown(d.txtURL[1], kTypedLink, "link");
        expectEveryLineShown(d.txtTipText[1], kTypedTip, "tip");
        saveShot(&d, QStringLiteral("scrolling_links_%1dpi").arg(qRound(d.logicalDpiY() * d.devicePixelRatioF())));
        d.cmdOK_Click();
    });
    // The imported address is written back as field 2, item 3, unchanged.
    EXPECT_EQ(field(2).value(3), link);
}

// The carousel's caption and link boxes follow the same rule.
TEST_F(CarouselTest, TheCaptionAndLinkBoxesShowWholeLines)
{
    open([&](frm网店轮播图设置 &d) {
        d.txtURL[0]->setText(QStringLiteral("http://item.marketplace.example/item.htm?id=2003&spm=a1z10.1-c.w4002-2003.8.6a7d"));
        d.txtTipText[0]->setText(QStringLiteral("春季新款纯棉长袖衬衫男士商务休闲修身衬衣 春季新款纯棉长袖衬衫男士商务休闲修身衬衣"));
        QApplication::processEvents();
        for (int i = 0; i < frm网店轮播图设置::kSlots; ++i) {
            SCOPED_TRACE(i);
            for (blocks::TextArea *box : {d.txtURL[i], d.txtTipText[i]}) {
                EXPECT_EQ(box->geometry().height(), platform::tw(450));
                press(box, Qt::Key_Home, Qt::ControlModifier);
                expectLineShown(box, 0, "opened");
            }
        }
        expectEveryLineShown(d.txtURL[0], d.txtURL[0]->Text(), "link");
        expectEveryLineShown(d.txtTipText[0], d.txtTipText[0]->Text(), "caption");
        // The appended text makes the typed link and caption longer than in the scrolling test, so
        // they wrap onto more lines.
        expectEveryLineShown(d.txtURL[1], kTypedLink + QStringLiteral("&spm=a1z10.1-c.w4002"), "typed link");
        expectEveryLineShown(d.txtTipText[1], kTypedTip + QStringLiteral(" 纯棉长袖衬衫 Men shirt 商务休闲"), "typed caption");
        saveShot(&d, QStringLiteral("carousel_links_%1dpi").arg(qRound(d.logicalDpiY() * d.devicePixelRatioF())));
    });
}

// ---- matching and related items ----

class ItemSlotsTest : public PicturePipelineTest {
protected:
    void TearDown() override
    {
        // Both item dialogs are unloaded and the workspace labels unbound, so counts from one test
        // do not show up in the next.
        frm搭配宝贝设置::unload();
        frm相关宝贝设置::unload();
        platform::flushUnloadedForms();
        platform::windows::remove(blocks::itemPickerName());
        core::workspace::unbindAll();
        PicturePipelineTest::TearDown();
    }
    // Panel position 0..4 differs from the target 300 x 200 in field 1; twenty-item lists.
    static QString record()
    {
        QString f[5];
        for (int i = 0; i < 20; ++i) {
            f[0] += QStringLiteral("u%1{,}").arg(i);
            f[1] += QStringLiteral("http://p/%1.jpg{,}").arg(i);
            f[2] += QStringLiteral("n%1{,}").arg(i);
            f[3] += QStringLiteral("%1.00{,}").arg(i);
            f[4] += QStringLiteral("r%1{,}").arg(i);
        }
        // Field 1 holds the target 300 x 200, while field 0 holds the panel's own numbers (160,
        // 160 and so on). Fields 5 to 9 each list twenty items: links, pictures, names, prices and
        // remarks. Fields 0 to 4 each start with CR LF.
        return QStringLiteral("\r\n160{,}160{,}5{,}6{,}7{,}</F>\r\n0{,}0{,}300{,}200{,}4{,}750{,}</F>\r\nm</F>\r\nrow</F>\r\nitem</F>\r\n")
               + f[0] + QStringLiteral("</F>\r\n") + f[1] + QStringLiteral("</F>\r\n") + f[2] + QStringLiteral("</F>\r\n") + f[3]
               + QStringLiteral("</F>\r\n") + f[4] + QStringLiteral("</F>");
    }
    static QStringList field(int f) { return gstrDlgPara(1).split(QStringLiteral("</F>")).value(f).split(QStringLiteral("{,}")); }
};

TEST_F(ItemSlotsTest, RemovingSlot3KeepsItems11To20AndCountsNameOrPicture)
{
    handOver(record());
    run<frm搭配宝贝设置>([&](frm搭配宝贝设置 &d) {
        blocks::ItemSlots &s = d.items;
        // The slot preview of a 300 x 200 picture fits 150 x 100 here.
        EXPECT_TRUE(readAll(blocks::SlotPreviewPage(0)).contains(QStringLiteral("width=\"150\" height=\"100\"")));
        env().messageBox.answers.push_back(platform::vbYes);
        // Index 2 is the third slot. Removing it moves the later slots of the first ten up, and
        // slot 9 is emptied.
        s.cmdDelPic_Click(2);
        EXPECT_EQ(s.txtName[2]->Text(), QStringLiteral("n3"));
        EXPECT_EQ(s.txtDPLY[8]->Text(), QStringLiteral("r9"));
        EXPECT_EQ(s.txtName[9]->Text(), QString());
        saveShot(&d, QStringLiteral("matching"));
        // Slots 0 to 7 emptied but for a name in slot 0 and a picture in slot 1.
        for (int i = 0; i < 10; ++i) {
            s.txtName[i]->setText(i == 0 ? QStringLiteral("only name") : QString());
            s.txtURL[i]->setText(QStringLiteral(" link "));
        }
        // Slots 3 to 10 emptied by removing slot 3 eight times.
        for (int i = 0; i < 8; ++i) {
            // After eight removals at index 2, slots 2 to 9 are empty. Once slot 1's name is
            // cleared, slot 0 keeps only a name and slot 1 only its picture, and the count reads
            // two items.
            env().messageBox.answers.push_back(platform::vbYes);
            s.cmdDelPic_Click(2);
        }
        s.txtName[1]->setText(QString());
        s.cmdOK_Click();
    });
    EXPECT_EQ(gstrDlgPara(0), QStringLiteral("1"));
    EXPECT_EQ(core::workspace::labDPBB.value(), QStringLiteral("已设置 2 个搭配宝贝。"));
    EXPECT_EQ(field(6).value(1), QStringLiteral("http://p/1.jpg"));
    EXPECT_EQ(field(5).value(0), QStringLiteral("http://link"));
    // Items 11 to 20 come back as they came; fields 0 to 4 keep their line breaks.
    EXPECT_EQ(field(7).mid(10, 10).join(QLatin1Char(',')), QStringLiteral("n10,n11,n12,n13,n14,n15,n16,n17,n18,n19"));
    EXPECT_EQ(field(9).value(19), QStringLiteral("r19"));
    EXPECT_TRUE(gstrDlgPara(1).startsWith(QStringLiteral("\r\n160{,}160{,}5{,}6{,}7{,}</F>\r\n0{,}0{,}300{,}200{,}4{,}750{,}</F>\r\nm</F>")));
    // The CR LF at the start of field 5 is not kept when the dialog rebuilds that field.
    EXPECT_FALSE(field(5).value(0).startsWith(QStringLiteral("\r\n")));
}

TEST_F(ItemSlotsTest, RelatedKeepsField9ComparesWithTheTargetAndAsksAfterANameEdit)
{
    const QString fit = localFile(QStringLiteral("fit.jpg"), imageBytes(300, 200, "JPG"));
    handOver(record());
    run<frm相关宝贝设置>([&](frm相关宝贝设置 &d) {
        blocks::ItemSlots &s = d.items;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("相关宝贝设置"));
        // The related dialog's preview of the same 300 x 200 picture is 100 x 66.
        EXPECT_TRUE(readAll(blocks::SlotPreviewPage(0)).contains(QStringLiteral("width=\"100\" height=\"66\"")));
        // A picture of the target size needs no prompt although the panel items differ.
        env().dialogs.openAnswers.push_back(fit);
        // The picture matches the target 300 x 200 from field 1, so no prompt appears even though
        // field 0's panel numbers differ.
        s.cmdSearchPic_Click(0);
        EXPECT_EQ(prompts, 0);
        EXPECT_EQ(s.labUploadPath[0]->text(), fit);
        env().messageBox.answers.push_back(platform::vbYes);
        s.cmdDelPic_Click(0);
        EXPECT_EQ(messages().value(0), QStringLiteral("您真的确定要移除这个搭配宝贝吗？"));
        saveShot(&d, QStringLiteral("related"));
        s.cmdOK_Click();
    });
    // Removing one of the first ten slots leaves nine items set. Field 9 comes back exactly as
    // handed over.
    EXPECT_EQ(core::workspace::labXGBB.value(), QStringLiteral("已设置 9 个相关宝贝。"));
    EXPECT_EQ(field(9), ItemSlotsTest::record().split(QStringLiteral("</F>")).value(9).split(QStringLiteral("{,}")));

    // A name edit alone makes the close ask.
    handOver(record());
    run<frm相关宝贝设置>([&](frm相关宝贝设置 &d) {
        d.items.txtName[4]->setText(QStringLiteral("new"));
        // Editing a name alone marks the dialog changed, so quitting asks about the edit.
        EXPECT_TRUE(d.items.changed());
        env().messageBox.answers.push_back(platform::vbNo);
        d.items.cmdQuit_Click();
    });
    EXPECT_EQ(messages().value(1), QStringLiteral("是否要把刚才的改动应用到模板中？"));
}

TEST_F(ItemSlotsTest, PickerConfirmWithoutARowEmptiesTheSlot)
{
    // The picker confirms but fills no row, so the other input parameters stay empty.
    platform::windows::add(blocks::itemPickerName(),
                           {[](int) { gstrInputPara(0) = QStringLiteral("1"); }, {}, [] { return false; }, [] { return true; }});
    handOver(record());
    run<frm搭配宝贝设置>([&](frm搭配宝贝设置 &d) {
        d.items.labUploadPath[3]->setText(QStringLiteral("/x.jpg"));
        d.items.cmdInputGoods_Click(3);
        // The slot is emptied, its pending picture is dropped and the dialog is marked changed.
        // The link and picture of slot 3 are written back empty, with no upload.
        EXPECT_EQ(d.items.txtName[3]->Text(), QString());
        EXPECT_EQ(d.items.labUploadPath[3]->text(), QString());
        EXPECT_TRUE(d.items.changed());
        d.items.cmdOK_Click();
    });
    EXPECT_EQ(uploads(), 0);
    EXPECT_EQ(field(6).value(3), QString());
    EXPECT_EQ(field(5).value(3), QString());
}

TEST_F(CarouselTest, TypedRecordSeparatorsAreRefusedBeforeAnyUpload)
{
    const QString p1 = localFile(QStringLiteral("one.png"), QByteArray(100, 'x'));
    open([&](frm网店轮播图设置 &d) {
        d.labUploadPath[0]->setText(p1);
        // A typed "{,}" would split the tip field, so OK is refused before any upload and the
        // dialog stays open.
        d.txtTipText[2]->setText(QStringLiteral("a{,}b"));
        d.cmdOK_Click();
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.cmdOK->isEnabled());
        EXPECT_EQ(messages().value(0), core::forbiddenSequenceMessage(QStringLiteral("{,}")));
        d.txtTipText[2]->setText(QStringLiteral("ab"));
        d.cmdOK_Click();
    });
    // After the fix, the single pending picture in slot 0 is uploaded once and the tip is written
    // back as "ab".
    EXPECT_EQ(uploads(), 1);
    EXPECT_EQ(field(4).value(2), QStringLiteral("ab"));
}

// ---- a file that is no picture ----

// Text under a picture's name, an empty file and a cut-off JPEG (wide enough to be cropped),
// chosen at each place that expects a picture: the item picture of an item-detail page (the
// workspace's "上传新图片" opens this dialog), a module's picture slot, the picture editor and the
// crop dialog's own background. Each is refused with a message naming the file; nothing is
// pending, nothing reaches the picture service, no crop is offered and nothing changes.
TEST_F(CarouselTest, AFileThatIsNoPictureIsRefusedWhereverAPictureIsExpected)
{
    QStringList files;
    // writeNonPictures writes files that are not pictures into installDir(). Only their paths are
    // used here.
    for (const auto &[label, path] : testsupport::writeNonPictures(installDir()))
        files << path;
    const QString addresses = QStringLiteral("http://a/0.jpg{,}http://a/1.jpg{,}");
    const QString sizes = QStringLiteral("500,500{,}400,300{,}");
    const QString texts = QStringLiteral("零{,}一{,}");
    struct Entry {
        const char *name;
        std::function<void(const QString &file)> choose; // chooses the file and checks that nothing changed
    };
    const Entry entries[] = {
        {"item picture", [&](const QString &file) {
             // ReDim(3) leaves indexes 0 to 3, which four assignments fill. The test then checks
             // that the dialog leaves all four values and gintDlgState alone.
             gstrPagePara.Erase();
             gstrPagePara.ReDim(3);
             gstrPagePara(0) = QStringLiteral("1");
             gstrPagePara(1) = addresses;
             gstrPagePara(2) = sizes;
             gstrPagePara(3) = texts;
             gintDlgState = 0;
             run<frm上传宝贝图片>([&](frm上传宝贝图片 &d) {
                 env().dialogs.openAnswers.push_back(file);
                 d.cmdSearchPic_Click();
                 EXPECT_EQ(d.txtPic->Text(), QString());
                 EXPECT_EQ(d.labUploadPath->text(), QString());
                 EXPECT_TRUE(d.imgView->isHidden());
                 d.cmdOK_Click();
             });
             // The page parameters and the dialog state are unchanged, because the refused file
             // never became the item picture.
             EXPECT_EQ(gstrPagePara.toList(), (QStringList{QStringLiteral("1"), addresses, sizes, texts}));
             EXPECT_EQ(gintDlgState, 0);
         }},
        {"module picture", [&](const QString &file) {
             open([&](frm网店轮播图设置 &d) {
                 env().dialogs.openAnswers.push_back(file);
                 d.cmdSearchPic_Click(0);
                 EXPECT_EQ(d.txtPic[0]->Text(), QString());
                 EXPECT_EQ(d.labUploadPath[0]->text(), QString());
                 EXPECT_FALSE(d.changed());
                 d.cmdOK_Click();
             });
             // Slot 0 keeps its original address after the refused pick.
             EXPECT_EQ(field(2).value(0), QStringLiteral("http://img.example/a0.jpg"));
         }},
        {"picture editor", [&](const QString &file) {
             frm图像编辑 &e = frm图像编辑::instance();
             const QString title = e.windowTitle();
             env().dialogs.openAnswers.push_back(file);
             e.tooPic_ButtonClick(QStringLiteral("Open"));
             // The editor shows no picture, no open path and its old title.
             EXPECT_TRUE(e.imgPic->picture().isNull());
             EXPECT_EQ(e.labOpenPath->text(), QString());
             EXPECT_EQ(e.windowTitle(), title);
             frm图像编辑::unload();
             platform::flushUnloadedForms();
         }},
        {"crop background", [&](const QString &file) {
             // Index 0 is set to "1", and index 1 must still read "0" after the refused
             // background. That shows nothing was taken.
             gstrImgPara.ReDim(3);
             gstrImgPara(0) = QStringLiteral("1");
             gstrImgPara(1) = QStringLiteral("0");
             gstrImgPara(2) = QStringLiteral("0");
             env().dialogs.openAnswers.push_back(file);
             frm选择背景::instance().cmdSearch_Click();
             EXPECT_TRUE(frm选择背景::exists());
             EXPECT_EQ(gstrImgPara(1), QStringLiteral("0"));
             frm选择背景::unload();
             platform::flushUnloadedForms();
         }},
    };
    for (const Entry &entry : entries) {
        for (const QString &file : files) {
            SCOPED_TRACE(std::string(entry.name) + " " + file.toStdString());
            // Shown messages and the server's records are cleared before each file, so each check
            // counts only what that one choice caused.
            env().messageBox.shown.clear();
            standIn.clearRecords();
            entry.choose(file);
            // Exactly one message appears, and it names the file. No upload, no size prompt and no
            // crop follow.
            EXPECT_EQ(messages(), QStringList{core::notPictureMessage(file)});
            EXPECT_EQ(uploads(), 0);
            EXPECT_FALSE(frm图片尺寸设置::exists());
            EXPECT_EQ(crops, 0);
        }
    }
    EXPECT_EQ(core::notPictureMessage(files[0]),
              QStringLiteral("错误！文件：") + files[0] + QStringLiteral(" 不是有效的图片文件，请您重新选择。"));
}
