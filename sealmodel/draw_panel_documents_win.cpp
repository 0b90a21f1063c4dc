// The page's documents: written and read through the document files of the model,
// against a description of this page.
#include "sealmodel/document_files_win.h"
#include "sealmodel/draw_panel_win.h"
#include "sealmodel/seal_object_win.h"

namespace tessaroxa::sealmodel {

// The brace list follows PageGeometry's member order: width and height first, then margins 0 to 3
// as stored.
PageGeometry TQelDrawPanel::Geometry() const {
  return {page_.width,      page_.height,     page_.margins[0],
          page_.margins[1], page_.margins[2], page_.margins[3]};
}

bool TQelDrawPanel::SaveToFile(const std::wstring& fileName) {
  if (!SavePageToFile(Description(), fileName)) return false;
  // Cleared only after the file is written; a failed save leaves the modified flag as it was.
  SetModified(false);
  return true;
}

bool TQelDrawPanel::SaveToStream(framework::TStream& stream) {
  // Unlike SaveToFile, a stream save leaves the modified flag untouched.
  return SavePageToStream(Description(), stream);
}

bool TQelDrawPanel::LoadFromStream(framework::TMemoryStream& stream) {
  PageReceiver receiver;
  receiver.setGeometry = [this](const PageGeometry& g) {
    const double values[6] = {g.left, g.top, g.right, g.bottom, g.width, g.height};
    // Page values 0 to 5 take left, top, right, bottom, width and height, in that order.
    for (int i = 0; i < 6; ++i) SetPageValue(i, values[i]);
  };
  receiver.adoptSeal = [this](TQelSealObj* seal) {
    // The seal becomes a component of the page before the page adopts it.
    InsertComponent(seal);
    AdoptSeal(*seal);
  };
  // Runs once the document is in, so the orientation follows the loaded width and height.
  receiver.documentLoaded = [this] { SetPrinterOrientation(); };
  return LoadPageFromStream(stream, Description(), receiver);
}

SaveOutcome TQelDrawPanel::SaveAsImage(const std::wstring& fileName, std::uint32_t dpi,
                                       bool antiAliased, bool reuseSettings) {
  const SaveOutcome outcome =
      sealmodel::SaveAsImage(Description(), fileName, dpi, antiAliased, reuseSettings);
  if (outcome) SetModified(false);
  return outcome;
}

SealFileHeader TQelDrawPanel::MakeHeader() {
  // The seals that write a record, as the document counts them.
  const auto written = static_cast<std::uint32_t>(PageRecords(Description()).size());
  return sealmodel::MakeHeader(kDocumentMagic, written, Geometry(), DateTimeCodes());
}

}  // namespace tessaroxa::sealmodel
