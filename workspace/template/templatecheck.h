#pragma once
// Whether a template text reads whole, checked before the text replaces the workspace's
// template. A template text is a row of parts ("{*" + name + "}" ... its end marker) with only
// line breaks and spaces between them; an instance section is a row of instance blocks in the
// same way. A file cut short, or with bytes changed inside, shows here as a part or block that
// lost its end marker, text standing between the parts, a settings record that does not parse,
// a sign record with fewer fields than the sign designer reads, or a counted module whose record
// is gone. Changed bytes that leave every marker and terminator in place cannot be told from an
// edit: the file format carries no check sum.
#include <QString>
#include <optional>

namespace workspace {

// The fields a sign record has at least: the sign designer opens no record with fewer.
inline constexpr int kSignRecordFields = 16;

// What of the text does not read, in words for a log or a test (the user sees a fixed
// message); nullopt when the text reads whole. The header block is checked only as far as it
// parses: the loader reads and checks its lines itself.
std::optional<QString> TemplateDamage(const QString &text);

} // namespace workspace
