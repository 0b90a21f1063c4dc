// Loads every deliverable DLL beside the test program and resolves each export its .def
// file names, the way importers bind (by name). On the 32-bit build this is where a
// stdcall export that kept its "@n" decoration, or a DLL that does not load on the
// target, shows.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/module_names_win.h"

namespace {

struct Deliverable {
  std::string dll;
  std::string defFile;
};

// A Linux path as Wine's drive Z: shows it; other paths are left as they are.
std::filesystem::path WindowsPath(const std::string& path) {
  const std::wstring wide(path.begin(), path.end());
  wchar_t full[MAX_PATH] = {};
  const DWORD length = GetFullPathNameW(wide.c_str(), MAX_PATH, full, nullptr);
  return length > 0 && length < MAX_PATH ? std::wstring(full, length) : wide;
}

using tessaroxa::ProgramFolder;

std::vector<Deliverable> ReadDeliverables() {
  std::ifstream in(WindowsPath(TESSAROXA_DELIVERABLES_LIST));
  std::vector<Deliverable> list;
  std::string line;
  while (std::getline(in, line)) {
    const size_t tab = line.find('\t');
    if (tab != std::string::npos) list.push_back({line.substr(0, tab), line.substr(tab + 1)});
  }
  return list;
}

// The names after EXPORTS, as the export check reads them: the first word of each line
// ("Alias = Internal" exports Alias), comments after ';' dropped.
std::vector<std::string> ExportNames(const std::string& defFile) {
  std::ifstream in(WindowsPath(defFile));
  std::vector<std::string> names;
  bool inExports = false;
  std::string line;
  while (std::getline(in, line)) {
    line = line.substr(0, line.find(';'));
    std::istringstream words(line);
    std::string word;
    if (!(words >> word)) continue;
    if (word == "EXPORTS") {
      inExports = true;
    } else if (word == "LIBRARY" || word == "NAME" || word == "DESCRIPTION" ||
               word == "STACKSIZE" || word == "HEAPSIZE" || word == "SECTIONS" ||
               word == "VERSION") {
      inExports = false;
    } else if (inExports) {
      names.push_back(word.substr(0, word.find('=')));
    }
  }
  return names;
}

TEST(ExportProbeTest, EveryDeliverableLoadsAndResolvesItsExportsByName) {
  const std::vector<Deliverable> deliverables = ReadDeliverables();
  ASSERT_GE(deliverables.size(), 12u) << "the list " << TESSAROXA_DELIVERABLES_LIST;
  for (const Deliverable& deliverable : deliverables) {
    SCOPED_TRACE(deliverable.dll);
    const std::vector<std::string> names = ExportNames(deliverable.defFile);
    EXPECT_FALSE(names.empty()) << deliverable.defFile;
    const std::wstring path =
        ProgramFolder() + std::wstring(deliverable.dll.begin(), deliverable.dll.end());
    HMODULE module = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    ASSERT_NE(module, nullptr) << "error " << GetLastError();
    std::vector<std::string> missing;
    for (const std::string& name : names) {
      if (!GetProcAddress(module, name.c_str())) missing.push_back(name);
    }
    EXPECT_TRUE(missing.empty()) << missing.size() << " of " << names.size()
                                 << " exports not found by name, the first: " << missing.front();
    testing::Test::RecordProperty(deliverable.dll, static_cast<int>(names.size()));
    FreeLibrary(module);
  }
}

}  // namespace
