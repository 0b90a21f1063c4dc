// COM on the calling thread for the length of one office call.
#pragma once

#include <objbase.h>

namespace tessaroxa::officebridge {

class ComApartment {
 public:
  // A thread that already has an apartment keeps it: single-threaded answers S_FALSE,
  // multithreaded answers RPC_E_CHANGED_MODE, and COM is usable either way.
  ComApartment() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  // Every successful initialisation (S_FALSE included) counts once and is balanced;
  // the one that failed on a multithreaded thread is not ours to undo.
  ~ComApartment() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  HRESULT result_;
};

}  // namespace tessaroxa::officebridge
