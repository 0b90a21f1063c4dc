/*
 * Keeps each posted file name in the report's own string and sends that buffer's address.
 */
#include "jobcompiler/file_written_report.h"

namespace tessaroxa::jobcompiler {

bool FileWrittenReport::Post(StatusSink& sink, std::u16string_view file_name) {
  file_name_.assign(file_name);
  return sink.PostStatus(eskFileWritten, reinterpret_cast<std::intptr_t>(file_name_.c_str()));
}

}  // namespace tessaroxa::jobcompiler
