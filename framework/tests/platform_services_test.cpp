// The printer without a printer, the clipboard with a private format, and the common
// dialogs answered by a test.
#include <windows.h>

#include <gtest/gtest.h>

#include <new>

#include <string>
#include <vector>

#include <algorithm>

#include "framework/clipboard_win.h"
#include "framework/controls_win.h"
#include "framework/dialogs_win.h"
#include "framework/module_win.h"
#include "framework/printer_win.h"

namespace tessaroxa::framework {
namespace {

// Reads the header of an enhanced metafile for its record count. A page with drawing on it holds
// more records than an empty page, and the first printer test relies on that.
UINT RecordCount(HENHMETAFILE metafile) {
  ENHMETAHEADER header{};
  GetEnhMetaFileHeader(metafile, sizeof header, &header);
  return header.nRecords;
}

// An empty printer list and an empty default name leave no printer chosen, so the index is -1 and
// BeginDoc records each page as a metafile. The rectangle and text land on page one, NewPage
// starts page two, and EndDoc closes it, giving two metafiles.
TEST(PrinterTest, WithoutAPrinterTheDocumentGoesToOneMetafileAPage) {
  InitializeFramework();
  SetPrinterListService({[] { return std::vector<std::wstring>{}; }, [] { return L""; }});
  TPrinter printer;
  EXPECT_FALSE(printer.HasPrinter());
  EXPECT_EQ(printer.PrinterIndex(), -1);
  SIZE portrait = printer.PageSize();
  printer.SetOrientation(TPrinterOrientation::Landscape);
  SIZE landscape = printer.PageSize();
  EXPECT_GT(portrait.cy, portrait.cx);
  // Landscape swaps the sides: its width is the portrait height.
  EXPECT_EQ(landscape.cx, portrait.cy);

  ASSERT_TRUE(printer.BeginDoc(L"Seal"));
  EXPECT_TRUE(printer.PrintingToMetafile());
  printer.Canvas().Rectangle(RECT{10, 10, 200, 100});
  printer.Canvas().TextOut(20, 20, L"seal");
  printer.NewPage();
  printer.EndDoc();
  EXPECT_FALSE(printer.Printing());
  ASSERT_EQ(printer.Metafiles().size(), 2u);
  EXPECT_GT(RecordCount(printer.Metafiles()[0]), RecordCount(printer.Metafiles()[1]))
      << "the drawing is on the first page";

  ASSERT_TRUE(printer.BeginDoc(L"Aborted"));
  // After Abort no metafiles remain, neither the aborted document's nor the two of the document
  // before it.
  printer.Abort();
  EXPECT_TRUE(printer.Metafiles().empty());
  // Clears the service set above so its lambdas answer nothing more.
  SetPrinterListService({});
}

TEST(PrinterTest, AChosenPrinterThatCannotBeOpenedFallsBackToTheMetafile) {
  // The two printers are only named, with no capabilities service, so the chosen one cannot be
  // opened and BeginDoc still goes to metafiles. The default "Gone" is first in the list, so the
  // index starts at 0.
  SetPrinterListService({[] {
                           return std::vector<std::wstring>{L"Gone", L"Also gone"};
                         },
                         [] { return L"Gone"; }});
  TPrinter printer;
  EXPECT_EQ(printer.PrinterIndex(), 0);
  printer.SetPrinterIndex(1);
  EXPECT_EQ(printer.PrinterName(), L"Also gone");
  printer.SetPrinterIndex(7);
  EXPECT_EQ(printer.PrinterName(), L"Gone") << "out of range chooses the default";
  ASSERT_TRUE(printer.BeginDoc(L"Seal"));
  EXPECT_TRUE(printer.PrintingToMetafile());
  printer.EndDoc();
  SetPrinterListService({});
}

// A printer of the list without a driver: the page is its sheet at its resolution, and
// what is drawn in its dots fills the played metafile as it fills the sheet.
TEST(PrinterTest, AFakedPrinterIsInstalledAndDrawsItsPagesIntoMetafilesInItsDots) {
  // The asserts below show the fields used: 600 is the horizontal resolution, 4760 the portrait
  // page width, 6814 the landscape width, 202 the printable width in millimetres and 101 the
  // offsetX that landscape reports.
  const TPrinterCaps a4{600, 600, 4760, 6814, 202, 289, 4960, 7016, 100, 101};
  // The third service answers a name's capabilities: "Proof" gets the record above, any other name
  // an empty one.
  SetPrinterListService(
      {[] { return std::vector<std::wstring>{L"Proof"}; }, [] { return L"Proof"; },
       [a4](const std::wstring& name) { return name == L"Proof" ? a4 : TPrinterCaps{}; }});
  TPrinter printer;
  ASSERT_TRUE(printer.Caps().has_value());
  EXPECT_EQ(printer.Caps()->printableWidthMm, 202);
  // The faked printer has no driver, so no information context is made; its resolution and page
  // size come from the capabilities alone.
  EXPECT_EQ(printer.CreateInfoDC(), nullptr);
  EXPECT_EQ(printer.Resolution().cx, 600);
  EXPECT_EQ(printer.PageSize().cx, 4760);
  printer.SetOrientation(TPrinterOrientation::Landscape);
  EXPECT_EQ(printer.PageSize().cx, 6814);
  EXPECT_EQ(printer.Caps()->offsetX, 101);
  // Back to portrait, so the page drawn below is 4760 wide and, as landscape's width showed, 6814
  // tall.
  printer.SetOrientation(TPrinterOrientation::Portrait);

  ASSERT_TRUE(printer.BeginDoc(L"Seal"));
  EXPECT_TRUE(printer.PrintingToMetafile());
  HBRUSH black = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  // The left half of the sheet.
  RECT half{0, 0, 2380, 6814};
  // The rectangle is 2380 wide, half of 4760, and the page's full height.
  FillRect(printer.Canvas().Handle(), &half, black);
  printer.EndDoc();
  ASSERT_EQ(printer.Metafiles().size(), 1u);

  // Played into 100 x 143 pixels, the ink covers about the left half.
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  // 143 rows keep the sheet's shape: 100 × 6814 / 4760 is about 143, so row 70 lies near the
  // middle.
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 100, 143);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(dc, bitmap);
  RECT all{0, 0, 100, 143};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  // Playing into `all` scales the page to 100 × 143. Half of 4760 dots maps to about 50 pixels,
  // and the tolerance of 3 allows for rounding at the edge.
  PlayEnhMetaFile(dc, printer.Metafiles()[0], &all);
  int inked = 0;
  for (int x = 0; x < 100; ++x)
    if (GetPixel(dc, x, 70) == RGB(0, 0, 0)) ++inked;
  // The old object goes back in before freeing, because a bitmap still selected into a DC cannot
  // be deleted.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
  EXPECT_NEAR(inked, 50, 3);

