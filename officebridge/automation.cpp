/*
 * Converts automation answers into the kinds placement plans need and throws AutomationError for
 * anything else.
 */
#include "officebridge/automation.h"

#include <cmath>
#include <limits>

namespace tessaroxa::officebridge {

ObjectRef AsObject(const Value& value) {
  const ObjectRef* object = std::get_if<ObjectRef>(&value);
  // An ObjectRef holding null is refused as well, so callers always get an object.
  if (!object || !*object) throw AutomationError("the answer is not an object");
  return *object;
}

std::int32_t AsInt(const Value& value) {
  if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
  if (const auto* d = std::get_if<double>(&value)) {
    // Counts may come back as floating values; only whole numbers in range are counts.
    if (std::trunc(*d) == *d && *d >= std::numeric_limits<std::int32_t>::min() &&
        *d <= std::numeric_limits<std::int32_t>::max()) {
      // For example, 3.0 gives 3, while 2.5 and 3e10 are refused.
      return static_cast<std::int32_t>(*d);
    }
  }
  throw AutomationError("the answer is not a whole number");
}

double AsDouble(const Value& value) {
  if (const auto* d = std::get_if<double>(&value)) {
    // NaN and infinities fall through and are refused.
    if (std::isfinite(*d)) return *d;
  }
  if (const auto* i = std::get_if<std::int32_t>(&value)) return *i;
  throw AutomationError("the answer is not a number");
}

ObjectRef GetChild(AutomationObject& from, std::wstring_view name) {
  return AsObject(from.Get(name));
}

}  // namespace tessaroxa::officebridge
