// The job compiler's files on disk, named by UTF-16 paths.
#pragma once

#include "jobcompiler/file_store.h"

namespace tessaroxa::jobcompiler {

class Win32FileStore final : public FileStore {
 public:
  std::optional<std::string> ReadAll(std::u16string_view name, std::size_t limit) override;
  bool IsFile(std::u16string_view name) override;
  // The temporary file is the target's name with ".partial" added, in the same folder.
  bool WriteReplacing(std::u16string_view name, std::string_view bytes) override;
};

}  // namespace tessaroxa::jobcompiler
