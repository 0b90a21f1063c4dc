// What the file commands change for the length of one step and always put back: the
// screen's wait cursor, and for the steps that read or write a whole document, a long
// step that keeps the windows painted and answering while it runs.
#pragma once

#include "controls/foundations_win.h"
#include "framework/application_win.h"
#include "framework/controls_win.h"

namespace tessaroxa::designer {

// Opening or saving a document: its progress steps keep the program answering, and
// the commands, closes and dropped files that could end or change the document
// meanwhile are refused until it is done.
class DocumentStep {
 public:
  DocumentStep() = default;
  DocumentStep(const DocumentStep&) = delete;
  DocumentStep& operator=(const DocumentStep&) = delete;

 private:
  framework::TWaitCursor wait_{controls::curWait};
  framework::TLongStep step_;
};

}  // namespace tessaroxa::designer
