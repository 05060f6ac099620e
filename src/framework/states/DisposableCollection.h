#pragma once

// Things to release together: disposables and callbacks, released last added first.

#include "framework/core/IDisposable.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Corvella::States {

class IDisposableRegistry {
public:
    virtual ~IDisposableRegistry() = default;
    // ArgumentNullException for a null disposable or an empty callback.
    virtual void Add(std::shared_ptr<IDisposable> disposable) = 0;
    virtual void Add(std::function<void()> callback) = 0;
};

// Dispose() takes the whole list at once (a second or concurrent call finds it empty), releases every entry
// from the last added to the first, each guarded, and then throws one AggregateException with the failures
// in the order they happened. The collection can be filled again afterwards (it is pooled).
class DisposableCollection final : public IDisposableRegistry, public IDisposable {
public:
    DisposableCollection() = default;
    DisposableCollection(const DisposableCollection&) = delete;
    DisposableCollection& operator=(const DisposableCollection&) = delete;
    ~DisposableCollection() override;

    void Add(std::shared_ptr<IDisposable> disposable) override;
    void Add(std::function<void()> callback) override;
    void Dispose() override;

    std::size_t Count() const;

private:
    std::vector<std::function<void()>> Take();

    mutable std::mutex mutex_;
    std::vector<std::function<void()>> entries_;
};

} // namespace Corvella::States
