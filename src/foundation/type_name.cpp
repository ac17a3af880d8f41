/*
 * Turns a type_info into text with the C++ ABI's demangler, falling back to the raw name when that
 * fails.
 */
#include "foundation/type_name.hpp"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace vexaroo {

std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> text(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && text ? std::string(text.get()) : std::string(type.name());
}

std::string ShortTypeName(const std::type_info& type) {
    std::string full = DemangledTypeName(type);
    // Template arguments may hold "::" too; cut at the last separator before any '<'.
    const std::size_t open = full.find('<');
    const std::string_view head = std::string_view(full).substr(0, open);
    const std::size_t sep = head.rfind("::");
    // For "a::Box<b::Item>" the head is "a::Box", so the result is "Box<b::Item>", arguments kept
    // whole.
    return sep == std::string_view::npos ? full : full.substr(sep + 2);
}

}  // namespace vexaroo
