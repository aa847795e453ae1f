/*
 * Builds a sign record as text: sixteen cells, each followed by the "</F>" separator, most of them
 * lists whose items each end in "{,}". cells() fills an array with the values of a template that
 * uses the sign code. A test can replace single cells and pass the array to join(); record() does
 * both steps with nothing changed. items(), animRow() and style() only shape the text of one cell,
 * so a test can rebuild a single cell with other values and keep the rest.
 */
#pragma once
// A small sign record for the designer's tests: 16 cells, each a list of items each followed
// by "{,}" (lists 2 and 15 bare), with the values a template's sign usually carries.
#include <QString>
#include <QStringList>
#include <array>

namespace signfixture {

// Appends "{,}" after every item, the last one included, so an empty list gives an empty string
// and a list of one empty item gives "{,}".
inline QString items(const QStringList &l)
{
    QString s;
    for (const QString &i : l)
        s += i + QStringLiteral("{,}");
    return s;
}

// Always writes exactly ten entries, each followed by "[,]": missing entries stay empty and
// entries past the tenth are dropped. The row as a whole ends in "{,}". For two entries the result
// is "e0[,]e1[,]", then eight bare "[,]", then "{,}".
inline QString animRow(const QStringList &entries)
{
    QString s;
    for (int c = 0; c < 10; ++c)
        s += (c < entries.size() ? entries[c] : QString()) + QStringLiteral("[,]");
    return s + QStringLiteral("{,}");
}

// Puts top, left, size, face and colour at entries 1 to 5 after a leading "x", then an empty entry
// 6 and four "0" flags at entries 7 to 10. The loop pads the list to twenty entries with "k11"
// through "k19", each naming its own index.
inline QStringList style(const QString &top, const QString &left, const QString &size, const QString &face,
                         const QString &colour)
{
    QStringList s{QStringLiteral("x"), top, left, size, face, colour, QString(), QStringLiteral("0"), QStringLiteral("0"),
                  QStringLiteral("0"), QStringLiteral("0")};
    while (s.size() < 20)
        s << QStringLiteral("k%1").arg(s.size());
    return s;
}

// The cells of a sign record using the sign code; change cells before joining.
inline std::array<QString, 16> cells()
{
    std::array<QString, 16> c;
    c[0] = items({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("1"),
                  QStringLiteral("http://img.kestrune.example/bg.gif"), QStringLiteral("1"), QStringLiteral("http://t/bg.gif")});
    c[1] = items({QStringLiteral("950"), QStringLiteral("150"), QStringLiteral("http://img.kestrune.example/back.jpg"),
                  QStringLiteral("http://t/back.jpg"), QString(), QStringLiteral("http://fav.example/a?b=1&c=2"), QStringLiteral("1")});
    c[2] = QStringLiteral("<table><tr><td><!--*Shop*Name*--></td></tr></table>");
    // Cells 3 and 9 add their single "{,}" by hand; cell 6 carries none.
    c[3] = QStringLiteral("\r\nthree{,}");
    c[4] = items({QStringLiteral("我的&nbsp;小店")});
    c[5] = items(style(QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("36"), QStringLiteral("宋体"), QStringLiteral("#FF0000")));
    c[6] = QStringLiteral("six");
    c[7] = items({QStringLiteral("欢迎光临<br />本店")});
    c[8] = items(style(QStringLiteral("80"), QStringLiteral("30"), QStringLiteral("14"), QStringLiteral("黑体"), QStringLiteral("#000000")));
    c[9] = QStringLiteral("nine{,}");
    c[10] = items({QString(), QStringLiteral("0"), QStringLiteral("官网："), QStringLiteral("1")});
    c[11] = items(style(QStringLiteral("5"), QStringLiteral("10"), QStringLiteral("12"), QStringLiteral("宋体"), QStringLiteral("#333333")));
    // Cell 12 holds two animation rows back to back. The first is shown, with a 300 by 200 picture
    // and a 150 by 68 box at entries 8 and 9. The second only names its picture and has its shown
    // flag at "0".
    c[12] = animRow({QStringLiteral("1"), QStringLiteral("http://img.kestrune.example/a0.gif"), QStringLiteral("300"),
                     QStringLiteral("200"), QString(), QString(), QString(), QString(), QStringLiteral("150"), QStringLiteral("68")})
        + animRow({QStringLiteral("0"), QStringLiteral("http://img.kestrune.example/a1.gif")});
    c[13] = items({QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("30"), QStringLiteral("2"), QStringLiteral("60"),
                   QStringLiteral("10"), QStringLiteral("500"), QStringLiteral("关键字"), QString(), QString()});
    c[14] = items({QStringLiteral("1"), QStringLiteral("欢迎"), QStringLiteral("5"), QStringLiteral("#00FF00")});
    // Cell 15 is the sign code itself, holding the markers the builder fills: the background and
    // baked-picture markers, two animation markers, the marquee and favourites blocks and the
    // search box.
    c[15] = QStringLiteral("<table background=\"{*TD_GIF*}\"><tr><td>{*TABLE_GIF*}<!--{*GIF_0*}--><!--{*GIF_1*}-->"
                           "<!--SignMarquee_Star--><marquee scrollamount=\"{*SignMarquee_Scrollamount*}\" style=\"color:{*SignMarquee_FontColor*}\">"
                           "<!--{*SignMarquee_Text*}--></marquee><!--SignMarquee_End-->"
                           "<!--SignFavorites_Star-->收藏<!--SignFavorites_End--><!--{*SearchBox*}--></td></tr></table>");
    return c;
}

// Every cell, the last one included, is followed by "</F>", so sixteen cells give sixteen
// separators.
inline QString join(const std::array<QString, 16> &c)
{
    QString s;
    for (const QString &f : c)
        s += f + QStringLiteral("</F>");
    return s;
}

inline QString record() { return join(cells()); }

} // namespace signfixture
