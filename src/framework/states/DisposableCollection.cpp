/*
 * Collects cleanup callbacks and runs them in reverse order of registration, gathering failures
 * instead of stopping at the first. The mutex guards only the list; callbacks run outside it, so
 * one may call Add without deadlocking.
 */
#include "framework/states/DisposableCollection.h"

#include "framework/core/Exceptions.h"
#include "framework/core/UnobservedErrors.h"

#include <exception>
#include <utility>

namespace Corvella::States {

DisposableCollection::~DisposableCollection() {
    try {
        Dispose();
    } catch (...) {
        UnobservedErrors::Report(std::current_exception());
    }
}

void DisposableCollection::Add(std::shared_ptr<IDisposable> disposable) {
    if (!disposable) {
        throw ArgumentNullException("disposable");
    }
    // The callback shares ownership, keeping the object alive until Dispose clears the entries.
    Add(std::function<void()>([disposable = std::move(disposable)] { disposable->Dispose(); }));
}

void DisposableCollection::Add(std::function<void()> callback) {
    if (!callback) {
        throw ArgumentNullException("callback");
    }
    std::lock_guard lock(mutex_);
    entries_.push_back(std::move(callback));
}

std::vector<std::function<void()>> DisposableCollection::Take() {
    std::vector<std::function<void()>> taken;
    std::lock_guard lock(mutex_);
    taken.swap(entries_);
    return taken;
}

void DisposableCollection::Dispose() {
    auto entries = Take();
    std::vector<std::exception_ptr> errors;
    // With A, B, C registered and B throwing, C, B and A all run, then one AggregateException
    // carries B's error.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        try {
            (*it)();
        } catch (...) {
            errors.push_back(std::current_exception());
        }
    }
    // Destroys the callbacks, and whatever they own, before the lock is taken again.
    entries.clear();
    {
        // Keep the capacity for the next user of this (pooled) collection.
        std::lock_guard lock(mutex_);
        // Entries added while the callbacks ran must stay for the next Dispose; swapping then
        // would drop them unrun.
        if (entries_.empty()) {
            entries_.swap(entries);
        }
    }
    if (!errors.empty()) {
        throw AggregateException(std::move(errors));
    }
}

std::size_t DisposableCollection::Count() const {
    std::lock_guard lock(mutex_);
    return entries_.size();
}

} // namespace Corvella::States
