// File tests and recycle-bin aware shell operations.
#include <atomic>
#include <string>
#include <string_view>
#include <vector>

#include "common/export_guard.h"
#include "common/file_exists_win.h"
#include "common/kernel_handle_win.h"
#include "common/text_case.h"
#include "ctlpaint/paint_texts.h"
#include "ctlpaint/paint_values.h"
#include "ctlpaint/paintvane.h"
#include "ctlpaint/shell_service_win.h"

namespace cp = tessaroxa::ctlpaint;

namespace tessaroxa::ctlpaint {

namespace {

int RealShellFileOperation(SHFILEOPSTRUCTW* operation) { return SHFileOperationW(operation); }

// Atomic, so that a swap and a concurrent run each see either the old or the new function, never a
// torn pointer.
std::atomic<ShellFileOperationFn> g_shell_file_operation{&RealShellFileOperation};

}  // namespace

// Tests can install their own performer. Null reinstalls the real SHFileOperationW, and the
// previous performer is returned so it can be put back.
ShellFileOperationFn SetShellFileOperation(ShellFileOperationFn operation) {
  return g_shell_file_operation.exchange(operation != nullptr ? operation
                                                              : &RealShellFileOperation);
}

bool RunShellFileOperation(SHFILEOPSTRUCTW& operation) {
  // Each operation keeps undo information where the shell can, and shows no progress dialog.
  operation.fFlags |= FOF_ALLOWUNDO | FOF_SILENT;
  // Cleared first, so a stale value left by the caller cannot turn a success into a failure.
  operation.fAnyOperationsAborted = FALSE;
  // An operation the user cancelled in a confirmation box is no success.
  return g_shell_file_operation.load()(&operation) == 0 && !operation.fAnyOperationsAborted;
}

}  // namespace tessaroxa::ctlpaint

namespace {

// A null pointer gives an empty view; the cast relies on wchar_t and char16_t both being 16 bits
// on this platform.
std::u16string_view View(const wchar_t* text) {
  return text != nullptr ? std::u16string_view(reinterpret_cast<const char16_t*>(text))
                         : std::u16string_view();
}

std::u16string NameList(std::u16string_view name) {
  return cp::ShellNameList(std::span<const std::u16string_view>(&name, 1));
}

// The two lists live until the shell returns, since pFrom and pTo point into them; the destination
// is passed before the source.
BOOL RunTwoNameOperation(HWND owner, UINT function, std::u16string_view to,
                         std::u16string_view from) {
  const std::u16string from_list = NameList(from);
  const std::u16string to_list = NameList(to);
  SHFILEOPSTRUCTW operation{};
  operation.hwnd = owner;
  operation.wFunc = function;
  operation.pFrom = reinterpret_cast<const wchar_t*>(from_list.c_str());
  operation.pTo = reinterpret_cast<const wchar_t*>(to_list.c_str());
  return cp::RunShellFileOperation(operation);
}

}  // namespace

extern "C" BOOL WINAPI FileCanReadW(const wchar_t* file_name) {
  // A null or empty name fails before any open; otherwise the result is whether the file opens for
  // reading with read sharing.
  if (file_name == nullptr || file_name[0] == L'\0') return FALSE;
  const tessaroxa::KernelHandle file(CreateFileW(file_name, GENERIC_READ, FILE_SHARE_READ, nullptr,
                                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  return file ? TRUE : FALSE;
}

extern "C" BOOL WINAPI FileExistsW(const wchar_t* file_name) {
  return tessaroxa::FileExists(file_name) ? TRUE : FALSE;
}

extern "C" BOOL WINAPI DirectoryExistsW(const wchar_t* path) {
  return tessaroxa::FolderExists(path) ? TRUE : FALSE;
}

extern "C" BOOL WINAPI ShlDeleteFilesW(HWND owner, const wchar_t* const* files, int high_index) {
  if (files == nullptr || high_index < 0) return FALSE;
  return tessaroxa::Guarded([&]() -> BOOL {
    std::vector<std::u16string_view> names;
    // Entries are counted by OpenArrayCount from the highest index, and null entries become empty
    // names.
    for (int i = 0; i < cp::OpenArrayCount(high_index); ++i) names.push_back(View(files[i]));
    const std::u16string list = cp::ShellNameList(names);
    // Nothing to delete is not a shell operation.
    if (list.size() <= 2) return FALSE;
    SHFILEOPSTRUCTW operation{};
    operation.hwnd = owner;
    operation.wFunc = FO_DELETE;
    operation.pFrom = reinterpret_cast<const wchar_t*>(list.c_str());
    return cp::RunShellFileOperation(operation);
  });
}

extern "C" BOOL WINAPI ShlMoveFileW(HWND owner, const wchar_t* dest, const wchar_t* source) {
  return tessaroxa::Guarded([&]() -> BOOL {
    const std::u16string_view to = View(dest);
    const std::u16string_view from = View(source);
    // Empty names, and a destination that SameText finds equal to the source, fail without calling
    // the shell.
    if (to.empty() || from.empty() || tessaroxa::SameText(to, from)) return FALSE;
    return RunTwoNameOperation(owner, FO_MOVE, to, from);
  });
}

extern "C" BOOL WINAPI ShlRenameFileW(HWND owner, const wchar_t* new_name,
                                      const wchar_t* old_name) {
  return tessaroxa::Guarded([&]() -> BOOL {
    const std::u16string_view to = View(new_name);
    const std::u16string_view from = View(old_name);
    // Same checks as the move: nothing reaches the shell for empty names or an unchanged name.
    if (to.empty() || from.empty() || tessaroxa::SameText(to, from)) return FALSE;
    return RunTwoNameOperation(owner, FO_RENAME, to, from);
  });
}
