/*
 * Resolves the start-up language pack from the fixed start candidate. Every outcome except
 * kFatalAtStart returns the pack. Only the fatal one shows the error box and returns nothing.
 */
#include "designer/start_pack_win.h"

#include <windows.h>

#include <string>

#include "framework/services_win.h"

namespace tessaroxa::designer {

std::optional<ResolvedPack> StartupLanguagePack(const PackChooser& packs) {
  const ResolvedPack pack = ResolveLanguageFile(std::wstring(kStartCandidate), packs);
  if (OutcomeOf(pack, true) != PackOutcome::kFatalAtStart) return pack;
  framework::ShowPrompt(nullptr, std::wstring(kInvalidPackMessage),
                        std::wstring(kInvalidPackCaption), MB_OK | MB_ICONERROR | MB_TASKMODAL);
  return std::nullopt;
}

}  // namespace tessaroxa::designer
