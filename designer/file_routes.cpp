/*
 * Chooses how a path opens for each open command, by its extension, and how a validated document
 * loads, by its header magic. Saving is routed by the window caption, which must hold a drive path
 * before the document can be saved in place.
 */
#include "designer/file_routes.h"

#include "common/path_parts.h"
#include "common/text_case.h"
#include "sealmodel/document_format.h"
#include "sealmodel/picture_extensions.h"

namespace tessaroxa::designer {

namespace {

bool HasExtension(const std::wstring& path, const wchar_t* extension) {
  return SameText(PathExtension(path), extension);
}

bool IsDocumentFile(const std::wstring& path) {
  return HasExtension(path, L".dyz") || HasExtension(path, L".yzl");
}

}  // namespace

OpenRoute OpenRouteFor(OpenCommand command, const std::wstring& path) {
  switch (command) {
    case OpenCommand::kFileOpen:
      // Whatever IsPictureFile refuses goes the document way, where its magic decides later.
      return sealmodel::IsPictureFile(path) ? OpenRoute::kPicture : OpenRoute::kDocument;
    case OpenCommand::kFileOpenImage:
      // Only a .png may carry a document; any other picture opens as a plain picture.
      return HasExtension(path, L".png") ? OpenRoute::kDocumentElsePicture : OpenRoute::kPicture;
    case OpenCommand::kListed:
      return OpenRoute::kDocument;
    case OpenCommand::kDropped:
      // Only .dyz and .yzl are taken from a drop.
      return IsDocumentFile(path) ? OpenRoute::kDocument : OpenRoute::kIgnored;
  }
  // Reached only for a command value outside the enum.
  return OpenRoute::kIgnored;
}

DocumentRoute DocumentRouteFor(std::uint32_t magic) {
  if (magic == sealmodel::kDocumentMagic) return DocumentRoute::kPage;
  if (magic == sealmodel::kSealFileMagic) return DocumentRoute::kSealFile;
  return DocumentRoute::kRefused;
}

bool CaptionNamesFile(const std::wstring& caption) {
  // "C:\seals\a.dyz" names a file, while a caption with no ":\" does not.
  return caption.find(L":\\") != std::wstring::npos;
}

SaveRoute SaveRouteFor(const std::wstring& caption) {
  if (!CaptionNamesFile(caption)) return SaveRoute::kSaveAs;
  if (HasExtension(caption, L".dyz")) return SaveRoute::kDocument;
  if (HasExtension(caption, L".png")) return SaveRoute::kPicture;
  // For example, "C:\a.yzl" names a file, but this program does not write it in place, so it asks
  // for a name.
  return SaveRoute::kSaveAs;
}

}  // namespace tessaroxa::designer
