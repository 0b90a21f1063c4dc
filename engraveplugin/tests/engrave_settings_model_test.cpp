/*
 * Drives EngraveSettingsModel against a RecordingControl: the test sets the box values, calls
 * Change with a control's tag and checks the flags it returns, the record it leaves and the
 * parameters it pushes to the compiler. The fixture's Open starts a load, sets readiness and
 * empties the recorder, so only the change under test is recorded; Pushed zeroes the
 * move-to-origin value so expected tables can write 0. One table covers each control, another loop
 * compares every tag while loading against the same tag when ready, and the remaining tests cover
 * loading, the origin, locate and stop, the mode box's view order and the style-dependent boxes.
 */
#include "engraveplugin/engrave_settings_model.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engraveplugin/engrave_view.h"
#include "jobcompiler/system_params.h"
#include "jobcompiler/tests/recording_control.h"

namespace tessaroxa::engraveplugin {
namespace {

using namespace jobcompiler;
using jobcompiler::test_support::RecordingControl;
using Pushes = std::vector<std::pair<std::int32_t, std::intptr_t>>;

// A dialog loaded from the default record and ready, with the recorder emptied.
class EngraveSettingsModelTest : public testing::Test {
 protected:
  // BeginLoad comes before SetReady because starting a load clears readiness, and it pushes the
  // corner, mirror and rotation, which Clear then drops.
  void Open(std::int32_t style = 0, bool ready = true) {
    record.Style = style;
    model.BeginLoad();
    model.SetReady(ready);
    compiler.Clear();
  }
  // The pushes as a table holds them: the origin's address is the model's own.
  Pushes Pushed() const {
    Pushes pushes = compiler.Pushes();
    for (auto& [code, value] : pushes) {
      // Only spMoveToOrigin values are zeroed; every other pushed value is compared as sent.
      if (code == spMoveToOrigin) value = 0;
    }
    return pushes;
  }

