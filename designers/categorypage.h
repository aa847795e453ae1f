#pragma once
// The category picture: styled text on a background, written as a small page that the maker's
// preview shows and that becomes the picture. Also the rules of the maker that need no window:
// reading the gallery page's choice, the texts it shows, the proposed save name, and sending the
// finished picture to the picture space.
//
// The page uses the sign pages' margin rows and text markup (signpage.h); it is one text whose
// lines are separated by a lone CR.
#include "designers/signpage.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace designers {

// What the page is made of, as the maker's controls hold it.
struct CategoryPageInput {
    QString background; // gallery address, local path or ""
    QString text;       // the category text, lines separated by CR LF
    QString width;      // txtW
    QString height;     // txtH
    SignTextStyle style; // margins (top, left), font, colours, style, effect
};

// The page ("setpic.html"). The colour repair of the markup is written back into in.style.
QString BuildCategoryPage(CategoryPageInput &in);

// ---- the background gallery ----

// "http://" + picture host + gstrDomain + "/sc/type001.aspx".
QString categoryGalleryAddress();
// A gallery background's address: "http://" + picture host + gstrDomain + "/sc/type/" + name.
QString categoryGalleryPicture(const QString &fileName);

// What the gallery page's text says.
struct GalleryChoice {
    enum Kind { Chosen, NothingChosen, NotLoaded } kind = NotLoaded;
    // The values between the last "{{{" and "}}}", split at "," (with the splitter's extra empty
    // element at the end, which galleryValue() does not count).
    QStringList values;
};
GalleryChoice ReadGalleryChoice(const QString &pageText);
// A value of the choice, or nothing when the choice has no such value.
std::optional<QString> galleryValue(const GalleryChoice &c, int i);
// A gallery colour value as the program's colour texts are: "#" + six upper-case hexadecimal
// digits (shorter values padded with "0" in front); nothing when it is empty or no hexadecimal
// number.
std::optional<QString> galleryColour(const QString &value);
// A 0/1 flag value of the gallery, or nothing.
std::optional<bool> galleryFlag(const QString &value);

QString galleryNothingChosenMessage();
QString galleryNotLoadedMessage();

// ---- texts of the maker ----
QString categoryWidthWarning();
QString categoryHeightWarning();
QString categoryLocalPictureFilter();
// True when a local background's size is measured (".jpg", ".gif", ".bmp").
bool isMeasuredPicture(const QString &path);

// ---- saving ----
// "宝贝分类_" + the trimmed text + ".jpg", with CR, LF and the characters a file name cannot hold
// replaced by "_".
QString categorySaveName(const QString &text);
QString categorySaveFilter();
// The chosen name with ".jpg" appended unless it already ends so (in any letter case).
QString withJpgEnding(const QString &path);
// The message of a save that failed.
QString categorySaveFailedMessage();

// Writes a captured picture as the maker does: as a bitmap file at workFile (loaded back from
// there), then as a JPEG of quality 95 at target from the program's folder. False when any step
// failed; an existing target stays whole until the new one is complete.
bool WriteCategoryJpeg(const QImage &picture, const QString &workFile, const QString &target);

// ---- uploading ----
struct CategoryUpload {
    enum Kind { Uploaded, Refused, Failed } kind = Failed;
    QString link; // the picture's address when uploaded
};
// Sends the picture file to the album "wwwshop" as "宝贝分类图片"; on success stores the album's new
// stamp (unloading the picture-space window when it went to the account row) and gives the
// picture's address.
CategoryUpload UploadCategoryPicture(const QString &path);
QString categoryUploadStatus();
QString categoryUploadFailedMessage();
QString categoryUploadFileName(); // "bbfl.jpg"
QString categoryLinkCopiedMessage();

} // namespace designers
