// A template design made into a seal through the seal model's setters, and written as a
// seal file with its thumbnail. The seal stands on no page: a journal of its own, which
// records nothing, makes its elements live.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "designer/seal_templates.h"

namespace tessaroxa::sealmodel {
class TQelSealObj;
}

namespace tessaroxa::designer {

// SYS_TEMPLATES [0] to [24] of a pack file: the names and their folder.
std::vector<std::wstring> TemplatePackTexts(const std::wstring& pack);

class TemplateSeals {
 public:
  TemplateSeals();
  ~TemplateSeals();

  // A new seal of `design`, owned by the caller, which frees it before this object.
  std::unique_ptr<sealmodel::TQelSealObj> Build(const TemplateDesign& design,
                                                const TemplateTexts& texts);
  // Makes the elements of a seal that stands on no page live (a seal read from a file).
  void Adopt(sealmodel::TQelSealObj& seal);
  // The design's seal file at `path`, with its thumbnail.
  bool Write(const TemplateDesign& design, const TemplateTexts& texts, const std::wstring& path);

 private:
  struct Journal;
  std::unique_ptr<Journal> journal_;
};

}  // namespace tessaroxa::designer
