// Late binding over IDispatch: names resolved with GetIDsOfNames, then Invoke. Every
// failed HRESULT becomes an AutomationError.
#pragma once

#include <oaidl.h>

#include "officebridge/automation.h"

namespace tessaroxa::officebridge {

class DispatchObject final : public AutomationObject {
 public:
  // Takes over one reference of dispatch, which must not be null.
  explicit DispatchObject(IDispatch* dispatch) : dispatch_(dispatch) {}
  ~DispatchObject() override { dispatch_->Release(); }
  DispatchObject(const DispatchObject&) = delete;
  DispatchObject& operator=(const DispatchObject&) = delete;

  Value Get(std::wstring_view name) override;
  void Put(std::wstring_view name, const Value& value) override;
  Value Call(std::wstring_view name, const std::vector<Argument>& args) override;

 private:
  Value Invoke(WORD flags, std::wstring_view name, const std::vector<Argument>& args);

  IDispatch* dispatch_;
};

// An owned reference wrapped; null stays null.
ObjectRef WrapDispatch(IDispatch* dispatch);

}  // namespace tessaroxa::officebridge
