// Build-time generator of the preset seal templates: for each language pack named on the
// command line, the 24 designs with that pack's placeholder texts are written as seal
// files with thumbnails to <program folder>\Templates\<folder>\<name>.YZL, named by the
// pack's SYS_TEMPLATES texts. A pack whose names would lead out of the template folder
// fails the build.
//
//   TemplateWriter <program folder> <pack file>...
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/file_exists_win.h"
#include "designer/seal_templates.h"
#include "designer/seal_templates_win.h"
#include "sealmodel/seal_model_win.h"

namespace {

using namespace tessaroxa::designer;

void Fail(const std::wstring& pack, const std::wstring& what) {
  std::fwprintf(stderr, L"TemplateWriter: %ls: %ls\n", pack.c_str(), what.c_str());
}

bool MakeFolder(const std::wstring& folder) {
  return CreateDirectoryW(folder.c_str(), nullptr) || GetLastError() == ERROR_ALREADY_EXISTS;
}

bool WritePack(TemplateSeals& seals, const std::wstring& programFolder, const std::wstring& pack) {
  if (GetFileAttributesW(pack.c_str()) == INVALID_FILE_ATTRIBUTES) {
    Fail(pack, L"the language pack does not exist");
    return false;
  }
  const std::vector<std::wstring> names = TemplatePackTexts(pack);
  const std::wstring folder = names[kTemplateFolderEntry];
  std::vector<std::wstring> paths;
  for (int i = 0; i < kTemplateCount; ++i) {
    const auto path = TemplatePath(programFolder, folder, names[static_cast<std::size_t>(i)]);
    if (!path) {
      Fail(pack, L"SYS_TEMPLATES " + std::to_wstring(i) + L" (\"" +
                     names[static_cast<std::size_t>(i)] + L"\") in folder \"" + folder +
                     L"\" is no plain file name");
      return false;
    }
    paths.push_back(*path);
  }
  const std::wstring templates = programFolder + L"Templates\\";
  if (!MakeFolder(templates) || !MakeFolder(templates + TrimPackText(folder))) {
    Fail(pack, L"cannot make the folder " + templates + TrimPackText(folder));
    return false;
  }
  const TemplateTexts& texts = TemplateTextsFor(names);
  for (int i = 0; i < kTemplateCount; ++i) {
    if (!seals.Write(TemplateDesigns()[static_cast<std::size_t>(i)], texts,
                     paths[static_cast<std::size_t>(i)])) {
      Fail(pack, L"cannot write " + paths[static_cast<std::size_t>(i)]);
      return false;
    }
  }
  return true;
}

int Run(int argc, wchar_t** argv) {
  if (argc < 3) {
    std::fwprintf(stderr, L"usage: TemplateWriter <program folder> <pack file>...\n");
    return 2;
  }
  std::wstring programFolder = argv[1];
  if (!programFolder.empty() && programFolder.back() != L'\\') programFolder += L'\\';
  if (!tessaroxa::FolderExists(programFolder)) {
    Fail(programFolder, L"the program folder does not exist");
    return 1;
  }
  if (!tessaroxa::sealmodel::InitializeSealModel()) {
    Fail(programFolder, L"the seal model did not start");
    return 1;
  }
  int status = 0;
  {
    TemplateSeals seals;
    for (int i = 2; i < argc && status == 0; ++i)
      if (!WritePack(seals, programFolder, argv[i])) status = 1;
  }
  tessaroxa::sealmodel::FinalizeSealModel();
  return status;
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (argv == nullptr) return 2;
  const int status = Run(argc, argv);
  LocalFree(argv);
  return status;
}
