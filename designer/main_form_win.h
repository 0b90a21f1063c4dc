// The designer's main window: the MDI frame that holds the documents, under the class
// name other programs look for (a second instance hands its document to it). Its
// actions and menus come from the command table and its texts from the language pack;
// each command group has its handler in a main_form_<group>_win.cpp of its own.
#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "designer/automation.h"
#include "designer/command_table.h"
#include "designer/document_host_win.h"
#include "designer/draw_form_win.h"
#include "designer/engrave_plugin.h"
#include "designer/engrave_status.h"
#include "designer/file_command_scopes_win.h"
#include "designer/file_routes.h"
#include "designer/language_pack.h"
#include "designer/maker_contact.h"
#include "designer/print_form_win.h"
#include "designer/recent_files.h"
#include "designer/settings_store.h"
#include "designer/startup_steps.h"
#include "framework/actions_win.h"
#include "framework/controls_win.h"
#include "framework/menus_win.h"
#include "framework/stream.h"
#include "framework/timer_win.h"
#include "jobcompiler/system_params.h"
#include "sealmodel/document_format.h"

namespace tessaroxa::controls {
class TQelRuler;
class TQelView;
}
namespace tessaroxa::sealmodel {
class TQelDrawPanel;
struct SaveOutcome;
enum class NotADocument;
}

