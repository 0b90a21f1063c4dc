// Free names in a folder, found by asking an "exists" test about each candidate, so
// that the search runs on any file system (and on a fake one in tests).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace tessaroxa::controls {

using TExistsTest = std::function<bool(const std::wstring& path)>;

// Base + Ext when Dir + Base + Ext is free, else Base + N + Ext for the first free
// N = 1, 2, ... ("a2.png"). Dir ends with "\".
std::wstring UniqueFileName(const std::wstring& dir, const std::wstring& base,
                            const std::wstring& ext, const TExistsTest& fileExists);

// Base when Dir + Base is free, else Base + " " + N for the first free N ("New 1").
std::wstring UniqueDirName(const std::wstring& dir, const std::wstring& base,
                           const TExistsTest& dirExists);

// Which files a folder listing keeps for its extension list.
enum class TExtensionFilter {
  kNone,    // an empty list: no files at all
  kAll,     // the first entry is "*.*"
  kByList,  // files whose extension (with its dot) is in the list, ignoring case
};
TExtensionFilter ExtensionFilterOf(const std::vector<std::wstring>& exts);

}  // namespace tessaroxa::controls
