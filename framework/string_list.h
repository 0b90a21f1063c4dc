// An ordered list of texts, with the "name=value" lines that INI sections and
// language tables are read into.
#pragma once

#include <string>
#include <vector>

#include "common/text_case.h"

namespace tessaroxa::framework {

class TStringList {
 public:
  int Count() const { return static_cast<int>(items_.size()); }
  const std::wstring& operator[](int index) const { return items_.at(static_cast<size_t>(index)); }
  void Set(int index, const std::wstring& text) { items_.at(static_cast<size_t>(index)) = text; }

  int Add(const std::wstring& text);  // returns the index
  void Insert(int index, const std::wstring& text);
  void Delete(int index);
  void Clear() { items_.clear(); }
  // First index whose text equals `text` ignoring case; -1 when none.
  int IndexOf(const std::wstring& text) const;

  // The part before the first "=" of a line, and the part after it.
  std::wstring Name(int index) const;
  std::wstring ValueFromIndex(int index) const;
  // Value of the first line whose name equals `name` ignoring case; empty when none.
  std::wstring Value(const std::wstring& name) const;
  int IndexOfName(const std::wstring& name) const;

  // All lines joined, each ended by CR LF; SetText splits on CR LF, LF or CR.
  std::wstring Text() const;
  void SetText(const std::wstring& text);

  const std::vector<std::wstring>& Items() const { return items_; }

 private:
  std::vector<std::wstring> items_;
};

using tessaroxa::SameText;

}  // namespace tessaroxa::framework
