/*
 * Implements the COM face of the fake office. Each path from the application gets one
 * FakeDispatch, owned by FakeDispatchOffice and never deleted by Release, so reference counts can
 * be summed at the end. GetIDsOfNames assigns ids to member and argument names from two
 * office-wide tables. Invoke maps an id back to its name, extends the object's path with it, asks
 * the script to admit the operation, and then writes, calls or reads. A call or read with no
 * scripted answer returns the child object at that path with one new reference, which the caller
 * must release.
 */
#include "officebridge/tests/fake_dispatch_win.h"

#include <oleauto.h>

#include <optional>

namespace tessaroxa::officebridge::test_support {
namespace {

// Named-argument ids start here, in a range separate from member ids: the first argument name gets
// 1000 and the next 1001, while member ids count 1, 2, 3.
constexpr DISPID kFirstArgumentId = 1000;

Value FromVariant(const VARIANT& in) {
  switch (in.vt) {
    case VT_BOOL:
      return in.boolVal != VARIANT_FALSE;
    case VT_I4:
      return static_cast<std::int32_t>(in.lVal);
    case VT_R8:
      return in.dblVal;
    case VT_BSTR:
      return std::wstring(in.bstrVal, SysStringLen(in.bstrVal));
    default:  // shows in the record as a value no table expects
      return L"<vt " + std::to_wstring(in.vt) + L">";
  }
}

void ToVariant(const Value& value, VARIANT& out) {
  VariantInit(&out);
  if (const auto* b = std::get_if<bool>(&value)) {
    out.vt = VT_BOOL;
    out.boolVal = *b ? VARIANT_TRUE : VARIANT_FALSE;
  } else if (const auto* i = std::get_if<std::int32_t>(&value)) {
    out.vt = VT_I4;
    out.lVal = *i;
  } else if (const auto* d = std::get_if<double>(&value)) {
    // Office answers measures as single-precision values.
    if (static_cast<double>(static_cast<float>(*d)) == *d) {
      // The value goes out as single precision only if it survives a round trip through float. For
      // example, 90 becomes VT_R4, while 0.1 does not survive and stays VT_R8.
      out.vt = VT_R4;
      out.fltVal = static_cast<float>(*d);
    } else {
      out.vt = VT_R8;
      out.dblVal = *d;
    }
  } else if (const auto* s = std::get_if<std::wstring>(&value)) {
    out.vt = VT_BSTR;
    out.bstrVal = SysAllocStringLen(s->data(), static_cast<UINT>(s->size()));
  }
}

// With an EXCEPINFO, the refusal carries a source, a description and E_FAIL, and returns
// DISP_E_EXCEPTION; without one, it returns plain E_FAIL. The glue sees a failure either way.
HRESULT Refuse(EXCEPINFO* exception) {
  if (!exception) return E_FAIL;
  *exception = EXCEPINFO{};
  exception->bstrSource = SysAllocString(L"Fake office");
  exception->bstrDescription = SysAllocString(L"The call was refused");
  exception->scode = E_FAIL;
  return DISP_E_EXCEPTION;
}

}  // namespace

FakeDispatchOffice::FakeDispatchOffice(FakeOfficeScript& script) : script_(script) {}

FakeDispatchOffice::~FakeDispatchOffice() = default;

// The root object starts with no references, so this AddRef is the caller's own. It must be
// released before OutstandingReferences can read 0.
IDispatch* FakeDispatchOffice::NewApplicationReference() {
  FakeDispatch* root = Object(kRootPath);
  root->AddRef();
  return root;
}

long FakeDispatchOffice::OutstandingReferences() const {
  long total = 0;
  for (const auto& object : objects_) total += object->references();
  return total;
}

// The search is linear by path, so every read of the same path returns the same object and its
// references add up in one count.
FakeDispatch* FakeDispatchOffice::Object(const std::wstring& path) {
  for (const auto& object : objects_) {
    if (object->path() == path) return object.get();
  }
  objects_.push_back(std::make_unique<FakeDispatch>(*this, path));
  return objects_.back().get();
}

// Ids are 1-based positions in one table shared by all objects. For example, Caption, then
// Visible, then Caption again get 1, 2 and 1.
DISPID FakeDispatchOffice::MemberId(const std::wstring& name) {
  for (std::size_t i = 0; i < members_.size(); ++i) {
    if (members_[i] == name) return static_cast<DISPID>(i + 1);
  }
  members_.push_back(name);
  return static_cast<DISPID>(members_.size());
}

DISPID FakeDispatchOffice::ArgumentId(const std::wstring& name) {
  for (std::size_t i = 0; i < arguments_.size(); ++i) {
    if (arguments_[i] == name) return static_cast<DISPID>(kFirstArgumentId + i);
  }
  arguments_.push_back(name);
  return static_cast<DISPID>(kFirstArgumentId + arguments_.size() - 1);
}

// Any id outside 1 to the table size, such as DISPID_UNKNOWN, gives null, and Invoke answers that
// with DISP_E_MEMBERNOTFOUND.
const std::wstring* FakeDispatchOffice::MemberName(DISPID id) const {
  if (id < 1 || static_cast<std::size_t>(id) > members_.size()) return nullptr;
  return &members_[static_cast<std::size_t>(id - 1)];
}

const std::wstring* FakeDispatchOffice::ArgumentName(DISPID id) const {
  const DISPID index = id - kFirstArgumentId;
  if (index < 0 || static_cast<std::size_t>(index) >= arguments_.size()) return nullptr;
  return &arguments_[static_cast<std::size_t>(index)];
}

HRESULT FakeDispatch::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IDispatch)) {
    *object = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG FakeDispatch::AddRef() { return static_cast<ULONG>(++references_); }

ULONG FakeDispatch::Release() {
  // The office owns its objects; a release without a reference is a fault to count.
  if (references_ == 0) {
    office_.CountOverRelease();
    return 0;
  }
  return static_cast<ULONG>(--references_);
}

HRESULT FakeDispatch::GetTypeInfoCount(UINT* count) {
  if (!count) return E_POINTER;
  *count = 0;
  return S_OK;
}

HRESULT FakeDispatch::GetTypeInfo(UINT, LCID, ITypeInfo** info) {
  if (info) *info = nullptr;
  return E_NOTIMPL;
}

// names[0] is the member and the remaining names are its named arguments. A member marked unknown
// fails the whole lookup with every id set to DISPID_UNKNOWN; any other name is accepted and
// registered.
HRESULT FakeDispatch::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) {
  if (!names || !ids || count == 0) return E_INVALIDARG;
  if (office_.IsUnknown(names[0])) {
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
  }
  ids[0] = office_.MemberId(names[0]);
  for (UINT i = 1; i < count; ++i) ids[i] = office_.ArgumentId(names[i]);
  return S_OK;
}

