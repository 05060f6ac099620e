#pragma once

// The messenger store: recipients stay registered until they unregister or the messenger is reset.
// Thread-safe. A send works on a snapshot of the registrations taken when it began: recipients registered
// during the send receive the next message, and a recipient unregistered during the send (by an earlier
// handler, say) is skipped from then on. Every handler is called even when an earlier one fails; the send
// then fails with the error (one error as it is, several as one AggregateException in the order they
// occurred).

#include "framework/app/IMessenger.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Corvella {

class StrongReferenceMessenger final : public IMessenger {
public:
    StrongReferenceMessenger() = default;
    StrongReferenceMessenger(const StrongReferenceMessenger&) = delete;
    StrongReferenceMessenger& operator=(const StrongReferenceMessenger&) = delete;

    // The process-wide instance.
    static const std::shared_ptr<StrongReferenceMessenger>& Default();

    bool IsRegistered(std::type_index messageType, const void* recipient, const std::string& token) override;
    void Register(MessageRegistration registration, const std::string& token) override;
    void UnregisterAll(const void* recipient) override;
    void Unregister(std::type_index messageType, const void* recipient, const std::string& token) override;
    void Send(const MessageEnvelope& message, const std::string& token) override;
    void Reset() override;

private:
    struct Key {
        std::type_index Type;
        std::string Token;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const noexcept {
            return key.Type.hash_code() * 31u ^ std::hash<std::string>{}(key.Token);
        }
    };
    struct Entry {
        explicit Entry(MessageRegistration r) : Registration(std::move(r)) {}
        MessageRegistration Registration;
        std::atomic<bool> Active{true};
    };
    using EntryList = std::vector<std::shared_ptr<Entry>>;

    std::mutex mutex_;
    std::unordered_map<Key, EntryList, KeyHash> table_;
    std::unordered_map<const void*, std::vector<Key>> keysByRecipient_;
};

} // namespace Corvella
