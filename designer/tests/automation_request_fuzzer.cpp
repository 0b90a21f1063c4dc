// The text of an automation request, from any process on the desktop: the prompt answer
// and the stand-in request readers must neither crash nor hand on what they refused,
// and a state line stays one line whatever its value holds.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "designer/automation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tessaroxa::designer;
  std::wstring text;
  for (std::size_t i = 0; i + 1 < size; i += 2)
    text += static_cast<wchar_t>(data[i] | data[i + 1] << 8);
  if (const auto button = ParsePromptAnswer(text); button && (*button < 1 || *button > 11))
    __builtin_trap();
  if (const auto request = ParseStandInRequest(text)) {
    const bool takesFile = request->kind == StandInRequest::Kind::kReceived ||
                           request->kind == StandInRequest::Kind::kSegments;
    if (takesFile == request->file.empty()) __builtin_trap();
  }
  const std::wstring line = StateLine(L"key", text);
  if (line.find(L'\n') != line.size() - 1 || line.find(L'\r') != std::wstring::npos)
    __builtin_trap();
  return 0;
}
