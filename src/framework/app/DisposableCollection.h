#pragma once

// Things to release together. Dispose takes the whole list at once (a second or concurrent call finds none),
// disposes the entries from the last added to the first, each in its own guard, gives the list back to the
// shared list pool and then fails with one AggregateException of every failure, in the order they occurred.
// The collection can be filled again afterwards.

#include "framework/core/IDisposable.h"

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Corvella {

class IDisposableRegistry {
public:
    virtual ~IDisposableRegistry() = default;
    // ArgumentNullException "disposable" / "callback".
    virtual void Add(std::shared_ptr<IDisposable> disposable) = 0;
    // Wrapped in a PooledDisposableAction.
    virtual void Add(std::function<void()> callback) = 0;
};

class DisposableCollection final : public IDisposableRegistry, public IDisposable {
public:
    DisposableCollection() = default;
    DisposableCollection(const DisposableCollection&) = delete;
    DisposableCollection& operator=(const DisposableCollection&) = delete;
    // Releases the list without disposing its entries.
    ~DisposableCollection() override;

    void Add(std::shared_ptr<IDisposable> disposable) override;
    void Add(std::function<void()> callback) override;
    void Dispose() override;

    std::size_t Count() const;

private:
    using List = std::vector<std::shared_ptr<IDisposable>>;
    mutable std::mutex mutex_;
    std::unique_ptr<List> list_; // from the shared list pool on first Add
};

} // namespace Corvella
