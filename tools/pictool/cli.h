#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace tessaroxa::pictool {

// The whole command line of pictool without the program name. Writes names for
// `list` to `out` and a one-line message to `err` on failure; returns the exit code.
int RunPictool(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace tessaroxa::pictool
