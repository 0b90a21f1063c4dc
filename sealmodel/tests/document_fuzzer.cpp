// Whole files as the opener meets them: page documents, seal files and pictures with an
// embedded document. Validation and the readers must stay inside the bytes, and whatever
// they accept must write back to a file that reads back identically.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "sealmodel/document_format.h"

namespace sm = tessaroxa::sealmodel;

namespace {

// Serialises each seal again, so seals that were read back can be handed to the writers.
std::vector<tessaroxa::Bytes> Records(const std::vector<sm::StoredSeal>& seals) {
  std::vector<tessaroxa::Bytes> records;
  for (const sm::StoredSeal& s : seals) records.push_back(sm::SealRecordBytes(s));
  return records;
}

// A page the reader accepts is written with the header's own stamp, validated, read again and
// written a second time. The two writes must match, and any refusal or difference aborts so the
// fuzzer keeps the input. The input itself is not compared, since WritePageDocument is given no
// thumbnail or picture.
void CheckPage(std::span<const std::uint8_t> file, const sm::ValidatedDocument& opened) {
  const auto page = sm::ReadPageDocument(file, opened);
  if (!page) return;
  const sm::DateTimeCode stamp{opened.header.date, opened.header.time};
  const tessaroxa::Bytes written = sm::WritePageDocument(page->page, Records(page->seals), stamp);
  const sm::ValidatedDocument again = sm::ValidateDocument(written, sm::DocumentKind::kPageDocument);
  const auto reread = sm::ReadPageDocument(written, again);
  if (again.code != 0 || !reread ||
      sm::WritePageDocument(reread->page, Records(reread->seals), stamp) != written)
    std::abort();
}

// The same round trip for a seal file, carrying its thumbnail through both writes.
void CheckSealFile(std::span<const std::uint8_t> file, const sm::ValidatedDocument& opened) {
  const auto sealFile = sm::ReadSealFile(file, opened);
  if (!sealFile) return;
  const sm::DateTimeCode stamp{opened.header.date, opened.header.time};
  const tessaroxa::Bytes written =
      sm::WriteSealFile(sm::SealRecordBytes(sealFile->seal), sealFile->thumbnailPng, stamp);
  const auto reread =
      sm::ReadSealFile(written, sm::ValidateDocument(written, sm::DocumentKind::kSealFile));
  if (!reread || sm::WriteSealFile(sm::SealRecordBytes(reread->seal), reread->thumbnailPng,
                                   stamp) != written)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // ReusedExportSettings runs on every input only to exercise its reads; its result is unused.
  const std::span<const std::uint8_t> file(data, size);
  (void)sm::ReusedExportSettings(file);
  const sm::ValidatedDocument opened = sm::ValidateDocument(file, sm::DocumentKind::kAny);
  if (opened.code != 0) return 0;
  // The header's magic chooses which round trip to check.
  if (opened.header.magic == sm::kDocumentMagic) CheckPage(file, opened);
  else CheckSealFile(file, opened);
  return 0;
}