namespace tessaroxa::designer {

struct FrameBars;

// What the frame reads of the active document window: its page, rulers and scroll box.
struct ActiveDocumentView {
  framework::TCustomForm* window = nullptr;
  sealmodel::TQelDrawPanel* page = nullptr;
  controls::TQelRuler* hRuler = nullptr;
  controls::TQelRuler* vRuler = nullptr;
  framework::TWinControl* box = nullptr;
};

inline constexpr wchar_t kMainWindowClass[] = L"TfrmMain";
// WParam = a command id: runs the command as its menu item would; the result is 1 when
// it ran, 0 when the id names no command or the command is disabled.
inline constexpr UINT WM_RUN_COMMAND = WM_APP + 0x137;
// The splash's last progress text: shown, then the splash closes.
inline constexpr int kSplashClose = 11;

class TfrmChild;
class TTrayNotify;
class FrameEditorHost;

class TfrmMain : public framework::TCustomForm,
                 private StartupHost,
                 private DocumentHost,
                 private PrintHost {
 public:
  explicit TfrmMain(framework::TComponent* owner);
  ~TfrmMain() override;

  // Captions and hints of every action and menu from the pack's tables.
  void ApplyLanguage(const TextTables& texts);

  // The Language menu: one entry per named pack of "Languages\" in `programFolder`,
  // by file name; the entry of `packFile` is checked, or DefLang when no pack is saved.
  void InitLanguages(const std::wstring& programFolder, const std::wstring& packFile,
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
  // The active window when it is untouched (no visible seal, nothing to undo or redo),
  // with the caption; otherwise a new window.
  TfrmChild* DocumentWindowFor(const std::wstring& caption);
  // A page document, or a seal file in a new document; nothing for a refused file, which
  // one box has said why and which leaves the windows as they were.
  TfrmChild* OpenDocument(const std::wstring& file);
  TfrmChild* OpenPictureAsDocument(const std::wstring& file);
  // Opens a file as `command` routes it.
  TfrmChild* OpenFile(OpenCommand command, const std::wstring& path);
  // Saves `sender` (the active window when none); true only when the file was written.
  bool FileSaveExecute(TfrmChild* sender);
  bool FileSaveAsExecute(TfrmChild* window);
  // A double click on the frame's background.
  void FormDblClick();
  void WMDropFiles(HDROP drop);
  // The drawing-tool palette: closed when open, else opened at the top left of the MDI
  // client. DrawTools is checked while it exists.
  void ToggleDrawTools();
  TfrmDraw* DrawToolsForm() const { return drawTools_; }

  StartupSteps& Steps() { return steps_; }
  // Once FormDestroy has run: the window answers every hand-over as closing through its
  // destruction too, when the form's own handler is already gone.
  void AnswerHandOversAsClosing();

  // ---- the frame (main_frame_*_win.cpp) ----
  FrameBars& Bars() const { return *bars_; }
  // Sizes the bars to the texts; the first run also fills the boxes and loads the
  // program's own fonts.
  void LayoutBars(bool first);
  void tlPnlResize();
  void SysBarVisibleChanged();
  void MBarEnterMenuLoop();
  // The showing of the frame while it starts: boxes, tool bar, and the start-up steps.
  void FormShow();
  // Idle: the system bar, the key lamps, the status-bar values and the ruler markers.
  void FrameIdle();
  void LoadPrivateFonts(bool load);
  // The face names the program's own font files added.
  const std::vector<std::wstring>& PrivateFontNames() const { return privateFontNames_; }
  void RefillFontBox();
  void FontBoxChange(framework::TControl* box);
  void DispBoxChange();
  int DispBoxZoom() const;
  // Floating tool windows are never hidden, only moved off the screen and back.
  bool ShowFloatingWindows(bool show, bool alsoMainForm);
  void MoveFloatingWindowAside(framework::TCustomForm* form, bool show);
  void ManageFloatingWindows(bool show) override;
  void DockFloatingWindow(framework::TCustomForm* form, int flags);
  void ApplicationActivate();
  void ApplicationDeactivate();
  void UpdatePasteActions();
  void SetPagesDoubleBuffered(bool value);
  // The property window, forgotten when it goes (the palette is DrawToolsForm).
  void SetPropertyWindow(framework::TCustomForm* form);
  framework::TCustomForm* PropertyWindow() const { return propertyWindow_; }

  // The active document window's page, rulers and scroll box (all empty without one).
  ActiveDocumentView ActiveDocumentParts() const;
  // value: a zoom in percent (25 to 1000), 1 the page width, 2 its height, 0 the
  // selection; flags bit 0 zooms about the mouse, bit 1 shows the zoom in the zoom box.
  // False, changing nothing, for a value it refuses (main_form_view_win.cpp).
  bool ZoomDocument(TfrmChild& child, int value, int flags) override;
  // The print window and the notification icon as the floating-window handling asks
  // for them; tests stand in for the icon.
  virtual bool IsPrintWindow(const framework::TCustomForm* form) const;
  virtual bool TrayAllowsPopup() const;
  virtual bool PointerOnTrayIcon() const;
  // The notification-area icon, shown while an engraver is connected.
  TTrayNotify* TrayNotify() const { return trayNotify_; }

  // Start-up progress on the splash, by text index (kSplashClose closes it), with the
  // file it names or empty.
  std::function<void(int index, const std::wstring& text)> OnSplashProgress;

  // --- Start-up and exit (main_form_startup_win.cpp). ---
  struct StartupInputs {
    std::wstring programFolder;
    std::wstring packFile;  // resolved and found complete before the window
    TextTables texts;        // its tables
    std::wstring commandLineDocument;
    UINT instanceMessage = 0;  // the single-instance message of the application window
  };
  // The creation sequence: subclasses, dropped files, the clipboard chain, the
  // settings file, the texts and the Language menu; the engraver is linked last.
  void FormCreate(const StartupInputs& inputs);
  // The settings file is written, the chain left, the window procedures restored.
  void FormDestroy();
  // The plug-in's options and the settings file with the recent files, as at exit.
  void SaveSettings();
  void AppIdle();
  // The job compiler the window talks to; without one (tests) there is no engraver.
  void SetEngraverControl(jobcompiler::ControlSurface* engraver) { engraver_ = engraver; }
  // From now on the job compiler posts its status reports to this window.
  void LinkToEngraver();
  // The engraving plug-in; without one (tests) the engrave dialogs open nothing.
  void SetEngravePlugin(EngravePlugin* plugin) { plugin_ = plugin; }
  // The Engrave menu's commands by tag, and the notification icon's double click
  // (main_form_engrave_win.cpp).
  void AtnEngraveExecute(int tag);
  void TrayNotifyDblClick();
  // The pack's pause entry: pause, resume and start captions.
  PauseCaptions GPauseCaptions() const;
  // The test automation (main_form_automation_win.cpp): when the environment names a
  // folder, boxes and file dialogs take queued answers and WM_COPYDATA requests are
  // served (docs/automation.md).
  void StartAutomationFromEnvironment();
  std::wstring AutomationState() const;

  // --- The settings file (main_form_options_win.cpp). ---
  // The maker's file of `programFolder` gives the mail address and home page first, so
  // that the first start can fall back to that page.
  void LoadRunOptions(const std::wstring& programFolder);
  // The status bar's mail and home-page panes; the Help commands follow them.
  void SetMakerContact(const MakerContact& contact);
  void SaveRunOptions();
  HBITMAP Wallpaper() const { return wallpaper_; }

  // --- Closing while the engraver transmits (main_form_close_win.cpp). ---
  void SharedTimerTick();
  void FinishClosing();
  bool ClosingForJob() const;
  const framework::TTimer* SharedTimer() const { return sharedTimer_; }

  // --- The platform windows' procedures (main_form_subclass_win.cpp). ---
  void InstallSubclasses(UINT instanceMessage);
  void RemoveSubclasses();

  // Pop1 .. Pop5 (main_form_popups_win.cpp).
  framework::TPopupMenu* PopupMenu(std::string_view name) const;

 protected:
  void CreateParams(framework::TCreateParams& params) override;
  void WndProc(framework::TMessage& message) override;
  void Notification(framework::TComponent* component, framework::TOperation operation) override;

 private:
  friend struct FormSubclasses;
  class Closing;  // the close wait's host (main_form_close_win.h)

  void CreateActions();
  void CreateMenus();
  void AddCommandItems(framework::TMenu* owner, framework::TMenuItem* parent,
                       std::span<const std::string_view> names);
  void Splash(int index, const std::wstring& text = {});
  bool Checked(std::string_view command) const;
  void ApplyDrawQuality(int quality);
  void CreateSharedTimer();
  void FormCloseQuery(bool& can_close);
  // WM_QUERYENDSESSION and WM_ENDSESSION (main_form_startup_win.cpp).
  LRESULT QueryEndSession();
  void EndSession(bool ending);
  void EngraverStatusReport(WPARAM kind, LPARAM value);
  void InstallLanguagePack();
  void SetEditShortcuts(framework::TShortCut undo, framework::TShortCut copy,
                        framework::TShortCut cut, framework::TShortCut paste,
                        framework::TShortCut del);
  // The device status report, the icon hidden by the close wait, the engrave actions'
  // enabled state, and the files the open document windows show.
  void EngraverStatus(std::int32_t kind, std::intptr_t value);
  // The box that says why a compile or a laser-path file gave no job, once.
  void SayWhyNoJob(std::intptr_t reason);
  void HideTrayIcon();
  void UpdateEngraveActions();
  std::vector<std::wstring> OpenDocumentPaths() const;

  void Execute(const CommandSpec& command);
  void WindowCommand(const CommandSpec& command);
  // --- File commands (main_form_file_win.cpp). ---
  void FileCommand(const CommandSpec& command);
  void FileNewExecute(int tag);
  void FileOpenExecute(int tag);
  void CloseAllDocuments();
  void OpenRecentFile(const std::wstring& caption);
  void FileOpenTemplateExecute();
  void FileSaveAsImageExecute();
  void FileSaveAsTemplateExecute();
  void FilePageSetupExecute();
  void ShowPrintWindow(bool quickPreview);
  bool FinishSave(TfrmChild& child, const std::wstring& name,
                  const sealmodel::SaveOutcome& outcome);
  void ReportWriteFailure(const std::wstring& name, const sealmodel::SaveOutcome& outcome);
  void AddSealToLibrary(sealmodel::TQelSealObj& seal);
  TfrmChild* OpenDocumentFile(const std::wstring& file, sealmodel::NotADocument notADocument);
  TfrmChild* LoadValidatedDocument(const std::wstring& file, framework::TMemoryStream& stream,
                                   const sealmodel::SealFileHeader& header);
  // A window from DocumentWindowFor whose file then did not load: the reused active
  // window gets `activeCaption` back, a window made for the file goes.
  void GiveBackDocumentWindow(TfrmChild& child, TfrmChild* active,
                              const std::wstring& activeCaption);
  TfrmChild* OpenSealAsDocument(const std::wstring& file);
  static std::wstring GetImageFilterText(int mask);
  std::wstring CommandTitle(std::string_view name) const;
  std::wstring ProgramSubfolder(const wchar_t* name) const;
  void RepaintClient();
  void EnableActionList(bool value, std::span<const std::string_view> names);
  void RepaintBars();
  bool IsActiveDocument(const TfrmChild& child) const;
  bool popupsAutomatic_ = true;
  // --- PrintHost: what the print window asks of the main window (main_form_print_win.cpp).
  const TextTables& PackTexts() const override { return texts_; }
  controls::TQelUnicodeStatusBar* LendStatusBar() override;
  void ReturnStatusBar(controls::TQelUnicodeStatusBar& bar) override;
  void ShowFrameWindows(bool show, bool alsoMainForm) override;
  void ShowFrame() override { Show(); }
  bool SmartFloatingWindows() const override { return Checked("SmartFloatWnd"); }
  void LockTaskbarDrawing(int lock) override;
  void ShowAboutBox(HWND owner) override;
  void ShowHelpPage(HWND owner, int topic) override;
  bool PrintOptionsDialog(HWND owner, std::uint32_t& options) override;
  void StatusBarPrintNow();
  // --- Edit and arrange commands (main_form_edit_win.cpp). ---
  void EditCommand(const CommandSpec& command);
  // Each runs its page operation by the command's tag; nothing without a document.
  void EditUndoExecute(const CommandSpec& command);
  void al_CenterExecute(const CommandSpec& command);
  void EditSetColorExecute();
  // The platform's colour dialog; the given colour when it is cancelled.
  framework::TColor PickColor(framework::TColor color);
  // --- Settings and view commands (main_form_view_win.cpp). ---
  void ViewCommand(const CommandSpec& command);
  void ClassicQualityExecute(const CommandSpec& command);
  // Tags 0 to 3; the pages draw again only when quality or smoothing changed.
  void SetDrawQuality(int tag);
  void FitPageWidthExecute(const CommandSpec& command);
  void ViewMenuExecute();
  void ViewHorzScrollBarExecute();
  void ViewVertScrollBarExecute();
  void ToggleScrollBars(bool horizontal);
  void ViewFullScreenExecute();
  // Grid (11), rulers (12) or page view (13) on every document.
  void ApplyPageView(int tag, bool checked);
  void SwitchLibraryTab(std::uint8_t tab, bool down);
  // A page-bar tab or button pressed: a library panel, the hand tool, the property
  // window or the full screen.
  void PageBarBtnClick(std::uint8_t item, bool down);
  // The MDI client stops drawing while documents change; WM_MDIREDRAW resumes it.
  void FreezeClient();
  // --- Tools, help, library and drawing-tool commands (main_form_tools_win.cpp). ---
  void ToolsCommand(const CommandSpec& command);
  void HandDragExecute(const CommandSpec& command);
  // The installed printer's horizontal resolution; none without a printer.
  std::optional<int> PrinterDpi() const;
  void SendToOffice(TfrmChild& child, int tag);
  void ExportImageExecute();
  void InstallFontExecute();
  // The property window through the factory its code registers (tool_services_win.h).
  void WallPaperExecute();
  // What HelpMailTo or HelpHomePage hands the shell: the status bar's address, when the
  // shell may open it (maker_contact.h).
  std::optional<std::wstring> HelpAddress(std::string_view command) const;
  void WireHelpAddresses();
  void HelpPayExecute(const CommandSpec& command);
  void Null_01Execute(const CommandSpec& command);
  // --- The library panel (main_form_library_win.cpp). ---
  void WireLibraryPanel();
  void SelLineExecute(const CommandSpec& command);
  void ImportLibraryFiles(const CommandSpec& command);
  void ExportLibraryItem();
  void DirviewObjDblClk(controls::TQelView* item);
  void FileviewObjDblClk(controls::TQelView* item);
  void FileviewFocus();
  void FileviewScrollBarClick(std::uint8_t button);
  void FileviewObjDrag(HWND target, POINT point);
  void FileviewObjDrop(controls::TQelView* item, HWND target, POINT point);
  sealmodel::TQelDrawPanel* PageOfWindow(HWND window) const;
  // --- Engraving commands (main_form_engrave_win.cpp). ---
  void EngraveCommand(const CommandSpec& command);
  void EngraveSelection();
  void EngraveAnyFile();
  void EngraverSettingDialog();
  void InstallEngravePlugin();
  void AskAndSet(int boxEntry, std::int32_t code, std::intptr_t value);
  std::intptr_t Query(std::int32_t code) const;
  void SetParam(std::int32_t code, std::intptr_t value);
  LRESULT WMRenderForEngrave(WPARAM bitmapVariable, LPARAM dpi);
  // The plug-in's render request and the progress protocol; false for other messages.
  bool EngraveMessage(framework::TMessage& message);
  void PassDialogTexts(const TextTables& texts);
  EngravePlugin* plugin_ = nullptr;
  // --- The test automation (main_form_automation_win.cpp). ---
  bool AutomationMessage(framework::TMessage& message);
  bool ServeAutomationRequest(std::uint32_t kind, const std::wstring& text);
  bool WriteMainWindowPng(const std::wstring& file);
  bool RunStandInHook(const std::wstring& text);
  void AutomationLog(const std::wstring& line);
  void LogRefusedDuringLongStep(UINT message, WPARAM wParam);
  std::unique_ptr<AutomationAnswers> automation_;
  std::wstring automationFolder_;
  framework::TAction* AddLanguageAction(const std::wstring& file);
  void RebuildRecentMenu();
  void ClipboardChainChanged(HWND removed, HWND next);
  void SwitchLanguage(framework::TAction* chosen, const std::wstring& candidate);
  void RunWindowCommand(const CommandSpec& command);
  // The frame's controls, menus and pictures (main_frame_bars_win.cpp and beside it).
  void CreateFrameBars();
  void CreatePopupMenus();
  void CreateTrayIcon();
  void LoadPictureLists();
  void DrawMenuItems();
  void ApplyFrameTexts(const TextTables& texts);
  void RunNamed(std::string_view name);
  std::vector<framework::TCustomForm*> FloatingForms() const;

  // StartupHost: documents, the palette and the hand-over's window moves.
  bool FileExists(const std::wstring& path) const override;
  DocumentRefusal CheckOnDisk(const std::wstring& path) const override;
  void CloseSplash() override;
  void OpenListedDocument(const std::wstring& path) override;
  void SayRefused(const std::wstring& path, const DocumentRefusal& refusal) override;
  // A second instance's document, in a message of its own or in the window text
  // (main_form_handover_win.cpp).
  bool HandOverMessage(framework::TMessage& message);
  void NewDocument() override;
  void ShowDrawTools() override;
  void SetCaption(const std::wstring& caption) override;
  void BringForward() override;
  bool ClosingForGood() const override;

  // DocumentHost.
  void DocumentActivated(TfrmChild& child) override;
  void DocumentClosed(TfrmChild& child) override;
  bool SyncPropertyWindow() override;
  void SyncUndoActions() override;
  void SyncToolState() override;
  void SyncSelectionActions() override;
  void SyncFileActions() override;
  void ApplyToolDefaults(sealmodel::TQelSeal32Basic* element) override;
  bool SaveDocument(TfrmChild& child) override;
  sealmodel::TQelSealObj* PropertyWindowSeal() override;
  bool PropertyWindowOpen() override;
  void RefreshPropertyWindow() override;
  void PressPropertyTextButton() override;
  void UpdatePathPoints(int index) override;
  bool RunCommandById(int id) override { return RunCommand(id); }
  bool ClosingAfterStop() const override;
  bool MenuBarFocused() const override;
  framework::TPopupMenu* SealPopup() override;
  framework::TPopupMenu* PagePopup() override;
  framework::TWinControl* StatusBar() override;
  void EnsurePropertyWindow();
  // PropertyWnd's check mark and page-bar button 3 follow whether the window is open.
  void ShowPropertyWindowState(bool open);
  PaletteSetup MakePaletteSetup();
  // While a document window is maximised the platform shows its caption after the
  // frame's text: " - [caption]" is taken off again.
  std::wstring WithoutMaximisedDocumentName(const std::wstring& text) const;
  void ResumeClientDrawing();
  void ResumeDrawingAfterZoom();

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
  std::unique_ptr<FrameBars> bars_;
  bool barsLaidOut_ = false;
  bool fontsLoaded_ = false;
  std::vector<std::wstring> privateFontNames_;
  TfrmDraw* drawTools_ = nullptr;
  framework::TCustomForm* propertyWindow_ = nullptr;
  std::unique_ptr<FrameEditorHost> editorHost_;
  jobcompiler::ControlSurface* engraver_ = nullptr;
  framework::TTimer* sharedTimer_ = nullptr;
  std::unique_ptr<Closing> closing_;
  // The close's questions were answered: the window goes.
  bool closedForGood_ = false;
  HBITMAP wallpaper_ = nullptr;
  TTrayNotify* trayNotify_ = nullptr;
  NoJobReports noJobReports_;
};

}  // namespace tessaroxa::designer
