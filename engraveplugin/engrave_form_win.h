// The engrave dialog: the machine, the job on the work area, every job option, the
// machine and jog buttons, the saved parameter sets and the doors to the hardware and
// rotary dialogs. Every control carries a tag and reports to one handler, Btn5Click,
// which opens the doors itself and asks EngraveSettingsModel for every job option; the
// arithmetic is engrave_view.h's and work_area.h's, the job's engrave_job_win.h's.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "common/gdi_holders_win.h"
#include "controls/combo_box_win.h"
#include "controls/spin_edit_win.h"
#include "controls/unicode_button_win.h"
#include "controls/unicode_edits_win.h"
#include "controls/unicode_labels_win.h"
#include "engraveplugin/engrave_job_win.h"
#include "engraveplugin/engrave_settings_model.h"
#include "engraveplugin/engrave_view.h"
#include "engraveplugin/plugin_dialog_win.h"
#include "engraveplugin/preview_controls_win.h"
#include "engraveplugin/saved_sets.h"
#include "framework/menus_win.h"

namespace tessaroxa::engraveplugin {

// The texts of section ENGRAVE_FORM: keys 0-78, then the stop question (MESSAGE_BOX 21).
inline constexpr int kEngraveTextCount = 80;
inline constexpr int kStopQuestionKey = 21;
// The keys of the texts the dialog chooses while it runs; the others go to their controls
// once, in ApplyEngraveTexts.
enum TEngraveText : int {
  etxNegative = 20,  // ckBox3 in raster style
  etxNearest = 21,   // ckBox3 in cutting styles
  etxMargin = 23,    // vEdt2's label in raster style
  etxSetName = 61,   // Edit1's first text
  etxSaveSet = 62,   // Btn20 and Btn21 when a set is named
  etxCloseSetPanel = 63,
  etxApplySet = 64,  // Btn20 and Btn21 in the list of sets
  etxDeleteSet = 65,
  etxCuttingOrders = 67,  // Combo8's items, kCuttingOrderCount of them
  etxJoinGap = 76,        // vEdt2's label in cutting styles
  etxStopQuestion = kEngraveTextCount - 1,
};
// What Btn12 closes the dialog with: the job was added, not started by the dialog.
inline constexpr int kAddedResult = 11;

class TfrmEngrave : public TPluginDialog {
 public:
  TfrmEngrave(HWND owner, TEngraverSettings& record, jobcompiler::ControlSurface& compiler,
              HWND host);
  ~TfrmEngrave() override;

  // The job (FileMode, bitmaps handed over by the host, measurements).
  EngraveJob& Job() { return job_; }
  // Takes the two bitmaps over.
  void SetJobBitmaps(HBITMAP preview, HBITMAP work);
  void SetLanguageFile(const std::wstring& file) { language_file_ = file; }
  void SayFileGivesNoJob(const std::wstring& file);
  void ApplyEngraveTexts(const std::wstring& title, std::vector<std::wstring> texts);
  // Lays the controls out, then loads the settings into them.
  void LayoutControls();
  void LoadSettings();
  // The shared handler, by the sender's tag.
  void Btn5Click(framework::TControl* sender);
  void Btn1Click(framework::TControl* sender);
  void OpenJobFile(const std::wstring& file);
  bool ControlsReady() const { return model_.Ready(); }
  HBITMAP PreviewSource() const { return preview_source_.get(); }
  HBITMAP LargePreview() const { return large_preview_.get(); }
  bool Dragging() const { return dragging_; }
  // Item keys of the saved-set list, parallel to its items.
  const std::vector<std::wstring>& SetKeys() const { return set_keys_; }

