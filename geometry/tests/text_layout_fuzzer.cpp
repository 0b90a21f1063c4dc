// Text elements as documents and the clipboard deliver them: any header, counts, offsets,
// guide points, style word and geometry, laid out with fixed font metrics. The layout, the
// device update and the character queries must stay inside the buffer and never hang.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "geometry/element_geometry.h"
#include "geometry/point_layout.h"
#include "geometry/tests/fixed_text_measure.h"
#include "geometry/text_device.h"
#include "geometry/text_header.h"
#include "geometry/text_layout.h"

namespace geo = tessaroxa::geometry;

namespace {

std::int32_t ReadInt32(const std::uint8_t* data) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(data[i]) << (8 * i);
  return static_cast<std::int32_t>(bits);
}

// Values a stored geometry may hold, the usual ones and the hostile ones.
constexpr double kValues[] = {
    0,  0.05, 0.3,  1,  5,    12,  25.4,  40,
    96, 300,  1440, -3, -1e9, 1e9, 1e300, std::numeric_limits<double>::quiet_NaN()};
constexpr char16_t kChars[] = {u'A', u'W', u' ', u'\r', u'\n', u'中', u'g', u'.'};
constexpr int kKinds[] = {20, 21, 22};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kPrefix = 4 + 1 + 1 + 1 + 16;
  if (size < kPrefix) return 0;
  geo::ElementStyle style = static_cast<geo::ElementStyle>(ReadInt32(data));
  const int kind = kKinds[data[4] % std::size(kKinds)];
  const std::size_t length = data[5] % 33;
  const std::size_t guide = data[6] % 17;
  std::vector<double> values(geo::kGeometryCount);
  for (std::size_t i = 0; i < values.size(); ++i)
    values[i] = kValues[data[7 + i] % std::size(kValues)];
  std::size_t at = kPrefix;

  std::u16string text;
  for (; text.size() < length && at < size; ++at)
    text.push_back(kChars[data[at] % std::size(kChars)]);

  // A buffer sized for the text most of the time; the rest of the input fills it.
  std::int64_t points_size =
      geo::TextDataSize(static_cast<std::int64_t>(text.size()),
                        kind == 22 ? static_cast<std::int64_t>(guide) : 0, style);
  if (at < size && (data[at++] & 7) == 0) points_size = data[at - 1] >> 3;
  geo::TPoints points(static_cast<std::size_t>(points_size));
  for (std::size_t p = 0; p < points.size() && at + 8 <= size; ++p, at += 8) {
    points[p] = {ReadInt32(data + at), ReadInt32(data + at + 4)};
  }
  if (points.size() >= geo::kTextHeaderPoints && (style & 1) == 0) {
    points[geo::kHeaderCounts].x = static_cast<std::int32_t>(text.size());
    if (kind == 22) points[geo::kHeaderFields].x = static_cast<std::int32_t>(guide);
  }

  const geo::ElementGeometry geometry(values);
  geo::FixedTextMeasure measure;
  geo::TextDrawable(geometry, style, kind);
  if (geo::LayoutText(text, geometry, kind, measure, points, style)) {
    if (const auto layout = geo::LaidOutText(points, geo::ScratchCount(style))) {
      geo::UpdateTextDevice(points, *layout, values[geo::kGeoResolution]);
    }
  }
  const int index = static_cast<int>(text.size()) / 2;
  geo::BoundsIndex(points, index);
  geo::CharBounds(points, index);
  geo::CharCenter(points, index);
  geo::CharSize(geometry, points, index);
  geo::ChangeTextSelection(points, index - 1);
  geo::TextSelection(points);
  return 0;
}
