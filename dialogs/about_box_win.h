// The about box: the program's or a reseller's pictures and contact values, which open
// the web page or the mail program when clicked; any key or click closes it.
#pragma once

#include <windows.h>

#include <array>
#include <cstddef>
#include <string>

#include "common/gdi_holders_win.h"
#include "controls/unicode_labels_win.h"
#include "framework/controls_win.h"

namespace tessaroxa::dialogs {

// The built-in values of the box (our own, not a reseller's).
struct AboutBuiltIns {
  static constexpr const wchar_t* kCredits[2] = {L"印章、图章与激光雕刻排版设计",
                                                  L"Tessaroxa 开发组 出品"};
  // The two credit lines outside the simplified-Chinese locale, joined by "|".
  static constexpr const wchar_t* kCreditsElsewhere =
      L"Seal, stamp and laser engraving layouts|Made by the Tessaroxa team";
  static constexpr const wchar_t* kMail = L"support@tessaroxa.example";
  static constexpr const wchar_t* kMessenger = L"tessaroxa-support";
  static constexpr const wchar_t* kTelephone = L"+00 0000 000000";
  static constexpr const wchar_t* kWeb = L"http://www.tessaroxa.example";
};

struct AboutTexts {
  std::wstring pack;     // the language pack in use (or the fallback)
  std::wstring version;  // the program's version text
};

class TAboutBox : public framework::TCustomForm {
 public:
  // The most of a text the box shows: a longer one would only widen it further.
  static constexpr std::size_t kLongestShownValue = 2047;

  TAboutBox(framework::TComponent* owner, const AboutTexts& texts);

  // Lbl1-Lbl22 by number (Lbl14 does not exist: null), and the reseller's name.
  controls::TQelUnicodeLabel* Lbl(int number) const { return labels_[number]; }
  controls::TQelUnicodeLabel* Tile;

  // The zones of the face (empty when absent).
  RECT ExtraZone() const { return extraZone_; }
  RECT AboutZone() const { return aboutZone_; }
  RECT SignatureZone() const { return signatureZone_; }
  // What the box opens once it has closed (empty: nothing).
  const std::wstring& PendingAddress() const { return pendingAddress_; }

 protected:
  void PaintWindow(HDC dc) override;
  void WndProc(framework::TMessage& message) override;
  void MouseDown(framework::TMouseButton button, framework::TShiftState shift, int x,
                 int y) override;
  void MouseMove(framework::TShiftState shift, int x, int y) override;

 private:
  controls::TQelUnicodeLabel* NewLabel(int left, int top, const std::wstring& text);
  void MakeLabels();
  void ReadResellerValues();
  void ReadPackTexts(const std::wstring& pack);
  void LayOut();
  void BuildFace();
  // The text of value label `number`; for a mail or web label also what its link opens.
  void SetValue(int number, const std::wstring& value);
  void MakeLinks();
  void MakeLink(controls::TQelUnicodeLabel* label, const std::wstring& address);
  // The web page a click at (x, y) on the face opens; empty: none.
  std::wstring ZoneAddress(int x, int y) const;
  void CloseAndOpen(const std::wstring& address);

  std::array<controls::TQelUnicodeLabel*, 23> labels_{};
  std::array<std::wstring, 23> links_;  // what each mail and web label opens; empty: none
  OwnedGdi<HBITMAP> face_;
  RECT extraZone_{}, aboutZone_{}, signatureZone_{};
  bool closeLit_ = false;
  std::wstring pendingAddress_;
};

// Shows the box modally, owned by `owner`.
void ShowAboutBox(HWND owner, const AboutTexts& texts);

}  // namespace tessaroxa::dialogs
