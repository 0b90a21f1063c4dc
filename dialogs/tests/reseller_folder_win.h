// A reseller's "Manufacturer" folder in the program folder for the length of a test,
// with small pictures and a "Manufacturer.ini" the test writes; removed afterwards.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "dialogs/app_folder_win.h"

namespace tessaroxa::dialogs::test_support {

// Creates the folder on construction; on destruction it deletes each file that Write recorded and
// then the folder. RemoveDirectoryW only removes an empty folder, so the folder stays if anything
// else was left in it.
class ResellerFolder {
 public:
  ResellerFolder() : folder_(AppFolder() + L"Manufacturer\\") {
    // The result is ignored: if the folder already exists, the call fails and the writes still go
    // into that folder.
    CreateDirectoryW(folder_.c_str(), nullptr);
  }
  ~ResellerFolder() {
    for (const std::wstring& file : files_) DeleteFileW(file.c_str());
    RemoveDirectoryW(folder_.c_str());
  }
  // Copying is deleted because two copies would delete the same files and folder twice.
  ResellerFolder(const ResellerFolder&) = delete;
  ResellerFolder& operator=(const ResellerFolder&) = delete;

  // A 24-bit picture of one colour with a one-pixel black edge.
  bool WritePicture(const std::wstring& name, int width, int height, COLORREF color) {
    // Each BMP row is padded to a multiple of 4 bytes: width 5 gives 15 bytes, rounded up to 16;
    // width 120 gives 360, which is already a multiple of 4.
    const int stride = (width * 3 + 3) & ~3;
    const std::uint32_t pixels = static_cast<std::uint32_t>(stride * height);
    // 54 bytes is the 14-byte file header plus the 40-byte info header; the pixel rows follow them
    // directly.
    std::vector<std::uint8_t> file(54 + pixels, 0);
    // Stores v little-endian, lowest byte first, as the BMP headers require.
    auto put32 = [&](std::size_t at, std::uint32_t v) {
      for (int i = 0; i < 4; ++i) file[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
    };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, static_cast<std::uint32_t>(file.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<std::uint32_t>(width));
    // A positive height makes the rows bottom-up. The edge test is symmetric, so the row order
    // does not change the picture.
    put32(22, static_cast<std::uint32_t>(height));
    file[26] = 1;
    file[28] = 24;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
        const COLORREF c = edge ? 0 : color;
        std::uint8_t* p = &file[54 + static_cast<std::size_t>(y) * stride + x * 3];
        // BMP pixels are stored blue, green, red, the reverse of COLORREF's order.
        p[0] = GetBValue(c);
        p[1] = GetGValue(c);
        p[2] = GetRValue(c);
      }
    }
    return Write(name, std::string(file.begin(), file.end()));
  }
  // "Manufacturer.ini" with section AboutInf holding `lines` ("key=value").
  bool WriteAboutInf(const std::vector<std::wstring>& lines) {
    std::wstring text = L"[AboutInf]\r\n";
    for (const std::wstring& line : lines) text += line + L"\r\n";
    // Each wide character becomes one byte, so the file is single-byte text and the lines should
    // be plain ASCII.
    return Write(L"Manufacturer.ini", std::string(text.begin(), text.end()));
  }

 private:
  bool Write(const std::wstring& name, const std::string& bytes) {
    const std::wstring path = folder_ + name;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    const bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                    written == bytes.size();
    CloseHandle(file);
    // The path is recorded even when the write failed, so the destructor also removes a partly
    // written file.
    files_.push_back(path);
    return ok;
  }

  std::wstring folder_;
  std::vector<std::wstring> files_;
};

}  // namespace tessaroxa::dialogs::test_support
