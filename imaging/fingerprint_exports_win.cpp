// The fingerprint exports of Pixvane; each catches everything and answers 0.
#include "common/export_guard.h"
#include "common/module_names_win.h"
#include "imaging/fingerprint_access_win.h"
#include "imaging/pixvane.h"

// A null `code` answers 0 without loading the library; otherwise the code is written through the
// pointer, drawn bits included, even when no bitmap comes back.
extern "C" HBITMAP WINAPI FingerprintRandom(std::int32_t* code, bool first_set) {
  return tessaroxa::Guarded([&]() -> HBITMAP {
    if (code == nullptr) return nullptr;
    return tessaroxa::imaging::RandomFingerprintFrom(tessaroxa::ProgramFolder(), *code,
                                                     first_set);
  });
}

// The library is looked up in the program's own folder.
extern "C" HBITMAP WINAPI FingerprintFromIndex(std::int32_t code) {
  return tessaroxa::Guarded([&] {
    return tessaroxa::imaging::FingerprintFromCode(tessaroxa::ProgramFolder(), code);
  });
}

extern "C" HBITMAP WINAPI SetMonoBitmap(HBITMAP bitmap) { return bitmap; }
