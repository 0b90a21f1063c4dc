// The stream record of one active element inside documents, seal files and the
// clipboard: kind and style words, the point count, a text's 64-byte header, the
// geometry, the colour words, three strings, the fingerprint code, the texture and the
// picture as PngBlocks behind presence words, and the stored path and character-offset
// points with their places in the buffer. Little-endian, field by field.
#pragma once

#include "common/byte_append.h"
#include "sealmodel/element_data.h"
#include "sealmodel/record_source.h"

namespace tessaroxa::sealmodel {

void WriteElementRecord(const ElementData& element, const ElementPictures& pictures, Bytes& out);

// Reads one record and completes its point buffer (GraphicInitialization). Every count,
// length and offset is checked against the record and the bytes left before anything is
// allocated or copied; a record that does not fit returns false and leaves `element`
// and `pictures` as they were; so does a record whose geometry no seal can have
// (ElementPossible). `failure`, when given, tells the two apart.
bool ReadElementRecord(RecordSource& source, ElementData& element, ElementPictures& pictures,
                       RecordFailure* failure = nullptr);

}  // namespace tessaroxa::sealmodel
