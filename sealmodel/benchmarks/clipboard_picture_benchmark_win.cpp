// The memory a large bitmap on the clipboard costs the page, set against the platform's
// own fetch of it, in one run. Another program (this one, started as `offer`) puts a
// 1-bit bitmap of 30000 x 30000 pixels (or the size given) on the clipboard, twice, a new
// one each time. The reference, a process of its own, asks the clipboard for each as any
// program would; the page, another process, pastes each with Edit > Paste's routine,
// which refuses it as beyond the picture limit. After each: the process's peak working
// set and its working set once the paste has returned, and what the page said.
// Build: cmake --build build/win64 --target sealmodel_clipboard_benchmark
// Run: build/win64/wine-run.sh build/win64/bin/sealmodel_clipboard_benchmark.exe [pixels]
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/controls_win.h"
#include "framework/services_win.h"
#include "sealmodel/benchmarks/clipboard_offers_win.h"
#include "sealmodel/draw_panel_win.h"
#include "sealmodel/seal_model_win.h"

namespace tessaroxa::sealmodel {
namespace {

// The page's paste on a shown form, its boxes counted; 0 when each was refused with one.
int PasteOnThePage(int pixels) {
  InitializeSealModel();
  std::vector<std::wstring> boxes;
  framework::SetPromptService([&boxes](HWND, const std::wstring& text, const std::wstring&, UINT) {
    boxes.push_back(text);
    return IDOK;
  });
  framework::TCustomForm view(nullptr);
  view.SetBounds(0, 0, 800, 600);
  auto* page = new TQelDrawPanel(&view);
  page->SetParent(&view);
  page->Show();
  view.Show();
  const WorkingSetMiB start = WorkingSetOf(GetCurrentProcess());
  bool refusedOnce = true;
  for (int offer = 1; offer <= kOfferedBitmaps; ++offer) {
    if (!OfferFromAnotherProcess(pixels)) return 1;
    boxes.clear();
    const bool pasted = page->PasteFromClipboard();
    refusedOnce &= !pasted && boxes.size() == 1;
    const std::string step = "bitmap " + std::to_string(offer) + " pasted";
    PrintWorkingSet("page", step.c_str(), start, WorkingSetOf(GetCurrentProcess()),
                    pasted              ? "PASTED"
                    : boxes.size() == 1 ? "refused with one box"
                                        : "refused, not with one box");
  }
  framework::SetPromptService({});
  return refusedOnce ? 0 : 1;
}

int ComparePasteWithFetch(int pixels) {
  std::printf("1-bit bitmaps of %d x %d put on the clipboard by another program, twice\n", pixels,
              pixels);
  std::fflush(stdout);
  const int reference = RunThisProgramWith(L"reference " + std::to_wstring(pixels));
  const int page = RunThisProgramWith(L"page " + std::to_wstring(pixels));
  if (OpenClipboard(nullptr)) {
    EmptyClipboard();
    CloseClipboard();
  }
  return reference == 0 && page == 0 ? 0 : 1;
}

}  // namespace
}  // namespace tessaroxa::sealmodel

int main(int argc, char** argv) {
  using namespace tessaroxa::sealmodel;
  const std::string mode = argc > 1 ? argv[1] : "";
  const auto pixelsAt = [&](int index) {
    const int pixels = argc > index ? std::atoi(argv[index]) : 0;
    return pixels > 0 ? pixels : kOfferedBitmapPixels;
  };
  if (mode == "offer") return OfferBitmapOnClipboard(pixelsAt(2));
  if (mode == "reference") return FetchOfferedBitmaps(pixelsAt(2));
  if (mode == "page") return PasteOnThePage(pixelsAt(2));
  return ComparePasteWithFetch(pixelsAt(1));
}
