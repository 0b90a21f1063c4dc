// The program's own fonts: what the font box learns when fonts are registered.
#pragma once

#include <string>
#include <vector>

namespace tessaroxa::designer {

// Every name of the screen's fonts that was not there before; the new ones are added
// to `names`. All windows hear of the change, the program's own included.
int CollectNewFontNames(const std::vector<std::wstring>& before, std::vector<std::wstring>& names);

}  // namespace tessaroxa::designer
