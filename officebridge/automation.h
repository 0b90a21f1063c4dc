// A late-bound automation object as the placement plans see it: properties read and
// written by name, methods called by name with positional and named arguments.
// The Win32 side backs it with IDispatch; tests back it with recording fakes.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tessaroxa::officebridge {

class AutomationObject;
using ObjectRef = std::shared_ptr<AutomationObject>;

// The kinds of value the office calls pass and answer. monostate is "nothing"
// (a method without a result).
using Value = std::variant<std::monostate, bool, std::int32_t, double, std::wstring, ObjectRef>;

// One argument of a method call; an empty name passes it by position. Positional
// arguments come before named ones, as automation requires.
struct Argument {
  std::wstring name;
  Value value;
};

// Any refused or failed automation call: an unknown name, a failed invocation, an
// answer of the wrong kind, a missing application.
class AutomationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AutomationObject {
 public:
  virtual ~AutomationObject() = default;
  virtual Value Get(std::wstring_view name) = 0;
  virtual void Put(std::wstring_view name, const Value& value) = 0;
  virtual Value Call(std::wstring_view name, const std::vector<Argument>& args) = 0;
};

// Answers converted to what a plan needs; anything else is an AutomationError.
ObjectRef AsObject(const Value& value);
std::int32_t AsInt(const Value& value);
double AsDouble(const Value& value);

// Property chains such as ActiveDocument.PageSetup, each step a property read.
ObjectRef GetChild(AutomationObject& from, std::wstring_view name);

}  // namespace tessaroxa::officebridge
