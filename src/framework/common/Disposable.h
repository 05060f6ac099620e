#pragma once

// Disposable: the common end-of-life base of the framework's services. Dispose() always reaches the
// overridable worker Dispose(disposing) (it does not test the flag first), so a subclass that must release
// only once tests IsDisposed() at the start of its worker and calls the base worker at its end.
//
// Overriding the worker hides the public Dispose() in the subclass's own scope; a subclass that is called
// through its own type adds `void Dispose() override { Disposable::Dispose(); }` to its public section.

#include "framework/common/TypeNames.h"
#include "framework/core/IDisposable.h"

#include <string>

namespace Corvella {

class Disposable : public IDisposable {
public:
    Disposable(const Disposable&) = delete;
    Disposable& operator=(const Disposable&) = delete;
    ~Disposable() override = default;

    // Calls Dispose(true).
    void Dispose() override { Dispose(true); }

protected:
    Disposable() = default;

    // The worker: sets the disposed flag. Overrides release their resources (the owned ones only when
    // `disposing` is true) and call the base.
    virtual void Dispose(bool disposing);

    bool IsDisposed() const noexcept { return disposed_; }
    // Fails with an ObjectDisposedException naming the concrete class once disposed.
    void ThrowIfDisposed() const;
    // Fails that way unconditionally.
    [[noreturn]] void ThrowDisposed() const;
    // The concrete class name, without namespaces, as used in the disposed error.
    std::string TypeName() const;

private:
    bool disposed_ = false;
};

} // namespace Corvella
