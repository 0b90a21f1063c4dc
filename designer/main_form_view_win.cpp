// Settings and view commands: drawing quality, options, zoom and what the frame shows;
// and the zoom routine every zoom command goes through.
#include <array>

#include "ctlpaint/paintvane.h"
#include "designer/child_form_win.h"
#include "designer/main_form_win.h"
#include "designer/main_frame_bars_win.h"
#include "designer/zoom_plan.h"
#include "dialogs/formvane.h"
#include "framework/services_win.h"
#include "sealmodel/draw_panel_win.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/seal_object_win.h"
#include "sealmodel/shared_routines_win.h"

namespace tessaroxa::designer {

namespace {

// Esc as a secondary shortcut, which SetEscapeShortcut gives to or takes from the ViewMenu and
// ViewFullScreen actions.
constexpr framework::TShortCut kEscape = VK_ESCAPE;
// Page-bar items: the two library tabs and the full-screen button.
constexpr std::uint8_t kLogoSetTab = 0, kSealLibraryTab = 1, kFullScreenButton = 4;
// Mode passed to CreatePasswordDlg by settings tag 11.
constexpr int kChangePasswordMode = 1;

// Replaces the action's whole list of secondary shortcuts: Esc alone when on, an empty list when
// off, so any other secondary shortcut on the action goes too.
void SetEscapeShortcut(framework::TAction* action, bool on) {
  action->SetSecondaryShortCuts(on ? std::vector<framework::TShortCut>{kEscape}
                                   : std::vector<framework::TShortCut>{});
}

// Copies the Win32 rectangle field by field into the planner's rectangle, in left, top, right,
// bottom order.
ZoomRect PageRectOf(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace

// Every Settings command goes to ClassicQualityExecute. The four named View commands have their
// own handlers. Any other View command falls through to FitPageWidthExecute, which works by tag.
void TfrmMain::ViewCommand(const CommandSpec& command) {
  if (command.category == CommandCategory::kSettings) return ClassicQualityExecute(command);
  if (command.name == "ViewMenu") return ViewMenuExecute();
  if (command.name == "ViewHorzScrollBar") return ViewHorzScrollBarExecute();
  if (command.name == "ViewVertScrollBar") return ViewVertScrollBarExecute();
  if (command.name == "ViewFullScreen") return ViewFullScreenExecute();
  FitPageWidthExecute(command);
}

// ---- Settings ----

void TfrmMain::ClassicQualityExecute(const CommandSpec& command) {
  // Tags 4, 5, 6 and 8 use the action's check state as it stands when this handler runs.
  const bool checked = ActionById(command.id)->Checked();
  switch (command.tag) {
    case 0:
    case 1:
    case 2:
    case 3:
      // Tags 0 to 3 pass straight through as the index into SetDrawQuality's table.
      return SetDrawQuality(command.tag);
    case 4:
      sealmodel::GDragDropDisplay = checked;
      return;
    case 5:
      sealmodel::GInternalDrag = checked;
      return;
    case 6: {
      TfrmChild* child = ActiveDocument();
      // Floating windows are hidden only when the box is checked, a document is active and its
      // page's tool mode is non-zero. For example, checked with tool mode 0 gives working false
      // and ShowFloatingWindows(true, false).
      const bool working = checked && child != nullptr && child->Page()->ToolMode() != 0;
      ShowFloatingWindows(!working, false);
      return;
    }
    case 8:
      sealmodel::GSaveWithThumbnail = checked;
      return;
    case 9:
      RefillFontBox();
      return;
    case 11:
      CreatePasswordDlg(Handle(), kChangePasswordMode, languageFile_.c_str());
      return;
    default:
      return;  // 7 and 10 keep only their check mark
  }
}

void TfrmMain::SetDrawQuality(int tag) {
  // Indexed by tag. Tag 0 gives quality 0 without smoothing; tags 1, 2 and 3 give 3, 4 and 6 with
  // smoothing. The caller must keep the tag in 0..3, since operator[] checks nothing.
  static constexpr std::array<std::uint32_t, 4> kQualities{0, 3, 4, 6};
  const std::uint32_t quality = kQualities[static_cast<size_t>(tag)];
  const bool antiAliased = tag > 0;
  // Choosing the same tag twice changes neither global, so no page is refreshed.
  if (quality == sealmodel::GDrawQuality && antiAliased == sealmodel::GAntiAliased) return;
  sealmodel::GDrawQuality = quality;
  sealmodel::GAntiAliased = antiAliased;
  // Smooth pictures are made again at the new quality.
  for (int i = 0; i < MDIChildCount(); ++i)
    if (auto* child = dynamic_cast<TfrmChild*>(MDIChildren(i))) child->Page()->RefreshSeals();
}

// ---- View ----

void TfrmMain::FitPageWidthExecute(const CommandSpec& command) {
  // Tags 6, 7 and 9 to 13 use the check state read here.
  const bool checked = ActionById(command.id)->Checked();
  TfrmChild* child = ActiveDocument();
  // Without an active document the zoom is planned from 100 percent, but the value found is not
  // applied.
  const int zoom = child != nullptr ? child->Page()->Zoom() : 100;
  // A tag for which ZoomCommandValue yields a value is a zoom command and is handled here. Such a
  // tag never reaches the switch below.
  if (const std::optional<int> value = ZoomCommandValue(command.tag, zoom)) {
    if (child != nullptr) ZoomDocument(*child, *value, kZoomShowInBox);
    return;
  }
  switch (command.tag) {
    case 6:
      // Each library tab takes the inverse of the action's check mark as its button state.
      return SwitchLibraryTab(kSealLibraryTab, !checked);
    case 7:
      return SwitchLibraryTab(kLogoSetTab, !checked);
    case 9:
      // Shown again, the tool bar goes back below the menu bar, not above it.
      if (bars_->menuBar->Visible())
        bars_->toolBar->SetTop(bars_->menuBar->Top() + bars_->menuBar->Height());
      bars_->toolBar->SetVisible(checked);
      // Called with no form after each change of the frame's bars, as ViewMenuExecute and
      // ViewFullScreenExecute also do.
      DockFloatingWindow(nullptr, 0);
      return;
    case 10:
      bars_->sBar->SetVisible(checked);
      return;
    case 11:
    case 12:
    case 13:
      // Grid, rulers and page view change every open document, not only the active one.
      return ApplyPageView(command.tag, checked);
    case 17:
      // Only when the MDI client exists.
      if (ClientHandle() != nullptr) SendMessageW(ClientHandle(), WM_FLATCLIENT, 0, 0);
      return;
    default:
      return;
  }
}

void TfrmMain::SwitchLibraryTab(std::uint8_t tab, bool down) {
  // The page-bar button is set first. The same click handler a real press would run then follows.
  bars_->pageBar->SetButtonChecked(down, tab);
  PageBarBtnClick(tab, down);
}

void TfrmMain::FreezeClient() {
  // Freezes only when there is a document and a client window. Callers then send WM_MDIREDRAW with
  // the document count to resume drawing.
  if (MDIChildCount() > 0 && ClientHandle() != nullptr)
    SendMessageW(ClientHandle(), WM_SETREDRAW, FALSE, 0);
}

void TfrmMain::ApplyPageView(int tag, bool checked) {
  FreezeClient();
  for (int i = 0; i < MDIChildCount(); ++i) {
    auto* child = dynamic_cast<TfrmChild*>(MDIChildren(i));
    if (child == nullptr) continue;
    sealmodel::TQelDrawPanel& page = *child->Page();
    if (tag == 11) {
      page.SetGrid(checked);
    } else if (tag == 12) {
      child->HRuler()->SetVisible(checked);
      child->VRuler()->SetVisible(checked);
      // Tick text is drawn on the page only while the rulers are hidden.
      page.SetTickText(!checked);
    } else {
      // The box scrolls back to the origin before the view mode changes. The page is then
      // recentred in its box and the rulers follow.
      child->Box()->SetScrollPositions(0, 0);
      page.SetViewMode(checked ? sealmodel::vmPage : sealmodel::vmNormal);
      // CenterChild's rectangle output is not used.
      RECT ignored{};
      child->Box()->CenterChild(&page, ignored);
      child->UpdateRulers();
    }
  }
  // wParam carries the document count. WndProc resumes drawing only when it is non-zero, which
  // matches FreezeClient freezing only when there are documents.
  SendMessageW(Handle(), WM_MDIREDRAW, static_cast<WPARAM>(MDIChildCount()), 0);
}

void TfrmMain::ViewMenuExecute() {
  const bool shown = Checked("ViewMenu");
  bars_->menuBar->SetVisible(shown);
  // Esc brings a hidden menu back, and with the menu shown leaves full screen.
  if (shown) {
    SetEscapeShortcut(ActionByName("ViewMenu"), false);
    if (Checked("ViewFullScreen")) SetEscapeShortcut(ActionByName("ViewFullScreen"), true);
  } else {
    // With the menu hidden, Esc is taken from full screen so that it belongs to ViewMenu alone.
    SetEscapeShortcut(ActionByName("ViewFullScreen"), false);
    SetEscapeShortcut(ActionByName("ViewMenu"), true);
  }
  DockFloatingWindow(nullptr, 0);
}

// The two scroll-bar commands differ only in the axis they pass.
void TfrmMain::ViewHorzScrollBarExecute() { ToggleScrollBars(true); }
void TfrmMain::ViewVertScrollBarExecute() { ToggleScrollBars(false); }

// The visible part of each page stays where it is while its bar comes or goes.
void TfrmMain::ToggleScrollBars(bool horizontal) {
  const bool visible = Checked(horizontal ? "ViewHorzScrollBar" : "ViewVertScrollBar");
  FreezeClient();
  for (int i = 0; i < MDIChildCount(); ++i) {
    auto* child = dynamic_cast<TfrmChild*>(MDIChildren(i));
    if (child == nullptr) continue;
    controls::TQelUnicodeScrollBox& box = *child->Box();
    sealmodel::TQelDrawPanel& page = *child->Page();
    framework::TControlScrollBar& bar = horizontal ? box.HorzScrollBar() : box.VertScrollBar();
    // A negative edge means the page sits shifted past the box's left or top.
    const int edge = horizontal ? page.Left() : page.Top();
    int d = 0;
    // With the bar shown or the page not shifted, the bar position is the offset to undo: position
    // 120 gives d = -120 and the bar goes to 0. Otherwise the page's own shift is used: left -80
    // gives d = -80 and left is set to 0.
    if (bar.Visible() || edge >= 0) {
      d = -bar.Position();
      bar.SetPosition(0);
    } else {
      d = edge;
      if (horizontal)
        page.SetLeft(0);
      else
        page.SetTop(0);
    }
    bar.SetVisible(visible);
    // The same offset is scrolled again after the bar changed, on the toggled axis only.
    box.ScrollDelta(horizontal ? d : 0, horizontal ? 0 : d);
  }
  SendMessageW(Handle(), WM_MDIREDRAW, static_cast<WPARAM>(MDIChildCount()), 0);
}

void TfrmMain::ViewFullScreenExecute() {
  framework::TAction* action = ActionByName("ViewFullScreen");
  // The handler toggles full screen itself from the action's check mark and writes that mark back.
  const bool full = !action->Checked();
  action->SetChecked(full);
  bars_->pageBar->SetButtonChecked(full, kFullScreenButton);
  TfrmChild* child = ActiveDocument();
  // Passes the active document's handle, or null when there is none.
  ApplicationFullScreen(Handle(), child ? child->Handle() : nullptr, full);
  // Esc leaves full screen only while the menu is visible. With the menu hidden, Esc stays with
  // ViewMenu.
  if (!full)
    SetEscapeShortcut(action, false);
  else if (bars_->menuBar->Visible())
    SetEscapeShortcut(action, true);
  DockFloatingWindow(nullptr, 0);
}

// ---- The zoom routine ----

// The frame redraws the whole client at once on WM_MDIREDRAW, every seal of the page
// drawn directly. Inside a long step (a document opened) the loop after the step paints
// that once instead, so the step costs its own work only.
void TfrmMain::ResumeDrawingAfterZoom() {
  // Outside a long step, one WM_MDIREDRAW with wParam 1 resumes the client through WndProc.
  if (!framework::Application().InLongStep()) {
    SendMessageW(Handle(), WM_MDIREDRAW, 1, 0);
    return;
  }
  // Inside a long step the pages switch to double buffering before drawing resumes.
  SetPagesDoubleBuffered(true);
  ResumeClientDrawing();
}

bool TfrmMain::ZoomDocument(TfrmChild& child, int value, int flags) {
  sealmodel::TQelDrawPanel& page = *child.Page();
  controls::TQelUnicodeScrollBox& box = *child.Box();
  ZoomRequest request;
  request.value = value;
  request.flags = flags;
  request.zoom = page.Zoom();
  RECT view = box.ClientRect();
  // The box's client rectangle is mapped into page coordinates. The RECT is passed as two POINTs,
  // so both corners are converted.
  MapWindowPoints(box.Handle(), page.Handle(), reinterpret_cast<POINT*>(&view), 2);
  request.view = PageRectOf(view);
  request.pageWidthMm = page.Page().width;
  request.pageHeightMm = page.Page().height;
  request.pixelsPerMm = page.PixelsPerMm();
  request.selectedCount = page.SelectedCount();
  const sealmodel::PixelRect selection = page.SelectionRect();
  request.selection = {selection.left, selection.top, selection.right, selection.bottom};
  // The cursor in page client coordinates, used when the flags ask to zoom about the mouse.
  const POINT mouse = page.ScreenToClient(framework::CursorPos());
  request.mouse = ZoomPoint{mouse.x, mouse.y};
  const std::optional<ZoomPlan> plan = PlanZoom(request);
  // A refused value returns here, before anything is frozen or changed.
  if (!plan) return false;

  // The client stops drawing for the steps below. ResumeDrawingAfterZoom turns drawing back on at
  // the end.
  if (ClientHandle() != nullptr) SendMessageW(ClientHandle(), WM_SETREDRAW, FALSE, 0);
  // The page and both rulers take the new zoom before the scroll, so the planned offset applies at
  // the new size.
  page.SetZoom(plan->zoom);
  child.HRuler()->SetZoom(plan->zoom);
  child.VRuler()->SetZoom(plan->zoom);
  box.ScrollDelta(plan->scroll.x, plan->scroll.y);
  RECT ignored{};
  box.CenterChild(&page, ignored);
  child.UpdateRulers();
  // Only with the show-in-box bit set and the bars created. A planned zoom of 150, for example,
  // shows "150%".
  if ((flags & kZoomShowInBox) != 0 && bars_)
    bars_->dispBox->SetText(std::to_wstring(plan->zoom) + L"%");
  // A freehand line being drawn keeps the mouse inside its seal at the new size.
  if (page.DrawingMode() > 0 && page.CurrentSeal() != nullptr) {
    RECT confined{};
    sealmodel::ClipCursorToControl(page.CurrentSeal(), confined);
  }
  page.Show();
  ResumeDrawingAfterZoom();
  return true;
}

}  // namespace tessaroxa::designer
