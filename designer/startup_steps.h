// The main window's deferred start-up steps, run once from the first idle, and the
// documents handed over by second instances, kept in a queue and opened in the order
// they arrived. Platform-free: the window does the work through StartupHost.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "designer/handed_documents.h"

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
  // What the disk says of a path whose text is acceptable: kNone, kFolder or kMissing.
  virtual DocumentRefusal CheckOnDisk(const std::wstring& path) const = 0;
  virtual void CloseSplash() = 0;
  // A document that does not open is said by the reader.
  virtual void OpenListedDocument(const std::wstring& path) = 0;
  // One box: the document was refused before it was opened, and why.
  virtual void SayRefused(const std::wstring& path, const DocumentRefusal& refusal) = 0;
  virtual void NewDocument() = 0;
  virtual void ShowDrawTools() = 0;
  virtual void SetCaption(const std::wstring& caption) = 0;
  // Restored when minimised, else brought to the foreground.
  virtual void BringForward() = 0;
  // The window is closing for good: what is handed over now would never open.
  virtual bool ClosingForGood() const = 0;
};

inline constexpr wchar_t kApplicationTitle[] = L"Tessaroxa 15.JW";

class StartupSteps {
 public:
  explicit StartupSteps(StartupHost& host) : host_(host) {}

  unsigned Pending() const { return steps_; }
  bool Starting() const { return (steps_ & ssStarting) != 0; }
  const std::wstring& PendingDocument() const { return pending_; }
  void SetPendingDocument(const std::wstring& path) { pending_ = path; }

  void FormCreated();  // the steps are pending from now
  void FormShown();    // decides between the pending document and a blank one
  // Runs the steps once, in the order 8, 2, 4, $10, then the handed documents.
  void Idle();

  // The command line's document at start. A refused one is said once the start-up
  // steps have run, which then go on as without it.
  void TakeCommandLineDocument(const std::wstring& path);

  // A second instance's document, queued to open at the next idle moment (after the
  // start-up steps while starting); a refused one is queued to be said there. A path
  // that names no document only brings the window forward. A closing window takes
  // nothing and moves nothing.
  HandOverReply TakeHandedDocument(const std::wstring& path);
  // The older form: the second instance set the window text to its path and sent the
  // hand-over message. The caption returns to the title.
  HandOverReply TakeHandedWindowText(const std::wstring& window_text);

  // The handed documents not yet opened or said, in the order they arrived.
  std::vector<std::wstring> QueuedDocuments() const;
  // Empties the queue at the end: the documents that were taken but never opened, for
  // the next instance. The refused ones go: their second starts were told.
  std::vector<std::wstring> TakeUnopenedDocuments();

 private:
  struct Handed {
    std::wstring path;
    DocumentRefusal refusal;
  };
  DocumentRefusal Check(const std::wstring& path) const;
  void RunStartupSteps();
  void RunQueue();

  StartupHost& host_;
  unsigned steps_ = 0;
  std::wstring pending_;
  std::deque<Handed> queue_;
  bool runningQueue_ = false;
  bool forwardAfterStart_ = false;
};

// The document named by a command line: parameter 1, or parameters 1 and 2 joined by a
// blank when the first has no extension (a path with one blank, unquoted).
std::wstring CommandLineDocument(const std::vector<std::wstring>& parameters);

}  // namespace tessaroxa::designer
