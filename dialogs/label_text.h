// The note texts of the dialogs: long texts cut into short lines.
#pragma once

#include <string>

namespace tessaroxa::dialogs {

// Appends `text` to `dest` in pieces of `width` characters, each full piece followed by
// a carriage return and the remainder (when not empty) without one. A width of 0 or
// less appends the text uncut.
void WrapLabelText(const std::wstring& text, int width, std::wstring& dest);

}  // namespace tessaroxa::dialogs
