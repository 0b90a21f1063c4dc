// The rules of the thumbnail views that need no window: what a typed rename becomes,
// how a listing of the folder is matched with the tiles shown, and which tiles a click
// leaves checked.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tessaroxa::controls {

enum class TRenameVerdict : std::uint8_t { Rename, Unchanged, Refused };
// Why a name was refused.
enum class TRenameRefusal : std::uint8_t {
  None,
  BadName,     // empty, "." or "..", characters no file name holds, a closing dot or space
  DeviceName,  // a name the platform opens as a device (CON, NUL, COM1, ...)
  TooLong,     // longer than the folder leaves room for
  Taken,       // the name of another entry
};
struct TRenameResult {
  TRenameVerdict verdict;
  std::wstring name;  // the name to rename to (Rename only)
  TRenameRefusal refusal = TRenameRefusal::None;
};

// `typed` for the tile captioned `oldName`. In a file view an extension that differs
// (case included) from the old one is cut and the old one appended, so a picture keeps
// its type; folders keep what was typed. Refused: what no file name holds, device
// names, names longer than `longestName`, and the name of another entry (`others`,
// compared ignoring case). Changing only the letter case is no rename.
TRenameResult RenameTarget(const std::wstring& oldName, const std::wstring& typed, bool fileView,
                           const std::vector<std::wstring>& others, std::size_t longestName);

// One tile or one listed entry: its name and, for files, the last-write time at full
// resolution (0 for folders).
struct TViewEntry {
  std::wstring name;
  std::int64_t time = 0;
};

// What a refresh changes. Tile indexes refer to the tiles as they were compared.
struct TRefreshPlan {
  std::vector<int> removeTiles;  // descending, so removing them in turn keeps the rest
  std::vector<int> addEntries;   // entry indexes, in listing order
  int renameTile = -1;           // the one tile gone while exactly one entry is new
  int renameEntry = -1;
  std::vector<int> reloadTiles;  // tiles (after a rename) whose file time changed
  bool Empty() const {
    return removeTiles.empty() && addEntries.empty() && renameTile < 0 && reloadTiles.empty();
  }
};

// A full comparison by name (ignoring case): tiles without entry go, entries without
// tile come, and one gone plus one new is a rename of that tile. Every tile whose
// time differs from its entry's is reloaded.
TRefreshPlan CompareEntries(const std::vector<TViewEntry>& tiles,
                            const std::vector<TViewEntry>& entries);

// A click on a tile. A plain click on a checked tile inside its caption opens the
// rename and changes nothing else.
bool IsCaptionClick(bool checked, bool inCaption, bool shift, bool ctrl);

// The tile's own answer to a click: Ctrl toggles, otherwise it becomes checked; a
// tile that sizes itself to its picture becomes unchecked either way.
bool CheckedAfterClick(bool checked, bool ctrl, bool autoSize);

// The view's answer after the tile's: Shift checks the range from the anchor (the
// clicked tile when none) to the clicked tile, both included, and unchecks the rest;
// a plain click makes the clicked tile the anchor and unchecks the others; Ctrl alone
// leaves the others alone.
void ApplyTileClick(std::vector<bool>& checked, int& anchor, int clicked, bool shift, bool ctrl);

// A click on the background: no anchor, nothing checked.
void ApplyBackgroundClick(std::vector<bool>& checked, int& anchor);

}  // namespace tessaroxa::controls
