// How a local page is made ready for the browser engine: as content while its data address fits
// the engine's limit, else as a UTF-8 copy beside it, which goes with the object.
#include "platform/gbk.h"
#include "platform/gui/browser.h"
#include "platform/gui/localpage.h"
#include "tests/support/test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using platform::LocalPage;

namespace {

// The files in a folder, hidden ones too.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

TEST(LocalPage, ContentWhileItsAddressFitsElseACopyBesideThePage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The engine's data address takes at most 2 MiB: a GBK character becomes six characters
    // ("%B9%E6"), a letter one.
    const QString html = QStringLiteral("<p>%1</p>");
    struct Case {
        const char *what;
        QByteArray bytes;
        QString name;
        LocalPage::Files files;
        LocalPage::Way way;
    };
    const QByteArray chinese700k = platform::gbk::encode(html.arg(QString(350000, QChar(0x89C4)))); // 规
    const QByteArray ascii1900k = html.arg(QString(1900000, u'a')).toLatin1();
    const QByteArray declared = QByteArrayLiteral("<meta charset=\"utf-8\">") + html.arg(QString(400000, QChar(0x89C4))).toUtf8();
    const Case cases[] = {
        {"a small GBK page", platform::gbk::encode(html.arg(QStringLiteral("规格"))), "small.html", LocalPage::Files::Html,
         LocalPage::Way::Content},
        {"1.9 MB of letters", ascii1900k, "letters.htm", LocalPage::Files::Html, LocalPage::Way::Content},
        {"700 KB of Chinese", chinese700k, "chinese.html", LocalPage::Files::Html, LocalPage::Way::Copy},
        {"a large page that names its encoding", declared, "declared.html", LocalPage::Files::Html, LocalPage::Way::Address},
        {"the same, pictured", declared, "declared.html", LocalPage::Files::Every, LocalPage::Way::Address},
        {"a small page that names its encoding, pictured", QByteArrayLiteral("\xEF\xBB\xBF<p>x</p>"), "bom.html",
         LocalPage::Files::Every, LocalPage::Way::Content},
        {"a text file", chinese700k, "notes.txt", LocalPage::Files::Html, LocalPage::Way::Address},
        {"a text file, pictured", chinese700k, "notes.txt", LocalPage::Files::Every, LocalPage::Way::Copy},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(c.name);
        testsupport::writeBytes(path, c.bytes);
        {
            const LocalPage page(QUrl::fromLocalFile(path), c.files);
            ASSERT_EQ(page.way(), c.way);
            if (c.way == LocalPage::Way::Content) {
                EXPECT_EQ(page.content(), c.bytes);
                EXPECT_EQ(page.mimeType(), platform::htmlDeclaresCharset(c.bytes) ? QStringLiteral("text/html")
                                                                                   : QStringLiteral("text/html;charset=GBK"));
                EXPECT_LE(platform::contentAddressLength(c.bytes, page.mimeType().toLatin1()), 2 * 1024 * 1024);
            }
            if (c.way == LocalPage::Way::Copy) {
                // Beside the page, read as HTML, and in UTF-8 behind its mark.
                const QString copy = page.copyUrl().toLocalFile();
                EXPECT_EQ(QFileInfo(copy).absolutePath(), QFileInfo(path).absolutePath());
                EXPECT_TRUE(copy.endsWith(QStringLiteral(".html")));
                EXPECT_EQ(testsupport::readBytes(copy),
                          QByteArrayLiteral("\xEF\xBB\xBF") + platform::gbk::decode(c.bytes).toUtf8());
                EXPECT_EQ(filesIn(dir.path()).size(), 2);
            }
        }
        // The copy goes with the object.
        EXPECT_EQ(filesIn(dir.path()), QStringList{c.name});
        QFile::remove(path);
    }
    EXPECT_EQ(platform::contentAddressLength("aZ9-._~ %\x80", "text/html"), 5 + 9 + 1 + 7 + 3 * 3);
}

TEST(LocalPage, AnUnreadablePageOrOneWhoseFolderTakesNoCopyIsNoContent)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A folder where the page should be, and no page at all.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.html")));
    for (const char *name : {"folder.html", "missing.html"}) {
        SCOPED_TRACE(name);
        const LocalPage page(QUrl::fromLocalFile(dir.filePath(QString::fromLatin1(name))), LocalPage::Files::Every);
        EXPECT_EQ(page.way(), LocalPage::Way::Unreadable);
        EXPECT_TRUE(page.content().isEmpty());
    }
    EXPECT_EQ(LocalPage(QUrl(QStringLiteral("http://example.com/a.html")), LocalPage::Files::Every).way(),
              LocalPage::Way::Address);

    // A folder that takes no new file (the superuser writes everywhere: then only the copy's
    // removal is shown).
    const QString folder = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("locked")));
    const QString path = QDir(folder).filePath(QStringLiteral("big.html"));
    testsupport::writeBytes(path, platform::gbk::encode(QString(400000, QChar(0x89C4))));
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    {
        const LocalPage page(QUrl::fromLocalFile(path), LocalPage::Files::Html);
        if (QFileInfo(folder).isWritable())
            EXPECT_EQ(page.way(), LocalPage::Way::Copy);
        else
            EXPECT_EQ(page.way(), LocalPage::Way::NoCopy);
        EXPECT_TRUE(page.content().isEmpty());
    }
    EXPECT_EQ(filesIn(folder), QStringList{QStringLiteral("big.html")});
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}
