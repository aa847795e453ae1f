/*
 * Converts between the program's UTF-16 strings and GBK bytes with iconv, using one converter per
 * direction per thread so that no conversion state is shared between threads. encode and decode
 * pass the whole buffer through iconv. They grow the output on E2BIG, write "?" for each unit or
 * byte that cannot be converted, and reset the converter after each such case. The other routines
 * build on these two: character references test each character by encoding it alone, and the
 * character-code pair packs or unpacks one or two GBK bytes.
 */
#include "platform/gbk.h"

#include <cerrno>
#include <iconv.h>
#include <vector>

namespace platform::gbk {
namespace {

class Converter {
public:
    Converter(const char *to, const char *from) : m_cd(iconv_open(to, from)) {}
    ~Converter()
    {
        // iconv_open reports failure as (iconv_t)-1, which has nothing to close.
        if (m_cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_cd);
    }
    Converter(const Converter &) = delete;
    Converter &operator=(const Converter &) = delete;
    iconv_t get() const { return m_cd; }
    // A call with null input returns the converter to its initial state. Each conversion starts
    // this way so that state from an interrupted call does not carry over.
    void reset() const { iconv(m_cd, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t m_cd;
};

const Converter &toGbk()
{
    // Opened on first use in each thread and kept for that thread's life.
    thread_local Converter c("CP936", "UTF-16LE");
    return c;
}

const Converter &fromGbk()
{
    thread_local Converter c("UTF-16LE", "CP936");
    return c;
}

} // namespace

QByteArray encode(const QString &text)
{
    QByteArray out;
    if (text.isEmpty())
        return out;
    const Converter &cv = toGbk();
    cv.reset();
    // CP936 uses one or two bytes per character, so twice the unit count plus slack usually fits;
    // E2BIG handles the rest.
    out.resize(text.size() * 2 + 8);
    char *in = reinterpret_cast<char *>(const_cast<QChar *>(text.constData()));
    size_t inLeft = size_t(text.size()) * 2;
    char *outp = out.data();
    size_t outLeft = size_t(out.size());
    while (inLeft > 0) {
        size_t r = iconv(cv.get(), &in, &inLeft, &outp, &outLeft);
        // Any return other than -1 means all the input was converted.
        if (r != size_t(-1))
            break;
        if (errno == E2BIG) {
            // Resizing may move the buffer, so the write position is rebuilt from the count of
            // bytes already used.
            const qsizetype used = outp - out.data();
            out.resize(out.size() * 2);
            outp = out.data() + used;
            outLeft = size_t(out.size() - used);
            continue;
        }
        // Not representable (or a lone surrogate): one "?" per UTF-16 unit.
        if (outLeft < 1) {
            const qsizetype used = outp - out.data();
            out.resize(out.size() * 2);
            outp = out.data() + used;
            outLeft = size_t(out.size() - used);
        }
        *outp++ = '?';
        --outLeft;
        in += 2;
        // The input advances by one UTF-16 unit, two bytes, which keeps it on unit boundaries.
        inLeft -= 2;
        cv.reset();
    }
    // Trims the output to the bytes actually written.
    out.resize(outp - out.data());
    return out;
}

QString decode(const QByteArray &bytes)
{
    QString out;
    if (bytes.isEmpty())
        return out;
    const Converter &cv = fromGbk();
    cv.reset();
    // A GBK character of one or two bytes gives one UTF-16 unit, so the byte count plus slack is
    // enough room for valid input.
    out.resize(bytes.size() + 4);
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char *base = reinterpret_cast<char *>(out.data());
    char *outp = base;
    // outLeft counts bytes, two per QChar.
    size_t outLeft = size_t(out.size()) * 2;
    while (inLeft > 0) {
        size_t r = iconv(cv.get(), &in, &inLeft, &outp, &outLeft);
        if (r != size_t(-1))
            break;
        if (errno == E2BIG) {
            const qsizetype used = outp - base;
            out.resize(out.size() * 2);
            base = reinterpret_cast<char *>(out.data());
            outp = base + used;
            outLeft = size_t(out.size()) * 2 - size_t(used);
            continue;
        }
        // Invalid or truncated sequence: one "?" for the offending byte.
        if (outLeft < 2) {
            const qsizetype used = outp - base;
            out.resize(out.size() * 2);
            base = reinterpret_cast<char *>(out.data());
            outp = base + used;
            outLeft = size_t(out.size()) * 2 - size_t(used);
        }
        // "?" is written as a little-endian UTF-16 unit: low byte first, then zero.
        outp[0] = '?';
        outp[1] = 0;
        outp += 2;
        outLeft -= 2;
        // Only one byte is skipped, so the next byte is tried again as the start of a character.
        ++in;
        --inLeft;
        cv.reset();
    }
    // Converts the bytes written back to a count of UTF-16 units.
    out.resize((outp - base) / 2);
    return out;
}

QString withCharacterReferences(const QString &text)
{
    // Whether each UTF-16 unit outside surrogates is held by the code page, learnt once per unit:
    // 0 not asked yet, 1 held, 2 lacking.
    thread_local std::vector<unsigned char> known(0x10000, 0);
    auto held = [&](char16_t u) {
        unsigned char &k = known[u];
        if (k == 0) {
            const QByteArray b = encode(QString(QChar(u)));
            // A lone "?" means iconv could not convert the character. "?" itself is below 0x80 and
            // never gets here.
            k = (b.size() == 1 && b[0] == '?') ? 2 : 1;
        }
        return k == 1;
    };
    QString out;
    qsizetype copied = 0; // text before this position is already in out (or needs no change)
    // Copies the unchanged run before a reference; the reserve happens only on the first copy.
    auto flush = [&](qsizetype upTo) {
        if (out.isNull() && copied == 0)
            out.reserve(text.size() + 16);
        out.append(QStringView(text).mid(copied, upTo - copied));
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        // ASCII is held by the code page and is never replaced.
        if (u < 0x80)
            continue;
        char32_t cp = u;
        qsizetype units = 1;
        // A surrogate pair is written as a reference without asking the code page, and so is a
        // lone surrogate; U+1F600 becomes "&#128512;".
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text.at(i + 1).unicode())) {
            cp = QChar::surrogateToUcs4(u, text.at(i + 1).unicode());
            units = 2;
        } else if (!QChar::isSurrogate(u) && held(u)) {
            continue;
        }
        flush(i);
        out += QStringLiteral("&#") + QString::number(quint32(cp)) + QLatin1Char(';');
        // Steps past the low surrogate of a pair.
        i += units - 1;
        copied = i + 1;
    }
    // Nothing was replaced, so the original text is returned.
    if (copied == 0)
        return text;
    flush(text.size());
    return out;
}

qsizetype byteLength(const QString &text)
{
    // ASCII-only text is one byte per character, so iconv is not called for it.
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return encode(text).size();
    return text.size();
}

int charCode(QChar c)
{
    if (c.unicode() < 0x80)
        return c.unicode();
    const QByteArray b = encode(QString(c));
    // A character the code page lacks encodes to "?" and so gives 63.
    if (b.size() == 1)
        return static_cast<unsigned char>(b[0]);
    const int v = (static_cast<unsigned char>(b[0]) << 8) | static_cast<unsigned char>(b[1]);
    // The lead byte is the high byte, so any lead byte from 0x80 up makes the value negative: 0x81
    // 0x40 gives 0x8140 = 33088, which as int16 is -32448.
    return static_cast<int16_t>(v);
}

QString fromCharCode(int code)
{
    // Only the low 16 bits count, so -32448 and 33088 give the same bytes. A value below 0x100 is
    // one byte; any other is the lead byte, then the trail byte.
    const unsigned v = static_cast<unsigned>(code) & 0xFFFFu;
    QByteArray b;
    if (v < 0x100) {
        b.append(char(v));
    } else {
        b.append(char(v >> 8));
        b.append(char(v & 0xFF));
    }
    return decode(b);
}

} // namespace platform::gbk
