// langtool pack|marker <source.ini> <output.INI>
// Writes a language pack (or the test pack with a marker in every text) from its
// UTF-8 source, after checking the source against the pack schema.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "tools/langtool/pack_source.h"

namespace {

bool ReadFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

// Through a temporary file, so a failed run never leaves half a pack behind.
bool WriteFile(const std::string& path, const std::string& bytes) {
  const std::string temporary = path + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()))) return false;
  }
  return std::rename(temporary.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4 || (std::string(argv[1]) != "pack" && std::string(argv[1]) != "marker")) {
    std::cerr << "usage: langtool pack|marker <source.ini> <output.INI>\n";
    return 2;
  }
  std::string source;
  if (!ReadFile(argv[2], source)) {
    std::cerr << argv[2] << ": cannot read\n";
    return 1;
  }
  tessaroxa::langtool::PackText pack;
  std::string error;
  if (!tessaroxa::langtool::ParsePackSource(source, pack, error) ||
      !tessaroxa::langtool::CheckAgainstSchema(pack, error)) {
    std::cerr << argv[2] << ": " << error << "\n";
    return 1;
  }
  if (std::string(argv[1]) == "marker") pack = tessaroxa::langtool::MarkerPack(pack);
  if (!WriteFile(argv[3], tessaroxa::langtool::EncodePack(pack))) {
    std::cerr << argv[3] << ": cannot write\n";
    return 1;
  }
  return 0;
}
