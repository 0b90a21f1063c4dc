// The addresses the designer hands to the shell from a file it does not own (the
// maker's first-run page): web pages and mail only, never a program or a document.
#pragma once

#include <optional>
#include <string>

namespace tessaroxa::designer {

// "http://..." and "https://..." as they stand, "www...." as "http://www....",
// "mailto:..." with an address; nothing for anything else, for an address with
// control characters or blanks, or for a scheme with nothing after it. Blanks around
// the value are ignored.
std::optional<std::wstring> ShellSafeAddress(const std::wstring& value);

}  // namespace tessaroxa::designer
