#include "tests/core/picturespace_fixture.h"

#include "core/fileio.h"
#include "core/recordtext.h"
#include "platform/error.h"
#include "core/tablestore.h"

#include <QBuffer>
#include <QImage>

using testsupport::randomBytes;
using testsupport::readBytes;

namespace {

QByteArray pngBytes(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QString userFile(const QString &rel) { return core::paths::join(gstrUserPath, rel); }

} // namespace

// ---- upload ----------------------------------------------------------------------------------

TEST_F(PictureServiceTest, UploadRefusesMissingFilesAndOtherTypesLocally)
{
    const QString description = QStringLiteral("x");
    EXPECT_EQ(core::UploadFileToSpace(userFile(QStringLiteral("none.jpg")), QStringLiteral("wwwshop"),
                                      QStringLiteral("0"), QString(), description),
              core::uploadNoFileAnswer());
    // The missing file is reported before the type is looked at.
    EXPECT_EQ(core::UploadFileToSpace(userFile(QStringLiteral("none.jpeg")), QStringLiteral("wwwshop"),
                                      QStringLiteral("0"), QString(), description),
              core::uploadNoFileAnswer());
    // Exact membership of the five extensions: ".jpeg" and a tail that merely occurs inside the
    // list of types are refused.
    for (const char *name : {"pic.jpeg", "pic.jpg|", "pic.txt", "jpg"}) {
        const QString path = localFile(QString::fromLatin1(name), "abc");
        EXPECT_EQ(core::UploadFileToSpace(path, QStringLiteral("wwwshop"), QStringLiteral("0"), QString(), description),
                  core::uploadBadTypeAnswer())
            << name;
    }
    // Blanks around the path are removed to find the file, but the extension is the last four
    // characters of the path as given: a trailing blank makes it "jpg ".
    const QString existing = localFile(QStringLiteral("pic.jpg"), "abc");
    EXPECT_EQ(core::UploadFileToSpace(existing + QStringLiteral(" "), QStringLiteral("wwwshop"), QStringLiteral("0"),
                                      QString(), description),
              core::uploadBadTypeAnswer());
    EXPECT_EQ(callsOf(QStringLiteral("UploadFile03")), 0);
    EXPECT_TRUE(env().messageBox.shown.empty());
}

TEST_F(PictureServiceTest, UploadSendsExactlyTheFileWithTheNineArgumentsInOrder)
{
    const QByteArray bytes = randomBytes(997, 7) + QByteArray(3, '\0'); // zero bytes at the end too
    ASSERT_EQ(bytes.size(), 1000);
    // Leading blanks are removed; the extension is compared after lower-casing.
    const QString path = localFile(QStringLiteral("Pic.JPG"), bytes);
    const QString description = QStringLiteral("网店装修素材");
    const QString answer = core::UploadFileToSpace(QStringLiteral("  ") + path,
                                                   QStringLiteral("wwwshop"), QStringLiteral("0"), QString(),
                                                   description);
    ASSERT_TRUE(answer.startsWith(QStringLiteral("OK_0001_"))) << testsupport::show(answer);

    const QList<standin::Call> calls = standIn.calls();
    ASSERT_EQ(calls.size(), 1);
    const standin::Call &c = calls[0];
    EXPECT_EQ(c.host, QStringLiteral("img7.kestrune.example"));
    EXPECT_EQ(c.names, standIn.parameterNames(QStringLiteral("shopimgser001"), QStringLiteral("UploadFile03")));
    ASSERT_EQ(c.count(), 9);
    EXPECT_EQ(c.values.mid(0, 8),
              (QStringList{QStringLiteral("alice"), QString::fromLatin1(kCredential), QStringLiteral("WWW7"),
                           QStringLiteral("wwwshop"), QStringLiteral("0"), QString(), QStringLiteral(".jpg"),
                           description}));
    EXPECT_EQ(c.bytes(8), bytes);

    const std::optional<core::UploadedPicture> item = core::ReadUploadAnswer(answer);
    ASSERT_TRUE(item);
    EXPECT_EQ(item->stamp, space->albumStamp(QStringLiteral("alice"), QStringLiteral("wwwshop")));
    const QList<standin::PictureSpace::Picture> stored = space->pictures(QStringLiteral("alice"), QStringLiteral("wwwshop"));
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].bytes, bytes);

    // The public address the program builds serves exactly those bytes.
    const QString address = core::PictureAddress(item->folder, item->fileName);
    EXPECT_EQ(address, QStringLiteral("http://img7.kestrune.example/space/alice/") + item->folder + QLatin1Char('/')
                           + item->fileName);
    EXPECT_EQ(address, stored[0].address);
    const QString copy = userFile(QStringLiteral("copy.bin"));
    EXPECT_TRUE(core::DownloadUrlToFile(address, copy));
    EXPECT_EQ(readBytes(copy), bytes);
    EXPECT_TRUE(env().messageBox.shown.empty());
}

