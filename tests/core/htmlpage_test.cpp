#include "core/htmlpage.h"

#include "core/pagefuncs.h"
#include "platform/gbk.h"
#include "tests/support/test_support.h"

using namespace core;

TEST(HtmlPageBytes, CharactersGbkLacksBecomeReferences)
{
    EXPECT_EQ(HtmlPageBytes(QStringLiteral("a中b")), platform::gbk::encode(QStringLiteral("a中b")));
    // Thai and a character outside the basic plane are missing from GBK; "?" and the euro sign
    // (0x80 in the code page) are not.
    EXPECT_EQ(HtmlPageBytes(QString::fromUtf16(u"x\u0E01\U0001F600?é中\u20AC")),
              QByteArray("x&#3585;&#128512;?") + platform::gbk::encode(QString::fromUtf16(u"é中\u20AC")));
    EXPECT_EQ(HtmlPageBytes(QString()), QByteArray());
}

class PicViewPageTest : public testsupport::AppTest {};

TEST_F(PicViewPageTest, AddressWithCharacterGbkLacks)
{
    const QString file = installDir() + QStringLiteral("/picview0.html");
    WritePicViewPage(QString::fromUtf16(u"http://p/\u0E01.jpg"), QStringLiteral("100"), QStringLiteral("100"), QString(),
                     QString(), QStringLiteral("#EBE9EE"), file);
    EXPECT_TRUE(testsupport::readBytes(file).contains("<img src=\"http://p/&#3585;.jpg\" />"));
}
