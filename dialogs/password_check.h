// The start-up password dialog without its window: what it shows, and what each press
// of OK does, over a digest store and a digest function.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "dialogs/digest_store.h"
#include "dialogs/password_digest.h"

namespace tessaroxa::dialogs {

// The mode word of the dialog: bit 31 asks for the start-up check; low 4 bits 0 enter
// the password, anything else changes it.
constexpr std::uint32_t kStartupCheck = 0x80000000u;

// Keys of the dialog's texts in the language pack section.
struct PasswordTextKeys {
  int caption = 0;  // 0: no caption text
  std::array<int, 3> labels{};  // of the current and the two new boxes (0: none)
  int hint = 0;
  std::array<int, 3> infos{};
  int okButton = 18;
  int cancelButton = 19;
};
constexpr int kNoPasswordText = 11;  // shown in the disabled current box
constexpr int kWrongPasswordText = 3;
constexpr int kWrongCurrentPasswordText = 13;
constexpr int kEntriesDifferText = 14;

struct OkOutcome {
  enum class Result { kStay, kCloseOk, kCloseCancel };
  Result result = Result::kStay;
  bool beep = false;
  int hintText = 0;  // a key to show in the message line, 0: leave it
  std::uint32_t writeError = 0;  // the system's code when storing failed
};

class PasswordCheck {
 public:
  // Reads the store once; the dialog then works on what it read.
  PasswordCheck(std::uint32_t mode, DigestStore& store, PasswordDigester digestOf);

  bool StartupCheck() const { return startup_; }
  bool ChangeMode() const { return change_; }
  // A password is set, or the store is damaged and therefore locks.
  bool PasswordSet() const { return set_; }
  // At start-up with no password the dialog is not shown at all.
  bool AcceptsWithoutDialog() const { return startup_ && !set_; }
  // The current-password box is enabled only when there is a password to check; the
  // two new boxes show only while it is not.
  bool CurrentBoxEnabled() const { return set_; }
  bool NewBoxesVisible() const { return change_ && !set_; }
  PasswordTextKeys TextKeys() const;

  OkOutcome Ok(const std::wstring& current, const std::wstring& first,
               const std::wstring& second);
  int Tries() const { return tries_; }

 private:
  bool MatchesStored(const std::wstring& text) const;
  OkOutcome ChangeOk(bool ok, const std::wstring& first, const std::wstring& second);

  DigestStore& store_;
  PasswordDigester digestOf_;
  bool startup_;
  bool change_;
  bool damaged_ = false;
  bool set_ = false;
  StoredDigest stored_{};
  int tries_ = 0;
};

}  // namespace tessaroxa::dialogs