  // The list is now empty while the capabilities service would answer any name. Caps still reports
  // nothing, so a printer that is not listed gets no capabilities.
  SetPrinterListService({[] { return std::vector<std::wstring>{}; }, [] { return L""; },
                         [a4](const std::wstring&) { return a4; }});
  EXPECT_FALSE(printer.Caps().has_value()) << "no printer listed, none installed";
  SetPrinterListService({});
}

TEST(ClipboardTest, TextAndAPrivateFormatGoInOneOpenAndComeBack) {
  InitializeFramework();
  // RegisterFormat gives a nonzero id and the same id again for the same name.
  UINT seal = TClipboard::RegisterFormat(L"Tessaroxa test seal");
  ASSERT_NE(seal, 0u);
  EXPECT_EQ(TClipboard::RegisterFormat(L"Tessaroxa test seal"), seal);
  TClipboard& clipboard = Clipboard();
  const std::vector<uint8_t> record{1, 2, 3, 0, 5};
  ASSERT_TRUE(clipboard.Open());
  EXPECT_TRUE(clipboard.SetAsText(L"Seal \u5370"));
  EXPECT_TRUE(clipboard.SetData(seal, record.data(), record.size()));
  clipboard.Close();
  EXPECT_FALSE(clipboard.IsOpen());

  EXPECT_TRUE(clipboard.HasFormat(seal));
  EXPECT_TRUE(clipboard.HasFormat(CF_UNICODETEXT));
  std::vector<uint8_t> back = clipboard.GetData(seal);
  // Only the first five bytes are compared, because the block read back may be longer than what
  // was put.
  ASSERT_GE(back.size(), record.size());
  EXPECT_EQ(std::vector<uint8_t>(back.begin(), back.begin() + 5), record);
  // The text holds a character beyond ASCII, so the round trip is checked as UTF-16.
  EXPECT_EQ(clipboard.AsText(), L"Seal \u5370");

  // Clear empties the clipboard, so the private format no longer reads back.
  EXPECT_TRUE(clipboard.Clear());
  EXPECT_FALSE(clipboard.HasFormat(seal));
  EXPECT_TRUE(clipboard.GetData(seal).empty());
}

TEST(ClipboardTest, AScopeClosesTheClipboardOnEveryWayOut) {
  InitializeFramework();
  TClipboard& clipboard = Clipboard();
  {
    TClipboardScope outer;
    ASSERT_TRUE(outer.ok());
    {
      TClipboardScope inner;  // nested: only the outermost opens and closes
      EXPECT_TRUE(inner.ok());
    }
    // When the inner scope ends the clipboard stays open, held by the outer one.
    EXPECT_TRUE(clipboard.IsOpen());
    EXPECT_NE(GetOpenClipboardWindow(), nullptr);
  }
  EXPECT_FALSE(clipboard.IsOpen());
  EXPECT_EQ(GetOpenClipboardWindow(), nullptr);

  // A scope left by an exception closes the clipboard as well.
  EXPECT_THROW(
      {
        TClipboardScope open;
        ASSERT_TRUE(open.ok());
        throw std::bad_alloc();
      },
      std::bad_alloc);
  EXPECT_FALSE(clipboard.IsOpen());
  EXPECT_EQ(GetOpenClipboardWindow(), nullptr);

  // Only the head of a block when asked for it.
  const std::vector<uint8_t> block(4096, 7);
  // These calls run outside any scope, and no window holds the clipboard after them. A count of
  // 124 returns just that many bytes; without a count, at least the whole 4096 come back.
  ASSERT_TRUE(clipboard.SetData(CF_DIB, block.data(), block.size()));
  EXPECT_EQ(clipboard.GetData(CF_DIB, 124).size(), 124u);
  EXPECT_GE(clipboard.GetData(CF_DIB).size(), block.size());
  EXPECT_EQ(GetOpenClipboardWindow(), nullptr);
}

TEST(DialogTest, TheServiceAnswersAndThePlatformFormsAreRight) {
  TSaveDialog save;
  save.filter = L"Seals (*.sel)|*.sel|All files|*.*";
  // Color differs from Save, so the check below shows that the service ran and saw the dialog's
  // kind.
  TDialogKind asked = TDialogKind::Color;
  // The service answers in place of the platform dialog: it records the kind, writes a file name
  // into the dialog and returns true, which Execute passes on.
  SetDialogService([&](TCommonDialog& dialog, HWND) {
    asked = dialog.Kind();
    static_cast<TOpenDialog&>(dialog).fileName = L"C:\\seal.sel";
    return true;
  });
  EXPECT_TRUE(save.Execute());
  SetDialogService({});
  EXPECT_EQ(asked, TDialogKind::Save);
  EXPECT_EQ(save.fileName, L"C:\\seal.sel");

  // The 11-character filter becomes 13: each of the three bars turns into a zero and two zeros
  // close the list.
  EXPECT_EQ(PlatformFilter(L"A|*.a|B|*.b"), std::wstring(L"A\0*.a\0B\0*.b\0\0", 13));
}

}  // namespace
}  // namespace tessaroxa::framework

namespace tessaroxa::framework {
namespace {

// Fonts come sorted and never empty. Setting 144 fixes PixelsPerInch at that value, and setting 0
// brings back the value the screen reports.
TEST(ScreenTest, FontsIconFontAndAFixedPixelsPerInch) {
  const std::vector<std::wstring>& fonts = Screen().Fonts();
  ASSERT_FALSE(fonts.empty());
  EXPECT_TRUE(std::is_sorted(fonts.begin(), fonts.end()));
  EXPECT_FALSE(Screen().IconFont().Name().empty());
  int real = Screen().PixelsPerInch();
  EXPECT_GT(real, 0);
  Screen().SetPixelsPerInch(144);
  EXPECT_EQ(Screen().PixelsPerInch(), 144);
  Screen().SetPixelsPerInch(0);
  EXPECT_EQ(Screen().PixelsPerInch(), real);
}

}  // namespace
}  // namespace tessaroxa::framework
