// The seal model's files under Wine: the opener and its boxes, seal files and page
// documents written from real seals and read back, the exported picture with its
// document, and saves that fail without touching the previous file.
#include "common/tests/temp_folder_win.h"
#include "common/whole_file_win.h"
#include "framework/tests/prompt_answers_win.h"
#include "sealmodel/document_files_win.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/services_win.h"
#include "geometry/element_geometry.h"
#include "geometry/element_kind.h"
#include "geometry/tests/section_win.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_messages.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/seal_object_win.h"
#include "sealmodel/size_bounds.h"
#include "sealmodel/tests/record_fixtures.h"
#include "sealmodel/tests/test_page_win.h"

namespace tessaroxa::sealmodel {
namespace {

using test_support::TempPath;

using namespace geometry;
using test_support::TestPage;

// The page geometry written into every document here; the round trip expects the loaded geometry
// to compare equal with it.
const PageGeometry kPage{210.0, 297.0, 10.0, 10.0, 12.0, 14.0};

// A shared temp folder ending in a backslash so file names can be appended; CreateDirectoryW
// failing because it already exists is ignored.
std::wstring Folder() {
  const std::wstring folder = TempPath(L"sealmodel_documents\\");
  CreateDirectoryW(folder.c_str(), nullptr);
  return folder;
}

// Reads a whole file in one ReadFile call, using only the low 32 bits of its size; a file that
// cannot be opened gives an empty result, so comparisons with it fail instead of crashing.
Bytes ReadBytes(const std::wstring& path) {
  Bytes bytes;
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE) return bytes;
  bytes.resize(GetFileSize(file, nullptr));
  DWORD read = 0;
  if (!bytes.empty()) ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &read, nullptr);
  CloseHandle(file);
  return bytes;
}

// Writes through ReplaceFileWith, the same replacing write the failing-save test exercises.
void WriteBytes(const std::wstring& path, const Bytes& bytes) {
  ASSERT_TRUE(ReplaceFileWith(path, bytes));
}

// Counts plain files only; the failing-save test uses it to show a refused replace leaves no extra
// file behind.
int FilesIn(const std::wstring& folder) {
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((folder + L"*").c_str(), &data);
  int count = 0;
  if (find == INVALID_HANDLE_VALUE) return 0;
  do {
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) ++count;
  } while (FindNextFileW(find, &data));
  FindClose(find);
  return count;
}