TEST_F(PictureServiceTest, UploadedPictureHasItsThumbnailAtBothAddresses)
{
    const QString path = localFile(QStringLiteral("red.png"), pngBytes(300, 150));
    const QString answer = core::UploadFileToSpace(path, QStringLiteral("WWWGOODS"), QStringLiteral("0"), QString(),
                                                   QStringLiteral("d"));
    const std::optional<core::UploadedPicture> item = core::ReadUploadAnswer(answer);
    ASSERT_TRUE(item) << testsupport::show(answer);
    const QString address = core::PictureAddress(item->folder, item->fileName);
    EXPECT_EQ(core::ThumbnailAddress(address), address + QStringLiteral(".png"));

    const QString thumb = userFile(QStringLiteral("t.dat"));
    for (const QString &url : {core::ThumbnailAddress(address), address + QStringLiteral(".jpg")}) {
        ASSERT_TRUE(core::DownloadUrlToFile(url, thumb)) << testsupport::show(url);
        const QImage image = QImage::fromData(readBytes(thumb));
        EXPECT_EQ(image.width(), 120);
        EXPECT_EQ(image.height(), 60);
    }
}

TEST_F(PictureServiceTest, UploadFailuresAnswerError0000AndShowNothing)
{
    const QString path = localFile(QStringLiteral("p.gif"), "GIF89a");
    standIn.stop();
    EXPECT_EQ(core::UploadFileToSpace(path, QStringLiteral("wwwshop"), QStringLiteral("0"), QString(), QString()),
              QStringLiteral("Error_0000"));
    EXPECT_EQ(netErrors, 0);
    EXPECT_TRUE(env().messageBox.shown.empty());

    // Without a login record there is no account to call with.
    gstrUserInfo = StrArray();
    EXPECT_EQ(core::UploadFileToSpace(path, QStringLiteral("wwwshop"), QStringLiteral("0"), QString(), QString()),
              QStringLiteral("Error_0000"));
}

TEST_F(PictureServiceTest, ServiceRefusalsComeBackUnchanged)
{
    const QString path = localFile(QStringLiteral("p.bmp"), "BM");
    standIn.setAnswer(QStringLiteral("shopimgser001"), QStringLiteral("UploadFile03"), QStringLiteral("ERROR_0004"));
    EXPECT_EQ(core::UploadFileToSpace(path, QStringLiteral("wwwshop"), QStringLiteral("0"), QString(), QString()),
              QStringLiteral("ERROR_0004"));
    EXPECT_FALSE(core::ReadUploadAnswer(QStringLiteral("ERROR_0004")));
    // The upload windows compare the prefix without regard to case.
    const std::optional<core::UploadedPicture> item = core::ReadUploadAnswer(QStringLiteral("ok_0001_s{,}f{,}n.jpg{,}"));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->stamp, QStringLiteral("s"));
    EXPECT_EQ(item->folder, QStringLiteral("f"));
    EXPECT_EQ(item->fileName, QStringLiteral("n.jpg"));
    EXPECT_FALSE(core::ReadUploadAnswer(QStringLiteral("OK_0001_s{,}f{,}")));
    // The designers remove every "OK_0001_" (in any letter case) before the split.
    const QString inside = QStringLiteral("OK_0001_s{,}fOK_0001_{,}n.jpg{,}");
    EXPECT_EQ(core::ReadUploadAnswer(inside)->folder, QStringLiteral("fOK_0001_"));
    const auto every = core::ReadUploadAnswer(inside, core::UploadPrefix::Every);
    ASSERT_TRUE(every);
    EXPECT_EQ(every->folder, QStringLiteral("f"));
    EXPECT_EQ(every->stamp, QStringLiteral("s"));
    EXPECT_EQ(core::ReadUploadAnswer(QStringLiteral("ok_0001_s{,}f{,}Ok_0001_n.jpg{,}"), core::UploadPrefix::Every)->fileName,
              QStringLiteral("n.jpg"));
}

