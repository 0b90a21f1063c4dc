/*
 * Unit tests of PasswordCheck, the logic behind the password dialog, run over a MemoryStore and
 * the Latin-1 digester. They cover whether a start-up may skip the dialog, which boxes are enabled
 * or visible, and what each OK press returns, hints and writes. They also cover the cancel on the
 * third failed try and the text keys of each mode. The fixture's store is set before Check()
 * builds a check on it; successful writes replace store.reading and every write attempt bumps
 * store.writes. The last test parses raw store-file bytes into a StoreReading.
 */
#include "dialogs/password_check.h"

#include <gtest/gtest.h>

#include "dialogs/tests/password_fakes.h"

namespace tessaroxa::dialogs {
namespace {

using Result = OkOutcome::Result;
using test_support::Latin1Digester;
using test_support::MemoryStore;

constexpr std::uint32_t kEntry = 0;
constexpr std::uint32_t kChange = 1;
// Entry mode with the start-up bit ORed in; the change variant is built inline where a test needs
// it.
constexpr std::uint32_t kStartupEntry = kStartupCheck | kEntry;

class PasswordCheckTest : public testing::Test {
 protected:
  // Puts the Latin-1 digest of `password` into the store as a readable reading, the state a
  // previously set password leaves behind.
  void StorePassword(const std::wstring& password) {
    store.reading = {StoreCondition::kReadable, Latin1Digester()(password)};
  }
  // A damaged reading carries an all-zero digest, so these tests also make sure the condition, not
  // the digest bytes, decides the outcome.
  void DamageStore() { store.reading = {StoreCondition::kDamaged, {}}; }
  PasswordCheck Check(std::uint32_t mode) { return PasswordCheck(mode, store, Latin1Digester()); }

