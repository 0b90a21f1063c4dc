// The job compiler's control surface as the main window uses it: one setter and one
// query with a pointer-sized value (the codes of jobcompiler/system_params.h). The
// program hands the window the library's exports; tests hand it a fake.
#pragma once

#include <cstdint>

namespace tessaroxa::designer {

class EngraverControl {
 public:
  virtual ~EngraverControl() = default;
  virtual std::intptr_t Set(std::int32_t code, std::intptr_t value) = 0;
  virtual std::intptr_t Get(std::int32_t code) = 0;
};

}  // namespace tessaroxa::designer
