/*
 * Builds and runs the designer's main MDI window. The constructor makes one action per
 * command-table entry, then the menus, the frame bars and the editor host. ApplyLanguage later
 * sets every caption and hint from the pack's text tables. Each action's handler calls Execute,
 * which dispatches by category to the per-category handlers. RunCommand runs a command by id
 * through its action, as a WM_RUN_COMMAND message does. byId_ maps command ids to actions and
 * grows with the language entries and the rebuilt recent-file entries. The window procedure keeps
 * the clipboard-viewer chain, opens the menu line from the keyboard, and handles the frame's own
 * messages before the base form.
 */
#include "designer/main_form_win.h"

#include <algorithm>
#include <vector>

#include "common/file_exists_win.h"
#include "controls/text_routines.h"
#include "ctlpaint/paintvane.h"

#include "designer/command_images.h"
#include "designer/editor_host_win.h"
#include "designer/language_choice.h"
#include "designer/main_form_close_win.h"
#include "designer/main_frame_bars_win.h"
#include "designer/profile_files_win.h"
#include "designer/run_options.h"
#include "framework/application_win.h"
#include "framework/messages_win.h"
#include "framework/services_win.h"
#include "jobcompiler/status_report.h"

namespace tessaroxa::designer {

using framework::TAction;
using framework::TMenuItem;

namespace {

// Indexed by the category's underlying value, so the array's order is the enumeration's order. The
// index is not checked against the twelve names.
std::wstring CategoryName(CommandCategory category) {
  static constexpr const wchar_t* kNames[] = {L"File",     L"Edit",   L"Arrange", L"Settings",
                                              L"View",     L"Tools",  L"Engrave", L"Language",
                                              L"Window",   L"Help",   L"Library", L"Drawing"};
  return kNames[static_cast<size_t>(category)];
}

// A negative caption entry means no pack text. Such a command uses its name widened, except
// DefLang, which has a fixed caption.
std::wstring CaptionOf(const CommandSpec& command, const TextTables& texts) {
  if (command.captionEntry < 0) {
    if (command.name == "DefLang") return std::wstring(kDefLangCaption);
    return WideAscii(command.name);
  }
  // The pause entry is compound: its menu caption is the part before the first "|".
  return FirstPart(texts.At(TextTable::kMainForm, command.captionEntry));
}

// Commands take their picture from the command strip; the drawing tools and the
// templates from the palette's strips, by their place in the tool list.
int ImageIndexOf(const CommandSpec& command) {
  // Drawing-tool tags count from 1: tag 1 gives image 0, and tag kToolCount + 1 wraps back to
  // image 0.
  if (command.category != CommandCategory::kDrawing) return CommandImageIndex(command.name);
  return (command.tag - 1) % kToolCount;
}

std::wstring HintOf(const CommandSpec& command, const TextTables& texts,
                    const std::wstring& caption) {
  // Without a hint entry, the hint is the caption passed through CleanCaption.
  if (command.hintEntry >= 0) return texts.At(TextTable::kMainForm, command.hintEntry);
  return controls::CleanCaption(caption);
}

}  // namespace

TfrmMain::TfrmMain(framework::TComponent* owner) : TCustomForm(owner) {
  SetFormStyle(framework::TFormStyle::MDIForm);
  SetText(kApplicationTitle);
  SetBounds(0, 0, 900, 640);
  CreateActions();
  // A command by message, as the automation sends it, waits for no document being
  // opened or saved: the framework's gate refuses it meanwhile, with closes and drops.
  framework::Application().RefuseDuringLongStep(WM_RUN_COMMAND);
  CreateMenus();
  CreateFrameBars();
  WireHelpAddresses();
  SetMakerContact({});
  CreateSharedTimer();
  editorHost_ = std::make_unique<FrameEditorHost>(*this);
  // The callback reports a change only when the picked colour differs. A cancelled dialog returns
  // the given colour, so chosen equals current and the result is false.
  editorHost_->pickColor = [this](COLORREF current, COLORREF& chosen) {
    const framework::TColor picked = PickColor(static_cast<framework::TColor>(current));
    chosen = framework::ColorToRGB(picked);
    return chosen != current;
  };
  editorHost_->imageFilterText = [](int mask) { return GetImageFilterText(mask); };
}

TfrmMain::~TfrmMain() {
  // The property window reads the documents and this window through its host, which
  // goes with this window's members, before the owned windows go.
  delete PropertyWindowInstance();
  // Then the subclasses and the clipboard chain are undone. LeaveClipboardChain does nothing if
  // WM_DESTROY already left the chain.
  RemoveSubclasses();
  LeaveClipboardChain();
  // Fonts are unloaded only if they were loaded, and the wallpaper bitmap is deleted only if one
  // exists.
  if (fontsLoaded_) LoadPrivateFonts(false);
  if (wallpaper_) DeleteObject(wallpaper_);
}

void TfrmMain::CreateParams(framework::TCreateParams& params) {
  TCustomForm::CreateParams(params);
  // Registers exactly under kMainWindowClass, the name a second instance looks for.
  params.className = kMainWindowClass;
  params.exactClassName = true;
}

void TfrmMain::CreateActions() {
  actions_ = new framework::TActionList(this);
  // One action per table entry. Until ApplyLanguage runs, the caption is the command's name.
  for (const CommandSpec& command : AllCommands()) {
    auto* action = new TAction(actions_);
    action->SetCategory(CategoryName(command.category));
    action->SetCaption(WideAscii(command.name));
    if (command.shortcut != framework::scNone) action->SetShortCut(command.shortcut);
    action->SetGroupIndex(command.groupIndex);
    action->SetAutoCheck(command.autoCheck);
    action->SetChecked(command.checked);
    action->SetImageIndex(ImageIndexOf(command));
    // Captures the table entry by reference, so it relies on the table outliving the action.
    action->OnExecute = [this, &command](TAction*) { Execute(command); };
    // A repeated id would replace the earlier action in byId_.
    byId_[command.id] = action;
  }
}

void TfrmMain::CreateMenus() {
  menu_ = new framework::TMainMenu(this);
  for (const MenuSpec& spec : MainMenus()) {
    auto* head = new TMenuItem(menu_);
    menu_->Items()->Add(head);
    // Heads are keyed by caption entry. ApplyLanguage re-captions them through this map, and
    // AddLanguageAction and RebuildRecentMenu find their menus through it.
    menuHeads_[spec.captionEntry] = head;
    AddCommandItems(menu_, head, spec.items);
  }
  // The menus show in the menu line of the tool band, not as the platform's menu bar.
}

void TfrmMain::ApplyLanguage(const TextTables& texts) {
  // The texts are kept so that later boxes, such as SwitchLanguage's warning, and the print host
  // read the current pack.
  texts_ = texts;
  for (const CommandSpec& command : AllCommands()) {
    TAction* action = ActionById(command.id);
    const std::wstring caption = CaptionOf(command, texts);
    action->SetCaption(caption);
    action->SetHint(HintOf(command, texts, caption));
  }
  for (auto& [entry, head] : menuHeads_) head->SetCaption(texts.At(TextTable::kMainForm, entry));
  ApplyFrameTexts(texts);
  editorHost_->SetTexts(texts);
  // An open property window is told of the change; without one, nothing happens.
  if (TfrmEditor* editor = PropertyWindowInstance()) editor->LanguageChanged();
  PassDialogTexts(texts);
}

namespace {

std::vector<std::wstring> PackFilesOf(const std::wstring& folder) {
  std::vector<std::wstring> files;
  WIN32_FIND_DATAW found{};
  // The pattern is appended directly, so folder must end with a path separator.
  HANDLE search = FindFirstFileW((folder + L"*.INI").c_str(), &found);
  // A missing folder or no match gives an empty list.
  if (search == INVALID_HANDLE_VALUE) return files;
  do {
    // Directories that match the pattern are skipped.
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) files.push_back(folder + found.cFileName);
  } while (FindNextFileW(search, &found));
  FindClose(search);
  // The folder's listing order differs between file systems; the menu's should not.
  std::sort(files.begin(), files.end(), [](const std::wstring& a, const std::wstring& b) {
    // Case-insensitive ordinal comparison, so "de.ini" and "DE.INI" compare equal and the order
    // does not depend on the user's locale.
    return CompareStringOrdinal(a.c_str(), -1, b.c_str(), -1, TRUE) == CSTR_LESS_THAN;
  });
  return files;
}

}  // namespace

