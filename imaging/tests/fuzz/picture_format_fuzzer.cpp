// Format detection and the system's own picture records, as the loaders use them.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "imaging/bmp_layout.h"
#include "imaging/image_file_types.h"
#include "imaging/memory_stream.h"
#include "imaging/picture_containers.h"
#include "imaging/tiff_lzw.h"

using namespace tessaroxa::imaging;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  std::vector<std::uint8_t> png;
  switch (ImageTypeFromFirstBytes(bytes)) {
    case kBmpImage: {
      BmpLayout layout;
      ParseBmp(bytes, layout);
      break;
    }
    case kZipBitmapImage:
      UnpackZipBitmap(bytes, png);
      break;
    case kSealFilePreview: {
      MemoryStream stream(bytes);
      if (SeekSealFilePreview(stream)) ReadPngBlock(stream, png);
      break;
    }
    case kDocumentPreview: {
      MemoryStream stream(bytes);
      if (SeekDocumentPreview(stream)) ReadPngBlock(stream, png);
      break;
    }
    default: {
      // Anything else: as a PngBlock at position 0, and as one LZW strip.
      MemoryStream stream(bytes);
      ReadPngBlock(stream, png);
      std::vector<std::uint8_t> out(4096);
      LzwDecode(bytes, out);
      break;
    }
  }
  return 0;
}
