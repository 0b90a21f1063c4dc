// The test automation: when the environment names a folder at start, the main window
// answers WM_COPYDATA requests from a test program (queued answers for its boxes and
// file dialogs, a state report, a picture of itself, the stand-in engraver's hooks).
// Nothing listens otherwise.
#include "common/file_exists_win.h"
#include "common/gdi_holders_win.h"
#include "designer/main_form_win.h"

#include <fstream>
#include <string>
#include <vector>

#include "controls/status_bar_win.h"
#include "designer/automation.h"
#include "designer/child_form_win.h"
#include "designer/main_frame_bars_win.h"
#include "designer/tray_notify_win.h"
#include "framework/application_win.h"
#include "framework/dialogs_win.h"
#include "framework/services_win.h"
#include "imaging/pixvane.h"
#include "sealmodel/attribute_codes.h"
#include "sealmodel/draw_panel_win.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_object_win.h"

namespace tessaroxa::designer {

namespace {

// Uses two passes: the first call, with a null buffer, gets the UTF-8 byte count, and the second
// converts into a string of exactly that size. Empty text returns before any call is made.
std::string Utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), bytes.data(), size,
                      nullptr, nullptr);
  return bytes;
}

bool WriteBytes(const std::wstring& file, const std::string& bytes) {
  // Truncates any file already there; success only means the stream was still good after the
  // write.
  std::ofstream out(file.c_str(), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return out.good();
}

// Joins the values with commas and no spaces, for example {10, -4, 30} gives "10,-4,30".
std::wstring Numbers(std::initializer_list<long long> values) {
  std::wstring text;
  for (long long value : values) text += (text.empty() ? L"" : L",") + std::to_wstring(value);
  return text;
}

std::wstring ScreenRect(HWND window) {
  // Starts zeroed, so a null window reports "0,0,0,0".
  RECT area{};
  if (window) GetWindowRect(window, &area);
  return Numbers({area.left, area.top, area.right, area.bottom});
}

std::wstring Flag(bool value) { return value ? L"1" : L"0"; }

// The stand-in's hooks, looked up in the device library the job compiler loaded: a
// real device library has none, and is never driven from here.
template <typename Hook>
Hook StandInHook(const char* name) {
  // GetModuleHandleW only finds a library that is already loaded and never loads one. Unless the
  // job compiler has loaded Portwire.dll, or if an export is missing, the hook is null and the
  // request fails.
  HMODULE library = GetModuleHandleW(L"Portwire.dll");
  return library ? reinterpret_cast<Hook>(reinterpret_cast<void*>(GetProcAddress(library, name)))
                 : nullptr;
}

using IndexHook = BOOL(WINAPI*)(ULONG);
using BusyHook = BOOL(WINAPI*)(ULONG, ULONG);
using TextHook = LONG(WINAPI*)(ULONG, PCHAR, ULONG);
using SegmentHook = LONG(WINAPI*)(ULONG, PLONG, ULONG);

// Bounds checked against the counts the hooks report before any buffer is sized from them: four
// LONGs per segment, and text bytes plus one for a terminator.
constexpr LONG kMaxSegments = 1 << 20;
constexpr LONG kMaxReceivedText = 1 << 28;

}  // namespace

