/*
 * Keeps the recent list in memory and moves it to and from the settings store, comparing paths
 * with SameText. Load fills the list and prunes the store, Add and Remove edit it while the
 * program runs, and Save writes it back at exit.
 */
#include "designer/recent_files.h"

#include <algorithm>

#include "common/text_case.h"

namespace tessaroxa::designer {

std::wstring StripRecentPrefix(const std::wstring& caption) {
  const size_t colon = caption.find(L":\\");
  // The character before ":\" is taken as the drive letter, so "&1 C:\a" gives "C:\a". A caption
  // that starts with ":\" has no character to take.
  if (colon == std::wstring::npos || colon == 0) return L"";
  return caption.substr(colon - 1);
}

std::wstring RecentCaption(int number, const std::wstring& path) {
  return L"&" + std::to_wstring(number) + L" " + path;
}

std::vector<std::wstring> RecentFiles::Captions() const {
  std::vector<std::wstring> captions;
  for (size_t i = 0; i < entries_.size(); ++i)
    captions.push_back(RecentCaption(static_cast<int>(i) + 1, entries_[i]));
  return captions;
}

std::wstring RecentFiles::Load(SettingsStore& store, const FileProbe& files) {
  entries_.clear();
  for (int n = 1; n <= kMaxRecentFiles; ++n) {
    const std::wstring key = std::to_wstring(n);
    const std::wstring path = store.Read(kReopenSection, key).value_or(L"");
    // Only paths that a caption can give back (with a drive letter) take part.
    if (!path.empty() && files.FileExists(path) &&
        StripRecentPrefix(RecentCaption(1, path)) == path) {
      if (std::none_of(entries_.begin(), entries_.end(),
                       [&](const std::wstring& p) { return SameText(p, path); }))
        entries_.push_back(path);
    } else {
      store.Delete(kReopenSection, key);
    }
  }
  return entries_.empty() ? L"" : entries_.front();
}

void RecentFiles::Add(const std::wstring& path) {
  Remove(path);
  // Removing first means a listed path only moves up. The pop therefore drops the oldest only when
  // a new path joins a full list.
  if (entries_.size() >= static_cast<size_t>(kMaxRecentFiles)) entries_.pop_back();
  entries_.insert(entries_.begin(), path);
}

bool RecentFiles::Remove(const std::wstring& path) {
  const auto found = std::find_if(entries_.begin(), entries_.end(),
                                  [&](const std::wstring& p) { return SameText(p, path); });
  if (found == entries_.end()) return false;
  entries_.erase(found);
  return true;
}

void RecentFiles::Save(SettingsStore& store, const FileProbe& files,
                       const std::vector<std::wstring>& open_documents) const {
  std::vector<std::wstring> list;
  size_t open_count = 0;
  for (const std::wstring& path : entries_) {
    if (!files.FileExists(path)) continue;
    if (std::any_of(list.begin(), list.end(),
                    [&](const std::wstring& p) { return SameText(p, path); }))
      continue;
    list.push_back(path);
    if (std::any_of(open_documents.begin(), open_documents.end(),
                    [&](const std::wstring& open) { return SameText(open, path); }))
      ++open_count;
  }
  // The documents closed at exit went to the front in closing order (the active one
  // first), so they lead backwards: the active one goes back to key 1.
  std::reverse(list.begin(),
               list.begin() + static_cast<std::ptrdiff_t>(std::min(open_count, list.size())));
  // Example: closing active A and then B leaves entries B, A, C. With both still open, open_count
  // 2 reverses the front to A, B, C, so key 1 is A.
  for (size_t i = 0; i < list.size(); ++i)
    store.Write(kReopenSection, std::to_wstring(i + 1), list[i]);
}

}  // namespace tessaroxa::designer
