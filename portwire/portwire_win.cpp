// The exports of the stand-in device library. Nothing happens at load: the engravers
// are made on the first call, from the environment variable
// TESSAROXA_PORTWIRE_ENGRAVERS (0-8 attached at the first indexes; 1 when unset).
#include "portwire/portwire.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>

#include "common/export_guard.h"
#include "portwire/engraver_bank.h"

namespace tessaroxa::portwire {
namespace {

// Built on the first call of any export, so the environment variable is read only then; later
// changes to it have no effect.
EngraverBank& Bank() {
  static EngraverBank bank(EngraversAtStart(std::getenv("TESSAROXA_PORTWIRE_ENGRAVERS")));
  return bank;
}

// Plug callbacks per index. They have their own lock, separate from the bank's.
std::mutex g_notify_lock;
std::array<PortwireNotifyRoutine, kDeviceIndexes> g_notify{};

// Maps any index of 8 or more to -1, which the bank and the hang table reject.
std::int32_t IndexOf(ULONG index) {
  return index < static_cast<ULONG>(kDeviceIndexes) ? static_cast<std::int32_t>(index) : -1;
}

// A plug event reaches every registered callback from a thread of its own, as the
// driver's would; the callbacks only post, so the wait for them is short.
void FirePlugEvent(ULONG event) {
  // The callbacks are copied under the lock and run without it. A callback can then register or
  // withdraw callbacks without waiting on a lock this thread holds.
  std::array<PortwireNotifyRoutine, kDeviceIndexes> routines;
  {
    std::lock_guard lock(g_notify_lock);
    routines = g_notify;
  }
  // Every registered callback hears every plug event, whatever index changed. The join makes the
  // calling hook return only after all of them have run.
  std::thread notifier([routines, event] {
    for (PortwireNotifyRoutine routine : routines) {
      if (routine != nullptr) routine(event);
    }
  });
  notifier.join();
}

// Writes held inside the device library, as a driver that stopped answering holds them.
std::mutex g_hang_lock;
std::condition_variable g_hang_changed;
std::array<bool, kDeviceIndexes> g_hung{};
std::array<LONG, kDeviceIndexes> g_hung_writes{};

// The count of waiting writes lets PortwireHangWrites report them. The predicate keeps a write
// waiting through spurious wake-ups until its index is released.
void WaitWhileHung(std::int32_t i) {
  if (i < 0) return;
  const auto at = static_cast<std::size_t>(i);
  std::unique_lock lock(g_hang_lock);
  ++g_hung_writes[at];
  g_hang_changed.wait(lock, [at] { return !g_hung[at]; });
  --g_hung_writes[at];
}

}  // namespace
}  // namespace tessaroxa::portwire

using tessaroxa::Guarded;
using namespace tessaroxa::portwire;

