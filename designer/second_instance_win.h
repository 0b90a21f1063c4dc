// The second start of the program: its document handed to the running one.
#pragma once

#include <string>

namespace tessaroxa::designer {

// The name of the single-instance mutex and of its registered message.
inline constexpr wchar_t kInstanceName[] = L"Tessaroxa be running";

// The exit codes of a second start.
inline constexpr int kHandedOver = 0;  // taken (or, without a document, the window came forward)
inline constexpr int kHandOverRefused = 1;  // the running program refused it and said why
inline constexpr int kNoRunningWindow = 2;  // no main window of this program answered

// Sends `path` (possibly empty) to the main window of the running instance of this
// program file, waiting a bounded time for that window while the instance starts.
int HandToRunningInstance(const std::wstring& path);

}  // namespace tessaroxa::designer
