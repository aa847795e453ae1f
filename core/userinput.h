#pragma once
// Text the user types into a record: the check that refuses sequences which would break the
// record (its terminators, the list separator and section markers), and the scheme rule for a
// typed address.
#include <QString>

namespace core {

// The sequence of the record format that comes first in the text ("{,}", "</F>", "<//R>",
// "<///T>", "{*", "{/"), or "" when the text holds none of them.
QString ForbiddenRecordSequence(const QString &text);
// "您输入的文字中含有不允许使用的字符：" + the sequence; its title is "提示".
QString forbiddenSequenceMessage(const QString &sequence);
// Shows the refusal (information icon, title "提示") when the text holds a forbidden sequence.
// True when the text may be stored.
bool CheckTypedText(const QString &text);

// The sequence of the record format that the edit brought into the text: the first occurrence
// in the edited text at which the occurrences there stop following those of the text it was made
// from, in their order and each as it was. An occurrence is a sequence, or for "{*" and "{/"
// followed by a name on the same line and "}" the whole section marker, so a marker whose name
// changed is brought in. A marker handed back by the browser engine in its own form, with its
// references of "&", "<", ">", '"' and the no-break space written another way, is as it was;
// a sequence that the engine's reading of a reference makes ("&#123;/x}" read as "{/x}") is
// brought in. "" when every occurrence is one the earlier text held, in its order: those the
// record kept whole stay whole. Against an empty earlier text: the first sequence of the text.
QString AddedRecordSequence(const QString &before, const QString &after);
// CheckTypedText for an edit of a text that may already hold such sequences: refuses (with the
// same message) a sequence the edit brought in. True when the edited text may be stored.
bool CheckEditedText(const QString &before, const QString &after);

// True when the address begins with a scheme and "://" ("http://", "HTTPS://", "ftp://").
bool HasScheme(const QString &address);
// The address with "http://" in front unless it is empty or already has a scheme.
QString WithHttpScheme(const QString &address);

} // namespace core
