/*
 * Passes the property window's requests on to the main window. Enabled, checked and caption are
 * read from the action of that name, and commands run through the command table's id for the name.
 * Zoom, docking, focus and the library panel's width come from the main window. When the pickColor
 * or imageFilterText members are set, they are used instead of the colour dialog and the picture
 * library's filter.
 */
#include "designer/editor_host_win.h"

#include "designer/child_form_win.h"
#include "designer/command_table.h"
#include "designer/main_form_win.h"
#include "designer/main_frame_bars_win.h"
#include "framework/dialogs_win.h"
#include "imaging/image_file_types.h"

namespace tessaroxa::designer {

sealmodel::TQelDrawPanel* FrameEditorHost::ActivePage() { return main_.ActiveDocumentParts().page; }

// A name with no action reads as disabled, and in CommandChecked as unchecked, so the window can
// ask about any name.
bool FrameEditorHost::CommandEnabled(std::string_view name) {
  const framework::TAction* action = main_.ActionByName(name);
  return action != nullptr && action->Enabled();
}

bool FrameEditorHost::CommandChecked(std::string_view name) {
  const framework::TAction* action = main_.ActionByName(name);
  return action != nullptr && action->Checked();
}

void FrameEditorHost::RunCommand(std::string_view name) {
  // A name the command table does not know runs nothing.
  if (const CommandSpec* command = FindCommand(name)) main_.RunCommand(command->id);
}

std::wstring FrameEditorHost::CommandCaption(std::string_view name) {
  const framework::TAction* action = main_.ActionByName(name);
  return action != nullptr ? action->Caption() : std::wstring{};
}

bool FrameEditorHost::PickColor(COLORREF current, COLORREF& chosen) {
  if (pickColor) return pickColor(current, chosen);
  framework::TColorDialog dialog;
  dialog.color = current;
  // On cancel, chosen is left as it was. ColorToRGB turns the dialog's colour into a plain RGB
  // value before it is handed back.
  if (!dialog.Execute(main_.Handle())) return false;
  chosen = framework::ColorToRGB(dialog.color);
  return true;
}

void FrameEditorHost::ZoomActiveDocument(int value, int flags) {
  if (TfrmChild* child = main_.ActiveDocument()) main_.ZoomDocument(*child, value, flags);
}

std::wstring FrameEditorHost::ImageFilterText(int mask) {
  return imageFilterText ? imageFilterText(mask) : imaging::ImageFileFilter(mask);
}

void FrameEditorHost::DockFloatingWindow(framework::TCustomForm* form, int flags) {
  main_.DockFloatingWindow(form, flags);
}

int FrameEditorHost::LibraryPanelWidth() {
  const FrameBars& bars = main_.Bars();
  // With no library panel the width is 0.
  return bars.panel != nullptr ? bars.panel->Width() : 0;
}

void FrameEditorHost::FocusMainWindow() {
  if (main_.HandleAllocated()) main_.SetFocus();
}

}  // namespace tessaroxa::designer
