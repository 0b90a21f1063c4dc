// An exception must not cross an export's C boundary into a host written in another language:
// it would terminate the program or corrupt the host. Every export that may throw runs here.
#pragma once

#include <type_traits>
#include <utility>

namespace tessaroxa {

// The body's result, or `failed` when the body throws.
template <typename Body>
auto Guarded(Body&& body, std::invoke_result_t<Body&> failed) noexcept
    -> std::invoke_result_t<Body&> {
  try {
    return body();
  } catch (...) {
    return failed;
  }
}

// The body's result, or the zero of its type (0, false, a null handle) when it throws.
template <typename Body>
auto Guarded(Body&& body) noexcept -> std::invoke_result_t<Body&> {
  using Result = std::invoke_result_t<Body&>;
  if constexpr (std::is_void_v<Result>) {
    try {
      body();
    } catch (...) {
    }
  } else {
    return Guarded(std::forward<Body>(body), Result{});
  }
}

}  // namespace tessaroxa
