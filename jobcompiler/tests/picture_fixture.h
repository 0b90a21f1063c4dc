// Job pictures written as rows of text from the top: '#' black, '.' white. The padding
// bits of every row are set to the opposite of the row's last pixel, so that a compile
// that reads them shows it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "jobcompiler/job_picture.h"

namespace tessaroxa::jobcompiler::test_support {

inline JobPicture PictureFromText(const std::vector<std::string_view>& rows) {
  JobPicture picture;
  picture.Height = static_cast<std::int32_t>(rows.size());
  picture.Width = rows.empty() ? 0 : static_cast<std::int32_t>(rows[0].size());
  const std::size_t stride = RowStride(picture.Width);
  picture.Bits.assign(stride * rows.size(), 0);
  for (std::int32_t y = 0; y < picture.Height; ++y) {
    std::uint8_t* bits = TopRow(picture, y);
    const std::string_view row = rows[static_cast<std::size_t>(y)];
    const bool padding_white = row.back() == '#';
    for (std::size_t x = 0; x < stride * 8; ++x) {
      const bool white = x < row.size() ? row[x] == '.' : padding_white;
      if (white) bits[x / 8] |= static_cast<std::uint8_t>(0x80u >> (x % 8));
    }
  }
  return picture;
}

inline bool IsBlack(const JobPicture& picture, std::int32_t x, std::int32_t y) {
  return (TopRow(picture, y)[x / 8] & (0x80u >> (x % 8))) == 0;
}

inline std::vector<std::string> PictureToText(const JobPicture& picture) {
  std::vector<std::string> rows;
  for (std::int32_t y = 0; y < picture.Height; ++y) {
    std::string row;
    for (std::int32_t x = 0; x < picture.Width; ++x) row += IsBlack(picture, x, y) ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

// The pixel mappings written out one pixel at a time, y counted from the top.
inline std::vector<std::string> TurnText(const std::vector<std::string>& rows, int turns,
                                         bool mirror) {
  const int width = static_cast<int>(rows[0].size());
  const int height = static_cast<int>(rows.size());
  std::vector<std::string> source = rows;
  if (mirror) {
    for (auto& row : source) row.assign(row.rbegin(), row.rend());
  }
  const bool exchange = turns == 1 || turns == 2;
  std::vector<std::string> turned(exchange ? width : height,
                                  std::string(exchange ? height : width, '?'));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const char pixel = source[y][x];
      switch (turns) {
        case 0:
          turned[y][x] = pixel;
          break;
        case 1:
          turned[x][height - 1 - y] = pixel;
          break;
        case 2:
          turned[width - 1 - x][y] = pixel;
          break;
        case 3:
          turned[height - 1 - y][width - 1 - x] = pixel;
          break;
      }
    }
  }
  return turned;
}

}  // namespace tessaroxa::jobcompiler::test_support