// Fills a 24-bit section with white and returns a DIB-section copy, since the Section is destroyed
// when this returns; whoever calls the render callback receives the copy.
HBITMAP WhitePage(int width, int height) {
  Section section(24, width, height);
  section.Fill(RGB(255, 255, 255));
  return static_cast<HBITMAP>(::CopyImage(section.bitmap(), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

class DocumentFilesTest : public testing::Test {
 protected:
  // The box texts make each failure code show as "failure N " after "Cannot open" and two carriage
  // returns, with kImpossibleSizeText as failure 5. The clock is fixed so every save takes the
  // same time, and thumbnails start off.
  void SetUp() override {
    ASSERT_TRUE(InitializeSealModel());
    FillDefaultTexts();
    SetUnitText(kMessageBoxSection, 0, L"Cannot open");
    for (int code = 1; code <= 4; ++code)
      SetUnitText(kMessageBoxSection, code, L"failure " + std::to_wstring(code) + L" ");
    SetUnitText(kMessageBoxSection, kImpossibleSizeText, L"failure 5 ");
    SetDocumentClock([] { return LocalTime{2024, 5, 7, 9, 30, 0}; });
    GSaveWithThumbnail = false;
  }
  void TearDown() override {
    // Clears the clock, the texts and the thumbnail setting so no test passes them on to the next.
    SetDocumentClock({});
    ClearUnitTexts();
    GSaveWithThumbnail = false;
  }

  // A page with a shape seal, a hidden seal, an empty seal and a film seal.
  PageDescription Describe(TestPage& page) {
    page.AddSeal({ekEllipse, ekRectangle}).SetBoundsMm(5, 6, 40, 30);
    page.AddSeal({ekStar}).SetVisible(false);
    page.AddSeal({});
    page.AddSeal({}).SetBoolean(0, true);
    PageDescription description;
    description.geometry = kPage;
    description.seals = page.seals;
    description.progressWindow = page.Handle();
    // Each render call records its resolution, anti-aliasing and frame flags, then returns null
    // when renderFails is set, otherwise a white 30 by 20 bitmap.
    description.render = [this](double dpi, bool antiAliased, bool frame) {
      renders.push_back({dpi, antiAliased, frame});
      return renderFails ? nullptr : WhitePage(30, 20);
    };
    return description;
  }

  struct Render {
    double dpi;
    bool antiAliased, frame;
  };
  // Declared before answers, which takes a reference to it; members initialize in declaration
  // order, so swapping the two would hand answers an unconstructed vector.
  std::vector<std::wstring> boxes;
  framework::test_support::PromptAnswers answers{boxes};
  std::vector<Render> renders;
  // Set by a test to show that a failed export keeps the previous picture.
  bool renderFails = false;
};

// Seals read from a file, placed on a page of their own as the page places them.
struct Received {
  TestPage page;
  PageGeometry geometry;
  // Owns every seal the loader hands over; the page keeps only raw pointers into this list.
  std::vector<std::unique_ptr<TQelSealObj>> seals;
  // Counts calls to the loader's final callback: one after a successful load, zero after a refused
  // one.
  int loaded = 0;
  PageReceiver Receiver() {
    return {[this](const PageGeometry& g) { geometry = g; },
            [this](TQelSealObj* seal) {
              seals.emplace_back(seal);
              Place(page, *seal);
            },
            [this] { ++loaded; }};
  }
  // Adds the seal to the page's list, gives it the page's journal as undo manager, then places it
  // on the page.
  static void Place(TestPage& page, TQelSealObj& seal) {
    page.seals.push_back(&seal);
    seal.SetUndoManager(&page.journal);
    seal.PlaceOn(&page);
  }
};

TEST_F(DocumentFilesTest, OpeningShowsTheFailureBoxes) {
  const std::wstring folder = Folder();
  TestPage page;
  const PageDescription description = Describe(page);
  const std::wstring good = folder + L"good.dyz";
  ASSERT_TRUE(SavePageToFile(description, good));
  const Bytes document = ReadBytes(good);
  Bytes newer = document;
  // Patches the 32-bit field at byte 144 with a value the opener refuses with code 2, whose box
  // also carries a version text.
  PutU32Le(newer, 144, 0x7DBB01);
  // A document missing its last 4 bytes is refused with code 3.
  Bytes cut(document.begin(), document.end() - 4);
  Bytes hugePage = document;
  // A page width beyond the size bounds, refused with the impossible-size box.
  const double huge = 5.68e8;
  std::memcpy(hugePage.data() + 160, &huge, sizeof huge);  // the page width
  // A PNG signature with no document after it is refused without any box when any kind will do.
  Bytes plainPng = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 0, 0, 0, 0, 0};
  Bytes jpeg(300, 0x20);  // a picture of another kind, named as the one that can carry one
  jpeg[0] = 0xFF;
  jpeg[1] = 0xD8;
  jpeg[2] = 0xFF;
  struct Case {
    const wchar_t* name;
    Bytes bytes;
    DocumentKind kind;
    bool opens;
    std::wstring box;
  };
  const std::vector<Case> cases = {
      {L"ok.dyz", document, DocumentKind::kPageDocument, true, L""},
      {L"seal.dyz", document, DocumentKind::kSealFile, false, L"Cannot open\r\rfailure 1 "},
      {L"newer.dyz", newer, DocumentKind::kAny, false,
       L"Cannot open\r\rfailure 2 V2011.11.01 Build 140001A"},
      {L"cut.dyz", cut, DocumentKind::kAny, false, L"Cannot open\r\rfailure 3 "},
      {L"huge.dyz", hugePage, DocumentKind::kAny, false, L"Cannot open\r\rfailure 5 "},
      {L"plain.png", plainPng, DocumentKind::kAny, false, L""},
      {L"photo.png", jpeg, DocumentKind::kAny, false, L""},
      // Where only a seal file will do, a file of no magic of ours is still named.
      {L"photo.yzl", jpeg, DocumentKind::kSealFile, false, L"Cannot open\r\rfailure 1 "},
  };
  // boxes is cleared for each case, so each open may show only its one expected box, or none.
  for (const Case& c : cases) {
    boxes.clear();
    WriteBytes(folder + c.name, c.bytes);
    SealFileHeader header;
    const auto stream = OpenDocumentStream(folder + c.name, header, c.kind);
    EXPECT_EQ(stream != nullptr, c.opens) << c.name;
    if (c.box.empty()) {
      EXPECT_TRUE(boxes.empty()) << c.name;
    } else {
      ASSERT_EQ(boxes.size(), 1u) << c.name;
      EXPECT_EQ(boxes[0], c.box) << c.name;
    }
  }
  boxes.clear();
  SealFileHeader header;
  // A missing file gives no stream and no box.
  EXPECT_EQ(OpenDocumentStream(folder + L"missing.dyz", header), nullptr);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(DocumentFilesTest, PageDocumentRoundTripCountsTheRecordsWritten) {
  const std::wstring folder = Folder();
  TestPage page;
  const PageDescription description = Describe(page);
  const std::wstring first = folder + L"first.dyz";
  page.Forget();
  ASSERT_TRUE(SavePageToFile(description, first));
  EXPECT_EQ(page.Count(WM_STATUS_PROGRESS), 4);  // start, two records, end
  // The seal count sits at byte 8 as a 32-bit value; only its low byte is checked.
  const Bytes bytes = ReadBytes(first);
  // The shape seal and the film seal: the hidden and the empty seal write nothing.
  EXPECT_EQ(bytes[8], 2);

  SealFileHeader header;
  auto stream = OpenDocumentStream(first, header, DocumentKind::kPageDocument);
  ASSERT_NE(stream, nullptr);
  Received received;
  // Loading gives the written geometry, the two written seals and one completion call; the film
  // seal keeps its boolean.
  ASSERT_TRUE(LoadPageFromStream(*stream, description, received.Receiver()));
  EXPECT_EQ(received.geometry, kPage);
  ASSERT_EQ(received.seals.size(), 2u);
  EXPECT_EQ(received.loaded, 1);
  EXPECT_TRUE(received.seals[1]->GetBoolean(0));

  // Saving the loaded seals again must give the same bytes, so the round trip loses or changes
  // nothing.
  PageDescription again = description;
  again.seals.clear();
  for (auto& seal : received.seals) again.seals.push_back(seal.get());
  ASSERT_TRUE(SavePageToFile(again, folder + L"second.dyz"));
  EXPECT_EQ(ReadBytes(folder + L"second.dyz"), bytes);

  // Saving to a memory stream writes the same bytes as saving to a file.
  framework::TMemoryStream memory;
  ASSERT_TRUE(SavePageToStream(description, memory));
  EXPECT_EQ(memory.Bytes(), bytes);
}

TEST_F(DocumentFilesTest, ThumbnailFollowsTheSetting) {
  const std::wstring folder = Folder();
  TestPage page;
  const PageDescription description = Describe(page);
  // With thumbnails on, saving renders once, anti-aliased and framed.
  GSaveWithThumbnail = true;
  ASSERT_TRUE(SavePageToFile(description, folder + L"thumb.dyz"));
  ASSERT_EQ(renders.size(), 1u);
  EXPECT_TRUE(renders[0].antiAliased);
  EXPECT_TRUE(renders[0].frame);
  const Bytes bytes = ReadBytes(folder + L"thumb.dyz");
  // The 32-bit little-endian value at byte 12 must point past the header and inside the file;
  // loading still finds both seals, so the thumbnail leaves the records readable.
  const std::uint32_t at = bytes[12] | (bytes[13] << 8) | (bytes[14] << 16) | (bytes[15] << 24);
  EXPECT_GT(at, kHeaderBytes);
  EXPECT_LT(at, bytes.size());
  SealFileHeader header;
  auto stream = OpenDocumentStream(folder + L"thumb.dyz", header);
  ASSERT_NE(stream, nullptr);
  Received received;
  EXPECT_TRUE(LoadPageFromStream(*stream, description, received.Receiver()));
  EXPECT_EQ(received.seals.size(), 2u);
}

TEST_F(DocumentFilesTest, ADocumentWithASpoiledRecordLeavesThePage) {
  const std::wstring folder = Folder();
  TestPage page;
  const PageDescription description = Describe(page);
  framework::TMemoryStream memory;
  ASSERT_TRUE(SavePageToStream(description, memory));
  Bytes bytes = memory.Bytes();
  PutU32Le(bytes, 8, 3);  // one more seal than there are records
  framework::TMemoryStream spoiled(bytes);
  Received received;
  // The count promises a third record the stream lacks; the load fails before any seal reaches the
  // receiver and without the completion call, showing the cut-file box.
  EXPECT_FALSE(LoadPageFromStream(spoiled, description, received.Receiver()));
  EXPECT_TRUE(received.seals.empty());
  EXPECT_EQ(received.loaded, 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], L"Cannot open\r\rfailure 3 ");
}

// A ring 1 km wide, in a page document and in a seal file: refused with one box that
// names the true reason, and nothing reaches the page.
TEST_F(DocumentFilesTest, AnElementNoSealCanHaveIsRefusedWithItsOwnBox) {
  const std::wstring folder = Folder();
  TestPage page;
  TQelSealObj& seal = page.AddSeal({ekEllipse});
  // A line width of 1,000,000 on the ring; saving accepts it and only loading refuses it.
  seal.Elements()[0]->SetDouble(geometry::kGeoLineWidth, 1'000'000.0);
  PageDescription description = Describe(page);
  framework::TMemoryStream memory;
  ASSERT_TRUE(SavePageToStream(description, memory));
  Received received;
  EXPECT_FALSE(LoadPageFromStream(memory, description, received.Receiver()));
  EXPECT_TRUE(received.seals.empty());
  EXPECT_EQ(received.loaded, 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], L"Cannot open\r\rfailure 5 ");

  boxes.clear();
  ASSERT_TRUE(SaveSealToFile(seal, folder + L"ring.yzl", false));
  // A seal on no page; the refused load must leave it without elements.
  TQelSealObj other(nullptr);
  EXPECT_FALSE(LoadSealFromFile(other, folder + L"ring.yzl"));
  EXPECT_EQ(other.Elements().size(), 0u);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], L"Cannot open\r\rfailure 5 ");
}

