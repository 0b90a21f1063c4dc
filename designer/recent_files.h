// The File menu's recent documents as a list in menu order, newest first: "&1" is the
// document closed last. The settings file keeps them in the same order, so key 1 is the
// document that opens at the next start, and reading them back restores the menu.
#pragma once

#include <string>
#include <vector>

#include "designer/settings_store.h"

namespace tessaroxa::designer {

inline constexpr wchar_t kReopenSection[] = L"ReopenFiles";
inline constexpr int kMaxRecentFiles = 5;

// The path in a recent entry's caption: from one character before the first ":\" to
// the end; empty without a drive letter.
std::wstring StripRecentPrefix(const std::wstring& caption);
// "&" number " " path.
std::wstring RecentCaption(int number, const std::wstring& path);

class RecentFiles {
 public:
  // Menu order: entry 0 is "&1", the newest.
  const std::vector<std::wstring>& Entries() const { return entries_; }
  std::vector<std::wstring> Captions() const;
  // The separator before the list stands exactly while the list holds an entry.
  bool HasSeparator() const { return !entries_.empty(); }

  // Reads keys "1" to "5" (newest first); entries whose files are gone are deleted
  // from the store. Returns the newest existing entry (the document to open when the
  // command line names none), or "".
  std::wstring Load(SettingsStore& store, const FileProbe& files);

  // A document window closed: its path moves to (or joins) the front as "&1"; the
  // oldest drops out beyond five.
  void Add(const std::wstring& path);
  // A document opened or saved under `path`, or a listed file found missing.
  bool Remove(const std::wstring& path);

  // Writes existing entries newest first; the documents still open at exit (closed in
  // window order, the active one first, so the active one is the last of them to be
  // added) lead with the active one, which therefore opens next time. Keys beyond the
  // list are left as they are.
  void Save(SettingsStore& store, const FileProbe& files,
            const std::vector<std::wstring>& open_documents) const;

 private:
  std::vector<std::wstring> entries_;
};

}  // namespace tessaroxa::designer
