#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

#include "tools/picgen/byte_append.h"

namespace tessaroxa::pictool {

// Inputs are single pictures; anything larger is a mistake, not a picture.
inline constexpr std::uintmax_t kMaxInputBytes = 64 * 1024 * 1024;

// Throws std::runtime_error (one line, naming the file) when the file cannot be
// read or is larger than kMaxInputBytes.
picgen::Bytes ReadWholeFile(const std::filesystem::path& path);

// Writes a temporary file beside `path` and renames it over `path`, so a failed
// run leaves any earlier file untouched. Throws std::runtime_error on failure.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace tessaroxa::pictool
