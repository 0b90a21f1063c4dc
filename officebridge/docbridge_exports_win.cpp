/*
 * Implements the two C exports of Docbridge.dll by passing their arguments, all but Reserved, to
 * the Run functions together with a default-built OfficeSeams, so the real ProgID lookup and
 * MessageBoxW are used. COM setup, argument checks and exception catching all happen in those Run
 * functions.
 */
#include "officebridge/docbridge.h"
#include "officebridge/office_services_win.h"

using tessaroxa::officebridge::OfficeSeams;

extern "C" void WINAPI InterfaceForOffice(HWND Owner, const wchar_t* ImageFile, bool Transparent,
                                          double XMm, double YMm, TOfficeTarget Target) {
  // The temporary OfficeSeams lives until the end of this full expression, which outlasts the Run
  // call and the services that hold a reference to it.
  tessaroxa::officebridge::RunInterfaceForOffice(OfficeSeams{}, Owner, ImageFile, Transparent, XMm, YMm,
                                           Target);
}

extern "C" void WINAPI SaveAsOfficeDocument(HWND Owner, bool UseWps, const wchar_t* DocumentFile,
                                            double PageWidth, double PageHeight, double LeftMargin,
                                            double TopMargin, double RightMargin,
                                            double BottomMargin, const wchar_t* const* PictureFiles,
                                            int LastIndex, const TOfficePicturePos* Positions,
                                            int /*Reserved*/) {
  // Reserved stops here, because the Run function has no parameter for it.
  tessaroxa::officebridge::RunSaveAsOfficeDocument(OfficeSeams{}, Owner, UseWps, DocumentFile, PageWidth,
                                             PageHeight, LeftMargin, TopMargin, RightMargin,
                                             BottomMargin, PictureFiles, LastIndex, Positions);
}
