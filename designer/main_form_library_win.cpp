// The library panel at the right of the main window: the logo set ("SealIcons\",
// pictures) and the seal library ("Templates\", seal files), each a directory view of
// sub-folders over a file view of one sub-folder's items; its commands, and dragging
// an item onto a page (inserted there) or onto another folder (moved there).
#include "common/file_exists_win.h"
#include "controls/foundations_win.h"
#include "controls/picture_dialogs_win.h"
#include "controls/text_routines.h"
#include "ctlpaint/paintvane.h"
#include "designer/child_form_win.h"
#include "designer/dialog_filters.h"
#include "designer/handed_documents.h"
#include "designer/main_form_win.h"
#include "designer/main_frame_bars_win.h"
#include "designer/tool_commands.h"
#include "designer/write_failure_win.h"
#include "framework/services_win.h"
#include "imaging/pixvane.h"
#include "sealmodel/draw_panel_win.h"
#include "sealmodel/message_boxes_win.h"
#include "sealmodel/qel_bitmap_win.h"
#include "sealmodel/seal_object_win.h"

namespace tessaroxa::designer {

namespace {

constexpr int kOpenFailedBox = 0;
constexpr int kDropOnOwnFolderBox = 11;
constexpr int kNotCompletedBox = 13;
constexpr std::uint8_t kCloseButton = 4;

// True for the control's own window or any window inside it; a null control or one with no handle
// yet gives false before Handle() is ever asked.
bool IsWindowOf(framework::TWinControl* control, HWND window) {
  return control != nullptr && control->HandleAllocated() &&
         (control->Handle() == window || IsChild(control->Handle(), window));
}

}  // namespace

// Needs bars_ built; every handler captures this, so the views must not fire them after the form
// is gone.
void TfrmMain::WireLibraryPanel() {
  FrameBars& b = *bars_;
  // dynamic_cast yields null for an item that is not a TQelView, and the handlers below return
  // early on null.
  b.dirview->OnObjDblClk = [this](framework::TControl* item) {
    DirviewObjDblClk(dynamic_cast<controls::TQelView*>(item));
  };
  b.fileview->OnObjDblClk = [this](framework::TControl* item) {
    FileviewObjDblClk(dynamic_cast<controls::TQelView*>(item));
  };
  b.fileview->OnFocus = [this](framework::TControl*) { FileviewFocus(); };
  b.fileview->OnScrollBarClick = [this](framework::TControl*, std::uint8_t button) {
    FileviewScrollBarClick(button);
  };
  b.fileview->OnObjDrag = [this](framework::TControl*, HWND target, POINT point) {
    FileviewObjDrag(target, point);
  };
  b.fileview->OnObjDrop = [this](framework::TControl* item, HWND target, POINT point) {
    FileviewObjDrop(dynamic_cast<controls::TQelView*>(item), target, point);
  };
  // Imported, dropped and new seal files that could not be written say so as an export
  // that failed does.
  b.fileview->OnWriteFailure = [this](framework::TControl*, const std::wstring& path, DWORD error) {
    ShowWriteFailure(Handle(), path, error);
  };
  // Both views share one rename-failure handler, so a folder rename and an item rename fail with
  // the same box.
  for (controls::TQelUnicodeCustomview* view :
       std::initializer_list<controls::TQelUnicodeCustomview*>{b.dirview, b.fileview}) {
    // The name as typed, then why in the system's words, or the packs' when the shell
    // gave no reason.
    view->OnRenameFailure = [this](framework::TControl*, const std::wstring& typed, DWORD error) {
      // An error of 0 means the shell gave no code, so the packs' own sentence stands in for the
      // system text.
      const std::wstring why =
          error != 0
              ? framework::SystemErrorText(error)
              : controls::ExpandLineBreaks(texts_.At(TextTable::kMessageBox, kNotCompletedBox), 2);
      // With no typed name the box holds only the reason; otherwise the name, a blank line, then
      // the reason.
      sealmodel::MsgBoxError(Handle(), typed.empty() ? why : ShownPath(typed) + L"\r\r" + why);
    };
  }
}

// Items up to kSealLibraryKind pick a library; a larger item runs a command at index item - 2, so
// item 4 runs "ViewFullScreen", and an index past the three names runs nothing.
void TfrmMain::PageBarBtnClick(std::uint8_t item, bool down) {
  static constexpr std::string_view kButtonCommands[] = {"HandDrag", "PropertyWnd",
                                                         "ViewFullScreen"};
  if (item > kSealLibraryKind) {
    const size_t index = static_cast<size_t>(item) - 2;
    if (index < std::size(kButtonCommands)) RunNamed(kButtonCommands[index]);
    return;
  }
  FrameBars& b = *bars_;
  b.dirview->SetViewKind(item);
  // The file view takes the kind back from the directory view as it was stored there, not the raw
  // item.
  b.fileview->SetViewKind(b.dirview->ViewKind());
  // Down opens the chosen library's folder; up clears it, and the panel's visibility follows the
  // same flag.
  if (down)
    b.dirview->SetDirectory(LibraryFolder(programFolder_, item));
  else
    b.dirview->ClearDirectory();
  b.panel->SetVisible(down);
  ActionByName("ImageLib")->SetChecked(down && item == kLogoSetKind);
  ActionByName("SealLib")->SetChecked(down && item == kSealLibraryKind);
  // Reads SealLib's checked state just set above, so this line must stay after those two.
  ActionByName("SaveLibrary")->SetEnabled(Checked("SealLib"));
}

// Dispatches on the command's tag; an unknown tag does nothing.
void TfrmMain::SelLineExecute(const CommandSpec& command) {
  FrameBars& b = *bars_;
  switch (command.tag) {
    case 0:
      b.lineBox->SetItemIndex(0);
      return;
    case 1:
      b.dirview->NewFolder(L"TheNew");
      return;
    case 2:
      return FileSaveAsTemplateExecute();
    case 3:
      b.dirview->DeleteSelected();
      return;
    // Both page-bar buttons are released before PageBarBtnClick(up) clears the directory, hides
    // the panel and unchecks both library actions.
    case 4:
      b.pageBar->SetButtonChecked(false, kLogoSetKind);
      b.pageBar->SetButtonChecked(false, kSealLibraryKind);
      return PageBarBtnClick(kLogoSetKind, false);
    case 5:
      // Opening the popup item does what a double click does: it arms the page's insert tool.
      if (controls::TQelView* item = b.fileview->GetPopupItem()) FileviewObjDblClk(item);
      return;
    case 6:
      return ImportLibraryFiles(command);
    case 7:
      return ExportLibraryItem();
    case 8:
      b.fileview->DeleteSelected();
      return;
    default:
      return;
  }
}

// Imports into the folder shown in the file view; a folder that is gone stops before any dialog.
void TfrmMain::ImportLibraryFiles(const CommandSpec& command) {
  FrameBars& b = *bars_;
  const std::wstring& folder = b.fileview->Directory();
  if (!FolderExists(folder)) return;
  controls::TQelOpenDialog dialog;
  dialog.multiSelect = true;
  dialog.title = CommandTitle(command.name);
  dialog.filter = GetImageFilterText(b.dirview->ViewKind() == kSealLibraryKind ? kFilterSealFile
                                                                               : kFilterPicture);
  if (!dialog.Execute(Handle())) return;
  RepaintClient();
  std::vector<std::wstring> files = dialog.files;
  // A single choice may come back only in fileName with files empty, so it is moved into the list.
  if (files.empty() && !dialog.fileName.empty()) files.push_back(dialog.fileName);
  b.fileview->ImportFiles(files);
}

// Only a checked popup item is exported, always as a bitmap written by SaveToFileAsAnyImage.
void TfrmMain::ExportLibraryItem() {
  FrameBars& b = *bars_;
  controls::TQelView* item = b.fileview->GetPopupItem();
  if (item == nullptr || !item->Checked()) return;
  controls::TQelSaveDialog dialog;
  dialog.title = CommandTitle("ExportFile");
  dialog.filter = GetImageFilterText(kFilterBitmap);
  dialog.defaultExt = L"BMP";
  if (!dialog.Execute(Handle()) || dialog.fileName.empty()) return;
  // The file view's Directory is joined straight to a caption here and below, so it is expected to
  // end with a backslash.
  const std::wstring source = b.fileview->Directory() + item->Caption();
  sealmodel::TQelBitmap picture;
  if (!picture.LoadFromFile(source)) {
    // Not a picture (a seal file of the seal library) or unreadable: nothing was written.
    sealmodel::MsgBoxError(Handle(),
                           texts_.At(TextTable::kMessageBox, kOpenFailedBox) + L"\r\r" + source);
    return;
  }
  // A non-zero result from SaveToFileAsAnyImage is taken as failure, and the reason is read from
  // the last error.
  if (SaveToFileAsAnyImage(dialog.fileName.c_str(), picture.Handle(), 0, false) != 0)
    ShowWriteFailure(Handle(), dialog.fileName, GetLastError());
}

void TfrmMain::DirviewObjDblClk(controls::TQelView* item) {
  if (item == nullptr) return;
  // The trailing backslash keeps the file view's Directory in the form the joins elsewhere expect.
  bars_->fileview->SetDirectory(bars_->dirview->Directory() + item->Caption() + L"\\");
}

// Nothing is inserted here: the page gets the code, the file and the insert tool mode, and the
// insert happens on the page.
void TfrmMain::FileviewObjDblClk(controls::TQelView* item) {
  TfrmChild* child = ActiveDocument();
  if (item == nullptr || child == nullptr) return;
  sealmodel::TQelDrawPanel& page = *child->Page();
  page.SetInsertCode(LibraryInsertCode(bars_->fileview->ViewKind()));
  page.SetInsertFile(bars_->fileview->Directory() + item->Caption());
  page.SetToolMode(kToolModeInsert);
}

void TfrmMain::FileviewFocus() { ManageFloatingWindows(false); }

void TfrmMain::FileviewScrollBarClick(std::uint8_t button) {
  if (button == kCloseButton) RunNamed("CloseLibrary");
}

// The page of the document window that holds `window`, if any.
sealmodel::TQelDrawPanel* TfrmMain::PageOfWindow(HWND window) const {
  // The first document window whose page contains the window wins; none gives null.
  for (int i = 0; i < MDIChildCount(); ++i) {
    auto* child = dynamic_cast<TfrmChild*>(MDIChildren(i));
    if (child != nullptr && IsWindowOf(child->Page(), window)) return child->Page();
  }
  return nullptr;
}

// Builds a description of what lies under the mouse and lets DragCursorFor pick the cursor; the
// drop later acts on that cursor alone.
void TfrmMain::FileviewObjDrag(HWND target, POINT point) {
  FrameBars& b = *bars_;
  // Leaving the file view calls ManageFloatingWindows(false); the drop's end calls it with true
  // unless the file view has focus.
  if (!IsWindowOf(b.fileview, target)) ManageFloatingWindows(false);
  DragPlace place;
  place.libraryKind = b.fileview->ViewKind();
  place.fileViewFolder = b.fileview->Directory();
  if (sealmodel::TQelDrawPanel* page = PageOfWindow(target)) {
    place.target = DragTarget::kPage;
    if (sealmodel::TQelSealObj* seal = page->SealAtCursor()) {
      place.sealUnderMouse = true;
      place.pictureUnderMouse = seal->ImageElementAtCursor() != nullptr;
    }
  } else if (IsWindowOf(b.dirview, target)) {
    place.target = DragTarget::kDirectoryView;
    POINT client = point;
    // The point is in the target's client coordinates, so it is mapped into the directory view's
    // when the target is one of its child windows.
    if (target != b.dirview->Handle()) MapWindowPoints(target, b.dirview->Handle(), &client, 1);
    place.folderUnderMouse = b.dirview->GetItemPath(client);
    place.folderExists = FolderExists(place.folderUnderMouse);
  }
  framework::Screen().SetCursor(DragCursorFor(place));
}

void TfrmMain::FileviewObjDrop(controls::TQelView* item, HWND target, POINT point) {
  FrameBars& b = *bars_;
  if (item != nullptr) {
    const std::wstring file = b.fileview->Directory() + item->Caption();
    // The cursor left by the last drag step decides the action, so a drop acts only as
    // DragCursorFor allowed.
    switch (framework::Screen().Cursor()) {
      case controls::curInsert: {
        POINT client = point;
        // The same mapping as during the drag, so the folder found matches the one the cursor was
        // chosen for.
        if (target != b.dirview->Handle()) MapWindowPoints(target, b.dirview->Handle(), &client, 1);
        const std::wstring folder = b.dirview->GetItemPath(client);
        if (!folder.empty())
          ShlMoveFileW(Handle(), (folder + item->Caption()).c_str(), file.c_str());
        break;
      }
      case controls::curTips:
        sealmodel::MsgBoxWarning(Handle(), texts_.At(TextTable::kMessageBox, kDropOnOwnFolderBox));
        break;
      case controls::curDrawing:
      case controls::curInsertIcon:
      case controls::curReplaceIcon:
        if (sealmodel::TQelDrawPanel* page = PageOfWindow(target)) {
          // Seal-library items go in as seal files; logo-set items go in as pictures.
          if (b.fileview->ViewKind() == kSealLibraryKind)
            page->InsertSealFile(file);
          else
            page->InsertImageFile(file);
        }
        break;
      default:
        break;
    }
  }
  // Runs even for a null item, so floating windows are always dealt with when a drag ends.
  if (!b.fileview->Focused()) ManageFloatingWindows(true);
}

}  // namespace tessaroxa::designer
