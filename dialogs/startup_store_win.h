// The start-up password's store on disk: a 16-byte file in the program folder, shared by
// every start of the program and replaced through a temporary file beside it.
#pragma once

#include <string>

#include "dialogs/digest_store.h"
#include "dialogs/password_digest.h"

namespace tessaroxa::dialogs {

constexpr const wchar_t* kStartupDigestFileName = L"StartupDigest.dat";

class FileDigestStore : public DigestStore {
 public:
  explicit FileDigestStore(std::wstring path) : path_(std::move(path)) {}
  // No file: no password. A file that cannot be opened or read, or does not hold exactly
  // 16 bytes: damaged, which locks.
  StoreReading Read() override;
  std::uint32_t Write(const StoredDigest& digest) override;

 private:
  std::wstring path_;
};

// The store of this program: the file in the program folder.
std::wstring StartupDigestPath();

// The stored form of a password through the branding library: the text in the system
// code page when it converts exactly, else its UTF-8 bytes.
PasswordDigester SystemPasswordDigester();

// The system's own text for an error code, for the operator.
std::wstring SystemErrorText(std::uint32_t code);

}  // namespace tessaroxa::dialogs
