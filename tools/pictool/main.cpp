/*
 * Runs RunPictool on the arguments after the program name, over the standard streams.
 */
#include <iostream>
#include <string_view>
#include <vector>

#include "tools/pictool/cli.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  return tessaroxa::pictool::RunPictool(args, std::cout, std::cerr);
}
