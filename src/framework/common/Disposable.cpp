#include "framework/common/Disposable.h"

#include "framework/core/Exceptions.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace Corvella {

std::string ShortTypeName(const char* mangledName) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangledName, nullptr, nullptr, &status),
                                                     std::free);
    std::string name = (status == 0 && demangled) ? std::string(demangled.get()) : std::string(mangledName);
    // Drop the namespaces and enclosing classes of the outermost name (not those inside template arguments).
    std::size_t cut = 0;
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

void Disposable::Dispose(bool /*disposing*/) {
    disposed_ = true;
}

void Disposable::ThrowIfDisposed() const {
    if (disposed_) {
        ThrowDisposed();
    }
}

void Disposable::ThrowDisposed() const {
    throw ObjectDisposedException(TypeName());
}

std::string Disposable::TypeName() const {
    return ShortTypeName(typeid(*this).name());
}

} // namespace Corvella
