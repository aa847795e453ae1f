/*
 * Provides storage and shared rules for the upload watermark and border settings. Paths are built
 * under gstrUserPath, and one settings row is written to wab.dat as record text enciphered with
 * gstrFileKey. Row 0 is read back through the table reader. Damage is detected by trying a read,
 * so writeSettings, settingsDamaged and readSettings call one another in that order. The remaining
 * functions are pure rules for placing, alignment codes, font styles and fitting a size.
 */
#include "picture_tools/watermark.h"

#include "core/cipher.h"
#include "core/fileio.h"
#include "core/globals.h"
#include "core/tablestore.h"
#include "core/vb.h"
#include "platform/error.h"

#include <QFileInfo>

namespace picture_tools::watermark {

QString tableName() { return QStringLiteral("UploadWaterMarkAndBorder"); }
QString settingsFile() { return gstrUserPath + QStringLiteral("/wab.dat"); }
QString watermarkCopy(const QString &type) { return gstrUserPath + QStringLiteral("/watermark.") + type; }
QString borderCopy() { return gstrUserPath + QStringLiteral("/border.gif"); }

QString recordText(const QStringList &fields)
{
    QString text;
    for (const QString &f : fields)
        text += f + QStringLiteral("</F>");
    // For example, fields {"a", "b"} give "a</F>b</F><//R>UploadWaterMarkAndBorder<///T>".
    return text + QStringLiteral("<//R>") + tableName() + QStringLiteral("<///T>");
}

void writeSettings(const QStringList &fields)
{
    // The damaged file is put aside before the overwrite, so its contents survive the write.
    if (settingsDamaged())
        core::fileio::keepDamagedFile(settingsFile());
    core::fileio::writeFileAtomic(settingsFile(), core::EncodeText(recordText(fields), gstrFileKey));
}

std::optional<QStringList> readSettings()
{
    if (!core::fileio::fileExists(settingsFile()))
        return std::nullopt;
    const StrArray t = core::ReadTableFileWithKey(settingsFile(), tableName(), QString(), gstrFileKey);
    if (t.value(0, 0) == QLatin1String("null"))
        return std::nullopt;
    QStringList row;
    // Reads exactly kFieldCount cells by position, so the index order must match the Field enum.
    for (qsizetype i = 0; i < kFieldCount; ++i)
        row << t.value(0, i);
    return row;
}

bool settingsDamaged()
{
    // A missing or empty file returns false without attempting a read.
    if (!core::fileio::fileExists(settingsFile()) || QFileInfo(settingsFile()).size() == 0)
        return false;
    try {
        // A read that finds no row counts as damage, and so does any error the reader raises.
        return !readSettings();
    } catch (const platform::VbError &) {
        return true;
    }
}

// For example, "C:/pics/logo.gif" gives "gif". A stored type such as "gif" also gives itself back.
QString pictureType(const QString &path) { return vb::Right(path, 3); }

std::optional<double> placeOffset(int code, double area, double item)
{
    switch (code) {
    case 0: return kMarginTwips;
    // With area 9000 and item 3000, code 0 gives 300, code 1 gives 3000 and code 2 gives 5700.
    case 1: return (area - item) / 2;
    case 2: return area - item - kMarginTwips;
    default: return std::nullopt;
    }
}

int alignmentCode(const QString &field)
{
    // Only exact texts match; " 1" or "1.0" give −1.
    if (field == QLatin1String("0"))
        return 0;
    if (field == QLatin1String("1"))
        return 1;
    if (field == QLatin1String("2"))
        return 2;
    return -1;
}

int alignmentCodeOfText(const QString &text)
{
    const QString t = vb::Trim(text);
    if (t == QStringLiteral("左对齐") || t == QStringLiteral("顶端对齐"))
        return 0;
    if (t == QStringLiteral("居中对齐"))
        return 1;
    if (t == QStringLiteral("右对齐") || t == QStringLiteral("底端对齐"))
        return 2;
    return -1;
}

void applyFontStyle(QFont &font, const QString &style)
{
    const QString s = vb::Trim(style);
    // Only 常规 clears anything. The other styles only switch bits on, so choosing 粗体 on an italic
    // font leaves it bold italic.
    if (s == QStringLiteral("常规")) {
        font.setBold(false);
        font.setItalic(false);
    } else if (s == QStringLiteral("斜体")) {
        font.setItalic(true);
    } else if (s == QStringLiteral("粗体")) {
        font.setBold(true);
    } else if (s == QStringLiteral("粗斜体")) {
        font.setBold(true);
        font.setItalic(true);
    }
}

QSizeF fitIntoUploadSize(double W, double H)
{
    constexpr double limit = 9000;
    // A size of zero or less on either side gives 0 × 0, which also avoids dividing by zero below.
    if (W <= 0 || H <= 0)
        return {0, 0};
    // The longer side is capped and the other is scaled by the same ratio. 12000 × 6000 gives 9000
    // × 4500, 18000 × 9000 (portrait) goes through the else branch to 4500 × 9000, and 3000 × 2000
    // stays unchanged.
    if (W >= H) {
        const double w = W > limit ? limit : W;
        return {w, H / (W / w)};
    }
    const double h = H > limit ? limit : H;
    return {W / (H / h), h};
}

std::optional<double> fieldNumber(const QString &field)
{
    // The IsNumeric check comes first, so text that is not a number gives nothing rather than
    // whatever Val makes of it.
    if (!vb::IsNumeric(field))
        return std::nullopt;
    return vb::Val(field);
}

} // namespace picture_tools::watermark
