// Makes a fake office program findable the way a real one is: its ProgID registered
// for the current user of the test prefix and its object in the running object table.
#pragma once

#include <oaidl.h>

#include <string>

namespace tessaroxa::officebridge::test_support {

class RunningOffice {
 public:
  // Only the ProgID: no object runs and no server is registered.
  explicit RunningOffice(std::wstring prog_id);
  // The ProgID and the running object; the table holds its own reference on it.
  RunningOffice(std::wstring prog_id, IDispatch* application);
  ~RunningOffice();
  RunningOffice(const RunningOffice&) = delete;
  RunningOffice& operator=(const RunningOffice&) = delete;

  bool registered() const { return registered_; }
  bool running() const { return cookie_ != 0; }

 private:
  std::wstring prog_id_;
  bool registered_ = false;
  unsigned long cookie_ = 0;
};

}  // namespace tessaroxa::officebridge::test_support
