// Inserting on the page: new seals, elements in the seal under the mouse, pictures,
// seal files and dropped files.

#include <string>

#include "common/file_exists_win.h"
#include "framework/controls_win.h"
#include "framework/services_win.h"
#include "imaging/pixvane.h"
#include "sealmodel/attribute_codes.h"
#include "sealmodel/document_files_win.h"
#include "sealmodel/draw_panel_win.h"
#include "sealmodel/picture_extensions.h"
#include "sealmodel/pictures_win.h"
#include "sealmodel/seal_data.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_messages.h"
#include "sealmodel/seal_object_win.h"

namespace tessaroxa::sealmodel {

POINT TQelDrawPanel::MouseOnPage() const { return ScreenToClient(framework::CursorPos()); }

TQelSealObj* TQelDrawPanel::SealAtCursor() const {
  const POINT mouse = MouseOnPage();
  const std::vector<TQelSealObj*> ordered = OrderedSeals();
  for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
    TQelSealObj* seal = *it;
    const RECT bounds = seal->BoundsRect();
    if (seal->Visible() && (seal->Flags() & kSealFilm) == 0 && PtInRect(&bounds, mouse))
      return seal;
  }
  return nullptr;
}

void TQelDrawPanel::CentreSealAtMouse(TQelSealObj& seal) {
  const POINT mouse = MouseOnPage();
  seal.SetPosition(CentredAtMouseMm(mouse.x, pixelsPerMm_, seal.SealWidth()),
                   CentredAtMouseMm(mouse.y, pixelsPerMm_, seal.SealHeight()));
}

void TQelDrawPanel::InsertAtCursor() {
  switch (InsertActionOf(insertCode_)) {
    case InsertAction::NewSeal:
    case InsertAction::NewFilmSeal: {
      auto* seal = new TQelSealObj(this);
      if (insertCode_ == 22) seal->SetBoolean(acSealFilm, true);
      CentreSealAtMouse(*seal);
      AddSeal(*seal);
      break;
    }
    case InsertAction::Element:
      InsertElementAtCursor(InsertElementKind(insertCode_));
      break;
    case InsertAction::PictureFile:
      InsertImageFile(insertFile_);
      break;
    case InsertAction::SealFile:
      InsertSealFile(insertFile_);
      break;
    case InsertAction::None:
      break;
  }
  insertCode_ = 0;
  insertFile_.clear();
  SetToolMode(tmSelect);
}

void TQelDrawPanel::InsertElementAtCursor(int kind) {
  if (TQelSealObj* seal = SealAtCursor()) {
    const bool holdsStarOrPicture = seal->HasStarOrPicture();
    TQelSeal32Basic* element = seal->NewElement(kind);
    SendMessageW(Handle(), WM_NEWGRAPHIC, reinterpret_cast<WPARAM>(element), 0);
    if (ElementGoesAtMouse(seal->SealWidth(), seal->SealHeight(), kind, holdsStarOrPicture))
      seal->CentreElementAtCursor(element);
    // Picked again, not adopted again: the seal is this page's already, and adopting
    // it would make every element of it active without a record, so the new element
    // would never reach the journal (nor the modified flag) and the ones the user
    // deleted would come back.
    if (!seal->IsSelected()) {
      DeselectAll();
      AddToSelection(*seal);
    }
    element->SetUndoManager(&journal_);
    return;
  }
  auto* seal = new TQelSealObj(this);
  TQelSeal32Basic* element = seal->NewElement(kind);
  element->SetDouble(acContainerWidth, seal->SealWidth());
  element->SetDouble(acContainerHeight, seal->SealHeight());
  SendMessageW(Handle(), WM_NEWGRAPHIC, reinterpret_cast<WPARAM>(element), 0);
  CentreSealAtMouse(*seal);
  AddSeal(*seal);
}

void TQelDrawPanel::InsertSealFile(const std::wstring& fileName) {
  auto* seal = new TQelSealObj(this);
  // A file that does not load (its box already shown) adds nothing.
  if (!LoadSealFromFile(*seal, fileName)) {
    delete seal;
    return;
  }
  CentreSealAtMouse(*seal);
  AddSeal(*seal);
}

