/*
 * Tests the window-free parts of the tool commands. These are the option words built from a
 * printer's dpi and a target tag, export file kinds read from a word's format field, temporary
 * names, hand and quick-shot mode toggles, and cursors for drags. The main part is
 * PlanDrawingTool, which maps a tag and a ToolContext to a ToolStep. It checks template paths only
 * through the exists callback it is given, so no disk is touched.
 */
#include "designer/tool_commands.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tessaroxa::designer {
namespace {

// Without a printer the word keeps the default low 12 bits 0x12C (300) and puts tag minus 7 in
// bits 12-15, e.g. tag 12 gives 5 << 12. With a printer the dpi is clamped to 0..4095 and bit 27
// is set: 4096 gives 4095, and -5 gives 0.
TEST(ToolCommandsTest, OfficeWordByPrinterAndTarget) {
  const struct {
    std::optional<int> printerDpi;
    int tag;
    std::uint32_t word;
  } cases[] = {
      {std::nullopt, 7, 0x2400012Cu},   // Word: 300 dpi, PNG, transparent
      {std::nullopt, 12, 0x2400512Cu},  // the last target in bits 12-15
      {600, 7, 600u | 0x08000000u},     // only the printer's dpi and bit 27
      {600, 9, 600u | 0x08000000u | (2u << 12)},
      {4096, 7, 4095u | 0x08000000u},  // clamped, never into the target
      {9600, 11, 4095u | 0x08000000u | (4u << 12)},
      {-5, 8, 0x08000000u | (1u << 12)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OfficeOptionWord(c.printerDpi, c.tag), c.word)
        << c.printerDpi.value_or(-1) << " " << c.tag;
}

// Without a printer only the default 300 dpi is set; with one, the same clamping and bit 27 apply
// as in OfficeOptionWord.
TEST(ToolCommandsTest, ExportWordByPrinter) {
  EXPECT_EQ(ExportOptionWord(std::nullopt), 300u);
  EXPECT_EQ(ExportOptionWord(600), 600u | 0x08000000u);
  // 4800 dpi would set the format field to 1 (JPEG) and the dpi to 704.
  EXPECT_EQ(ExportOptionWord(4800), 4095u | 0x08000000u);
}

// Only the format field in bits 12-15 picks the kind; 15, which has no kind of its own, falls back
// to BMP as 0 does.
TEST(ToolCommandsTest, ExportKindsByFormatField) {
  const struct {
    int format;
    int mask;
    std::wstring ext;
  } cases[] = {{0, 2, L".BMP"},  {1, 32, L".JPG"}, {2, 16, L".GIF"},  {3, 4, L".EMF"},
               {4, 64, L".TIF"}, {5, 8, L".PNG"},  {6, 256, L".PCX"}, {15, 2, L".BMP"}};
  for (const auto& c : cases) {
    const ExportFileKind kind =
        ExportFileKindOf(300u | (static_cast<std::uint32_t>(c.format) << 12));
    EXPECT_EQ(kind.filterMask, c.mask) << c.format;
    EXPECT_EQ(kind.extension, c.ext) << c.format;
  }
}

// 0x20000000 gives .PNG and 0 gives .BMP. The folding matches a remainder by 0xFFFFFFF: 0xFFFFFFFF
// is 16 * 0xFFFFFFF + 15, hence 0000000F.
TEST(ToolCommandsTest, TemporaryNameHasEightHexDigits) {
  const std::wstring folder = L"C:\\App\\SysCache\\";
  EXPECT_EQ(OfficeTemporaryName(folder, 0x00ABCDEF, 0x20000000u), folder + L"_$00ABCDEF.PNG");
  EXPECT_EQ(OfficeTemporaryName(folder, 0, 0), folder + L"_$00000000.BMP");
  // Only numbers below $FFFFFFF are drawn; a larger one is folded into the range.
  EXPECT_EQ(OfficeTemporaryName(folder, 0xFFFFFFFFu, 0), folder + L"_$0000000F.BMP");
}

// The first argument picks the tool, 0 for hand (mode 3) and 1 for quick shot (mode 4). Running it
// in its own mode returns to 0, and from the other mode it switches straight over.
TEST(ToolCommandsTest, HandAndQuickShotToggleTheirMode) {
  EXPECT_EQ(HandToolMode(0, 0), 3);
  EXPECT_EQ(HandToolMode(0, 3), 0);
  EXPECT_EQ(HandToolMode(0, 4), 3);
  EXPECT_EQ(HandToolMode(1, 4), 0);
  EXPECT_EQ(HandToolMode(1, 2), 4);
}

// Twenty-six texts so tags 25 to 50 each have a name at tag minus 25. Index 24, the folder, has
// blanks around it, and the expected path below shows they are dropped.
ToolContext Context(bool wasChecked = false, bool seal = true) {
  ToolContext context;
  context.hasDocument = true;
  context.wasChecked = wasChecked;
  context.hasCurrentSeal = seal;
  context.programFolder = L"C:\\App\\";
  context.templateTexts.assign(26, L"Round");
  context.templateTexts[24] = L" Seals ";
  return context;
}

// Treats every template as present, so only the tag decides the step.
bool Exists(const std::wstring&) { return true; }

// Insert tags plan tool mode 2 with the tag as insert code; freehand tags plan mode 7 with a
// drawing mode; zoom tags 23 and 24 plan modes 5 and 6. Template tags 25 and 48 both use insert
// code 25.
TEST(ToolCommandsTest, DrawingToolsByTag) {
  const struct {
    int tag;
    ToolStepKind kind;
    int toolMode, insertCode, drawingMode;
  } cases[] = {
      {1, ToolStepKind::kInsert, 2, 1, 0},        {12, ToolStepKind::kInsert, 2, 12, 0},
      {13, ToolStepKind::kFreehand, 7, 0, 1},     {15, ToolStepKind::kFreehand, 7, 0, 3},
      {16, ToolStepKind::kPickPicture, 2, 16, 0}, {17, ToolStepKind::kInsert, 2, 17, 0},
      {19, ToolStepKind::kFreehand, 7, 0, 4},     {21, ToolStepKind::kFreehand, 7, 0, 6},
      {22, ToolStepKind::kInsert, 2, 22, 0},      {23, ToolStepKind::kZoom, 5, 0, 0},
      {24, ToolStepKind::kZoom, 6, 0, 0},         {25, ToolStepKind::kTemplate, 2, 25, 0},
      {48, ToolStepKind::kTemplate, 2, 25, 0},
  };
  for (const auto& c : cases) {
    const ToolStep step = PlanDrawingTool(c.tag, Context(), Exists);
    EXPECT_EQ(step.kind, c.kind) << c.tag;
    EXPECT_TRUE(step.checked) << c.tag;
    EXPECT_EQ(step.toolMode, c.toolMode) << c.tag;
    EXPECT_EQ(step.insertCode, c.insertCode) << c.tag;
    EXPECT_EQ(step.drawingMode, c.drawingMode) << c.tag;
  }
  EXPECT_EQ(PlanDrawingTool(25, Context(), Exists).templatePath,
            L"C:\\App\\Templates\\Seals\\Round.YZL");
  // A pack whose table is short names no template.
  ToolContext shortPack = Context();
  // With 24 texts index 24, the folder, is missing, so even an existing file cannot be named.
  shortPack.templateTexts.resize(24);
  EXPECT_EQ(PlanDrawingTool(25, shortPack, Exists).kind, ToolStepKind::kMissingTemplate);
}

// A tool that was already checked plans a return to selection, whatever its tag.
TEST(ToolCommandsTest, SecondRunReturnsToSelecting) {
  for (int tag : {1, 13, 16, 23, 25}) {
    const ToolStep step = PlanDrawingTool(tag, Context(true), Exists);
    EXPECT_EQ(step.kind, ToolStepKind::kSelect) << tag;
    EXPECT_FALSE(step.checked) << tag;
    EXPECT_EQ(step.toolMode, 0) << tag;
  }
}

TEST(ToolCommandsTest, NothingWithoutDocumentAndNoPathWithoutSeal) {
  ToolContext none = Context();
  none.hasDocument = false;
  EXPECT_EQ(PlanDrawingTool(1, none, Exists).kind, ToolStepKind::kNone);
  EXPECT_FALSE(PlanDrawingTool(1, none, Exists).checked);
  // The freehand tags need a current seal; without one the tool plans nothing and stays unchecked.
  for (int tag : {13, 14, 15, 19, 20, 21}) {
    const ToolStep step = PlanDrawingTool(tag, Context(false, false), Exists);
    EXPECT_FALSE(step.checked) << tag;
    EXPECT_EQ(step.kind, ToolStepKind::kNone) << tag;
  }
}

TEST(ToolCommandsTest, TemplatePathsKeptOrRefused) {
  std::set<std::wstring> asked;
  // Records each path asked about and answers missing, so every case ends in kMissingTemplate.
  const auto recordExists = [&asked](const std::wstring& path) {
    asked.insert(path);
    return false;
  };
  // A missing file, and pack texts that would leave the template folder, are reported
  // alike; the tool stays checked and nothing is looked up for a refused name.
  const struct {
    std::wstring folder, name;
    bool lookedUp;
  } cases[] = {{L"Seals", L"Round", true}, {L"", L"Round", false},   {L"Seals", L"", false},
               {L"..", L"Round", false},   {L"Seals", L".", false},  {L"a\\b", L"Round", false},
               {L"Seals", L"x/y", false},  {L"C:", L"Round", false}, {L"  ", L"Round", false}};
  for (const auto& c : cases) {
    asked.clear();
    ToolContext context = Context();
    context.templateTexts[24] = c.folder;
    // Tag 30 takes its name from index 30 - 25 = 5.
    context.templateTexts[30 - 25] = c.name;
    const ToolStep step = PlanDrawingTool(30, context, recordExists);
    EXPECT_EQ(step.kind, ToolStepKind::kMissingTemplate) << c.folder << L"|" << c.name;
    EXPECT_TRUE(step.checked);
    EXPECT_TRUE(step.templatePath.empty());
    EXPECT_EQ(step.messageEntry, 25);
    EXPECT_EQ(asked.size(), c.lookedUp ? 1u : 0u);
  }
}

// On a directory view the library's own folder matches case-insensitively and with or without its
// final backslash, giving 14 like a missing folder or no folder. Another existing folder gives 13,
// and on the page the logo set's two flags pick 15, 16 or 17.
TEST(ToolCommandsTest, DragCursors) {
  const std::wstring own = L"C:\\App\\Templates\\Seals\\";
  const struct {
    DragPlace place;
    int cursor;
  } cases[] = {
      {{DragTarget::kPage, kLogoSetKind, true, true, L"", false, own}, 17},
      {{DragTarget::kPage, kLogoSetKind, true, false, L"", false, own}, 16},
      {{DragTarget::kPage, kLogoSetKind, false, false, L"", false, own}, 15},
      {{DragTarget::kPage, kSealLibraryKind, true, true, L"", false, own}, 15},
      {{DragTarget::kDirectoryView, kSealLibraryKind, false, false, L"C:\\App\\Templates\\Old\\",
        true, own},
       13},
      {{DragTarget::kDirectoryView, kSealLibraryKind, false, false, L"c:\\app\\TEMPLATES\\seals\\",
        true, own},
       14},
      {{DragTarget::kDirectoryView, kSealLibraryKind, false, false, L"C:\\App\\Templates\\Seals",
        true, own},
       14},
      {{DragTarget::kDirectoryView, kSealLibraryKind, false, false, L"C:\\App\\Templates\\Gone\\",
        false, own},
       14},
      {{DragTarget::kDirectoryView, kSealLibraryKind, false, false, L"", false, own}, 14},
      {{DragTarget::kElsewhere, kLogoSetKind, true, true, own, true, L""}, 11},
  };
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(DragCursorFor(cases[i].place), cases[i].cursor) << i;
}

// The insert codes match those PlanDrawingTool gives the picture tag 16 and the template tags.
TEST(ToolCommandsTest, LibraryFoldersAndInsertCodes) {
  EXPECT_EQ(LibraryFolder(L"C:\\App\\", kLogoSetKind), L"C:\\App\\SealIcons\\");
  EXPECT_EQ(LibraryFolder(L"C:\\App\\", kSealLibraryKind), L"C:\\App\\Templates\\");
  EXPECT_EQ(LibraryInsertCode(kLogoSetKind), 16);
  EXPECT_EQ(LibraryInsertCode(kSealLibraryKind), 25);
}

}  // namespace
}  // namespace tessaroxa::designer