void TfrmMain::InitLanguages(const std::wstring& programFolder, const std::wstring& packFile,
                             const TextTables& texts, const std::wstring& saved_setting) {
  programFolder_ = programFolder;
  languageFile_ = packFile;
  languageSetting_ = saved_setting;
  // Splash texts 6 and 7 bracket the language set-up.
  Splash(6);
  ApplyLanguage(texts);
  for (const std::wstring& file : PackFilesOf(InstalledPacks(programFolder).LanguagesFolder()))
    AddLanguageAction(file);
  Splash(7);
  LayoutBars(true);
  // With no saved setting, DefLang is checked, whichever pack was resolved.
  if (saved_setting.empty()) ActionByName("DefLang")->SetChecked(true);
}

TAction* TfrmMain::AddLanguageAction(const std::wstring& file) {
  const IniPackSource pack(file);
  const std::wstring name = PackName(pack);
  // Ids come from the count of packs added. A pack with id 0 or no name gets no entry and does not
  // advance packCount_.
  const int id = LanguagePackCommandId(packCount_);
  if (name.empty() || id == 0) return nullptr;
  TMenuItem* menu = menuHeads_.at(MainMenus()[7].captionEntry);
  // The first pack added also inserts a separator at position 1 of the menu.
  if (packCount_ == 0) {
    auto* separator = new TMenuItem(menu_);
    separator->SetCaption(L"-");
    menu->Insert(1, separator);
  }
  auto* action = new TAction(actions_);
  const bool complete = IsPackComplete(pack);
  action->SetCaption(PackActionCaption(name, complete));
  // An incomplete pack is listed but disabled.
  action->SetEnabled(complete);
  action->SetHint(file);
  action->SetCategory(CategoryName(CommandCategory::kLanguage));
  action->SetGroupIndex(kLanguageGroup);
  action->OnExecute = [this, file](TAction* sender) { SwitchLanguage(sender, file); };
  // Checked when it names the pack in use, comparing case-insensitively.
  if (CompareStringOrdinal(file.c_str(), -1, languageFile_.c_str(), -1, TRUE) == CSTR_EQUAL)
    action->SetChecked(true);
  auto* item = new TMenuItem(menu_);
  item->SetAction(action);
  // Each entry goes in before the menu's last two items. Later entries therefore land after
  // earlier ones, keeping the sorted order.
  menu->Insert(menu->Count() - 2, item);
  byId_[id] = action;
  ++packCount_;
  return action;
}

