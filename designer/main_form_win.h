// The designer's main window: the MDI frame that holds the documents, under the class
// name other programs look for (a second instance hands its document to it). Its
// actions and menus come from the command table and its texts from the language pack;
// the commands later parts handle are seams that do nothing yet.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "designer/command_table.h"
#include "designer/document_host_win.h"
#include "designer/draw_form_win.h"
#include "designer/language_pack.h"
#include "designer/recent_files.h"
#include "designer/settings_store.h"
#include "designer/startup_steps.h"
#include "framework/actions_win.h"
#include "framework/controls_win.h"
#include "framework/menus_win.h"

namespace tessaroxa::designer {

inline constexpr wchar_t kMainWindowClass[] = L"TfrmMain";
// WParam = a command id: runs the command as its menu item would; the result is 1 when
// it ran, 0 when the id names no command or the command is disabled.
inline constexpr UINT WM_RUN_COMMAND = WM_APP + 0x137;

class TfrmChild;

class TfrmMain : public framework::TCustomForm, private StartupHost, private DocumentHost {
 public:
  explicit TfrmMain(framework::TComponent* owner);
  ~TfrmMain() override;

  // Captions and hints of every action and menu from the pack's tables.
  void ApplyLanguage(const TextTables& texts);

  // The Language menu: one entry per named pack of "Languages\" in `program_folder`,
  // by file name; the entry of `pack_file` is checked, or DefLang when no pack is saved.
  void InitLanguages(const std::wstring& program_folder, const std::wstring& pack_file,
                     const TextTables& texts, const std::wstring& saved_setting);
  // The pack in use, and what the settings file keeps ("" = chosen by the locale).
  const std::wstring& LanguageFile() const { return languageFile_; }
  const std::wstring& LanguageSetting() const { return languageSetting_; }
  void SaveLanguageChoice(SettingsStore& store) const;
  // The recent files of the File menu, between FilePrint and the separator before
  // FileExit. Loading names the pending document when the command line named none that
  // exists.
  void LoadRecentFiles(SettingsStore& store);
  void SaveRecentFiles(SettingsStore& store) const;
  void AddRecentFile(const std::wstring& path) override;
  void RemoveRecentFile(const std::wstring& path);
  const RecentFiles& Recent() const { return recent_; }

  // The clipboard-viewer chain, joined once the pack is known to be usable and left
  // before the window goes, so the chain never points at a window that is gone.
  void JoinClipboardChain();
  void LeaveClipboardChain();
  HWND NextClipboardViewer() const { return nextViewer_; }

  // Runs after every change of language, with the new texts.
  std::function<void(const TextTables&)> OnLanguageApplied;

  framework::TAction* ActionById(int id) const;
  framework::TAction* ActionByName(std::string_view name) const;
  framework::TMainMenu* MainMenu() const { return menu_; }
  bool RunCommand(int id);

  // Document windows: a new one with `caption`, and a new blank document (none when
  // `onlyIfNone` and a document window exists).
  TfrmChild* CreateDocumentWindow(const std::wstring& caption);
  TfrmChild* NewDocument(bool onlyIfNone);
  TfrmChild* ActiveDocument() const;
  // The drawing-tool palette: closed when open, else opened at the top left of the MDI
  // client. DrawTools is checked while it exists.
  void ToggleDrawTools();
  TfrmDraw* DrawToolsForm() const { return drawTools_; }

  StartupSteps& Steps() { return steps_; }
  // The start-up steps run from the first idle; the splash is the program's to close.
  void RunIdleSteps() { steps_.Idle(); }
  std::function<void()> OnCloseSplash;

 protected:
  void CreateParams(framework::TCreateParams& params) override;
  void WndProc(framework::TMessage& message) override;
  void Notification(framework::TComponent* component, framework::TOperation operation) override;

 private:
  void CreateActions();
  void CreateMenus();
  void Execute(const CommandSpec& command);
  void AddLanguageAction(const std::wstring& file);
  void RebuildRecentMenu();
  void ClipboardChainChanged(HWND removed, HWND next);
  void SwitchLanguage(framework::TAction* chosen, const std::wstring& candidate);
  void RunWindowCommand(const CommandSpec& command);

  // StartupHost: documents, the palette and the hand-over's window moves.
  bool FileExists(const std::wstring& path) const override;
  void CloseSplash() override;
  void OpenDocument(const std::wstring& path) override;
  void NewDocument() override;
  void ShowDrawTools() override;
  void SetCaption(const std::wstring& caption) override;
  void BringForward() override;

  // DocumentHost: the steps later parts fill in do nothing yet.
  void DocumentActivated(TfrmChild& child) override;
  void DocumentClosed(TfrmChild& child) override;
  void SyncPropertyWindow() override;
  void SyncUndoActions() override;
  void SyncToolState() override;
  void SyncSelectionActions() override;
  void SyncFileActions() override;
  void ApplyToolDefaults(sealmodel::TQelSeal32Basic* element) override;
  bool ZoomDocument(TfrmChild& child, int value, int flags) override;
  bool SaveDocument(TfrmChild& child) override;
  sealmodel::TQelSealObj* PropertyWindowSeal() override;
  bool PropertyWindowOpen() override;
  void RefreshPropertyWindow() override;
  void PressPropertyTextButton() override;
  void UpdatePathPoints(int index) override;
  void ManageFloatingWindows(bool show) override;
  bool RunCommandById(int id) override { return RunCommand(id); }
  bool ClosingAfterStop() const override;
  bool MenuBarFocused() const override;
  framework::TPopupMenu* SealPopup() override;
  framework::TPopupMenu* PagePopup() override;
  framework::TWinControl* StatusBar() override;
  void EnsurePropertyWindow();
  void UpdatePasteActions();
  PaletteSetup MakePaletteSetup();
  // While a document window is maximised the platform shows its caption after the
  // frame's text: " - [caption]" is taken off again.
  std::wstring WithoutMaximisedDocumentName(const std::wstring& text) const;
  void ResumeClientDrawing();

  framework::TActionList* actions_ = nullptr;
  framework::TMainMenu* menu_ = nullptr;
  std::map<int, framework::TAction*> byId_;
  std::map<int, framework::TMenuItem*> menuHeads_;  // by caption entry
  std::wstring programFolder_, languageFile_, languageSetting_;
  TextTables texts_;
  int packCount_ = 0;
  RecentFiles recent_;
  bool inClipboardChain_ = false;
  HWND nextViewer_ = nullptr;
  std::vector<framework::TComponent*> recentParts_;  // its actions and menu items
  StartupSteps steps_{*this};
  TfrmDraw* drawTools_ = nullptr;
};

}  // namespace tessaroxa::designer
