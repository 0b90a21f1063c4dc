// Documents named from outside the program: the command line at start and the path a
// second instance hands over. Each is checked before any platform call sees it (some
// platforms hang or overflow their stack on names longer than a path can be), and a
// refused one is said once, with its reason. Platform-free: the disk's answers come
// from the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tessaroxa::designer {

// The longest path the program's file calls take (a platform path holds 260 characters
// with its terminator).
inline constexpr std::size_t kMaxDocumentPath = 259;

// The WM_COPYDATA kind under which a second instance hands over its document: the path
// travels in the message itself, so hand-overs that meet cannot overwrite each other.
inline constexpr std::uint32_t kHandOverCopyData = 0x54584448;  // "TXDH"

// The reply to a hand-over. A program that is closing takes nothing: what it queued
// would never open, so the second start must learn that and wait for its end.
enum class HandOverReply : std::intptr_t {
  kRefused = 0,  // the document cannot be opened; its box is shown in the queue's turn
  kTaken = 1,    // queued to open at the next idle moment
  kClosing = 2,  // not taken: this instance is ending
};

enum class PathRefusal {
  kNone,
  kTooLong,  // longer than kMaxDocumentPath
  kBadName,  // characters no file name holds, or a colon past the drive
  kDevice,   // a device (NUL, COM1, \\.\...) rather than a file
  kFolder,   // names a folder (known from the disk)
  kMissing,  // not found or not reachable (the disk's reason goes with it)
};

// What the path's text alone says; kNone for a path worth asking the disk about. An
// empty path names no document and is not refused.
PathRefusal CheckDocumentPath(std::wstring_view path);

struct DocumentRefusal {
  PathRefusal reason = PathRefusal::kNone;
  std::uint32_t systemError = 0;  // the disk's code, for kMissing
};

// The reason shown under the open-failure heading: the packs' "not a seal document",
// or else the system's text for a code.
struct RefusalReason {
  bool notADocument = false;
  std::uint32_t systemError = 0;
};
RefusalReason ReasonOf(const DocumentRefusal& refusal);

// The path as a box shows it: a name longer than any path is cut, with an ellipsis.
std::wstring ShownPath(const std::wstring& path);

// The path a WM_COPYDATA hand-over carries: UTF-16, one terminator allowed. Only as
// much is kept as a refusal needs to be told; a count of bytes that is not whole
// characters carries no path at all (nullopt-like: `valid` false).
struct HandedData {
  bool valid = false;
  std::wstring path;
};
HandedData HandedPathOf(const wchar_t* chars, std::size_t bytes);

}  // namespace tessaroxa::designer
