/*
 * Copies a plug-in's library and description into a folder by one of two paths, chosen by whether
 * the description's file name is already there. Replacing copies both files to temporary names
 * first and renames them over the installed pair, library first; a new plug-in is copied in with
 * controls::CopyFileUnique. Each path deletes its own leftover copies when a later step fails and
 * reports the file it was placing with the error code.
 */
#include "designer/plugin_install_win.h"

#include "common/path_parts.h"
#include "controls/foundations_win.h"

namespace tessaroxa::designer {

namespace {

PlacedPlugin Failed(const std::wstring& path, DWORD error) { return {false, path, error}; }

bool Exists(const std::wstring& path) {
  return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// A copy of `source` in `folder` under a temporary name; empty, with the thread's last
// error saying why, when it could not be made.
std::wstring CopyBeside(const std::wstring& source, const std::wstring& folder) {
  wchar_t temporary[MAX_PATH] = {};
  // GetTempFileNameW with 0 creates an empty file under a unique name, which CopyFileW then
  // overwrites.
  if (GetTempFileNameW(folder.c_str(), L"plg", 0, temporary) == 0) return {};
  if (CopyFileW(source.c_str(), temporary, FALSE)) return temporary;
  const DWORD error = GetLastError();
  DeleteFileW(temporary);
  // The error is restored because DeleteFileW may change it, and the caller reports it.
  SetLastError(error);
  return {};
}

bool RenameOver(const std::wstring& from, const std::wstring& to) {
  return MoveFileExW(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE;
}

// The library goes first: a description left from before still names its maker.
PlacedPlugin ReplaceInstalled(const std::wstring& library, const std::wstring& description,
                              const std::wstring& folder) {
  // folder is joined to the name as given, so it must end with a separator.
  const std::wstring installedLibrary = folder + std::wstring(PathFileName(library));
  const std::wstring installedDescription = folder + std::wstring(PathFileName(description));
  const std::wstring newDescription = CopyBeside(description, folder);
  if (newDescription.empty()) return Failed(installedDescription, GetLastError());
  const std::wstring newLibrary = CopyBeside(library, folder);
  // Until this rename succeeds nothing installed has changed, so both copies are deleted.
  if (newLibrary.empty() || !RenameOver(newLibrary, installedLibrary)) {
    const DWORD error = GetLastError();
    if (!newLibrary.empty()) DeleteFileW(newLibrary.c_str());
    DeleteFileW(newDescription.c_str());
    return Failed(installedLibrary, error);
  }
  if (!RenameOver(newDescription, installedDescription)) {
    const DWORD error = GetLastError();
    DeleteFileW(newDescription.c_str());
    return Failed(installedDescription, error);
  }
  return {true, installedLibrary, 0};
}

// Nothing is left in the folder that would not be listed.
PlacedPlugin CopyNew(const std::wstring& library, const std::wstring& description,
                     const std::wstring& folder) {
  std::wstring copiedDescription, copiedLibrary;
  if (!controls::CopyFileUnique(description, folder, copiedDescription))
    return Failed(copiedDescription, GetLastError());
  // A failed library copy removes the description already copied.
  if (!controls::CopyFileUnique(library, folder, copiedLibrary)) {
    const DWORD error = GetLastError();
    DeleteFileW(copiedDescription.c_str());
    return Failed(copiedLibrary, error);
  }
  return {true, copiedLibrary, 0};
}

}  // namespace

PlacedPlugin PlaceEngravePlugin(const std::wstring& library, const std::wstring& description,
                                const std::wstring& folder) {
  // Only the description's name decides the path; whether the library exists does not.
  if (Exists(folder + std::wstring(PathFileName(description))))
    return ReplaceInstalled(library, description, folder);
  return CopyNew(library, description, folder);
}

}  // namespace tessaroxa::designer
