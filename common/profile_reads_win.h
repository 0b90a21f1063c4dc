// Reads of INI files through the platform's profile calls, for the Win32 glue of every
// subsystem. Those calls cut a value or a list that does not fit the caller's buffer
// without saying so, and answer with the length they copied: every read here grows its
// buffer until the answer fits.
#pragma once

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tessaroxa {

// Values and lists longer than this are cut; the largest settings and pack texts are a
// few kilobytes.
inline constexpr DWORD kLongestProfileRead = DWORD{1} << 20;

namespace profile_reads_detail {

// Calls a profile reader with a growing buffer until the result fits. `reserve` is how
// many characters short of the buffer size a cut result is (1 for a value, 2 for a list).
template <class Reader>
std::wstring ReadGrowing(Reader reader, DWORD reserve) {
  std::vector<wchar_t> buffer(512);
  for (;;) {
    const DWORD length = reader(buffer.data(), static_cast<DWORD>(buffer.size()));
    if (length + reserve < buffer.size() || buffer.size() >= kLongestProfileRead)
      return std::wstring(buffer.data(), std::min<std::size_t>(length, buffer.size()));
    buffer.assign(buffer.size() * 4, L'\0');
  }
}

}  // namespace profile_reads_detail

// The value of `key` in `section`, or `fallback` when there is none.
inline std::wstring ProfileString(const wchar_t* section, const wchar_t* key,
                                  const wchar_t* fallback, const wchar_t* file) {
  return profile_reads_detail::ReadGrowing(
      [&](wchar_t* out, DWORD size) {
        return GetPrivateProfileStringW(section, key, fallback, out, size, file);
      },
      1);
}

// The keys of a section, each ended by a zero as the platform lists them.
inline std::wstring ProfileKeys(const wchar_t* section, const wchar_t* file) {
  return profile_reads_detail::ReadGrowing(
      [&](wchar_t* out, DWORD size) {
        return GetPrivateProfileStringW(section, nullptr, L"", out, size, file);
      },
      2);
}

// The names of the file's sections, each ended by a zero.
inline std::wstring ProfileSectionNames(const wchar_t* file) {
  return profile_reads_detail::ReadGrowing(
      [&](wchar_t* out, DWORD size) { return GetPrivateProfileSectionNamesW(out, size, file); }, 2);
}

}  // namespace tessaroxa
