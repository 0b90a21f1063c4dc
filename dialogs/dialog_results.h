// What the export, office and print dialogs write into their option words on OK, as
// pure functions of the choices their controls show. Only the fields a dialog owns are
// touched; everything else of the word comes back as it went in.
#pragma once

#include <optional>
#include <string_view>

#include "dialogs/option_words.h"

namespace tessaroxa::dialogs {

struct ExportChoices {
  double resolution = 0;
  int formatRow = -1;  // the list's row; -1 when nothing is chosen
  bool noise = false;
  double noiseLevel = 0;
  bool mirror = false;
  bool negative = false;
  bool clipboard = false;
  bool antiAliased = false;
};
TImageOptions ApplyExportChoices(TImageOptions options, const ExportChoices& choices);

struct OfficeChoices {
  double resolution = 0;
  bool noise = false;
  double noiseLevel = 0;
  bool transparent = false;
  bool mirror = false;
  bool pngFile = false;
  bool negative = false;
  bool skipDialog = false;
};
TImageOptions ApplyOfficeChoices(TImageOptions options, const OfficeChoices& choices);

struct PrintChoices {
  bool positive = false;
  bool mirrored = false;
  bool vector = false;
  bool toEmf = false;
  double copies = 0;
};
PrintChoices PrintChoicesOf(TPrintOptions options);
TPrintOptions ApplyPrintChoices(TPrintOptions options, const PrintChoices& choices);

// The office program named by bits 12-15 of the office word; nothing for 6-15.
std::optional<std::wstring_view> OfficeTargetName(int target);

// An angle or a value of a spin edit as the word stores it: rounded, halves to even.
int RoundValue(double value);

}  // namespace tessaroxa::dialogs
