#include "engraveplugin/metafile_file_win.h"

#include "ctlpaint/paintvane.h"
#include "engraveplugin/metafile_header.h"

namespace tessaroxa::engraveplugin {
namespace {

// Metafiles are drawings, not pictures: far below this.
constexpr LONGLONG kMaxJobFileBytes = LONGLONG{256} << 20;

}  // namespace

std::int32_t ScreenPixelsPerInch() { return GetDCPixelsPerInch(nullptr); }

std::vector<std::uint8_t> ReadJobFile(const std::wstring& file_name) {
  HANDLE file = CreateFileW(file_name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return {};
  std::vector<std::uint8_t> bytes;
  LARGE_INTEGER size{};
  if (GetFileSizeEx(file, &size) && size.QuadPart > 0 && size.QuadPart <= kMaxJobFileBytes) {
    bytes.resize(static_cast<std::size_t>(size.QuadPart));
    DWORD read = 0;
    if (!ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr) ||
        read != bytes.size()) {
      bytes.clear();
    }
  }
  CloseHandle(file);
  return bytes;
}

JobMetafile::JobMetafile(const std::vector<std::uint8_t>& bytes, TJobFileKind kind) {
  if (kind == TJobFileKind::jfkEMF) {
    if (ReadEmfHeader(bytes.data(), bytes.size())) {
      handle_ = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
    }
    return;
  }
  const auto header = ReadWmfHeader(bytes.data(), bytes.size());
  if (kind != TJobFileKind::jfkWMF || !header || bytes.size() <= kWmfPlaceableHeaderBytes) {
    return;
  }
  const std::int32_t inch = header->Inch != 0 ? header->Inch : ScreenPixelsPerInch();
  if (inch <= 0) return;
  // The drawing's size in 0.01 mm tells the conversion how to map its units.
  METAFILEPICT picture{MM_ANISOTROPIC, MulDiv(header->Right - header->Left, 2540, inch),
                       MulDiv(header->Bottom - header->Top, 2540, inch), nullptr};
  handle_ = SetWinMetaFileBits(static_cast<UINT>(bytes.size() - kWmfPlaceableHeaderBytes),
                               bytes.data() + kWmfPlaceableHeaderBytes, nullptr, &picture);
}

JobMetafile::~JobMetafile() {
  if (handle_ != nullptr) DeleteEnhMetaFile(handle_);
}

}  // namespace tessaroxa::engraveplugin
