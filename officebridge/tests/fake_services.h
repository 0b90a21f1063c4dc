// Platform services for the plans, recording what the plans ask of them in order.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "officebridge/placement.h"

namespace tessaroxa::officebridge::test_support {

class FakeServices : public BridgeServices {
 public:
  bool FileExists(const std::wstring& path) override { return files.count(path) != 0; }
  void RemoveFile(const std::wstring& path) override {
    events.push_back(L"delete " + path);
    files.erase(path);
  }
  ObjectRef AcquireApplication(const std::wstring& prog_id) override {
    events.push_back(L"acquire " + prog_id);
    return application;
  }
  bool Warn(std::wstring_view caption, std::wstring_view text) override {
    events.push_back(L"warn " + std::wstring(caption) + L" " + std::wstring(text));
    const bool shown = warnings_shown >= warn_answers.size() || warn_answers[warnings_shown];
    ++warnings_shown;
    return shown;
  }
  std::wstring ProgramName() override { return L"Tester"; }

  std::set<std::wstring> files;
  ObjectRef application;           // null: no office program to be had
  std::vector<bool> warn_answers;  // whether each warning could be shown; then true
  std::size_t warnings_shown = 0;
  std::vector<std::wstring> events;
};

}  // namespace tessaroxa::officebridge::test_support
