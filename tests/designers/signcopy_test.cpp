// Baking the sign picture, uploading the sign's local pictures and copying the sign code,
// through the designer window against the in-process picture service.
#include "designer_fixture.h"
#include "sign_fixture.h"

#include "core/mainform.h"
#include "core/picturespace.h"
#include "designers/signedit.h"
#include "designers/signupload.h"
#include "platform/gui/pagesnapshot.h"
#include "platform/testing/fakes.h"
#include "tools/standin/picture_service.h"
#include "tests/support/standin_use.h"
#include "tools/standin/standin.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace signfixture;

namespace {

const QString kService = QStringLiteral("shopimgser001");
const QString kUpload = QStringLiteral("UploadFile03");

class SignCopyTest : public SignDesignerTest {
protected:
    void SetUp() override
    {
        SignDesignerTest::SetUp();
        // Cleared here and again in TearDown, so a test that sets the download flag does not carry
        // it into the next test.
        core::BindDownDirFlag({}, {});
        const standin::Account account = testsupport::pictureAccount(QStringLiteral("alice"), QStringLiteral("WWW2"));
        standIn.addAccount(account);
        standin::installPictureService(standIn);
        ASSERT_TRUE(standIn.start());
        proxy = std::make_unique<standin::ScopedProxy>(standIn);
        gstrUserInfo(0, 5) = account.passwordMd5;
        gstrUserInfo(0, 6) = account.hostLabel;
        gstrUserInfo(0, 7) = QStringLiteral("0");
        gstrUserInfo(0, 10) = account.user;
        gUserName = account.user;
        // A reply is a status, then a stamp, a folder and a file name, each ended by "{,}". This
        // one yields stamp s9 and the address kAddress.
        replies = {QStringLiteral("OK_0001_s9{,}f1{,}n1.jpg{,}")};
        standIn.setHandler(kService, kUpload, [this](const standin::Call &) {
            // Replies are taken in order, but the last one is kept and repeated, so a one-entry
            // list answers every upload the same way.
            const QString reply = replies.size() > 1 ? replies.takeFirst() : replies.first();
            return reply;
        });
        // Records each render request. On failure it sets the error and returns a null image;
        // otherwise it returns a blue image of exactly the requested size, which lets tests check
        // the size of the baked file.
        previous = platform::gui::setPageSnapshotter([this](const platform::gui::SnapshotRequest &r, QString *error) {
            requests.push_back(r);
            if (snapshotFails) {
                *error = QStringLiteral("no picture");
                return QImage();
            }
            QImage image(r.width, r.height, QImage::Format_RGB32);
            image.fill(Qt::blue);
            return image;
        });
        // The help window's show hook notes the mode and whether the copy button was enabled at
        // that moment.
        platform::windows::add(QStringLiteral("frm代码使用提示"), {[this](int mode) {
                                                              helpModes.push_back(mode);
                                                              copyEnabledDuringHelp = copyButton && copyButton->isEnabled();
                                                          },
                                                          {}, [] { return false; }, [] { return true; }});
        // The picture-space window reports itself loaded and counts each request to unload it.
        platform::windows::add(QStringLiteral("frmMyUploadFiles"), {{}, {}, [] { return true; }, [this] {
                                                                      ++spaceUnloads;
                                                                      return true;
                                                                  }});
    }
    void TearDown() override
    {
        platform::windows::remove(QStringLiteral("frm代码使用提示"));
        platform::windows::remove(QStringLiteral("frmMyUploadFiles"));
        platform::gui::setPageSnapshotter(previous);
        proxy.reset();
        standIn.stop();
        core::BindDownDirFlag({}, {});
        gstrDirInfo = StrArray();
        SignDesignerTest::TearDown();
    }

