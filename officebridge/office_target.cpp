/*
 * Holds the fixed table of the six office programs, indexed by their TOfficeTarget value. From an
 * entry it derives the ProgID, the application caption and the warning texts. It also takes a
 * program name from a path and converts millimetres to points clamped for automation arguments.
 */
#include "officebridge/office_target.h"

#include <algorithm>
#include <array>
#include <limits>

#include "common/numeric.h"
#include "common/path_parts.h"

namespace tessaroxa::officebridge {
namespace {

constexpr std::wstring_view kMicrosoft = L"Microsoft ";
constexpr std::wstring_view kKingsoft = L"Kingsoft ";

// Each entry's value equals its index, which lets FindTarget index the array directly.
constexpr std::array<OfficeTarget, kTargetCount> kTargets{{
    {0, L"Word", DocumentKind::kText, kMicrosoft, true},
    {1, L"Excel", DocumentKind::kSpreadsheet, kMicrosoft, true},
    {2, L"PowerPoint", DocumentKind::kPresentation, kMicrosoft, true},
    {3, L"WPS", DocumentKind::kText, kKingsoft, false},
    {4, L"ET", DocumentKind::kSpreadsheet, kKingsoft, false},
    {5, L"WPP", DocumentKind::kPresentation, kKingsoft, false},
}};

std::wstring Message(const OfficeTarget& target, std::wstring_view ending) {
  std::wstring text(target.maker);
  text += target.name;
  text += ending;
  return text;
}

}  // namespace

std::optional<OfficeTarget> FindTarget(int value) {
  // Values below 0 or from 6 up give nothing; for example -1 and 6 are both rejected.
  if (value < 0 || value >= kTargetCount) return std::nullopt;
  return kTargets[static_cast<std::size_t>(value)];
}

std::wstring ProgId(const OfficeTarget& target) {
  // For example, the Excel entry gives Excel.Application.
  return std::wstring(target.name) + L".Application";
}

std::wstring ApplicationCaption(const OfficeTarget& target, std::wstring_view program_name) {
  std::wstring caption(target.name);
  caption += L" for ";
  caption += program_name;
  return caption;
}

std::wstring RefusedMessage(const OfficeTarget& target) {
  // maker + name + ending, so the WPS entry gives "Kingsoft WPS has refused to call!".
  return Message(target, L" has refused to call!");
}

std::wstring NotInstalledMessage(const OfficeTarget& target) {
  return Message(target, L" may not be installed!");
}

std::wstring ProgramNameFromPath(std::wstring_view path) {
  std::wstring_view file = PathFileName(path);
  // Only the last dot is cut, so a.b.exe gives a.b, and a name without a dot is kept whole.
  const std::size_t dot = file.rfind(L'.');
  if (dot != std::wstring_view::npos) file = file.substr(0, dot);
  return std::wstring(file);
}

std::int32_t MmToOfficePoints(double mm) {
  // MmToPoints yields a 64-bit value; clamping before the narrowing cast keeps huge inputs at the
  // int32 limits instead of wrapping them.
  const std::int64_t points = MmToPoints(mm);
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      points, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

}  // namespace tessaroxa::officebridge
