#pragma once
// Generators of the module kinds that templates may carry but the page builder does not render:
// Branch (a grid of linked pictures), Application (code inserted at one of four places),
// Animation, SelectPic, Logo, Weibo and Custom. Each reads one instance's record from its
// kind's settings section, writes the instance's edit-button row and rewrites the instance's
// region of the display variant.
#include "core/strarray.h"

#include <QString>

namespace workspace {

// The edit-button tables of these kinds (rows 0 .. count, columns 0 to 3).
struct UnrenderedTables {
    StrArray mstrBranchButPos, mstrAnimationButPos, mstrSelectPicButPos, mstrLogoButPos, mstrWeiboButPos;
};

// The instance record between "{**" + name + "_" + i + "}" and "{//" + name + "_" + i + "}".
QString InstanceRecord(const QString &section, const QString &name, qint64 i);

// The generators: pageCode is the display variant, changed only at the end of a call that
// succeeds. Failures: an empty record, missing fields or items, a missing table row, a number
// that is not a number where one is read.
void BuildBranchCode(QString &pageCode, StrArray &table, const QString &section, qint64 i);
void BuildAnimationCode(QString &pageCode, StrArray &table, const QString &section, qint64 i);
void BuildSelectPicCode(QString &pageCode, StrArray &table, const QString &section, qint64 i);
void BuildLogoCode(QString &pageCode, StrArray &table, const QString &section, qint64 i);
void BuildWeiboCode(QString &pageCode, StrArray &table, const QString &section, qint64 i);
// Writes the instance's row into the right-hand custom area's table; no page code changes.
void BuildCustomCode(StrArray &customRightTable, const QString &section, qint64 i);
void BuildApplicationCode(QString &pageCode, const QString &section);

// The Branch grid for list 0 (c) and list 1 (the pictures); "" when nothing is to be shown.
QString BranchTable(const StrArray &c, const StrArray &pictures);

} // namespace workspace
