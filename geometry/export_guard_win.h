// Private to Shapecore: no exception leaves an export; a failure becomes its zero result.
#pragma once

#include <type_traits>

namespace tessaroxa::geometry {

template <typename Body>
auto Guarded(Body body) noexcept -> decltype(body()) {
  try {
    return body();
  } catch (...) {
    if constexpr (!std::is_void_v<decltype(body())>) return decltype(body()){};
  }
}

}  // namespace tessaroxa::geometry
