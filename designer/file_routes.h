// Where a file goes when it is opened and where a document goes when it is saved. The
// extension chooses between picture and document; for documents the header's magic
// decides, because a file may be named for one kind and hold the other.
#pragma once

#include <cstdint>
#include <string>

namespace tessaroxa::designer {

// Who asks to open a file.
enum class OpenCommand {
  kFileOpen,       // a document or a picture
  kFileOpenImage,  // a picture, which may carry a document behind it
  kListed,         // a recent entry or the command line: a document by its contents
  kDropped,        // dropped on the frame: document files only, others are ignored
};

enum class OpenRoute {
  kPicture,              // a new picture document
  kDocumentElsePicture,  // the document behind the picture, else the picture itself
  kDocument,             // a page document or a seal file, by its magic
  kIgnored,
};
OpenRoute OpenRouteFor(OpenCommand command, const std::wstring& path);

// A validated file holds a page (a new or reused document window loads it) or one seal
// (a new document holds it, as templates open).
enum class DocumentRoute { kPage, kSealFile, kRefused };
DocumentRoute DocumentRouteFor(std::uint32_t magic);

enum class SaveRoute {
  kDocument,  // the page document at the caption's path
  kPicture,   // the picture with its document, with the settings it was made with
  kSaveAs,    // never saved, or a name this program cannot write: ask for one
};
SaveRoute SaveRouteFor(const std::wstring& caption);

// A caption naming a file (a drive path) marks a document that was opened or saved.
bool CaptionNamesFile(const std::wstring& caption);

}  // namespace tessaroxa::designer
