// kestrune-regiondata: writes the province and city lists of the sign-up window, the enciphered
// tables SF (code, name) and CS (city code, province code, city name, province name), from their
// plain text source.
//
//   kestrune-regiondata regions.txt folder
//
// The source holds a region line "code name" for each province-level region, followed by its
// city lines, indented, "code name". Lines starting with "#" and empty lines are skipped.
// Writes folder/SF.dat and folder/CS.dat. Exit status 0 on success, 1 for a faulty source or a
// failed write, 2 for a usage error.
#include "core/globals.h"
#include "core/tablestore.h"
#include "platform/error.h"

#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QStringList>
#include <cstdio>

namespace {

int fail(const QString &text)
{
    std::fprintf(stderr, "kestrune-regiondata: %s\n", qPrintable(text));
    return 1;
}

StrArray toTable(const QList<QStringList> &rows)
{
    StrArray t = StrArray::table(rows.size(), rows.isEmpty() ? 0 : rows.first().size());
    for (qsizetype r = 0; r < rows.size(); ++r)
        for (qsizetype f = 0; f < rows[r].size(); ++f)
            t(r, f) = rows[r][f];
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: kestrune-regiondata regions.txt folder\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read ") + source.fileName());
    const QStringList lines = QString::fromUtf8(source.readAll()).split(QLatin1Char('\n'));

    static const QRegularExpression entry(QStringLiteral("^( *)([0-9]+) (\\S+)$"));
    QList<QStringList> regions, cities;
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QString line = lines[n];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const QRegularExpressionMatch m = entry.match(line);
        if (!m.hasMatch())
            return fail(QStringLiteral("line %1: expected \"code name\"").arg(n + 1));
        if (m.captured(1).isEmpty()) {
            regions << QStringList{m.captured(2), m.captured(3)};
        } else {
            if (regions.isEmpty())
                return fail(QStringLiteral("line %1: a city before any region").arg(n + 1));
            cities << QStringList{m.captured(2), regions.last()[0], m.captured(3), regions.last()[1]};
        }
    }
    if (regions.isEmpty() || cities.isEmpty())
        return fail(QStringLiteral("no regions or no cities in ") + source.fileName());

    core::setStartupValues(); // the program's key text
    const QString folder = QString::fromLocal8Bit(argv[2]);
    try {
        core::WriteTableFile(toTable(regions), folder + QStringLiteral("/SF.dat"), QStringLiteral("SF"));
        core::WriteTableFile(toTable(cities), folder + QStringLiteral("/CS.dat"), QStringLiteral("CS"));
    } catch (const platform::VbError &e) {
        return fail(QStringLiteral("cannot write into ") + folder + QStringLiteral(": ") + e.description());
    }
    return 0;
}