  // The published controls, by the names the tests and the packs' texts know: what each
  // shows, edits or does, and the tag it reports to Btn5Click with (TEngraveTag).
  using Combo = controls::TQelUnicodeLabelComboBoxEx;
  using CheckBox = controls::TQelUnicodeCheckBox;
  using SpinEdit = controls::TQelUnicodeLabelSpinEdit;
  using Button = controls::TQelUnicodeButton;
  Combo* Combo1;        // the manufacturer's text, one item
  Combo* Combo2;        // the device model's text, one item
  Combo* Combo3;        // etRotate: Rotate, 4 items
  Combo* Combo4;        // etStyle: Style, raster and two cutting styles
  Combo* Combo5;        // etLocateFrame: LocateFrame, 8 items drawn as shapes
  Combo* Combo6;        // etLocateMode: LocateMode, 9 items in the corner's view order
  Combo* Combo7;        // etCompilerMode: CompilerMode, 2 items
  Combo* Combo8;        // etCuttingOrder: CuttingOrder, enabled in cutting styles
  CheckBox* ckBox1;     // etEngraveToFile: EngraveToFile
  CheckBox* ckBox2;     // etMirror: Mirror
  CheckBox* ckBox3;     // etNegativeOrNearest: Grave in raster, CuttingNearest in cutting
  CheckBox* ckBox4;     // etHandLocate: HandLocate
  CheckBox* ckBox5;     // no tag: Btn12 engraves the added job at once
  CheckBox* ckBox6;     // etUnidirectional: Unidirectional
  CheckBox* ckBox7;     // etSwapAxis: SwapAxis
  CheckBox* ckBox8;     // etOutBoundsLine: OutBoundsLine
  CheckBox* ckBox9;     // etRotaryWork: RotaryWork
  SpinEdit* vEdt1;      // etSpeed: the style's speed, mm/s
  SpinEdit* vEdt2;      // etMarginOrGap: OutLine in raster, CuttingJoinGap in cutting, mm
  SpinEdit* vEdt3;      // etOrigin: the job origin's X, mm
  SpinEdit* vEdt4;      // etOrigin: the job origin's Y, mm
  SpinEdit* vEdt5;      // etStep: the style's pixel step
  SpinEdit* vEdt6;      // etCount: EngraveCount
  SpinEdit* vEdt7;      // etPower: LaserPower, disabled
  SpinEdit* vEdt8;      // etIncrement: Increment, the jog step, mm
  Button* Btn0;         // etUnlock: releases the motors
  Button *Btn1, *Btn2;  // jog left and right (Btn1Click, tags JogButton)
  Button *Btn3, *Btn4;  // jog up and down (Btn1Click, tags JogButton)
  Button* Btn5;         // etHardware: the hardware dialog
  Button* Btn6;         // no tag: engrave; closes with OK
  Button* Btn7;         // no tag: cancel
  Button* Btn8;         // no tag: traces the locate frame
  Button* Btn9;         // etSetList: the saved sets
  Button* Btn10;        // etSaveSet: saves the current set
  Button* Btn11;        // etLocate: the head to the origin
  Button* Btn12;        // etAdd: adds the job; closes with kAddedResult
  Button* Btn13;        // etStop: stops the job, after a question
  Button* Btn14;        // no tag: laser pulse, disabled
  Button* Btn15;        // etOpenFile: opens a job file, file mode only
  Button* Btn16;        // etRotary: the rotary dialog
  Button* Btn20;        // etSetFirst: applies the chosen set, or saves the named one
  Button* Btn21;        // etSetSecond: deletes the chosen set, or closes the panel
  controls::TQelUnicodeLabel *Lbl1, *Lbl2;  // the plug-in: caption and file name
  controls::TQelUnicodeLabel *Lbl3, *Lbl4;  // the description: caption and text
  controls::TQelUnicodeTileLabel *Tile1, *Tile2, *Tile3, *Tile4;  // group titles
  TEngravePanel* Panel;              // etOpenFile by double-click: the work area; keys jog
  TEngravePrev* EnvPrev;             // etThumbnail: the job; dragging moves the origin
  TQelPanelWnd* PanelWnd;            // the saved-set panel over the work area
  TQelListBox* LstBox;               // the saved sets
  controls::TQelUnicodeEdit* Edit1;  // a new set's name
  framework::TPopupMenu* Pop;        // the thumbnail's popup ...
  framework::TMenuItem* LargeView;   // ... showing the large preview
  framework::TPopupMenu* LstPop;     // the set list's popup ...
  framework::TMenuItem* LstTips;     // ... spelling the hovered set out

