// The property window over the real main window: the host finds the active document's
// page, the pack's texts, the library panel's width and the actions by name.
#include <windows.h>

#include <gtest/gtest.h>

#include "controls/foundations_win.h"
#include "designer/child_form_win.h"
#include "designer/editor_host_win.h"
#include "designer/main_form_win.h"
#include "designer/main_frame_bars_win.h"
#include "designer/profile_files_win.h"
#include "framework/application_win.h"
#include "framework/module_win.h"
#include "framework/printer_win.h"
#include "framework/services_win.h"
#include "geometry/element_kind.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/seal_object_win.h"

namespace tessaroxa::designer {
namespace {

TEST(EditorFrameHostTest, TheWindowShowsTheActiveDocumentsSealWithThePacksTexts) {
  framework::InitializeFramework();
  controls::InitializeControls();
  ASSERT_TRUE(sealmodel::InitializeSealModel());
  framework::SetPrinterListService(
      {[] { return std::vector<std::wstring>{}; }, [] { return std::wstring{}; }});
  const TextTables texts = LoadTextTables(IniPackSource(WideAscii(TESSAROXA_MARKER_PACK)));
  auto* main = new TfrmMain(nullptr);
  main->ApplyLanguage(texts);
  main->SetBounds(0, 0, 1000, 720);
  main->Show();
  ASSERT_NE(main->Handle(), nullptr) << "no display: window tests need one (Xvfb)";
  TfrmChild* child = main->NewDocument(false);
  ASSERT_NE(child, nullptr);
  auto* seal = new sealmodel::TQelSealObj(child->Page());
  sealmodel::TQelSeal32Basic* star = seal->NewElement(geometry::ekStar);
  seal->SetBoundsMm(10, 10, 30, 30);
  child->Page()->AddSeal(*seal);
  framework::Application().ProcessMessages();

  FrameEditorHost host(*main);
  host.SetTexts(texts);
  EXPECT_EQ(host.ActivePage(), child->Page());
  EXPECT_EQ(host.EditorTexts().at(20), L"EDITOR_FORM#20");
  EXPECT_EQ(host.CommandCaption("EditGroup"), main->ActionByName("EditGroup")->Caption());

  TfrmEditor* editor = CreatePropertyWindow(main, host);
  main->SetPropertyWindow(editor);
  editor->Show();
  EXPECT_EQ(editor->Width(), main->Bars().panel->Width());
  editor->SetSelection(seal, star, -1);
  editor->Refresh(false);
  EXPECT_EQ(editor->LayoutKind(), 4);
  EXPECT_EQ(editor->CaptionOf(Ctl::kTile1), L"EDITOR_FORM#20");
  EXPECT_EQ(editor->Text(), L"EDITOR_FORM#0");
  // Closing forgets the window in the main window.
  editor->Close();
  framework::Application().ProcessMessages();
  EXPECT_EQ(PropertyWindowInstance(), nullptr);
  EXPECT_EQ(main->PropertyWindow(), nullptr);
  delete main;
  framework::Application().ProcessMessages();
  framework::SetPrinterListService({});
  sealmodel::FinalizeSealModel();
}

}  // namespace
}  // namespace tessaroxa::designer
