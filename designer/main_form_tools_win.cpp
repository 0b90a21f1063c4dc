// Tools, Window, Help and drawing-tool commands: hand and quick-shot tools, locks,
// picture export, font installation, sending the selection to an office program, the
// floating windows and wallpaper, help, and the 48 drawing tools of the palette. Each
// group dispatches on its command's tag; the arithmetic is in tool_commands.h.
#include <random>

#include "common/file_exists_win.h"
#include "common/gdi_holders_win.h"
#include "controls/foundations_win.h"
#include "controls/picture_dialogs_win.h"
#include "controls/status_bar_win.h"
#include "designer/child_form_win.h"
#include "designer/dialog_filters.h"
#include "designer/file_command_scopes_win.h"
#include "designer/frame_layout.h"
#include "designer/main_form_win.h"
#include "designer/main_frame_bars_win.h"
#include "designer/main_frame_fonts_win.h"
#include "designer/profile_files_win.h"
#include "designer/run_options.h"
#include "designer/tool_commands.h"
#include "designer/tool_services_win.h"
#include "designer/write_failure_win.h"
#include "designer/zoom_plan.h"
#include "dialogs/formvane.h"
#include "dialogs/option_words.h"
#include "framework/application_win.h"
#include "framework/printer_win.h"
#include "imaging/pixvane.h"
#include "officebridge/docbridge.h"
#include "sealmodel/document_files_win.h"
#include "sealmodel/draw_panel_win.h"
#include "sealmodel/message_boxes_win.h"
#include "sealmodel/seal_object_win.h"

