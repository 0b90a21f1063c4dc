// The files of the seal model: opening a document, seal file or exported picture with
// its failure boxes, writing every file through a temporary file beside the target, and
// the page's documents, written and read against a small description of the page (its
// size, margins, seals in control order, progress window and renderer).
#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/stream.h"
#include "sealmodel/document_format.h"

namespace tessaroxa::sealmodel {

class TQelSealObj;

// What a file that holds no document at all gets: silence, for a caller that opens it
// as a picture instead, or a box that says why (a plain picture, or any file of no
// magic of ours where any document would do, is a wrong magic; a file that cannot be
// read gives the system's reason).
enum class NotADocument { kSilent, kSaid };

// Loads and validates a file; nothing after the error box for a failure 1-5. A missing
// file, an unreadable one and a plain picture are refused as `notADocument` says. `kind`
// refuses the other kind's magic as a wrong magic.
std::unique_ptr<framework::TMemoryStream> OpenDocumentStream(
    const std::wstring& fileName, SealFileHeader& header, DocumentKind kind = DocumentKind::kAny,
    NotADocument notADocument = NotADocument::kSilent);
// The error box of a failure code (heading, two carriage returns, the code's text and,
// for a newer file, its version text).
void ShowDocumentFailure(int code, const SealFileHeader& header);
// The error box of a picture file that gave no picture: the heading, the file's name
// and the reason the picture library's `error` (taken right after its call) names.
void ShowPictureFailure(const std::wstring& fileName, DWORD error);
// The picture of a file, or nullptr once its box has said why there is none.
HBITMAP LoadPictureOrSay(const std::wstring& fileName);
// The "MESSAGE_BOX" text of a failure code: texts 1-4 are those of the opener's codes;
// texts 5-23 serve other boxes, so sizes no page can have (code 5) have text 24.
inline constexpr int kImpossibleSizeText = 24;
int DocumentFailureTextNumber(int code);

// --- Seal files. ---
bool SaveSealToFile(TQelSealObj& seal, const std::wstring& fileName, bool withThumbnail);
bool LoadSealFromFile(TQelSealObj& seal, const std::wstring& fileName);
// The seal's WM_SEALSAVE: WParam a zero-terminated UTF-16 file name, LParam non-zero
// with a thumbnail.
bool HandleSealSave(TQelSealObj& seal, WPARAM wParam, LPARAM lParam);

// --- Page documents. ---

struct PageDescription {
  PageGeometry geometry;
  std::vector<TQelSealObj*> seals;  // in control order
  HWND progressWindow = nullptr;    // WM_STATUS_PROGRESS goes here; none: nothing sent
  // A new bitmap of the page at `dpi` (0: screen resolution), owned by the caller; null
  // when the renderer failed (it has shown its message).
  std::function<HBITMAP(double dpi, bool antiAliased, bool marginFrame)> render;
};

// What a page does with a document that has been read whole: its size and margins, and
// the seals, made without owner, that it takes over and places in order.
struct PageReceiver {
  std::function<void(const PageGeometry&)> setGeometry;
  std::function<void(TQelSealObj*)> adoptSeal;
  std::function<void()> documentLoaded;  // e.g. the printer's orientation
};

// The records of the seals that write one, in order.
std::vector<Bytes> PageRecords(const PageDescription& page);

// Header, records, trailer (no thumbnail).
bool SavePageToStream(const PageDescription& page, framework::TStream& stream);
// The page document, with its thumbnail when GSaveWithThumbnail is on; the caller clears
// the page's modified flag on success.
bool SavePageToFile(const PageDescription& page, const std::wstring& fileName);
// Reads a validated document (or the document behind a picture). Every record is read
// into seals not yet on the page; when one fails they are freed, the page is left as it
// was and the failure box of its code is shown (3, or 5 for values no page can have).
bool LoadPageFromStream(framework::TMemoryStream& stream, const PageDescription& page,
                        const PageReceiver& receiver);
// How a save ended. One that was refused with a box of its own (a picture too large to
// make) has nothing more to say; any other failure keeps the failing call's code, taken
// before anything else could change it (0 when there is none).
struct SaveOutcome {
  bool written = false;
  bool explained = false;
  DWORD error = 0;
  explicit operator bool() const { return written; }
};

// Exports the page as PNG with the document behind it.
SaveOutcome SaveAsImage(const PageDescription& page, const std::wstring& fileName,
                        std::uint32_t dpi, bool antiAliased, bool reuseSettings);

}  // namespace tessaroxa::sealmodel
