/*
 * Converts between UTF-8 and UTF-16 through QString, loads fixture pages from the
 * PAGE_PARSER_FIXTURES directory, and splits the goods readers' text into four rows. That text is
 * four tables, each of the form fields "</F>"-terminated, then "<//R>", the table name and
 * "<///T>". goods checks this layout with non-fatal expectations and returns whatever rows it
 * could read, so a malformed result shows as failures rather than a crash.
 */
#pragma once
// Helpers of the page-parser tests: UTF-8 <-> UTF-16, fixtures, and the goods tables split
// into their fields.
#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace pptest {

inline std::u16string u16(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size())).toStdU16String();
}

inline std::string u8(std::u16string_view s)
{
    return QString::fromUtf16(s.data(), qsizetype(s.size())).toStdString();
}

inline std::u16string fixture(const char *name)
{
    QFile f(QStringLiteral(PAGE_PARSER_FIXTURES "/") + QLatin1String(name));
    // When the file cannot be opened the failure is recorded and readAll yields empty data, so the
    // test goes on with an empty page.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(f.readAll()).toStdU16String();
}

// Empty parts are kept, so n separators always give n + 1 parts; text ending in the separator
// gives a final "", which goods relies on.
inline std::vector<std::string> split(const std::string &s, const std::string &sep)
{
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (;;) {
        const auto hit = s.find(sep, at);
        if (hit == std::string::npos) {
            parts.push_back(s.substr(at));
            return parts;
        }
        parts.push_back(s.substr(at, hit - at));
        at = hit + sep.size();
    }
}

// The goods result as its four rows; the table names and the record layout are checked here.
struct Goods {
    std::vector<std::string> sell, pic, name, price;
};

inline Goods goods(const std::u16string &result)
{
    Goods g;
    // Four tables each closed by "<///T>" split into five parts, the last one empty.
    const std::vector<std::string> tables = split(u8(result), "<///T>");
    EXPECT_EQ(tables.size(), 5u) << u8(result);
    EXPECT_EQ(tables.back(), "");
    const char *names[] = {"SellURL", "PicURL", "Name", "Price"};
    std::vector<std::string> *rows[] = {&g.sell, &g.pic, &g.name, &g.price};
    for (std::size_t i = 0; i < 4 && i < tables.size(); ++i) {
        const auto rowAndName = split(tables[i], "<//R>");
        EXPECT_EQ(rowAndName.size(), 2u);
        if (rowAndName.size() != 2)
            continue;
        EXPECT_EQ(rowAndName[1], names[i]);
        auto fields = split(rowAndName[0], "</F>");
        EXPECT_EQ(fields.back(), "") << "every field ends with </F>";
        fields.pop_back();
        *rows[i] = fields;
    }
    // The four rows must stay parallel: row i of each table describes the same item.
    EXPECT_EQ(g.sell.size(), g.name.size());
    EXPECT_EQ(g.pic.size(), g.name.size());
    EXPECT_EQ(g.price.size(), g.name.size());
    return g;
}

} // namespace pptest
