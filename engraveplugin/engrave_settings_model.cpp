/*
 * Turns the engrave dialog's box values into writes to the settings record and to the job
 * compiler, and tells the dialog what to redraw. Change dispatches on a control tag, copies the
 * matching box value into the record and usually sends it to the compiler through Set or
 * SetAddress, then returns a mask of update flags. BeginLoad clears ready_, and the caller sets it
 * again once the boxes are filled. While ready_ is false, rotation, origin moves, the step redraw
 * and the rotary dialog return euNothing.
 */
#include "engraveplugin/engrave_settings_model.h"

#include <cmath>

#include "engraveplugin/engrave_view.h"
#include "jobcompiler/system_params.h"

namespace tessaroxa::engraveplugin {
namespace {

using namespace jobcompiler;

// Whole numbers from the integer boxes, as the boxes cut them.
std::int32_t Whole(double box_value) { return static_cast<std::int32_t>(std::trunc(box_value)); }

}  // namespace

void EngraveSettingsModel::BeginLoad() {
  ready_ = false;
  // Sends only what the record already holds, so the compiler matches the record before any box is
  // read.
  compiler_.Set(spOriginMode, OriginModeCode(record_));
  compiler_.Set(spMirror, record_.Mirror ? 1 : 0);
  compiler_.Set(spRotate, record_.Rotate);
  // Later mode changes are compared with this copy, not with record_.LocateMode.
  panel_locate_mode_ = record_.LocateMode;
}

bool EngraveSettingsModel::NegativeOrNearest() const {
  // Style 1 and 2 both count as cutting; only style 0 uses the raster field.
  return CuttingStyle() ? record_.CuttingNearest : record_.Grave;
}

double EngraveSettingsModel::MarginOrGap() const {
  return CuttingStyle() ? record_.CuttingJoinGap : record_.OutLine;
}

// Keeps the record field and the compiler's flag in step, sending 1 or 0.
void EngraveSettingsModel::SetFlag(bool& field, bool value, std::int32_t code) {
  field = value;
  compiler_.Set(code, value ? 1 : 0);
}

EngraveUpdates EngraveSettingsModel::Change(int tag) {
  TEngraverSettings& s = record_;
  const EngraveBoxValues& v = values_;
  switch (tag) {
    case etEngraveToFile:
      s.EngraveToFile = v.EngraveToFile;
      return euNothing;
    case etRotate:
      // An item of -1 means nothing is chosen, and an unchanged turn is dropped so the thumbnails
      // are not rendered again.
      if (!ready_ || v.RotateItem < 0 || v.RotateItem == s.Rotate) return euNothing;
      s.Rotate = v.RotateItem;
      compiler_.Set(spRotate, s.Rotate);
      return euThumbnails;
    case etMirror:
      SetFlag(s.Mirror, v.Mirror, spMirror);
      return euThumbnails;
    case etStyle:
      return ChangeStyle();
    case etNegativeOrNearest:
      if (CuttingStyle()) {
        SetFlag(s.CuttingNearest, v.NegativeOrNearest, spCuttingNearest);
      } else {
        SetFlag(s.Grave, v.NegativeOrNearest, spGrave);
      }
      return euNothing;
    case etSpeed:
      // CurrentSpeed is Speed in style 0 and CutSpeed otherwise; the compiler gets that same
      // field's address.
      CurrentSpeed(s) = v.Speed;
      compiler_.SetAddress(spSpeed, &CurrentSpeed(s));
      return euNothing;
    case etMarginOrGap:
      if (CuttingStyle()) {
        s.CuttingJoinGap = v.MarginOrGap;
        compiler_.SetAddress(spCuttingJoinGap, &s.CuttingJoinGap);
      } else {
        s.OutLine = v.MarginOrGap;  // the compiler is not told: the margin is the job's
      }
      return euNothing;
    case etLocateFrame:
      s.LocateFrame = v.LocateFrame;
      return euNothing;
    case etOrigin:
      return ApplyOrigin(false);
    case etHandLocate:
      SetFlag(s.HandLocate, v.HandLocate, spHandLocate);
      return euNothing;
    case etUnlock:
      compiler_.Set(spUnlockMotors, 0);
      return euNothing;
    case etCompilerMode:
      // Item 0 or -1 turns the flag off, and any later item turns it on.
      SetFlag(s.CompilerMode, v.CompilerModeItem > 0, spCompilerMode);
      return euNothing;
    case etStep:
      // Whole truncates toward zero, so 2.9 gives 2 and -2.9 gives -2; the result goes into Steps
      // or CuttingSteps depending on the style.
      CurrentStep(s) = Whole(v.Step);
      compiler_.Set(spSteps, CurrentStep(s));
      return ready_ ? euStepOfFileJob : euNothing;
    case etCount:
      s.EngraveCount = Whole(v.Count);
      compiler_.Set(spEngraveCount, s.EngraveCount);
      return euNothing;
    case etPower:
      s.LaserPower = Whole(v.Power);
      compiler_.Set(spLaserPower, s.LaserPower);
      return euNothing;
    case etIncrement:
      // Kept in the record only; nothing goes to the compiler.
      s.Increment = v.Increment;
      return euNothing;
    case etLocate:
      compiler_.Set(spReturnToOrigin, 0);
      // Sends the head home; if the compiler still reports a command busy, the caller is told
      // euNoReturnFirst.
      return compiler_.Get(gqCommandBusy) != 0 ? euNoReturnFirst : euNothing;
    case etUnidirectional:
      SetFlag(s.Unidirectional, v.Unidirectional, spUnidirectional);
      return euNothing;
    case etSwapAxis:
      SetFlag(s.SwapAxis, v.SwapAxis, spSwapAxis);
      return euNothing;
    case etLocateMode:
      return ChangeLocateMode();
    case etOutBoundsLine:
      SetFlag(s.OutBoundsLine, v.OutBoundsLine, spOutBoundsLine);
      return euNothing;
    case etCuttingOrder:
      s.CuttingOrder = v.CuttingOrder;
      compiler_.Set(spCuttingOrder, s.CuttingOrder);
      return euNothing;
    case etRotaryWork:
      s.RotaryWork = v.RotaryWork;
      // The rotary dialog is requested only when the box is ticked and loading is over; unticking
      // just stores false.
      return s.RotaryWork && ready_ ? euRotaryDialog : euNothing;
    default:
      return euNothing;
  }
}

EngraveUpdates EngraveSettingsModel::ChangeStyle() {
  const std::int32_t style = values_.StyleItem;
  // Nothing chosen (-1) or the same style again changes nothing and sends nothing.
  if (style < 0 || style == record_.Style) return euNothing;
  record_.Style = style;
  compiler_.Set(spStyle, style);
  return euStyle;
}

EngraveUpdates EngraveSettingsModel::ChangeLocateMode() {
  // The box lists modes in view order for the origin corner, so the item is mapped back; with
  // corner 1, item 7 is mode 3.
  const std::int32_t mode = ViewToLocateMode(record_.OrgPosition, values_.LocateModeItem);
  if (mode < 0 || mode == panel_locate_mode_) return euNothing;
  panel_locate_mode_ = mode;
  record_.LocateMode = mode;
  compiler_.Set(spLocateMode, mode);
  return euLocateMode;
}

EngraveUpdates EngraveSettingsModel::ApplyOrigin(bool forced) {
  if (!ready_) return euNothing;
  const MmPoint boxes = values_.Origin;
  // Exact comparison of the boxes with the stored origin; forced skips it so the head is sent even
  // when nothing changed.
  if (!forced && boxes.X == record_.LogicOrgX && boxes.Y == record_.LogicOrgY) return euNothing;
  record_.LogicOrgX = boxes.X;
  record_.LogicOrgY = boxes.Y;
  // Adds the page origin and swaps the axes for a horizontal head: LogicOrg (10, 20) with
  // PageOrgin (5, 0) gives (20, 15).
  const TFPoint origin = DeviceOrigin(record_);
  const double mm[2] = {origin.X, origin.Y};
  compiler_.SetAddress(spMoveToOrigin, mm);
  // Both the redraw of the origin and euNoReturnFirst come back together.
  return euOrigin | euNoReturnFirst;
}

bool EngraveSettingsModel::JobRunning() { return compiler_.Get(gqJobRunning) != 0; }

// True when the compiler's Set returns nonzero for the stop code.
bool EngraveSettingsModel::Stop() { return compiler_.Set(spStop, 0) != 0; }

}  // namespace tessaroxa::engraveplugin
