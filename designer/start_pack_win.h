// The language pack the program starts with, chosen before any window exists.
#pragma once

#include <optional>

#include "designer/language_choice.h"

namespace tessaroxa::designer {

// The resolved pack; with none complete the fixed message shows, task-modal, through
// the prompt service, and nothing is returned: the program then ends with exit code 0.
std::optional<ResolvedPack> StartupLanguagePack(const PackChooser& packs);

}  // namespace tessaroxa::designer
