/*
 * Loads the device library at run time and forwards each device call to a function bound from it
 * by name. Load binds all seven functions or none: a missing one unloads the module and nulls
 * every pointer, and each wrapper then fails without calling. The wrappers also refuse device
 * indexes outside 0 to 7. The plug callback is set separately, and Register passes it on.
 */
#include "jobcompiler/portwire_library_win.h"

#include <vector>

namespace tessaroxa::jobcompiler {
namespace {

// GetProcAddress gives null for a missing name; the cast through void* turns its result into the
// typed pointer.
template <typename Call>
bool Bind(HMODULE module, const char* name, Call& call) {
  call = reinterpret_cast<Call>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  return call != nullptr;
}

bool ValidIndex(std::int32_t index) { return index >= 0 && index < 8; }

}  // namespace


bool PortwireLibrary::Load(const std::wstring& path) {
  // Unloading first means a second Load frees the earlier module, and a failed Load leaves nothing
  // loaded.
  Unload();
  if (path.empty()) return false;
  // The altered search order finds the library's own dependencies beside it.
  module_ = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (module_ == nullptr) return false;
  const bool bound =
      Bind(module_, "CH341OpenDevice", open_) && Bind(module_, "CH341CloseDevice", close_) &&
      Bind(module_, "CH341ResetDevice", reset_) &&
      Bind(module_, "CH341InitParallel", init_parallel_) &&
      Bind(module_, "CH341EppWriteData", write_) && Bind(module_, "CH341GetInput", get_input_) &&
      Bind(module_, "CH341SetDeviceNotify", set_notify_);
  // A partial binding is undone, so no pointer stays bound into a module that is about to be
  // freed.
  if (!bound) Unload();
  return bound;
}

void PortwireLibrary::Unload() {
  if (module_ != nullptr) FreeLibrary(module_);
  module_ = nullptr;
  open_ = nullptr;
  close_ = nullptr;
  reset_ = nullptr;
  init_parallel_ = nullptr;
  write_ = nullptr;
  get_input_ = nullptr;
  set_notify_ = nullptr;
}

bool PortwireLibrary::OpenDevice(std::int32_t index) {
  // Success only means the handle is valid; the handle is not kept, and later calls name the
  // device by its index.
  return open_ != nullptr && ValidIndex(index) &&
         open_(static_cast<ULONG>(index)) != INVALID_HANDLE_VALUE;
}

void PortwireLibrary::CloseDevice(std::int32_t index) {
  if (close_ != nullptr && ValidIndex(index)) close_(static_cast<ULONG>(index));
}

bool PortwireLibrary::ResetDevice(std::int32_t index) {
  return reset_ != nullptr && ValidIndex(index) && reset_(static_cast<ULONG>(index)) != FALSE;
}

bool PortwireLibrary::InitParallel(std::int32_t index) {
  return init_parallel_ != nullptr && ValidIndex(index) &&
         init_parallel_(static_cast<ULONG>(index), 1) != FALSE;
}

bool PortwireLibrary::EppWriteData(std::int32_t index, const std::uint8_t* data,
                                   std::uint32_t& length) {
  if (write_ == nullptr || !ValidIndex(index)) {
    length = 0;
    return false;
  }
  // length goes in as the bytes offered and comes back as the bytes written.
  ULONG n = length;
  const bool written =
      write_(static_cast<ULONG>(index), const_cast<std::uint8_t*>(data), &n) != FALSE;
  // A failed write, or a count above the bytes offered, reports 0 bytes written.
  length = written && n <= length ? n : 0;
  return written;
}

bool PortwireLibrary::GetInput(std::int32_t index, std::uint32_t& status) {
  if (get_input_ == nullptr || !ValidIndex(index)) return false;
  ULONG value = 0;
  if (get_input_(static_cast<ULONG>(index), &value) == FALSE) return false;
  status = value;
  return true;
}

void PortwireLibrary::Register(std::int32_t index) {
  // Register does nothing until SetPlugCallback has supplied a callback.
  if (set_notify_ != nullptr && ValidIndex(index) && callback_ != nullptr) {
    set_notify_(static_cast<ULONG>(index), nullptr, callback_);
  }
}

void PortwireLibrary::Withdraw(std::int32_t index) {
  if (set_notify_ != nullptr && ValidIndex(index)) {
    // A null callback stops the notifications for this index.
    set_notify_(static_cast<ULONG>(index), nullptr, nullptr);
  }
}

}  // namespace tessaroxa::jobcompiler
