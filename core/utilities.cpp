/*
 * These helpers are independent of each other and share only the process-wide random generator,
 * the GBK code page module and fileio's atomic replacement of files.
 */
#include "core/utilities.h"

#include "core/fileio.h"
#include "core/globals.h"
#include "core/paths.h"
#include "core/vb.h"
#include "platform/error.h"
#include "platform/gbk.h"
#include "platform/services.h"

#include <cmath>

namespace core {

QString WriteBlankPage()
{
    const QString path = paths::blankPageFile();
    // The lines of the page are separated by a lone CR, not CR LF.
    static const QByteArray page = "<html>\r<head>\r<title></title>\r</head>\r<body>\r</body>\r</html>";
    try {
        fileio::writeFileAtomic(path, page);
    } catch (const platform::VbError &) {
        // The browser control shows its own blank page when the file is missing.
    }
    return path;
}

int GetRandomNumber(int upper, int lower)
{
    // Example with upper 6 and lower 1: 6 × r + 1, where r = 0.5 gives 4.0 and so 4.
    const float r = vb::Rnd();
    const float value = static_cast<float>(upper - lower + 1) * r + static_cast<float>(lower);
    int n = static_cast<int>(std::floor(value));
    // Rounding in single precision can reach upper + 1 when r lies just below 1.
    if (upper >= lower && n > upper)
        n = upper;
    return n;
}

bool IsSafeText(const QString &text)
{
    // The text is uppercased first, so "Delete" and "net user" match as well.
    const QString t = vb::UCase(text);
    for (const char *word : {"DELETE", "UPDATE", "SELECT", "INSERT", "NET USER"})
        if (t.contains(QLatin1String(word)))
            return false;
    return true;
}

int GetCharType(const QString &ch)
{
    if (ch.isEmpty())
        platform::raiseError(platform::errInvalidArgument);
    const QChar c = ch.at(0);
    int type = 4;
    // The classes are decided in order: the ASCII class first, then the code page can override it
    // with 1, then "_" is set to 3. So "_" ends at 3 rather than 5, and a character above "~"
    // whose code-page code is under 128 stays 4.
    if (c.unicode() <= u'~') {
        if (c >= u'0' && c <= u'9')
            type = 2;
        else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))
            type = 0;
        else
            type = 5;
    }
    // The code-page code read as unsigned: double-byte codes are negative as signed values.
    if ((platform::gbk::charCode(c) & 0xFFFF) >= 128)
        type = 1;
    if (c == u'_')
        type = 3;
    return type;
}

QString ReadTextFile(const QString &path)
{
    if (!fileio::fileExists(path)) {
        platform::MsgBox(QStringLiteral("文件：") + path + QStringLiteral(" 不存在！"), platform::vbInformation,
                         QStringLiteral("提示"));
        return QStringLiteral("<!--NotFile-->");
    }
    return platform::gbk::decode(fileio::readFile(path));
}

bool WriteTextFile(const QString &path, const QString &text)
{
    // The CR LF appended here is what IsParserOutdated removes before it compares the version.
    fileio::writeFileAtomic(path, platform::gbk::encode(text) + "\r\n");
    return true;
}

bool IsParserOutdated()
{
    const QString file = paths::parserVersionFile();
    // The file is checked first, so ReadTextFile's missing-file notice never shows here.
    if (!fileio::fileExists(file))
        return true;
    // Every CR LF pair is removed, not only the trailing one.
    const QString version = vb::Replace(ReadTextFile(file), QStringLiteral("\r\n"), QString());
    return version != gstrUserInfo(0, 24);
}

} // namespace core
