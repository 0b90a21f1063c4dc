// The engrave dialog: the machine, the job on the work area, every job option, the
// machine and jog buttons, the saved parameter sets and the doors to the hardware and
// rotary dialogs. Every control carries a tag and reports to one handler, Btn5Click;
// the arithmetic is engrave_view.h's and work_area.h's, the job's engrave_job_win.h's.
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
#include "engraveplugin/engrave_view.h"
#include "engraveplugin/plugin_dialog_win.h"
#include "engraveplugin/preview_controls_win.h"
#include "engraveplugin/saved_sets.h"
#include "framework/menus_win.h"

namespace tessaroxa::engraveplugin {

// The texts of section ENGRAVE_FORM: keys 0-78, then the stop question (MESSAGE_BOX 21).
inline constexpr int kEngraveTextCount = 80;
inline constexpr int kStopQuestionKey = 21;
// What Btn12 closes the dialog with: the job was added, not started by the dialog.
inline constexpr int kAddedResult = 11;

// The tags of the shared handler.
enum TEngraveTag : int {
  etEngraveToFile = 0,
  etHardware = 1,
  etRotate = 2,
  etMirror = 3,
  etStyle = 4,
  etNegativeOrNearest = 5,
  etSpeed = 6,
  etMarginOrGap = 7,
  etLocateFrame = 8,
  etOrigin = 9,
  etHandLocate = 10,
  etUnlock = 11,
  etCompilerMode = 12,
  etStep = 13,
  etCount = 14,
  etPower = 15,
  etIncrement = 16,
  etSetList = 17,
  etSaveSet = 18,
  etLocate = 19,
  etAdd = 20,
  etStop = 21,
  etUnidirectional = 22,
  etSwapAxis = 23,
  etLocateMode = 24,
  etOutBoundsLine = 25,
  etCuttingOrder = 26,
  etRotary = 27,
  etRotaryWork = 28,
  etSetFirst = 50,
  etSetSecond = 51,
  etThumbnail = 60,
  etOpenFile = 61,
};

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
  bool ControlsReady() const { return controls_ready_; }
  HBITMAP PreviewSource() const { return preview_source_.get(); }
  HBITMAP LargePreview() const { return large_preview_.get(); }
  bool Dragging() const { return dragging_; }
  // Item keys of the saved-set list, parallel to its items.
  const std::vector<std::wstring>& SetKeys() const { return set_keys_; }

  controls::TQelUnicodeLabelComboBoxEx *Combo1, *Combo2, *Combo3, *Combo4, *Combo5, *Combo6,
      *Combo7, *Combo8;
  controls::TQelUnicodeLabel *Lbl1, *Lbl2, *Lbl3, *Lbl4;
  controls::TQelUnicodeCheckBox *ckBox1, *ckBox2, *ckBox3, *ckBox4, *ckBox5, *ckBox6, *ckBox7,
      *ckBox8, *ckBox9;
  controls::TQelUnicodeLabelSpinEdit *vEdt1, *vEdt2, *vEdt3, *vEdt4, *vEdt5, *vEdt6, *vEdt7, *vEdt8;
  controls::TQelUnicodeButton *Btn0, *Btn1, *Btn2, *Btn3, *Btn4, *Btn5, *Btn6, *Btn7, *Btn8, *Btn9,
      *Btn10, *Btn11, *Btn12, *Btn13, *Btn14, *Btn15, *Btn16, *Btn20, *Btn21;
  controls::TQelUnicodeTileLabel *Tile1, *Tile2, *Tile3, *Tile4;
  TEngravePanel* Panel;
  TEngravePrev* EnvPrev;
  TQelPanelWnd* PanelWnd;
  TQelListBox* LstBox;
  controls::TQelUnicodeEdit* Edit1;
  framework::TPopupMenu *Pop, *LstPop;
  framework::TMenuItem *LargeView, *LstTips;

 protected:
  void PaintWindow(HDC dc) override;

 private:
  friend class EngraveFormTestAccess;
  void CreateControls();
  void CreateSetPanel();
  void FormCreate();
  void FormDestroy();
  bool CuttingStyle() const { return record_.Style != 0; }
  void UpdateStyleControls();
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
  bool controls_ready_ = false;
  int loading_ = 0;  // the dialog sets its own boxes: no change handling
  bool dragging_ = false;
  POINT drag_start_{};
  std::vector<std::wstring> set_keys_;
  std::vector<std::wstring> set_entries_;  // the whole value of each listed set
  int tips_index_ = -1;
};

}  // namespace tessaroxa::engraveplugin