HRESULT FakeDispatch::Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params,
                             VARIANT* result, EXCEPINFO* exception, UINT*) {
  const std::wstring* name = office_.MemberName(member);
  if (!name) return DISP_E_MEMBERNOTFOUND;
  if (!params || (params->cArgs && !params->rgvarg) || params->cNamedArgs > params->cArgs ||
      (params->cNamedArgs && !params->rgdispidNamedArgs)) {
    return E_INVALIDARG;
  }
  // For example, App.ActiveDocument plus Shapes gives App.ActiveDocument.Shapes. Admit counts the
  // operation before any further check, so even a put with bad parameters uses up an operation
  // number.
  const std::wstring path = path_ + L"." + *name;
  if (!office_.script().Admit(path)) return Refuse(exception);
  if (result) VariantInit(result);

  if (flags & DISPATCH_PROPERTYPUT) {
    // A property put must carry exactly one argument, the value, named DISPID_PROPERTYPUT.
    if (params->cArgs != 1 || params->cNamedArgs != 1 ||
        params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT) {
      return DISP_E_PARAMNOTFOUND;
    }
    office_.script().Write(path, FromVariant(params->rgvarg[0]));
    return S_OK;
  }

  std::optional<Value> answer;
  // This is tested before PROPERTYGET, so a caller passing both flags is logged as a call, not as
  // a read.
  if (flags & DISPATCH_METHOD) {
    // Arguments arrive last to first, the named ones leading.
    std::vector<Argument> args;
    // i counts down from cArgs-1 to 0. Indexes below cNamedArgs are the named arguments, and
    // rgdispidNamedArgs[i] names rgvarg[i]; positional arguments keep an empty name.
    for (UINT i = params->cArgs; i-- > 0;) {
      Argument arg{L"", FromVariant(params->rgvarg[i])};
      if (i < params->cNamedArgs) {
        const std::wstring* arg_name = office_.ArgumentName(params->rgdispidNamedArgs[i]);
        if (!arg_name) return DISP_E_PARAMNOTFOUND;
        arg.name = *arg_name;
      }
      args.push_back(std::move(arg));
    }
    answer = office_.script().Call(path, args);
  } else if (flags & DISPATCH_PROPERTYGET) {
    if (params->cArgs != 0) return DISP_E_BADPARAMCOUNT;
    answer = office_.script().Read(path);
  } else {
    return E_INVALIDARG;
  }
  // A caller that asks for no result gets no child object, so no reference is handed out.
  if (!result) return S_OK;
  if (answer) {
    ToVariant(*answer, *result);
  } else {
    // With no scripted answer, the child at this path is returned with one reference for the
    // caller. For example, calling AddPicture yields the object that later receives ZOrder and
    // Select.
    result->vt = VT_DISPATCH;
    result->pdispVal = office_.Object(path);
    result->pdispVal->AddRef();
  }
  return S_OK;
}

}  // namespace tessaroxa::officebridge::test_support
