// The nearest-first orders through the path trees against the plain scan of every path:
// any difference in the paths handed out, or in their order, is a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "jobcompiler/cutting_order.h"
#include "jobcompiler/tests/plain_cutting_order.h"

namespace {

using tessaroxa::jobcompiler::T2DPoints;
using tessaroxa::jobcompiler::TPoint;
using tessaroxa::jobcompiler::TPoints;

class OrderFuzzInput {
 public:
  OrderFuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool More() const { return at_ < size_; }
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  // Mostly small coordinates, so that distances tie; now and then one at the range's ends.
  std::int32_t Coordinate() {
    const std::uint8_t b = Byte();
    if (b == 255) return 2147483647;
    if (b == 254) return -2147483647 - 1;
    return b % 32;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessaroxa::jobcompiler;
  OrderFuzzInput input(data, size);
  const std::int32_t order = input.Byte() % 2 == 0 ? kOrderInsideFirst : kOrderNearestFirst;
  const bool nearest_point = input.Byte() % 2 == 1;
  const TPoint start{input.Coordinate(), input.Coordinate()};
  T2DPoints paths;
  while (input.More() && paths.size() < 400) {
    const std::uint8_t head = input.Byte();
    TPoints path;
    if (head % 4 == 0) {
      // A closed square, so that paths lie inside one another.
      const std::int32_t x = input.Coordinate(), y = input.Coordinate();
      const std::int32_t side = 1 + input.Byte() % 24;
      path = {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}};
    } else {
      for (int k = head % 7; k > 0; --k) path.push_back({input.Coordinate(), input.Coordinate()});
    }
    paths.push_back(std::move(path));
  }
  const T2DPoints indexed =
      test_support::CutInOrder(PathSequence(paths, order, nearest_point), start);
  const T2DPoints plain =
      test_support::CutInOrder(test_support::PlainPathSequence(paths, order, nearest_point), start);
  if (indexed != plain) std::abort();
  return 0;
}
