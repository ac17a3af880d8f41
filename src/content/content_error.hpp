#pragma once
// A broken rule in designer data, named so a designer can find and fix it without reading code: the
// content loader reports in the wording every JSON loader shares (file, field, value, rule).
#include "foundation/json_fields.hpp"

namespace vexaroo {

using ContentError = DataFault;
using ContentErrors = DataFaults;

}  // namespace vexaroo
