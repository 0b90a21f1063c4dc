// The message boxes of a window test, answered in place of modal boxes.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/services_win.h"

namespace tessaroxa::framework::test_support {

// While it lives, every box the code under test shows is kept in `texts` and answered
// by `answer`, given the box's flags; after it the real boxes come back. A fixture holds
// it as a member declared after what `answer` reads.
class PromptAnswers {
 public:
  using Answer = std::function<int(UINT flags)>;

  explicit PromptAnswers(
      std::vector<std::wstring>& texts, Answer answer = [](UINT) { return IDOK; }) {
    SetPromptService([&texts, answer = std::move(answer)](HWND, const std::wstring& text,
                                                          const std::wstring&, UINT flags) {
      texts.push_back(text);
      return answer(flags);
    });
  }
  ~PromptAnswers() { SetPromptService({}); }
  PromptAnswers(const PromptAnswers&) = delete;
  PromptAnswers& operator=(const PromptAnswers&) = delete;
};

}  // namespace tessaroxa::framework::test_support