TEST_F(DocumentFilesTest, SealFileRoundTripThroughTheSealSaveMessage) {
  const std::wstring folder = Folder();
  TestPage page;
  TQelSealObj& seal = page.AddSeal({ekEllipse, ekStar});
  const std::wstring first = folder + L"first.yzl";
  for (bool thumbnail : {false, true}) {
    // WM_SEALSAVE takes the path as WPARAM and the thumbnail flag as LPARAM and answers 1; the
    // byte at kSealFileThumbnailAt shows whether a thumbnail was written.
    ASSERT_EQ(seal.Perform(WM_SEALSAVE, reinterpret_cast<WPARAM>(first.c_str()), thumbnail ? 1 : 0), 1);
    const Bytes bytes = ReadBytes(first);
    EXPECT_EQ(bytes[kSealFileThumbnailAt] != 0, thumbnail);
    TestPage other;
    TQelSealObj loaded(nullptr);
    ASSERT_TRUE(LoadSealFromFile(loaded, first));
    Received::Place(other, loaded);
    EXPECT_EQ(loaded.ActiveCount(), 2);
    // The loaded seal and the original are both saved without a thumbnail, so the two files must
    // match byte for byte.
    ASSERT_TRUE(SaveSealToFile(loaded, folder + L"second.yzl", false));
    ASSERT_TRUE(SaveSealToFile(seal, first, false));
    EXPECT_EQ(ReadBytes(folder + L"second.yzl"), ReadBytes(first));
  }
  // A page document is no seal file.
  ASSERT_TRUE(SavePageToFile(Describe(page), folder + L"page.dyz"));
  TQelSealObj other(nullptr);
  boxes.clear();
  // A page document offered as a seal file is refused with one box and leaves the seal empty.
  EXPECT_FALSE(LoadSealFromFile(other, folder + L"page.dyz"));
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(other.Elements().size(), 0u);
}