  TEngraverSettings record;
  RecordingControl compiler;
  // The model is declared after record and compiler, so both exist before it is constructed from
  // them.
  EngraveSettingsModel model{record, compiler};
};

// Each control's change: what the box then holds, what the record holds afterwards,
// what the compiler is sent and what the dialog shows again. Cases start from the
// default record in the given style, ready unless said.
TEST_F(EngraveSettingsModelTest, EachControlStoresAndSendsItsSetting) {
  using Box = void (*)(EngraveBoxValues&);
  using Store = void (*)(TEngraverSettings&);
  // box sets the one changed box value, stored applies the expected effect to a copy of the
  // record, and updates, style and ready default to no flags, raster style and a ready model.
  struct Case {
    const char* control;
    int tag;
    Box box;
    Store stored;
    Pushes pushed;
    EngraveUpdates updates = euNothing;
    std::int32_t style = 0;
    bool ready = true;
  };
  // clang-format off
  const Case cases[] = {
      {"ckBox1", etEngraveToFile, [](auto& v) { v.EngraveToFile = true; },
       [](auto& s) { s.EngraveToFile = true; }, {}},
      {"Combo3", etRotate, [](auto& v) { v.RotateItem = 2; }, [](auto& s) { s.Rotate = 2; },
       {{spRotate, 2}}, euThumbnails},
      {"Combo3 unchanged", etRotate, [](auto& v) { v.RotateItem = 0; }, [](auto&) {}, {}},
      {"Combo3 nothing chosen", etRotate, [](auto& v) { v.RotateItem = -1; }, [](auto&) {}, {}},
      {"Combo3 while loading", etRotate, [](auto& v) { v.RotateItem = 2; }, [](auto&) {}, {},
       euNothing, 0, false},
      {"ckBox2", etMirror, [](auto& v) { v.Mirror = true; }, [](auto& s) { s.Mirror = true; },
       {{spMirror, 1}}, euThumbnails},
      {"Combo4", etStyle, [](auto& v) { v.StyleItem = 2; }, [](auto& s) { s.Style = 2; },
       {{spStyle, 2}}, euStyle},
      {"Combo4 unchanged", etStyle, [](auto& v) { v.StyleItem = 0; }, [](auto&) {}, {}},
      {"Combo4 nothing chosen", etStyle, [](auto& v) { v.StyleItem = -1; }, [](auto&) {}, {}},
      {"ckBox3 raster", etNegativeOrNearest, [](auto& v) { v.NegativeOrNearest = false; },
       [](auto& s) { s.Grave = false; }, {{spGrave, 0}}},
      {"ckBox3 cutting", etNegativeOrNearest, [](auto& v) { v.NegativeOrNearest = true; },
       [](auto& s) { s.CuttingNearest = true; }, {{spCuttingNearest, 1}}, euNothing, 1},
      {"Combo8", etCuttingOrder, [](auto& v) { v.CuttingOrder = 2; },
       [](auto& s) { s.CuttingOrder = 2; }, {{spCuttingOrder, 2}}, euNothing, 1},
      {"vEdt1 raster", etSpeed, [](auto& v) { v.Speed = 250.5; },
       [](auto& s) { s.Speed = 250.5; }, {{spSpeed, 25050}}},
      {"vEdt1 cutting", etSpeed, [](auto& v) { v.Speed = 12.25; },
       [](auto& s) { s.CutSpeed = 12.25; }, {{spSpeed, 1225}}, euNothing, 2},
      {"vEdt2 raster", etMarginOrGap, [](auto& v) { v.MarginOrGap = 1.5; },
       [](auto& s) { s.OutLine = 1.5; }, {}},
      {"vEdt2 cutting", etMarginOrGap, [](auto& v) { v.MarginOrGap = 0.25; },
       [](auto& s) { s.CuttingJoinGap = 0.25; }, {{spCuttingJoinGap, 25}}, euNothing, 1},
      {"Combo5", etLocateFrame, [](auto& v) { v.LocateFrame = 3; },
       [](auto& s) { s.LocateFrame = 3; }, {}},
      {"Combo6", etLocateMode, [](auto& v) { v.LocateModeItem = 1; },
       [](auto& s) { s.LocateMode = 1; }, {{spLocateMode, 1}}, euLocateMode},
      {"Combo6 unchanged", etLocateMode, [](auto& v) { v.LocateModeItem = 0; }, [](auto&) {}, {}},
      {"Combo6 nothing chosen", etLocateMode, [](auto& v) { v.LocateModeItem = -1; },
       [](auto&) {}, {}},
      {"vEdt3 and vEdt4", etOrigin, [](auto& v) { v.Origin = {10, 20}; },
       [](auto& s) { s.LogicOrgX = 10; s.LogicOrgY = 20; }, {{spMoveToOrigin, 0}},
       euOrigin | euNoReturnFirst},
      {"vEdt3 unchanged", etOrigin, [](auto&) {}, [](auto&) {}, {}},
      {"vEdt3 while dragging", etOrigin, [](auto& v) { v.Origin = {10, 20}; }, [](auto&) {}, {},
       euNothing, 0, false},
      {"ckBox4", etHandLocate, [](auto& v) { v.HandLocate = false; },
       [](auto& s) { s.HandLocate = false; }, {{spHandLocate, 0}}},
      {"Btn0", etUnlock, [](auto&) {}, [](auto&) {}, {{spUnlockMotors, 0}}},
      {"Combo7", etCompilerMode, [](auto& v) { v.CompilerModeItem = 0; },
       [](auto& s) { s.CompilerMode = false; }, {{spCompilerMode, 0}}},
      {"vEdt5 raster", etStep, [](auto& v) { v.Step = 3.7; }, [](auto& s) { s.Steps = 3; },
       {{spSteps, 3}}, euStepOfFileJob},
      {"vEdt5 cutting", etStep, [](auto& v) { v.Step = 4; }, [](auto& s) { s.CuttingSteps = 4; },
       {{spSteps, 4}}, euStepOfFileJob, 1},
      {"vEdt5 while loading", etStep, [](auto& v) { v.Step = 5; }, [](auto& s) { s.Steps = 5; },
       {{spSteps, 5}}, euNothing, 0, false},
      {"vEdt6", etCount, [](auto& v) { v.Count = 4.9; }, [](auto& s) { s.EngraveCount = 4; },
       {{spEngraveCount, 4}}},
      {"vEdt7", etPower, [](auto& v) { v.Power = 55; }, [](auto& s) { s.LaserPower = 55; },
       {{spLaserPower, 55}}},
      {"ckBox8", etOutBoundsLine, [](auto& v) { v.OutBoundsLine = false; },
       [](auto& s) { s.OutBoundsLine = false; }, {{spOutBoundsLine, 0}}},
      {"vEdt8", etIncrement, [](auto& v) { v.Increment = 0.25; },
       [](auto& s) { s.Increment = 0.25; }, {}},
      {"ckBox6", etUnidirectional, [](auto& v) { v.Unidirectional = true; },
       [](auto& s) { s.Unidirectional = true; }, {{spUnidirectional, 1}}},
      {"ckBox7", etSwapAxis, [](auto& v) { v.SwapAxis = true; },
       [](auto& s) { s.SwapAxis = true; }, {{spSwapAxis, 1}}},
      {"ckBox9", etRotaryWork, [](auto& v) { v.RotaryWork = true; },
       [](auto& s) { s.RotaryWork = true; }, {}, euRotaryDialog},
      {"ckBox9 while loading", etRotaryWork, [](auto& v) { v.RotaryWork = true; },
       [](auto& s) { s.RotaryWork = true; }, {}, euNothing, 0, false},
      {"ckBox9 cleared", etRotaryWork, [](auto& v) { v.RotaryWork = false; }, [](auto&) {}, {}},
      {"Btn11", etLocate, [](auto&) {}, [](auto&) {}, {{spReturnToOrigin, 0}}},
      // The doors and the job's buttons are the dialog's: nothing is stored or sent here.
      {"Btn5", etHardware, [](auto&) {}, [](auto&) {}, {}},
      {"Btn9", etSetList, [](auto&) {}, [](auto&) {}, {}},
      {"Btn10", etSaveSet, [](auto&) {}, [](auto&) {}, {}},
      {"Btn12", etAdd, [](auto&) {}, [](auto&) {}, {}},
      {"Btn13", etStop, [](auto&) {}, [](auto&) {}, {}},
      {"Btn16", etRotary, [](auto&) {}, [](auto&) {}, {}},
      {"Btn20", etSetFirst, [](auto&) {}, [](auto&) {}, {}},
      {"Btn21", etSetSecond, [](auto&) {}, [](auto&) {}, {}},
      {"EnvPrev", etThumbnail, [](auto&) {}, [](auto&) {}, {}},
      {"Btn15", etOpenFile, [](auto&) {}, [](auto&) {}, {}},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    // The record is reset for each case, so no case sees another's changes.
    record = TEngraverSettings{};
    Open(c.style, c.ready);
    // The boxes show the record, as after loading, before the one change.
    EngraveBoxValues& v = model.Values();
    // The values are cleared and then origin and rotation are filled from the record, so the
    // unchanged cases see no difference; for example 'vEdt3 unchanged' leaves the origin equal to
    // the record and nothing is sent.
    v = EngraveBoxValues{};
    v.Origin = {record.LogicOrgX, record.LogicOrgY};
    v.RotateItem = record.Rotate;
    c.box(v);
    TEngraverSettings expected = record;
    c.stored(expected);

    // For example 'vEdt1 raster' sets 250.5: Speed becomes 250.5 and spSpeed is pushed as 25050,
    // in hundredths; 'vEdt5 raster' gives 3.7, and 3 is stored and pushed.
    EXPECT_EQ(model.Change(c.tag), c.updates);
    // The records are compared through their JobOptionEntries, not field by field.
    EXPECT_EQ(JobOptionEntries(record), JobOptionEntries(expected));
    EXPECT_EQ(Pushed(), c.pushed);
  }
}

// Only the rotation and the origin wait for the loaded boxes; every other change is
// stored and sent while they load too, in either style, and only the file job's redraw
// and the rotary dialog are left for later.
TEST_F(EngraveSettingsModelTest, WhileLoadingOnlyTheRotationAndTheOriginWait) {
  struct Outcome {
    EngraveUpdates updates;
    SettingsEntries before;
    SettingsEntries stored;
    Pushes pushed;
  };
  // Every box value is set to differ from the record, so whichever tag is changed sees a real
  // change.
  const auto change = [this](int tag, std::int32_t style, bool ready) {
    record = TEngraverSettings{};
    Open(style, ready);
    EngraveBoxValues& v = model.Values();
    v = EngraveBoxValues{};
    v.EngraveToFile = !record.EngraveToFile;
    v.RotateItem = record.Rotate + 1;
    v.Mirror = !record.Mirror;
    // The style box picks the other style: 1 when raster, 0 when cutting.
    v.StyleItem = style == 0 ? 1 : 0;
    v.NegativeOrNearest = !model.NegativeOrNearest();
    v.CuttingOrder = record.CuttingOrder + 1;
    v.Speed = CurrentSpeed(record) + 1;
    v.MarginOrGap = model.MarginOrGap() + 1;
    v.LocateFrame = record.LocateFrame + 1;
    // The mode item is whichever of view items 1 and 2 is not the current mode's position.
    v.LocateModeItem = LocateModeToView(record.OrgPosition, record.LocateMode) == 1 ? 2 : 1;
    v.Origin = {record.LogicOrgX + 1, record.LogicOrgY + 1};
    v.HandLocate = !record.HandLocate;
    v.CompilerModeItem = record.CompilerMode ? 0 : 1;
    v.Step = CurrentStep(record) + 1;
    v.Count = record.EngraveCount + 1;
    v.Power = record.LaserPower + 1;
    v.Increment = record.Increment + 1;
    v.Unidirectional = !record.Unidirectional;
    v.SwapAxis = !record.SwapAxis;
    v.OutBoundsLine = !record.OutBoundsLine;
    v.RotaryWork = !record.RotaryWork;
    const SettingsEntries before = JobOptionEntries(record);
    const EngraveUpdates updates = model.Change(tag);
    return Outcome{updates, before, JobOptionEntries(record), Pushed()};
  };
  for (const std::int32_t style : {0, 1}) {
    // The loop runs over every tag from etEngraveToFile to etRotaryWork by number, so these tags
    // must be consecutive.
    for (int tag = etEngraveToFile; tag <= etRotaryWork; ++tag) {
      SCOPED_TRACE(testing::Message() << "style " << style << ", tag " << tag);
      const Outcome ready = change(tag, style, true);
      const Outcome loading = change(tag, style, false);
      // Rotation and origin change something when ready but, while loading, store nothing, push
      // nothing and return no flags.
      if (tag == etRotate || tag == etOrigin) {
        EXPECT_NE(ready.updates, euNothing);
        EXPECT_EQ(loading.updates, euNothing);
        EXPECT_EQ(loading.stored, loading.before);
        EXPECT_TRUE(loading.pushed.empty());
        continue;
      }
      // Any other tag behaves the same while loading, except that the file job's step redraw and
      // the rotary dialog flags are dropped.
      EXPECT_EQ(loading.updates, ready.updates & ~(euStepOfFileJob | euRotaryDialog));
      EXPECT_EQ(loading.stored, ready.stored);
      EXPECT_EQ(loading.pushed, ready.pushed);
    }
  }
}

TEST_F(EngraveSettingsModelTest, LoadingSendsTheCornerMirrorAndRotationAndWaits) {
  record.OrgPosition = 1;
  record.Mirror = true;
  record.Rotate = 3;
  record.LocateMode = 6;
  model.SetReady(true);
  // BeginLoad after SetReady(true) still leaves the model not ready, and it sends the origin mode,
  // mirror 1 and rotation 3 in that order.
  model.BeginLoad();
  EXPECT_FALSE(model.Ready());
  EXPECT_EQ(compiler.Pushes(),
            (Pushes{{spOriginMode, OriginModeCode(record)}, {spMirror, 1}, {spRotate, 3}}));
  EXPECT_EQ(model.PanelLocateMode(), 6);
}

TEST_F(EngraveSettingsModelTest, TheOriginGoesToTheDeviceOnlyWhenReadyAndChangedOrForced) {
  // The corner and page origin feed DeviceOrigin, which turns the logical origin into the point
  // that is pushed.
  record.OrgPosition = 2;
  record.PageOrginX = 5;
  record.PageOrginY = 7;
  Open();
  model.Values().Origin = {record.LogicOrgX, record.LogicOrgY};
  // With the box equal to the record and no forcing, nothing is sent.
  EXPECT_EQ(model.ApplyOrigin(false), euNothing);
  EXPECT_TRUE(compiler.calls.empty());

  // Forcing sends the move even though the origin is unchanged.
  EXPECT_EQ(model.ApplyOrigin(true), euOrigin | euNoReturnFirst);
  model.Values().Origin = {12.5, 30};
  model.ApplyOrigin(false);
  // The device point is worked out from the record after it took 12.5 and 30, and those device
  // coordinates, not the logical ones, are pushed.
  const TFPoint device = DeviceOrigin(record);
  EXPECT_EQ(compiler.Codes(), (std::vector<std::int32_t>{spMoveToOrigin, spMoveToOrigin}));
  EXPECT_EQ(compiler.LastNumbers(spMoveToOrigin), (std::vector<double>{device.X, device.Y}));
  EXPECT_EQ(record.LogicOrgX, 12.5);
  EXPECT_EQ(record.LogicOrgY, 30);

  // Once not ready, even a forced origin is neither stored nor sent.
  model.SetReady(false);
  model.Values().Origin = {1, 1};
  EXPECT_EQ(model.ApplyOrigin(true), euNothing);
  EXPECT_EQ(record.LogicOrgX, 12.5);
}

TEST_F(EngraveSettingsModelTest, LocateAndStopTellWhetherTheJobReturnsToTheOriginFirst) {
  Open();
  // With the command-busy query answering 1, Locate reports that the job need not return to the
  // origin first.
  compiler.queries[gqCommandBusy] = 1;
  EXPECT_EQ(model.Change(etLocate), euNoReturnFirst);
  EXPECT_FALSE(model.JobRunning());
  compiler.queries[gqJobRunning] = 1;
  EXPECT_TRUE(model.JobRunning());
  // Stop returns true with the recorder's default answer and false once the answer is 0; both
  // calls still push spStop.
  EXPECT_TRUE(model.Stop());
  compiler.answer = 0;
  EXPECT_FALSE(model.Stop());
  EXPECT_EQ(compiler.Codes(), (std::vector<std::int32_t>{spReturnToOrigin, spStop, spStop}));
}

// The mode box lists the reference points as the screen shows them for the corner.
TEST_F(EngraveSettingsModelTest, TheModeBoxChangesTheModeInTheCornersViewOrder) {
  record.OrgPosition = 1;
  Open();
  // For corner 1, view item 0 stands for mode 8, and that mode goes to the record, the panel and
  // the compiler.
  model.Values().LocateModeItem = 0;
  EXPECT_EQ(model.Change(etLocateMode), euLocateMode);
  EXPECT_EQ(record.LocateMode, 8);
  EXPECT_EQ(model.PanelLocateMode(), 8);
  EXPECT_EQ(compiler.Pushes(), (Pushes{{spLocateMode, 8}}));
}

// Applying a saved set puts its mode into the record before the mode box changes: the
// panel must still follow.
TEST_F(EngraveSettingsModelTest, AModeAlreadyInTheRecordStillMovesThePanel) {
  Open();
  record.LocateMode = 4;
  // The box already shows the record's mode; the first change still moves the panel to 4, and the
  // second finds nothing to do.
  model.Values().LocateModeItem = LocateModeToView(record.OrgPosition, 4);
  EXPECT_EQ(model.Change(etLocateMode), euLocateMode);
  EXPECT_EQ(model.PanelLocateMode(), 4);
  EXPECT_EQ(model.Change(etLocateMode), euNothing);
}

TEST_F(EngraveSettingsModelTest, TheStyleBoxesShowTheStylesFields) {
  record.Grave = false;
  record.CuttingNearest = true;
  record.OutLine = 1;
  record.CuttingJoinGap = 2;
  // Style 0 is raster and 1 and 2 are cutting; the margin box shows OutLine, 1, in raster and
  // CuttingJoinGap, 2, in cutting.
  for (const std::int32_t style : {0, 1, 2}) {
    record.Style = style;
    EXPECT_EQ(model.CuttingStyle(), style != 0);
    EXPECT_EQ(model.NegativeOrNearest(), style != 0);
    EXPECT_EQ(model.MarginOrGap(), style == 0 ? 1 : 2);
  }
}

}  // namespace
}  // namespace tessaroxa::engraveplugin
