// The picture tool's byte appends are the shared ones.
#pragma once

#include "common/byte_append.h"

namespace tessaroxa::picgen {

using tessaroxa::AppendU16Le;
using tessaroxa::AppendU32Be;
using tessaroxa::AppendU32Le;
using tessaroxa::Bytes;

}  // namespace tessaroxa::picgen
