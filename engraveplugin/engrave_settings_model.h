// The engrave dialog's job options without its window: what a change of each box stores
// in the settings record, what it sends to the job compiler at once, and what the dialog
// shows again afterwards. The dialog reads its boxes into the values and asks
// Change(tag); the doors it opens (hardware, rotary, saved sets, files) and the job it
// starts stay with the dialog.
#pragma once

#include <cstdint>

#include "engraveplugin/engraver_settings.h"
#include "engraveplugin/work_area.h"
#include "jobcompiler/system_params.h"

namespace tessaroxa::engraveplugin {

// The tags of the dialog's controls, the keys of its one change handler; which control
// carries which is the table of TfrmEngrave's controls. The jog buttons carry 0-3 as
// well, for their own handler (JogButton).
enum TEngraveTag : int {
  etEngraveToFile = 0,
  etHardware = 1,  // the hardware dialog
  etRotate = 2,
  etMirror = 3,
  etStyle = 4,
  etNegativeOrNearest = 5,  // Grave in raster style, CuttingNearest in cutting
  etSpeed = 6,              // the style's speed
  etMarginOrGap = 7,        // OutLine in raster style, CuttingJoinGap in cutting
  etLocateFrame = 8,
  etOrigin = 9,
  etHandLocate = 10,
  etUnlock = 11,  // release the motors
  etCompilerMode = 12,
  etStep = 13,  // the style's pixel step
  etCount = 14,
  etPower = 15,
  etIncrement = 16,  // the jog step
  etSetList = 17,    // the saved sets
  etSaveSet = 18,    // save the current set
  etLocate = 19,     // the head to the origin
  etAdd = 20,        // add the job
  etStop = 21,
  etUnidirectional = 22,
  etSwapAxis = 23,
  etLocateMode = 24,  // a reference point in the corner's view order
  etOutBoundsLine = 25,
  etCuttingOrder = 26,
  etRotary = 27,  // the rotary dialog
  etRotaryWork = 28,
  etSetFirst = 50,   // apply or save the set
  etSetSecond = 51,  // delete the set, or close the panel
  etThumbnail = 60,  // the thumbnail was moved
  etOpenFile = 61,
};

// What the boxes hold, as the boxes hold it (item indexes may be -1: nothing chosen).
struct EngraveBoxValues {
  bool EngraveToFile = false;          // ckBox1
  std::int32_t RotateItem = -1;        // Combo3
  bool Mirror = false;                 // ckBox2
  std::int32_t StyleItem = -1;         // Combo4
  bool NegativeOrNearest = false;      // ckBox3
  std::int32_t CuttingOrder = -1;      // Combo8
  double Speed = 0;                    // vEdt1
  double MarginOrGap = 0;              // vEdt2
  std::int32_t LocateFrame = -1;       // Combo5
  std::int32_t LocateModeItem = -1;    // Combo6, in view order
  MmPoint Origin;                      // vEdt3, vEdt4
  bool HandLocate = false;             // ckBox4
  std::int32_t CompilerModeItem = -1;  // Combo7
  double Step = 0;                     // vEdt5
  double Count = 0;                    // vEdt6
  double Power = 0;                    // vEdt7
  double Increment = 0;                // vEdt8
  bool Unidirectional = false;         // ckBox6
  bool SwapAxis = false;               // ckBox7
  bool OutBoundsLine = false;          // ckBox8
  bool RotaryWork = false;             // ckBox9
};

// What the dialog shows again after a change; several may come at once.
enum TEngraveUpdate : unsigned {
  euNothing = 0,
  euThumbnails = 1u << 0,     // the rotation or the mirror changed: render them again
  euStyle = 1u << 1,          // the style changed: its boxes, texts, speed and step
  euLocateMode = 1u << 2,     // the panel's reference point and the position ranges
  euStepOfFileJob = 1u << 3,  // the step changed while ready: a file job is measured or drawn
  euOrigin = 1u << 4,         // the head went to a new origin: the panel shows it
  euNoReturnFirst = 1u << 5,  // the job need not send the head to the origin first
  euRotaryDialog = 1u << 6,   // rotary work was ticked while ready: its dialog opens
};
using EngraveUpdates = unsigned;

class EngraveSettingsModel {
 public:
  EngraveSettingsModel(TEngraverSettings& record, jobcompiler::ControlSurface& compiler)
      : record_(record), compiler_(compiler) {}

  // The start of loading the record into the boxes: not ready until SetReady(true); sends
  // the origin mode, the mirror and the rotation; the panel takes the record's mode.
  void BeginLoad();
  // False while the boxes are being loaded and while the thumbnail is dragged: the
  // rotation, the step's redraw, the rotary dialog and the origin then wait.
  bool Ready() const { return ready_; }
  void SetReady(bool ready) { ready_ = ready; }

  // The change of the control with this tag, the values already read from the boxes.
  // Tags that open a door or start a job change nothing here.
  EngraveUpdates Change(int tag);
  // The origin boxes as the job origin: the head is sent there when they changed or when
  // forced; only when ready.
  EngraveUpdates ApplyOrigin(bool forced);
  // Whether the stop button asks its question: only while a job runs.
  bool JobRunning();
  // Stops the job; whether the next job must send the head to the origin first.
  bool Stop();

  EngraveBoxValues& Values() { return values_; }
  // The reference point the panel shows; the mode box's change is measured against it,
  // since a saved set puts its mode into the record before the box changes.
  std::int32_t PanelLocateMode() const { return panel_locate_mode_; }

  // The two boxes whose meaning follows the style.
  bool CuttingStyle() const { return record_.Style != 0; }
  bool NegativeOrNearest() const;
  double MarginOrGap() const;

 private:
  EngraveUpdates ChangeStyle();
  EngraveUpdates ChangeLocateMode();
  void SetFlag(bool& field, bool value, std::int32_t code);

  TEngraverSettings& record_;
  jobcompiler::ControlSurface& compiler_;
  EngraveBoxValues values_;
  std::int32_t panel_locate_mode_ = 0;
  bool ready_ = false;
};

}  // namespace tessaroxa::engraveplugin
