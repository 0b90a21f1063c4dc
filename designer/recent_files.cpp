#include "designer/recent_files.h"

#include <algorithm>
#include <cwctype>

namespace tessaroxa::designer {

bool SamePathNoCase(const std::wstring& a, const std::wstring& b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](wchar_t x, wchar_t y) { return std::towupper(x) == std::towupper(y); });
}

std::wstring StripRecentPrefix(const std::wstring& caption) {
  const size_t colon = caption.find(L":\\");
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
  std::vector<std::wstring> newest_first;
  for (int n = 1; n <= kMaxRecentFiles; ++n) {
    const std::wstring key = std::to_wstring(n);
    const std::wstring path = store.Read(kReopenSection, key).value_or(L"");
    // Only paths that a caption can give back (with a drive letter) take part.
    if (!path.empty() && files.FileExists(path) &&
        StripRecentPrefix(RecentCaption(1, path)) == path) {
      if (std::none_of(newest_first.begin(), newest_first.end(),
                       [&](const std::wstring& p) { return SamePathNoCase(p, path); }))
        newest_first.push_back(path);
    } else {
      store.Delete(kReopenSection, key);
    }
  }
  entries_.assign(newest_first.rbegin(), newest_first.rend());
  return newest_first.empty() ? L"" : newest_first.front();
}

void RecentFiles::Add(const std::wstring& path) {
  Remove(path);
  if (entries_.size() >= static_cast<size_t>(kMaxRecentFiles)) entries_.erase(entries_.begin());
  entries_.push_back(path);
}

bool RecentFiles::Remove(const std::wstring& path) {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (SamePathNoCase(*it, path)) {
      entries_.erase(std::next(it).base());
      return true;
    }
  }
  return false;
}

void RecentFiles::Save(SettingsStore& store, const FileProbe& files,
                       const std::vector<std::wstring>& open_documents) const {
  std::vector<std::wstring> list;
  size_t open_count = 0;
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (!files.FileExists(*it)) continue;
    if (std::any_of(list.begin(), list.end(),
                    [&](const std::wstring& p) { return SamePathNoCase(p, *it); }))
      continue;
    list.push_back(*it);
    if (std::any_of(open_documents.begin(), open_documents.end(),
                    [&](const std::wstring& open) { return SamePathNoCase(open, *it); }))
      ++open_count;
  }
  // The documents closed at exit were appended in closing order (the active one
  // first), so newest first lists them backwards: put the active one at key 1.
  std::reverse(list.begin(),
               list.begin() + static_cast<std::ptrdiff_t>(std::min(open_count, list.size())));
  for (size_t i = 0; i < list.size(); ++i)
    store.Write(kReopenSection, std::to_wstring(i + 1), list[i]);
  for (size_t n = list.size() + 1; n <= static_cast<size_t>(kMaxRecentFiles); ++n)
    store.Delete(kReopenSection, std::to_wstring(n));
}

}  // namespace tessaroxa::designer
