#pragma once
// A dynamic string array of one or two dimensions, indexed from 0 as the program's arrays are:
// ReDim(upper) gives the elements 0 ... upper. Access outside the bounds, or to an array that
// has no elements yet, fails with 9 (out of range).
#include <QString>
#include <QStringList>
#include <vector>

class StrArray {
public:
    StrArray() = default;
    // A one-dimensional array holding the given texts.
    static StrArray fromList(const QStringList &items);
    // A two-dimensional array of rows x cols elements, all empty.
    static StrArray table(qsizetype rows, qsizetype cols);

    // Re-dimension, all elements empty. Negative upper bounds give an empty array.
    void ReDim(qsizetype upper);
    void ReDim(qsizetype upper0, qsizetype upper1);
    // Re-dimension keeping the elements that stay inside the new bounds.
    void ReDimPreserve(qsizetype upper);
    void ReDimPreserve(qsizetype upper0, qsizetype upper1);
    void Erase() { *this = StrArray(); }

    int dims() const { return m_dims; }
    bool isAllocated() const { return m_dims > 0; }
    // Upper bound of dimension 1 or 2; fails with 9 for an array without elements.
    qsizetype UBound(int dim = 1) const;
    qsizetype rows() const { return m_n0; }
    qsizetype cols() const { return m_dims == 2 ? m_n1 : (m_dims == 1 ? 1 : 0); }

    QString &operator()(qsizetype i);
    const QString &operator()(qsizetype i) const;
    QString &operator()(qsizetype r, qsizetype c);
    const QString &operator()(qsizetype r, qsizetype c) const;

    // Bounds-free reads for callers that accept "" outside the array.
    QString value(qsizetype i) const;
    QString value(qsizetype r, qsizetype c) const;

    QStringList toList() const; // the elements of a one-dimensional array
    QStringList row(qsizetype r) const;

    bool operator==(const StrArray &o) const = default;

private:
    int m_dims = 0;
    qsizetype m_n0 = 0, m_n1 = 0;
    std::vector<QString> m_data;
};
