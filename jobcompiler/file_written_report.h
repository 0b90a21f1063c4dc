// The eskFileWritten report carries the address of the file name, so the name lives in
// a buffer of the library's own that stays unchanged until the next such report, long
// enough for the receiver to read it when it handles the message.
#pragma once

#include <string>
#include <string_view>

#include "jobcompiler/status_report.h"

namespace tessaroxa::jobcompiler {

class FileWrittenReport {
 public:
  // Keeps the name and posts its address; true when the report was posted.
  bool Post(StatusSink& sink, std::u16string_view file_name);
  // The zero-terminated name of the last report.
  const char16_t* FileName() const { return file_name_.c_str(); }

 private:
  std::u16string file_name_;
};

}  // namespace tessaroxa::jobcompiler
