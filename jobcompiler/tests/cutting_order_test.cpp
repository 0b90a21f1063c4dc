// The nearest-first orders found through the path trees against the plain scan of every
// path: the same paths in the same order, ties and the list's reshuffles included.
#include "jobcompiler/cutting_order.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "jobcompiler/tests/plain_cutting_order.h"

namespace tessaroxa::jobcompiler {
namespace {

using test_support::CutInOrder;
using test_support::PlainPathSequence;

// The first corner is repeated at the end, so each square is a closed path of five points; the
// nesting cases place smaller squares inside larger ones to check the inside-first order.
TPoints OrderSquare(std::int32_t x, std::int32_t y, std::int32_t side) {
  return {{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}, {x, y}};
}

// Used with -kFar - 1, the lowest int32, so one coordinate difference can reach 2^32 - 1, whose
// square, about 1.8e19, does not fit in a signed 64-bit integer.
constexpr std::int32_t kFar = 2147483647;

// One list of paths and the head's start point; every case runs under both orders and both
// nearest_point settings.
struct OrderCase {
  const char* name;
  T2DPoints paths;
  TPoint start;
  T2DPoints expected;  // for orders 5 and 4 when given; empty: only compared
};

// Built once on first use and returned by reference, so the nested loops below do not copy the
// path lists.
const std::vector<OrderCase>& OrderCases() {
  static const std::vector<OrderCase> cases = {
      {"ends at the same distance: the lowest index",
       {{{3, 4}, {3, 9}}, {{4, 3}, {9, 3}}, {{0, 5}, {0, 9}}},
       {0, 0},
       {}},
      {"the freed place takes the last path, which then wins the tie",
       {{{1, 0}}, {{5, 0}}, {{0, 5}}},
       {0, 0},
       {{{1, 0}}, {{0, 5}}, {{5, 0}}}},
      {"distances are truncated: 5.0 and 5.83 tie",
       {{{3, 5}, {3, 20}}, {{5, 0}, {20, 0}}},
       {0, 0},
       {}},
      {"closed paths: first point or nearest point",
       {OrderSquare(10, 10, 8), OrderSquare(0, 30, 4), {{20, 20}, {25, 25}}},
       {19, 19},
       {}},
      {"nested squares are cut from the inside out",
       {OrderSquare(0, 0, 100), OrderSquare(10, 10, 60), OrderSquare(20, 20, 20),
        OrderSquare(25, 25, 5), OrderSquare(200, 0, 10), OrderSquare(202, 2, 4)},
       {300, 300},
       {}},
      {"a path that starts inside but lies earlier in the list",
       {OrderSquare(30, 30, 5), OrderSquare(0, 0, 100), OrderSquare(20, 20, 40),
        OrderSquare(500, 500, 200)},
       {0, 0},
       {}},
      {"empty and one-point paths keep their places",
       {{}, {{7, 7}}, {}, {{7, 7}, {9, 9}}, {{7, 7}}, {}},
       {0, 0},
       {}},
      {"no paths", {}, {0, 0}, {}},
      {"only empty paths", {{}, {}}, {0, 0}, {}},
      {"coordinates at the ends of the range",
       {{{kFar, kFar}, {kFar - 1, kFar}},
        {{-kFar, -kFar}, {-kFar + 3, -kFar}},
        {{kFar, -kFar}, {kFar, -kFar + 1}},
        {{0, 0}, {1, 1}}},
       {-kFar - 1, kFar},
       {}},
      {"a far start and distances beyond 2^32",
       {{{kFar, kFar}, {kFar, kFar - 2}}, {{kFar - 1, kFar}, {kFar - 1, kFar - 9}}},
       {-kFar - 1, -kFar - 1},
       {}},
  };
  return cases;
}

// The plain scan is the reference. Both sequences are cut by CutInOrder from the same start, so
// the comparison covers the paths as handed out and their order.
TEST(CuttingOrderIndexTest, SameOrderAsThePlainScan) {
  for (const OrderCase& c : OrderCases()) {
    for (const std::int32_t order : {kOrderInsideFirst, kOrderNearestFirst}) {
      for (const bool nearest_point : {false, true}) {
        // Names the case, the order and the nearest_point setting, so a failure inside the three
        // nested loops can be traced to its case.
        SCOPED_TRACE(std::string(c.name) + " order " + std::to_string(order) +
                     (nearest_point ? " nearest point" : ""));
        const T2DPoints plain =
            CutInOrder(PlainPathSequence(c.paths, order, nearest_point), c.start);
        EXPECT_EQ(CutInOrder(PathSequence(c.paths, order, nearest_point), c.start), plain);
        // Only the nearest-first order has a written expectation. Since the indexed result already
        // equals the plain one, this one check covers both.
        if (!c.expected.empty() && order == kOrderNearestFirst) {
          EXPECT_EQ(plain, c.expected);
        }
      }
    }
  }
}

// Many paths on a small grid, where equal distances are the rule.
TEST(CuttingOrderIndexTest, SameOrderOnCrowdedGrids) {
  // A fixed seed makes every round the same on each run, so a failing round number can be
  // reproduced.
  std::mt19937 random(70);
  for (int round = 0; round < 300; ++round) {
    // From 1 to 60 paths on a grid of side 4 to 43. Coordinates are 0 to side - 1, so points often
    // sit at equal distances.
    const int count = 1 + static_cast<int>(random() % 60);
    const std::int32_t side = 4 + static_cast<std::int32_t>(random() % 40);
    const auto coordinate = [&] { return static_cast<std::int32_t>(random() % side); };
    T2DPoints paths;
    for (int i = 0; i < count; ++i) {
      // Kind 0 (one in five) gives an empty path, kind 1 gives a square, and kinds 2 to 4 give
      // open paths of 1 to 6 points.
      const int kind = static_cast<int>(random() % 5);
      if (kind == 0) {
        paths.emplace_back();
      } else if (kind == 1) {
        // The side is 1 to side, so a square's far corners can reach 2 * side - 2, outside the
        // grid.
        paths.push_back(OrderSquare(coordinate(), coordinate(), 1 + coordinate()));
      } else {
        TPoints path;
        const int points = 1 + static_cast<int>(random() % 6);
        for (int k = 0; k < points; ++k) path.push_back({coordinate(), coordinate()});
        paths.push_back(std::move(path));
      }
    }
    // x runs from -side/2 to side - 1 - side/2. For side 10 that is -5 to 4, so the start can lie
    // left of every path.
    const TPoint start{coordinate() - side / 2, coordinate()};
    for (const std::int32_t order : {kOrderInsideFirst, kOrderNearestFirst}) {
      for (const bool nearest_point : {false, true}) {
        SCOPED_TRACE("round " + std::to_string(round) + " order " + std::to_string(order));
        EXPECT_EQ(CutInOrder(PathSequence(paths, order, nearest_point), start),
                  CutInOrder(PlainPathSequence(paths, order, nearest_point), start));
      }
    }
  }
}

}  // namespace
}  // namespace tessaroxa::jobcompiler
