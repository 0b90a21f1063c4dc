// Files kept in memory by name, with switches that make reads or writes fail.
#pragma once

#include <map>
#include <string>

#include "jobcompiler/file_store.h"

namespace tessaroxa::jobcompiler::test_support {

// Keeps each file's bytes under its UTF-16 name in the map; the two flags make every read or every
// write fail.
class MemoryFileStore : public FileStore {
 public:
  std::optional<std::string> ReadAll(std::u16string_view name, std::size_t limit) override {
    const auto file = files.find(std::u16string(name));
    // A file longer than limit reads as absent, the same as a missing file or a forced failure.
    if (fail_reads || file == files.end() || file->second.size() > limit) return std::nullopt;
    return file->second;
  }
  bool IsFile(std::u16string_view name) override { return files.count(std::u16string(name)) != 0; }
  // A write creates the entry or replaces its whole content.
  bool WriteReplacing(std::u16string_view name, std::string_view bytes) override {
    if (fail_writes) return false;
    files[std::u16string(name)] = std::string(bytes);
    return true;
  }

  std::map<std::u16string, std::string> files;
  bool fail_reads = false;
  bool fail_writes = false;
};

}  // namespace tessaroxa::jobcompiler::test_support
