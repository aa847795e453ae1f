#pragma once
// Edits of an item description that holds a sequence of the record format, for the tests of the
// description editor's hand-back: the body markup each edit leaves and what OK makes of it.
// Shared by the editor's own tests and the workspace's save-and-reopen tests.
#include <QString>
#include <QStringList>

#include <vector>

namespace testsupport {

// The sequences and section markers an edit types into a description: the list separator, the
// three record terminators, a section's start and end marker, and a marker of any name.
inline QStringList typedRecordSequences()
{
    return {QStringLiteral("{,}"),
            QStringLiteral("</F>"),
            QStringLiteral("<//R>"),
            QStringLiteral("<///T>"),
            QStringLiteral("{*HTML_Sign_Set}"),
            QStringLiteral("{/HTML_GoodsText_Set}"),
            QStringLiteral("{/件}")};
}

// A description (body markup) holding `held` in its text, behind style sheets that hold a "{*"
// and a "{/" of their own, as bought descriptions do: rules on one line, and rules over two lines
// ("{*" and "{/*" at a line's end). Its line ends are `lineEnd`: the description as stored holds
// CR LF; the browser engine hands it back with LF.
inline QString descriptionHolding(const QString &held, const QString &text = QStringLiteral("单价%1元"),
                                  const QString &lineEnd = QStringLiteral("\r\n"))
{
    return lineEnd + QStringLiteral("<style>.c{*zoom:1}</style><style>a{/*ie*/color:red}</style><style>.d{*") + lineEnd +
           QStringLiteral("zoom:1}") + lineEnd + QStringLiteral(".e{*zoom:1;") + lineEnd + QStringLiteral("*display:inline}") +
           lineEnd + QStringLiteral("b{/*ie*/") + lineEnd + QStringLiteral("color:red}</style><p class=\"c\">") + text.arg(held) +
           QStringLiteral("</p><p>包邮</p>");
}

struct DescriptionEdit {
    QString what;    // the edit, for a failure message
    QString body;    // the body markup it leaves
    QString refused; // the sequence OK names in its refusal; "" when OK hands the body back
};

// The edits of descriptionHolding(held): removing the held one, typing beside it, moving it
// within its text (accepted: what the description held stays whole and in its order), moving it
// in front of the style sheets (refused: it no longer stands where it stood), and each of
// `typed` typed in its place, typed elsewhere and typed into an emptied page (refused, the typed
// sequence named; the held one typed into an emptied page is accepted, as the page emptied
// around it would be). Each edit comes twice: handed back with the stored CR LF, and with LF as
// the engine hands it back.
inline std::vector<DescriptionEdit> descriptionEdits(const QString &held, const QString &heldSequence,
                                                     const QStringList &typed)
{
    std::vector<DescriptionEdit> edits;
    for (const QString &lineEnd : {QStringLiteral("\r\n"), QStringLiteral("\n")}) {
        const QString form = lineEnd == QStringLiteral("\n") ? QStringLiteral(" (LF)") : QString();
        const auto holding = [&lineEnd](const QString &h, const QString &text = QStringLiteral("单价%1元")) {
            return descriptionHolding(h, text, lineEnd);
        };
        edits.push_back({QStringLiteral("removed") + form, holding(QString()), QString()});
        edits.push_back({QStringLiteral("a character typed beside it") + form, holding(held, QStringLiteral("单价%1元新")), QString()});
        edits.push_back({QStringLiteral("moved within its text") + form, holding(held, QStringLiteral("%1单价元")), QString()});
        edits.push_back({QStringLiteral("moved in front of the style sheets") + form,
                         lineEnd + QStringLiteral("<p>") + held + QStringLiteral("</p>") + holding(QString()).mid(lineEnd.size()),
                         heldSequence});
        for (const QString &t : typed) {
            const QString sequence = t.left(t.startsWith(u'{') ? (t.at(1) == u',' ? 3 : 2) : t.indexOf(u'>') + 1);
            if (t != held)
                edits.push_back({QStringLiteral("typed in its place: ") + t + form, holding(t), sequence});
            edits.push_back({QStringLiteral("typed elsewhere: ") + t + form,
                             holding(held).replace(QStringLiteral("包邮"), QStringLiteral("包邮") + t), sequence});
            // (the held one typed into an emptied page cannot be told from the page emptied around it)
            edits.push_back({QStringLiteral("typed into an emptied page: ") + t + form,
                             QStringLiteral("<p>") + t + QStringLiteral("</p>"), t == held ? QString() : sequence});
        }
    }
    return edits;
}

} // namespace testsupport
