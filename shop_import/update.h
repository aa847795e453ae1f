#pragma once
// The update of the page-parser library beside the program to the version the account names.
#include <QString>

namespace shop_import {

// "http://" + the default account host + gstrDomain + "/dudav/dozez" + version + ".gif"
QString parserDownloadAddress(const QString &version);

// True when the file at path is a component library whose class factory answers jm01's class.
bool answersParserClass(const QString &path);

// Downloads the library of that version to "\Data\v.gif"; only a file that loads and answers
// jm01's class replaces the library (by rename, after the unused libraries are freed, so the
// next object comes from the new file), then "dozez.dat" records the version. False at the
// first step that fails; the library and "dozez.dat" are then as they were, unless the record
// could not be written after the library was replaced.
bool UpdateParserLibrary(const QString &version);

QString updateFailedMessage();

} // namespace shop_import
