// One table of values a file others write may offer as a web page or a mail address:
// those meant to start a program, open a file or add to a mail, those too long for the
// shell, and the few plain addresses that are opened. Every window that can hand such a
// value to the shell runs through it.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

namespace tessaroxa::test_support {

struct ShellAddressCase {
  const char* name;
  std::wstring value;
  std::wstring web;   // what opening it as a web page hands the shell; empty: nothing
  std::wstring mail;  // what opening it as a mail address hands the shell; empty: nothing
};

// Test names say which case failed; the values can be 100,000 characters long.
inline void PrintTo(const ShellAddressCase& c, std::ostream* out) { *out << c.name; }

// `head` followed by letters up to `length` characters, then `tail`.
inline std::wstring LongValue(const std::wstring& head, size_t length,
                              const std::wstring& tail = L"") {
  std::wstring value = head;
  while (value.size() + tail.size() < length)
    value.push_back(static_cast<wchar_t>(L'a' + value.size() % 26));
  return value + tail;
}

// Only ASCII text, so that the cases survive an ANSI settings file; none is empty or
// padded with blanks, which such a file would drop.
inline std::vector<ShellAddressCase> ShellAddressCases() {
  return {
      {"web page", L"https://www.example.com/home", L"https://www.example.com/home", L""},
      {"www page", L"www.example.com/w", L"http://www.example.com/w", L""},
      {"mail address", L"service@example.com", L"", L"mailto:service@example.com"},
      {"tagged mail address", L"first.last+tag@example.com", L"",
       L"mailto:first.last+tag@example.com"},
      {"file address", L"file:///C:/Windows/System32/calc.exe", L"", L""},
      {"file address of a share", L"file://server/share/setup.exe", L"", L""},
      {"program path", L"C:\\Windows\\System32\\calc.exe", L"", L""},
      {"canary program", L"Z:\\tessaroxa\\canary.exe", L"", L""},
      {"program name", L"calc", L"", L""},
      {"share path", L"\\\\server\\share\\setup.exe", L"", L""},
      {"script", L"javascript:alert(1)", L"", L""},
      {"quote splitting the command line", L"http://x\" & \"Z:\\tessaroxa\\canary.exe", L"", L""},
      {"quotes and ampersands", L"https://www.example.com/\"&calc&\"", L"", L""},
      {"added recipient and body", L"a@b.com?cc=evil@example.com&body=hi", L"", L""},
      {"second recipient", L"a@b.com&cc=evil@example.com", L"", L""},
      {"mailto with a body", L"mailto:a@b.com?body=hi", L"", L""},
      {"start-of-heading character",
       L"https://www.example.com/\x01"
       L"home",
       L"", L""},
      {"escape character", L"service\x1b@example.com", L"", L""},
      {"delete character",
       L"https://www.example.com/\x7f"
       L"home",
       L"", L""},
      {"tab", L"www.example.com/\tw", L"", L""},
      {"blank", L"https://www.example.com/a b", L"", L""},
      {"scheme alone", L"https://", L"", L""},
      {"www alone", L"www.", L"", L""},
      {"2,049-character web page", LongValue(L"https://www.example.com/", 2049), L"", L""},
      {"www page 2,049 characters as opened", LongValue(L"www.example.com/", 2042), L"", L""},
      {"mail address 2,049 characters as opened", LongValue(L"", 2042, L"@example.com"), L"", L""},
      {"100,000-character web page", LongValue(L"https://www.example.com/", 100000), L"", L""},
  };
}

// The case's name in letters and digits, for the name of a value-parameterised test.
inline std::string ShellAddressCaseName(const testing::TestParamInfo<ShellAddressCase>& info) {
  std::string name;
  for (const char* p = info.param.name; *p != 0; ++p)
    if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
  return name;
}

}  // namespace tessaroxa::test_support
