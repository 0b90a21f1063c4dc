/*
 * Defines the model's process-wide settings and its start-up and shutdown. A file-local flag makes
 * a repeated call of either one return early, and the screen's pixels per millimetre is derived
 * once from its dots per inch.
 */
#include "sealmodel/seal_model_win.h"

#include "ctlpaint/paintvane.h"
#include "sealmodel/anti_aliasing_win.h"
#include "sealmodel/qel_bitmap_win.h"

namespace tessaroxa::sealmodel {

int GScreenDpi = 0;
double GScreenPixelsPerMm = 0.0;
bool GAntiAliased = false;
std::uint32_t GDrawQuality = 0;
bool GDragDropDisplay = false;
bool GInternalDrag = false;
bool GSaveWithThumbnail = false;
UINT SealClipboardFormat = 0;
geometry::TPoints GFreehandPoints;
int GPendingChanges = 0;

namespace {

bool gInitialized = false;

}  // namespace

std::mutex& SealLock() {
  // This function-local static is built on first use, so callers in other source files never meet
  // it before it is constructed.
  static std::mutex lock;
  return lock;
}

bool InitializeSealModel() {
  if (gInitialized) return true;
  SealClipboardFormat = RegisterClipboardFormatW(kSealClipboardFormatName);
  RegisterQelBitmap();
  GScreenDpi = GetDCPixelsPerInch(nullptr);
  // For example, 96 dots per inch gives 96 / 25.4 ≈ 3.78 pixels per millimetre.
  GScreenPixelsPerMm = GScreenDpi / 25.4;
  gInitialized = true;
  StartAntiAliasing();
  return SealClipboardFormat != 0;
}

void FinalizeSealModel() {
  if (!gInitialized) return;
  StopAntiAliasing();
  UnregisterQelBitmap();
  GFreehandPoints.clear();
  gInitialized = false;
}

bool SealModelInitialized() { return gInitialized; }

}  // namespace tessaroxa::sealmodel
