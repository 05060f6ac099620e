#include "tasks/lobby/UISkuCounter.h"

#include "tasks/lobby/LobbyTweens.h"

#include "player/state/PlayerInventory.h"

#include "framework/app/MessengerExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Corvella::Tillora {

namespace {

// Pending amounts by SKU, then by sender; shared by every counter and kept between screens.
std::map<SkuId, std::map<std::string, float>>& TransactionsBySku() {
    static std::map<SkuId, std::map<std::string, float>> transactions;
    return transactions;
}

// The SKUs for which a main counter listens to the inventory.
std::vector<SkuId>& SubscribedSkus() {
    static std::vector<SkuId> skus = [] {
        std::vector<SkuId> list;
        list.reserve(4);
        return list;
    }();
    return skus;
}

std::string Format(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(std::round(value)));
    return buffer;
}

} // namespace

const std::set<std::string>& UISkuCounter::SupportedSenders() {
    static const std::set<std::string> senders{"BonusWords", "HourlyBonus", "ads_store_item", "Level",
                                               "AdsInterstitialAction"};
    return senders;
}

float UISkuCounter::Pending(SkuId sku, const std::string& sender) {
    const auto& transactions = TransactionsBySku();
    const auto bySku = transactions.find(sku);
    if (bySku == transactions.end()) {
        return 0;
    }
    const auto entry = bySku->second.find(sender);
    return entry == bySku->second.end() ? 0.0f : entry->second;
}

float UISkuCounter::PendingTotal(SkuId sku) {
    const auto& transactions = TransactionsBySku();
    const auto bySku = transactions.find(sku);
    float total = 0;
    if (bySku != transactions.end()) {
        for (const auto& [sender, amount] : bySku->second) {
            total += amount;
        }
    }
    return total;
}

void UISkuCounter::ResetShared() {
    TransactionsBySku().clear();
    SubscribedSkus().clear();
}

void UISkuCounter::SetServices(std::shared_ptr<IMessenger> messenger, std::shared_ptr<PlayerInventory> inventory,
                               std::shared_ptr<Logging::ILogger> logger) {
    messenger_ = std::move(messenger);
    inventory_ = std::move(inventory);
    logger_ = std::move(logger);
}

void UISkuCounter::Awake() {
    if (messenger_) {
        MessengerExtensions::Register<UpdateSkuCounterMessage, UISkuCounter>(
            *messenger_, *this, [](UISkuCounter& counter, UpdateSkuCounterMessage& m) { counter.Receive(m); });
    }
    auto& subscribed = SubscribedSkus();
    if (mainCounter && std::find(subscribed.begin(), subscribed.end(), skuType) == subscribed.end()) {
        listening_ = true;
        subscribed.push_back(skuType);
        if (messenger_) {
            MessengerExtensions::Register<TriggerSkuCounterUpdateMessage, UISkuCounter>(
                *messenger_, *this,
                [](UISkuCounter& counter, TriggerSkuCounterUpdateMessage& m) { counter.Receive(m); });
        }
        if (inventory_) {
            Engine::ObjectPtr<UISkuCounter> self(this);
            awarded_ = inventory_->BundleAwarded().Subscribe([self](PlayerInventory&,
                                                                    const SkuBundleAwardedEventArgs& args) {
                UISkuCounter* counter = self.Get();
                if (!counter) {
                    return;
                }
                for (const SkuItem& item : args.Bundle()) {
                    counter->Transaction(static_cast<SkuId>(item.Sku), args.Sender(), static_cast<float>(item.Amount));
                }
            });
            consumed_ =
                inventory_->ItemConsumed().Subscribe([self](PlayerInventory&, const SkuItemConsumedEventArgs& args) {
                    if (UISkuCounter* counter = self.Get()) {
                        counter->Transaction(args.Sku(), args.Sender(), -static_cast<float>(args.SkuAmount()));
                    }
                });
        }
    }
    ShowBalance();
}

void UISkuCounter::ShowBalance() {
    const float balance = inventory_ ? static_cast<float>(inventory_->GetSkuAmount(skuType)) : 0.0f;
    SetText(balance - PendingTotal(skuType));
}

void UISkuCounter::OnEnable() {
    Write(displayedValue_);
}

void UISkuCounter::OnDestroy() {
    LobbyTweens::Kill(count_);
    if (messenger_) {
        MessengerExtensions::UnregisterAll(*messenger_, *this);
    }
    awarded_.Dispose();
    consumed_.Dispose();
    if (listening_) {
        auto& subscribed = SubscribedSkus();
        subscribed.erase(std::remove(subscribed.begin(), subscribed.end(), skuType), subscribed.end());
        listening_ = false;
    }
}

void UISkuCounter::Transaction(SkuId sku, const std::string& sender, float amount) {
    if (sku != skuType) {
        return;
    }
    if (!SupportedSenders().contains(sender)) {
        Animate(amount);
        return;
    }
    TransactionsBySku()[sku][sender] += amount;
}

void UISkuCounter::Receive(TriggerSkuCounterUpdateMessage& message) {
    if (message.Sku() != skuType) {
        return;
    }
    auto& transactions = TransactionsBySku();
    float amount = 0;
    if (auto bySku = transactions.find(skuType); bySku != transactions.end()) {
        if (auto entry = bySku->second.find(message.Sender()); entry != bySku->second.end()) {
            amount = entry->second;
            bySku->second.erase(entry);
        }
    }
    if (amount != 0 && messenger_) {
        MessengerExtensions::Send(*messenger_, UpdateSkuCounterMessage(skuType, amount));
    }
}

void UISkuCounter::Receive(UpdateSkuCounterMessage& message) {
    if (message.SkuType() == skuType) {
        Animate(message.AddedValue());
    }
}

void UISkuCounter::SetText(float value) {
    count_.Kill();
    displayedValue_ = value;
    targetValue_ = value;
    Write(value);
}

void UISkuCounter::Animate(float addedValue) {
    // A count that starts while another runs goes on from the running count's end, so that overlapping
    // amounts add up instead of overwriting each other.
    const float target = targetValue_ + addedValue;
    if (!GetGameObject()->ActiveInHierarchy() || !Engine::EngineTweens::IsInstalled()) {
        SetText(target);
        return;
    }
    count_.Kill();
    targetValue_ = target;
    Engine::ObjectPtr<UISkuCounter> self(this);
    count_ = Engine::EngineTweens::Manager().To([self] { return self ? self->displayedValue_ : 0.0f; },
                                                [self](float value) {
                                                    if (UISkuCounter* counter = self.Get()) {
                                                        counter->displayedValue_ = value;
                                                        counter->Write(value);
                                                    }
                                                },
                                                target, CountSeconds);
}

void UISkuCounter::Write(float value) {
    if (text) {
        text->SetText(Format(value));
    }
}

void UISkuCounter::LogSenders() {
    if (!logger_) {
        return;
    }
    const auto& transactions = TransactionsBySku();
    const auto bySku = transactions.find(skuType);
    const std::string skuName = ToString(skuType);
    if (bySku == transactions.end() || bySku->second.empty()) {
        logger_->LogError("No transactions for {0}", skuName);
        return;
    }
    for (const auto& [sender, amount] : bySku->second) {
        logger_->LogError("{0}: {1} of {2}", sender, Format(amount), skuName);
    }
}

void UISkuCounter::AnimateSender() {
    if (messenger_) {
        MessengerExtensions::Send(*messenger_, TriggerSkuCounterUpdateMessage(skuType, TestSender));
    }
}

} // namespace Corvella::Tillora
