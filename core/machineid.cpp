/*
 * Derives values that describe the machine. These are a volume serial with fallback drives, a
 * machine code made by reversing a text and framing it with MD5 digits, and the first nonempty
 * IPv4 address.
 */
#include "core/machineid.h"

#include "core/md5.h"
#include "core/vb.h"
#include "platform/services.h"

#include <algorithm>
#include <exception>

namespace core {

qint32 GetVolumeSerial(const QString &drive)
{
    try {
        const QChar letters[] = {drive.isEmpty() ? QLatin1Char('C') : drive.at(0).toUpper(), QLatin1Char('D'),
                                 QLatin1Char('E')};
        for (QChar letter : letters) {
            const std::optional<quint32> serial = platform::machine().volumeSerial(letter);
            // A serial of 0 counts as none, so the next letter is tried.
            if (serial && *serial != 0)
                return static_cast<qint32>(*serial);
        }
    } catch (const std::exception &) {
    }
    // A std::exception from the platform query ends the search and gives the same constant as
    // finding no serial.
    return 1000000000;
}

QString MakeMachineCode(const QString &text)
{
    QString r = text;
    std::reverse(r.begin(), r.end());
    // vb::Mid is 1-based, so the reversed characters 16–22, 1–5, 23–32 and 6–15 are joined in that
    // order, 32 in all.
    if (r.size() == 32)
        r = vb::Mid(r, 16, 7) + vb::Mid(r, 1, 5) + vb::Mid(r, 23, 10) + vb::Mid(r, 6, 10);
    const QString h = MD5Hex(r, 32);
    // The result is 16 characters longer than r.
    return vb::Left(h, 8) + r + vb::Mid(h, 9, 8);
}

QString GetLocalIP()
{
    for (const QString &address : platform::machine().ipv4Addresses()) {
        if (address.isEmpty())
            continue;
        return address == QLatin1String("0.0.0.0") ? QString() : address;
    }
    return QString();
}

} // namespace core
