/*
 * Encodes pictures as GIF89a bytes without using Qt's image writers. encodeGif and
 * encodeAnimatedGif map each pixel to a palette index, giving colours their indices in the order
 * they are first met. They then pass the logical screen and the index bytes to appendScreen and
 * appendImage. appendImage compresses the indices through lzw, which packs variable-width codes
 * with BitWriter. Both encoders return an empty array as soon as a 257th palette entry would be
 * needed, and a finished stream ends with the ';' trailer.
 */
#include "gifwriter.h"

#include <QHash>

namespace texturegen {

namespace {

// Packs codes least significant bit first, as GIF LZW data needs: put(256, 9) leaves an
// accumulator of 256 with a count of 9, so one byte 0x00 is written and the top bit stays behind
// with a count of 1.
class BitWriter {
public:
    void put(int code, int bits)
    {
        m_acc |= quint32(code) << m_count;
        m_count += bits;
        while (m_count >= 8) {
            m_bytes.append(char(m_acc & 0xFF));
            m_acc >>= 8;
            m_count -= 8;
        }
    }
    // Flushes the last partial byte, whose unused high bits are zero.
    QByteArray finish()
    {
        if (m_count > 0)
            m_bytes.append(char(m_acc & 0xFF));
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    quint32 m_acc = 0;
    int m_count = 0;
};

// The LZW data of palette indices, with a code size of 8 bits.
QByteArray lzw(const QByteArray &indices)
{
    const int clear = 256, end = 257;
    BitWriter out;
    // Keys pair a prefix code (always below 4096) with the next byte, so prefix << 8 | byte names
    // each string uniquely.
    QHash<quint32, int> table;
    int next = 258, bits = 9;
    out.put(clear, bits);
    int prefix = -1;
    for (char ch : indices) {
        const int c = quint8(ch);
        if (prefix < 0) {
            prefix = c;
            continue;
        }
        const quint32 key = (quint32(prefix) << 8) | quint32(c);
        const auto it = table.constFind(key);
        if (it != table.constEnd()) {
            prefix = *it;
            continue;
        }
        // The string of prefix plus c is new, so the prefix is emitted and the string gets the
        // next free code.
        out.put(prefix, bits);
        if (next < 4096) {
            table.insert(key, next++);
            // The width grows once next passes a power of two. After code 511, next is 512 and the
            // width stays 9; after code 512, next is 513 and codes become 10 bits wide, up to 12.
            if (next > (1 << bits) && bits < 12)
                ++bits;
        } else {
            // Once all 4096 codes are used, a clear code resets the table and the width, and this
            // string gets no entry.
            out.put(clear, bits);
            table.clear();
            next = 258;
            bits = 9;
        }
        prefix = c;
    }
    if (prefix >= 0)
        out.put(prefix, bits);
    out.put(end, bits);
    return out.finish();
}

// Writes a little-endian 16-bit value: 300 gives 0x2C, then 0x01.
void le16(QByteArray &b, int v)
{
    b.append(char(v & 0xFF));
    b.append(char((v >> 8) & 0xFF));
}

// The logical screen with a global table of 256 entries.
void appendScreen(QByteArray &b, int width, int height, QList<QRgb> palette, int background)
{
    // Padding with opaque black keeps the table at exactly the 256 entries that the flags byte
    // declares.
    while (palette.size() < 256)
        palette.append(0xFF000000u);
    le16(b, width);
    le16(b, height);
    // 0xF7 sets a global table present, 8-bit colour resolution, unsorted, and a table size of
    // 2^(7+1) = 256.
    b.append(char(0xF7));
    b.append(char(background));
    b.append(char(0));
    for (QRgb c : palette) {
        b.append(char(qRed(c)));
        b.append(char(qGreen(c)));
        b.append(char(qBlue(c)));
    }
}

// One image descriptor over the whole screen and its data sub-blocks.
void appendImage(QByteArray &b, int width, int height, const QByteArray &indices)
{
    // Image separator, then the position 0,0 and the full screen size.
    b.append(',');
    le16(b, 0);
    le16(b, 0);
    le16(b, width);
    le16(b, height);
    // No local table and no interlacing; the next byte is the LZW minimum code size of 8.
    b.append(char(0));
    b.append(char(8));
    const QByteArray data = lzw(indices);
    // Sub-blocks hold at most 255 bytes, each after its length byte: 600 bytes of data become
    // blocks of 255, 255 and 90, and the zero-length block after the loop ends the image.
    for (qsizetype i = 0; i < data.size(); i += 255) {
        const QByteArray block = data.mid(i, 255);
        b.append(char(block.size()));
        b.append(block);
    }
    b.append(char(0));
}

} // namespace

QByteArray encodeGif(const QImage &source)
{
    // Every pixel is read as RGB32 and forced opaque, so alpha never adds a palette entry.
    const QImage img = source.convertToFormat(QImage::Format_RGB32);
    QList<QRgb> palette;
    QHash<QRgb, int> index;
    QByteArray pixels;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = img.pixel(x, y) | 0xFF000000u;
            auto it = index.constFind(c);
            if (it == index.constEnd()) {
                if (palette.size() == 256)
                    return {};
                it = index.insert(c, int(palette.size()));
                palette.append(c);
            }
            pixels.append(char(*it));
        }
    QByteArray b("GIF89a");
    appendScreen(b, img.width(), img.height(), palette, 0);
    appendImage(b, img.width(), img.height(), pixels);
    b.append(';');
    return b;
}

QByteArray encodeAnimatedGif(const QList<GifFrame> &frames)
{
    if (frames.isEmpty())
        return {};
    // All frames share one global palette and must match the first frame's size.
    const QSize size = frames.first().image.size();
    // Index 0 is the transparent colour; the others are the frames' colours in order of meeting.
    QList<QRgb> palette{0xFF000000u};
    QHash<QRgb, int> index;
    QList<QByteArray> pixels;
    for (const GifFrame &f : frames) {
        if (f.image.size() != size)
            return {};
        const QImage img = f.image.convertToFormat(QImage::Format_ARGB32);
        QByteArray out;
        out.reserve(qsizetype(size.width()) * size.height());
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QRgb p = img.pixel(x, y);
                // Pixels below half alpha take index 0. Opaque colours are only ever given indices
                // after it, so the frames can hold at most 255 real colours.
                if (qAlpha(p) < 128) {
                    out.append(char(0));
                    continue;
                }
                const QRgb c = p | 0xFF000000u;
                auto it = index.constFind(c);
                if (it == index.constEnd()) {
                    if (palette.size() == 256)
                        return {};
                    it = index.insert(c, int(palette.size()));
                    palette.append(c);
                }
                out.append(char(*it));
            }
        pixels.append(out);
    }
    QByteArray b("GIF89a");
    appendScreen(b, size.width(), size.height(), palette, 0);
    // Loop for ever.
    b.append("\x21\xFF\x0BNETSCAPE2.0\x03\x01", 16);
    le16(b, 0);
    b.append(char(0));
    for (qsizetype i = 0; i < frames.size(); ++i) {
        // Graphic control: restore to the background after the frame, transparent index 0.
        b.append("\x21\xF9\x04", 3);
        // This gives 0x09: disposal method 2 in bits 2 to 4 and the transparency flag in bit 0.
        b.append(char((2 << 2) | 1));
        le16(b, frames[i].delayCs);
        // Transparent colour index 0, then the block terminator.
        b.append(char(0));
        b.append(char(0));
        appendImage(b, size.width(), size.height(), pixels[i]);
    }
    b.append(';');
    return b;
}

} // namespace texturegen
