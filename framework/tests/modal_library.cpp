// A library that shows a modal form of its own framework copy, as the engrave and
// dialog libraries do for a host that runs its own message loop.
#include <windows.h>

#include "framework/module_win.h"
#include "framework/std_controls_win.h"

extern "C" __declspec(dllexport) int ShowLibraryModal() {
  using namespace tessaroxa::framework;
  int result = mrNone;
  try {
    InitializeFramework();
    {
      TCustomForm form(nullptr);
      form.SetText(L"Modal in a library");
      form.SetBorderStyle(TFormBorderStyle::Dialog);
      form.SetBounds(80, 80, 200, 80);
      auto* ok = new TButton(&form);
      ok->SetParent(&form);
      ok->SetText(L"OK");
      ok->SetBounds(10, 10, 75, 25);
      ok->SetDefault(true);
      ok->SetModalResult(mrOk);
      result = form.ShowModal();
    }
    FinalizeFramework();
  } catch (...) {
    return mrNone;
  }
  return result;
}
