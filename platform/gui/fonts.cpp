#include "platform/gui/fonts.h"

#include "platform/error.h"
#include "platform/files.h"
#include "platform/services.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QXmlStreamWriter>

namespace platform::gui {

const std::vector<FontStandIn> &fontStandIns()
{
    // Song (Ming) faces are serif, Hei faces sans; Kai is a brush face, and the clerical 隶书,
    // which no free font covers, is drawn in it as the nearest brush face.
    static const QStringList song{QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN")};
    static const QStringList hei{QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Zen Hei")};
    static const QStringList kai{QStringLiteral("AR PL UKai CN"), QStringLiteral("Noto Serif CJK SC")};
    // A Latin face has no Chinese characters: they come from the Chinese face of the same kind,
    // named last.
    static const QStringList latinSans = QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")} + hei;
    static const QStringList latinWide = QStringList{QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")} + hei;
    static const QStringList latinSerif =
        QStringList{QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")} + song;
    static const QStringList latinBook = QStringList{QStringLiteral("DejaVu Serif"), QStringLiteral("Liberation Serif")} + song;
    static const QStringList latinMono =
        QStringList{QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")} + hei;
    static const QString sans = QStringLiteral("sans-serif");
    static const QString serif = QStringLiteral("serif");
    static const std::vector<FontStandIn> table{
        {QStringLiteral("宋体"), song, serif},
        {QStringLiteral("新宋体"), song, serif},
        {QStringLiteral("仿宋_GB2312"), song, serif},
        {QStringLiteral("黑体"), hei, sans},
        {QStringLiteral("微软雅黑"), hei, sans},
        {QStringLiteral("幼圆"), hei, sans},
        {QStringLiteral("华文彩云"), hei, sans},
        {QStringLiteral("楷体"), kai, serif},
        {QStringLiteral("楷体_GB2312"), kai, serif},
        {QStringLiteral("隶书"), kai, serif},
        {QStringLiteral("Arial"), latinSans, sans},
        {QStringLiteral("Arial Black"), latinSans, sans},
        {QStringLiteral("Verdana"), latinWide, sans},
        {QStringLiteral("Tahoma"), latinWide, sans},
        {QStringLiteral("Times New Roman"), latinSerif, serif},
        {QStringLiteral("Georgia"), latinBook, serif},
        {QStringLiteral("Courier New"), latinMono, QStringLiteral("monospace")},
    };
    return table;
}

QStringList standInFontNames()
{
    QStringList names;
    for (const FontStandIn &f : fontStandIns())
        names << f.name;
    return names;
}

QString fontConfigText(const QString &systemConfig)
{
    QString text;
    QXmlStreamWriter w(&text);
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeDTD(QStringLiteral("<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">"));
    w.writeStartElement(QStringLiteral("fontconfig"));
    // The aliases come before the system's rules: their faces stand first, and the generic family
    // of their kind leads the system's rules to fallbacks of that kind (a Chinese character in
    // "Times New Roman" comes from a serif face). "same" binding makes the browser engine take the
    // face as the name itself, not as a stray fallback that it would refuse.
    for (const FontStandIn &f : fontStandIns()) {
        w.writeStartElement(QStringLiteral("alias"));
        w.writeAttribute(QStringLiteral("binding"), QStringLiteral("same"));
        w.writeTextElement(QStringLiteral("family"), f.name);
        w.writeStartElement(QStringLiteral("prefer"));
        for (const QString &face : f.faces)
            w.writeTextElement(QStringLiteral("family"), face);
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("default"));
        w.writeTextElement(QStringLiteral("family"), f.generic);
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeStartElement(QStringLiteral("include"));
    w.writeAttribute(QStringLiteral("ignore_missing"), QStringLiteral("yes"));
    w.writeCharacters(systemConfig);
    w.writeEndElement();
    // Chinese characters in text of a generic family (or of a Latin face, which falls back to
    // one) come from the plain Chinese face of that kind, right after the family's Latin faces and
    // ahead of any face a font package appends there for every language (the Kai package does,
    // so Chinese in a page's Latin text would otherwise be drawn as brush script). This follows
    // the system's rules, which put the generic family in place first.
    static const std::pair<const char *, const char *> chineseDefaults[] = {
        {"sans-serif", "Noto Sans CJK SC"}, {"serif", "Noto Serif CJK SC"}, {"monospace", "Noto Sans Mono CJK SC"}};
    for (const auto &[generic, face] : chineseDefaults) {
        w.writeStartElement(QStringLiteral("match"));
        w.writeAttribute(QStringLiteral("target"), QStringLiteral("pattern"));
        w.writeStartElement(QStringLiteral("test"));
        w.writeAttribute(QStringLiteral("qual"), QStringLiteral("any"));
        w.writeAttribute(QStringLiteral("name"), QStringLiteral("family"));
        w.writeTextElement(QStringLiteral("string"), QString::fromLatin1(generic));
        w.writeEndElement();
        w.writeStartElement(QStringLiteral("edit"));
        w.writeAttribute(QStringLiteral("name"), QStringLiteral("family"));
        w.writeAttribute(QStringLiteral("mode"), QStringLiteral("append"));
        w.writeTextElement(QStringLiteral("string"), QString::fromLatin1(face));
        w.writeEndElement();
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return text;
}

QString useProgramFontConfig()
{
    const QString dir = userRuntimeDir();
    if (dir.isEmpty())
        return QString();
    const QString path = dir + QStringLiteral("/fonts.conf");
    const QString inherited = qEnvironmentVariable("FONTCONFIG_FILE");
    // A process started from the program inherits the variable: its file is this one.
    const bool own = !inherited.isEmpty() && QFileInfo(inherited).absoluteFilePath() == path;
    const QString system = inherited.isEmpty() || own ? QStringLiteral("/etc/fonts/fonts.conf") : inherited;
    const QByteArray text = fontConfigText(system).toUtf8();

    QFile current(path);
    const bool same = current.open(QIODevice::ReadOnly) && current.readAll() == text;
    current.close();
    if (!same) {
        try {
            files::writeFileAtomic(path, text);
        } catch (const VbError &) {
            return QString();
        }
    }
    qputenv("FONTCONFIG_FILE", QFile::encodeName(path));
    return path;
}

void insertFontSubstitutions()
{
    for (const FontStandIn &f : fontStandIns())
        QFont::insertSubstitutions(f.name, f.faces);
}

} // namespace platform::gui
