// Exports of Docbridge.dll, as the designer imports them.
#pragma once

#include <windows.h>

extern "C" {

// The office program to drive: 0 Word, 1 Excel, 2 PowerPoint, 3 WPS, 4 ET, 5 WPP.
// Other values do nothing.
typedef int TOfficeTarget;

// A picture's top-left corner in millimetres from the top-left of the page.
struct TOfficePicturePos {
  double X;
  double Y;
};

// Places the picture file into the document open in the office program (one is
// added when none is open), its top-left corner at (XMm, YMm); Transparent makes
// white transparent. Failures are reported in message boxes owned by Owner. The
// picture file is deleted afterwards, unless it is missing or Target is unknown.
void WINAPI InterfaceForOffice(HWND Owner, const wchar_t* ImageFile, bool Transparent, double XMm,
                               double YMm, TOfficeTarget Target);

// Builds a text document in Word (or WPS when UseWps) from the picture files
// PictureFiles[0..LastIndex] at Positions[0..LastIndex] on a page of the given size
// and margins (millimetres), saves it as DocumentFile and quits the program. Every
// picture file is deleted afterwards. Reserved is not read.
void WINAPI SaveAsOfficeDocument(HWND Owner, bool UseWps, const wchar_t* DocumentFile,
                                 double PageWidth, double PageHeight, double LeftMargin,
                                 double TopMargin, double RightMargin, double BottomMargin,
                                 const wchar_t* const* PictureFiles, int LastIndex,
                                 const TOfficePicturePos* Positions, int Reserved);

}  // extern "C"
