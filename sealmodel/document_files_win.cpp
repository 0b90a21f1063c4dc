/*
 * Opens and saves seal files, page documents and picture exports, and reports their failures in
 * the platform's message boxes. Files are read whole and passed to ValidateDocument.
 * OpenDocumentStream turns that outcome into a memory stream or a message, and the seal and page
 * loaders then parse records into TQelSealObj objects. Saves serialize each seal with
 * WriteToStream, hand the records to the format writers with an optional PNG thumbnail, and write
 * the result with ReplaceFileWith. Long loops report steps to a progress window through
 * WM_STATUS_PROGRESS and keep the application responsive at each step.
 */
#include "sealmodel/document_files_win.h"

#include <algorithm>
#include <memory>

#include "common/whole_file_win.h"
#include "framework/application_win.h"
#include "framework/services_win.h"
#include "imaging/image_file_types.h"
#include "imaging/memory_stream.h"
#include "imaging/pixvane.h"
#include "sealmodel/message_boxes_win.h"
#include "sealmodel/picture_failure.h"
#include "sealmodel/pictures_win.h"
#include "sealmodel/seal_messages.h"
#include "sealmodel/seal_model_win.h"
#include "sealmodel/seal_object_win.h"
#include "sealmodel/size_bounds.h"
#include "sealmodel/text_table.h"