void TfrmMain::StartAutomationFromEnvironment() {
  wchar_t folder[MAX_PATH] = {};
  // GetEnvironmentVariableW returns 0 when the variable is unset or empty, and returns the needed
  // size when MAX_PATH is too small. Both cases leave automation off, with automation_ null.
  const DWORD length = GetEnvironmentVariableW(kAutomationVariable, folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return;
  // Only an existing folder turns automation on; otherwise AutomationMessage passes over every
  // WM_COPYDATA.
  if (!FolderExists(folder)) return;
  automationFolder_ = folder;
  // The trailing backslash lets file names such as automation.log be appended directly.
  if (automationFolder_.back() != L'\\') automationFolder_ += L'\\';
  // Must exist before the services below are installed, because their lambdas dereference
  // automation_ on every box and dialog.
  automation_ = std::make_unique<AutomationAnswers>();
  // A box or dialog without a queued answer is cancelled and logged: nothing waits for
  // a person.
  framework::SetPromptService([this](HWND, const std::wstring& text, const std::wstring&, UINT) {
    // Each box takes the next queued answer in order; an empty queue yields IDCANCEL, and the box
    // text is logged.
    const std::optional<int> button = automation_->NextPrompt();
    if (!button) AutomationLog(L"box cancelled: " + text);
    return button.value_or(IDCANCEL);
  });
  framework::SetDialogService([this](framework::TCommonDialog& dialog, HWND owner) {
    const bool fileDialog = dialog.Kind() == framework::TDialogKind::Open ||
                            dialog.Kind() == framework::TDialogKind::Save;
    // A colour, font or printer dialog leaves the file answers to the file dialogs.
    const std::optional<std::wstring> file =
        fileDialog ? automation_->NextDialog() : std::optional<std::wstring>{};
    // Colour, font and printer dialogs always end here: they are logged and report cancellation.
    if (!file || !fileDialog) {
      AutomationLog(L"dialog cancelled");
      return false;
    }
    // An empty queued answer cancels the file dialog without a log line.
    if (file->empty()) return false;
    if (*file == kPlatformDialogAnswer) return RunPlatformDialog(dialog, owner);
    // The answer is written both as fileName and as the only entry of files, so readers of either
    // see the same single file.
    auto& open = static_cast<framework::TOpenDialog&>(dialog);
    open.fileName = *file;
    open.files = {*file};
    return true;
  });
  // A test that posted a command too early sees why no window came.
  framework::Application().OnMessageRefused = [this](UINT message, WPARAM wParam) {
    LogRefusedDuringLongStep(message, wParam);
  };
  AutomationLog(L"listening");
}

void TfrmMain::LogRefusedDuringLongStep(UINT message, WPARAM wParam) {
  std::wstring what = L"message " + std::to_wstring(message);
  // A run command is logged by its registered name when FindCommandById knows its id, otherwise by
  // number. For example, an unknown id 4711 logs "command 4711"; any other message is logged by
  // its message number.
  if (message == WM_RUN_COMMAND) {
    const CommandSpec* command = FindCommandById(static_cast<int>(wParam));
    what = L"command " + (command ? WideAscii(command->name) : std::to_wstring(wParam));
  }
  AutomationLog(L"refused during a long step: " + what);
}

void TfrmMain::AutomationLog(const std::wstring& line) {
  // Opens in append mode, writes one UTF-8 line and closes on each call, so each line is written
  // out when the stream closes at the end of that call.
  std::ofstream log((automationFolder_ + L"automation.log").c_str(), std::ios::app);
  log << Utf8(line) << '\n';
}

bool TfrmMain::AutomationMessage(framework::TMessage& message) {
  // Returns true for every WM_COPYDATA while automation is on, even a malformed one; anything else
  // returns false.
  if (message.msg != WM_COPYDATA || !automation_) return false;
  const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(message.lParam);
  // Set before the checks, so each early return replies 0, meaning failure, to the sender.
  message.result = 0;
  // The byte count must be whole wchar_t units, and a non-zero count needs a data pointer. Zero
  // bytes with no data passes and yields empty text.
  if (data == nullptr || data->cbData % sizeof(wchar_t) != 0 || (data->cbData && !data->lpData))
    return true;
  // A kind beyond 32 bits is none of ours, not the kind its low bits name.
  if (data->dwData > UINT32_MAX) return true;
  std::wstring text(static_cast<const wchar_t*>(data->lpData), data->cbData / sizeof(wchar_t));
  // Cuts the text at the first NUL, so a terminator and anything after it are dropped; "ab", NUL,
  // "c" becomes "ab".
  if (const std::size_t end = text.find(L'\0'); end != std::wstring::npos) text.resize(end);
  message.result = ServeAutomationRequest(static_cast<std::uint32_t>(data->dwData), text) ? 1 : 0;
  return true;
}

bool TfrmMain::ServeAutomationRequest(std::uint32_t kind, const std::wstring& text) {
  // The bool returned is the sender's reply, 1 or 0. A kind that matches no case falls out of the
  // switch and is logged below.
  switch (static_cast<AutomationRequest>(kind)) {
    case AutomationRequest::kAnswerPrompt: {
      const std::optional<int> button = ParsePromptAnswer(text);
      if (button) automation_->QueuePrompt(*button);
      // Text that ParsePromptAnswer rejects queues nothing and replies 0.
      return button.has_value();
    }
    case AutomationRequest::kAnswerDialog:
      // Any text is queued, even empty text, which later cancels the file dialog that takes it.
      automation_->QueueDialog(text);
      return true;
    case AutomationRequest::kStateReport:
      // The text is the output path; an empty one is refused before anything is written.
      return !text.empty() && WriteBytes(text, Utf8(AutomationState()));
    case AutomationRequest::kScreenshot:
      return !text.empty() && WriteMainWindowPng(text);
    case AutomationRequest::kStandIn:
      return RunStandInHook(text);
  }
  AutomationLog(L"unknown request " + std::to_wstring(kind));
  return false;
}

std::wstring TfrmMain::AutomationState() const {
  // "ready" is 1 only while steps_ has nothing pending.
  std::wstring state = StateLine(L"ready", Flag(steps_.Pending() == 0));
  // Answered inside a long step too: a command posted while this says 1 is refused.
  state += StateLine(L"longStep", Flag(framework::Application().InLongStep()));
  state += StateLine(L"documents", std::to_wstring(MDIChildCount()));
  TfrmChild* child = ActiveDocument();
  // Always present, empty with no active document. The page and element lines below appear only
  // when a document is active, so a reader must allow for missing keys.
  state += StateLine(L"active.caption", child ? child->Text() : L"");
  if (child) {
    sealmodel::TQelDrawPanel* page = child->Page();
    state += StateLine(L"active.modified", Flag(page->Modified()));
    state += StateLine(L"active.selected", std::to_wstring(page->SelectedCount()));
    // ClientToScreen of (0,0) gives the page's client top-left corner in screen coordinates.
    POINT origin{0, 0};
    ::ClientToScreen(page->Handle(), &origin);
    state += StateLine(L"page.window", ScreenRect(page->Handle()));
    state += StateLine(L"page.origin", Numbers({origin.x, origin.y}));
    wchar_t ppm[32] = {};
    // Written with six fixed decimals into a 32-character buffer.
    swprintf(ppm, 32, L"%.6f", page->PixelsPerMm());
    state += StateLine(L"page.pixelsPerMm", ppm);
    state += StateLine(L"page.toolMode", std::to_wstring(page->ToolMode()));
    state += StateLine(L"page.enabled", Flag(page->Enabled()));
    state += StateLine(L"active.canUndo", Flag(page->CanUndoRedo(false)));
    sealmodel::TQelSeal32Basic* element = page->CurrentElement();
    state += StateLine(L"element.font", element ? element->GetString(sealmodel::acFontName) : L"");
    state +=
        StateLine(L"element.styleWord",
                  element ? std::to_wstring(element->GetInteger(sealmodel::acStyleWord)) : L"");
    const sealmodel::TQelSealObj* seal = page->CurrentSeal();
    const sealmodel::TQelSeal32Basic* sealElement = seal ? seal->CurrentElement() : nullptr;
    state += StateLine(L"page.element", sealElement ? std::to_wstring(sealElement->Kind()) : L"");
  }
  if (bars_) {
    // A box that is missing or whose window is not yet created reports "0,0,0,0" through
    // ScreenRect's null case.
    const auto boxRect = [](framework::TWinControl* box) {
      return ScreenRect(box && box->HandleAllocated() ? box->Handle() : nullptr);
    };
    state += StateLine(L"bars.dispBox", boxRect(bars_->dispBox));
    state += StateLine(L"bars.fontBox", boxRect(bars_->fontBox));
    state += StateLine(L"bars.lineBox", boxRect(bars_->lineBox));
  }
  if (bars_ && bars_->sBar) {
    controls::TQelUnicodeStatusBar& bar = *bars_->sBar;
    state +=
        StateLine(L"statusbar.window", ScreenRect(bar.HandleAllocated() ? bar.Handle() : nullptr));
    state += StateLine(L"statusbar.visible", Flag(bar.Visible()));
    state += StateLine(L"statusbar.position", Numbers({bar.XPosition(), bar.YPosition()}));
    state += StateLine(L"statusbar.selectionSize", Numbers({bar.HorzSize(), bar.VertSize()}));
    state += StateLine(L"statusbar.paperSize", Numbers({bar.PaperHSize(), bar.PaperVSize()}));
    state += StateLine(L"statusbar.modified", Flag(bar.FileModified()));
    state += StateLine(L"statusbar.progress",
                       Numbers({bar.ProgressBar(), bar.PrgBarPosition(), bar.PrgBarMax()}));
  }
  state += StateLine(L"tray.visible", Flag(trayNotify_->Visible()));
  state += StateLine(L"tray.info", trayNotify_->Info());
  state += StateLine(L"tray.balloon", Flag(trayNotify_->Balloon()));
  state += StateLine(L"tray.hint", trayNotify_->Hint());
  framework::TAction* pause = ActionByName("AtnPause");
  state += StateLine(L"pause.caption", pause->Caption());
  state += StateLine(L"pause.image", std::to_wstring(pause->ImageIndex()));
  // Lists the names of the engrave-category commands whose actions are enabled, comma-separated in
  // AllCommands order; the list is empty when none are enabled.
  std::wstring enabled;
  for (const CommandSpec& command : AllCommands())
    if (command.category == CommandCategory::kEngrave && ActionById(command.id)->Enabled())
      enabled += (enabled.empty() ? L"" : L",") + WideAscii(command.name);
  state += StateLine(L"engrave.enabled", enabled);
  return state;
}

// What the screen shows of the main window, as a PNG.
bool TfrmMain::WriteMainWindowPng(const std::wstring& file) {
  // Repaints the window and all its children now and flushes GDI, so the copy taken from the
  // screen below shows the current content.
  RedrawWindow(Handle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
  GdiFlush();
  RECT area{};
  GetWindowRect(Handle(), &area);
  const int width = area.right - area.left, height = area.bottom - area.top;
  // A window with no area, such as one of zero size, gives no picture.
  if (width <= 0 || height <= 0) return false;
  const WindowDC screen;
  const OwnedGdi<HBITMAP> bitmap(CreateCompatibleBitmap(screen.get(), width, height));
  {
    const MemoryDC memory(screen.get());
    const DcSelection shot_in(memory.get(), bitmap.get());
    // Copies the window's rectangle from the screen itself, so whatever covers the window on
    // screen is in the picture. The block ends the memory DC and its selection before the bitmap
    // is saved.
    BitBlt(memory.get(), 0, 0, width, height, screen.get(), area.left, area.top, SRCCOPY);
  }
  // Success needs a created bitmap and a zero return from SaveToFileAsAnyImage.
  return bitmap && SaveToFileAsAnyImage(file.c_str(), bitmap.get(), 96, false) == 0;
}

bool TfrmMain::RunStandInHook(const std::wstring& text) {
  // Text that ParseStandInRequest cannot read fails without calling any hook.
  const std::optional<StandInRequest> request = ParseStandInRequest(text);
  if (!request) return false;
  using Kind = StandInRequest::Kind;
  switch (request->kind) {
    case Kind::kAttach:
    case Kind::kDetach: {
      // Attach and detach take the same signature, so only the export name depends on the kind.
      const auto hook = StandInHook<IndexHook>(request->kind == Kind::kAttach ? "PortwireAttach"
                                                                              : "PortwireDetach");
      return hook && hook(request->index);
    }
    case Kind::kHoldBusy: {
      const auto hook = StandInHook<BusyHook>("PortwireHoldBusy");
      return hook && hook(request->index, request->polls);
    }
    case Kind::kReceived: {
      const auto hook = StandInHook<TextHook>("PortwireReceivedText");
      if (!hook) return false;
      // The first call, with a null buffer, asks for the length. The second call fills a buffer
      // one byte longer, leaving room for a terminator.
      const LONG count = hook(request->index, nullptr, 0);
      if (count < 0 || count > kMaxReceivedText) return false;
      std::string received(static_cast<size_t>(count) + 1, '\0');
      const LONG again = hook(request->index, received.data(), static_cast<ULONG>(received.size()));
      // Detached (or out of memory) between the two calls: nothing to write.
      if (again < 0) return false;
      // Keeps at most the first call's length even if the text grew between the calls. For
      // example, count 5 with again 8 keeps 5 bytes.
      received.resize(static_cast<size_t>(std::min(again, count)));
      return WriteBytes(request->file, received);
    }
    case Kind::kSegments: {
      const auto hook = StandInHook<SegmentHook>("PortwireLaserSegments");
      if (!hook) return false;
      const LONG count = hook(request->index, nullptr, 0);
      if (count < 0 || count > kMaxSegments) return false;
      // Four values per segment plus four to spare. The second call is given the count of
      // segments, not of values, as its capacity.
      std::vector<LONG> values(static_cast<size_t>(count) * 4 + 4);
      const LONG again = hook(request->index, values.data(), static_cast<ULONG>(count));
      std::string lines;
      // Writes one line of four space-separated values per segment, for no more than the first
      // count. A negative second answer runs the loop zero times.
      for (LONG n = 0; n < std::min(again, count); ++n)
        lines += std::to_string(values[n * 4]) + ' ' + std::to_string(values[n * 4 + 1]) + ' ' +
                 std::to_string(values[n * 4 + 2]) + ' ' + std::to_string(values[n * 4 + 3]) + '\n';
      // A negative second answer fails without writing the file.
      return again >= 0 && WriteBytes(request->file, lines);
    }
  }
  // Reached only for a kind that no case covers; such a request fails.
  return false;
}

}  // namespace tessaroxa::designer
