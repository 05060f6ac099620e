/*
 * Gathers disposables and callbacks in a pooled list and releases them in reverse order. The mutex
 * guards only the list pointer and its contents while filling; disposal detaches the list and
 * works on it unlocked.
 */
#include "framework/app/DisposableCollection.h"

#include "framework/app/PooledDisposableAction.h"
#include "framework/common/ListPool.h"
#include "framework/core/Exceptions.h"

namespace Corvella {

using Pool = ListPool<std::shared_ptr<IDisposable>>;

DisposableCollection::~DisposableCollection() {
    // Null when nothing was added since construction or the last Dispose.
    if (list_) {
        Pool::Shared().Return(std::move(list_));
    }
}

void DisposableCollection::Add(std::shared_ptr<IDisposable> disposable) {
    if (!disposable) {
        throw ArgumentNullException("disposable");
    }
    std::lock_guard lock(mutex_);
    if (!list_) {
        list_ = Pool::Get(Pool::Shared());
    }
    list_->push_back(std::move(disposable));
}

void DisposableCollection::Add(std::function<void()> callback) {
    if (!callback) {
        throw ArgumentNullException("callback");
    }
    Add(std::shared_ptr<IDisposable>(PooledDisposableAction::Create(std::move(callback))));
}

void DisposableCollection::Dispose() {
    std::unique_ptr<List> list;
    {
        std::lock_guard lock(mutex_);
        // Entries run outside the lock, so they may call Add or Count here; what they add lands in
        // a new list for the next Dispose.
        list = std::move(list_);
    }
    if (!list) {
        return;
    }
    std::vector<std::exception_ptr> errors;
    // For A, B, C the order is C, B, A; if C and A throw, the errors are C, then A.
    for (auto it = list->rbegin(); it != list->rend(); ++it) {
        try {
            (*it)->Dispose();
        } catch (...) {
            errors.push_back(std::current_exception());
        }
    }
    // Returned before the throw, so failures do not cost the pool its list.
    Pool::Shared().Return(std::move(list));
    if (!errors.empty()) {
        throw AggregateException(std::move(errors));
    }
}

std::size_t DisposableCollection::Count() const {
    std::lock_guard lock(mutex_);
    return list_ ? list_->size() : 0;
}

} // namespace Corvella
