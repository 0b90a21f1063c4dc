/*
 * Turns a template design into a seal and saves it. Build sizes a new seal, adds one element per
 * part and fills it through ApplyPart, then attaches the seal to the journal through Adopt. Write
 * does build and save in one step. Every seal made here shares the one journal that this
 * TemplateSeals object owns, which is why seals must be freed before it.
 */
#include "designer/seal_templates_win.h"

#include <windows.h>

#include "common/profile_reads_win.h"
#include "sealmodel/attribute_codes.h"
#include "sealmodel/document_files_win.h"
#include "sealmodel/seal_element_win.h"
#include "sealmodel/seal_object_win.h"
#include "sealmodel/undo_manager_win.h"

namespace tessaroxa::designer {

namespace {

using namespace sealmodel;

// Size is set before position. Any geometry entry with index 9 runs after lineWidth and overrides
// it. Each style field's double is cut to an int and stored at acStyleField plus its index.
void ApplyPart(TQelSeal32Basic& element, const TemplatePart& part, const TemplateTexts& texts) {
  element.SetSize(part.width, part.height);
  element.SetPosition(part.x, part.y);
  if (part.lineWidth >= 0) element.SetDouble(9, part.lineWidth);
  for (const TemplateValue& value : part.geometry) element.SetDouble(value.index, value.value);
  for (const TemplateValue& field : part.fields)
    element.SetDWord(acStyleField + field.index, static_cast<int>(field.value));
  // Only text parts get the language's face and their role's text. Other parts keep the new
  // element's font and text.
  if (part.text != TemplateText::kNone) {
    element.SetString(acFontName, texts.face);
    element.SetString(acText, TemplateTextOf(texts, part.text));
  }
}

}  // namespace

std::vector<std::wstring> TemplatePackTexts(const std::wstring& pack) {
  std::vector<std::wstring> texts;
  for (int entry = 0; entry <= kTemplateFolderEntry; ++entry)
    texts.push_back(
        ProfileString(L"SYS_TEMPLATES", std::to_wstring(entry).c_str(), L"", pack.c_str()));
  return texts;
}

struct TemplateSeals::Journal {
  // The page side of a journal that records nothing: no seal of it is on a page.
  class NoPage final : public UndoPage {
   public:
    int SealIndex(ObjectRef) const override { return -1; }
    void MoveSealTo(ObjectRef, int) override {}
    void SetRedrawing(bool) override {}
    void FitSelectionFrame() override {}
    void HoldSelectionFrame(bool) override {}
    void Repaint(const PixelRect&) override {}
    void UpdateGroupingFlags() override {}
  };

  // page is declared before manager, so it is built first and destroyed last. The manager is given
  // page when it is constructed.
  NoPage page;
  TUndoRedoManager manager{page};
};

TemplateSeals::TemplateSeals() : journal_(std::make_unique<Journal>()) {}
TemplateSeals::~TemplateSeals() = default;

std::unique_ptr<TQelSealObj> TemplateSeals::Build(const TemplateDesign& design,
                                                  const TemplateTexts& texts) {
  auto seal = std::make_unique<TQelSealObj>(nullptr);
  seal->SetBoundsMm(0, 0, design.width, design.height);
  for (const TemplatePart& part : design.parts)
    ApplyPart(*seal->NewElement(part.kind), part, texts);
  Adopt(*seal);
  return seal;
}

void TemplateSeals::Adopt(TQelSealObj& seal) { seal.SetUndoManager(&journal_->manager); }

bool TemplateSeals::Write(const TemplateDesign& design, const TemplateTexts& texts,
                          const std::wstring& path) {
  const std::unique_ptr<TQelSealObj> seal = Build(design, texts);
  return SaveSealToFile(*seal, path, true);
}

}  // namespace tessaroxa::designer
