#include "officebridge/tests/running_office_win.h"

#include <oleauto.h>
#include <windows.h>

namespace tessaroxa::officebridge::test_support {
namespace {

// The class of the fake office program; it names no server.
const CLSID kFakeOfficeClass = {
    0x5d3c1a4e, 0x93b2, 0x4c71, {0x8e, 0x0f, 0x2a, 0x61, 0xd4, 0x7b, 0x19, 0xc3}};

std::wstring ClassesKey(const std::wstring& prog_id) { return L"Software\\Classes\\" + prog_id; }

// Per-user classes are where a user may register them; Wine's class view reads only
// the machine's, which its prefix lets the test write.
const HKEY kClassRoots[] = {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE};

}  // namespace

RunningOffice::RunningOffice(std::wstring prog_id) : prog_id_(std::move(prog_id)) {
  wchar_t clsid_text[64];
  if (!StringFromGUID2(kFakeOfficeClass, clsid_text, 64)) return;
  const std::wstring key = ClassesKey(prog_id_) + L"\\CLSID";
  const DWORD bytes = static_cast<DWORD>((wcslen(clsid_text) + 1) * sizeof(wchar_t));
  for (HKEY root : kClassRoots) {
    RegSetKeyValueW(root, key.c_str(), nullptr, REG_SZ, clsid_text, bytes);
  }
  CLSID found;
  registered_ =
      SUCCEEDED(CLSIDFromProgID(prog_id_.c_str(), &found)) && IsEqualCLSID(found, kFakeOfficeClass);
}

RunningOffice::RunningOffice(std::wstring prog_id, IDispatch* application)
    : RunningOffice(std::move(prog_id)) {
  if (registered_ &&
      FAILED(RegisterActiveObject(application, kFakeOfficeClass, ACTIVEOBJECT_STRONG, &cookie_))) {
    cookie_ = 0;
  }
}

RunningOffice::~RunningOffice() {
  if (cookie_) RevokeActiveObject(cookie_, nullptr);
  for (HKEY root : kClassRoots) RegDeleteTreeW(root, ClassesKey(prog_id_).c_str());
}

}  // namespace tessaroxa::officebridge::test_support
