/*
 * Implements AutomationObject over IDispatch. Get, Put and Call all go through Invoke, which
 * resolves the member name and the named-argument names in one GetIDsOfNames call, converts the
 * arguments into VARIANTs in reverse order, invokes, and converts the answer back. VariantList
 * clears its VARIANTs on every exit, a throw included. Object answers are handed to WrapDispatch.
 */
#include "officebridge/dispatch_object_win.h"

#include <oleauto.h>

#include <cstdio>
#include <string>

namespace tessaroxa::officebridge {
namespace {

// Formats the HRESULT as eight hex digits; the name is narrowed by truncating each wide character.
[[noreturn]] void Fail(std::wstring_view name, const char* what, HRESULT hr) {
  char code[16];
  std::snprintf(code, sizeof(code), "%08lX", static_cast<unsigned long>(hr));
  throw AutomationError(std::string(what) + " " + std::string(name.begin(), name.end()) +
                        " failed with 0x" + code);
}

// VARIANTs cleared whatever happens to the call.
class VariantList {
 public:
  explicit VariantList(std::size_t count) : items_(count) {
    // Every slot starts as VT_EMPTY, so the destructor may clear slots that were never filled.
    for (VARIANT& item : items_) VariantInit(&item);
  }
  ~VariantList() {
    for (VARIANT& item : items_) VariantClear(&item);
  }
  VariantList(const VariantList&) = delete;
  VariantList& operator=(const VariantList&) = delete;
  VARIANT* data() { return items_.data(); }
  VARIANT& operator[](std::size_t i) { return items_[i]; }

 private:
  std::vector<VARIANT> items_;
};

// A monostate leaves out as initialised, so it is passed as VT_EMPTY.
void ToVariant(const Value& value, VARIANT& out) {
  if (const auto* b = std::get_if<bool>(&value)) {
    out.vt = VT_BOOL;
    out.boolVal = *b ? VARIANT_TRUE : VARIANT_FALSE;
  } else if (const auto* i = std::get_if<std::int32_t>(&value)) {
    out.vt = VT_I4;
    out.lVal = *i;
  } else if (const auto* d = std::get_if<double>(&value)) {
    out.vt = VT_R8;
    out.dblVal = *d;
  } else if (const auto* s = std::get_if<std::wstring>(&value)) {
    // vt is set only after the allocation succeeds, so a failure leaves the slot empty for
    // VariantList to clear.
    out.bstrVal = SysAllocStringLen(s->data(), static_cast<UINT>(s->size()));
    if (!out.bstrVal) throw AutomationError("out of memory for a text argument");
    out.vt = VT_BSTR;
  } else if (std::holds_alternative<ObjectRef>(value)) {
    throw AutomationError("objects are not passed as arguments");
  }
}

// The converted VARIANT is not cleared; VT_I4 and VT_R8 hold no resources.
Value Coerced(const VARIANT& in, VARTYPE to) {
  VARIANT converted;
  VariantInit(&converted);
  if (FAILED(VariantChangeType(&converted, const_cast<VARIANT*>(&in), 0, to))) {
    throw AutomationError("an answer of an unexpected kind");
  }
  if (to == VT_I4) return static_cast<std::int32_t>(converted.lVal);
  return converted.dblVal;
}

// The VARIANT stays owned by the caller's list, so an IDispatch answer is AddRef'd before
// WrapDispatch takes that reference.
Value FromVariant(const VARIANT& in) {
  switch (in.vt) {
    case VT_EMPTY:
    case VT_NULL:
      return {};
    case VT_BOOL:
      return in.boolVal != VARIANT_FALSE;
    case VT_BSTR:
      // A null BSTR reads as empty text, since SysStringLen returns 0 for it.
      return std::wstring(in.bstrVal ? in.bstrVal : L"", SysStringLen(in.bstrVal));
    case VT_DISPATCH:
      if (!in.pdispVal) return {};
      in.pdispVal->AddRef();
      return WrapDispatch(in.pdispVal);
    case VT_UNKNOWN: {
      IDispatch* dispatch = nullptr;
      if (!in.punkVal ||
          FAILED(in.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&dispatch)))) {
        throw AutomationError("an object answer without automation");
      }
      return WrapDispatch(dispatch);
    }
    case VT_R4:
    case VT_R8:
    case VT_CY:
    case VT_DATE:
    case VT_DECIMAL:
      return Coerced(in, VT_R8);
    default:
      // Integers of other sizes and any other kind are coerced to 32 bits; an overflow or a failed
      // conversion throws.
      return Coerced(in, VT_I4);
  }
}