bool TQelDrawPanel::InsertImageFile(const std::wstring& fileName) {
  if (!FileExists(fileName) || !IsPictureFile(fileName)) return false;
  // Read before anything is placed: a file that gives no picture changes nothing.
  HBITMAP picture = ReadPictureOrSay(fileName);
  if (picture == nullptr) return false;
  TQelSealObj* seal = SealAtCursor();
  if (seal == nullptr) return NewPictureSeal(fileName, picture);
  if (TQelSeal32Basic* element = seal->ImageElementAtCursor()) {
    element->SetPictureFile(fileName, picture);
    return true;
  }
  TQelSeal32Basic* element = seal->NewElement(12);
  SendMessageW(Handle(), WM_NEWGRAPHIC, reinterpret_cast<WPARAM>(element), 0);
  element->SetPictureFile(fileName, picture);
  MarkMonochrome(*element);
  seal->CentreElementAtCursor(element);
  element->SetUndoManager(&journal_);
  return true;
}

HBITMAP TQelDrawPanel::ReadPictureOrSay(const std::wstring& fileName) const {
  framework::TWaitCursor hourglass;
  return LoadPictureOrSay(fileName);
}

bool TQelDrawPanel::OpenImageFile(const std::wstring& fileName) {
  HBITMAP picture = ReadPictureOrSay(fileName);
  return picture != nullptr && OpenPicture(fileName, picture);
}

bool TQelDrawPanel::OpenPicture(const std::wstring& fileName, HBITMAP picture) {
  framework::TWaitCursor hourglass;
  Progress(-10, 100);
  auto* seal = new TQelSealObj(this);
  TQelSeal32Basic* element = seal->NewElement(12);
  element->SetBoolean(54, false);
  element->SetBoolean(56, false);
  element->SetInteger(acColor, 0);
  element->SetPictureFile(fileName, picture);
  const PictureSize loaded = element->PictureSizeLoaded();
  const std::optional<PictureSealSize> size = PictureSealSizeOf(loaded.width, loaded.height);
  // A picture of no size creates nothing and changes nothing.
  if (!size) {
    delete seal;
    Progress(-1, 0);
    return false;
  }
  Progress(1, 50);
  element->SetDouble(acWidth, size->elementWidth);
  element->SetDouble(acHeight, size->elementHeight);
  element->SetDouble(acContainerWidth, size->sealWidth);
  element->SetDouble(acContainerHeight, size->sealHeight);
  seal->SetBoundsMm(page_.margins[0], page_.margins[1], size->sealWidth, size->sealHeight);
  seal->SetBoolean(acSealElementDrag, false);
  AddSeal(*seal);
  Progress(1, 30);
  SetModified(false);
  Progress(-1, 0);
  return true;
}

void TQelDrawPanel::MarkMonochrome(TQelSeal32Basic& element) {
  if (element.Picture() != nullptr && Monochrome(element.Picture()))
    element.SetBoolean(kInkKeyCode, true);
}

// A page whose picture may become the document: one that holds nothing as well, since
// a document opened from its file is unmodified too, and a picture that became part of
// it unmodified would be closed without a question and lost.
bool TQelDrawPanel::Untouched() const {
  return !modified_ && !journal_.CanUndoRedo(false) && !journal_.CanUndoRedo(true) && IsEmpty();
}

void TQelDrawPanel::DropFiles(HDROP drop) {
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  const bool untouched = Untouched();
  for (UINT i = 0; i < count; ++i) {
    const UINT length = DragQueryFileW(drop, i, nullptr, 0);
    std::wstring name(length, L'\0');
    DragQueryFileW(drop, i, name.data(), length + 1);
    if (untouched) {
      OpenImageFile(name);
      break;
    }
    if (InsertImageFile(name)) break;
  }
  DragFinish(drop);
}

}  // namespace tessaroxa::sealmodel
