// The preset templates the build wrote into the program folder: each opens as one seal of
// its design's element kinds and texts, round ones ink a round area, and a contact sheet
// of all of them goes beside the test. The writer refuses a pack whose names would lead
// out of the template folder.
#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/gdi_holders_win.h"
#include "common/module_names_win.h"
#include "common/tests/temp_folder_win.h"
#include "designer/seal_templates.h"
#include "designer/seal_templates_win.h"
#include "geometry/tests/contact_sheet_win.h"
#include "sealmodel/attribute_codes.h"
#include "sealmodel/document_files_win.h"
#include "sealmodel/document_format.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/seal_object_win.h"

namespace tessaroxa::designer {
namespace {

using test_support::TempPath;

using sealmodel::TQelSealObj;

// Pack file stems looked up in the program folder's Languages folder; the contact sheet writes the
// first in the Latin face and the second in the Han face.
const wchar_t* const kPacks[] = {L"ENGLISH", L"CHINESE_SIMPLIFIED"};

struct PackTemplates {
  std::vector<std::wstring> names;  // SYS_TEMPLATES [0] to [24]
  std::vector<std::wstring> paths;
};

// Reads the pack's texts and builds each template's path from the folder entry and the template's
// name; a refused path becomes an empty string, which the tests assert against or fail to open.
PackTemplates TemplatesOf(const wchar_t* pack) {
  PackTemplates result;
  result.names = TemplatePackTexts(ProgramFolder() + L"Languages\\" + pack + L".INI");
  for (int i = 0; i < kTemplateCount; ++i)
    result.paths.push_back(TemplatePath(ProgramFolder(), result.names[kTemplateFolderEntry],
                                        result.names[static_cast<std::size_t>(i)])
                               .value_or(L""));
  return result;
}

// A rendered seal's pixels, top-down, as COLORREF values.
struct Pixels {
  int width = 0, height = 0;
  std::vector<COLORREF> at;
  // White is the only blank colour; anything else counts as ink. Pixel (x, y) sits at y times
  // width plus x, so in a bitmap 100 wide, (3, 2) is at 203.
  bool Inked(int x, int y) const { return at[static_cast<std::size_t>(y * width + x)] != 0xFFFFFF; }
  // Whether any pixel of the square of side `side` at (x, y) is inked.
  bool AnyInked(int x, int y, int side) const {
    // The square must lie inside the bitmap, because Inked does not check its index.
    for (int j = y; j < y + side; ++j)
      for (int i = x; i < x + side; ++i)
        if (Inked(i, j)) return true;
    return false;
  }
};

Pixels Read(HBITMAP bitmap) {
  Pixels pixels;
  BITMAP info{};
  // A null or unreadable bitmap gives Pixels of width 0, which the callers assert against.
  if (bitmap == nullptr || GetObjectW(bitmap, sizeof info, &info) == 0) return pixels;
  pixels.width = info.bmWidth;
  pixels.height = info.bmHeight;
  pixels.at.resize(static_cast<std::size_t>(pixels.width) *
                   static_cast<std::size_t>(pixels.height));
  BITMAPINFO header{};
  header.bmiHeader.biSize = sizeof header.bmiHeader;
  header.bmiHeader.biWidth = pixels.width;
  // A negative height asks GetDIBits for top-down rows, so row 0 is the top one, as Inked's
  // indexing expects.
  header.bmiHeader.biHeight = -pixels.height;
  header.bmiHeader.biPlanes = 1;
  // 32 bits per pixel gives each pixel exactly one COLORREF-sized slot in the vector.
  header.bmiHeader.biBitCount = 32;
  header.bmiHeader.biCompression = BI_RGB;
  MemoryDC dc;
  GetDIBits(dc.get(), bitmap, 0, static_cast<UINT>(pixels.height), pixels.at.data(), &header,
            DIB_RGB_COLORS);
  // A 32-bit DIB pixel read as a DWORD holds red in bits 16 to 23 and blue in bits 0 to 7, the
  // reverse of COLORREF; swapping them and masking off the top byte lets white compare equal to
  // 0xFFFFFF.
  for (COLORREF& c : pixels.at) c = RGB(GetBValue(c), GetGValue(c), GetRValue(c)) & 0xFFFFFF;
  return pixels;
}

class SealTemplatesWinTest : public testing::Test {
 protected:
  // The seal model is initialised once for the whole suite, before any test loads a seal.
  static void SetUpTestSuite() { ASSERT_TRUE(sealmodel::InitializeSealModel()); }

