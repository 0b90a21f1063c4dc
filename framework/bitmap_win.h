// Pictures: the abstract graphic, device-independent bitmaps (1-, 24- and 32-bit DIB
// sections with a canvas), image lists with their grey copies, and the registry of
// picture formats by file extension.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/component.h"
#include "framework/graphics_win.h"
#include "framework/stream.h"

namespace tessaroxa::framework {

class TGraphic {
 public:
  virtual ~TGraphic() = default;
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  virtual bool Empty() const { return Width() <= 0 || Height() <= 0; }
  // Draws the whole picture stretched into `rect` of the device context.
  virtual void Draw(HDC dc, const RECT& rect) const = 0;
};

enum class TPixelFormat { pf1bit = 1, pf24bit = 24, pf32bit = 32 };

class TBitmap : public TGraphic {
 public:
  TBitmap() = default;
  ~TBitmap() override;
  TBitmap(const TBitmap&) = delete;
  TBitmap& operator=(const TBitmap&) = delete;

  // Makes a new DIB section, top-down, every pixel zero (black); a 1-bit one has the
  // palette black (0), white (1). False when the size is not positive or GDI refuses.
  bool Create(int width, int height, TPixelFormat format);
  // Copies a bitmap handle of any kind into a new DIB section of `format`.
  bool Assign(HBITMAP source, TPixelFormat format);
  bool Assign(const TBitmap& source, TPixelFormat format);
  void Clear();

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  TPixelFormat PixelFormat() const { return format_; }
  HBITMAP Handle() const { return bitmap_; }
  // Hands the bitmap to the caller, who deletes it; this object becomes empty.
  HBITMAP ReleaseHandle();
  // Bytes of one row, padded to four as DIB rows are.
  int RowBytes() const;
  // Row y from the top; nullptr outside the bitmap. GDI drawing must be flushed
  // (GdiFlush) before the bits are read.
  uint8_t* ScanLine(int y) const;

  // A canvas on a memory DC that holds the bitmap; made on first use.
  TCanvas& Canvas();
  void Draw(HDC dc, const RECT& rect) const override;

 private:
  void FreeCanvas();

  HBITMAP bitmap_ = nullptr;
  uint8_t* bits_ = nullptr;
  int width_ = 0, height_ = 0;
  TPixelFormat format_ = TPixelFormat::pf24bit;
  HDC memoryDc_ = nullptr;
  HGDIOBJ oldBitmap_ = nullptr;
  std::unique_ptr<TCanvas> canvas_;
};

// Images of one size kept in a platform image list, each with a mask.
class TImageList : public TComponent {
 public:
  TImageList(TComponent* owner, int width, int height);
  ~TImageList() override;

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Count() const;
  HIMAGELIST Handle() const { return list_; }

  // Adds an image; pixels of `transparent` become transparent. Returns its index, -1
  // on failure.
  int AddMasked(const TBitmap& image, TColor transparent);
  void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true) const;
  // The image on a white 24-bit bitmap of the list's size.
  bool GetBitmap(int index, TBitmap& target) const;
  // A copy of the list in grey (for disabled items), owned by `owner`; nullptr when
  // this list is empty.
  TImageList* CreateGreyCopy(TComponent* owner) const;

 private:
  int width_, height_;
  HIMAGELIST list_ = nullptr;
};

// The picture formats the module can read, by file extension (with the dot, any case).
using TPictureLoader = std::function<std::unique_ptr<TGraphic>(TStream& stream)>;

struct TPictureFormat {
  std::wstring extension;
  std::wstring description;
  TPictureLoader loader;
};

// A later registration of the same extension replaces the earlier one.
void RegisterPictureFormat(const std::wstring& extension, const std::wstring& description,
                           TPictureLoader loader);
void UnregisterPictureFormat(const std::wstring& extension);
// The format of a file name by its extension; nullptr when none is registered.
const TPictureFormat* FindPictureFormat(const std::wstring& fileName);
std::vector<TPictureFormat> PictureFormats();
// Loads a picture file through its format's loader; nullptr when no format knows the
// extension, the file cannot be opened or the loader fails.
std::unique_ptr<TGraphic> LoadPictureFromFile(const std::wstring& fileName);

}  // namespace tessaroxa::framework
