// The file dialogs' filters of the main window's commands, as the picture library's
// format masks.
#pragma once

namespace tessaroxa::designer {

inline constexpr int kFilterDocument = 1;
inline constexpr int kFilterBitmap = 2;
inline constexpr int kFilterPng = 8;
inline constexpr int kFilterPicture = 7678;
inline constexpr int kFilterDocumentOrPicture = 7679;
inline constexpr int kFilterSealFile = 16384;

}  // namespace tessaroxa::designer
