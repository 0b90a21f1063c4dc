// Where the borderless dialogs are hit: the close box at the top right and everything
// else, which drags the dialog like a caption would.
#pragma once

namespace tessaroxa::dialogs {

// The close box is this square at the form's top right corner.
inline constexpr int kCloseBoxSize = 20;

struct BoxRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  friend bool operator==(const BoxRect&, const BoxRect&) = default;
};

// The rectangle of `width` by `height` pixels whose top left corner is (left, top).
inline BoxRect BoxAt(int left, int top, int width, int height) {
  return BoxRect{left, top, left + width, top + height};
}

enum class OwnFrameHit { Caption, CloseBox };

// The close box of a form `formWidth` pixels wide, in form coordinates.
BoxRect CloseBoxRect(int formWidth);

// The part of the form under (x, y), in form coordinates.
OwnFrameHit HitOwnFrame(int x, int y, int formWidth);

}  // namespace tessaroxa::dialogs
