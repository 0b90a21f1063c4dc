/*
 * Builds, copies, stores and reads back a seal element, and holds the helpers its setters share.
 * The constructor fills the data with defaults sized to the seal, and getters read stored values
 * by attribute code. Setters call Journal before an edit and Changed after it, and both tolerate a
 * null journal or seal. A copy made by Assign shares the picture and texture handles until
 * ForgetSharedPictures clears them, and the destructor frees the handles still held. Stream
 * records carry the data with the texture and picture as PNG blocks.
 */
#include "sealmodel/seal_element_win.h"

#include <algorithm>

#include "geometry/element_buffer.h"
#include "geometry/element_geometry.h"
#include "geometry/element_kind.h"
#include "geometry/shapecore.h"
#include "sealmodel/element_defaults.h"
#include "sealmodel/element_record.h"
#include "sealmodel/pictures_win.h"
#include "sealmodel/seal_messages.h"
#include "sealmodel/stream_record_source.h"

namespace tessaroxa::sealmodel {

namespace {

// With no seal, an empty SealSize is passed on to DefaultElementData.
SealSize SizeOf(const IElementSeal* seal) {
  if (seal == nullptr) return {};
  return {seal->SealWidth(), seal->SealHeight()};
}

}  // namespace

TQelSeal32Basic::TQelSeal32Basic(framework::TComponent* owner, int kind, IElementSeal* seal)
    : TComponent(owner), seal_(seal), data_(DefaultElementData(kind, SizeOf(seal))) {}

// Frees every handle still held, including handles copied by Assign unless ForgetSharedPictures
// cleared them first.
TQelSeal32Basic::~TQelSeal32Basic() {
  DeleteHandle(region_);
  DeleteHandle(picture_);
  DeleteHandle(texture_);
  DeleteHandle(scaledPicture_);
  DeleteHandle(scaledTexture_);
}

bool TQelSeal32Basic::IsPicture() const { return Kind() == geometry::ekImage; }
bool TQelSeal32Basic::IsText() const { return geometry::IsTextKind(Kind()); }

// Boolean codes are offset by acStyleBit, so acStyleBit itself is style index 0.
bool TQelSeal32Basic::StyleBit(int code) const {
  return geometry::GetBooleanStyle(code - acStyleBit, data_.styleWord, Kind());
}

void TQelSeal32Basic::SetStateBit(int code, bool value) {
  geometry::SetBooleanStyle(value, geometry::GetDWordBool(code - acStyleBit, Kind()),
                            data_.styleWord, Kind());
}

// Text is copied only from a text source. The region and scaled caches are not copied, and the
// copy gets acPrintMode set.
void TQelSeal32Basic::Assign(const TQelSeal32Basic& source) {
  data_.kindWord = source.data_.kindWord;
  data_.styleWord = source.data_.styleWord;
  active_ = source.active_;
  data_.points = source.data_.points;
  data_.geometry = source.data_.geometry;
  data_.colors = source.data_.colors;
  if (source.IsText()) data_.text = source.data_.text;
  data_.fontName = source.data_.fontName;
  picture_ = source.picture_;
  texture_ = source.texture_;
  pictureSize_ = source.pictureSize_;
  SetStateBit(acPrintMode);
}

void TQelSeal32Basic::ForgetSharedPictures() {
  picture_ = nullptr;
  texture_ = nullptr;
}

// Nothing is recorded without a journal, while it is not recording, or for codes outside the
// journaled set. Setters call this before storing, so the journal sees the value still held.
void TQelSeal32Basic::Journal(int code, int subIndex) {
  if (journal_ == nullptr || !journal_->Recording()) return;
  if (!IsJournaledElementCode(code)) return;
  journal_->RecordChange(static_cast<AttributeCode>(code), subIndex, this);
}

void TQelSeal32Basic::Changed() {
  if (seal_ != nullptr) seal_->ElementChanged(this);
}

void TQelSeal32Basic::RefreshGrips() {
  if (seal_ != nullptr) seal_->RefreshGrips();
}

void TQelSeal32Basic::NotifySelectChange(LPARAM element) {
  if (SealOnPage()) seal_->SendToPage(WM_SELECTCHANGE, seal_->SealParam(), element);
}

// A journal activates the element and its absence deactivates it, through SetBoolean so the
// activation effects run. When the seal is selected, an element that gets a journal becomes its
// highlighted, current one.
void TQelSeal32Basic::SetUndoManager(IElementJournal* journal) {
  journal_ = journal;
  SetBoolean(acActive, journal != nullptr);
  if (journal != nullptr && seal_ != nullptr && seal_->Selected()) {
    seal_->HighlightElement(this);
    seal_->SetCurrentElement(this);
  }
}

// --- Getters. ---

double TQelSeal32Basic::GetDouble(int index) const {
  // Negative indexes read as 0.
  return index >= 0 ? data_.Geometry(static_cast<std::size_t>(index)) : 0.0;
}

int TQelSeal32Basic::GetInteger(int code) const {
  switch (code) {
    case acTexture:
      return data_.fingerprintCode;
    case acStyleWord:
    case acColor:
    case acFillColor: {
      const auto word = static_cast<std::size_t>(code - acStyleWord);
      // A missing colour slot reads as 0.
      return word < data_.colors.size() ? static_cast<int>(data_.colors[word]) : 0;
    }
    case acTextureScale:
      return data_.TextureScale();
    default:
      return Kind();
  }
}

bool TQelSeal32Basic::GetBoolean(int code) const {
  if (code == acActive) return active_;
  // The negative flag has a bit of its own outside the boolean style indexes.
  if (code == acNegative) return (data_.styleWord & geometry::sfNegative) != 0;
  return StyleBit(code);
}

int TQelSeal32Basic::GetDWord(int code) const {
  return geometry::GetDWordStyle(code - acStyleField, data_.points, data_.styleWord);
}

std::wstring TQelSeal32Basic::GetString(int code) const {
  if (code == acText) return data_.text;
  if (code == acFontName) return data_.fontName;
  // Every code other than acText and acFontName reads the texture file.
  return data_.textureFile;
}

bool TQelSeal32Basic::GetPathPoint(int index, POINT& point) const {
  const auto p = geometry::GetPathPoint(data_.points, index, data_.styleWord, Kind());
  if (!p) return false;
  point = POINT{p->x, p->y};
  return true;
}

int TQelSeal32Basic::GetPathPoints(geometry::TPoints& points) const {
  points = StoredPathPoints(data_);
  return static_cast<int>(points.size());
}

int TQelSeal32Basic::PathPointCount() const {
  const auto range = geometry::PathData(data_.points, data_.styleWord, Kind());
  return range ? static_cast<int>(range->count) : 0;
}

int TQelSeal32Basic::GetTextDelta(int charIndex, int code) const {
  // The code minus acCharOffset selects the delta component, and a missing delta reads as 0.
  // GetCharOffset uses components 0 and 1 as x and y.
  return geometry::GetTextDelta(data_.points, charIndex, code - acCharOffset).value_or(0);
}

bool TQelSeal32Basic::GetCharOffset(int charIndex, POINT& point) const {
  const auto x = geometry::GetTextDelta(data_.points, charIndex, 0);
  const auto y = geometry::GetTextDelta(data_.points, charIndex, 1);
  if (!x || !y) return false;
  point = POINT{*x, *y};
  return true;
}

geometry::TPoints TQelSeal32Basic::TextDeltaData() const {
  const auto range = geometry::TextDeltaData(data_.points);
  if (!range) return {};
  const auto first = data_.points.begin() + static_cast<std::ptrdiff_t>(range->first);
  return geometry::TPoints(first, first + static_cast<std::ptrdiff_t>(range->count));
}

int TQelSeal32Basic::TextDeltaCount() const {
  const auto range = geometry::TextDeltaData(data_.points);
  // Non-text elements report no deltas even when the buffer holds some.
  return IsText() && range ? static_cast<int>(range->count) : 0;
}

int TQelSeal32Basic::SelCharIndex() const {
  // The last point is left out of the count passed, so a buffer of 10 points passes 9.
  if (!IsText() || data_.points.empty()) return -1;
  return GetTextSelIndex(reinterpret_cast<const POINT*>(data_.points.data()),
                         static_cast<int>(data_.points.size()) - 1);
}

std::vector<std::uint32_t> TQelSeal32Basic::GetWordList() const {
  if (data_.colors.size() <= kFixedColorWords) return {};
  return std::vector<std::uint32_t>(data_.colors.begin() + kFixedColorWords, data_.colors.end());
}

// --- The stream record. ---

bool TQelSeal32Basic::WriteToStream(framework::TStream& stream) const {
  // An inactive element writes nothing and reports success.
  if (!active_) return true;
  ElementPictures pictures;
  pictures.texturePng = EncodePngBlock(texture_);
  pictures.picturePng = EncodePngBlock(picture_);
  Bytes record;
  WriteElementRecord(data_, pictures, record);
  return stream.WriteBuffer(record.data(), record.size());
}

bool TQelSeal32Basic::ReadFromStream(framework::TStream& stream) {
  // The start position is kept so that a record which fails to read leaves the stream where it
  // was.
  const std::int64_t start = stream.Position();
  StreamSource source(stream);
  ElementData read;
  ElementPictures pictures;
  if (!ReadElementRecord(source, read, pictures)) {
    stream.SetPosition(start);
    return false;
  }
  // Pictures that cannot be decoded stay empty.
  HBITMAP texture = pictures.texturePng ? DecodePngBlock(*pictures.texturePng) : nullptr;
  HBITMAP picture = pictures.picturePng ? DecodePngBlock(*pictures.picturePng) : nullptr;
  // The element changes only after the whole record has been read. Old caches, region and handles
  // are freed before the decoded bitmaps are taken.
  data_ = std::move(read);
  DropCaches();
  DeleteHandle(region_);
  DeleteHandle(texture_);
  DeleteHandle(picture_);
  texture_ = texture;
  picture_ = picture;
  const SIZE size = BitmapSize(picture_);
  pictureSize_ = {size.cx, size.cy};
  return true;
}

}  // namespace tessaroxa::sealmodel
