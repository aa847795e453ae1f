/*
 * Keeps two tables of the record in step. In mstrForeAnim, animation k's row has its switch in
 * column 0, the picture's address, width and height in columns 1 to 3, and the template's in
 * columns 4 to 6. In the pending-upload table, each row holds a flag, a local path and the
 * uploaded address. Each Take function writes the picture columns, settles the pending row and
 * calls ShowForeAnimation, so the switch ends up on.
 */
#include "designers/signslots.h"

#include "designers/signedit.h"
#include "designers/signrules.h"

namespace designers {

void MarkPending(SignRecord &r, int row, const QString &path)
{
    // Column 2 is emptied because it receives the address only once the upload succeeds; a stale
    // address there, with the flag set, would be written back as the new picture.
    r.mstrPendingUpload(row, 0) = QStringLiteral("1");
    r.mstrPendingUpload(row, 1) = path;
    r.mstrPendingUpload(row, 2).clear();
}

void ClearPending(SignRecord &r, int row)
{
    for (int c = 0; c < 3; ++c)
        r.mstrPendingUpload(row, c).clear();
}

void ShowBackAnimation(SignRecord &r, bool shown)
{
    // Entry 5 of the sign options is the background animation's switch; SetEntry leaves it
    // unwritten when the list has fewer than six entries.
    SetEntry(r.mstrSignOptions, 5, shown ? QStringLiteral("1") : QStringLiteral("0"));
    StrArray &p = r.mstrPendingUpload;
    if (shown) {
        if (!p(kBackAnimationRow, 1).isEmpty())
            p(kBackAnimationRow, 0) = QStringLiteral("1");
    } else {
        p(kBackAnimationRow, 0).clear();
    }
}

void ShowForeAnimation(SignRecord &r, int k, bool shown)
{
    r.mstrForeAnim(k, 0) = shown ? QStringLiteral("1") : QStringLiteral("0");
    StrArray &p = r.mstrPendingUpload;
    const int row = foreAnimationRow(k);
    if (shown) {
        if (!p(row, 1).isEmpty())
            p(row, 0) = QStringLiteral("1");
    } else {
        p(row, 0).clear();
        // Unlike the background animation, a hidden foreground animation also loses any address
        // already uploaded for its row.
        p(row, 2).clear();
    }
}

void TakeForeFile(SignRecord &r, int k, const QString &path, const std::pair<QString, QString> &size)
{
    r.mstrForeAnim(k, 1) = path;
    r.mstrForeAnim(k, 2) = size.first;
    r.mstrForeAnim(k, 3) = size.second;
    ShowForeAnimation(r, k, true);
    MarkPending(r, foreAnimationRow(k), path);
}

void TakeForeMaterial(SignRecord &r, int k, const QString &address)
{
    r.mstrForeAnim(k, 1) = address;
    ClearPending(r, foreAnimationRow(k));
    // A dimension the file name does not give keeps its old value.
    const NamedSize named = SizeFromFileName(address);
    if (named.width)
        r.mstrForeAnim(k, 2) = *named.width;
    if (named.height)
        r.mstrForeAnim(k, 3) = *named.height;
    ShowForeAnimation(r, k, true);
}

void TakeForeSpace(SignRecord &r, int k, const std::array<QString, 3> &picked)
{
    for (int c = 0; c < 3; ++c)
        r.mstrForeAnim(k, c + 1) = picked[c];
    ClearPending(r, foreAnimationRow(k));
    ShowForeAnimation(r, k, true);
}

bool RestoreForeDefault(SignRecord &r, int k)
{
    // Only the addresses are compared, so a default address with a changed size still counts as
    // already in.
    if (r.mstrForeAnim(k, 1) == r.mstrForeAnim(k, 4))
        return false;
    for (int c = 1; c <= 3; ++c)
        r.mstrForeAnim(k, c) = r.mstrForeAnim(k, c + 3);
    ClearPending(r, foreAnimationRow(k));
    ShowForeAnimation(r, k, true);
    return true;
}

} // namespace designers
