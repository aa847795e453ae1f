#pragma once
// How the program's fuzz targets turn bytes into their input.
//
// Text from bytes: the first byte chooses the form (the mode). Bit 0 set reads the rest as
// UTF-16LE code units (lone surrogates and zero units included); clear widens each byte to one
// unit, so the markers of the dictionary appear as they are. The targets give the higher bits
// meanings of their own.
#include "core/globals.h"
#include "platform/error.h"

#include <QString>
#include <cstddef>
#include <cstdint>

namespace fuzzinput {

inline QString textOf(const std::uint8_t *data, std::size_t size, std::uint8_t &mode)
{
    mode = size ? data[0] : 0;
    if (size == 0)
        return {};
    ++data;
    --size;
    if (mode & 1) {
        QString t(qsizetype(size / 2), Qt::Uninitialized);
        for (qsizetype i = 0; i < t.size(); ++i)
            t[i] = QChar(char16_t(data[2 * i] | (data[2 * i + 1] << 8)));
        return t;
    }
    QString t(qsizetype(size), Qt::Uninitialized);
    for (qsizetype i = 0; i < t.size(); ++i)
        t[i] = QChar(char16_t(data[i]));
    return t;
}

// Sets the program's start-up values, once, before the first input.
inline void startProgramOnce()
{
    static const bool started = [] {
        core::setStartupValues();
        return true;
    }();
    (void)started;
}

// Runs f; a failure the program reports as an error (VbError) is an answer, not a fault.
template <class F>
void guarded(F &&f)
{
    try {
        f();
    } catch (const platform::VbError &) {
    }
}

} // namespace fuzzinput
