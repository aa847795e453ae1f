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

// A description (body markup) holding `held` in its text, behind two style sheets that hold a
// "{*" and a "{/" of their own, as bought descriptions do.
inline QString descriptionHolding(const QString &held, const QString &text = QStringLiteral("单价%1元"))
{
    return QStringLiteral("\r\n<style>.c{*zoom:1}</style><style>a{/*ie*/color:red}</style><p class=\"c\">") +
           text.arg(held) + QStringLiteral("</p><p>包邮</p>");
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
// around it would be).
inline std::vector<DescriptionEdit> descriptionEdits(const QString &held, const QString &heldSequence,
                                                     const QStringList &typed)
{
    std::vector<DescriptionEdit> edits{
        {QStringLiteral("removed"), descriptionHolding(QString()), QString()},
        {QStringLiteral("a character typed beside it"), descriptionHolding(held, QStringLiteral("单价%1元新")), QString()},
        {QStringLiteral("moved within its text"), descriptionHolding(held, QStringLiteral("%1单价元")), QString()},
        {QStringLiteral("moved in front of the style sheets"),
         QStringLiteral("\r\n<p>") + held + QStringLiteral("</p>") + descriptionHolding(QString()).mid(2), heldSequence},
    };
    for (const QString &t : typed) {
        const QString sequence = t.left(t.startsWith(u'{') ? (t.at(1) == u',' ? 3 : 2) : t.indexOf(u'>') + 1);
        if (t != held)
            edits.push_back({QStringLiteral("typed in its place: ") + t, descriptionHolding(t), sequence});
        edits.push_back({QStringLiteral("typed elsewhere: ") + t,
                         descriptionHolding(held).replace(QStringLiteral("包邮"), QStringLiteral("包邮") + t), sequence});
        // (the held one typed into an emptied page cannot be told from the page emptied around it)
        edits.push_back({QStringLiteral("typed into an emptied page: ") + t, QStringLiteral("<p>") + t + QStringLiteral("</p>"),
                         t == held ? QString() : sequence});
    }
    return edits;
}

} // namespace testsupport
