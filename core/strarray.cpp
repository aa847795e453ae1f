/*
 * Implements a string array of zero, one or two dimensions with zero-based bounds, stored row by
 * row in one vector. ReDim resets shape and contents; ReDimPreserve builds a new array and moves
 * over the elements both shapes share. operator() raises errOutOfRange on a wrong shape or index,
 * while value answers "" instead. A count of zero in any dimension leaves no dimensions, which
 * UBound rejects.
 */
#include "core/strarray.h"

#include "platform/error.h"

#include <algorithm>

using platform::errOutOfRange;
using platform::raiseError;

StrArray StrArray::fromList(const QStringList &items)
{
    StrArray a;
    // An empty list gives ReDim(-1), so the result has no dimensions.
    a.ReDim(items.size() - 1);
    for (qsizetype i = 0; i < items.size(); ++i)
        a.m_data[size_t(i)] = items[i];
    return a;
}

StrArray StrArray::table(qsizetype rows, qsizetype cols)
{
    StrArray a;
    // The arguments are counts, not upper bounds: table(2, 3) calls ReDim(1, 2).
    a.ReDim(rows - 1, cols - 1);
    return a;
}

void StrArray::ReDim(qsizetype upper)
{
    m_dims = 1;
    // A bound below -1 is clamped: ReDim(-5) gives no elements, like ReDim(-1).
    m_n0 = std::max<qsizetype>(0, upper + 1);
    m_n1 = 1;
    m_data.assign(size_t(m_n0), QString());
    if (m_n0 == 0)
        m_dims = 0;
}

void StrArray::ReDim(qsizetype upper0, qsizetype upper1)
{
    m_dims = 2;
    m_n0 = std::max<qsizetype>(0, upper0 + 1);
    m_n1 = std::max<qsizetype>(0, upper1 + 1);
    m_data.assign(size_t(m_n0 * m_n1), QString());
    // Either count zero collapses the array to no dimensions with both counts zero.
    if (m_n0 == 0 || m_n1 == 0) {
        m_dims = 0;
        m_n0 = m_n1 = 0;
    }
}

void StrArray::ReDimPreserve(qsizetype upper)
{
    StrArray n;
    n.ReDim(upper);
    // Only a one-dimensional source contributes elements; any other shape leaves the new array
    // empty.
    for (qsizetype i = 0; i < std::min(n.m_n0, m_dims == 1 ? m_n0 : 0); ++i)
        n.m_data[size_t(i)] = std::move(m_data[size_t(i)]);
    *this = std::move(n);
}

void StrArray::ReDimPreserve(qsizetype upper0, qsizetype upper1)
{
    StrArray n;
    n.ReDim(upper0, upper1);
    // Elements move by row and column rather than by flat index, since the row length may change:
    // ReDimPreserve(1, 1) on a 2 by 3 array keeps (0,0), (0,1), (1,0) and (1,1).
    if (m_dims == 2)
        for (qsizetype r = 0; r < std::min(n.m_n0, m_n0); ++r)
            for (qsizetype c = 0; c < std::min(n.m_n1, m_n1); ++c)
                n.m_data[size_t(r * n.m_n1 + c)] = std::move(m_data[size_t(r * m_n1 + c)]);
    *this = std::move(n);
}

qsizetype StrArray::UBound(int dim) const
{
    if (m_dims == 0 || dim < 1 || dim > m_dims)
        raiseError(errOutOfRange);
    return (dim == 1 ? m_n0 : m_n1) - 1;
}

QString &StrArray::operator()(qsizetype i)
{
    if (m_dims != 1 || i < 0 || i >= m_n0)
        raiseError(errOutOfRange);
    return m_data[size_t(i)];
}

// The const overloads reuse the checking non-const versions through const_cast; those only locate
// an element and change nothing.
const QString &StrArray::operator()(qsizetype i) const { return const_cast<StrArray &>(*this)(i); }

QString &StrArray::operator()(qsizetype r, qsizetype c)
{
    if (m_dims != 2 || r < 0 || r >= m_n0 || c < 0 || c >= m_n1)
        raiseError(errOutOfRange);
    // Row-major: element (r, c) sits at r times the column count plus c.
    return m_data[size_t(r * m_n1 + c)];
}

const QString &StrArray::operator()(qsizetype r, qsizetype c) const { return const_cast<StrArray &>(*this)(r, c); }

QString StrArray::value(qsizetype i) const
{
    if (m_dims != 1 || i < 0 || i >= m_n0)
        return QString();
    return m_data[size_t(i)];
}

QString StrArray::value(qsizetype r, qsizetype c) const
{
    if (m_dims != 2 || r < 0 || r >= m_n0 || c < 0 || c >= m_n1)
        return QString();
    return m_data[size_t(r * m_n1 + c)];
}

QStringList StrArray::toList() const
{
    QStringList out;
    // Only a one-dimensional array yields items; any other shape gives an empty list.
    if (m_dims == 1)
        for (const QString &s : m_data)
            out << s;
    return out;
}

QStringList StrArray::row(qsizetype r) const
{
    QStringList out;
    // Row r of a two-dimensional array; any other shape or row gives an empty list.
    if (m_dims == 2 && r >= 0 && r < m_n0)
        for (qsizetype c = 0; c < m_n1; ++c)
            out << m_data[size_t(r * m_n1 + c)];
    return out;
}
