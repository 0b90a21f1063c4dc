#include "designer/startup_steps.h"

namespace tessaroxa::designer {
namespace {

bool HasExtension(const std::wstring& path) {
  const size_t dot = path.find_last_of(L'.');
  if (dot == std::wstring::npos) return false;
  const size_t folder = path.find_last_of(L"\\/:");
  return folder == std::wstring::npos || dot > folder;
}

}  // namespace

std::wstring CommandLineDocument(const std::vector<std::wstring>& parameters) {
  if (parameters.empty()) return L"";
  if (!HasExtension(parameters[0]) && parameters.size() > 1)
    return parameters[0] + L" " + parameters[1];
  return parameters[0];
}

void StartupSteps::FormCreated() { steps_ = ssStarting; }

void StartupSteps::FormShown() {
  if (!Starting()) return;
  steps_ |= !pending_.empty() && host_.FileExists(pending_) ? ssOpenPending : ssNewDocument;
  steps_ |= ssCloseSplash | ssShowDrawTools;
}

void StartupSteps::Idle() {
  if (steps_ == 0) return;
  const unsigned steps = steps_;
  if (steps & ssCloseSplash) host_.CloseSplash();
  if ((steps & ssOpenPending) && host_.FileExists(pending_)) host_.OpenListedDocument(pending_);
  if (steps & ssNewDocument) host_.NewDocument();
  if (steps & ssShowDrawTools) host_.ShowDrawTools();
  pending_.clear();
  steps_ = 0;
  if (handed_while_starting_.empty()) return;
  // Documents handed over while starting open now, after the start-up document.
  const std::vector<std::wstring> handed = std::move(handed_while_starting_);
  handed_while_starting_.clear();
  for (const std::wstring& path : handed) {
    if (!path.empty() && host_.FileExists(path)) host_.OpenListedDocument(path);
  }
  host_.BringForward();
}

void StartupSteps::TakeHandedDocument(const std::wstring& window_text) {
  const std::wstring path = window_text.substr(0, kMaxHandedPath);
  host_.SetCaption(kApplicationTitle);
  if (Starting()) {
    handed_while_starting_.push_back(path);
    return;
  }
  pending_ = path;
  steps_ |= ssOpenPending;
  host_.BringForward();
}

}  // namespace tessaroxa::designer
