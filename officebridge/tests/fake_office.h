// The script of a fake office program: what its reads answer, which calls it refuses,
// and the record of every call it received (in the form of call_log.h). Both fakes
// play it: RecordingObject here, and the COM object of fake_dispatch_win.h.
//
// Objects are named by their path from the application, "App": a read of a name
// with no answer gives the child object of that name, and so does a method call
// with no answer (AddPicture answers the shape "...Shapes.AddPicture").
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "officebridge/automation.h"

namespace tessaroxa::officebridge::test_support {

inline constexpr wchar_t kRootPath[] = L"App";

class FakeOfficeScript {
 public:
  void Answer(const std::wstring& path, Value value) { answers_[path] = std::move(value); }
  // The n-th operation (1-based, reads of objects included) fails.
  void RefuseOperation(int n) { refused_operation_ = n; }
  // Operations on this path fail: its n-th one (1-based), or every one with 0.
  void RefusePath(const std::wstring& path, int occurrence = 0) {
    refused_paths_[path] = occurrence;
  }

  int operations() const { return operations_; }
  const std::vector<std::wstring>& log() const { return log_; }

  // For the fakes: false when the operation on path is refused.
  bool Admit(const std::wstring& path);
  // The answer of a read, recorded; nothing when the read gives a child object.
  std::optional<Value> Read(const std::wstring& path);
  // Recorded and kept, so later reads answer what was written.
  void Write(const std::wstring& path, const Value& value);
  // Recorded; the configured answer, or nothing for a child object.
  std::optional<Value> Call(const std::wstring& path, const std::vector<Argument>& args);

 private:
  std::map<std::wstring, Value> answers_;
  std::map<std::wstring, int> refused_paths_;
  std::map<std::wstring, int> path_operations_;
  std::vector<std::wstring> log_;
  int refused_operation_ = 0;
  int operations_ = 0;
};

// The platform-free fake: an automation object that plays a script.
class RecordingObject : public AutomationObject {
 public:
  RecordingObject(FakeOfficeScript& script, std::wstring path)
      : script_(script), path_(std::move(path)) {}

  Value Get(std::wstring_view name) override;
  void Put(std::wstring_view name, const Value& value) override;
  Value Call(std::wstring_view name, const std::vector<Argument>& args) override;

 private:
  std::wstring Enter(std::wstring_view name);
  ObjectRef Child(std::wstring_view name);

  FakeOfficeScript& script_;
  std::wstring path_;
  std::map<std::wstring, ObjectRef, std::less<>> children_;
};

}  // namespace tessaroxa::officebridge::test_support
