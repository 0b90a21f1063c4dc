// The designer's main window: the MDI frame that holds the documents, under the class
// name other programs look for (a second instance hands its document to it). Its
// actions and menus come from the command table and its texts from the language pack;
// the commands later parts handle are seams that do nothing yet.
#pragma once

#include <windows.h>

#include <functional>
#include <map>
#include <string>

#include "designer/command_table.h"
#include "designer/language_pack.h"
#include "designer/startup_steps.h"
#include "framework/actions_win.h"
#include "framework/controls_win.h"
#include "framework/menus_win.h"

namespace tessaroxa::designer {

inline constexpr wchar_t kMainWindowClass[] = L"TfrmMain";
// WParam = a command id: runs the command as its menu item would; the result is 1 when
// it ran, 0 when the id names no command or the command is disabled.
inline constexpr UINT WM_RUN_COMMAND = WM_APP + 0x137;

class TfrmMain : public framework::TCustomForm, private StartupHost {
 public:
  explicit TfrmMain(framework::TComponent* owner);

  // Captions and hints of every action and menu from the pack's tables.
  void ApplyLanguage(const TextTables& texts);

  framework::TAction* ActionById(int id) const;
  framework::TAction* ActionByName(std::string_view name) const;
  framework::TMainMenu* MainMenu() const { return menu_; }
  bool RunCommand(int id);

  StartupSteps& Steps() { return steps_; }
  // The start-up steps run from the first idle; the splash is the program's to close.
  void RunIdleSteps() { steps_.Idle(); }
  std::function<void()> OnCloseSplash;

 protected:
  void CreateParams(framework::TCreateParams& params) override;
  void WndProc(framework::TMessage& message) override;

 private:
  void CreateActions();
  void CreateMenus();
  void Execute(const CommandSpec& command);
  void RunWindowCommand(const CommandSpec& command);

  // StartupHost: documents, the palette and the hand-over's window moves.
  bool FileExists(const std::wstring& path) const override;
  void CloseSplash() override;
  void OpenDocument(const std::wstring& path) override;
  void NewDocument() override;
  void ShowDrawTools() override;
  void SetCaption(const std::wstring& caption) override;
  void BringForward() override;

  framework::TActionList* actions_ = nullptr;
  framework::TMainMenu* menu_ = nullptr;
  std::map<int, framework::TAction*> byId_;
  std::map<int, framework::TMenuItem*> menuHeads_;  // by caption entry
  StartupSteps steps_{*this};
};

}  // namespace tessaroxa::designer
