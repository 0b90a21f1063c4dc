/*
 * Computes the close box square at a form's top right and sorts form points into that box or the
 * dragging caption.
 */
#include "dialogs/own_frame.h"

namespace tessaroxa::dialogs {

BoxRect CloseBoxRect(int formWidth) {
  return BoxRect{formWidth - kCloseBoxSize, 0, formWidth, kCloseBoxSize};
}

OwnFrameHit HitOwnFrame(int x, int y, int formWidth) {
  const BoxRect box = CloseBoxRect(formWidth);
  const bool inside = x >= box.left && x < box.right && y >= box.top && y < box.bottom;
  return inside ? OwnFrameHit::CloseBox : OwnFrameHit::Caption;
}

}  // namespace tessaroxa::dialogs