    QList<standin::Call> uploads() const
    {
        QList<standin::Call> out;
        for (const standin::Call &c : standIn.calls())
            if (c.operation == kUpload)
                out << c;
        return out;
    }
    QString temp(const QString &name) const { return core::paths::join(core::paths::userTempDir(gstrUserPath), name); }
    // Saves a 20 by 10 green PNG under the given name in the user temp folder, whatever extension
    // the name carries, and returns its path.
    QString localPicture(const QString &name)
    {
        QImage image(20, 10, QImage::Format_RGB32);
        image.fill(Qt::green);
        const QString path = temp(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    // Marks a pending-upload row as waiting for the local file. In these tests, row 0 is the baked
    // picture, row 1 the background, row 2 the background animation, and rows 3 onward are
    // foreground animations 1 onward.
    void flag(frm店铺招牌设置 &f, int row, const QString &path)
    {
        f.rec.mstrPendingUpload(row, 0) = QStringLiteral("1");
        f.rec.mstrPendingUpload(row, 1) = path;
        f.rec.mstrPendingUpload(row, 2).clear();
    }
    int messagesWith(const QString &text)
    {
        int n = 0;
        // Each message adds one when its text contains the given text, so the result counts
        // messages, not occurrences.
        for (const auto &m : env().messageBox.shown)
            n += m.text.contains(text);
        return n;
    }

    standin::StandIn standIn;
    std::unique_ptr<standin::ScopedProxy> proxy;
    QStringList replies;
    platform::gui::PageSnapshotter previous;
    std::vector<platform::gui::SnapshotRequest> requests;
    bool snapshotFails = false;
    std::vector<int> helpModes;
    QPushButton *copyButton = nullptr;
    bool copyEnabledDuringHelp = true;
    int spaceUnloads = 0;
};

// The space address built from the default reply's folder f1 and file n1.jpg under the account's
// space.
const QString kAddress = QStringLiteral("http://img2.kestrune.example/space/alice/f1/n1.jpg");

} // namespace

TEST_F(SignCopyTest, CopyBakesUploadsAndCopiesTheCodeOnce)
{
    open(record(), [&](frm店铺招牌设置 &f) {
        copyButton = f.cmdCopyCode;
        // The 150 mode with the first guide line shown, so the test can see the bake clear the
        // line and hide the strip.
        f.optHMode[0]->setChecked(true);
        f.optHMode_Click(0);
        f.chkShowViewLine[0]->setChecked(true);
        ASSERT_TRUE(f.picViewLineZ[0]->isVisibleTo(f.picView));
        std::vector<size_t> rendersAtNotice;
        // Runs as each message box opens, so it sees the window at that moment. The render count
        // noted there shows whether the notice came before the render.
        env().messageBox.onShow = [&](const platform::fakes::ShownMessage &m) {
            if (m.text == frm店铺招牌设置::bakeNotice()) {
                // The notice comes after the guide lines were cleared, before the render.
                EXPECT_FALSE(f.chkShowViewLine[0]->isChecked());
                rendersAtNotice.push_back(requests.size());
            }
        };
        f.cmdCopyCode_Click();

        ASSERT_EQ(messagesWith(frm店铺招牌设置::bakeNotice()), 1);
        EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbInformation);
        EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示"));
        // The text-layer page was rendered by itself at the sign's size.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_TRUE(requests[0].address.endsWith(QStringLiteral("picview1.html")));
        EXPECT_EQ(requests[0].width, 950);
        EXPECT_EQ(requests[0].height, 150);
        EXPECT_FALSE(requests[0].script.isEmpty());
        const QImage baked(temp(QStringLiteral("signtemp.jpg")));
        EXPECT_EQ(baked.size(), QSize(950, 150));
        EXPECT_TRUE(QFile::exists(temp(QStringLiteral("webpic.tmp"))));

        const QList<standin::Call> calls = uploads();
        ASSERT_EQ(calls.size(), 1);
        // values.mid(3, 5) takes upload arguments 3 to 7: the album "wwwshop", "0", an empty
        // entry, the extension ".jpg" and the picture's caption.
        EXPECT_EQ(calls[0].values.mid(3, 5), (QStringList{QStringLiteral("wwwshop"), QStringLiteral("0"), QString(),
                                                         QStringLiteral(".jpg"), QStringLiteral("店铺招牌背景图")}));
        // The reply's address replaces the baked picture entry, row 0 leaves the pending list,
        // stamp s9 reaches the account row and the space window is unloaded once.
        EXPECT_EQ(f.rec.mstrSignPicture[4], kAddress);
        EXPECT_EQ(f.rec.mstrPendingUpload(0, 0), QString());
        EXPECT_EQ(gstrUserInfo(0, 7), QStringLiteral("s9"));
        EXPECT_EQ(spaceUnloads, 1);

        const QString code = env().clipboard.text();
        // The baked address follows a ">" in the copied code, so it replaced the TABLE_GIF marker
        // inside the cell.
        EXPECT_TRUE(code.contains(QStringLiteral(">") + kAddress)) << code.toStdString();
        EXPECT_FALSE(code.contains(QStringLiteral("{*TABLE_GIF*}")));
        EXPECT_EQ(helpModes, std::vector<int>{platform::windows::modal});
        // The copy button was disabled while the help window was shown modally, and it is enabled
        // again afterwards.
        EXPECT_FALSE(copyEnabledDuringHelp);
        EXPECT_TRUE(f.cmdCopyCode->isEnabled());
        EXPECT_FALSE(f.picNetToService->isVisible());
        EXPECT_FALSE(f.chkShowViewLine[0]->isChecked());
        EXPECT_FALSE(f.picViewLineZ[0]->isVisibleTo(f.picView));
        EXPECT_FALSE(f.picTBDH->isVisibleTo(f.picView)); // the 150 mode
        EXPECT_EQ(f.picSign->y(), 10);
        EXPECT_TRUE(f.picSign->isVisibleTo(f.picView));

        // Nothing changed since: a second copy neither bakes nor uploads.
        f.cmdCopyCode_Click();
        EXPECT_EQ(requests.size(), 1u);
        EXPECT_EQ(uploads().size(), 1);
        EXPECT_EQ(env().clipboard.text(), code);
        EXPECT_EQ(helpModes.size(), 2u);

        // The site address is part of the baked picture: changing it bakes again.
        f.rec.mstrSiteOptions[2] = QStringLiteral("网址：");
        f.cmdCopyCode_Click();
        EXPECT_EQ(requests.size(), 2u);
        EXPECT_EQ(uploads().size(), 2);
        // One notice per bake, each one before its own render: zero requests before the first and
        // one before the second.
        EXPECT_EQ(rendersAtNotice, (std::vector<size_t>{0, 1}));
    });
}

TEST_F(SignCopyTest, TheHeight120ModeShowsTheStripAgainAfterTheBake)
{
    open(record(), [&](frm店铺招牌设置 &f) {
        // BakeSignPicture on its own queues the baked file in row 0 without uploading it. In the
        // 120 mode the strip is shown again once the bake is done.
        f.optHMode[1]->setChecked(true);
        f.optHMode_Click(1);
        EXPECT_TRUE(f.BakeSignPicture());
        EXPECT_TRUE(f.picTBDH->isVisibleTo(f.picView));
        EXPECT_EQ(f.rec.mstrPendingUpload(0, 0), QStringLiteral("1"));
        EXPECT_EQ(f.rec.mstrPendingUpload(0, 1), temp(QStringLiteral("signtemp.jpg")));
    });
}

TEST_F(SignCopyTest, AFailedBakeIsReportedAndGivesNoCode)
{
    open(record(), [&](frm店铺招牌设置 &f) {
        // The render fails while a local background waits in row 1. The clipboard is preset so the
        // test can see that nothing replaced its text.
        snapshotFails = true;
        const QString background = localPicture(QStringLiteral("back.png"));
        f.rec.mstrSignPicture[2] = background;
        flag(f, 1, background);
        env().clipboard.setText(QStringLiteral("before"));
        f.cmdCopyCode_Click();

        EXPECT_EQ(messagesWith(QStringLiteral("遇到意外错误！")), 1);
        for (const auto &m : env().messageBox.shown)
            if (m.text == QStringLiteral("遇到意外错误！")) {
                EXPECT_EQ(m.icon(), platform::vbCritical);
                EXPECT_EQ(m.title, QStringLiteral("提示"));
            }
        EXPECT_EQ(f.rec.mstrPendingUpload(0, 0), QString()); // row 0 untouched
        EXPECT_FALSE(QFile::exists(temp(QStringLiteral("signtemp.jpg"))));
        // The run went on with the background picture.
        ASSERT_EQ(uploads().size(), 1);
        EXPECT_EQ(f.rec.mstrSignPicture[2], kAddress);
        EXPECT_EQ(f.picSign->y(), 10);
        // No code, no help window; the copy command can be used again.
        EXPECT_EQ(env().clipboard.text(), QStringLiteral("before"));
        EXPECT_TRUE(helpModes.empty());
        EXPECT_TRUE(f.cmdCopyCode->isEnabled());
    });
}

TEST_F(SignCopyTest, ForegroundRowsShowTheirNumberAndTheStampGoesToTheAccount)
{
    open(record(), [&](frm店铺招牌设置 &f) {
        flag(f, 3, localPicture(QStringLiteral("a.gif")));
        flag(f, 5, localPicture(QStringLiteral("c.gif")));
        QStringList statuses;
        // Notes the status caption at each upload and answers with a numbered file, so the first
        // upload gets a1.gif and the second a2.gif. The lowercase "ok" is accepted too.
        standIn.setHandler(kService, kUpload, [&](const standin::Call &) {
            statuses << f.labStatus->text();
            return QStringLiteral("ok_0001_s7{,}f{,}a%1.gif{,}").arg(statuses.size());
        });
        // Rows 3 and 5 are animations 1 and 3, that is foreAnim rows 0 and 2, and the status names
        // them by that number.
        EXPECT_TRUE(f.UploadSignPictures(0));
        EXPECT_EQ(statuses, (QStringList{QStringLiteral("正在上传第1张前景动画图片..."), QStringLiteral("正在上传第3张前景动画图片...")}));
        EXPECT_EQ(f.rec.mstrForeAnim(0, 1), QStringLiteral("http://img2.kestrune.example/space/alice/f/a1.gif"));
        EXPECT_EQ(f.rec.mstrForeAnim(2, 1), QStringLiteral("http://img2.kestrune.example/space/alice/f/a2.gif"));
        EXPECT_EQ(gstrUserInfo(0, 7), QStringLiteral("s7"));
        // Two uploads wrote their stamp to the account row, and the space window was unloaded for
        // each.
        EXPECT_EQ(spaceUnloads, 2);
        EXPECT_TRUE(env().messageBox.shown.empty());
    });
}

TEST_F(SignCopyTest, ARefusalWritesBackWhatWentUpAndTellsTheUser)
{
    open(record(), [&](frm店铺招牌设置 &f) {
        const QString oldBaked = QStringLiteral("http://img2.kestrune.example/space/alice/old/s.jpg");
        f.rec.mstrSignPicture[4] = oldBaked;
        const QString background = localPicture(QStringLiteral("back.png"));
        f.rec.mstrSignPicture[2] = background;
        // Records the current picture values, so the bake step finds nothing changed and row 0 is
        // sent from the flagged local file instead.
        designers::FillBakedSnapshot(f.rec); // nothing to bake
        flag(f, 0, localPicture(QStringLiteral("signtemp.jpg")));
        flag(f, 1, background);
        const QString animation = localPicture(QStringLiteral("t.gif"));
        f.rec.mstrSignOptions[4] = animation;
        flag(f, 2, animation);
        replies = {QStringLiteral("OK_0001_s1{,}f{,}s.jpg{,}"), QStringLiteral("OK_0001_s2{,}f{,}b.png{,}"),
                   QStringLiteral("error_0005")};

        EXPECT_FALSE(f.UploadSignPictures(1));
        EXPECT_TRUE(requests.empty());
        EXPECT_EQ(uploads().size(), 3);
        EXPECT_EQ(f.rec.mstrSignPicture[4], QStringLiteral("http://img2.kestrune.example/space/alice/f/s.jpg"));
        EXPECT_EQ(f.rec.mstrSignPicture[2], QStringLiteral("http://img2.kestrune.example/space/alice/f/b.png"));
        // The refused row keeps its local path and its pending flag. The stamp is the one from the
        // last accepted upload, s2.
        EXPECT_EQ(f.rec.mstrSignOptions[4], animation);
        EXPECT_EQ(f.rec.mstrPendingUpload(0, 0), QString());
        EXPECT_EQ(f.rec.mstrPendingUpload(2, 0), QStringLiteral("1"));
        EXPECT_EQ(gstrUserInfo(0, 7), QStringLiteral("s2"));
        // The snapshot was taken from the written values: nothing to bake next time.
        EXPECT_FALSE(designers::IsSignPictureChanged(f.rec));
        ASSERT_EQ(env().messageBox.shown.size(), 1u);
        // One message for the refused row, its text ending in a bare carriage return.
        EXPECT_EQ(env().messageBox.shown[0].text, QStringLiteral("店铺招牌背景动画图上传失败！\r"));
        EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("提示"));

        // The next run sends only what is left.
        replies = {QStringLiteral("OK_0001_s3{,}f{,}t.gif{,}")};
        EXPECT_TRUE(f.UploadSignPictures(0));
        EXPECT_EQ(uploads().size(), 4);
        EXPECT_EQ(f.rec.mstrSignOptions[4], QStringLiteral("http://img2.kestrune.example/space/alice/f/t.gif"));
    });
}