namespace tessaroxa::sealmodel {
namespace {

// The formats keep their sizes in 32 bits: a larger file cannot be one of them.
constexpr std::uint64_t kLargestDocumentFile = 0xFFFFFFFF;

// The whole file; on failure nothing, with the system's reason as the last error (for
// the box that says why).
std::optional<Bytes> ReadDocumentFile(const std::wstring& path) {
  Bytes bytes;
  // ReadWholeFile hands its error back as the return value, so it is stored as the last error for
  // OpenDocumentStream to pass to ShowReadFailure.
  const DWORD error = ReadWholeFile(path.c_str(), kLargestDocumentFile, bytes);
  if (error == ERROR_SUCCESS) return bytes;
  SetLastError(error);
  return std::nullopt;
}

// A step of a long read or write is also where a long step keeps the window answering.
void Progress(HWND window, int wParam, int lParam) {
  // A null window skips the message but still keeps the application responsive, so callers can
  // pass a page's progress window whether it is set or not.
  if (window != nullptr)
    SendMessageW(window, WM_STATUS_PROGRESS, static_cast<WPARAM>(static_cast<INT_PTR>(wParam)),
                 static_cast<LPARAM>(lParam));
  framework::Application().KeepResponsive();
}

// Wraps a window into the sink the format writers call, so their steps go through the same
// Progress.
ProgressSink ProgressTo(HWND window) {
  return [window](int wParam, int lParam) { Progress(window, wParam, lParam); };
}

HWND MainWindow() {
  framework::TCustomForm* form = framework::Application().MainForm();
  return form != nullptr ? form->Handle() : nullptr;
}

// The heading of the open failures and the system's reason the file could not be read.
void ShowReadFailure(DWORD error) {
  // Entry 0 of the message box section is the heading that every open failure starts with; the
  // system's text follows after two carriage returns.
  MsgBoxError(MainWindow(),
              UnitText(kMessageBoxSection, 0) + L"\r\r" + framework::SystemErrorText(error));
}

Bytes RecordOf(const TQelSealObj& seal) {
  framework::TMemoryStream stream;
  seal.WriteToStream(stream);
  return stream.Bytes();
}

std::optional<Bytes> PngOf(HBITMAP picture, int dpi) {
  imaging::MemoryStream stream;
  if (SaveToStreamAsAnyImage(&stream, picture, imaging::kPngImage, dpi, false) != 0)
    return std::nullopt;
  return stream.bytes();
}

// A seal read from a record in memory; null when the record does not fit.
TQelSealObj* SealFromRecord(const Bytes& record) {
  // The unique_ptr deletes the seal when its record does not read; ownership passes to the caller
  // only on success.
  auto seal = std::make_unique<TQelSealObj>(nullptr);
  framework::TMemoryStream stream(record);
  if (!seal->ReadFromStream(stream, kFormatVersion)) return nullptr;
  return seal.release();
}

}  // namespace

int DocumentFailureTextNumber(int code) {
  // Only kImpossibleSizeFailure is mapped to another entry; any other code is itself the text
  // entry number.
  return code == kImpossibleSizeFailure ? kImpossibleSizeText : code;
}

void ShowDocumentFailure(int code, const SealFileHeader& header) {
  std::wstring text = UnitText(kMessageBoxSection, 0) + L"\r\r" +
                      UnitText(kMessageBoxSection, DocumentFailureTextNumber(code));
  // For code 2, the header's version and build are also appended.
  if (code == 2) text += VersionText(header.version, header.build);
  MsgBoxError(MainWindow(), text);
}

void ShowPictureFailure(const std::wstring& fileName, DWORD error) {
  // A failure that has its own text entry shows that text; otherwise the system's text for the
  // error is shown.
  const std::optional<int> text = PictureFailureTextNumber(PictureFailureOf(error));
  const std::wstring reason =
      text ? UnitText(kMessageBoxSection, *text) : framework::SystemErrorText(error);
  MsgBoxError(MainWindow(),
              UnitText(kMessageBoxSection, 0) + L"\r\r" + fileName + L"\r\r" + reason);
}

HBITMAP LoadPictureOrSay(const std::wstring& fileName) {
  const LoadedPicture loaded = LoadPictureFile(fileName);
  if (!loaded) ShowPictureFailure(fileName, loaded.error);
  return loaded.bitmap;
}

std::unique_ptr<framework::TMemoryStream> OpenDocumentStream(const std::wstring& fileName,
                                                             SealFileHeader& header,
                                                             DocumentKind kind,
                                                             NotADocument notADocument) {
  // NotADocument decides only whether an unreadable file, or one that holds none of our documents,
  // is reported. Any other positive validation code is shown either way.
  const bool say = notADocument == NotADocument::kSaid;
  std::optional<Bytes> bytes = ReadDocumentFile(fileName);
  if (!bytes) {
    if (say) ShowReadFailure(GetLastError());
    return nullptr;
  }
  const ValidatedDocument opened = ValidateDocument(*bytes, kind);
  // header is filled even when opening fails, so ShowDocumentFailure and the caller can quote its
  // version.
  header = opened.header;
  // Where any document would do, a wrong magic means the file holds none of ours (a
  // picture of another kind, whatever its name says), as a plain picture does.
  const bool holdsNoDocument = opened.code < 0 || (kind == DocumentKind::kAny && opened.code == 1);
  if (holdsNoDocument) {
    if (say) ShowDocumentFailure(1, opened.header);
    return nullptr;
  }
  // With a specific kind asked for, code 1 reaches this point and is always shown. Asking for
  // kSealFile and getting code 1 shows a box even when notADocument is not kSaid.
  if (opened.code > 0) {
    ShowDocumentFailure(opened.code, opened.header);
    return nullptr;
  }
  // The bytes are moved into the stream, so the file's contents are held only once.
  return std::make_unique<framework::TMemoryStream>(std::move(*bytes));
}

bool SaveSealToFile(TQelSealObj& seal, const std::wstring& fileName, bool withThumbnail) {
  std::optional<Bytes> thumbnail;
  if (withThumbnail) {
    // The thumbnail handle is freed right after encoding, and the file is written whether or not
    // encoding gave a block.
    HBITMAP picture = seal.MakeThumbnail();
    thumbnail = EncodePngBlock(picture);
    DeleteHandle(picture);
  }
  return ReplaceFileWith(fileName, WriteSealFile(RecordOf(seal), thumbnail, DateTimeCodes()));
}

bool LoadSealFromFile(TQelSealObj& seal, const std::wstring& fileName) {
  SealFileHeader header;
  auto stream = OpenDocumentStream(fileName, header, DocumentKind::kSealFile);
  if (!stream) return false;
  int failure = 0;
  // The bytes are validated again because ReadSealFile takes the validation result; failure
  // receives ReadSealFile's code for the box.
  const auto sealFile = ReadSealFile(
      stream->Bytes(), ValidateDocument(stream->Bytes(), DocumentKind::kSealFile), &failure);
  if (!sealFile) {
    ShowDocumentFailure(failure, header);
    return false;
  }
  // The stored seal is turned back into record bytes, so TQelSealObj reads it with its own stream
  // reader at kFormatVersion.
  framework::TMemoryStream record(SealRecordBytes(sealFile->seal));
  return seal.ReadFromStream(record, kFormatVersion);
}

bool HandleSealSave(TQelSealObj& seal, WPARAM wParam, LPARAM lParam) {
  // wParam carries a pointer to the wide file name, and a nonzero lParam asks for a thumbnail. A
  // null name gives false without saving anything.
  const auto* name = reinterpret_cast<const wchar_t*>(wParam);
  return name != nullptr && SaveSealToFile(seal, name, lParam != 0);
}

void TQelSealObj::WndProc(framework::TMessage& message) {
  if (message.msg == WM_SEALSAVE) {
    message.result = HandleSealSave(*this, message.wParam, message.lParam) ? 1 : 0;
    return;
  }
  if (message.msg == WM_SEALREFRESH) {
    RefreshDrawing();
    return;
  }
  // Mouse messages the seal handles stop here; every other message goes to the base control.
  if (HandleMouseMessage(message)) return;
  TGraphicControl::WndProc(message);
}

std::vector<Bytes> PageRecords(const PageDescription& page) {
  std::vector<Bytes> records;
  for (const TQelSealObj* seal : page.seals) {
    Bytes record = RecordOf(*seal);
    // A seal whose record came out empty is left out, so the document can hold fewer records than
    // page.seals.
    if (!record.empty()) records.push_back(std::move(record));
  }
  return records;
}

bool SavePageToStream(const PageDescription& page, framework::TStream& stream) {
  const Bytes document = WritePageDocument(page.geometry, PageRecords(page), DateTimeCodes());
  return stream.WriteBuffer(document.data(), document.size());
}

bool SavePageToFile(const PageDescription& page, const std::wstring& fileName) {
  const std::vector<Bytes> records = PageRecords(page);
  const int count = static_cast<int>(records.size());
  Bytes document =
      WritePageDocument(page.geometry, records, DateTimeCodes(), ProgressTo(page.progressWindow));
  // A thumbnail is added only when GSaveWithThumbnail is on and the page has a renderer. The
  // thumbnail renders at a third of the screen dpi, and a null picture skips it without stopping
  // the save.
  if (GSaveWithThumbnail && page.render) {
    Progress(page.progressWindow, -10, count * 18 + 10);
    HBITMAP picture = page.render(GScreenDpi / 3, true, true);
    if (picture != nullptr) {
      const std::optional<Bytes> png = EncodePngBlock(picture);
      DeleteHandle(picture);
      if (png) AppendDocumentThumbnail(document, *png);
      Progress(page.progressWindow, 1, count * 8);
    }
    Progress(page.progressWindow, -1, 0);
  }
  return ReplaceFileWith(fileName, document);
}

bool LoadPageFromStream(framework::TMemoryStream& stream, const PageDescription& page,
                        const PageReceiver& receiver) {
  // failure starts as the validation code. When validation passes, ReadPageDocument may replace it
  // with its own code.
  const ValidatedDocument opened = ValidateDocument(stream.Bytes(), DocumentKind::kPageDocument);
  int failure = opened.code;
  const auto document =
      opened.code == 0 ? ReadPageDocument(stream.Bytes(), opened, &failure) : std::nullopt;
  std::vector<std::unique_ptr<TQelSealObj>> seals;
  bool ok = document.has_value();
  if (ok) {
    // Each seal is a step when it is read and again when the page takes it.
    Progress(page.progressWindow, -10, 2 * static_cast<int>(document->seals.size()) + 11);
    for (const StoredSeal& stored : document->seals) {
      // Each stored seal goes back through its record bytes into a new TQelSealObj, and the first
      // seal that does not read stops the load.
      std::unique_ptr<TQelSealObj> seal(SealFromRecord(SealRecordBytes(stored)));
      if (!seal) {
        ok = false;
        break;
      }
      seals.push_back(std::move(seal));
      Progress(page.progressWindow, 1, 1);
    }
  }
  // Nothing reaches the receiver until every seal has read, so this function leaves the page as it
  // was; seals already made are freed with the vector. A failure without a positive code is shown
  // as entry 3.
  if (!ok) {
    Progress(page.progressWindow, -1, 0);
    ShowDocumentFailure(failure > 0 ? failure : 3, opened.header);
    return false;
  }
  // The order is the geometry first, then each seal handed over by release, then documentLoaded;
  // each receiver function is optional.
  if (receiver.setGeometry) receiver.setGeometry(document->page);
  for (auto& seal : seals) {
    if (receiver.adoptSeal) receiver.adoptSeal(seal.release());
    Progress(page.progressWindow, 1, 1);
  }
  if (receiver.documentLoaded) receiver.documentLoaded();
  Progress(page.progressWindow, -1, 0);
  return true;
}

SaveOutcome SaveAsImage(const PageDescription& page, const std::wstring& fileName,
                        std::uint32_t dpi, bool antiAliased, bool reuseSettings) {
  const std::vector<Bytes> records = PageRecords(page);
  const int n = static_cast<int>(records.size());
  Progress(page.progressWindow, -10, 25 * n + 11);
  // With reuseSettings, a readable earlier file of the same name whose export settings can be
  // recovered overrides the dpi and smoothing asked for. In every other case the arguments stand.
  if (reuseSettings) {
    const std::optional<Bytes> earlier = ReadDocumentFile(fileName);
    if (const auto reused = earlier ? ReusedExportSettings(*earlier) : std::nullopt) {
      dpi = reused->dpi;
      antiAliased = reused->antiAliased;
    }
  }
  Progress(page.progressWindow, 1, n);
  // A page without a renderer gives an outcome whose second field is false. A renderer that
  // returned null sets it to true, since that renderer has shown its own box.
  HBITMAP picture = page.render ? page.render(dpi, antiAliased, false) : nullptr;
  if (picture == nullptr) {
    Progress(page.progressWindow, -1, 0);
    // The renderer has said why.
    return {false, page.render != nullptr, 0};
  }
  if (!antiAliased) Progress(page.progressWindow, 1, 8 * n);
  // A dpi of 0 is stored in the PNG as the screen's dpi, while ResolutionWord below still receives
  // the 0.
  const int pictureDpi = dpi == 0 ? GScreenDpi : static_cast<int>(dpi);
  const std::optional<Bytes> png = PngOf(picture, pictureDpi);
  DeleteHandle(picture);
  Progress(page.progressWindow, 1, 4 * n);
  SaveOutcome outcome;
  if (png) {
    const Bytes file = WriteEmbeddedDocument(*png, page.geometry, records,
                                             ResolutionWord(dpi, antiAliased), DateTimeCodes(),
                                             ProgressTo(page.progressWindow));
    outcome.written = ReplaceFileWith(fileName, file);
    // The error is taken only when the write fails; a failed PNG encoding leaves the outcome at
    // its defaults.
    if (!outcome.written) outcome.error = GetLastError();
  }
  Progress(page.progressWindow, -1, 0);
  return outcome;
}

}  // namespace tessaroxa::sealmodel
