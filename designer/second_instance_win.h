// The second start of the program: its document handed to the running one.
#pragma once

#include <string>
#include <vector>

namespace tessaroxa::designer {

// The name of the single-instance mutex and of its registered message.
inline constexpr wchar_t kInstanceName[] = L"Tessaroxa be running";

// The exit codes of a second start.
inline constexpr int kHandedOver = 0;  // taken (or, without a document, the window came forward)
inline constexpr int kHandOverRefused = 1;  // the running program refused it and said why
inline constexpr int kNoRunningWindow = 2;  // no main window answered, or a closing one stayed
// Not an exit code: the running instance ended before it took the document, and this
// start now holds the single-instance name; it goes on as the program.
inline constexpr int kInstanceLeft = -1;

// Sends `path` (possibly empty) to the main window of the running instance of this
// program file, waiting a bounded time for that window while the instance starts. An
// instance that answers that it is closing is waited for, so the document opens here.
int HandToRunningInstance(const std::wstring& path);

// Starts the program once for each document, from the instance that is ending: the
// first start takes the single-instance name when this process has gone, the others
// hand their documents to it.
void HandOnToNextInstance(const std::vector<std::wstring>& paths);

}  // namespace tessaroxa::designer
