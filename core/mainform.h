#pragma once
// The named fields of the main window frmMain: its invisible controls that other windows read
// and write (see core/namedfield.h for how they are bound and used). frmMain itself never reads
// them; it binds them when it is created, so every field starts at its design value with the
// main window, that is at every login.
//
//   field                     design  written by / read by
//   labDownDirFlag            "0"     "1" once the album list was fetched since login / the
//                                     album-list loader and the picture uploaders
//   labTBShopURL              ""      the shop-address dialog of the shop import / that dialog
//                                     and the shop importer
//   labLoadShopMB             "0"     "1" once the bought shop-home templates were listed / the
//                                     same list window
//   labRotation               "0"     quarter turns of a replaced picture (picture space) / the
//                                     picture compression window
//   labUploadJM               "0"     "3" by the single-file replace dialog / the upload warning
//   labUploadWatermarkBorder  "0"     nothing / the picture compression window
//   labZipPicPath             ""      nothing / the picture compression window
//   labReg                    "0"     "1" while the domain-registration window is open
//   imgBack                   80 x 80 light-grey speckles; the crop dialog keeps its background
//                                     picture here (a null image clears it)
//   picNetToService           false   the busy panel's visibility: shown by the picture-space
//                                     launcher, hidden by the picture-space window when it opens.
//                                     Setting it while the main window is bound shows or hides
//                                     the panel and repaints it at once; it never shows the
//                                     main window.
#include "core/namedfield.h"

namespace core::mainform {

extern TextField labDownDirFlag;
extern TextField labTBShopURL;
extern TextField labLoadShopMB;
extern TextField labRotation;
extern TextField labUploadJM;
extern TextField labUploadWatermarkBorder;
extern TextField labZipPicPath;
extern TextField labReg;
extern PictureField imgBack;
extern VisibleField picNetToService;

// The design picture of imgBack: 80 x 80 pixels of light-grey speckles (the greys 211, 243,
// 252 and 255).
QImage backPatternPicture();

// Every field back to its design value (through the main window's controls where bound).
void resetAll();
// Every field unbound and at its design value (the main window goes; tests).
void unbindAll();

} // namespace core::mainform
