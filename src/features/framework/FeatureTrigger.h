#pragma once

// A named moment at which a campaign wants to show itself ("login", "level_completed"), optionally thinned
// out by an impression filter. A campaign keeps its triggers as a singly linked chain in configuration order,
// activates them when it becomes active and resets them when it ends. A message-driven trigger
// (FeatureTrigger<TMessage>) listens on its context's messenger while active and reports each message that
// passes its own test and its filter to the context (the owning feature).

#include "features/framework/FeatureRecords.h"
#include "features/framework/ImpressionFilter.h"

#include "framework/app/IMessenger.h"
#include "framework/app/MessengerExtensions.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Features {

class FeatureTrigger;

// The receiver of a trigger's impressions.
class IFeatureTriggerContext {
public:
    virtual ~IFeatureTriggerContext() = default;
    virtual std::shared_ptr<IMessenger> Messenger() const = 0;
    virtual void OnTrigger(FeatureTrigger& trigger) = 0;
};

// The owner of a trigger chain (a campaign).
class IFeatureTriggerParent {
public:
    virtual ~IFeatureTriggerParent() = default;
    virtual const std::shared_ptr<FeatureTrigger>& Trigger() const = 0;
    virtual void SetTrigger(std::shared_ptr<FeatureTrigger> first) = 0;
};

// Makes the trigger of a record; null when the record names no trigger it knows.
class IFeatureTriggerFactory {
public:
    virtual ~IFeatureTriggerFactory() = default;
    virtual std::shared_ptr<FeatureTrigger> CreateTrigger(const FeatureTriggerDto& record) = 0;
};

struct FeatureTriggerImpressionEventArgs {
    FeatureTrigger* Trigger = nullptr;
};

class FeatureTrigger {
public:
    FeatureTrigger() = default;
    explicit FeatureTrigger(std::string id) : id_(std::move(id)) {}
    // Id from `id`; an impression filter from the same record when its q is not 0. The filter reads time
    // from the provider (the shared UTC one when null).
    explicit FeatureTrigger(const FeatureTriggerDto& record,
                            std::shared_ptr<const ITimeProvider> timeProvider = nullptr);
    virtual ~FeatureTrigger() = default;
    FeatureTrigger(const FeatureTrigger&) = delete;
    FeatureTrigger& operator=(const FeatureTrigger&) = delete;

    virtual const std::string& Id() const { return id_; }
    // Remembers the context.
    virtual void Activate(IFeatureTriggerContext* context) { context_ = context; }
    // One filter occasion; true without a filter.
    virtual bool TryUpdate();
    // Resets the filter and forgets the context.
    virtual void Reset();

    IFeatureTriggerContext* Context() const { return context_; }
    Filters::ImpressionFilter* Filter() { return filter_ ? &*filter_ : nullptr; }
    std::int32_t Frequency() const { return filter_ ? filter_->Frequency() : 0; }
    std::int32_t SkipCount() const { return filter_ ? filter_->SkipCount() : 0; }
    std::int32_t TakeCount() const { return filter_ ? filter_->TakeCount() : 0; }
    // Creates a filter of frequency 0 first when there is none (which then blocks every impression).
    void SetTakeCount(std::int32_t value);

    const std::shared_ptr<FeatureTrigger>& Next() const { return next_; }
    void SetNext(std::shared_ptr<FeatureTrigger> next) { next_ = std::move(next); }

    // "{Id=<id>, Frequency=<q>, Skip=<s>, Take=<c>}".
    std::string ToString() const;

    // The length of the chain.
    static std::int32_t GetCount(const FeatureTrigger* first);
    // The first trigger whose id equals `id` ignoring case; an empty id finds nothing.
    static bool TryGetValue(const std::shared_ptr<FeatureTrigger>& first, std::string_view id,
                            std::shared_ptr<FeatureTrigger>& trigger);

protected:
    std::string id_;
    std::optional<Filters::ImpressionFilter> filter_;
    IFeatureTriggerContext* context_ = nullptr;
    std::shared_ptr<FeatureTrigger> next_;
};

// A trigger fired by messages of one type: registered with the context's messenger while active.
template <typename TMessage> class FeatureTriggerOf : public FeatureTrigger, public IRecipient<TMessage> {
public:
    using FeatureTrigger::FeatureTrigger;
    ~FeatureTriggerOf() override { Unregister(); }

    void Activate(IFeatureTriggerContext* context) override {
        Unregister();
        FeatureTrigger::Activate(context);
        if (context != nullptr) {
            messenger_ = context->Messenger();
            if (messenger_ && !MessengerExtensions::IsRegistered<TMessage>(*messenger_, *this)) {
                MessengerExtensions::Register<TMessage>(*messenger_, *this);
            }
        }
    }
    void Reset() override {
        Unregister();
        FeatureTrigger::Reset();
    }
    void Receive(TMessage& message) override {
        if (context_ != nullptr && OnMessage(message) && TryUpdate()) {
            context_->OnTrigger(*this);
        }
    }

protected:
    // Whether the message counts; the base counts every one.
    virtual bool OnMessage(TMessage&) { return true; }

private:
    void Unregister() {
        if (messenger_) {
            MessengerExtensions::Unregister<TMessage>(*messenger_, *this);
            messenger_.reset();
        }
    }
    std::shared_ptr<IMessenger> messenger_;
};

// A view over the trigger chain of one parent.
class FeatureTriggerCollection {
public:
    explicit FeatureTriggerCollection(IFeatureTriggerParent& parent) : parent_(&parent) {}

    bool TryGetTrigger(std::string_view id, std::shared_ptr<FeatureTrigger>& trigger) const;
    // One filter occasion of the trigger with the id; false when there is none. The context is not told.
    bool TryUpdateTrigger(std::string_view id);
    std::int32_t Count() const { return FeatureTrigger::GetCount(parent_->Trigger().get()); }
    bool IsReadOnly() const { return false; }
    bool Contains(const FeatureTrigger* trigger) const;
    // Triggers enter a chain only when the campaign is built: null fails with ArgumentNullException
    // "trigger", anything else leaves the chain unchanged.
    void Add(const std::shared_ptr<FeatureTrigger>& trigger);
    // Resets the trigger and answers false; the chain is unchanged.
    bool Remove(FeatureTrigger* trigger);
    // Resets every trigger and leaves the parent without triggers.
    void Clear();
    std::vector<std::shared_ptr<FeatureTrigger>> ToVector() const;

private:
    IFeatureTriggerParent* parent_;
};

// The framework's factory: a plain trigger for every record.
class DefaultTriggerFactory final : public IFeatureTriggerFactory {
public:
    explicit DefaultTriggerFactory(std::shared_ptr<const ITimeProvider> timeProvider = nullptr)
        : timeProvider_(std::move(timeProvider)) {}
    std::shared_ptr<FeatureTrigger> CreateTrigger(const FeatureTriggerDto& record) override {
        return std::make_shared<FeatureTrigger>(record, timeProvider_);
    }

private:
    std::shared_ptr<const ITimeProvider> timeProvider_;
};

} // namespace Corvella::Features
