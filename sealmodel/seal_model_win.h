// The seal model's process-wide settings (one set per module that links it) and its
// explicit start-up: the host calls InitializeSealModel on its main thread before it
// uses the model and FinalizeSealModel before it unloads; nothing starts at load.
#pragma once

#include <windows.h>

#include <cstdint>
#include <mutex>
#include <string>

#include "geometry/points.h"

namespace tessaroxa::sealmodel {

// Read at start-up.
extern int GScreenDpi;
extern double GScreenPixelsPerMm;
// Set by the designer from its settings file and commands; 0 at load.
extern bool GAntiAliased;
extern std::uint32_t GDrawQuality;
extern bool GDragDropDisplay;
extern bool GInternalDrag;
extern bool GSaveWithThumbnail;
// The clipboard format "TESSAROXA_DATA", registered at start-up.
extern UINT SealClipboardFormat;
// The freehand drawing in progress and the page's pending-change counter.
extern geometry::TPoints GFreehandPoints;
extern int GPendingChanges;

inline constexpr wchar_t kSealClipboardFormatName[] = L"TESSAROXA_DATA";
// The document kinds whose thumbnails the picture class shows beside the picture files.
inline constexpr const wchar_t* kDocumentPictureExtensions[] = {L"YZL", L"DYZ"};

// Guards the seals' worker references.
std::mutex& SealLock();

// Registers the clipboard format and the picture class, reads the screen resolution.
// A second call does nothing. False when the clipboard format could not be registered.
bool InitializeSealModel();
// Undoes the start-up; nothing when the model was not started.
void FinalizeSealModel();
bool SealModelInitialized();

}  // namespace tessaroxa::sealmodel
