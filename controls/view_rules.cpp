/*
 * Holds the rules a tile view applies without touching the disk. It checks and rewrites a typed
 * rename and plans how tiles follow a new folder listing. It also updates the checked tiles and
 * the anchor on clicks. Names are matched ignoring case throughout, through SameText.
 */
#include "controls/view_rules.h"

#include <algorithm>

#include "common/path_parts.h"
#include "controls/text_routines.h"

namespace tessaroxa::controls {

namespace {

bool HoldsForbiddenCharacter(const std::wstring& name) {
  static const std::wstring kForbidden = L"\\/:*?\"<>|";
  return std::any_of(name.begin(), name.end(), [](wchar_t c) {
    // Control characters below 32 are refused along with the listed path characters.
    return c < 32 || kForbidden.find(c) != std::wstring::npos;
  });
}

bool IsFileName(const std::wstring& name) {
  if (name.empty() || name == L"." || name == L"..") return false;
  if (HoldsForbiddenCharacter(name)) return false;
  // A name ending in a dot or a space is refused.
  return name.back() != L'.' && name.back() != L' ';
}

int IndexOfName(const std::vector<TViewEntry>& list, const std::wstring& name) {
  for (size_t i = 0; i < list.size(); ++i)
    if (SameText(list[i].name, name)) return static_cast<int>(i);
  return -1;
}

}  // namespace

TRenameResult RenameTarget(const std::wstring& oldName, const std::wstring& typed, bool fileView,
                           const std::vector<std::wstring>& others, std::size_t longestName) {
  std::wstring name = typed;
  // In a file view the old extension is kept, so typing "b.txt" or "b" over "a.png" gives "b.png".
  if (fileView && IsFileName(typed)) {
    const std::wstring_view oldExt = PathExtension(oldName);
    if (PathExtension(name) != oldExt) name = RemoveFileExt(name) + std::wstring(oldExt);
  }
  // Checked again after the extension is restored; a name with nothing before its extension is
  // refused.
  if (!IsFileName(name) || (fileView && RemoveFileExt(name).empty()))
    return {TRenameVerdict::Refused, {}, TRenameRefusal::BadName};
  if (IsDeviceName(name)) return {TRenameVerdict::Refused, {}, TRenameRefusal::DeviceName};
  if (name.size() > longestName) return {TRenameVerdict::Refused, {}, TRenameRefusal::TooLong};
  // Tested before the taken check, so renaming to the current name, even in another case, gives
  // Unchanged rather than Taken.
  if (SameText(name, oldName)) return {TRenameVerdict::Unchanged, {}};
  for (const std::wstring& other : others)
    if (SameText(other, name)) return {TRenameVerdict::Refused, {}, TRenameRefusal::Taken};
  return {TRenameVerdict::Rename, name};
}

TRefreshPlan CompareEntries(const std::vector<TViewEntry>& tiles,
                            const std::vector<TViewEntry>& entries) {
  TRefreshPlan plan;
  std::vector<int> gone;
  // Collected from the end, so removeTiles lists indexes from high to low and removing them in
  // that order keeps the lower indexes valid.
  for (int i = static_cast<int>(tiles.size()) - 1; i >= 0; --i)
    if (IndexOfName(entries, tiles[static_cast<size_t>(i)].name) < 0) gone.push_back(i);
  for (size_t i = 0; i < entries.size(); ++i)
    if (IndexOfName(tiles, entries[i].name) < 0) plan.addEntries.push_back(static_cast<int>(i));
  // Exactly one vanished tile and one new entry are read as a rename of that tile, not as a remove
  // plus an add.
  if (gone.size() == 1 && plan.addEntries.size() == 1) {
    plan.renameTile = gone.front();
    plan.renameEntry = plan.addEntries.front();
    plan.addEntries.clear();
    gone.clear();
  }
  plan.removeTiles = gone;
  for (size_t i = 0; i < tiles.size(); ++i) {
    const int tile = static_cast<int>(i);
    const int entry =
        tile == plan.renameTile ? plan.renameEntry : IndexOfName(entries, tiles[i].name);
    // Removed tiles get -1 here and are skipped; a kept tile is reloaded when its time differs.
    if (entry >= 0 && entries[static_cast<size_t>(entry)].time != tiles[i].time)
      plan.reloadTiles.push_back(tile);
  }
  return plan;
}

bool IsCaptionClick(bool checked, bool inCaption, bool shift, bool ctrl) {
  return checked && inCaption && !shift && !ctrl;
}

bool CheckedAfterClick(bool checked, bool ctrl, bool autoSize) {
  if (autoSize) return false;
  // Auto-size never checks; otherwise Ctrl toggles and a plain click checks.
  return ctrl ? !checked : true;
}

void ApplyTileClick(std::vector<bool>& checked, int& anchor, int clicked, bool shift, bool ctrl) {
  const int count = static_cast<int>(checked.size());
  if (clicked < 0 || clicked >= count) return;
  if (shift) {
    // An anchor out of range falls back to the clicked tile, giving a one-tile range.
    if (anchor < 0 || anchor >= count) anchor = clicked;
    const int low = std::min(anchor, clicked);
    const int high = std::max(anchor, clicked);
    // Shift checks exactly the anchor range and clears the rest, keeping the anchor: anchor 2 and
    // click 5 check tiles 2 to 5.
    for (int i = 0; i < count; ++i) checked[static_cast<size_t>(i)] = i >= low && i <= high;
  } else if (!ctrl) {
    anchor = clicked;
    for (int i = 0; i < count; ++i)
      if (i != clicked) checked[static_cast<size_t>(i)] = false;
  }
}

void ApplyBackgroundClick(std::vector<bool>& checked, int& anchor) {
  // -1 marks no anchor, so a later Shift-click starts from the clicked tile.
  anchor = -1;
  std::fill(checked.begin(), checked.end(), false);
}

}  // namespace tessaroxa::controls