extern "C" {

HANDLE WINAPI CH341OpenDevice(ULONG index) {
  return Guarded(
      [&] {
        // The handle is the index plus one, so index 0 never yields a null handle.
        return Bank().Open(IndexOf(index))
                   ? reinterpret_cast<HANDLE>(static_cast<INT_PTR>(index + 1))
                   : INVALID_HANDLE_VALUE;
      },
      INVALID_HANDLE_VALUE);
}

VOID WINAPI CH341CloseDevice(ULONG index) {
  Guarded([&] { Bank().Close(IndexOf(index)); });
}

BOOL WINAPI CH341ResetDevice(ULONG index) {
  return Guarded([&] { return Bank().Reset(IndexOf(index)) ? TRUE : FALSE; }, FALSE);
}

BOOL WINAPI CH341InitParallel(ULONG index, ULONG mode) {
  // Modes above 2 are refused even when an engraver answers.
  return Guarded([&] { return mode <= 2 && Bank().Answers(IndexOf(index)) ? TRUE : FALSE; }, FALSE);
}

BOOL WINAPI CH341EppWriteData(ULONG index, PVOID buffer, PULONG length) {
  // A null length fails at once, before the write can wait on a hang.
  if (length == nullptr) return FALSE;
  return Guarded(
      [&] {
        // The wait comes before the bank is locked, so a held write does not block other calls
        // into the bank.
        WaitWhileHung(IndexOf(index));
        std::uint32_t n = *length;
        const bool written =
            Bank().Write(IndexOf(index), static_cast<const std::uint8_t*>(buffer), n);
        *length = n;
        return written ? TRUE : FALSE;
      },
      FALSE);
}

BOOL WINAPI CH341GetInput(ULONG index, PULONG status) {
  if (status == nullptr) return FALSE;
  return Guarded(
      [&] {
        std::uint32_t value = 0;
        // status is written only when the read succeeds.
        if (!Bank().Read(IndexOf(index), value)) return FALSE;
        *status = value;
        return TRUE;
      },
      FALSE);
}

// device_id is ignored, and a null routine withdraws the one for this index.
BOOL WINAPI CH341SetDeviceNotify(ULONG index, PCHAR, PortwireNotifyRoutine routine) {
  const std::int32_t i = IndexOf(index);
  if (i < 0) return FALSE;
  std::lock_guard lock(g_notify_lock);
  g_notify[static_cast<std::size_t>(i)] = routine;
  return TRUE;
}

BOOL WINAPI PortwireAttach(ULONG index) {
  return Guarded(
      [&] {
        if (!Bank().Attach(IndexOf(index))) return FALSE;
        // Event 3 means arrived, and it is fired only when the index was free. By this point the
        // bank's lock has been released, so callbacks may call into the bank.
        FirePlugEvent(3);
        return TRUE;
      },
      FALSE);
}

BOOL WINAPI PortwireDetach(ULONG index) {
  return Guarded(
      [&] {
        if (!Bank().Detach(IndexOf(index))) return FALSE;
        // Event 0 means removed, and it is fired only when something was attached there.
        FirePlugEvent(0);
        return TRUE;
      },
      FALSE);
}

BOOL WINAPI PortwirePowerCycle(ULONG index) {
  return Guarded([&] { return Bank().PowerCycle(IndexOf(index)) ? TRUE : FALSE; }, FALSE);
}

BOOL WINAPI PortwireFailWrites(ULONG index, ULONG count) {
  return Guarded([&] { return Bank().FailWrites(IndexOf(index), count) ? TRUE : FALSE; }, FALSE);
}

BOOL WINAPI PortwireFailReads(ULONG index, ULONG count) {
  return Guarded([&] { return Bank().FailReads(IndexOf(index), count) ? TRUE : FALSE; }, FALSE);
}

BOOL WINAPI PortwireHoldBusy(ULONG index, ULONG polls) {
  return Guarded([&] { return Bank().HoldBusy(IndexOf(index), polls) ? TRUE : FALSE; }, FALSE);
}

// The answer is the count of writes waiting at the moment of the change. Clearing hang wakes all
// of them after the lock is released.
LONG WINAPI PortwireHangWrites(ULONG index, BOOL hang) {
  const std::int32_t i = IndexOf(index);
  if (i < 0) return -1;
  const auto at = static_cast<std::size_t>(i);
  LONG waiting = 0;
  {
    std::lock_guard lock(g_hang_lock);
    g_hung[at] = hang != FALSE;
    waiting = g_hung_writes[at];
  }
  g_hang_changed.notify_all();
  return waiting;
}

LONG WINAPI PortwireReceivedText(ULONG index, PCHAR buffer, ULONG size) {
  return Guarded(
      [&]() -> LONG {
        const auto text = Bank().Received(IndexOf(index));
        if (!text) return -1;
        if (buffer != nullptr && size > 0) {
          // Copies at most size minus one characters so the terminator fits. A 10-character text
          // in a 4-character buffer gives three characters and returns 10, so the caller can see
          // it was cut short.
          const std::size_t n = std::min<std::size_t>(text->size(), size - 1);
          std::memcpy(buffer, text->data(), n);
          buffer[n] = '\0';
        }
        // Capped at the largest LONG.
        return static_cast<LONG>(std::min<std::size_t>(text->size(), 0x7FFFFFFF));
      },
      -1);
}

BOOL WINAPI PortwireHeadPosition(ULONG index, PLONG x, PLONG y) {
  return Guarded(
      [&] {
        const auto head = Bank().Head(IndexOf(index));
        if (!head || x == nullptr || y == nullptr) return FALSE;
        *x = static_cast<LONG>(head->x);
        *y = static_cast<LONG>(head->y);
        return TRUE;
      },
      FALSE);
}

LONG WINAPI PortwireLaserSegments(ULONG index, PLONG values, ULONG max_segments) {
  return Guarded(
      [&]() -> LONG {
        const auto segments = Bank().Segments(IndexOf(index));
        if (!segments) return -1;
        // A null buffer only asks for the count. Otherwise values must hold four LONGs per
        // segment, up to max_segments.
        const std::size_t n =
            values == nullptr ? 0 : std::min<std::size_t>(segments->size(), max_segments);
        for (std::size_t i = 0; i < n; ++i) {
          const LaserSegment& s = (*segments)[i];
          values[4 * i] = static_cast<LONG>(s.from.x);
          values[4 * i + 1] = static_cast<LONG>(s.from.y);
          values[4 * i + 2] = static_cast<LONG>(s.to.x);
          values[4 * i + 3] = static_cast<LONG>(s.to.y);
        }
        return static_cast<LONG>(std::min<std::size_t>(segments->size(), 0x7FFFFFFF));
      },
      -1);
}

}  // extern "C"
