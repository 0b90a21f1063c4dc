// The picture writers' byte appends are the shared ones.
#pragma once

#include "common/byte_append.h"

namespace tessaroxa::imaging {

using tessaroxa::AppendU16Le;
using tessaroxa::AppendU32Le;
using tessaroxa::Bytes;
using tessaroxa::PutU32Le;

}  // namespace tessaroxa::imaging
