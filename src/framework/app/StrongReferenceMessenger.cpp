/*
 * Delivers messages through two indexes guarded by one mutex: table_ maps a message type and token
 * to its entries in registration order, and keysByRecipient_ maps a recipient to its keys, so that
 * dropping a recipient needs no scan of the whole table. Registering and unregistering must change
 * both together. Send copies the entry list under the lock and calls the handlers after releasing
 * it, so a handler may call back into the messenger. The Active flag is how a removal reaches a
 * copy that was already taken.
 */
#include "framework/app/StrongReferenceMessenger.h"

#include "framework/core/Exceptions.h"

#include <algorithm>
#include <exception>

namespace Corvella {

const std::shared_ptr<StrongReferenceMessenger>& StrongReferenceMessenger::Default() {
    static const auto instance = std::make_shared<StrongReferenceMessenger>();
    return instance;
}

bool StrongReferenceMessenger::IsRegistered(std::type_index messageType, const void* recipient,
                                            const std::string& token) {
    std::lock_guard lock(mutex_);
    const auto it = table_.find(Key{messageType, token});
    if (it == table_.end()) {
        return false;
    }
    return std::any_of(it->second.begin(), it->second.end(),
                       [recipient](const auto& e) { return e->Registration.Recipient == recipient; });
}

void StrongReferenceMessenger::Register(MessageRegistration registration, const std::string& token) {
    if (!registration.Recipient) {
        throw ArgumentNullException("recipient");
    }
    if (!registration.Handler) {
        throw ArgumentNullException("handler");
    }
    std::lock_guard lock(mutex_);
    Key key{registration.MessageType, token};
    // Creates the list for the first registration of a key. A new list is empty and passes the
    // duplicate check, so the throw below never leaves an empty list behind.
    auto& entries = table_[key];
    const void* recipient = registration.Recipient;
    // Recipients are compared by address within one type and token. The same recipient may
    // register again under another token, but not twice under the same one.
    if (std::any_of(entries.begin(), entries.end(),
                    [recipient](const auto& e) { return e->Registration.Recipient == recipient; })) {
        throw InvalidOperationException("The target recipient has already subscribed to the target message.");
    }
    entries.push_back(std::make_shared<Entry>(std::move(registration)));
    // The key is moved only here, after its last use as a lookup value.
    keysByRecipient_[recipient].push_back(std::move(key));
}

void StrongReferenceMessenger::UnregisterAll(const void* recipient) {
    std::vector<std::shared_ptr<Entry>> dropped; // released outside the lock (owners may run destructors)
    {
        std::lock_guard lock(mutex_);
        const auto it = keysByRecipient_.find(recipient);
        if (it == keysByRecipient_.end()) {
            return;
        }
        for (const auto& key : it->second) {
            const auto entries = table_.find(key);
            if (entries == table_.end()) {
                continue;
            }
            auto& list = entries->second;
            for (auto e = list.begin(); e != list.end();) {
                if ((*e)->Registration.Recipient == recipient) {
                    (*e)->Active.store(false);
                    // Moved out first, so that the erase destroys an empty pointer and the entry
                    // itself lives until the lock is released.
                    dropped.push_back(std::move(*e));
                    e = list.erase(e);
                } else {
                    ++e;
                }
            }
            // Empty lists are removed, so a key stays in the table only while it has entries.
            if (list.empty()) {
                table_.erase(entries);
            }
        }
        keysByRecipient_.erase(it);
    }
}

void StrongReferenceMessenger::Unregister(std::type_index messageType, const void* recipient,
                                          const std::string& token) {
    // Declared outside the locked block so that it is destroyed after the unlock: std::mutex is
    // not recursive, and a destructor that called the messenger under the lock would take it
    // twice.
    std::shared_ptr<Entry> dropped;
    {
        std::lock_guard lock(mutex_);
        Key key{messageType, token};
        const auto entries = table_.find(key);
        if (entries == table_.end()) {
            return;
        }
        auto& list = entries->second;
        const auto e = std::find_if(list.begin(), list.end(),
                                    [recipient](const auto& x) { return x->Registration.Recipient == recipient; });
        if (e == list.end()) {
            return;
        }
        (*e)->Active.store(false);
        dropped = std::move(*e);
        list.erase(e);
        if (list.empty()) {
            table_.erase(entries);
        }
        const auto keys = keysByRecipient_.find(recipient);
        if (keys != keysByRecipient_.end()) {
            auto& k = keys->second;
            // The reverse index loses just this key; the recipient's registrations for other types
            // or tokens stay.
            k.erase(std::remove(k.begin(), k.end(), key), k.end());
            if (k.empty()) {
                keysByRecipient_.erase(keys);
            }
        }
    }
}

void StrongReferenceMessenger::Send(const MessageEnvelope& message, const std::string& token) {
    EntryList snapshot;
    {
        std::lock_guard lock(mutex_);
        const auto it = table_.find(Key{message.Type, token});
        if (it == table_.end()) {
            return;
        }
        // The copied pointers keep each entry and its handler alive while the loop runs, even when
        // the table drops them meanwhile.
        snapshot = it->second;
    }
    std::vector<std::exception_ptr> errors;
    for (const auto& entry : snapshot) {
        // Read just before each call: with A, B and C in the snapshot, C is skipped if A's handler
        // unregisters it. A handler already running on another thread is not waited for.
        if (!entry->Active.load()) {
            continue;
        }
        try {
            entry->Registration.Handler(entry->Registration.Recipient, message.Message);
        } catch (...) {
            errors.push_back(std::current_exception());
        }
    }
    if (errors.size() == 1) {
        std::rethrow_exception(errors.front());
    }
    if (!errors.empty()) {
        throw AggregateException(std::move(errors));
    }
}

void StrongReferenceMessenger::Reset() {
    decltype(table_) dropped;
    {
        std::lock_guard lock(mutex_);
        for (auto& [key, list] : table_) {
            for (auto& e : list) {
                // Makes a send that is still walking its snapshot skip the entries it has not
                // reached.
                e->Active.store(false);
            }
        }
        dropped.swap(table_);
        keysByRecipient_.clear();
    }
}

} // namespace Corvella