  TemplateSeals seals;

  // Returns null when the file does not load; a loaded seal goes through seals.Adopt before the
  // test receives it.
  std::unique_ptr<TQelSealObj> Open(const std::wstring& path) {
    auto seal = std::make_unique<TQelSealObj>(nullptr);
    if (!sealmodel::LoadSealFromFile(*seal, path)) return nullptr;
    seals.Adopt(*seal);
    return seal;
  }
};

// Every template of both packs is checked twice: through the file header, for one seal and a
// thumbnail, and through the loaded seal, for its size and for each element's kind, width and, on
// text parts, text and face against its design.
TEST_F(SealTemplatesWinTest, EachOpensAsOneSealOfItsDesignsKindsAndTexts) {
  for (const wchar_t* pack : kPacks) {
    const PackTemplates templates = TemplatesOf(pack);
    const TemplateTexts& texts = TemplateTextsFor(templates.names);
    for (int i = 0; i < kTemplateCount; ++i) {
      const TemplateDesign& design = TemplateDesigns()[static_cast<std::size_t>(i)];
      SCOPED_TRACE(testing::Message() << design.action << " of " << pack);
      const std::wstring& path = templates.paths[static_cast<std::size_t>(i)];
      ASSERT_FALSE(path.empty());
      sealmodel::SealFileHeader header;
      auto stream = sealmodel::OpenDocumentStream(path, header, sealmodel::DocumentKind::kSealFile);
      ASSERT_NE(stream, nullptr);
      EXPECT_EQ(header.sealCount, 1u);
      EXPECT_NE(stream->Bytes()[sealmodel::kSealFileThumbnailAt], 0);  // it has its thumbnail

      const auto seal = Open(path);
      ASSERT_NE(seal, nullptr);
      ASSERT_EQ(seal->ActiveCount(), static_cast<int>(design.parts.size()));
      EXPECT_NEAR(seal->GetDouble(sealmodel::acSealWidth), design.width, 0.01);
      EXPECT_NEAR(seal->GetDouble(sealmodel::acSealHeight), design.height, 0.01);
      for (std::size_t e = 0; e < design.parts.size(); ++e) {
        const sealmodel::TQelSeal32Basic& element = *seal->Elements()[e];
        const TemplatePart& part = design.parts[e];
        EXPECT_EQ(element.Kind(), part.kind) << "element " << e;
        EXPECT_NEAR(element.GetDouble(7), part.width, 0.01) << "element " << e;
        // Shape parts carry no text, so only text parts check text and face.
        if (part.text == TemplateText::kNone) continue;
        EXPECT_EQ(element.GetString(sealmodel::acText), TemplateTextOf(texts, part.text))
            << "element " << e;
        EXPECT_EQ(element.GetString(sealmodel::acFontName), texts.face) << "element " << e;
      }
    }
  }
}

// A round seal leaves the corners of its inked box blank and inks the middle of each
// side; the square seal inks its corners, which the same test would see.
TEST_F(SealTemplatesWinTest, RoundOnesInkARoundArea) {
  const PackTemplates templates = TemplatesOf(L"ENGLISH");
  int round = 0;
  for (int i = 0; i < kTemplateCount; ++i) {
    const TemplateDesign& design = TemplateDesigns()[static_cast<std::size_t>(i)];
    // Besides the round designs, the DrawFZLA design passes as the square control case: it must
    // ink the middles of its sides like the others but leave cornersBlank false.
    if (!design.round && std::string(design.action) != "DrawFZLA") continue;
    SCOPED_TRACE(design.action);
    const auto seal = Open(templates.paths[static_cast<std::size_t>(i)]);
    ASSERT_NE(seal, nullptr);
    HBITMAP bitmap = seal->RenderAtDpi(150, false);
    const Pixels pixels = Read(bitmap);
    DeleteObject(bitmap);
    ASSERT_GT(pixels.width, 0);
    // The box starts inverted so the first inked pixel sets all four edges; when nothing is inked,
    // right stays below left and the assert stops the case.
    int left = pixels.width, top = pixels.height, right = -1, bottom = -1;
    for (int y = 0; y < pixels.height; ++y)
      for (int x = 0; x < pixels.width; ++x)
        if (pixels.Inked(x, y)) {
          left = std::min(left, x), right = std::max(right, x);
          top = std::min(top, y), bottom = std::max(bottom, y);
        }
    ASSERT_GE(right, left);
    const int width = right - left + 1, height = bottom - top + 1;
    // The tolerance grows with size: a box 300 wide allows 300/30 plus 1, that is 11 pixels, of
    // difference.
    EXPECT_NEAR(width, height, width / 30 + 1);
    // For a box 300 wide the corner squares are 37 pixels; their inner corner lies about 160
    // pixels from the centre, outside a circle of radius 150, so a round seal leaves them blank.
    const int corner = width / 8;
    const bool cornersBlank = !pixels.AnyInked(left, top, corner) &&
                              !pixels.AnyInked(right - corner + 1, top, corner) &&
                              !pixels.AnyInked(left, bottom - corner + 1, corner) &&
                              !pixels.AnyInked(right - corner + 1, bottom - corner + 1, corner);
    // Each side is probed by a 4-pixel square at its midpoint on the edge of the box.
    const int cx = (left + right) / 2, cy = (top + bottom) / 2, band = 4;
    const bool sidesInked = pixels.AnyInked(cx - band / 2, top, band) &&
                            pixels.AnyInked(cx - band / 2, bottom - band + 1, band) &&
                            pixels.AnyInked(left, cy - band / 2, band) &&
                            pixels.AnyInked(right - band + 1, cy - band / 2, band);
    EXPECT_TRUE(sidesInked);
    EXPECT_EQ(cornersBlank, design.round);
    round += design.round;
  }
  // Exactly five designs are round; the control design adds nothing to the count.
  EXPECT_EQ(round, 5);
}

TEST_F(SealTemplatesWinTest, ContactSheetOfAllTemplatesWithTheirNames) {
  // Eight columns by six rows give 48 cells, which hold both packs' templates only while
  // kTemplateCount is at most 24.
  constexpr int kColumns = 8, kCellWidth = 240, kCellHeight = 270, kRows = 6;
  geometry::SectionCanvas sheet(24, kColumns * kCellWidth, kRows * kCellHeight);
  ASSERT_TRUE(sheet.ok());
  // The names in a face that has their script: the Han face here has no Latin letters.
  HFONT latin = CreateFontW(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Arial");
  HFONT han = CreateFontW(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"宋体");
  SetBkMode(sheet.dc(), TRANSPARENT);
  int cell = 0;
  for (const wchar_t* pack : kPacks) {
    const PackTemplates templates = TemplatesOf(pack);
    // The face is chosen per pack and stays selected for all of that pack's cells.
    DcSelection fontSelection(sheet.dc(), pack == kPacks[0] ? latin : han);
    for (int i = 0; i < kTemplateCount; ++i, ++cell) {
      const auto seal = Open(templates.paths[static_cast<std::size_t>(i)]);
      ASSERT_NE(seal, nullptr);
      // Cells fill left to right, then down: cell 9 is column 1, row 1, at (240, 270).
      const int x = (cell % kColumns) * kCellWidth, y = (cell / kColumns) * kCellHeight;
      HBITMAP bitmap = seal->RenderAtDpi(120, false);
      ASSERT_NE(bitmap, nullptr);
      BITMAP info{};
      GetObjectW(bitmap, sizeof info, &info);
      {
        MemoryDC dc;
        DcSelection selection(dc.get(), bitmap);
        // The seal is centred across its cell, 8 pixels below the cell's top; its name goes 26
        // pixels above the cell's bottom.
        BitBlt(sheet.dc(), x + (kCellWidth - info.bmWidth) / 2, y + 8, info.bmWidth, info.bmHeight,
               dc.get(), 0, 0, SRCCOPY);
      }
      DeleteObject(bitmap);
      const std::wstring& name = templates.names[static_cast<std::size_t>(i)];
      TextOutW(sheet.dc(), x + 8, y + kCellHeight - 26, name.c_str(),
               static_cast<int>(name.size()));
    }
  }
  // The fonts are deleted only after the last pack's selection has ended with its loop.
  DeleteObject(latin);
  DeleteObject(han);
  // The sheet must have some non-white pixel before it is written out as a PNG.
  EXPECT_GT(sheet.CountNot(0xFFFFFF), 0);
  EXPECT_TRUE(geometry::WriteSheetPng(sheet, TESSAROXA_TEMPLATE_SHEET)) << TESSAROXA_TEMPLATE_SHEET;
}

// Runs the build's writer on one pack and returns its exit code (-1 when it did not end).
// `folder` has no trailing backslash, which would escape the closing quote.
DWORD RunWriter(const std::wstring& folder, const std::wstring& pack) {
  std::wstring command =
      L"\"" + ProgramFolder() + L"TemplateWriter.exe\" \"" + folder + L"\" \"" + pack + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // Failing to start and not ending within 60 seconds both return -1 as a DWORD, which no case
  // expects.
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &process))
    return static_cast<DWORD>(-1);
  DWORD code = static_cast<DWORD>(-1);
  if (WaitForSingleObject(process.hProcess, 60000) == WAIT_OBJECT_0)
    GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

void WritePack(const std::wstring& path, const std::wstring& name, const std::wstring& folder) {
  // The pack is written as UTF-16 with a byte-order mark, so its names can hold non-ASCII
  // characters.
  std::wstring text = L"\xFEFF[SYS_TEMPLATES]\r\n";
  for (int i = 0; i < kTemplateCount; ++i)
    text += std::to_wstring(i) + L"=" + (i == 5 ? name : L"Seal " + std::to_wstring(i)) + L"\r\n";
  text += L"24=" + folder + L"\r\n25=missing\r\n";
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  DWORD written = 0;
  WriteFile(file, text.data(), static_cast<DWORD>(text.size() * sizeof(wchar_t)), &written,
            nullptr);
  CloseHandle(file);
}

// Each case writes a pack and runs the writer into a fresh out folder: a refused name or folder
// exits 1 and makes no Templates folder, and the padded accepted case exits 0 with the trimmed
// "Seal 5" written under Presets.
TEST_F(SealTemplatesWinTest, TheWriterRefusesNamesThatLeaveTheTemplateFolder) {
  const std::wstring folder = TempPath(L"tessaroxa_template_writer\\");
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring pack = folder + L"PACK.INI";
  struct Case {
    const wchar_t *name, *folder;
    DWORD code;
  } cases[] = {
      {L"..\\..\\escape", L"Presets", 1},
      {L"..", L"Presets", 1},
      {L"a:b", L"Presets", 1},
      {L"Seal 5", L"..", 1},
      {L"Seal 5", L"", 1},
      {L" Seal 5 ", L" Presets ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << (&c - cases));
    const std::wstring out = folder + L"out\\";
    CreateDirectoryW(out.c_str(), nullptr);
    WritePack(pack, c.name, c.folder);
    // The trailing backslash is cut, as RunWriter requires.
    EXPECT_EQ(RunWriter(out.substr(0, out.size() - 1), pack), c.code);
    const DWORD made = GetFileAttributesW((out + L"Templates").c_str());
    EXPECT_EQ(made != INVALID_FILE_ATTRIBUTES, c.code == 0);
    if (c.code == 0) {
      EXPECT_NE(GetFileAttributesW((out + L"Templates\\Presets\\Seal 5.YZL").c_str()),
                INVALID_FILE_ATTRIBUTES);
    }
    EXPECT_EQ(GetFileAttributesW((folder + L"escape.YZL").c_str()), INVALID_FILE_ATTRIBUTES);
    SHFILEOPSTRUCTW remove{};
    // SHFileOperationW needs pFrom ended by two nulls: the appended L'\0' plus the string's own
    // terminator supply them, and FOF_NO_UI deletes the out folder without any dialog.
    const std::wstring from = out.substr(0, out.size() - 1) + L'\0';
    remove.wFunc = FO_DELETE;
    remove.pFrom = from.c_str();
    remove.fFlags = FOF_NO_UI;
    SHFileOperationW(&remove);
  }
}

// The pack's texts are read whole, however long (a fixed buffer once cut them at 1023
// characters).
TEST_F(SealTemplatesWinTest, PackTextsAreReadWhole) {
  const std::wstring folder = TempPath(L"tessaroxa_template_texts\\");
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring pack = folder + L"PACK.INI";
  // 3000 characters, far longer than the other names the pack holds.
  const std::wstring longName(3000, L'\u5370');
  WritePack(pack, longName, L"Presets");
  const std::vector<std::wstring> texts = TemplatePackTexts(pack);
  ASSERT_GT(texts.size(), 5u);
  // Entry 5 must come back with all 3000 characters, and entry 24 still reads as the folder after
  // it.
  EXPECT_EQ(texts[5], longName);
  EXPECT_EQ(texts[kTemplateFolderEntry], L"Presets");
  test_support::RemoveTree(folder);
}

}  // namespace
}  // namespace tessaroxa::designer