// With no complete pack left the current texts stay: open documents are never lost.
void TfrmMain::SwitchLanguage(TAction* chosen, const std::wstring& candidate) {
  const ResolvedPack pack = ResolveLanguageFile(candidate, InstalledPacks(programFolder_));
  // Any outcome other than kLoad shows entry 10 of the message-box table and changes nothing.
  if (OutcomeOf(pack, false) != PackOutcome::kLoad) {
    framework::ShowPrompt(HandleAllocated() ? Handle() : nullptr,
                          texts_.At(TextTable::kMessageBox, Entry(TextTable::kMessageBox, 10)),
                          kApplicationTitle, MB_OK | MB_ICONWARNING);
    return;
  }
  const TextTables texts = LoadTextTables(IniPackSource(pack.file));
  languageFile_ = pack.file;
  // languageSetting_ keeps the candidate as chosen, while languageFile_ keeps the resolved file.
  languageSetting_ = candidate;
  ApplyLanguage(texts);
  chosen->SetChecked(true);
  if (OnLanguageApplied) OnLanguageApplied(texts);
}

void TfrmMain::LoadRecentFiles(SettingsStore& store) {
  const std::wstring newest = recent_.Load(store, DiskProbe());
  // The newest recent file becomes the pending document only when the current pending one does not
  // exist on disk.
  if (!FileExists(steps_.PendingDocument())) steps_.SetPendingDocument(newest);
  RebuildRecentMenu();
}

void TfrmMain::SaveRecentFiles(SettingsStore& store) const {
  recent_.Save(store, DiskProbe(), OpenDocumentPaths());
}

void TfrmMain::AddRecentFile(const std::wstring& path) {
  recent_.Add(path);
  RebuildRecentMenu();
}

void TfrmMain::RemoveRecentFile(const std::wstring& path) {
  // The menu is rebuilt only when the path was in the list.
  if (recent_.Remove(path)) RebuildRecentMenu();
}