namespace tessaroxa::designer {

namespace {

// Filter for the font dialog: the text before the bar is the shown description, the text after it
// the file patterns.
constexpr wchar_t kFontFilter[] = L"Font Files(*.ttf;*.ttc)|*.ttf;*.ttc";
// Topic number that the Help contents command (tag 4) passes to ShowHelpTopic.
constexpr int kHelpContents = 0;
// Oversample factor for RenderSelection when the export option word has kImageAntiAliased;
// otherwise export passes 0, and sending to an office program always passes 0.
constexpr int kOversampleAntiAliased = 2;

// Returns a number from 0 to kTemporaryNameRange - 1; the generator is seeded from random_device
// once, on the first call.
std::uint32_t RandomBelowTemporaryRange() {
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_int_distribution<std::uint32_t>(0, kTemporaryNameRange - 1)(generator);
}

// Renders the page's selection as the option word asks (Tag-independent fields only).
HBITMAP RenderSelectionFor(sealmodel::TQelDrawPanel& page, DWORD options, int angle,
                           int oversample) {
  // The option dialog's angle goes on multiplied by ten, so an angle of 45 reaches RenderSelection
  // as 450; negative and mirror come from single bits of the option word.
  return page.RenderSelection(
      true, (options & dialogs::kImageNegative) != 0, (options & dialogs::kImageMirror) != 0, 0,
      dialogs::ResolutionOf(options), oversample, angle * 10, dialogs::ByteFieldOf(options));
}

}  // namespace

// Help, library and drawing commands go to their groups by category; the rest are matched by name,
// and anything left goes to HandDragExecute, which dispatches on the tag.
void TfrmMain::ToolsCommand(const CommandSpec& command) {
  switch (command.category) {
    case CommandCategory::kHelp:
      return HelpPayExecute(command);
    case CommandCategory::kLibrary:
      return SelLineExecute(command);
    case CommandCategory::kDrawing:
      return Null_01Execute(command);
    default:
      break;
  }
  if (command.name == "ExportImage") return ExportImageExecute();
  if (command.name == "InstallFont") return InstallFontExecute();
  HandDragExecute(command);
}

// ---- Tools ----

void TfrmMain::HandDragExecute(const CommandSpec& command) {
  // May be null; each case checks it before touching a page.
  TfrmChild* child = ActiveDocument();
  switch (command.tag) {
    // HandToolMode derives the new tool mode from the tag and the page's current mode.
    case 0:
    case 1:
      if (child != nullptr)
        child->Page()->SetToolMode(HandToolMode(command.tag, child->Page()->ToolMode()));
      return;
    case 2: {
      // Toggles the lock, but with no document open the result is always unchecked, whatever the
      // check mark was.
      const bool locked = MDIChildCount() > 0 && !Checked("LockPage");
      ActionByName("LockPage")->SetChecked(locked);
      // Every document page is disabled while locked; MDI children that are not TfrmChild are
      // skipped by the cast.
      for (int i = 0; i < MDIChildCount(); ++i)
        if (auto* document = dynamic_cast<TfrmChild*>(MDIChildren(i)))
          document->Page()->SetEnabled(!locked);
      return;
    }
    case 3: {
      sealmodel::TQelSealObj* seal = child != nullptr ? child->Page()->CurrentSeal() : nullptr;
      if (seal == nullptr) return;
      // Flips the current seal's lock, mirrors it into the LockSeal check mark and refreshes the
      // property window to show it.
      seal->SetLocked(!seal->Locked());
      ActionByName("LockSeal")->SetChecked(seal->Locked());
      RefreshPropertyWindow();
      return;
    }
    case 4:
      if (child != nullptr) ZoomDocument(*child, kZoomFitSelection, kZoomShowInBox);
      return;
    default:
      // Only tags in the office range with a non-empty selection are sent; the tag picks the
      // target further on.
      if (command.tag >= kFirstOfficeTag && command.tag <= kLastOfficeTag && child != nullptr &&
          child->Page()->SelectedCount() > 0)
        SendToOffice(*child, command.tag);
      return;
  }
}

// The printer's horizontal resolution serves as the dpi; with no printer installed the option
// words are built from nullopt.
std::optional<int> TfrmMain::PrinterDpi() const {
  if (!sealmodel::PrinterInstalled()) return std::nullopt;
  return static_cast<int>(framework::Printer().Resolution().cx);
}

void TfrmMain::SendToOffice(TfrmChild& child, int tag) {
  // Starts from a word built for this tag and the printer dpi; the dialog below may change it.
  DWORD options = OfficeOptionWord(PrinterDpi(), tag);
  int angle = 0;
  const std::wstring cache = ProgramSubfolder(L"SysCache\\");
  // If the cache folder already exists this call fails, and the result is not needed.
  CreateDirectoryW(cache.c_str(), nullptr);
  const std::uint32_t random = RandomBelowTemporaryRange();
  bool ok = true;
  // The dialog shows only while OfficeOptions is checked; choosing kImageSkipDialog unchecks it,
  // so later sends use the default word without asking. A cancelled dialog ends the command.
  if (Checked("OfficeOptions")) {
    ok = ToolDialogs().createOffice(Handle(), &options, &angle, languageFile_.c_str());
    ActionByName("OfficeOptions")->SetChecked((options & dialogs::kImageSkipDialog) == 0);
  }
  if (!ok) return;
  const std::wstring name = OfficeTemporaryName(cache, random, options);
  sealmodel::TQelDrawPanel& page = *child.Page();
  // OwnedGdi releases the bitmap on every path out of this function.
  const OwnedGdi<HBITMAP> bitmap(RenderSelectionFor(page, options, angle, 0));
  if (!bitmap) return;
  const bool transparent = (options & dialogs::kImageTransparent) != 0;
  // A non-zero result is a failed write, reported with the platform's last error.
  if (SaveToFileAsAnyImage(name.c_str(), bitmap.get(), dialogs::ResolutionOf(options),
                           transparent) != 0) {
    ShowWriteFailure(Handle(), name, GetLastError());
  } else {
    // The selection's origin goes to the office program with the picture; the page is repainted at
    // once before the hand-over.
    double x = 0, y = 0;
    page.SelectionOrigin(x, y);
    page.Invalidate();
    if (page.HandleAllocated()) UpdateWindow(page.Handle());
    // The last argument is the zero-based target: kFirstOfficeTag gives 0, the next tag 1.
    InterfaceForOffice(Handle(), name.c_str(), transparent, x, y, tag - kFirstOfficeTag);
  }
  // The temporary file is removed whether the write succeeded or failed.
  DeleteFileW(name.c_str());
}

void TfrmMain::ExportImageExecute() {
  TfrmChild* child = ActiveDocument();
  if (child == nullptr || child->Page()->SelectedCount() <= 0) return;
  DWORD options = ExportOptionWord(PrinterDpi());
  int angle = 0;
  if (!ToolDialogs().createExport(Handle(), &options, &angle, languageFile_.c_str())) return;
  // With this bit set the picture goes to the clipboard and no save dialog is shown.
  const bool toClipboard = (options & dialogs::kImageClipboardOrPng) != 0;
  std::wstring name;
  if (!toClipboard) {
    const ExportFileKind kind = ExportFileKindOf(options);
    controls::TQelSaveDialog dialog;
    dialog.title = CommandTitle("ExportImage");
    dialog.filter = GetImageFilterText(kind.filterMask);
    // Skips the first character of the kind's extension.
    dialog.defaultExt = kind.extension + 1;
    if (dialog.Execute(Handle())) name = dialog.fileName;
  }
  // Runs before the cancel check, so the area under the closed dialogs is repainted even when
  // nothing is exported.
  RepaintClient();
  if (name.empty() && !toClipboard) return;
  framework::TWaitCursor wait(controls::curWait);
  const int oversample = (options & dialogs::kImageAntiAliased) ? kOversampleAntiAliased : 0;
  const OwnedGdi<HBITMAP> bitmap(RenderSelectionFor(*child->Page(), options, angle, oversample));
  if (!bitmap) return;
  if (toClipboard) {
    ImageCopyToClipbrd(Handle(), bitmap.get());
  } else if (SaveToFileAsAnyImage(name.c_str(), bitmap.get(), dialogs::ResolutionOf(options),
                                  (options & dialogs::kImageTransparent) != 0) != 0) {
    ShowWriteFailure(Handle(), name, GetLastError());
  }
}

void TfrmMain::InstallFontExecute() {
  controls::TQelOpenDialog dialog;
  dialog.title = CommandTitle("InstallFont");
  dialog.filter = kFontFilter;
  if (!dialog.Execute(Handle()) || dialog.fileName.empty()) return;
  // The font list is refreshed and copied before the new font is added, so CollectNewFontNames can
  // find the names that appear afterwards and add them to privateFontNames_.
  framework::Screen().ResetFonts();
  const std::vector<std::wstring> before = framework::Screen().Fonts();
  const std::wstring folder = ProgramSubfolder(L"Fonts\\");
  CreateDirectoryW(folder.c_str(), nullptr);
  std::wstring copy;
  // The file is copied into the program's Fonts folder under a name that does not clash; on
  // failure copy holds the path reported.
  if (!controls::CopyFileUnique(dialog.fileName, folder, copy))
    return ShowWriteFailure(Handle(), copy, GetLastError());
  // The font is added from the copy in the program folder, not from the chosen file.
  AddFontResourceW(copy.c_str());
  CollectNewFontNames(before, privateFontNames_);
}

// ---- Window ----

void TfrmMain::WallPaperExecute() {
  controls::TQelOpenDialog dialog;
  dialog.title = CommandTitle("FileOpenImage");
  dialog.filter = GetImageFilterText(kFilterPicture);
  if (!dialog.Execute(Handle()) || dialog.fileName.empty()) return;
  if (!LoadAppBkground(dialog.fileName.c_str(), &wallpaper_)) {
    // The wallpaper stays as it was and the settings file keeps naming it.
    sealmodel::ShowPictureFailure(dialog.fileName, GetLastError());
    return;
  }
  const TfrmChild* child = ActiveDocument();
  // A maximized document hides the client background, so the redraw is skipped then.
  const bool covered =
      child != nullptr && child->WindowState() == framework::TWindowState::Maximized;
  if (!covered && ClientHandle() != nullptr) {
    RedrawWindow(ClientHandle(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
  }
  // Written at once to the common section, where LoadRunOptions reads it as the wallpaper at the
  // next start.
  IniSettingsStore(programFolder_ + kRunOptionsFile)
      .Write(kCommonSection, kWallpaperKey, dialog.fileName);
}

// ---- Help ----

std::optional<std::wstring> TfrmMain::HelpAddress(std::string_view command) const {
  // Addresses come from the status bar's info texts that SetMakerContact fills; without the bars
  // there is none.
  if (!bars_) return std::nullopt;
  const controls::TQelUnicodeStatusBar& bar = *bars_->sBar;
  // HelpMailTo takes the mail text; any other command name takes the home page.
  if (command == "HelpMailTo") return ShellMailTo(bar.InfoText(controls::TStatusText::EmailAddr));
  return ShellWebAddress(bar.InfoText(controls::TStatusText::HomePage));
}

// Without an address the shell would open something else (a bare mail form, the working
// folder), and a value it may not open could start a program: the two commands, and the
// palette's eye with the home page, are enabled only for an address the shell may open.
void TfrmMain::WireHelpAddresses() {
  // The name is a literal, so the captured view stays valid for the life of the handler.
  for (std::string_view name : {"HelpMailTo", "HelpHomePage"})
    ActionByName(name)->OnUpdate = [this, name](framework::TAction* action) {
      action->SetEnabled(HelpAddress(name).has_value());
    };
}

void TfrmMain::SetMakerContact(const MakerContact& contact) {
  // Needs bars_ already built; LoadRunOptions calls it while the window is created.
  bars_->sBar->SetInfoText(controls::TStatusText::EmailAddr, contact.mail);
  bars_->sBar->SetInfoText(controls::TStatusText::HomePage, contact.homePage);
  // Update re-runs the OnUpdate handlers at once, so the enabled state follows the new texts.
  for (std::string_view name : {"HelpMailTo", "HelpHomePage"}) ActionByName(name)->Update();
}

void TfrmMain::HelpPayExecute(const CommandSpec& command) {
  switch (command.tag) {
    // Tags 2 and 3 open the command's address in the shell, and do nothing when it has none.
    case 2:
    case 3:
      if (const auto address = HelpAddress(command.name))
        ToolDialogs().shellExecute(address->c_str());
      return;
    case 4:
      ShowHelpTopic(Handle(), kHelpContents, languageFile_);
      return;
    case 5:
      ShowAboutBox(Handle());
      return;
    default:
      return;
  }
}

// ---- Drawing tools ----

void TfrmMain::Null_01Execute(const CommandSpec& command) {
  // The action is found by id, since drawing-tool commands share this handler.
  framework::TAction* action = ActionById(command.id);
  TfrmChild* child = ActiveDocument();
  ToolContext context;
  context.hasDocument = child != nullptr;
  context.wasChecked = action->Checked();
  if (child != nullptr) {
    context.hasCurrentSeal = child->Page()->CurrentSeal() != nullptr;
    // The document takes focus before the tool is chosen.
    child->SetFocus();
  }
  context.programFolder = programFolder_;
  context.templateTexts = texts_.Table(TextTable::kSysTemplates);
  // PlanDrawingTool decides the step from the tag and context alone; file checks come in through
  // the lambda.
  const ToolStep step = PlanDrawingTool(
      command.tag, context, [](const std::wstring& path) { return tessaroxa::FileExists(path); });
  // The check mark is set even without a document; then the command ends here.
  action->SetChecked(step.checked);
  if (child == nullptr) return;
  sealmodel::TQelDrawPanel& page = *child->Page();
  switch (step.kind) {
    case ToolStepKind::kNone:
      return;
    case ToolStepKind::kSelect:
      page.SetToolMode(kToolModeSelect);
      return;
    case ToolStepKind::kFreehand:
      ZoomDocument(*child, kZoomFitSelection, kZoomShowInBox);
      page.SetDrawingMode(step.drawingMode);
      page.SetToolMode(step.toolMode);
      return;
    case ToolStepKind::kPickPicture: {
      controls::TQelOpenDialog dialog;
      dialog.title = controls::CleanCaption(action->Hint());
      dialog.filter = GetImageFilterText(kFilterPicture);
      const bool chosen = dialog.Execute(Handle()) && !dialog.fileName.empty();
      // Cancelling the picture dialog unchecks the tool again.
      action->SetChecked(chosen);
      if (!chosen) return;
      page.SetInsertCode(step.insertCode);
      page.SetInsertFile(dialog.fileName);
      page.SetToolMode(step.toolMode);
      return;
    }
    case ToolStepKind::kZoom:
      page.SetToolMode(step.toolMode);
      return;
    case ToolStepKind::kMissingTemplate:
      sealmodel::MsgBoxError(Handle(), texts_.At(TextTable::kSysTemplates, step.messageEntry));
      return;
    case ToolStepKind::kTemplate:
      // A template sets the file to insert, then goes on to set the insert code and tool mode like
      // a plain insert.
      page.SetInsertFile(step.templatePath);
      [[fallthrough]];
    case ToolStepKind::kInsert:
      page.SetInsertCode(step.insertCode);
      page.SetToolMode(step.toolMode);
      return;
  }
}

}  // namespace tessaroxa::designer
