/*
 * Backs the start-up password with a file: FileDigestStore turns file outcomes into store readings
 * and error codes, while ReadingOfStoreFile and StoreFileOf handle the content.
 * SystemPasswordDigester pairs a strict conversion to the system code page with the branding
 * library's digest, whose text form is what gets stored. SystemErrorText turns the codes Write
 * returns into text for the operator.
 */
#include "dialogs/startup_store_win.h"

#include <windows.h>

#include <vector>

#include "common/whole_file_win.h"
#include "dialogs/app_folder_win.h"
#include "resourcelibs/brandmint/brandmint.h"

namespace tessaroxa::dialogs {

namespace {

std::optional<std::string> ToSystemCodePage(const std::wstring& text) {
  // An empty password converts to empty bytes rather than failing.
  if (text.empty()) return std::string();
  const int length = static_cast<int>(text.size());
  BOOL usedDefault = FALSE;
  // No best fit: a character the code page lacks must not become a look-alike that
  // another password shares.
  const int size = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), length,
                                       nullptr, 0, nullptr, &usedDefault);
  // A character that would become the default character rejects the whole conversion; nullopt
  // leaves the choice of another encoding to the caller.
  if (size <= 0 || usedDefault) return std::nullopt;
  std::string bytes(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, text.data(), length, bytes.data(), size,
                      nullptr, &usedDefault);
  if (usedDefault) return std::nullopt;
  // The round trip catches code pages whose conversion is lossy without a default.
  std::wstring back(text.size() + 1, L'\0');
  const int backLength = MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, bytes.data(), size,
                                             back.data(), static_cast<int>(back.size()));
  // Rejects a failed decode, different characters, or a different length.
  if (backLength <= 0 || back.compare(0, static_cast<std::size_t>(backLength), text) != 0 ||
      static_cast<std::size_t>(backLength) != text.size()) {
    return std::nullopt;
  }
  return bytes;
}

StoredDigest BrandmintDigestOf(const std::string& bytes) {
  // DataCheckString fills the 16-byte digest and DataCheckDCDStr writes its text form; text has
  // room for 16 characters and a terminator, and only the first stored.size() characters are kept.
  std::uint8_t digest[16] = {};
  char text[17] = {};
  DataCheckString(digest, bytes.c_str());
  DataCheckDCDStr(text, digest);
  StoredDigest stored{};
  for (std::size_t i = 0; i < stored.size(); ++i) stored[i] = static_cast<std::uint8_t>(text[i]);
  return stored;
}

}  // namespace

StoreReading FileDigestStore::Read() {
  // Anything larger than a store, like a file that cannot be read, is damaged.
  std::vector<std::uint8_t> content;
  // Read and write sharing lets another start of the program replace the file while this one reads
  // it.
  const DWORD error = ReadWholeFile(path_.c_str(), StoredDigest().size(), content,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
  // A missing file is no content, not damage.
  if (error == ERROR_FILE_NOT_FOUND) return ReadingOfStoreFile(std::nullopt);
  if (error != ERROR_SUCCESS) return {StoreCondition::kDamaged, {}};
  return ReadingOfStoreFile(content);
}

std::uint32_t FileDigestStore::Write(const StoredDigest& digest) {
  // 0 is success; a failure that leaves no last error is still reported as ERROR_WRITE_FAULT, so a
  // failed write never returns 0.
  if (ReplaceFileWith(path_, StoreFileOf(digest))) return 0;
  const DWORD error = GetLastError();
  return error != 0 ? error : ERROR_WRITE_FAULT;
}

std::wstring StartupDigestPath() { return AppFolder() + kStartupDigestFileName; }

PasswordDigester SystemPasswordDigester() {
  return PasswordDigester(ToSystemCodePage, BrandmintDigestOf);
}

std::wstring SystemErrorText(std::uint32_t code) {
  wchar_t* buffer = nullptr;
  // The system allocates the buffer, so it is freed with LocalFree whether or not text came back.
  const DWORD length = FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
  std::wstring text;
  if (length > 0 && buffer != nullptr) text.assign(buffer, length);
  if (buffer != nullptr) LocalFree(buffer);
  // System messages end with a line break, which would show in a dialog.
  while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) {
    text.pop_back();
  }
  // Unknown codes still give some text, for example "Error 1234".
  if (text.empty()) text = L"Error " + std::to_wstring(code);
  return text;
}

}  // namespace tessaroxa::dialogs
