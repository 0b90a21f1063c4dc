// A template design made into a seal through the seal model's setters, and written as a
// seal file with its thumbnail. The seal stands on no page: a journal of its own, which
// records nothing, makes its elements live.
#pragma once

#include <memory>
#include <string>

#include "designer/seal_templates.h"

namespace tessaroxa::sealmodel {
class TQelSealObj;
}

namespace tessaroxa::designer {

class TemplateSeals {
 public:
  TemplateSeals();
  ~TemplateSeals();

  // A new seal of `design`, owned by the caller, which frees it before this object.
  std::unique_ptr<sealmodel::TQelSealObj> Build(const TemplateDesign& design, const TemplateTexts& texts);
  // The design's seal file at `path`, with its thumbnail.
  bool Write(const TemplateDesign& design, const TemplateTexts& texts, const std::wstring& path);

 private:
  struct Journal;
  std::unique_ptr<Journal> journal_;
};

}  // namespace tessaroxa::designer
