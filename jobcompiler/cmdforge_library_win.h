// The loaded library's parts, started on first use of its control exports (on the
// calling thread, whose message loop then serves plug events) and stopped by
// FinalizeCmdforge before the library is unloaded: nothing of it runs in DllMain.
#pragma once

#include "jobcompiler/parameter_interface.h"

namespace tessaroxa::jobcompiler {

// The parameter interface of the running library, started when it is not; null when it
// cannot be started.
ParameterInterface* StartedParameters();

// Ends the threads, closes what the engraver link opened and releases the live state.
// False when a thread of the link did not end: then nothing it uses is reset or freed,
// the running library stays (later calls use it; no second one starts), and a later
// call tries again.
bool StopLibrary();

}  // namespace tessaroxa::jobcompiler
