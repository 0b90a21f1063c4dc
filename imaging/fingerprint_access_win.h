// Fingerprint pictures from the companion library "Fingerprint.dll", loaded by full
// path for each request and released right after it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace tessaroxa::imaging {

// A new random pattern of the first or second set; `code` receives its index and
// the drawn transform word. 0 when the library, its export or the picture is missing
// (`code` still carries the drawn transform bits).
HBITMAP RandomFingerprintFrom(const std::wstring& folder, std::int32_t& code, bool first_set);

// The pattern of a stored code; 0 when the library or the base picture is missing.
HBITMAP FingerprintFromCode(const std::wstring& folder, std::int32_t code);

// Applies the transform word to `picture`, which it takes over: the word 0 returns
// it unchanged, any other word a new 1-bit picture (0 on failure).
HBITMAP ApplyFingerprintWordToBitmap(HBITMAP picture, std::uint32_t word);

}  // namespace tessaroxa::imaging