TEST_F(DocumentFilesTest, ExportedPictureCarriesTheDocumentAndItsSettings) {
  const std::wstring folder = Folder();
  TestPage page;
  const PageDescription description = Describe(page);
  const std::wstring png = folder + L"export.png";
  DeleteFileW(png.c_str());
  ASSERT_TRUE(SaveAsImage(description, png, 2400, true, true));  // nothing to reuse yet
  ASSERT_EQ(renders.size(), 1u);
  // An export renders at the requested resolution and without the frame.
  EXPECT_EQ(renders[0].dpi, 2400);
  EXPECT_FALSE(renders[0].frame);
  const Bytes exported = ReadBytes(png);
  // The embedded document's length is read little-endian from the two bytes 8 and 7 from the end;
  // it must equal the page document's size less 4 plus kEmbeddedTailBytes.
  const std::uint32_t embedded = exported[exported.size() - 8] | (exported[exported.size() - 7] << 8);
  framework::TMemoryStream document;
  ASSERT_TRUE(SavePageToStream(description, document));
  // The embedded document holds the same records as the page document.
  EXPECT_EQ(embedded, document.Bytes().size() - 4 + kEmbeddedTailBytes);

  SealFileHeader header;
  // The exported picture opens as a page document and both seals load from it.
  auto stream = OpenDocumentStream(png, header, DocumentKind::kPageDocument);
  ASSERT_NE(stream, nullptr);
  Received received;
  ASSERT_TRUE(LoadPageFromStream(*stream, description, received.Receiver()));
  EXPECT_EQ(received.seals.size(), 2u);

  // Again with the earlier settings: the resolution capped, the anti-aliasing kept.
  ASSERT_TRUE(SaveAsImage(description, png, 96, false, true));
  ASSERT_EQ(renders.size(), 2u);
  // Asked for 96 dpi without anti-aliasing, the render instead takes the settings of the earlier
  // 2400 dpi export: 1440 dpi with anti-aliasing on.
  EXPECT_EQ(renders[1].dpi, 1440);
  EXPECT_TRUE(renders[1].antiAliased);

  // A page document is no earlier export: its end is not read as settings.
  const std::wstring dyz = folder + L"page_as_png.png";
  // This .png path holds a page document, so the export uses the settings passed in: 300 dpi and
  // no anti-aliasing.
  ASSERT_TRUE(SavePageToFile(description, dyz));
  ASSERT_TRUE(SaveAsImage(description, dyz, 300, false, true));
  EXPECT_EQ(renders.back().dpi, 300);
  EXPECT_FALSE(renders.back().antiAliased);

  // A failing renderer leaves the previous picture.
  const Bytes before = ReadBytes(png);
  renderFails = true;
  EXPECT_FALSE(SaveAsImage(description, png, 300, false, false));
  EXPECT_EQ(ReadBytes(png), before);
}

