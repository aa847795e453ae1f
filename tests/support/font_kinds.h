#pragma once
// What the font tests expect: every font name the program's lists, records and pages use, with
// the kind of face it must be drawn in, and the kinds of the installed faces a renderer may pick.
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

namespace fonttest {

struct NamedKind {
    const char16_t *name;
    const char *kind;
};

inline const std::vector<NamedKind> &offeredNames()
{
    static const std::vector<NamedKind> names{
        {u"宋体", "serif"},     {u"新宋体", "serif"},        {u"仿宋_GB2312", "serif"},  {u"黑体", "sans"},
        {u"微软雅黑", "sans"},  {u"幼圆", "sans"},           {u"华文彩云", "sans"},      {u"楷体", "kai"},
        {u"楷体_GB2312", "kai"}, {u"隶书", "kai"},           {u"Arial", "sans"},         {u"Arial Black", "sans"},
        {u"Verdana", "sans"},   {u"Tahoma", "sans"},         {u"Times New Roman", "serif"}, {u"Georgia", "serif"},
        {u"Courier New", "mono"},
    };
    return names;
}

struct FaceKind {
    const char *kind;
    bool chinese; // the face has Chinese characters
};

// The installed faces a renderer may pick for the names, with their kinds.
inline const std::map<QString, FaceKind> &knownFaces()
{
    static const std::map<QString, FaceKind> faces{
        {QStringLiteral("Noto Sans CJK SC"), {"sans", true}},
        {QStringLiteral("WenQuanYi Zen Hei"), {"sans", true}},
        {QStringLiteral("Liberation Sans"), {"sans", false}},
        {QStringLiteral("DejaVu Sans"), {"sans", false}},
        {QStringLiteral("Nimbus Sans"), {"sans", false}},
        {QStringLiteral("Noto Serif CJK SC"), {"serif", true}},
        {QStringLiteral("AR PL UMing CN"), {"serif", true}},
        {QStringLiteral("Liberation Serif"), {"serif", false}},
        {QStringLiteral("DejaVu Serif"), {"serif", false}},
        {QStringLiteral("Nimbus Roman"), {"serif", false}},
        {QStringLiteral("AR PL UKai CN"), {"kai", true}},
        {QStringLiteral("Liberation Mono"), {"mono", false}},
        {QStringLiteral("DejaVu Sans Mono"), {"mono", false}},
        {QStringLiteral("Nimbus Mono PS"), {"mono", false}},
    };
    return faces;
}

// The kind of an installed face; "" for a face the tests do not know.
inline QString kindOfFace(const QString &family)
{
    // Qt reports some faces' names in lower case.
    for (const auto &[face, kind] : knownFaces())
        if (face.compare(family, Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(kind.kind);
    return QString();
}

// The kinds a text in the name may be drawn in: the name's kind, except for Chinese text in a
// Latin name: a Latin face has no Chinese characters, and they come from a plain Chinese face
// (Song or Hei), never the brush face.
inline QStringList expectedKinds(const QString &name, const char *kind, bool chineseText)
{
    const bool chineseName = name.at(0).unicode() >= 0x2E80;
    if (chineseText && !chineseName)
        return {QStringLiteral("sans"), QStringLiteral("serif")};
    return {QString::fromLatin1(kind)};
}

inline const QString &latinSample()
{
    static const QString s = QStringLiteral("Kestrune Shop 2026");
    return s;
}
inline const QString &chineseSample()
{
    static const QString s = QStringLiteral("店铺招牌设置");
    return s;
}

} // namespace fonttest
