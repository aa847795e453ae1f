/*
 * Builds the registration signature from the signed text and member name with one MD5 digest,
 * lower-cased and cut.
 */
#include "core/registration.h"

#include "core/md5.h"
#include "core/vb.h"

namespace core {

QString RegistrationSignature(const QString &signedText, const QString &memberName)
{
    const QString joined = vb::Replace(signedText, QStringLiteral(" "), QString::fromUtf16(kRegistrationJoiner)) +
                           vb::UCase(vb::Trim(memberName));
    // Mid counts from 1, so this keeps digest characters 8 through 26 of the 32.
    return vb::Mid(vb::LCase(MD5Hex(joined, 32)), 8, 19);
}

} // namespace core