// ---- album list --------------------------------------------------------------------------------

TEST_F(PictureServiceTest, AlbumListIsDownloadedOnceAfterLoginThenReadFromItsCache)
{
    // A cache from an earlier run whose stamp matches: the first call after login downloads all
    // the same.
    core::WriteTextFileEnciphered(QStringLiteral("old</F><//R>DirInfo<///T>"), core::paths::albumListCacheFile(gstrUserPath));
    core::WriteTextFileEnciphered(QStringLiteral("0</F><//R>DirTime<///T>"), core::paths::albumListStampFile(gstrUserPath));
    ASSERT_EQ(core::DownDirFlag(), QStringLiteral("0"));

    EXPECT_TRUE(core::LoadDirInfo());
    EXPECT_EQ(callsOf(QStringLiteral("GetDirInfo")), 1);
    EXPECT_EQ(core::DownDirFlag(), QStringLiteral("1"));
    ASSERT_EQ(gstrDirInfo.rows(), 2);
    EXPECT_EQ(gstrDirInfo(0, 0), QStringLiteral("wwwshop"));
    EXPECT_EQ(gstrDirInfo(1, 0), QStringLiteral("wwwgoods"));
    EXPECT_EQ(gstrDirInfo(0, 6), space->albumStamp(QStringLiteral("alice"), QStringLiteral("wwwshop")));
    // The caches: the unescaped answer with both tables, and the account stamp.
    const QString cached = core::ReadDatFileText(core::paths::albumListCacheFile(gstrUserPath));
    EXPECT_TRUE(cached.endsWith(QStringLiteral("HomeAlbum<///T>"))) << testsupport::show(cached);
    EXPECT_EQ(core::ParseTable(QStringLiteral("DirInfo"), cached), gstrDirInfo);
    EXPECT_EQ(core::ReadDatFileText(core::paths::albumListStampFile(gstrUserPath)),
              QStringLiteral("0</F><//R>DirTime<///T>"));

    // Same stamp: no call, the same table from the cache.
    const StrArray first = gstrDirInfo;
    gstrDirInfo = StrArray();
    EXPECT_FALSE(core::LoadDirInfo());
    EXPECT_EQ(callsOf(QStringLiteral("GetDirInfo")), 1);
    EXPECT_EQ(gstrDirInfo, first);

    // A new account stamp: downloaded again and recorded.
    gstrUserInfo(0, 7) = QStringLiteral("20260102");
    EXPECT_TRUE(core::LoadDirInfo());
    EXPECT_EQ(callsOf(QStringLiteral("GetDirInfo")), 2);
    EXPECT_EQ(core::ReadDatFileText(core::paths::albumListStampFile(gstrUserPath)),
              QStringLiteral("20260102</F><//R>DirTime<///T>"));

    // A missing stamp file means a download too.
    QFile::remove(core::paths::albumListStampFile(gstrUserPath));
    EXPECT_TRUE(core::LoadDirInfo());
    EXPECT_EQ(callsOf(QStringLiteral("GetDirInfo")), 3);
    EXPECT_TRUE(env().messageBox.shown.empty());
}

// The album list's stamp names the list in its cache file, so it is written only once that file
// is in place: a list that could not be stored is downloaded again next time.
TEST_F(PictureServiceTest, AlbumListStampIsWrittenOnlyAfterItsCacheFile)
{
    const QString listFile = core::paths::albumListCacheFile(gstrUserPath);
    const QString stampFile = core::paths::albumListStampFile(gstrUserPath);
    QStringList replaced;
    core::fileio::setFailureHook([&](core::fileio::WriteStep step, const QString &path) {
        if (step == core::fileio::WriteStep::Rename)
            replaced << path;
    });
    ASSERT_TRUE(core::LoadDirInfo());
    EXPECT_EQ(replaced, (QStringList{listFile, stampFile}));

    // A new stamp whose list cannot be stored: the old stamp stays, and the list is fetched again.
    gstrUserInfo(0, 7) = QStringLiteral("20260103");
    core::fileio::setFailureHook([&](core::fileio::WriteStep step, const QString &path) {
        if (step == core::fileio::WriteStep::Write && path == listFile)
            throw platform::VbError(platform::errDiskFull);
    });
    EXPECT_TRUE(core::LoadDirInfo());
    core::fileio::setFailureHook({});
    EXPECT_EQ(core::ReadDatFileText(stampFile), QStringLiteral("0</F><//R>DirTime<///T>"));
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].text, core::writeFailedMessage());
    EXPECT_TRUE(core::LoadDirInfo());
    EXPECT_EQ(callsOf(QStringLiteral("GetDirInfo")), 3);
    EXPECT_EQ(core::ReadDatFileText(stampFile), QStringLiteral("20260103</F><//R>DirTime<///T>"));
}

