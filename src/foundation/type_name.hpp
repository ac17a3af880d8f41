#pragma once
// Readable class names for diagnostics ("vexaroo::RunAction" rather than a mangled symbol).
#include <string>
#include <typeinfo>

namespace vexaroo {

// The fully qualified, demangled name of the type.
std::string DemangledTypeName(const std::type_info& type);
// The same without namespaces or enclosing classes ("RunAction").
std::string ShortTypeName(const std::type_info& type);

}  // namespace vexaroo
