// The plug-in's view of the job compiler's control surface: one setter and one query,
// each with a pointer-sized value, as the compiler's two control exports take them.
// Numbers passed by address are copied by the compiler during the call.
#pragma once

#include <cstdint>

namespace tessaroxa::engraveplugin {

class CompilerParams {
 public:
  virtual ~CompilerParams() = default;
  virtual std::intptr_t Set(std::int32_t code, std::intptr_t value) = 0;
  virtual std::intptr_t Get(std::int32_t code) = 0;

  template <typename T>
  std::intptr_t SetAddress(std::int32_t code, const T* address) {
    return Set(code, reinterpret_cast<std::intptr_t>(address));
  }
};

}  // namespace tessaroxa::engraveplugin
