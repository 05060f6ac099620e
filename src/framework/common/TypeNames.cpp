/*
 * Turns the mangled names of std::type_index into readable ones through the C++ ABI's demangler;
 * the short form then cuts the qualifiers off that result.
 */
#include "framework/common/TypeNames.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Corvella {

namespace {

std::string Demangle(const char* mangledName) {
    int status = 0;
    // The demangler allocates its result with malloc, so it is released with std::free; a name it
    // rejects is returned unchanged.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangledName, nullptr, nullptr, &status),
                                                     std::free);
    return (status == 0 && demangled) ? std::string(demangled.get()) : std::string(mangledName);
}

} // namespace

std::string TypeNames::FullName(std::type_index type) {
    return Demangle(type.name());
}

std::string TypeNames::ShortName(std::type_index type) {
    return ShortName(type.name());
}

std::string TypeNames::ShortName(const char* mangledName) {
    const std::string name = Demangle(mangledName);
    // Drop the namespaces and enclosing classes of the outermost name (not those inside template arguments).
    std::size_t cut = 0;
    // Only a "::" outside brackets moves the cut: "Corvella::Box<Corvella::Item>" is cut at 10 and
    // gives "Box<Corvella::Item>".
    int depth = 0;
    for (std::size_t i = 0; i + 1 < name.size(); ++i) {
        const char c = name[i];
        if (c == '<' || c == '(') {
            ++depth;
        } else if (c == '>' || c == ')') {
            --depth;
        } else if (depth == 0 && c == ':' && name[i + 1] == ':') {
            cut = i + 2;
            ++i;
        }
    }
    return name.substr(cut);
}

} // namespace Corvella
