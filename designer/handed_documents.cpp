#include "designer/handed_documents.h"

#include <algorithm>

#include "common/path_parts.h"
#include "controls/text_routines.h"

namespace tessaroxa::designer {
namespace {

// The system's codes for the two refusals the text alone shows, spelled out so the
// rule builds without the platform's headers.
constexpr std::uint32_t kErrorInvalidName = 123;
constexpr std::uint32_t kErrorNameTooLong = 206;
// How much of a name longer than any path a box shows.
constexpr std::size_t kShownLongPath = 100;

constexpr std::wstring_view kDeviceNamespace = L"\\\\.\\";
constexpr std::wstring_view kLongNamespace = L"\\\\?\\";

bool StartsWithText(std::wstring_view text, std::wstring_view prefix) {
  return text.size() >= prefix.size() &&
         controls::SameText(std::wstring(text.substr(0, prefix.size())), std::wstring(prefix));
}

bool IsDriveLetter(wchar_t c) { return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z'); }

bool HasForbiddenCharacter(std::wstring_view path) {
  for (std::size_t i = 0; i < path.size(); ++i) {
    const wchar_t c = path[i];
    if (c < 0x20 || c == L'"' || c == L'<' || c == L'>' || c == L'|' || c == L'*' || c == L'?')
      return true;
    // A drive's colon only: past it a colon names a stream or nothing at all.
    if (c == L':' && !(i == 1 && IsDriveLetter(path[0]))) return true;
  }
  return false;
}

}  // namespace

PathRefusal CheckDocumentPath(std::wstring_view path) {
  if (path.size() > kMaxDocumentPath) return PathRefusal::kTooLong;
  if (StartsWithText(path, kDeviceNamespace)) return PathRefusal::kDevice;
  if (StartsWithText(path, kLongNamespace)) {
    // The long form of a drive path or a share is a file like its short form; anything
    // else there (GLOBALROOT, volumes by their id) is not a document's name.
    path.remove_prefix(kLongNamespace.size());
    if (StartsWithText(path, L"UNC\\"))
      path.remove_prefix(3);
    else if (path.size() < 3 || !IsDriveLetter(path[0]) || path[1] != L':' || path[2] != L'\\')
      return PathRefusal::kDevice;
  }
  if (HasForbiddenCharacter(path)) return PathRefusal::kBadName;
  if (controls::IsDeviceName(PathFileName(path))) return PathRefusal::kDevice;
  return PathRefusal::kNone;
}

RefusalReason ReasonOf(const DocumentRefusal& refusal) {
  switch (refusal.reason) {
    case PathRefusal::kTooLong:
      return {false, kErrorNameTooLong};
    case PathRefusal::kBadName:
      return {false, kErrorInvalidName};
    case PathRefusal::kDevice:
    case PathRefusal::kFolder:
      return {true, 0};
    case PathRefusal::kMissing:
    case PathRefusal::kNone:
      break;
  }
  return {false, refusal.systemError};
}

std::wstring ShownPath(const std::wstring& path) {
  if (path.size() <= kMaxDocumentPath) return path;
  return path.substr(0, kShownLongPath) + L"...";
}

HandedData HandedPathOf(const wchar_t* chars, std::size_t bytes) {
  if (bytes % sizeof(wchar_t) != 0 || (bytes != 0 && chars == nullptr)) return {};
  std::size_t count = bytes / sizeof(wchar_t);
  if (count > 0 && chars[count - 1] == L'\0') --count;
  if (count == 0) return {true, {}};
  // One character past the limit is enough to refuse it as too long.
  return {true, std::wstring(chars, std::min(count, kMaxDocumentPath + 1))};
}

}  // namespace tessaroxa::designer