// A picture service that never answers, or trickles its answer, ends as a failed call by the
// time-out for it: the readers show their message, the upload answers its failure text; a
// description that never comes ends in the network-error window. Only the transfer that meets the
// fault gets short limits, and a trickle's idle limit is one only a hang reaches, so a busy machine
// ends nothing early.
TEST_F(PictureServiceTest, StalledServiceCallsEndWithTheirOutcome)
{
    const platform::http::Timeouts stallLimits{2000, 1000};
    const QString service = QStringLiteral("shopimgser001");
    standIn.setTrickle(1, 50);
    const QString picture = localFile(QStringLiteral("a.jpg"), "jpeg bytes");
    const struct {
        standin::Fault fault;
        platform::http::Timeouts limits; // the calls'
        QString because;                 // the error of the transfer that ended the call
    } cases[] = {
        {standin::Fault::Stall, stallLimits, QStringLiteral("no data moved for 1000 ms")},
        {standin::Fault::Trickle, testsupport::slowRuleLimits(),
         QStringLiteral("fewer than 1000 bytes per second moved for 1000 ms")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.fault));
        const testsupport::TransferLimitsFor callLimits("POST", service, c.limits);
        env().messageBox.shown.clear();
        core::SetDownDirFlag(QStringLiteral("0"));
        standIn.setOperationFault(service, QStringLiteral("GetDirInfo"), c.fault);
        standIn.setOperationFault(service, QStringLiteral("UploadFile03"), c.fault);
        EXPECT_FALSE(core::LoadDirInfo());
        EXPECT_EQ(platform::http::lastTransfer().error, c.because);
        ASSERT_EQ(env().messageBox.shown.size(), 1u);
        EXPECT_EQ(env().messageBox.shown[0].text, core::readerErrorMessage());
        EXPECT_EQ(netErrors, 0);
        EXPECT_EQ(core::UploadFileToSpace(picture, QStringLiteral("wwwshop"), QString(), QString(), QString()),
                  core::uploadFailedAnswer());
        EXPECT_EQ(platform::http::lastTransfer().error, c.because);
    }
    standIn.clearFaults();
    standIn.setDescriptionFault(service, standin::Fault::Stall);
    const testsupport::TransferLimitsFor descriptionLimits("GET", service, stallLimits);
    env().messageBox.shown.clear();
    EXPECT_FALSE(core::LoadDirInfo());
    EXPECT_EQ(platform::http::lastTransfer().error, QStringLiteral("no data moved for 1000 ms"));
    EXPECT_EQ(netErrors, 1);
    EXPECT_TRUE(env().messageBox.shown.empty());
}

TEST_F(PictureServiceTest, RefusedAlbumListShowsTheMessageAndReadsTheCache)
{
    ASSERT_TRUE(core::LoadDirInfo());
    const StrArray downloaded = gstrDirInfo;
    core::SetDownDirFlag(QStringLiteral("0"));
    standIn.setAnswer(QStringLiteral("shopimgser001"), QStringLiteral("GetDirInfo"), QStringLiteral("Error_0002"));
    gstrDirInfo = StrArray::table(1, 1);

    EXPECT_FALSE(core::LoadDirInfo());
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].text, core::dirInfoRefusedMessage());
    EXPECT_EQ(env().messageBox.shown[0].title, core::readerMessageTitle());
    EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbInformation);
    EXPECT_EQ(gstrDirInfo, downloaded);
    EXPECT_EQ(core::DownDirFlag(), QStringLiteral("0"));

    // Without a cache the table keeps what it held.
    QFile::remove(core::paths::albumListCacheFile(gstrUserPath));
    gstrDirInfo = StrArray::fromList({QStringLiteral("kept")});
    EXPECT_FALSE(core::LoadDirInfo());
    EXPECT_EQ(gstrDirInfo, StrArray::fromList({QStringLiteral("kept")}));
    EXPECT_EQ(netErrors, 0);
}

