// The main window's deferred start-up steps, run once from the first idle, and the
// hand-over of a document from a second instance. Platform-free: the window does the
// work through StartupHost.
#pragma once

#include <string>
#include <vector>

namespace tessaroxa::designer {

// Bits of the pending-steps set (the main window's Tag).
enum StartupStep : unsigned {
  ssStarting = 1,
  ssOpenPending = 2,
  ssNewDocument = 4,
  ssCloseSplash = 8,
  ssShowDrawTools = 0x10,
};

class StartupHost {
 public:
  virtual ~StartupHost() = default;
  virtual bool FileExists(const std::wstring& path) const = 0;
  virtual void CloseSplash() = 0;
  virtual void OpenListedDocument(const std::wstring& path) = 0;
  virtual void NewDocument() = 0;
  virtual void ShowDrawTools() = 0;
  virtual void SetCaption(const std::wstring& caption) = 0;
  // Restored when minimised, else brought to the foreground.
  virtual void BringForward() = 0;
};

inline constexpr wchar_t kApplicationTitle[] = L"Tessaroxa 15.JW";
// A handed path is taken from the window text, at most this long.
inline constexpr size_t kMaxHandedPath = 260;

class StartupSteps {
 public:
  explicit StartupSteps(StartupHost& host) : host_(host) {}

  unsigned Pending() const { return steps_; }
  bool Starting() const { return (steps_ & ssStarting) != 0; }
  const std::wstring& PendingDocument() const { return pending_; }
  void SetPendingDocument(const std::wstring& path) { pending_ = path; }

  void FormCreated();  // the steps are pending from now
  void FormShown();    // decides between the pending document and a blank one
  void Idle();         // runs the steps once, in the order 8, 2, 4, $10

  // A second instance set the window text to `window_text` and sent the hand-over
  // message. The caption always returns to the title; a hand-over while starting is
  // kept and opened once the start-up steps have run.
  void TakeHandedDocument(const std::wstring& window_text);

 private:
  StartupHost& host_;
  unsigned steps_ = 0;
  std::wstring pending_;
  std::vector<std::wstring> handed_while_starting_;
};

// The document named by a command line: parameter 1, or parameters 1 and 2 joined by a
// blank when the first has no extension (a path with one blank, unquoted).
std::wstring CommandLineDocument(const std::vector<std::wstring>& parameters);

}  // namespace tessaroxa::designer
