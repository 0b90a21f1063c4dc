// The one text form in which the fake office programs record the calls they receive,
// so the expected call tables hold for the native fake and the COM one alike:
//   Path.Name := value          a property written
//   Path.Name                   a value read (reads that answer objects are not listed)
//   Path.Name(arg, Name:=arg)   a method called
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "officebridge/automation.h"

namespace tessaroxa::officebridge::test_support {

std::wstring FormatValue(const Value& value);
std::wstring FormatPut(std::wstring_view path, const Value& value);
std::wstring FormatCall(std::wstring_view path, const std::vector<Argument>& args);

}  // namespace tessaroxa::officebridge::test_support
