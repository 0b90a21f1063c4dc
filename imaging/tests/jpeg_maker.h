// JPEG streams made with the library's own encoder, for the tests and benchmarks of
// the decoder's limits.
#pragma once

#include <jpeglib.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

namespace tessaroxa::imaging::test_support {

struct JpegShape {
  int width = 16;
  int height = 16;
  int components = 1;  // 1 grey, 3 RGB (no subsampling)
  bool progressive = false;
  // With progressive grey pictures: this many scans, the DC scan then each AC
  // coefficient alone, first at point transform 10 and refined bit by bit down to 0
  // (694 at most); 0 for the library's own progression.
  int scans = 0;
};

// `row(y, samples)` fills the samples of row y.
inline std::vector<std::uint8_t> MakeJpeg(
    const JpegShape& shape, const std::function<void(int, std::vector<unsigned char>&)>& row) {
  std::vector<jpeg_scan_info> script;
  if (shape.scans > 0) {
    script.push_back({1, {0}, 0, 0, 0, 0});
    for (int k = 1; k <= 63 && static_cast<int>(script.size()) < shape.scans; ++k) {
      for (int al = 10; al >= 0 && static_cast<int>(script.size()) < shape.scans; --al)
        script.push_back({1, {0}, k, k, al == 10 ? 0 : al + 1, al});
    }
  }
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(shape.width);
  info.image_height = static_cast<JDIMENSION>(shape.height);
  info.input_components = shape.components;
  info.in_color_space = shape.components == 1 ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 90, TRUE);
  for (int c = 0; c < info.num_components; ++c) {
    info.comp_info[c].h_samp_factor = 1;
    info.comp_info[c].v_samp_factor = 1;
  }
  if (shape.progressive && script.empty()) jpeg_simple_progression(&info);
  if (shape.progressive && !script.empty()) {
    info.scan_info = script.data();
    info.num_scans = static_cast<int>(script.size());
  }
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> samples(static_cast<std::size_t>(shape.width) *
                                     static_cast<std::size_t>(shape.components));
  while (info.next_scanline < info.image_height) {
    row(static_cast<int>(info.next_scanline), samples);
    JSAMPROW rows[1] = {samples.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<std::uint8_t> out(buffer, buffer + size);
  std::free(buffer);
  return out;
}

}  // namespace tessaroxa::imaging::test_support
