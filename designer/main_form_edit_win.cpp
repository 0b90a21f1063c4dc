// Edit and arrange commands on the active document's page, and the colour command.
#include <windows.h>
// After windows.h, which it needs.
#include <commdlg.h>

#include "designer/child_form_win.h"
#include "designer/main_form_win.h"
#include "framework/application_win.h"
#include "framework/dialogs_win.h"
#include "sealmodel/attribute_codes.h"
#include "sealmodel/draw_panel_win.h"
#include "sealmodel/seal_element_win.h"

namespace tessaroxa::designer {

namespace {

// The page operation of each edit tag.
void RunEditOperation(TfrmMain& form, sealmodel::TQelDrawPanel& page, int tag) {
  switch (tag) {
    case 0:
      page.Undo();
      return;
    case 1:
      page.Redo();
      return;
    case 2:
      page.CutToClipboard();
      return;
    case 3:
      page.CopyToClipboard();
      return;
    case 4:
    case 15:
      page.PasteFromClipboard();
      return;
    case 5:
      page.CopyAsPicture();
      return;
    case 6:
      page.DeleteSelection();
      return;
    case 7:
      page.DeleteAll();
      return;
    case 8:
      page.GroupSelection();
      return;
    case 9:
      page.UngroupSelection();
      return;
    case 10:
    case 11:
    case 12:
    case 13:
      page.ChangeOrder(tag - 10);
      return;
    // The picture tool of the palette asks for the file and places it.
    case 14:
      form.RunCommand(FindCommand("Image_16")->id);
      return;
    case 16:
      page.SelectAll();
      return;
    default:
      return;
  }
}

constexpr int kEditUndo = 0, kEditRedo = 1, kLastEditTag = 16, kLastAlignTag = 10;

}  // namespace

void TfrmMain::EditCommand(const CommandSpec& command) {
  if (command.category == CommandCategory::kArrange) return al_CenterExecute(command);
  if (command.handler == HandlerKind::kOwn) return EditSetColorExecute();
  EditUndoExecute(command);
}

void TfrmMain::EditUndoExecute(const CommandSpec& command) {
  TfrmChild* child = ActiveDocument();
  if (child == nullptr || command.tag < 0 || command.tag > kLastEditTag) return;
  RunEditOperation(*this, *child->Page(), command.tag);
  // Undoing brings back a selection the commands have not heard of.
  if (command.tag == kEditUndo || command.tag == kEditRedo) SyncSelectionActions();
}

void TfrmMain::al_CenterExecute(const CommandSpec& command) {
  TfrmChild* child = ActiveDocument();
  if (child == nullptr || command.tag < 0 || command.tag > kLastAlignTag) return;
  child->Page()->AlignCurrent(command.tag);
}

void TfrmMain::EditSetColorExecute() {
  TfrmChild* child = ActiveDocument();
  sealmodel::TQelSeal32Basic* element = child ? child->Page()->CurrentElement() : nullptr;
  if (element != nullptr) {
    const auto color = static_cast<framework::TColor>(element->GetInteger(sealmodel::acColor));
    const framework::TColor chosen = PickColor(color);
    element->SetInteger(sealmodel::acColor, static_cast<int>(chosen));
    if (drawTools_ != nullptr) drawTools_->ColorBox()->SetColor(chosen);
    RefreshPropertyWindow();
  } else if (drawTools_ != nullptr) {
    drawTools_->ColorBox()->SetColor(PickColor(drawTools_->ColorBox()->Color()));
  }
}

framework::TColor TfrmMain::PickColor(framework::TColor color) {
  // While the hidden application window stands for the program on the taskbar, the
  // dialog's owner must have the focus for the dialog to come to the front.
  HWND application = framework::Application().Handle();
  if (IsWindowVisible(application)) ::SetFocus(application);
  framework::TColorDialog dialog;
  dialog.options = CC_RGBINIT | CC_FULLOPEN | CC_PREVENTFULLOPEN | CC_SOLIDCOLOR | CC_ANYCOLOR;
  dialog.color = color;
  if (!dialog.Execute(HandleAllocated() ? Handle() : nullptr)) return color;
  return framework::ColorToRGB(dialog.color);
}

}  // namespace tessaroxa::designer
