#pragma once
// The request signature of the registration operation, which the registration service checks:
// every space of the signed text (the separators and spaces inside the fields alike) becomes the
// signing joiner, the trimmed member name in upper case is appended, and the signature is digits
// 8 to 26 of the program's MD5 of that text.
#include <QString>

namespace core {

// The two decimal digits that stand for every space of the signed text. The registration
// service knows the same value.
inline constexpr const char16_t *kRegistrationJoiner = u"37";

// 19 lower-case hexadecimal digits.
QString RegistrationSignature(const QString &signedText, const QString &memberName);

} // namespace core