void FreeExceptionInfo(EXCEPINFO& info) {
  // Lets the server fill the fields in before the strings are freed.
  if (info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
  SysFreeString(info.bstrSource);
  SysFreeString(info.bstrDescription);
  SysFreeString(info.bstrHelpFile);
}

}  // namespace

Value DispatchObject::Get(std::wstring_view name) { return Invoke(DISPATCH_PROPERTYGET, name, {}); }

void DispatchObject::Put(std::wstring_view name, const Value& value) {
  Invoke(DISPATCH_PROPERTYPUT, name, {{L"", value}});
}

Value DispatchObject::Call(std::wstring_view name, const std::vector<Argument>& args) {
  // Late-bound callers cannot tell a method from a property with arguments; servers
  // expect both flags, as scripting languages send them.
  return Invoke(DISPATCH_METHOD | DISPATCH_PROPERTYGET, name, args);
}

Value DispatchObject::Invoke(WORD flags, std::wstring_view name,
                             const std::vector<Argument>& args) {
  // The member name first, then the names of the named arguments, which must follow
  // every positional one.
  std::vector<std::wstring> names{std::wstring(name)};
  for (const Argument& arg : args) {
    if (!arg.name.empty()) {
      names.push_back(arg.name);
    } else if (names.size() > 1) {
      throw AutomationError("a positional argument after a named one");
    }
  }
  std::vector<LPOLESTR> name_pointers;
  for (std::wstring& text : names) name_pointers.push_back(text.data());
  std::vector<DISPID> ids(names.size(), DISPID_UNKNOWN);
  HRESULT hr = dispatch_->GetIDsOfNames(IID_NULL, name_pointers.data(),
                                        static_cast<UINT>(name_pointers.size()),
                                        LOCALE_USER_DEFAULT, ids.data());
  if (FAILED(hr)) Fail(name, "resolving", hr);

  // Invoke takes the arguments last to first; the named ones then lead, each
  // matched with its id.
  const std::size_t count = args.size();
  const std::size_t named = names.size() - 1;
  VariantList variants(count);
  std::vector<DISPID> named_ids(named);
  for (std::size_t i = 0; i < count; ++i) {
    // With args (a, b, x=c): variants holds c, b, a, and named_ids[0] is ids[1], the id of x.
    ToVariant(args[count - 1 - i].value, variants[i]);
    if (i < named) named_ids[i] = ids[named - i];
  }
  DISPID put_id = DISPID_PROPERTYPUT;
  DISPPARAMS params{};
  params.rgvarg = count ? variants.data() : nullptr;
  params.cArgs = static_cast<UINT>(count);
  // A put sends no result VARIANT and marks its one argument DISPID_PROPERTYPUT, as property puts
  // require.
  if (flags == DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &put_id;
    params.cNamedArgs = 1;
  } else {
    params.rgdispidNamedArgs = named ? named_ids.data() : nullptr;
    params.cNamedArgs = static_cast<UINT>(named);
  }

  VariantList result(1);
  EXCEPINFO exception{};
  UINT wrong_argument = 0;
  hr = dispatch_->Invoke(ids[0], IID_NULL, LOCALE_USER_DEFAULT, flags, &params,
                         flags == DISPATCH_PROPERTYPUT ? nullptr : result.data(), &exception,
                         &wrong_argument);
  // With DISP_E_EXCEPTION the server filled exception, whose strings the caller must free before
  // Fail throws.
  if (hr == DISP_E_EXCEPTION) FreeExceptionInfo(exception);
  if (FAILED(hr)) Fail(name, "calling", hr);
  return FromVariant(result[0]);
}

ObjectRef WrapDispatch(IDispatch* dispatch) {
  if (!dispatch) return nullptr;
  try {
    return std::make_shared<DispatchObject>(dispatch);
  } catch (...) {
    // If make_shared throws, the reference handed in is released and the exception goes on.
    dispatch->Release();
    throw;
  }
}

}  // namespace tessaroxa::officebridge
