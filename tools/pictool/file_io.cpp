/*
 * Reads and writes whole files for pictool and turns every failure into a one-line
 * std::runtime_error of the form "cannot <action> '<path>': <reason>". ReadWholeFile gets the size
 * from the filesystem before opening, so an oversized input is refused unread. WriteFileAtomically
 * writes a sibling temporary and renames it into place, and removes the temporary on either
 * failure.
 */
#include "tools/pictool/file_io.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <system_error>

namespace tessaroxa::pictool {
namespace {

std::runtime_error FileError(const char* action, const std::filesystem::path& path,
                             const std::string& reason) {
  return std::runtime_error(std::string("cannot ") + action + " '" + path.string() +
                            "': " + reason);
}

}  // namespace

picgen::Bytes ReadWholeFile(const std::filesystem::path& path) {
  std::error_code error;
  // The buffer is sized from this value once; a file that shrinks afterwards is caught by the
  // gcount check.
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error) throw FileError("read", path, error.message());
  if (size > kMaxInputBytes) {
    throw FileError("read", path, "larger than " + std::to_string(kMaxInputBytes) + " bytes");
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) throw FileError("read", path, std::strerror(errno));
  picgen::Bytes bytes(static_cast<std::size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (in.gcount() != static_cast<std::streamsize>(bytes.size())) {
    throw FileError("read", path, "file changed while reading");
  }
  return bytes;
}

void WriteFileAtomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
  std::filesystem::path temporary = path;
  // += appends to the whole name, so out.png becomes out.png.tmp rather than losing its extension.
  temporary += ".tmp";
  std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
  if (!out) throw FileError("create", temporary, std::strerror(errno));
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  out.close();
  std::error_code error;
  if (!out) {
    // The reason is saved first because remove reuses `error` and may change errno.
    const std::string reason = std::strerror(errno);
    std::filesystem::remove(temporary, error);
    throw FileError("write", temporary, reason);
  }
  std::filesystem::rename(temporary, path, error);
  if (error) {
    // The message is copied before remove overwrites `error`.
    const std::string reason = error.message();
    std::filesystem::remove(temporary, error);
    throw FileError("write", path, reason);
  }
}

}  // namespace tessaroxa::pictool
