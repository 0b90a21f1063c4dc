// The engraver model's reading of texts that come in pieces: when an opening is a job,
// when a job or a command has ended, and the head moves around a job. Whole jobs from
// the compilers are replayed in job_replay_test.cpp and through the simulated engraver.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "jobcompiler/engraver_model.h"

namespace tessaroxa::jobcompiler {
namespace {

TEST(EngraverModelTest, OpeningsAreToldApartOnceEnoughHasCome) {
  const struct {
    std::string_view text;
    TextOpening opening;
  } cases[] = {
      {"I", TextOpening::kIncomplete},        {"IV2450321", TextOpening::kJob},
      {"ICV2450321", TextOpening::kJob},      {"IC", TextOpening::kIncomplete},
      {"IRrBr", TextOpening::kIncomplete},  // a head move, perhaps before a job
      {"IRrBrN", TextOpening::kIncomplete},   {"IRrBrNC", TextOpening::kIncomplete},
      {"IRrBrNCV245", TextOpening::kJob},     {"ILzzz|bNV245", TextOpening::kJob},
      {"IRrBrS1PFFF", TextOpening::kCommand}, {"IPPFFFF", TextOpening::kCommand},
      {"IS2PFFF", TextOpening::kCommand},     {"IFFFFFF", TextOpening::kCommand},
      {"PNFFFFF", TextOpening::kCommand},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadOpening(c.text), c.opening) << c.text;
}

TEST(EngraverModelTest, AJobEndsAtItsEndWithOrWithoutAMoveBack) {
  const struct {
    std::string_view text;
    std::size_t length;
  } cases[] = {
      {"ICV2450321RS0BEDBjUFNSEFFFFF", 23},   {"ICV2450321RS0BEDBjUFN", 0},
      {"ICV2450321RS0BEDBjUFLzT", 0},          // the move back goes on in the next packet
      {"ICV2450321RS0BEDBjUFLzT|bNSEFF", 28},  // a locate frame's move back
      {"IV2450321G001RS0BEaaaaFFFFF", 0},      // filler is no end
  };
  for (const auto& c : cases) {
    std::size_t searched = 0;
    EXPECT_EQ(JobLength(c.text, searched), c.length) << c.text;
  }
  // Searched again as it grows: the end that comes later is found.
  std::string growing = "ICV2450321RS0BEDBjUF";
  std::size_t searched = 0;
  EXPECT_EQ(JobLength(growing, searched), 0u);
  growing += "NS";
  EXPECT_EQ(JobLength(growing, searched), 0u);
  growing += "EFFF";
  EXPECT_EQ(JobLength(growing, searched), 23u);
}

TEST(EngraverModelTest, HeadMovesAroundAJob) {
  EngraverModel model;
  model.RunCommand("IPP" + std::string(27, 'F') + "R100Bzz|qS1PF");
  EXPECT_EQ(model.Head(), (HeadPoint{100, 552}));
  // A hand-located job started 20 steps away from where it was compiled: the head move
  // after its "I", then the job from there, then the move back of a locate frame.
  ASSERT_TRUE(model.RunJob("IRtNCV2450321RBS1EDBjRjUFLtNSE")) << model.Error();
  ASSERT_EQ(model.Segments().size(), 2u);
  EXPECT_EQ(model.Segments()[0].from, (HeadPoint{120, 552}));
  EXPECT_EQ(model.Segments()[1].to, (HeadPoint{130, 562}));
  EXPECT_EQ(model.Head(), (HeadPoint{110, 562}));
  EXPECT_FALSE(model.RunJob("ICV2450321RS0BEDBjQFNSE"));
  EXPECT_NE(model.Error(), "");
}

}  // namespace
}  // namespace tessaroxa::jobcompiler
