// The office programs the bridge can drive, and the texts and units derived from them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tessaroxa::officebridge {

enum class DocumentKind { kText, kSpreadsheet, kPresentation };

struct OfficeTarget {
  int value;               // TOfficeTarget, as the callers pass it
  std::wstring_view name;  // application name; + ".Application" is the ProgID
  DocumentKind kind;
  std::wstring_view maker;  // prefix of the messages about this program
  bool is_microsoft;        // Kingsoft's presentation program lacks some calls
};

inline constexpr int kTargetCount = 6;
inline constexpr int kWordTarget = 0;
inline constexpr int kWpsTarget = 3;

// The entry of a TOfficeTarget value; nothing for values outside 0-5.
std::optional<OfficeTarget> FindTarget(int value);

std::wstring ProgId(const OfficeTarget& target);

// Application caption: "<name> for <program>".
std::wstring ApplicationCaption(const OfficeTarget& target, std::wstring_view program_name);

inline constexpr std::wstring_view kMessageCaption = L"Error...";
std::wstring RefusedMessage(const OfficeTarget& target);
std::wstring NotInstalledMessage(const OfficeTarget& target);

// The file name of a program path without folder and extension.
std::wstring ProgramNameFromPath(std::wstring_view path);

// Millimetres to whole points, held to the range an automation integer can carry.
std::int32_t MmToOfficePoints(double mm);

}  // namespace tessaroxa::officebridge
