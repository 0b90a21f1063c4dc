// One drawable item of a seal (shape, path, picture or text): its stored values, its
// pictures and their caches, and every property addressed by its attribute code. Every
// setter compares with the current value, hands the change to the page's journal before
// making it, applies its effects and tells the seal.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/component.h"
#include "framework/stream.h"
#include "sealmodel/attribute_codes.h"
#include "sealmodel/element_data.h"
#include "sealmodel/element_host_win.h"
#include "sealmodel/picture_rules.h"

namespace tessaroxa::sealmodel {

// The frame drawn around the element under the mouse.
inline constexpr COLORREF kHoverFrameColor = 0x102C39;

class TQelSeal32Basic : public framework::TComponent {
 public:
  // `seal` is the seal that holds the element (nullptr for any other owner, which counts
  // as a 44 x 44 mm seal). The element is inactive until it gets a journal.
  TQelSeal32Basic(framework::TComponent* owner, int kind, IElementSeal* seal = nullptr);
  ~TQelSeal32Basic() override;

  // A rendering copy of another element: values copied, picture and texture handles
  // shared (the source's owner forgets them in the copy before freeing it).
  void Assign(const TQelSeal32Basic& source);
  // Forgets the shared handles of a rendering copy, so they are not freed twice.
  void ForgetSharedPictures();

  // The stream record; an inactive element writes nothing. Reading checks the record
  // first; a record that does not fit returns false and leaves the element unchanged.
  bool WriteToStream(framework::TStream& stream) const;
  bool ReadFromStream(framework::TStream& stream);

  void Draw(HDC dc);
  void SetUndoManager(IElementJournal* journal);
  IElementJournal* UndoManager() const { return journal_; }

  // --- Getters by attribute code. ---
  double GetDouble(int index) const;
  int GetInteger(int code) const;
  bool GetBoolean(int code) const;
  int GetDWord(int code) const;
  std::wstring GetString(int code) const;
  bool GetPathPoint(int index, POINT& point) const;
  int GetPathPoints(geometry::TPoints& points) const;
  int PathPointCount() const;
  int GetTextDelta(int charIndex, int code) const;
  bool GetCharOffset(int charIndex, POINT& point) const;
  geometry::TPoints TextDeltaData() const;
  int TextDeltaCount() const;
  int SelCharIndex() const;
  std::vector<std::uint32_t> GetWordList() const;

  // --- Journaled setters; each returns whether it changed something. ---
  bool SetDouble(int index, double value);
  bool SetPosition(double x, double y);
  bool SetSize(double width, double height);
  bool SetInteger(int code, int value);
  bool SetBoolean(int code, bool value);
  bool SetDWord(int code, int value);
  bool SetString(int code, const std::wstring& text);
  bool SetPathPoint(int index, POINT point);
  bool SetTextDelta(int charIndex, int code, int value);
  bool SetCharOffset(int charIndex, POINT point);
  bool SetWordList(const std::vector<std::uint32_t>& words);
  // Takes the bitmap over (code 32 picture, 34 texture).
  bool SetBitmap(int code, HBITMAP bitmap);
  // A picture element's file (code 32) with its picture already read, taken over: the
  // file is not read a second time. Any other kind frees the picture and keeps its text.
  bool SetPictureFile(const std::wstring& fileName, HBITMAP picture);
  bool ReplaceSelChar(wchar_t ch);
  bool InsertPathPoint(int index, POINT point);
  bool DeletePathPoint(int index);
  bool RandomFingerprint(bool firstSet);
  bool ClearTexture();
  void RefreshImage();

  // --- Unjournaled. ---
  void SetPathPoints(const geometry::TPoints& points);
  void SetTextDeltaData(const POINT* items, int count);
  void SetResolution(bool rescale, double dpi);
  void RebuildText();
  void InitTextOnPath(const geometry::TPoints& points);

  // --- Pictures. ---
  void PrepareImages();
  void ReleaseImages();
  void ReloadImages();
  PixelSize TargetPixelSize() const;

  // --- Geometry on screen: seal pixels, or page pixels where named. ---
  RECT GetBounds() const;
  RECT GetBoundsOnPage() const;
  geometry::TPoints GetPathPointsOnPage() const;
  POINT GetSelCharSize() const;
  POINT GetSelCharCenter() const;
  RECT GetSelCharBounds() const;
  RECT GetSelCharRect() const;
  POINT DragCharOffset(int charIndex, int dx, int dy) const;

  void Changed();
  void Journal(int code, int subIndex);
  void RefreshGrips();

  // --- State. ---
  const ElementData& Data() const { return data_; }
  // The buffer, style word and region lent to the engine's selection and hover calls;
  // the element keeps them.
  ElementData& DataForEngine() { return data_; }
  HRGN& RegionForEngine() { return region_; }
  int Kind() const { return data_.Kind(); }
  bool Active() const { return active_; }
  bool Dragging() const { return dragging_; }
  void SetDragging(bool value) { dragging_ = value; }
  IElementSeal* Seal() const { return seal_; }
  HBITMAP Picture() const { return picture_; }
  HBITMAP Texture() const { return texture_; }
  HBITMAP ScaledPicture() const { return scaledPicture_; }
  HBITMAP ScaledTexture() const { return scaledTexture_; }
  HRGN Region() const { return region_; }
  // Whether a click at (x, y), in seal pixels, falls on what the element drew when it was
  // last drawn; never before it has been.
  bool HitAt(int x, int y) const;
  PictureSize PictureSizeLoaded() const { return pictureSize_; }

 private:
  bool IsPicture() const;
  bool IsText() const;
  bool StyleBit(int code) const;
  void SetStateBit(int code, bool value = true);
  void DropScaledPicture();
  void DropScaledTexture();
  void DropCaches();
  void DeleteTexture();
  void TakePicture(HBITMAP bitmap);
  void LoadPictureNamedByText();
  void ApplyBooleanEffects(int code, bool value);
  void ReportTextLayout(bool laidOut);
  void NotifySelectChange(LPARAM element);
  bool SealOnPage() const { return seal_ != nullptr && seal_->OnPage(); }
  LPARAM Self() const { return reinterpret_cast<LPARAM>(this); }

  IElementSeal* seal_ = nullptr;
  IElementJournal* journal_ = nullptr;
  ElementData data_;
  HBITMAP texture_ = nullptr;
  HBITMAP picture_ = nullptr;
  HBITMAP scaledPicture_ = nullptr;
  HBITMAP scaledTexture_ = nullptr;
  HRGN region_ = nullptr;
  bool active_ = false;
  bool dragging_ = false;
  PictureSize pictureSize_;
};

}  // namespace tessaroxa::sealmodel
