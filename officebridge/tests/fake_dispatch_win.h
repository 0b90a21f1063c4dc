// A fake office program as a COM automation object: every object is an IDispatch
// that resolves any name, plays a FakeOfficeScript, records what it receives and
// counts the references held on it, so a leak or an extra release shows.
#pragma once

#include <oaidl.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "officebridge/tests/fake_office.h"

namespace tessaroxa::officebridge::test_support {

class FakeDispatch;

class FakeDispatchOffice {
 public:
  explicit FakeDispatchOffice(FakeOfficeScript& script);
  ~FakeDispatchOffice();
  FakeDispatchOffice(const FakeDispatchOffice&) = delete;
  FakeDispatchOffice& operator=(const FakeDispatchOffice&) = delete;

  // The application object, with one reference for the caller.
  IDispatch* NewApplicationReference();
  // References that others hold on any of the objects.
  long OutstandingReferences() const;
  int over_releases() const { return over_releases_; }
  // GetIDsOfNames answers DISP_E_UNKNOWNNAME for this member name.
  void MakeUnknown(const std::wstring& name) { unknown_names_.insert(name); }

  // For the objects.
  FakeOfficeScript& script() { return script_; }
  FakeDispatch* Object(const std::wstring& path);
  DISPID MemberId(const std::wstring& name);
  DISPID ArgumentId(const std::wstring& name);
  const std::wstring* MemberName(DISPID id) const;
  const std::wstring* ArgumentName(DISPID id) const;
  bool IsUnknown(const std::wstring& name) const { return unknown_names_.count(name) != 0; }
  void CountOverRelease() { ++over_releases_; }

 private:
  FakeOfficeScript& script_;
  std::vector<std::unique_ptr<FakeDispatch>> objects_;
  std::vector<std::wstring> members_;
  std::vector<std::wstring> arguments_;
  std::set<std::wstring> unknown_names_;
  int over_releases_ = 0;
};

class FakeDispatch final : public IDispatch {
 public:
  FakeDispatch(FakeDispatchOffice& office, std::wstring path)
      : office_(office), path_(std::move(path)) {}
  virtual ~FakeDispatch() = default;

  const std::wstring& path() const { return path_; }
  long references() const { return references_; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override;
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* exception,
                                   UINT* wrong_argument) override;

 private:
  FakeDispatchOffice& office_;
  std::wstring path_;
  long references_ = 0;
};

}  // namespace tessaroxa::officebridge::test_support
