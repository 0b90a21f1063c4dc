/*
 * Plays the script that both fakes share. Admit numbers every operation, and Read, Write and Call
 * log it and answer it. RecordingObject sends each Get, Put and Call through Admit first and
 * throws AutomationError on a refusal.
 */
#include "officebridge/tests/fake_office.h"

#include "officebridge/tests/call_log.h"

namespace tessaroxa::officebridge::test_support {

// Both counters advance before any check, so refused operations are numbered too. A path
// occurrence of 0 refuses every operation on that path; n refuses only the n-th. For example, with
// RefusePath(p, 2) the first operation on p passes, the second fails and the third passes.
bool FakeOfficeScript::Admit(const std::wstring& path) {
  ++operations_;
  const int on_path = ++path_operations_[path];
  if (operations_ == refused_operation_) return false;
  const auto refused = refused_paths_.find(path);
  return refused == refused_paths_.end() || (refused->second != 0 && refused->second != on_path);
}

// A read with no answer returns nothing and is not logged, because it stands for reaching a child
// object.
std::optional<Value> FakeOfficeScript::Read(const std::wstring& path) {
  const auto answer = answers_.find(path);
  if (answer == answers_.end()) return std::nullopt;
  log_.push_back(path);
  return answer->second;
}

void FakeOfficeScript::Write(const std::wstring& path, const Value& value) {
  log_.push_back(FormatPut(path, value));
  answers_[path] = value;
}

std::optional<Value> FakeOfficeScript::Call(const std::wstring& path,
                                            const std::vector<Argument>& args) {
  log_.push_back(FormatCall(path, args));
  const auto answer = answers_.find(path);
  if (answer == answers_.end()) return std::nullopt;
  return answer->second;
}

std::wstring RecordingObject::Enter(std::wstring_view name) {
  std::wstring path = path_ + L"." + std::wstring(name);
  if (!script_.Admit(path)) throw AutomationError("refused by the fake office");
  return path;
}

// Children are cached by name, so repeated reads of one name return the same object.
ObjectRef RecordingObject::Child(std::wstring_view name) {
  auto found = children_.find(name);
  if (found == children_.end()) {
    auto child = std::make_shared<RecordingObject>(script_, path_ + L"." + std::wstring(name));
    found = children_.emplace(std::wstring(name), std::move(child)).first;
  }
  return found->second;
}

Value RecordingObject::Get(std::wstring_view name) {
  const std::wstring path = Enter(name);
  if (auto answer = script_.Read(path)) return *answer;
  return Child(name);
}

void RecordingObject::Put(std::wstring_view name, const Value& value) {
  script_.Write(Enter(name), value);
}

Value RecordingObject::Call(std::wstring_view name, const std::vector<Argument>& args) {
  const std::wstring path = Enter(name);
  if (auto answer = script_.Call(path, args)) return *answer;
  return Child(name);
}

}  // namespace tessaroxa::officebridge::test_support
