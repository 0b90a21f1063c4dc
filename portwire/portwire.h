// The calls of the CH341 device library that the engraver link uses, as the stand-in
// Portwire.dll provides them, and the stand-in's hooks for tests. A real device library
// of the same name placed in the program folder replaces the stand-in.
#pragma once

#include <windows.h>

extern "C" {

// The plug callback: 0 removed, 1 removal pending, 3 arrived.
typedef VOID(CALLBACK* PortwireNotifyRoutine)(ULONG event_status);

HANDLE WINAPI CH341OpenDevice(ULONG index);  // INVALID_HANDLE_VALUE when none answers
VOID WINAPI CH341CloseDevice(ULONG index);
BOOL WINAPI CH341ResetDevice(ULONG index);
BOOL WINAPI CH341InitParallel(ULONG index, ULONG mode);
// length: in, the bytes to write; out, the bytes written.
BOOL WINAPI CH341EppWriteData(ULONG index, PVOID buffer, PULONG length);
BOOL WINAPI CH341GetInput(ULONG index, PULONG status);
// Registers the callback for plug events (null withdraws it); device_id is not used.
BOOL WINAPI CH341SetDeviceNotify(ULONG index, PCHAR device_id, PortwireNotifyRoutine routine);

// Test hooks of the stand-in. Attaching and detaching fire the plug callbacks from
// another thread and return once they have run.
BOOL WINAPI PortwireAttach(ULONG index);
BOOL WINAPI PortwireDetach(ULONG index);
BOOL WINAPI PortwirePowerCycle(ULONG index);
BOOL WINAPI PortwireFailWrites(ULONG index, ULONG count);
BOOL WINAPI PortwireFailReads(ULONG index, ULONG count);
BOOL WINAPI PortwireHoldBusy(ULONG index, ULONG polls);
// While hang is set, writes at the index do not return until it is cleared, as with a
// driver that stopped answering. Answers how many writes wait there now, or -1 for an
// index out of range.
LONG WINAPI PortwireHangWrites(ULONG index, BOOL hang);
// The received characters (filler included), copied up to size - 1 and terminated;
// answers their full count, or -1 when no engraver is attached there.
LONG WINAPI PortwireReceivedText(ULONG index, PCHAR buffer, ULONG size);
BOOL WINAPI PortwireHeadPosition(ULONG index, PLONG x, PLONG y);
// Laser-on segments as four values each (x0, y0, x1, y1), up to max_segments; answers
// their full count, or -1 when no engraver is attached there.
LONG WINAPI PortwireLaserSegments(ULONG index, PLONG values, ULONG max_segments);

}  // extern "C"