TEST_F(DocumentFilesTest, AFailingSaveKeepsThePreviousFile) {
  const std::wstring folder = Folder() + L"failing\\";
  CreateDirectoryW(folder.c_str(), nullptr);
  const std::wstring target = folder + L"kept.dyz";
  const Bytes previous = {'o', 'l', 'd', ' ', 'f', 'i', 'l', 'e'};
  WriteBytes(target, previous);
  // 3000 bytes, so any half-written replacement would differ plainly from the 8-byte previous
  // file.
  const Bytes replacement(3000, 0x5A);
  const int filesBefore = FilesIn(folder);

  // A write that fails halfway.
  EXPECT_FALSE(
      ReplaceFileWith(target, replacement, [](HANDLE file, const std::uint8_t* data, DWORD size) {
        // The writer stops after half the bytes and reports failure.
        DWORD written = 0;
        WriteFile(file, data, size / 2, &written, nullptr);
        return false;
      }));
  // The target keeps its old bytes and the folder its file count, so no partial file is left
  // behind.
  EXPECT_EQ(ReadBytes(target), previous);
  EXPECT_EQ(FilesIn(folder), filesBefore);

  // A target that cannot be replaced while another program holds it open.
  HANDLE held = CreateFileW(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0,
                            nullptr);
  // Held open with only read sharing, the target cannot be replaced; the old bytes remain after
  // the handle closes.
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(ReplaceFileWith(target, replacement));
  CloseHandle(held);
  EXPECT_EQ(ReadBytes(target), previous);
  EXPECT_EQ(FilesIn(folder), filesBefore);

  // A folder that does not exist.
  EXPECT_FALSE(ReplaceFileWith(folder + L"none\\x.dyz", replacement));

  // A seal file and a document through the same path report failure too.
  TestPage page;
  // Saving a seal or a page into a missing folder fails through the same replacing write.
  EXPECT_FALSE(SaveSealToFile(page.AddSeal({ekEllipse}), folder + L"none\\x.yzl", false));
  EXPECT_FALSE(SavePageToFile(Describe(page), folder + L"none\\x.dyz"));
}

}  // namespace
}  // namespace tessaroxa::sealmodel