void TfrmMain::RebuildRecentMenu() {
  // The previous separator, entries and actions are deleted and their ids dropped from byId_
  // before anything new is added.
  for (framework::TComponent* part : recentParts_) delete part;
  recentParts_.clear();
  for (int id = kRecentFileIdFirst; id <= kRecentFileIdLast; ++id) byId_.erase(id);
  // Nothing is added when the list reports no separator.
  if (!recent_.HasSeparator()) return;
  TMenuItem* file = menuHeads_.at(MainMenus()[0].captionEntry);
  TAction* print = ActionByName("FilePrint");
  int position = 0;
  while (position < file->Count() && file->Items(position)->Action() != print) ++position;
  auto* separator = new TMenuItem(menu_);
  separator->SetCaption(L"-");
  // Pre-increment puts the separator right after FilePrint and each entry after the one before.
  // For example, FilePrint at 5 gives the separator at 6 and entries at 7, 8 and so on.
  file->Insert(++position, separator);
  recentParts_.push_back(separator);
  const std::vector<std::wstring> captions = recent_.Captions();
  TAction* open = ActionByName("FileOpen");
  for (size_t n = 0; n < captions.size(); ++n) {
    auto* action = new TAction(actions_);
    action->SetCaption(captions[n]);
    action->SetHint(recent_.Entries()[n]);
    action->SetCategory(open->Category());
    action->SetImageIndex(open->ImageIndex());
    // Opens by the action's caption at the time of the click, not by its hint.
    action->OnExecute = [this](TAction* sender) { OpenRecentFile(sender->Caption()); };
    auto* item = new TMenuItem(menu_);
    item->SetAction(action);
    file->Insert(++position, item);
    // A recent entry's id follows its index in the list.
    byId_[RecentFileCommandId(static_cast<int>(n))] = action;
    recentParts_.push_back(item);
    recentParts_.push_back(action);
  }
}

void TfrmMain::SaveLanguageChoice(SettingsStore& store) const {
  store.Write(kCommonSection, kLanguagePackKey, languageSetting_);
}

TAction* TfrmMain::ActionById(int id) const {
  auto found = byId_.find(id);
  return found == byId_.end() ? nullptr : found->second;
}

TAction* TfrmMain::ActionByName(std::string_view name) const {
  // Null both when the name is not in the table and when its id has no action.
  const CommandSpec* command = FindCommand(name);
  return command ? ActionById(command->id) : nullptr;
}

bool TfrmMain::RunCommand(int id) {
  TAction* action = ActionById(id);
  if (!action) return false;
  // Update runs first so that Enabled and Visible are current. A disabled or hidden action returns
  // false without running, as an unknown id does.
  action->Update();
  if (!action->Enabled() || !action->Visible()) return false;
  return action->Execute();
}

// Each category's commands live in a file of their own (main_form_<category>_win.cpp).
void TfrmMain::Execute(const CommandSpec& command) {
  // Settings share the view handler, and Help, Library and Drawing share the tools handler.
  switch (command.category) {
    case CommandCategory::kFile: return FileCommand(command);
    case CommandCategory::kEdit:
    case CommandCategory::kArrange: return EditCommand(command);
    case CommandCategory::kSettings:
    case CommandCategory::kView: return ViewCommand(command);
    case CommandCategory::kTools:
    case CommandCategory::kHelp:
    case CommandCategory::kLibrary:
    case CommandCategory::kDrawing: return ToolsCommand(command);
    case CommandCategory::kEngrave: return EngraveCommand(command);
    case CommandCategory::kWindow: return WindowCommand(command);
    case CommandCategory::kLanguage:
      // Only DefLang and GetLanguage arrive here. The pack entries run their own handlers from
      // AddLanguageAction.
      if (command.name == "DefLang") SwitchLanguage(ActionById(command.id), L"");
      if (command.name == "GetLanguage") InstallLanguagePack();
      return;
  }
}

void TfrmMain::WindowCommand(const CommandSpec& command) {
  if (command.handler == HandlerKind::kStandardWindow) return RunWindowCommand(command);
  if (command.name == "DrawTools") ToggleDrawTools();
  if (command.name == "PropertyWnd") {
    // Acts as a toggle: an open property window is closed and its check state cleared, otherwise
    // one is made.
    if (TfrmEditor* open = PropertyWindowInstance()) {
      open->Close();
      ShowPropertyWindowState(false);
    } else {
      EnsurePropertyWindow();
    }
  }
  if (command.name == "WallPaper") WallPaperExecute();
}

void TfrmMain::RunWindowCommand(const CommandSpec& command) {
  if (command.name == "WindowCascade") Cascade();
  if (command.name == "WindowTileHorizontal") Tile(true);
  if (command.name == "WindowTileVertical") Tile(false);
  if (command.name == "WindowArrange") ArrangeIcons();
  if (command.name == "WindowMinimizeAll") {
    // Minimises every MDI child, not only document windows.
    for (int i = 0; i < MDIChildCount(); ++i)
      MDIChildren(i)->SetWindowState(framework::TWindowState::Minimized);
  }
}

