/*
 * Implements the shared life cycle of the device-independent bitmaps. setHeader fills the header,
 * makeMemory sizes and allocates zero-filled pixel memory and selects it into the object's paint
 * target, and recreate wraps a bitmap's own creation so that any failure leaves the object empty.
 * The clipboard helper draws into a temporary black bitmap and hands it to the platform clipboard.
 */
#include "core/dibsectionbase.h"

#include "platform/error.h"
#include "platform/services.h"

#include <limits>
#include <new>

namespace core {

void DibSectionBase::ClearUp()
{
    // The paint target, which holds the pixel memory, goes before the memory itself.
    m_dc.reset();
    m_bits.reset();
}

void DibSectionBase::setHeader(qint32 width, qint32 height, qint16 bitCount)
{
    m_bi = BitmapInfoHeader{};
    m_bi.biWidth = width;
    m_bi.biHeight = height;
    m_bi.biPlanes = 1;
    m_bi.biBitCount = bitCount;
}

bool DibSectionBase::makeMemory(qint32 bytesPerScanLine, QImage::Format format, quintptr &hDIB)
{
    constexpr qint64 int32Max = std::numeric_limits<qint32>::max();
    const qint32 width = m_bi.biWidth;
    const qint32 height = m_bi.biHeight;
    // Taken in 64 bits so the product cannot wrap before the range check: 400 bytes a row x 300
    // rows gives 120000.
    const qint64 size = qint64(bytesPerScanLine) * height;
    if (size > int32Max || size < -int32Max)
        platform::raiseError(platform::errOverflow);
    m_bi.biSizeImage = qint32(size);
    // The image size is recorded even when no memory follows, so a zero or negative size still
    // leaves the header consistent.
    if (width < 1 || height < 1)
        return false;
    // Zero-filled by "()"; nothrow turns a failed allocation into false, and the earlier memory
    // stays until this one succeeds.
    std::unique_ptr<uchar[]> bits(new (std::nothrow) uchar[size_t(size)]());
    if (!bits)
        return false;
    m_bits = std::move(bits);
    if (!m_dc)
        m_dc = std::make_unique<DeviceContext>();
    m_dc->select(PixelMemory{m_bits.get(), width, height, bytesPerScanLine, format, true});
    hDIB = quintptr(m_bits.get());
    return true;
}

bool DibSectionBase::recreate(const std::function<bool(DeviceContext *)> &createDIB)
{
    // Old memory and target are freed first, so the object is empty while createDIB runs.
    ClearUp();
    m_dc = std::make_unique<DeviceContext>();
    bool made = false;
    try {
        made = createDIB(m_dc.get());
    } catch (...) {
        // An error in createDIB empties the object before it travels on to the caller.
        ClearUp();
        throw;
    }
    if (!made)
        ClearUp();
    return made;
}

void DibSectionBase::refuseClipboardDIB()
{
    platform::MsgBox(QStringLiteral("I don't know how to put a DIB on the clipboard! Copy as bitmap instead!!!"),
                     platform::vbOKOnly);
}

bool DibSectionBase::copyPaintedToClipboard(qint32 width, qint32 height,
                                            const std::function<bool(DeviceContext &)> &paint)
{
    QImage bitmap(width, height, QImage::Format_RGB32);
    if (bitmap.isNull())
        return false;
    bitmap.fill(Qt::black);
    DeviceContext target(&bitmap);
    if (!paint(target))
        return false;
    platform::clipboard().clear();
    platform::clipboard().setImage(bitmap);
    return true;
}

} // namespace core
