// The pictures of the main window's commands, by position in the command picture strip:
// the strip is drawn at build time in this order, and the actions take their image
// index from it. Header-only, so the picture generator draws from the same list.
#pragma once

#include <array>
#include <string_view>

namespace tessaroxa::designer {

// The engraving pause command shows one of two faces: pausing a running job, or
// resuming (and starting queued jobs) while nothing runs or the job is paused.
inline constexpr int kPauseFaceImage = 50;
inline constexpr int kResumeFaceImage = 51;

inline constexpr std::array<std::string_view, 60> kCommandPictures{
    "FileNew",         "FileOpen",          "FileOpenImage",   "FileClose",
    "FileOpenTemplate", "FileSave",         "FileSaveAs",      "FileSaveAsImage",
    "FilePageSetup",   "FilePreview",       "FilePrint",       "FileExit",
    "EditUndo",        "EditRedo",          "EditCut",         "EditCopy",
    "EditPaste",       "EditCpyImg",        "EditDelete",      "EditGroup",
    "EditUngroup",     "EditUpLayer",       "EditDownLayer",   "EditTopLayer",
    "EditBottomLayer", "EditSetColor",      "EditImageFromFile", "al_Center",
    "al_Left",         "al_Right",          "al_Top",          "al_Bottom",
    "FitPageWidth",    "MaxDispSel",        "ViewZoomIn",      "ViewZoomOut",
    "HandDrag",        "QuickShot",         "ExportImage",     "InstallFont",
    "SendWord",        "SendExcel",         "SendPowerPoint",  "SendWPSWord",
    "SendWPSExcel",    "SendWPSPPT",        "AtnEngrave",      "AtnStop",
    "AtnReset",        "AtnSetting",        "AtnPause",        "AtnResume",
    "HelpHomePage",    "HelpCourse",        "HelpAbout",       "HelpMailTo",
    "SelLine",         "DrawTools",         "PropertyWnd",     "EditSelectAll"};

static_assert(kCommandPictures[kPauseFaceImage] == "AtnPause");
static_assert(kCommandPictures[kResumeFaceImage] == "AtnResume");

// The picture of a command, -1 when it has none. The pause command starts with its
// resume face: nothing runs at start.
constexpr int CommandImageIndex(std::string_view name) {
  if (name == "AtnPause") return kResumeFaceImage;
  for (size_t i = 0; i < kCommandPictures.size(); ++i)
    if (kCommandPictures[i] == name && i != kResumeFaceImage) return static_cast<int>(i);
  return -1;
}

// Sizes of the four strips: commands, the 24 template pictures, the 24 drawing tools,
// and the template switch.
inline constexpr int kPictureSide = 16;
inline constexpr int kTemplateCount = 24;
inline constexpr int kToolCount = 24;
inline constexpr int kSwitchPictureWidth = 44;

}  // namespace tessaroxa::designer
