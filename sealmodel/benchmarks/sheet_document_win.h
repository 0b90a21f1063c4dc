// The large page documents of the timing programs: copies of the English "Official
// seal" preset in a grid on one 1000 x 750 mm sheet, the denser the more seals. The page
// benchmark opens them on the page itself, the program benchmark in the real program.
#pragma once

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "sealmodel/document_files_win.h"
#include "sealmodel/document_format.h"

namespace tessaroxa::sealmodel {

inline constexpr PageGeometry kBenchmarkSheet{1000, 750, 10, 10, 10, 10};

// The preset's seal as its file stores it; nothing when the file is missing or broken.
inline std::optional<StoredSeal> PresetSeal(const std::wstring& file) {
  SealFileHeader header;
  auto stream = OpenDocumentStream(file, header, DocumentKind::kSealFile);
  if (!stream) return std::nullopt;
  const auto sealFile =
      ReadSealFile(stream->Bytes(), ValidateDocument(stream->Bytes(), DocumentKind::kSealFile));
  if (!sealFile) return std::nullopt;
  return sealFile->seal;
}

// The English "Official seal" preset of the folder's templates (ending in a backslash);
// nothing, said, without it.
inline std::optional<StoredSeal> ShippedPreset(const std::wstring& folder) {
  const std::wstring preset = folder + L"Templates\\Presets\\Official seal.YZL";
  std::optional<StoredSeal> seal = PresetSeal(preset);
  if (!seal)
    std::printf("no preset at %ls: build the seal_templates target first\n", preset.c_str());
  return seal;
}

// `count` copies of the seal in a grid over the sheet's printable area, about as many
// columns as the sheet's sides ask for.
inline Bytes SheetDocument(StoredSeal seal, int count) {
  const PageGeometry& sheet = kBenchmarkSheet;
  const int columns = static_cast<int>(std::ceil(std::sqrt(count * sheet.width / sheet.height)));
  const int rows = (count + columns - 1) / columns;
  const double spanX = sheet.width - sheet.left - sheet.right - seal.seal.widthMm;
  const double spanY = sheet.height - sheet.top - sheet.bottom - seal.seal.heightMm;
  std::vector<Bytes> records;
  for (int i = 0; i < count; ++i) {
    seal.seal.leftMm = sheet.left + spanX * (i % columns) / std::max(columns - 1, 1);
    seal.seal.topMm = sheet.top + spanY * (i / columns) / std::max(rows - 1, 1);
    records.push_back(SealRecordBytes(seal));
  }
  return WritePageDocument(sheet, records, DateTimeCodes());
}

}  // namespace tessaroxa::sealmodel
