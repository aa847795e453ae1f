#pragma once
// The shop sign as HTML pages: the text-layer page (background picture and the three text
// layers: site address, subtitle, shop name) and the full preview page (the same with the
// template's sign code, its markers filled, as a fourth layer). Everything here is a plain
// function of the values the designer reads from its controls and working lists; the category
// maker uses the same blocks (head, margin rows, layer table, markup, substitutions).
//
// Pages are one text whose lines are separated by a lone CR. Numbers that are compared or
// computed are read as whole numbers of any size; a text that is no whole number gives no
// margin rows, no fitting, no positioning table: the builders never fail.
#include "core/strarray.h"

#include <QString>
#include <QStringList>

namespace designers {

// How one text layer looks: the margins and the style of a text group (controls) or of the
// site-address style list.
struct SignTextStyle {
    QString top;            // top margin T
    QString left;           // side margin L (the right one when aligned right)
    QString size;           // font size in pixels
    QString face;           // font face
    QString colour;         // "#RRGGBB"; repaired ("#" put in front) by the markup
    QString back;           // "#RRGGBB" or "" for none; repaired likewise
    int fontType = 0;       // 1 italic, 2 bold, 3 bold italic, other none
    bool underline = false;
    bool strike = false;
    int effect = 0;         // 1 shadow, 2 glow, other none
};

// The style of the site address from its style list (entries 1 to 10; entries it lacks are "").
SignTextStyle SiteStyleFromList(const QStringList &siteStyle);

// Everything the text layers are made of.
struct SignTextInput {
    QString width = QStringLiteral("950");  // caption of labW
    QString height = QStringLiteral("150"); // caption of labH
    QString text[2];                        // txtTxt(0) shop name, txtTxt(1) subtitle (CR LF breaks)
    SignTextStyle style[2];                 // the two groups' controls
    bool siteShown = true;                  // cheSiteURL cleared
    QString siteLead;                       // list 10 entry 2
    QString siteAlign;                      // list 10 entry 3: "0" left, "1" right
    SignTextStyle siteStyle;                // list 11
    QString background;                     // list 1 entry 2: address or local path
    QString storedShopName;                 // list 4 entry 0 (page form)
    QString siteAddress;                    // SignSiteAddress(...)
};

// What the sign-code layer is filled from.
struct SignCodeInput {
    bool inUse = false;         // list 0 entry 3 is "1"
    QString signCode;           // list 15 entry 0
    QString backAnim;           // list 0 entry 4
    bool backAnimShown = false; // list 0 entry 5 is "1"
    QStringList marquee;        // list 14: shown, text, speed, colour
    QString favouritesCode;     // list 1 entry 5
    bool favouritesShown = false; // list 1 entry 6 is "1"
    StrArray foreAnim;          // list 12, 10 x 10
    QStringList searchBox;      // list 13
    QString searchBoxPicture;   // address of the search-box placeholder picture
};

// "www." + the own-site label (or "*" when it is "") + the maker's domain suffix.
QString SignSiteAddress(const QString &ownSiteLabel, const QString &domain);

// An address as a page attribute: a local file path becomes an encoded file address; '"',
// '<' and '>' are escaped. Ordinary web addresses come out byte for byte.
QString PageAddress(const QString &address);

// The page head through "<body>", with the layer rules "LayerSign1" ... "LayerSign<layers>".
QString SignPageHead(int layers);

// The margin rows of a layer ("0" left, "1" right, other: none); their text cell holds
// "<!--Txt_Code_Info-->".
QString SignMarginRows(const QString &align, const QString &top, const QString &left, const QString &width,
                       const QString &height);
// The layer table around margin rows, the placeholder replaced by the marked-up text.
QString SignLayerTable(const QString &width, const QString &rows, const QString &text);
// Text markup: strikethrough, underline, font style, colour repair (written back into style),
// effect wrapper.
QString MarkupSignText(const QString &text, SignTextStyle &style);
// The background table up to its open cell.
QString SignBackgroundTable(const QString &width, const QString &height, const QString &picture);
// The divisions of the three text layers that exist, site address first.
QString SignTextDivisions(SignTextInput &in);
// The two placeholders filled: the site address (only while it is shown), then the shop name.
QString FillSignPlaceholders(const QString &page, bool siteShown, const QString &siteAddress,
                             const QString &shopName);
// The page around a body: head + CR + body + CR + "</body>" + CR + "</html>", placeholders
// filled.
QString SignPageAround(int layers, const QString &body, bool siteShown, const QString &siteAddress,
                       const QString &shopName);

// The text-layer page ("picview1.html").
QString BuildSignTextPage(SignTextInput &in);

struct SignPreview {
    QString page; // the page text ("picview.html")
    QString body; // the stored body (list 2 entry 0), placeholders unfilled
};
// The full preview page and its body.
SignPreview BuildSignPreviewPage(SignTextInput &in, const SignCodeInput &code);

// The steps that fill the template's sign code; the final code reuses them.
QString FillBackAnim(const QString &s, const SignCodeInput &code);
QString FillMarquee(const QString &s, const QStringList &marquee);
QString FillFavourites(const QString &s, bool shown, const QString &code);
// One foreground animation's picture element (with its link), fitted into its slot.
QString ForeAnimElement(const StrArray &foreAnim, int i);
QString FillForeAnims(const QString &s, const StrArray &foreAnim);
// The search-box placeholder P put at its margins (or alone).
QString SearchBoxPlacement(const QString &p, const QStringList &searchBox);
QString FillSearchBox(const QString &s, const QStringList &searchBox, const QString &picture);
QString RemoveLeftoverMarkers(const QString &s);
// The sign-code layer of the preview ("" when the sign code is not in use).
QString BuildSignCodeLayer(const SignCodeInput &code);

// The page the designer shows first, from the stored body (lines joined by CR).
QString FirstSignPreviewPage(const QString &storedBody, bool codeInUse, bool siteShown,
                             const QString &siteAddress, const QString &shopName);

// Writes a page as the designers write theirs: GBK with "&#N;" for characters GBK lacks, no
// byte-order mark, nothing added, replacing the file at once.
void WriteSignPage(const QString &path, const QString &page);

} // namespace designers
