// The exports of Tapgrid: thin wrappers over the key table, the key actions, the
// painting and the key sender. Nothing throws out of them.
#include <algorithm>
#include <vector>

#include "common/export_guard.h"
#include "common/this_module_win.h"
#include "imaging/pixvane.h"
#include "resourcelibs/tapgrid/key_actions.h"
#include "resourcelibs/tapgrid/key_sender_win.h"
#include "resourcelibs/tapgrid/keyboard_paint_win.h"
#include "resourcelibs/tapgrid/tapgrid.h"

using namespace tessaroxa::tapgrid;

namespace {

// Converts the platform RECT to the library's KeyRect, field by field in the order left, top,
// right, bottom; ToRect below is its exact inverse.
KeyRect ToKeyRect(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

RECT ToRect(const KeyRect& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

extern "C" bool WINAPI SetKeyBoundsRect(RECT* keys, int high_index) {
  // Only the exact highest index kHighKeyIndex is accepted, and the caller's array must hold
  // kKeyCount entries. On a null array or any other index, nothing is written and false is
  // returned.
  if (keys == nullptr || high_index != kHighKeyIndex) return false;
  const KeyBounds bounds = StandardKeyBounds();
  for (int key = 0; key < kKeyCount; ++key) keys[key] = ToRect(bounds[key]);
  return true;
}

extern "C" HBITMAP WINAPI LoadKeybrdTexture(const wchar_t* name) {
  // A null or empty name falls back to the default picture name. A name with no matching resource
  // yields null from the loader.
  const wchar_t* picture = name != nullptr && name[0] != L'\0' ? name : L"MONGOLIANKEYBRD";
  return LoadBitmapFromResource(tessaroxa::ThisModule(), picture);
}

extern "C" bool WINAPI DrawCapitalLockState(HDC dc, bool on) {
  // The null check short-circuits, so with no device context nothing is painted and false is
  // returned.
  return dc != nullptr && PaintCapsLamp(dc, on);
}

extern "C" bool WINAPI DrawKeyDownState(HDC dc, const RECT* key) {
  return dc != nullptr && key != nullptr && PaintKeyDown(dc, *key);
}

extern "C" bool WINAPI DrawKeyUpState(HDC dc, HBITMAP picture, const RECT* key) {
  return dc != nullptr && picture != nullptr && key != nullptr && PaintKeyUp(dc, picture, *key);
}

extern "C" bool WINAPI DrawCustomKeyboard(HDC dc, HBITMAP picture, bool caps_on,
                                          std::uint8_t pressed_key, const RECT* keys,
                                          int high_index) {
  if (dc == nullptr || picture == nullptr) return false;
  if (!PaintPictureWithFrame(dc, picture)) return false;
  PaintCapsLamp(dc, caps_on);
  // The lamp is painted whatever its own result is; only the picture's paint decides the return
  // value. A pressed_key above high_index, such as kNoKey, draws no key down.
  if (keys != nullptr && pressed_key <= high_index) PaintKeyDown(dc, keys[pressed_key]);
  return true;
}

extern "C" std::uint8_t WINAPI GetKeyDown(int x, int y, const RECT* keys, int high_index) {
  return tessaroxa::Guarded(
      [&]() -> std::uint8_t {
        if (keys == nullptr || high_index < 0) return kNoKey;
        // The search is capped so that no index found can equal kNoKey. For example, high_index 51
        // gives count 52, while a very large high_index gives count kNoKey, so indexes run 0 to
        // kNoKey - 1.
        const int count = std::min<int>(high_index, kNoKey - 1) + 1;
        std::vector<KeyRect> rects;
        rects.reserve(static_cast<std::size_t>(count));
        // The caller's RECTs are copied into KeyRects because KeyAt takes the library's own
        // rectangle type.
        for (int key = 0; key < count; ++key) rects.push_back(ToKeyRect(keys[key]));
        return KeyAt(x, y, rects.data(), count - 1);
      },
      kNoKey);
}

extern "C" std::uint16_t WINAPI TapgridKeyDown(HDC dc, bool caps_on, std::uint8_t key_index,
                                               const RECT* keys, int high_index) {
  return tessaroxa::Guarded(
      [&]() -> std::uint16_t {
        // A missing table or an unsendable index returns kNoKeyResult and sends no events.
        if (keys == nullptr || !IsSendableKey(key_index, high_index)) return kNoKeyResult;
        // The device context is optional. Without it the key is still sent, just not painted.
        if (dc != nullptr) PaintKeyDown(dc, keys[key_index]);
        SendKeys(KeyDownEvents(key_index, caps_on));
        return KeyResult(key_index, caps_on, high_index);
      },
      kNoKeyResult);
}

extern "C" std::uint16_t WINAPI TapgridKeyUp(HDC dc, HBITMAP picture, bool caps_on,
                                             std::uint8_t key_index, const RECT* keys,
                                             int high_index) {
  return tessaroxa::Guarded(
      [&]() -> std::uint16_t {
        if (keys == nullptr || !IsSendableKey(key_index, high_index)) return kNoKeyResult;
        if (dc != nullptr && picture != nullptr) {
          PaintKeyUp(dc, picture, keys[key_index]);
          // The lamp is painted after the key face, so it is not covered when the caps-lock key is
          // restored to its up state.
          if (key_index == kCapsLockKey) PaintCapsLamp(dc, caps_on);
        }
        // The events come from KeyUpEvents, which releases in the reverse order of the press. For
        // example, '1' is released before shift.
        SendKeys(KeyUpEvents(key_index, caps_on));
        return KeyResult(key_index, caps_on, high_index);
      },
      kNoKeyResult);
}
