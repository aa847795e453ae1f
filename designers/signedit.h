#pragma once
// The rules of the sign designer's editing handlers that need no window: how a typed text is
// stored, how margins and the searched shop address are checked and corrected, and how the
// size of a foreground animation is found and fitted into its small preview.
#include <QString>
#include <optional>
#include <utility>

namespace designers {

// A typed sign text as the pages and the record keep it: every blank becomes "&nbsp;", then
// every CR LF "<br />" (the blank inside "<br />" stays); a lone CR or LF passes unchanged.
QString SignTextFromBox(const QString &boxText);

// The 16-bit value of a numeric text (blanks around it ignored, halves to the even
// neighbour); nothing when the text is not numeric or lies outside -32768 ... 32767.
std::optional<int> Int16Value(const QString &text);

// The message of a text-group margin that is not a number.
QString marginWarning();
// The message of a search-box left margin typed with something that is not a number.
QString searchLeftMarginRefusal();

// What leaving a search-box margin box does: the text it then holds and the message shown
// first ("" when the text stays as it is, trimmed). min and max are the template's range
// entries as stored; a range entry that is no number bounds nothing.
struct MarginCorrection {
    QString text;
    QString message;
};
MarginCorrection CorrectSearchMargin(const QString &boxText, const QString &min, const QString &max, bool top);

// "." + the marketplace domain: the end every searched shop address must have.
QString shopAddressSuffix();
// The searched shop address as leaving its box makes it: trimmed, lower case, "http://" in
// front when it has no scheme, no slash right after the domain; ok tells whether it ends with
// the marketplace suffix.
struct ShopAddress {
    QString text;
    bool ok = true;
};
ShopAddress NormaliseShopAddress(const QString &boxText);
// The message shown for a searched shop address without the marketplace suffix.
QString shopAddressMessage();

// The size a material-library address names in its file name ("..._120x60.gif"): width and
// height each given only when its part is numeric.
struct NamedSize {
    std::optional<QString> width, height;
};
NamedSize SizeFromFileName(const QString &address);

// A foreground animation's size fitted into the 150 x 68 preview: first to the height 68, then
// to the width 150. With keepDecimals the quotients keep their fractions; otherwise their
// whole parts are taken. Sizes that are no numbers (or zero) are left as they are.
std::pair<QString, QString> FitAnimationPreview(const QString &width, const QString &height, bool keepDecimals);

// The size of a foreground animation file: a ".jpg", ".gif" or ".bmp" file is measured, any
// other ending takes the slot's maximum box. Nothing when the file cannot be read as a picture.
std::optional<std::pair<QString, QString>> MeasureAnimationFile(const QString &path, const QString &maxWidth,
                                                                  const QString &maxHeight);
// The message shown for a chosen file that is no readable picture.
QString unreadablePictureMessage();

// The filter of the designer's file dialog.
QString pictureFileFilter();

} // namespace designers
