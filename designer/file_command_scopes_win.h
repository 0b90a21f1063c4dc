// What the file commands change for the length of one step and always put back: the
// screen's wait cursor.
#pragma once

namespace tessaroxa::designer {

class WaitCursor {
 public:
  WaitCursor();
  ~WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  int previous_;
};

}  // namespace tessaroxa::designer