void TfrmMain::JoinClipboardChain() {
  // A second join is ignored, so the window never enters the chain twice.
  if (inClipboardChain_) return;
  nextViewer_ = SetClipboardViewer(Handle());
  inClipboardChain_ = true;
}

void TfrmMain::LeaveClipboardChain() {
  if (!inClipboardChain_) return;
  // The flag is cleared first. The chain is changed only while the handle still exists.
  inClipboardChain_ = false;
  if (HandleAllocated()) ChangeClipboardChain(Handle(), nextViewer_);
  nextViewer_ = nullptr;
}

// A viewer after this one left: skip it, or tell the rest of the chain.
void TfrmMain::ClipboardChainChanged(HWND removed, HWND next) {
  // When the viewer that left is this window's next one, the window links past it. Otherwise the
  // change is passed along the chain.
  if (removed == nextViewer_)
    nextViewer_ = next;
  else if (nextViewer_)
    SendMessageW(nextViewer_, WM_CHANGECBCHAIN, reinterpret_cast<WPARAM>(removed),
                 reinterpret_cast<LPARAM>(next));
}

void TfrmMain::WndProc(framework::TMessage& message) {
  switch (message.msg) {
    case WM_CHANGECBCHAIN:
      ClipboardChainChanged(reinterpret_cast<HWND>(message.wParam),
                            reinterpret_cast<HWND>(message.lParam));
      message.result = 0;
      return;
    case WM_DRAWCLIPBOARD:
      // The message goes on to the next viewer before the paste actions update.
      if (nextViewer_) SendMessageW(nextViewer_, message.msg, message.wParam, message.lParam);
      UpdatePasteActions();
      message.result = 0;
      return;
    case WM_FONTCHANGE:
      RefillFontBox();
      // Falls through to the base procedure as well.
      break;
    case WM_SYSCOMMAND:
      // Without the platform's menu bar, Alt and F10 open the menu line.
      if ((message.wParam & 0xFFF0) == SC_KEYMENU && bars_ &&
          bars_->mBar->OpenMenuByKey(static_cast<wchar_t>(message.lParam))) {
        message.result = 0;
        return;
      }
      break;
    case WM_DESTROY:
      // Leaves while the handle is still valid. The destructor's later call then does nothing.
      LeaveClipboardChain();
      break;
    case WM_QUERYENDSESSION:
      message.result = QueryEndSession();
      return;
    case WM_ENDSESSION:
      EndSession(message.wParam != 0);
      message.result = 0;
      return;
  }
  if (message.msg == WM_MDIREDRAW) {
    // A wParam of 0 means nothing was frozen, because there were no documents.
    if (message.wParam != 0) ResumeClientDrawing();
    message.result = 0;
    return;
  }
  // The engrave, hand-over and automation handlers each return true when they consumed the
  // message.
  if (EngraveMessage(message)) return;
  if (HandOverMessage(message)) return;
  if (AutomationMessage(message)) return;
  if (message.msg == WM_RUN_COMMAND) {
    // 1 when the command ran; 0 for an unknown, disabled or hidden command.
    message.result = RunCommand(static_cast<int>(message.wParam)) ? 1 : 0;
    return;
  }
  if (message.msg == jobcompiler::WM_ENGRAVER_STATUS) {
    EngraverStatusReport(message.wParam, message.lParam);
    message.result = 0;
    return;
  }
  if (message.msg == WM_DROPFILES) {
    WMDropFiles(reinterpret_cast<HDROP>(message.wParam));
    message.result = 0;
    return;
  }
  TCustomForm::WndProc(message);
}

bool TfrmMain::FileExists(const std::wstring& path) const { return tessaroxa::FileExists(path); }

void TfrmMain::CloseSplash() { Splash(kSplashClose); }

void TfrmMain::SetCaption(const std::wstring& caption) { SetText(caption); }

void TfrmMain::BringForward() {
  // A minimised window is restored through a posted restore command. Otherwise the window is
  // brought to the foreground.
  if (IsIconic(Handle()))
    PostMessageW(Handle(), WM_SYSCOMMAND, SC_RESTORE, 0);
  else
    SetForegroundWindow(Handle());
}

}  // namespace tessaroxa::designer
