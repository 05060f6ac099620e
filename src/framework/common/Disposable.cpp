#include "framework/common/Disposable.h"

#include "framework/core/Exceptions.h"

#include <typeinfo>

namespace Corvella {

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
