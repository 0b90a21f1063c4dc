// What an element needs of the seal that holds it and of the page's undo journal. The
// seal and the journal implement these; an element without a seal (a scratch copy for
// rendering) has no seal, and one that is not on a page has no journal.
#pragma once

#include <windows.h>

#include "sealmodel/attribute_codes.h"

namespace tessaroxa::sealmodel {

class TQelSeal32Basic;

class IElementJournal {
 public:
  virtual ~IElementJournal() = default;
  // False while an undo or redo replays changes.
  virtual bool Recording() const = 0;
  // Called before the change, so the journal keeps the old value.
  virtual void RecordChange(AttributeCode code, int subIndex, TQelSeal32Basic* element) = 0;
};

class IElementSeal {
 public:
  virtual ~IElementSeal() = default;

  // Place and size in millimetres, the resolution its elements are drawn at, its pixels
  // per millimetre on the page and its top-left corner on the page in pixels.
  virtual double SealLeft() const = 0;
  virtual double SealTop() const = 0;
  virtual double SealWidth() const = 0;
  virtual double SealHeight() const = 0;
  virtual double SealResolution() const = 0;
  virtual double SealPixelsPerMm() const = 0;
  virtual POINT SealOrigin() const = 0;

  // The page the seal lies on: messages to it, with the seal's own identity as the
  // WParam or LParam the message names. Nothing is sent without a page.
  virtual bool OnPage() const = 0;
  virtual void SendToPage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  virtual void PostToPage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  virtual WPARAM SealParam() const = 0;
  virtual bool Selected() const = 0;

  // The seal's current (edited) and hovered elements.
  virtual TQelSeal32Basic* CurrentElement() const = 0;
  virtual void SetCurrentElement(TQelSeal32Basic* element) = 0;
  virtual TQelSeal32Basic* HoveredElement() const = 0;
  // The element leaves the seal's hover (WM_ELEMENTLEAVE).
  virtual void ElementLeave(TQelSeal32Basic* element) = 0;
  virtual void HighlightElement(TQelSeal32Basic* element) = 0;

  // The seal's texture laid over all its elements (seal flag 76), its texture scale and,
  // with flag 75, its colour as the pictures' key colour.
  virtual bool SharedTexture() const = 0;
  virtual bool TextureColored() const = 0;
  virtual HBITMAP SealTexture() const = 0;
  virtual HBITMAP SealScaledTexture() const = 0;
  virtual int SealTextureScale() const = 0;
  virtual COLORREF SealColor() const = 0;

  virtual void RefreshGrips() = 0;
  virtual void MarkSmoothStale() = 0;
  // An element changed: the smooth picture is stale, the page double-buffered, the
  // seal repainted.
  virtual void ElementChanged(TQelSeal32Basic* element) = 0;
  virtual void Repaint() = 0;
};

}  // namespace tessaroxa::sealmodel
