#include "dialogs/password_check.h"

namespace tessaroxa::dialogs {

PasswordCheck::PasswordCheck(std::uint32_t mode, DigestStore& store, PasswordDigester digestOf)
    : store_(store),
      digestOf_(std::move(digestOf)),
      startup_((mode & kStartupCheck) != 0),
      change_((mode & 0xF) != 0) {
  const StoreReading reading = store_.Read();
  damaged_ = reading.condition == StoreCondition::kDamaged;
  stored_ = reading.digest;
  set_ = damaged_ || HoldsPassword(stored_);
}

PasswordTextKeys PasswordCheck::TextKeys() const {
  PasswordTextKeys keys;
  if (change_) {
    keys.caption = 7;
    keys.labels = {8, 9, 10};
    keys.hint = 12;
    keys.infos = {15, 16, 17};
  } else {
    keys.labels = {1, 0, 0};
    keys.hint = 2;
    keys.infos = {4, 5, 6};
  }
  return keys;
}

bool PasswordCheck::MatchesStored(const std::wstring& text) const {
  // A damaged store matches nothing: only an administrator who removes it unlocks.
  if (damaged_) return false;
  return DigestWords(digestOf_(text)) == DigestWords(stored_);
}

OkOutcome PasswordCheck::Ok(const std::wstring& current, const std::wstring& first,
                            const std::wstring& second) {
  ++tries_;
  const bool ok = !set_ || MatchesStored(current);
  OkOutcome outcome;
  if (change_) {
    outcome = ChangeOk(ok, first, second);
  } else if (ok) {
    outcome.result = OkOutcome::Result::kCloseOk;
  } else {
    outcome.hintText = kWrongPasswordText;
  }
  outcome.beep = !ok;
  const bool failed = outcome.result == OkOutcome::Result::kStay && outcome.writeError == 0;
  if (tries_ > 2 && failed) outcome.result = OkOutcome::Result::kCloseCancel;
  return outcome;
}

OkOutcome PasswordCheck::ChangeOk(bool ok, const std::wstring& first, const std::wstring& second) {
  OkOutcome outcome;
  if (!ok) {
    outcome.hintText = kWrongCurrentPasswordText;
    return outcome;
  }
  // Exactly as typed: the text stored must be the one the operator will type again.
  if (first != second) {
    outcome.hintText = kEntriesDifferText;
    return outcome;
  }
  // With a password set the new boxes are hidden and empty: the password is removed.
  outcome.writeError = store_.Write(digestOf_(first));
  if (outcome.writeError == 0) outcome.result = OkOutcome::Result::kCloseOk;
  return outcome;
}

}  // namespace tessaroxa::dialogs
