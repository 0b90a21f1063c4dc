// Whole-file reads and writes of the job compiler (laser-path and plotter files), behind
// an interface so that the file formats are tested without a disk. The Win32 store opens
// names as UTF-16 paths.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tessaroxa::jobcompiler {

class FileStore {
 public:
  virtual ~FileStore() = default;
  // The file's bytes; nothing when it cannot be opened, is larger than limit bytes or
  // cannot be read completely.
  virtual std::optional<std::string> ReadAll(std::u16string_view name, std::size_t limit) = 0;
  // True for an existing file (not a folder).
  virtual bool IsFile(std::u16string_view name) = 0;
  // Writes the bytes to a temporary file beside the target and then replaces the target
  // with it, so a failed write never leaves the old file damaged; false on any failure.
  virtual bool WriteReplacing(std::u16string_view name, std::string_view bytes) = 0;
};

}  // namespace tessaroxa::jobcompiler