  MemoryStore store;
};

// The fixture's store is default-constructed here, which the form test shows reads as kMissing.
TEST_F(PasswordCheckTest, NoStoreLetsTheStartGoOnWithoutDialog) {
  EXPECT_TRUE(Check(kStartupEntry).AcceptsWithoutDialog());
  // Asking to change it at start-up is still only a check.
  EXPECT_TRUE(Check(kStartupCheck | kChange).AcceptsWithoutDialog());
}

TEST_F(PasswordCheckTest, ChangeWithoutPasswordOffersTheTwoNewBoxes) {
  const PasswordCheck check = Check(kChange);
  EXPECT_FALSE(check.AcceptsWithoutDialog());
  EXPECT_FALSE(check.CurrentBoxEnabled());
  EXPECT_TRUE(check.NewBoxesVisible());
}

// Byte 9 lies in bytes 8..11, the third four-byte word, so one non-zero bit outside the first word
// still makes PasswordSet() true.
TEST_F(PasswordCheckTest, OnlyTheThirdWordSetCountsAsAPassword) {
  StoredDigest digest{};
  digest[9] = 0x40;
  store.reading = {StoreCondition::kReadable, digest};
  const PasswordCheck check = Check(kStartupEntry);
  EXPECT_TRUE(check.PasswordSet());
  EXPECT_FALSE(check.AcceptsWithoutDialog());
}

TEST_F(PasswordCheckTest, SettingAPasswordStoresTheDigestOfTheNewBox) {
  PasswordCheck check = Check(kChange);
  // With no password set, the current box is ignored and both new boxes must match.
  const OkOutcome outcome = check.Ok(L"", L"abc", L"abc");
  EXPECT_EQ(outcome.result, Result::kCloseOk);
  EXPECT_FALSE(outcome.beep);
  EXPECT_EQ(store.reading.digest, Latin1Digester()(L"abc"));
}

TEST_F(PasswordCheckTest, ConfirmationInTheOtherCaseIsRefused) {
  PasswordCheck check = Check(kChange);
  const OkOutcome outcome = check.Ok(L"", L"Secret", L"secret");
  EXPECT_EQ(outcome.result, Result::kStay);
  EXPECT_EQ(outcome.hintText, kEntriesDifferText);
  // A refused confirmation must not touch the store at all.
  EXPECT_EQ(store.writes, 0);
}

TEST_F(PasswordCheckTest, WrongCurrentPasswordIsRefusedWithABeep) {
  StorePassword(L"abc");
  PasswordCheck check = Check(kChange);
  // With a password already set, change mode first asks only for the current one.
  EXPECT_FALSE(check.NewBoxesVisible());
  const OkOutcome outcome = check.Ok(L"abd", L"", L"");
  EXPECT_EQ(outcome.result, Result::kStay);
  EXPECT_EQ(outcome.hintText, kWrongCurrentPasswordText);
  EXPECT_TRUE(outcome.beep);
  EXPECT_EQ(store.writes, 0);
}

TEST_F(PasswordCheckTest, RightCurrentPasswordRemovesIt) {
  StorePassword(L"abc");
  PasswordCheck check = Check(kChange);
  EXPECT_EQ(check.Ok(L"abc", L"", L"").result, Result::kCloseOk);
  // Accepting the right current password with empty new boxes writes the all-zero digest, which a
  // fresh check then treats as no password.
  EXPECT_EQ(store.reading.digest, StoredDigest{});
  EXPECT_TRUE(Check(kChange).NewBoxesVisible());
}

TEST_F(PasswordCheckTest, ThirdFailedTryCancels) {
  struct Case {
    const char* name;
    std::uint32_t mode;
    bool passwordSet;
    std::wstring current, first, second;
    int hint;
  };
  const Case cases[] = {
      {"entry, wrong password", kStartupEntry, true, L"x", L"", L"", kWrongPasswordText},
      {"change, wrong current", kChange, true, L"x", L"", L"", kWrongCurrentPasswordText},
      {"change, entries differ", kChange, false, L"", L"a", L"b", kEntriesDifferText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty store and its own check, so the try count never carries over
    // between cases.
    store = MemoryStore();
    if (c.passwordSet) StorePassword(L"abc");
    PasswordCheck check = Check(c.mode);
    for (int press = 1; press <= 3; ++press) {
      const OkOutcome outcome = check.Ok(c.current, c.first, c.second);
      EXPECT_EQ(outcome.hintText, c.hint);
      // The first two refusals keep the dialog open with the same hint; the third press closes it
      // as a cancel.
      EXPECT_EQ(outcome.result, press < 3 ? Result::kStay : Result::kCloseCancel) << press;
    }
  }
}

TEST_F(PasswordCheckTest, EntryAcceptsTheRightPasswordAfterWrongOnes) {
  StorePassword(L"abc");
  PasswordCheck check = Check(kStartupEntry);
  EXPECT_EQ(check.Ok(L"ABC", L"", L"").result, Result::kStay);
  // An empty entry is just another wrong try, and the right password on the third press still
  // closes with OK.
  EXPECT_EQ(check.Ok(L"", L"", L"").result, Result::kStay);
  EXPECT_EQ(check.Ok(L"abc", L"", L"").result, Result::kCloseOk);
}

TEST_F(PasswordCheckTest, DamagedStoreLocksAndRefusesEveryEntry) {
  DamageStore();
  PasswordCheck startup = Check(kStartupEntry);
  EXPECT_FALSE(startup.AcceptsWithoutDialog());
  // Not even the text whose digest is all zeros, nor the digest of nothing.
  for (const wchar_t* tried : {L"", L"abc", L"x"}) {
    EXPECT_NE(startup.Ok(tried, L"", L"").result, Result::kCloseOk) << tried;
  }
  PasswordCheck change = Check(kChange);
  // A damaged store is treated as holding a password: the current box is on, and nothing typed
  // into it can match.
  EXPECT_TRUE(change.CurrentBoxEnabled());
  EXPECT_EQ(change.Ok(L"", L"", L"").hintText, kWrongCurrentPasswordText);
  EXPECT_EQ(store.writes, 0);
}

TEST_F(PasswordCheckTest, FailedWriteKeepsTheDialogOpenAndThePassword) {
  StorePassword(L"abc");
  store.failWith = 5;  // access denied
  PasswordCheck check = Check(kChange);
  // Two wrong tries first, so the failed write would be the third failure if it counted as one.
  check.Ok(L"x", L"", L"");
  check.Ok(L"y", L"", L"");
  const OkOutcome outcome = check.Ok(L"abc", L"", L"");
  EXPECT_EQ(outcome.result, Result::kStay);  // not a failed try: no cancel either
  // The store's error code is passed through unchanged, and the stored digest of "abc" is kept.
  EXPECT_EQ(outcome.writeError, 5u);
  EXPECT_FALSE(outcome.beep);
  EXPECT_EQ(store.reading.digest, Latin1Digester()(L"abc"));
  store.failWith = 0;
  // Once writes succeed again, the same press closes with OK, so the failed write left the try
  // count where it was.
  EXPECT_EQ(check.Ok(L"abc", L"", L"").result, Result::kCloseOk);
}

TEST_F(PasswordCheckTest, TextKeysOfEachMode) {
  // Pins the language-pack keys each mode asks for; entry-mode okButton and cancelButton are
  // expected as 18 and 19.
  const PasswordTextKeys change = Check(kChange).TextKeys();
  EXPECT_EQ(change.caption, 7);
  EXPECT_EQ(change.labels, (std::array<int, 3>{8, 9, 10}));
  EXPECT_EQ(change.hint, 12);
  EXPECT_EQ(change.infos, (std::array<int, 3>{15, 16, 17}));
  const PasswordTextKeys entry = Check(kEntry).TextKeys();
  EXPECT_EQ(entry.labels[0], 1);
  EXPECT_EQ(entry.hint, 2);
  EXPECT_EQ(entry.infos, (std::array<int, 3>{4, 5, 6}));
  EXPECT_EQ(entry.okButton, 18);
  EXPECT_EQ(entry.cancelButton, 19);
}

TEST(DigestStoreFileTest, MissingShortLongAndExact) {
  EXPECT_EQ(ReadingOfStoreFile(std::nullopt).condition, StoreCondition::kMissing);
  // Only a file of exactly sixteen bytes is readable; empty, one short, one long and double length
  // all read as damaged.
  for (const std::size_t size : {0u, 15u, 17u, 32u}) {
    EXPECT_EQ(ReadingOfStoreFile(std::vector<std::uint8_t>(size, 1)).condition,
              StoreCondition::kDamaged)
        << size;
  }
  StoredDigest digest{};
  digest[15] = 0x72;
  // Round trip: the bytes StoreFileOf makes read back as the same digest.
  const StoreReading reading = ReadingOfStoreFile(StoreFileOf(digest));
  EXPECT_EQ(reading.condition, StoreCondition::kReadable);
  EXPECT_EQ(reading.digest, digest);
}

}  // namespace
}  // namespace tessaroxa::dialogs
