// The page's clipboard commands: seals and single elements through the model's private
// data, the selection as a picture, and pictures pasted as picture elements.
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "common/gdi_holders_win.h"
#include "framework/application_win.h"
#include "framework/services_win.h"
#include "framework/stream.h"
#include "geometry/element_kind.h"
#include "imaging/pixvane.h"
#include "sealmodel/attribute_codes.h"
#include "sealmodel/clipboard_stream.h"
#include "sealmodel/draw_panel_win.h"
#include "sealmodel/message_boxes_win.h"
#include "sealmodel/page_render.h"
#include "sealmodel/picture_extensions.h"
#include "sealmodel/seal_clipboard_win.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_messages.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/seal_object_win.h"
#include "sealmodel/seal_record.h"
#include "sealmodel/shared_routines_win.h"
#include "sealmodel/text_table.h"

namespace tessaroxa::sealmodel {

namespace {

constexpr int kPictureElement = 12;

HWND OwnerWindow() {
  framework::TCustomForm* form = framework::Application().MainForm();
  return form != nullptr ? form->Handle() : nullptr;
}

template <class Writer>
Bytes RecordBytes(const Writer& writer) {
  framework::TMemoryStream stream;
  if (!writer.WriteToStream(stream)) return {};
  const std::vector<std::uint8_t>& data = stream.Bytes();
  return Bytes(data.begin(), data.end());
}

framework::TMemoryStream StreamOf(std::span<const std::uint8_t> bytes) {
  return framework::TMemoryStream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// Seals read from the clipboard that are not yet on the page; freed unless taken.
class PastedSeals {
 public:
  ~PastedSeals() {
    for (TQelSealObj* seal : seals_) delete seal;
  }
  void Add(TQelSealObj* seal) { seals_.push_back(seal); }
  const std::vector<TQelSealObj*>& Seals() const { return seals_; }
  std::vector<TQelSealObj*> Take() { return std::exchange(seals_, {}); }

 private:
  std::vector<TQelSealObj*> seals_;
};

// Every pasted group gets a fresh id from `nextId` on, and stays a group.
void Regroup(std::vector<TQelSealObj*> collected, int nextId) {
  while (!collected.empty()) {
    const std::int32_t id = collected.front()->GroupId();
    for (auto i = collected.size(); i-- > 0;) {
      if (collected[i]->GroupId() != id) continue;
      collected[i]->SetGroupId(nextId);
      collected.erase(collected.begin() + static_cast<std::ptrdiff_t>(i));
    }
    ++nextId;
  }
}

// A picture of a file keeps the file's name; one of no file is kept as a picture alone.
void GivePicture(TQelSeal32Basic& element, const std::wstring& fileName, HBITMAP picture) {
  if (fileName.empty())
    element.SetBitmap(acText, picture);
  else
    element.SetPictureFile(fileName, picture);
}

// One box with the "MESSAGE_BOX" entry that says why a paste placed nothing.
void SayPasteRefused(int text) { MsgBoxError(OwnerWindow(), UnitText(kMessageBoxSection, text)); }

}  // namespace

// The current seal while it is selected: after DeselectAll the page keeps its last
// current seal until the next selection settles, and a paste must not go into it.
TQelSealObj* TQelDrawPanel::SelectedCurrentSeal() const {
  return currentSeal_ != nullptr && currentSeal_->IsSelected() ? currentSeal_ : nullptr;
}

// ---- copying ----

bool TQelDrawPanel::CopyToClipboard() {
  if (selection_.empty()) return false;
  Bytes block;
  TQelSealObj* owner = SealOfElement(currentElement_);
  if (currentElement_ != nullptr && owner != nullptr) {
    const Bytes record = RecordBytes(*currentElement_);
    if (record.empty()) return false;
    WriteClipboardElement(owner->SealWidth(), owner->SealHeight(), record, block);
  } else {
    // Only the seals that write a record count: an empty seal writes none.
    std::vector<Bytes> records;
    for (const TQelSealObj* seal : selection_) {
      Bytes record = RecordBytes(*seal);
      if (!record.empty()) records.push_back(std::move(record));
    }
    WriteClipboardSeals(records, block);
  }
  return HoldsSealData(block.size()) && PutClipboardStream(OwnerWindow(), block);
}

bool TQelDrawPanel::CutToClipboard() {
  // What did not reach the clipboard stays on the page.
  if (!CopyToClipboard()) return false;
  DeleteSelection();
  return true;
}

bool TQelDrawPanel::CopyAsPicture() {
  if (selection_.empty()) return false;
  OwnedGdi<HBITMAP> picture(RenderSelection(true, false, false, 0, GScreenDpi, 3, 0, 0));
  return picture && ImageCopyToClipbrd(OwnerWindow(), picture.get());
}

// ---- pasting ----

bool TQelDrawPanel::PasteFromClipboard() {
  if (ClipboardHoldsSealFormat()) {
    const std::vector<std::uint8_t> block = GetClipboardStream();
    if (HoldsSealData(block.size())) {
      if (PasteSealData(block)) return true;
      // Nothing of the block reached the page; the user hears why nothing came.
      SayPasteRefused(kDamagedClipboardText);
      return false;
    }
  }
  return PastePicture();
}

bool TQelDrawPanel::PasteSealData(const std::vector<std::uint8_t>& block) {
  // Everything is read and checked before the page changes: a block that does not
  // fit pastes nothing.
  const std::optional<ClipboardContent> content = ReadClipboardStream(block);
  if (!content) return false;
  double cx = 0, cy = 0;
  VisibleCentreMm(cx, cy);

  if (content->IsElement()) {
    framework::TMemoryStream record = StreamOf(content->element);
    if (TQelSealObj* current = SelectedCurrentSeal()) {
      TQelSeal32Basic* element = current->NewElement(geometry::ekEllipse);
      if (!element->ReadFromStream(record)) return false;
      element->SetDouble(acContainerWidth, current->SealWidth());
      element->SetDouble(acContainerHeight, current->SealHeight());
      element->SetUndoManager(&journal_);
      return true;
    }
    auto seal = std::make_unique<TQelSealObj>(this);
    if (!seal->NewElement(geometry::ekEllipse)->ReadFromStream(record)) return false;
    seal->SetBoundsMm(cx - content->sealWidthMm / 2, cy - content->sealHeightMm / 2,
                      content->sealWidthMm, content->sealHeightMm);
    AddSeal(*seal.release());
    return true;
  }

  PastedSeals pasted;
  BoxMm box;
  std::vector<TQelSealObj*> grouped;
  for (std::span<const std::uint8_t> bytes : content->seals) {
    framework::TMemoryStream record = StreamOf(bytes);
    auto* seal = new TQelSealObj(this);
    pasted.Add(seal);
    if (!seal->ReadFromStream(record, kGroupIdVersion)) return false;
    IncludeInBox(box, pasted.Seals().size() == 1, seal->SealLeft(), seal->SealTop(),
                 seal->SealWidth(), seal->SealHeight());
    if (seal->GroupId() > 0) grouped.push_back(seal);
  }
  const int nextId = NextGroupId();
  DeselectAll();
  Regroup(grouped, nextId);
  const double dx = (box.left + box.right) / 2 - cx;
  const double dy = (box.top + box.bottom) / 2 - cy;
  const std::vector<TQelSealObj*> seals = pasted.Take();
  std::vector<ObjectRef> refs;
  for (TQelSealObj* seal : seals) {
    // Not journaled: the new seals have no journal yet.
    seal->SetPosition(seal->SealLeft() - dx, seal->SealTop() - dy);
    refs.push_back(seal->Ref());
  }
  // Writing the record shows the seals; undoing it hides them all again.
  PageJournal(acVisibleList, refs);
  for (TQelSealObj* seal : seals) {
    AdoptSeal(*seal);
    selection_.push_back(seal);
  }
  RebuildSelection();
  return true;
}

bool TQelDrawPanel::PastePicture() {
  std::wstring file;
  if (ClipboardImageFile(file)) return PastePictureFile(file);
  const ClipboardPicture picture = ClipboardBitmapCopy();
  if (picture.copy == nullptr) {
    if (picture.refusalText != 0) SayPasteRefused(picture.refusalText);
    return false;
  }
  HBITMAP bitmap = picture.copy;
  if (SelectedCurrentSeal() != nullptr) {
    InsertPictureIntoCurrent({}, bitmap);
  } else {
    CursorToCenter();
    NewPictureSeal({}, bitmap);
  }
  return true;
}

bool TQelDrawPanel::PastePictureFile(const std::wstring& fileName) {
  if (!IsPictureFile(fileName)) return false;
  if (Untouched()) return OpenImageFile(fileName);
  // Read before anything is placed: a file that gives no picture changes nothing.
  HBITMAP picture = ReadPictureOrSay(fileName);
  if (picture == nullptr) return false;
  if (SelectedCurrentSeal() != nullptr) {
    InsertPictureIntoCurrent(fileName, picture);
    return true;
  }
  CursorToCenter();
  return NewPictureSeal(fileName, picture);
}

void TQelDrawPanel::InsertPictureIntoCurrent(const std::wstring& fileName, HBITMAP picture) {
  TQelSeal32Basic* element = currentSeal_->CurrentElement();
  const bool fresh = element == nullptr || element->Kind() != kPictureElement;
  if (fresh) {
    element = currentSeal_->NewElement(kPictureElement);
    SendMessageW(Handle(), WM_NEWGRAPHIC, reinterpret_cast<WPARAM>(element), 0);
  }
  GivePicture(*element, fileName, picture);
  if (fresh) {
    MarkMonochrome(*element);
    element->SetUndoManager(&journal_);
  }
}

bool TQelDrawPanel::NewPictureSeal(const std::wstring& fileName, HBITMAP picture) {
  auto* seal = new TQelSealObj(this);
  TQelSeal32Basic* element = seal->NewElement(kPictureElement);
  GivePicture(*element, fileName, picture);
  MarkMonochrome(*element);
  CentreSealAtMouse(*seal);
  AddSeal(*seal);
  return true;
}

// ---- the visible centre ----

void TQelDrawPanel::VisibleCentreMm(double& x, double& y) const {
  RECT visible = ControlVisibleBounds(const_cast<TQelDrawPanel*>(this));
  if (IsRectEmpty(&visible)) visible = RECT{0, 0, Width(), Height()};
  const double ppm = pixelsPerMm_ > 0 ? pixelsPerMm_ : 1;
  x = (visible.left + visible.right) / 2.0 / ppm;
  y = (visible.top + visible.bottom) / 2.0 / ppm;
}

void TQelDrawPanel::CursorToCenter() {
  if (!HandleAllocated()) return;
  double x = 0, y = 0;
  VisibleCentreMm(x, y);
  // The pixel nearest to the centre; a centre between two pixels takes the right or lower one.
  const auto pixel = [this](double mm) {
    return static_cast<int>(std::floor(mm * pixelsPerMm_ + 0.5));
  };
  framework::SetCursorPos(ClientToScreen(POINT{pixel(x), pixel(y)}));
}

}  // namespace tessaroxa::sealmodel
