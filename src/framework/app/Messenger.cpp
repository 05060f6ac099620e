/*
 * Keeps the process-wide messenger in a slot guarded by a mutex and builds logging wrappers around
 * a store. Both statics are created on first use, so they are ready however early the first call
 * comes.
 */
#include "framework/app/Messenger.h"

#include "framework/app/StrongReferenceMessenger.h"
#include "framework/core/Exceptions.h"

#include <mutex>

namespace Corvella {

namespace {

std::mutex& DefaultMutex() {
    static std::mutex mutex;
    return mutex;
}

std::shared_ptr<IMessenger>& DefaultSlot() {
    static std::shared_ptr<IMessenger> slot = StrongReferenceMessenger::Default();
    return slot;
}

} // namespace

// The copy is made under the lock, so a caller keeps its messenger alive even when SetDefault
// replaces it meanwhile.
std::shared_ptr<IMessenger> Messenger::Default() {
    std::lock_guard lock(DefaultMutex());
    return DefaultSlot();
}

void Messenger::SetDefault(std::shared_ptr<IMessenger> messenger) {
    if (!messenger) {
        throw ArgumentNullException("Default");
    }
    std::lock_guard lock(DefaultMutex());
    DefaultSlot() = std::move(messenger);
}

std::shared_ptr<LoggerMessenger> Messenger::Create(std::shared_ptr<Logging::ILogger> logger,
                                                   Logging::LogLevel logLevel) {
    return Create(std::move(logger), logLevel, StrongReferenceMessenger::Default());
}

std::shared_ptr<LoggerMessenger> Messenger::Create(std::shared_ptr<Logging::ILogger> logger, Logging::LogLevel logLevel,
                                                   std::shared_ptr<IMessenger> messenger) {
    // Wrapping a wrapper over store S gives a new wrapper over S, so one send is logged once, not
    // twice. A null messenger fails the cast and is refused by the LoggerMessenger constructor.
    if (const auto* wrapper = dynamic_cast<const LoggerMessenger*>(messenger.get())) {
        messenger = wrapper->Inner();
    }
    return std::make_shared<LoggerMessenger>(std::move(logger), logLevel, std::move(messenger));
}

} // namespace Corvella
