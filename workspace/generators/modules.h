#pragma once
// The module generators of the shop home page that work on the display variant alone: the shop
// sign, the three links, the background music and the page background, and the contact,
// text-link and custom-area instances. Each takes the text of its settings section (and, for
// instance kinds, the instance number), rewrites PageState::mstrPageCode and writes its
// position row. A record that lacks a field or list item a generator reads stops it with error
// 9 (an empty instance record with 5); what it wrote before stays.
#include "workspace/generators/pagestate.h"

#include <QString>

namespace workspace {

// The notice shown once per window when the sign's local background picture is missing.
QString SignBackgroundMissingMessage(const QString &path);

void BuildSignCode(PageState &page, const QString &section, const GeneratorContext &ctx);
void BuildShopHomeURLCode(PageState &page, const QString &section);
void BuildCreditURLCode(PageState &page, const QString &section);
void BuildFavoritesURLCode(PageState &page, const QString &section);
void BuildBgsoundCode(PageState &page, const QString &section);
void BuildBackgroundCode(PageState &page, const QString &section);

void BuildIMCode(PageState &page, const QString &section, qint64 i);
void BuildTextCode(PageState &page, const QString &section, qint64 i);
void BuildCustomRightCode(PageState &page, const QString &section, qint64 i);
void BuildCustomLeftCode(PageState &page, const QString &section, qint64 i);
void BuildCustomW950Code(PageState &page, const QString &section, qint64 i);
void BuildCustomWPCode(PageState &page, const QString &section, qint64 i);

} // namespace workspace