TEST_F(PictureServiceTest, AlbumListTransportFailureOpensTheNetworkErrorWindowOnly)
{
    ASSERT_TRUE(core::LoadDirInfo());
    core::SetDownDirFlag(QStringLiteral("0"));
    const StrArray before = StrArray::fromList({QStringLiteral("before")});
    gstrDirInfo = before;
    standIn.stop();

    EXPECT_FALSE(core::LoadDirInfo());
    EXPECT_EQ(netErrors, 1);
    EXPECT_TRUE(env().messageBox.shown.empty());
    // The cache is not read after a transport failure.
    EXPECT_EQ(gstrDirInfo, before);
    EXPECT_EQ(core::DownDirFlag(), QStringLiteral("0"));
}

TEST_F(PictureServiceTest, DamagedAlbumListAnswerKeepsTablesAndCaches)
{
    ASSERT_TRUE(core::LoadDirInfo());
    const StrArray before = gstrDirInfo;
    const QByteArray cacheBefore = readBytes(core::paths::albumListCacheFile(gstrUserPath));
    core::SetDownDirFlag(QStringLiteral("0"));
    // A success prefix followed by a table without rows fails to parse.
    standIn.setAnswer(QStringLiteral("shopimgser001"), QStringLiteral("GetDirInfo"),
                      QStringLiteral("OK_0001_x{/F}DirInfo{///T}"));

    EXPECT_FALSE(core::LoadDirInfo());
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].text, core::readerErrorMessage());
    EXPECT_EQ(env().messageBox.shown[0].title, core::readerMessageTitle());
    EXPECT_EQ(gstrDirInfo, before);
    EXPECT_EQ(readBytes(core::paths::albumListCacheFile(gstrUserPath)), cacheBefore);
    EXPECT_EQ(core::DownDirFlag(), QStringLiteral("0"));
    EXPECT_EQ(netErrors, 0);
}

TEST_F(PictureServiceTest, FlagBoundToAFieldIsReadAndWrittenThere)
{
    QString label = QStringLiteral("0");
    core::BindDownDirFlag([&] { return label; }, [&](const QString &v) { label = v; });
    EXPECT_TRUE(core::LoadDirInfo());
    EXPECT_EQ(label, QStringLiteral("1"));
    label = QStringLiteral("0"); // a new main window after a new login
    EXPECT_TRUE(core::LoadDirInfo());
    EXPECT_EQ(callsOf(QStringLiteral("GetDirInfo")), 2);
}

// ---- file list of an album ------------------------------------------------------------------------

TEST_F(PictureServiceTest, AlbumFileListIsDownloadedOnceUntilItsStampChanges)
{
    ASSERT_TRUE(core::LoadDirInfo());
    const QString stampsFile = core::paths::albumStampsFile(gstrUserPath);

    // An id that differs in case from the album list finds the album; F03.dat records it as
    // given.
    EXPECT_TRUE(core::LoadDirFileInfo(QStringLiteral("WWWSHOP")));
    EXPECT_EQ(callsOf(QStringLiteral("GetDirFileInfo")), 1);
    EXPECT_EQ(gstrFileInfo(0, 0), QStringLiteral("null")); // an empty album
    const QString stamp0 = gstrDirInfo(0, 6);
    EXPECT_EQ(core::ReadDatFileText(stampsFile),
              QStringLiteral("WWWSHOP</F>") + stamp0 + QStringLiteral("</F><//R>DirTime<///T>"));

    EXPECT_FALSE(core::LoadDirFileInfo(QStringLiteral("WWWSHOP")));
    EXPECT_EQ(callsOf(QStringLiteral("GetDirFileInfo")), 1);

    // Rows of F03.dat match exactly: another spelling downloads and adds its row, every row then
    // with three fields.
    EXPECT_TRUE(core::LoadDirFileInfo(QStringLiteral("wwwshop")));
    EXPECT_EQ(callsOf(QStringLiteral("GetDirFileInfo")), 2);
    StrArray stamps = core::ReadTableFile(stampsFile, QStringLiteral("DirTime"));
    ASSERT_EQ(stamps.rows(), 2);
    EXPECT_EQ(stamps.cols(), 3);
    EXPECT_EQ(stamps.row(1), (QStringList{QStringLiteral("wwwshop"), stamp0, QString()}));

    // An upload changes the album's stamp; stored in the loaded album list it makes the next
    // read download the list again.
    const QString path = localFile(QStringLiteral("a.gif"), "GIF89a-one");
    const std::optional<core::UploadedPicture> item = core::ReadUploadAnswer(
        core::UploadFileToSpace(path, QStringLiteral("wwwshop"), QStringLiteral("0"), QString(), QStringLiteral("d1")));
    ASSERT_TRUE(item);
    core::StoreUploadStamp(QStringLiteral("wwwshop"), item->stamp);
    EXPECT_EQ(gstrDirInfo(0, 6), item->stamp);
    EXPECT_EQ(core::ReadTableFile(core::paths::albumListCacheFile(gstrUserPath), QStringLiteral("DirInfo")), gstrDirInfo);

    EXPECT_TRUE(core::LoadDirFileInfo(QStringLiteral("wwwshop")));
    EXPECT_EQ(callsOf(QStringLiteral("GetDirFileInfo")), 3);
    ASSERT_EQ(gstrFileInfo.rows(), 1);
    EXPECT_EQ(gstrFileInfo(0, 0), core::PictureAddress(item->folder, item->fileName));
    EXPECT_EQ(gstrFileInfo(0, 1), QStringLiteral("d1"));
    EXPECT_EQ(gstrFileInfo(0, 9), item->fileName);
    stamps = core::ReadTableFile(stampsFile, QStringLiteral("DirTime"));
    EXPECT_EQ(stamps.row(1), (QStringList{QStringLiteral("wwwshop"), item->stamp, QString()}));

    const StrArray list = gstrFileInfo;
    gstrFileInfo = StrArray();
    EXPECT_FALSE(core::LoadDirFileInfo(QStringLiteral("wwwshop")));
    EXPECT_EQ(callsOf(QStringLiteral("GetDirFileInfo")), 3);
    EXPECT_EQ(gstrFileInfo, list);
    EXPECT_TRUE(env().messageBox.shown.empty());
}

