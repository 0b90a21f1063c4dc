/*
 * Builds the exact record a fake office program should hold after one transparent picture is
 * placed into a fresh instance of each of the six targets. Each table has one line per logged
 * operation, in call-log form, with {file} and {program} as placeholders. kTables orders the
 * tables by target number. ExpectedPlacementCalls copies one table and fills in both placeholders.
 * The script must first be primed by AnswerAsFreshOffice, because the Count and margin lines
 * appear only when those reads have answers.
 */
#include "officebridge/tests/expected_calls.h"

#include <array>
#include <string_view>

namespace tessaroxa::officebridge::test_support {
namespace {

// {file} and {program} stand for the picture file and the calling program's name.
const std::vector<std::wstring_view> kWord = {
    LR"(App.Caption := "Word for {program}")",
    LR"(App.Visible := True)",
    LR"(App.Activate())",
    LR"(App.Documents.Count)",
    LR"(App.Documents.Add())",
    LR"(App.ActiveDocument.PageSetup.LeftMargin)",
    LR"(App.ActiveDocument.PageSetup.TopMargin)",
    LR"(App.ActiveDocument.Shapes.AddPicture("{file}", LinkToFile:=False, SaveWithDocument:=True, Left:=52, Top:=-15))",
    LR"(App.ActiveDocument.Shapes.AddPicture.ZOrder(5))",
    LR"(App.ActiveDocument.Shapes.AddPicture.PictureFormat.TransparentBackground := True)",
    LR"(App.ActiveDocument.Shapes.AddPicture.PictureFormat.TransparencyColor := 16777215)",
    LR"(App.ActiveDocument.Shapes.AddPicture.Select())",
};

// Unlike the word processors, this table has no Activate() and no margin reads, so the picture
// goes in at 142 and 57 unshifted.
const std::vector<std::wstring_view> kExcel = {
    LR"(App.Caption := "Excel for {program}")",
    LR"(App.Visible := True)",
    LR"(App.WorkBooks.Count)",
    LR"(App.WorkBooks.Add())",
    LR"(App.ActiveWorkBook.ActiveSheet.Shapes.AddPicture("{file}", False, True, 142, 57, -1, -1))",
    LR"(App.ActiveWorkBook.ActiveSheet.Shapes.AddPicture.PictureFormat.TransparentBackground := True)",
    LR"(App.ActiveWorkBook.ActiveSheet.Shapes.AddPicture.PictureFormat.TransparencyColor := 16777215)",
    LR"(App.ActiveWorkBook.ActiveSheet.Shapes.AddPicture.Select())",
};

// The Count reads and the added slide follow the fresh-office answers, which report no
// presentation and no slide; the picture lands on the window's selected slide range.
const std::vector<std::wstring_view> kPowerPoint = {
    LR"(App.Caption := "PowerPoint for {program}")",
    LR"(App.Visible := True)",
    LR"(App.Activate())",
    LR"(App.Presentations.Count)",
    LR"(App.Presentations.Add())",
    LR"(App.ActivePresentation.Slides.Count)",
    LR"(App.ActivePresentation.Slides.Add(1, 1))",
    LR"(App.ActiveWindow.Selection.SlideRange.Shapes.AddPicture("{file}", False, True, 142, 57, -1, -1))",
    LR"(App.ActiveWindow.Selection.SlideRange.Shapes.AddPicture.ZOrder(1))",
    LR"(App.ActiveWindow.Selection.SlideRange.Shapes.AddPicture.PictureFormat.TransparentBackground := True)",
    LR"(App.ActiveWindow.Selection.SlideRange.Shapes.AddPicture.PictureFormat.TransparencyColor := 16777215)",
    LR"(App.ActiveWindow.Selection.SlideRange.Shapes.AddPicture.Select())",
};

// This is the kWord sequence without the margin reads, so Left and Top stay at 142 and 57 instead
// of being shifted by the margins.
const std::vector<std::wstring_view> kWps = {
    LR"(App.Caption := "WPS for {program}")",
    LR"(App.Visible := True)",
    LR"(App.Activate())",
    LR"(App.Documents.Count)",
    LR"(App.Documents.Add())",
    LR"(App.ActiveDocument.Shapes.AddPicture("{file}", LinkToFile:=False, SaveWithDocument:=True, Left:=142, Top:=57))",
    LR"(App.ActiveDocument.Shapes.AddPicture.ZOrder(5))",
    LR"(App.ActiveDocument.Shapes.AddPicture.PictureFormat.TransparentBackground := True)",
    LR"(App.ActiveDocument.Shapes.AddPicture.PictureFormat.TransparencyColor := 16777215)",
    LR"(App.ActiveDocument.Shapes.AddPicture.Select())",
};

// Line for line, this matches kExcel except for the caption.
const std::vector<std::wstring_view> kEt = {
    LR"(App.Caption := "ET for {program}")",
    LR"(App.Visible := True)",
    LR"(App.WorkBooks.Count)",
    LR"(App.WorkBooks.Add())",
    LR"(App.ActiveWorkBook.ActiveSheet.Shapes.AddPicture("{file}", False, True, 142, 57, -1, -1))",
    LR"(App.ActiveWorkBook.ActiveSheet.Shapes.AddPicture.PictureFormat.TransparentBackground := True)",
    LR"(App.ActiveWorkBook.ActiveSheet.Shapes.AddPicture.PictureFormat.TransparencyColor := 16777215)",
    LR"(App.ActiveWorkBook.ActiveSheet.Shapes.AddPicture.Select())",
};

// Never transparent, and no change of stacking order.
const std::vector<std::wstring_view> kWpp = {
    LR"(App.Caption := "WPP for {program}")",
    LR"(App.Visible := True)",
    LR"(App.Activate())",
    LR"(App.Presentations.Count)",
    LR"(App.Presentations.Add())",
    LR"(App.ActivePresentation.Slides.Count)",
    LR"(App.ActivePresentation.Slides.Add(1, 1))",
    LR"(App.ActiveWindow.Selection.SlideRange.Shapes.AddPicture("{file}", False, True, 142, 57, -1, -1))",
    LR"(App.ActiveWindow.Selection.SlideRange.Shapes.AddPicture.Select())",
};

// The tables are indexed by target number, so their order must follow the numbering that
// office_target_test.cpp checks (0 Word through 5 WPP).
const std::array<const std::vector<std::wstring_view>*, 6> kTables = {&kWord, &kExcel, &kPowerPoint,
                                                                      &kWps,  &kEt,    &kWpp};

// Replaces every occurrence of token and resumes the search just past the inserted text. A file
// name that itself contains {file} is therefore inserted once and not expanded again, and the loop
// still ends.
void ReplaceAll(std::wstring& text, std::wstring_view token, const std::wstring& by) {
  for (std::size_t at = text.find(token); at != std::wstring::npos;
       at = text.find(token, at + by.size())) {
    text.replace(at, token.size(), by);
  }
}

}  // namespace

// Only reads that have an answer are logged, so these six answers are why the Count and margin
// reads show up in the tables. Reads that yield objects, such as App.ActiveDocument, never appear.
// The zero counts describe an office with nothing open.
void AnswerAsFreshOffice(FakeOfficeScript& script) {
  script.Answer(L"App.Documents.Count", std::int32_t{0});
  script.Answer(L"App.WorkBooks.Count", std::int32_t{0});
  script.Answer(L"App.Presentations.Count", std::int32_t{0});
  script.Answer(L"App.ActivePresentation.Slides.Count", std::int32_t{0});
  script.Answer(L"App.ActiveDocument.PageSetup.LeftMargin", kWordLeftMargin);
  script.Answer(L"App.ActiveDocument.PageSetup.TopMargin", kWordTopMargin);
}

// A negative target becomes a huge size_t; like any value of 6 or more, it makes at() throw
// std::out_of_range.
std::vector<std::wstring> ExpectedPlacementCalls(int target, const std::wstring& file,
                                                 const std::wstring& program) {
  std::vector<std::wstring> lines;
  for (std::wstring_view line : *kTables.at(static_cast<std::size_t>(target))) {
    std::wstring filled(line);
    ReplaceAll(filled, L"{file}", file);
    ReplaceAll(filled, L"{program}", program);
    lines.push_back(std::move(filled));
  }
  return lines;
}

}  // namespace tessaroxa::officebridge::test_support
