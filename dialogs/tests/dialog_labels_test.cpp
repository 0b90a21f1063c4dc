// The library's dialogs built with a pack whose texts name their keys: each control of
// the label table shows the key the table gives it.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "common/tests/dialog_labels.h"
#include "dialogs/export_dialog_win.h"
#include "dialogs/office_dialog_win.h"
#include "dialogs/print_dialog_win.h"
#include "dialogs/tests/dialog_harness_win.h"

namespace tessaroxa::dialogs {
namespace {

using test_support::ExpectEveryLabelShowsItsKey;
using test_support::PackSection;
using test_support::ShownLabels;

class DialogLabelsTest : public testing::Test {
 protected:
  // One pack serves the whole suite; each section holds keys first to last, each text being the
  // section name, '#' and the key, for example "EXPORT_IMAGE#3".
  static void SetUpTestSuite() {
    InitializeDialogs();
    ASSERT_TRUE(test_support::WriteLanguagePack(
        Pack(), {PackSection(L"EXPORT_IMAGE", 0, 25), PackSection(L"DOCBRIDGE", 0, 18),
                 PackSection(L"PRINT_SETUP", 0, 11)}));
  }
  // The pack's name carries the process id, so test programs running side by side do not share a
  // file.
  static void TearDownTestSuite() { DeleteFileW(Pack().c_str()); }
  static std::wstring Pack() { return test_support::TempPath(L"labels.ini"); }
};

// What the export and office dialogs share.
template <class Form>
ShownLabels ImageOptionsLabels(Form& form, Form& noPrinter) {
  // Maps each label-table name to a getter for the text the control shows; Lbl2 is read from both
  // forms, because it says something different when the word lacks kPrinterInstalled.
  return {
      {"caption", [&] { return form.Text(); }},
      {"Tile1", [&] { return form.Tile1->Text(); }},
      {"Edit1.label", [&] { return form.Edit1->SpinEditLabel()->Text(); }},
      {"Edit2.label", [&] { return form.Edit2->SpinEditLabel()->Text(); }},
      {"Edit2.unit", [&] { return form.Edit2->MetricUnit(); }},
      {"Box1", [&] { return form.Box1->Text(); }},
      {"Box2", [&] { return form.Box2->Text(); }},
      {"Box3", [&] { return form.Box3->Text(); }},
      {"Box4", [&] { return form.Box4->Text(); }},
      {"Box5", [&] { return form.Box5->Text(); }},
      {"Edit3.label", [&] { return form.Edit3->SpinEditLabel()->Text(); }},
      {"Tile2", [&] { return form.Tile2->Text(); }},
      {"Lbl1", [&] { return form.notes.at(0)->Text(); }},
      {"Lbl2.printer", [&] { return form.notes.at(1)->Text(); }},
      {"Lbl2.noPrinter", [&] { return noPrinter.notes.at(1)->Text(); }},
      {"Lbl3", [&] { return form.notes.at(2)->Text(); }},
      {"Button1", [&] { return form.Button1->Text(); }},
      {"Button2", [&] { return form.Button2->Text(); }},
  };
}

TEST_F(DialogLabelsTest, Export) {
  // The option word holds the resolution 300 in its low bits; the second form leaves out
  // kPrinterInstalled so the no-printer note can be read.
  TfrmExport form(nullptr, Pack(), 300 | kPrinterInstalled);
  TfrmExport noPrinter(nullptr, Pack(), 300);
  ShownLabels shown = ImageOptionsLabels(form, noPrinter);
  shown["Lbl4"] = [&] { return form.notes.at(3)->Text(); };
  // Each getter captures `row` by value, so each one reads its own list row; capturing by
  // reference would leave every getter reading the loop's final value.
  static const std::string rows[] = {"List0", "List1", "List2", "List3", "List4", "List5", "List6"};
  for (int row = 0; row < 7; ++row)
    shown[rows[row]] = [&form, row] { return form.List->Item(row); };
  ExpectEveryLabelShowsItsKey("TfrmExport", shown);
}

TEST_F(DialogLabelsTest, SendToOffice) {
  TfrmSendOffice form(nullptr, Pack(), 300 | kPrinterInstalled);
  TfrmSendOffice noPrinter(nullptr, Pack(), 300);
  ShownLabels shown = ImageOptionsLabels(form, noPrinter);
  // The office dialog shows a sixth box that the export dialog lacks.
  shown["Box6"] = [&] { return form.Box6->Text(); };
  ExpectEveryLabelShowsItsKey("TfrmSendOffice", shown);
}

TEST_F(DialogLabelsTest, PrintSetup) {
  // Print setup is checked with its own table, since it has no notes list; only Lbl1 differs with
  // and without a printer.
  TfrmPrintSetup form(nullptr, Pack(), kPrinterInstalled | 600);
  TfrmPrintSetup noPrinter(nullptr, Pack(), 600);
  ExpectEveryLabelShowsItsKey(
      "TfrmPrintSetup", {
                            {"Tile1", [&] { return form.Tile1->Text(); }},
                            {"Box1", [&] { return form.Box1->Text(); }},
                            {"Box2", [&] { return form.Box2->Text(); }},
                            {"Box3", [&] { return form.Box3->Text(); }},
                            {"Box4", [&] { return form.Box4->Text(); }},
                            {"Edit1.label", [&] { return form.Edit1->SpinEditLabel()->Text(); }},
                            {"Edit1.unit", [&] { return form.Edit1->MetricUnit(); }},
                            {"Tile2", [&] { return form.Tile2->Text(); }},
                            {"Button1", [&] { return form.Button1->Text(); }},
                            {"Button2", [&] { return form.Button2->Text(); }},
                            {"Lbl1.printer", [&] { return form.Lbl1->Text(); }},
                            {"Lbl1.noPrinter", [&] { return noPrinter.Lbl1->Text(); }},
                        });
}

}  // namespace
}  // namespace tessaroxa::dialogs
