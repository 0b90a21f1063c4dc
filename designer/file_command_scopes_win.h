// What the file commands change for the length of one step and always put back: the
// screen's wait cursor and the file dialogs' style.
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

class ClassicDialogStyle {
 public:
  ClassicDialogStyle();
  ~ClassicDialogStyle();
  ClassicDialogStyle(const ClassicDialogStyle&) = delete;
  ClassicDialogStyle& operator=(const ClassicDialogStyle&) = delete;

 private:
  bool previous_;
};

}  // namespace tessaroxa::designer
