#pragma once

// The challenge center's challenge base, as far as the feature framework needs it: a FeatureChallenge built
// from its definition record and a target. The challenge center derives its challenges from it and fills the
// notices to its feature (activated, completed); a reset clears the progress the screens last showed and the
// reward-collected flag.
//
// ChallengeCenterChallengeOf<TMessage> counts progress from messenger messages of one type while the challenge
// runs; ChallengeCenterMessageCountChallenge<TMessage> counts one per message up to the definition's `x`.

#include "features/framework/challenges/FeatureChallenge.h"

#include "framework/app/Message.h"
#include "framework/app/MessengerExtensions.h"

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Corvella::Features {

// The definition values the framework reads; the challenge center's full record carries more.
struct ChallengeCenterChallengeDto {
    // The challenge type id.
    std::string id;
    // The target count of a message-count challenge.
    std::int32_t x = 0;
};

class ChallengeCenterChallenge : public FeatureChallenge {
public:
    ChallengeCenterChallenge(const ChallengeCenterChallengeDto& record, std::int32_t maxProgress)
        : FeatureChallenge(record.id), record_(record) {
        SetMaxProgress(maxProgress);
    }

    const ChallengeCenterChallengeDto& Record() const noexcept { return record_; }
    std::int32_t LastSeenProgress() const noexcept { return lastSeenProgress_; }
    void SetLastSeenProgress(std::int32_t progress) noexcept { lastSeenProgress_ = progress; }
    bool IsRewardCollected() const noexcept { return collected_; }
    void SetRewardCollected(bool collected) noexcept { collected_ = collected; }

protected:
    void OnStart(const FunnelPtr& funnel) override { OnActivated(funnel); }
    void OnCompleted(const FunnelPtr& funnel) override { OnChallengeCompleted(funnel); }
    void OnProgressChanged(const FunnelPtr&) override {}
    void OnReset() override {
        lastSeenProgress_ = 0;
        collected_ = false;
    }

    // Notices to the owning feature; the challenge center fills them.
    virtual void OnActivated(const FunnelPtr&) {}
    virtual void OnChallengeCompleted(const FunnelPtr&) {}

private:
    ChallengeCenterChallengeDto record_;
    std::int32_t lastSeenProgress_ = 0;
    bool collected_ = false;
};

template <typename TMessage>
requires std::derived_from<TMessage, Message>
class ChallengeCenterChallengeOf : public ChallengeCenterChallenge {
public:
    ChallengeCenterChallengeOf(const ChallengeCenterChallengeDto& record, std::int32_t maxProgress)
        : ChallengeCenterChallenge(record, maxProgress) {}
    ~ChallengeCenterChallengeOf() override { UnregisterAll(); }

    // Messages received since the start.
    std::int32_t Impressions() const noexcept { return impressions_; }
    bool IsListening() const {
        return messenger_ && messenger_->IsRegistered(std::type_index(typeid(TMessage)), recipientKey_, {});
    }

    void Receive(TMessage& message) {
        if (!IsEnabled()) {
            return;
        }
        ++impressions_;
        try {
            const std::int32_t delta = OnUpdate(message);
            auto funnel = message.Funnel();
            if (!TryAddProgress(delta, funnel)) {
                if (auto logger = Logger()) {
                    logger->LogWarning("Failed to update progress of the challenge '{Challenge}'", Id());
                }
            }
        } catch (...) {
            if (auto logger = Logger()) {
                logger->LogError(std::current_exception(), "{MethodName} failed", "Receive");
            }
        }
    }

protected:
    // The progress one message adds.
    virtual std::int32_t OnUpdate(TMessage&) { return 1; }

    void OnInitialize() override { Register(); }
    void OnStart(const FunnelPtr& funnel) override {
        ChallengeCenterChallenge::OnStart(funnel);
        impressions_ = 0;
        Register();
    }
    void OnCompleted(const FunnelPtr& funnel) override {
        ChallengeCenterChallenge::OnCompleted(funnel);
        UnregisterAll();
    }
    void OnReset() override {
        UnregisterAll();
        impressions_ = 0;
        ChallengeCenterChallenge::OnReset();
    }

private:
    void Register() {
        if (IsListening()) {
            return;
        }
        auto* context = Context();
        auto messenger = context ? context->Messenger() : nullptr;
        if (!messenger) {
            return;
        }
        // The messenger is kept so that the registration ends with this challenge even when the owner is gone.
        messenger_ = std::move(messenger);
        // The key of the complete object, kept: in the destructor the object is no longer complete.
        recipientKey_ = detail::RecipientKey(*this);
        MessengerExtensions::Register<TMessage>(
            *messenger_, *this, [](ChallengeCenterChallengeOf& self, TMessage& message) { self.Receive(message); });
    }

    void UnregisterAll() {
        if (messenger_) {
            messenger_->UnregisterAll(recipientKey_);
            messenger_.reset();
        }
    }

    std::shared_ptr<IMessenger> messenger_;
    void* recipientKey_ = nullptr;
    std::int32_t impressions_ = 0;
};

template <typename TMessage>
requires std::derived_from<TMessage, Message>
class ChallengeCenterMessageCountChallenge : public ChallengeCenterChallengeOf<TMessage> {
public:
    explicit ChallengeCenterMessageCountChallenge(const ChallengeCenterChallengeDto& record)
        : ChallengeCenterChallengeOf<TMessage>(record, record.x) {}
};

} // namespace Corvella::Features