TEST_F(PictureServiceTest, UploadStampGoesToTheAccountWhenTheAlbumListIsNotLoaded)
{
    ASSERT_TRUE(core::LoadDirInfo());
    const QByteArray cacheBefore = readBytes(core::paths::albumListCacheFile(gstrUserPath));
    // The flag says loaded, but no row has this id (rows match exactly here).
    core::StoreUploadStamp(QStringLiteral("WWWSHOP"), QStringLiteral("s1"));
    EXPECT_EQ(gstrUserInfo(0, 7), QStringLiteral("s1"));
    EXPECT_EQ(readBytes(core::paths::albumListCacheFile(gstrUserPath)), cacheBefore);

    core::SetDownDirFlag(QStringLiteral("0"));
    const StrArray list = gstrDirInfo;
    core::StoreUploadStamp(QStringLiteral("wwwshop"), QStringLiteral("s2"));
    EXPECT_EQ(gstrUserInfo(0, 7), QStringLiteral("s2"));
    EXPECT_EQ(gstrDirInfo, list);

    // The account stamp no longer matches F02.dat: the next read downloads.
    core::SetDownDirFlag(QStringLiteral("1"));
    EXPECT_TRUE(core::LoadDirInfo());
    EXPECT_EQ(callsOf(QStringLiteral("GetDirInfo")), 2);
}

TEST_F(PictureServiceTest, AStampThatCannotBeStoredChangesNothing)
{
    ASSERT_TRUE(core::LoadDirInfo());
    const StrArray list = gstrDirInfo;
    const QString account = gstrUserInfo(0, 7);
    const QByteArray cacheBefore = readBytes(core::paths::albumListCacheFile(gstrUserPath));
    for (const QString &album : {QStringLiteral("wwwshop"), QStringLiteral("nosuchalbum")}) {
        try {
            core::StoreUploadStamp(album, QStringLiteral("s</F>x"));
            ADD_FAILURE() << album.toStdString();
        } catch (const platform::VbError &e) {
            EXPECT_EQ(e.number(), 5);
        }
        EXPECT_EQ(gstrDirInfo, list);
        EXPECT_EQ(gstrUserInfo(0, 7), account);
        EXPECT_EQ(readBytes(core::paths::albumListCacheFile(gstrUserPath)), cacheBefore);
    }
    // The list in memory still writes: the next stamp is stored.
    EXPECT_TRUE(core::StoreUploadStamp(QStringLiteral("wwwshop"), QStringLiteral("s3")));
    EXPECT_EQ(core::ReadTableFile(core::paths::albumListCacheFile(gstrUserPath), QStringLiteral("DirInfo"))(0, 6),
              QStringLiteral("s3"));
}

