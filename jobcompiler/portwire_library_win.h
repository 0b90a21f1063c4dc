// The CH341 device library, loaded at run time by full path from the program folder
// (never from the search path), behind the link's device and plug-notifier interfaces.
// When it is missing or lacks a call, every call fails: no engraver is ever found.
#pragma once

#include <windows.h>

#include <string>

#include "jobcompiler/link_services.h"
#include "jobcompiler/usb_device.h"

namespace tessaroxa::jobcompiler {

using PlugCallback = VOID(CALLBACK*)(ULONG event);

class PortwireLibrary final : public Ch341Device, public PlugNotifier {
 public:
  PortwireLibrary() = default;
  ~PortwireLibrary() override { Unload(); }
  PortwireLibrary(const PortwireLibrary&) = delete;
  PortwireLibrary& operator=(const PortwireLibrary&) = delete;

  // Loads the library at this full path; false when it or one of its calls is missing.
  bool Load(const std::wstring& path);
  void Unload();
  bool Loaded() const { return module_ != nullptr; }
  // The callback registered at the watch index.
  void SetPlugCallback(PlugCallback callback) { callback_ = callback; }

  bool OpenDevice(std::int32_t index) override;
  void CloseDevice(std::int32_t index) override;
  bool ResetDevice(std::int32_t index) override;
  bool InitParallel(std::int32_t index) override;
  bool EppWriteData(std::int32_t index, const std::uint8_t* data, std::uint32_t& length) override;
  bool GetInput(std::int32_t index, std::uint32_t& status) override;

  void Register(std::int32_t index) override;
  void Withdraw(std::int32_t index) override;

 private:
  using OpenDeviceCall = HANDLE(WINAPI*)(ULONG);
  using CloseDeviceCall = VOID(WINAPI*)(ULONG);
  using ResetDeviceCall = BOOL(WINAPI*)(ULONG);
  using InitParallelCall = BOOL(WINAPI*)(ULONG, ULONG);
  using EppWriteDataCall = BOOL(WINAPI*)(ULONG, PVOID, PULONG);
  using GetInputCall = BOOL(WINAPI*)(ULONG, PULONG);
  using SetDeviceNotifyCall = BOOL(WINAPI*)(ULONG, PCHAR, PlugCallback);

  HMODULE module_ = nullptr;
  OpenDeviceCall open_ = nullptr;
  CloseDeviceCall close_ = nullptr;
  ResetDeviceCall reset_ = nullptr;
  InitParallelCall init_parallel_ = nullptr;
  EppWriteDataCall write_ = nullptr;
  GetInputCall get_input_ = nullptr;
  SetDeviceNotifyCall set_notify_ = nullptr;
  PlugCallback callback_ = nullptr;
};

}  // namespace tessaroxa::jobcompiler
