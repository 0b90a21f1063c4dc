/*
 * Runs the pictool command line. Run picks one of three forms from the arguments: it lists the
 * recipes, or it draws a recipe or reads a PNG, encodes the result and writes it out. RunPictool
 * turns any exception into a message on err and exit status 1. Each encoder in kFormats takes a
 * whole Picture, so a new format needs one function and one table row.
 */
#include "tools/pictool/cli.h"

#include <array>
#include <stdexcept>
#include <string>

#include "tools/picgen/icon_writer.h"
#include "tools/picgen/png_encoder.h"
#include "tools/picgen/recipes.h"
#include "tools/picgen/zipbitmap.h"
#include "tools/pictool/file_io.h"

namespace tessaroxa::pictool {
namespace {

using picgen::Bytes;
using picgen::Picture;

constexpr std::string_view kUsage =
    "usage: pictool png|zipbitmap|ico|cur <recipe> <out> | pictool zipbitmap --from <in.png> "
    "<out> | pictool list";

struct UsageError : std::runtime_error {
  UsageError() : std::runtime_error(std::string(kUsage)) {}
};

struct Format {
  std::string_view name;
  Bytes (*encode)(const Picture&);
};

// One-bit pictures go through the 1-bit grey encoder and all others through the full-colour one.
Bytes EncodeAsPng(const Picture& picture) {
  return picture.one_bit ? picgen::EncodePng1Bit(picture.canvas)
                         : picgen::EncodePng(picture.canvas);
}

Bytes EncodeAsZipBitmap(const Picture& picture) {
  return picgen::PackZipBitmap(EncodeAsPng(picture));
}

// Both icon formats write a single-image file from a span of one.
Bytes EncodeAsIco(const Picture& picture) { return picgen::WriteIco({&picture.canvas, 1}); }

Bytes EncodeAsCur(const Picture& picture) { return picgen::WriteCur({&picture, 1}); }

constexpr std::array kFormats = {
    Format{"png", EncodeAsPng},
    Format{"zipbitmap", EncodeAsZipBitmap},
    Format{"ico", EncodeAsIco},
    Format{"cur", EncodeAsCur},
};

const Format& FindFormat(std::string_view name) {
  for (const Format& format : kFormats) {
    if (format.name == name) return format;
  }
  throw UsageError();
}

void ListRecipes(std::ostream& out) {
  for (const picgen::Recipe& recipe : picgen::AllRecipes()) out << recipe.name << '\n';
}

void Run(std::span<const std::string_view> args, std::ostream& out) {
  if (args.size() == 1 && args[0] == "list") {
    ListRecipes(out);
    return;
  }
  // Tested before the generic form because zipbitmap is also a format name. Any argument count
  // other than four is a usage error, so "--from" can never be taken as a recipe name here.
  if (args.size() >= 2 && args[0] == "zipbitmap" && args[1] == "--from") {
    if (args.size() != 4) throw UsageError();
    const Bytes packed = picgen::PackZipBitmap(ReadWholeFile(args[2]));
    WriteFileAtomically(args[3], packed);
    return;
  }
  if (args.size() != 3) throw UsageError();
  const Format& format = FindFormat(args[0]);
  const picgen::Recipe* recipe = picgen::FindRecipe(args[1]);
  // An unknown recipe gets its own message instead of the usage text.
  if (recipe == nullptr) {
    throw std::runtime_error("unknown recipe '" + std::string(args[1]) +
                             "' (pictool list shows the names)");
  }
  WriteFileAtomically(args[2], format.encode(recipe->make()));
}

}  // namespace

int RunPictool(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  try {
    Run(args, out);
    return 0;
  } catch (const std::exception& error) {
    err << "pictool: " << error.what() << '\n';
    return 1;
  }
}

}  // namespace tessaroxa::pictool