TEST_F(PictureServiceTest, DamagedStampsFileIsRecreated)
{
    ASSERT_TRUE(core::LoadDirInfo());
    ASSERT_TRUE(core::LoadDirFileInfo(QStringLiteral("wwwgoods")));
    const QString stampsFile = core::paths::albumStampsFile(gstrUserPath);
    for (const QByteArray &damage : {QByteArray("\x01\x02\x03garbage"), QByteArray()}) {
        testsupport::writeBytes(stampsFile, damage);
        EXPECT_TRUE(core::LoadDirFileInfo(QStringLiteral("wwwgoods")));
        EXPECT_EQ(core::ReadDatFileText(stampsFile),
                  QStringLiteral("wwwgoods</F>") + gstrDirInfo(1, 6) + QStringLiteral("</F><//R>DirTime<///T>"));
        EXPECT_FALSE(core::LoadDirFileInfo(QStringLiteral("wwwgoods")));
    }
    EXPECT_EQ(callsOf(QStringLiteral("GetDirFileInfo")), 3);
    // The damaged file was kept beside the new one; an empty file holds nothing to keep.
    EXPECT_EQ(readBytes(stampsFile + QStringLiteral(".damaged")), QByteArray("\x01\x02\x03garbage"));
    EXPECT_FALSE(QFile::exists(stampsFile + QStringLiteral(".damaged2")));
    EXPECT_TRUE(env().messageBox.shown.empty());
}

TEST_F(PictureServiceTest, RefusedOrFailedFileListKeepsTheTable)
{
    ASSERT_TRUE(core::LoadDirInfo());
    ASSERT_TRUE(core::LoadDirFileInfo(QStringLiteral("wwwshop")));
    const StrArray cached = gstrFileInfo;
    // Make the cache outdated, then refuse: the message, then the cached list.
    gstrDirInfo(0, 6) = QStringLiteral("changed");
    standIn.setAnswer(QStringLiteral("shopimgser001"), QStringLiteral("GetDirFileInfo"), QStringLiteral("Error_0003"));
    gstrFileInfo = StrArray();
    EXPECT_FALSE(core::LoadDirFileInfo(QStringLiteral("wwwshop")));
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].text, core::fileInfoRefusedMessage());
    EXPECT_EQ(env().messageBox.shown[0].title, core::readerMessageTitle());
    EXPECT_EQ(gstrFileInfo, cached);

    // No cache for the goods album: the table keeps its content.
    const StrArray other = StrArray::fromList({QStringLiteral("other")});
    gstrFileInfo = other;
    EXPECT_FALSE(core::LoadDirFileInfo(QStringLiteral("wwwgoods")));
    EXPECT_EQ(gstrFileInfo, other);

    // A transport failure: the network-error window, nothing else.
    env().messageBox.shown.clear();
    standIn.stop();
    EXPECT_FALSE(core::LoadDirFileInfo(QStringLiteral("wwwshop")));
    EXPECT_EQ(netErrors, 1);
    EXPECT_TRUE(env().messageBox.shown.empty());
    EXPECT_EQ(gstrFileInfo, other);
}

TEST_F(PictureServiceTest, FileListOfAnUnknownAlbumDoesNothing)
{
    EXPECT_FALSE(core::LoadDirFileInfo(QStringLiteral("wwwshop"))); // no album list yet
    ASSERT_TRUE(core::LoadDirInfo());
    const StrArray files = StrArray::fromList({QStringLiteral("x")});
    gstrFileInfo = files;
    EXPECT_FALSE(core::LoadDirFileInfo(QStringLiteral("wwwother")));
    EXPECT_EQ(gstrFileInfo, files);
    EXPECT_EQ(callsOf(QStringLiteral("GetDirFileInfo")), 0);
    EXPECT_TRUE(env().messageBox.shown.empty());

    // An album id that cannot be a file name is never used as one.
    gstrDirInfo(1, 0) = QStringLiteral("../evil");
    EXPECT_FALSE(core::LoadDirFileInfo(QStringLiteral("../evil")));
    EXPECT_EQ(callsOf(QStringLiteral("GetDirFileInfo")), 0);
    EXPECT_FALSE(QFile::exists(core::paths::join(gstrUserPath, QStringLiteral("evil.dat"))));
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].text, core::readerErrorMessage());
    EXPECT_EQ(gstrFileInfo, files);
}