TEST_F(SignCopyTest, TheStampGoesToTheAlbumRowWhenTheListIsDownloaded)
{
    // The download flag is set and the album list holds "wwwshop" in row 1. The stamp then goes to
    // that album row and the list is saved as F01.dat under data, while the account row and the
    // space window stay untouched.
    core::SetDownDirFlag(QStringLiteral("1"));
    gstrDirInfo = StrArray::table(2, 8);
    gstrDirInfo(0, 0) = QStringLiteral("other");
    gstrDirInfo(1, 0) = QStringLiteral("wwwshop");
    QDir().mkpath(core::paths::join(gstrUserPath, QStringLiteral("data")));
    open(record(), [&](frm店铺招牌设置 &f) {
        flag(f, 3, localPicture(QStringLiteral("a.gif")));
        EXPECT_TRUE(f.UploadSignPictures(0));
        EXPECT_EQ(gstrDirInfo(1, 6), QStringLiteral("s9"));
        EXPECT_EQ(gstrUserInfo(0, 7), QStringLiteral("0"));
        EXPECT_EQ(spaceUnloads, 0);
        EXPECT_TRUE(QFile::exists(core::paths::join(gstrUserPath, QStringLiteral("data\\F01.dat"))));
    });
}

TEST_F(SignCopyTest, WithoutTheSignCodeTheClipboardHoldsThePictureAlone)
{
    auto c = cells();
    // Cell 0 with its fourth entry "0" and no later entries makes the template not use the sign
    // code. The copy still bakes and uploads, then puts only the img tag on the clipboard.
    c[0] = items({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("0")});
    open(join(c), [&](frm店铺招牌设置 &f) {
        f.cmdCopyCode_Click();
        EXPECT_EQ(env().clipboard.text(), QStringLiteral("<img src=\"") + kAddress + QStringLiteral("\" />"));
    });
}

TEST_F(SignCopyTest, ALocalAnimationLeftAfterAFailedUploadGivesNoCode)
{
    open(record(), [&](frm店铺招牌设置 &f) {
        const QString animation = localPicture(QStringLiteral("a.gif"));
        // The animation is also foreground row 0's picture, and the second reply refuses its
        // upload, so a local path would stay in the code. The copy stops with no clipboard text
        // and no help window, though the baked picture did go up.
        f.rec.mstrForeAnim(0, 1) = animation;
        flag(f, 3, animation);
        replies = {QStringLiteral("OK_0001_s9{,}f1{,}n1.jpg{,}"), QStringLiteral("Error_0000")};
        f.cmdCopyCode_Click();
        EXPECT_EQ(messagesWith(QStringLiteral("店铺招牌前景动画图上传失败！")), 1);
        EXPECT_EQ(f.rec.mstrSignPicture[4], kAddress);
        EXPECT_TRUE(env().clipboard.text().isEmpty());
        EXPECT_TRUE(helpModes.empty());
    });
}