 protected:
  void PaintWindow(HDC dc) override;

 private:
  friend class EngraveFormTestAccess;
  void CreateControls();
  void CreateSetPanel();
  void FormCreate();
  void FormDestroy();
  // The doors and the job's buttons of Btn5Click; false for a job option's tag.
  bool OpenDoor(int tag);
  void AskToStop();
  void ReadBoxes();
  void ShowUpdates(EngraveUpdates updates);
  void RedrawFileJob();
  void UpdateStyleControls();
  // The pack's text, or nothing before the texts were applied.
  std::wstring FormText(TEngraveText key) const;
  void UpdateJogDirections();
  void UpdatePositionRanges(std::int32_t view);
  void ApplyOrigin(bool forced);
  void ShowOrigin(MmPoint origin);
  void PanelKeyDown(framework::TControl* sender, WORD& key, framework::TShiftState shift);
  JobTargets Targets();
  TJobFileKind FileKind() const;

  // Thumbnails and previews.
  std::int32_t CurrentViewRotation() const;
  void RenderThumbnails();
  HBITMAP RenderThumbnail(std::int32_t w, std::int32_t h, std::int32_t view);
  void RebuildPreviewSource(TJobFileKind kind);
  void FreePreviewBitmaps();
  void FreeJobBitmaps();
  void OpenJobFileDialog();
  void AfterHardwareDialog();
  void LargeViewMeasureItem(framework::TMenuItem* item, framework::TCanvas& canvas, int& width,
                            int& height);
  void LargeViewDrawItem(framework::TMenuItem* item, framework::TCanvas& canvas, const RECT& rect,
                         UINT state);

  // Dragging the thumbnail.
  void EnvPrevMouseDown(framework::TControl* sender, framework::TMouseButton button,
                        framework::TShiftState shift, int x, int y);
  void EnvPrevMouseMove(framework::TControl* sender, framework::TShiftState shift, int x, int y);
  void EnvPrevMouseUp(framework::TControl* sender, framework::TMouseButton button,
                      framework::TShiftState shift, int x, int y);
  void ConfineDragCursor();
  // Ends a drag: the cursor is freed and the controls answer again. A drag whose
  // capture went elsewhere (the release itself takes it back first) ends as a release
  // does; one cut short by the dialog's end moves nothing.
  void EndDrag(bool apply_origin);

  // Saved parameter sets.
  SetLabels CurrentSetLabels() const;
  SavedSet CurrentSet() const;
  void ShowSetList();
  void ShowSaveSetPanel();
  void LoadParameterSets();
  void SaveParameterSet();
  void ApplyParameterSet();
  void DeleteParameterSet();
  void PlaceRowButtons(bool show);
  void LstBoxMouseMove(framework::TControl* sender, framework::TShiftState shift, int x, int y);
  void LstBoxItemRectChange(framework::TControl* sender);
  std::vector<std::wstring> GetParameterSetTips() const;
  void LstTipsMeasureItem(framework::TMenuItem* item, framework::TCanvas& canvas, int& width,
                          int& height);
  void LstTipsDrawItem(framework::TMenuItem* item, framework::TCanvas& canvas, const RECT& rect,
                       UINT state);
  bool SetListMode() const { return LstBox->Visible(); }

  TEngraverSettings& record_;
  jobcompiler::ControlSurface& compiler_;
  HWND host_;
  EngraveJob job_;
  std::wstring language_file_;
  std::vector<std::wstring> texts_;
  OwnedGdi<HBITMAP> preview_source_;
  OwnedGdi<HBITMAP> large_preview_;
  EngraveSettingsModel model_;
  int loading_ = 0;  // the dialog sets its own boxes: no change handling
  bool dragging_ = false;
  POINT drag_start_{};
  std::vector<std::wstring> set_keys_;
  std::vector<std::wstring> set_entries_;  // the whole value of each listed set
  int tips_index_ = -1;
};

}  // namespace tessaroxa::engraveplugin
