/*
 * Keeps inventory changes from deferred senders off an on-screen number until their trigger
 * arrives, then counts the number to its new value. The inventory's events reach Transaction of
 * the main counter that listens for the SKU, which either animates at once or files the amount in
 * a map shared by the counters. A trigger message takes that amount out again and sends it on as
 * an update message, which each counter of the SKU animates. displayedValue_ is what the label
 * shows now, targetValue_ where the running count will end. The shared lists have no lock, so use
 * them from one thread.
 */
#include "tasks/lobby/UISkuCounter.h"

#include "tasks/lobby/LobbyTweens.h"

#include "player/state/PlayerInventory.h"

#include "framework/app/MessengerExtensions.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Corvella::Tillora {

namespace {

// Pending amounts by SKU, then by sender; shared by every counter and kept between screens.
std::map<SkuId, std::map<std::string, std::int64_t>>& TransactionsBySku() {
    static std::map<SkuId, std::map<std::string, std::int64_t>> transactions;
    return transactions;
}

// Sums held at the ends of the range rather than wrapping: balances come from the save.
std::int64_t Sum(std::int64_t a, std::int64_t b) {
    // An addition overflows only when both numbers have the same sign, so the sign of b tells
    // which end was passed: INT64_MAX + 1 gives INT64_MAX, INT64_MIN + (-1) gives INT64_MIN.
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? INT64_MAX : INT64_MIN;
    }
    return sum;
}

// INT64_MIN has no positive counterpart in 64 bits and negating it would overflow, so it becomes
// INT64_MAX.
std::int64_t Negated(std::int64_t value) {
    return value == INT64_MIN ? INT64_MAX : -value;
}

// The value a count from `from` to `to` shows at `progress` (0 to 1): exactly `to` at its end.
std::int64_t Between(std::int64_t from, std::int64_t to, float progress) {
    if (progress >= 1.0f) {
        return to;
    }
    // The distance is taken in long double because to - from can overflow 64 bits when the ends
    // lie far apart. From 100 to 250 at progress 0.5 the way is 75 and the result 175; fractions
    // round to the nearest whole number.
    const long double way = (static_cast<long double>(to) - static_cast<long double>(from)) * progress;
    return static_cast<std::int64_t>(std::llround(static_cast<long double>(from) + way));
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

std::string Format(std::int64_t value) {
    return std::to_string(value);
}

} // namespace

const std::set<std::string>& UISkuCounter::SupportedSenders() {
    // Names are matched exactly, case included; an amount from a sender outside this set is not
    // held back.
    static const std::set<std::string> senders{"BonusWords", "HourlyBonus", "ads_store_item", "Level",
                                               "AdsInterstitialAction"};
    return senders;
}

std::int64_t UISkuCounter::Pending(SkuId sku, const std::string& sender) {
    const auto& transactions = TransactionsBySku();
    // Looked up with find, since operator[] would add an empty entry for each SKU merely asked
    // about.
    const auto bySku = transactions.find(sku);
    if (bySku == transactions.end()) {
        return 0;
    }
    const auto entry = bySku->second.find(sender);
    return entry == bySku->second.end() ? 0 : entry->second;
}

std::int64_t UISkuCounter::PendingTotal(SkuId sku) {
    const auto& transactions = TransactionsBySku();
    const auto bySku = transactions.find(sku);
    std::int64_t total = 0;
    if (bySku != transactions.end()) {
        for (const auto& [sender, amount] : bySku->second) {
            total = Sum(total, amount);
        }
    }
    return total;
}

void UISkuCounter::ResetShared() {
    TransactionsBySku().clear();
    SubscribedSkus().clear();
}

// Only stores the pointers. The registrations are made from them in Awake, and a null one there
// leaves out the registrations that need it.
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
    // One main counter per SKU may listen. If two did, an award of 50 from "Level" would be filed
    // twice and the trigger would release 100.
    if (mainCounter && std::find(subscribed.begin(), subscribed.end(), skuType) == subscribed.end()) {
        listening_ = true;
        subscribed.push_back(skuType);
        if (messenger_) {
            MessengerExtensions::Register<TriggerSkuCounterUpdateMessage, UISkuCounter>(
                *messenger_, *this,
                [](UISkuCounter& counter, TriggerSkuCounterUpdateMessage& m) { counter.Receive(m); });
        }
        if (inventory_) {
            // The handlers hold an object pointer rather than a plain this, and do nothing once it
            // no longer yields the counter.
            Engine::ObjectPtr<UISkuCounter> self(this);
            awarded_ =
                inventory_->BundleAwarded().Subscribe([self](PlayerInventory&, const SkuBundleAwardedEventArgs& args) {
                    UISkuCounter* counter = self.Get();
                    if (!counter) {
                        return;
                    }
                    // A bundle can mix SKUs; Transaction drops the items that are not this
                    // counter's.
                    for (const SkuItem& item : args.Bundle()) {
                        counter->Transaction(static_cast<SkuId>(item.Sku), args.Sender(), item.Amount);
                    }
                });
            consumed_ =
                inventory_->ItemConsumed().Subscribe([self](PlayerInventory&, const SkuItemConsumedEventArgs& args) {
                    if (UISkuCounter* counter = self.Get()) {
                        // Spending is filed as a negative amount, so awards and costs of the same
                        // sender net out in one entry.
                        counter->Transaction(args.Sku(), args.Sender(), Negated(args.SkuAmount()));
                    }
                });
        }
    }
    ShowBalance();
}

void UISkuCounter::ShowBalance() {
    const std::int64_t balance = inventory_ ? inventory_->GetSkuAmount(skuType) : 0;
    const std::int64_t pending = PendingTotal(skuType);
    // The inventory already includes the pending amounts, so they are taken off here: a balance of
    // 500 with 70 pending shows 430, and the later trigger counts it up to 500. With a pending
    // cost of -30 and a balance of 470 it shows 500 first.
    SetText(Sum(balance, Negated(pending)));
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
    // Only the counter that claimed the SKU gives it up, so destroying another counter of the SKU
    // does not open the place for a second listener. Once released, a main counter that wakes
    // later can claim it.
    if (listening_) {
        auto& subscribed = SubscribedSkus();
        subscribed.erase(std::remove(subscribed.begin(), subscribed.end(), skuType), subscribed.end());
        listening_ = false;
    }
}

void UISkuCounter::Transaction(SkuId sku, const std::string& sender, std::int64_t amount) {
    if (sku != skuType) {
        return;
    }
    if (!SupportedSenders().contains(sender)) {
        Animate(amount);
        return;
    }
    // A first amount starts from the zero that operator[] inserts; later ones add to it, so 50 and
    // then 20 wait as 70 and are released by a single trigger.
    std::int64_t& pending = TransactionsBySku()[sku][sender];
    pending = Sum(pending, amount);
}

void UISkuCounter::Receive(TriggerSkuCounterUpdateMessage& message) {
    if (message.Sku() != skuType) {
        return;
    }
    auto& transactions = TransactionsBySku();
    std::int64_t amount = 0;
    if (auto bySku = transactions.find(skuType); bySku != transactions.end()) {
        if (auto entry = bySku->second.find(message.Sender()); entry != bySku->second.end()) {
            amount = entry->second;
            // The entry is removed before the update is sent, so a repeated trigger for the same
            // sender finds nothing and the amount is not counted twice.
            bySku->second.erase(entry);
        }
    }
    // Awards and costs that cancelled out to zero leave nothing to count, so no update goes out.
    if (amount != 0 && messenger_) {
        MessengerExtensions::Send(*messenger_, UpdateSkuCounterMessage(skuType, amount));
    }
}

void UISkuCounter::Receive(UpdateSkuCounterMessage& message) {
    if (message.SkuType() == skuType) {
        Animate(message.AddedValue());
    }
}

void UISkuCounter::SetText(std::int64_t value) {
    // A running count has to stop first, or its next step would write over the value set here.
    // Both values are then set together, so a following Animate starts and adds from this number.
    count_.Kill();
    displayedValue_ = value;
    targetValue_ = value;
    Write(value);
}

void UISkuCounter::Animate(std::int64_t addedValue) {
    // A count that starts while another runs goes on from the running count's end, so that overlapping
    // amounts add up instead of overwriting each other.
    const std::int64_t target = Sum(targetValue_, addedValue);
    // Without an active object or a tween engine the number jumps to the target. SetText also ends
    // any running count, and its remainder is not lost because the target already includes it.
    if (!GetGameObject()->ActiveInHierarchy() || !Engine::EngineTweens::IsInstalled()) {
        SetText(target);
        return;
    }
    // Say the label is at 120 on its way from 100 to 150 when 30 more arrive: the old count stops,
    // the target becomes 180 and the new count runs from 120 to 180.
    count_.Kill();
    targetValue_ = target;
    // The count runs from the shown value to the target over its share of the way, so that every value it
    // shows, and the one it ends on, is a whole number of the balance's own size.
    const std::int64_t from = displayedValue_;
    // The tween reads its start through the getter below, so the share must be back at 0 before
    // the tween is made. The ends are captured by value because displayedValue_ changes at every
    // step.
    countProgress_ = 0;
    Engine::ObjectPtr<UISkuCounter> self(this);
    count_ = Engine::EngineTweens::Manager().To([self] { return self ? self->countProgress_ : 1.0f; },
                                                [self, from, target](float progress) {
                                                    if (UISkuCounter* counter = self.Get()) {
                                                        counter->countProgress_ = progress;
                                                        counter->displayedValue_ = Between(from, target, progress);
                                                        counter->Write(counter->displayedValue_);
                                                    }
                                                },
                                                1.0f, CountSeconds);
}

void UISkuCounter::Write(std::int64_t value) {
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
    // Receive erases senders but leaves the SKU's own map in place, so an empty map means the same
    // as a missing one.
    if (bySku == transactions.end() || bySku->second.empty()) {
        logger_->LogError("No transactions for {0}", skuName);
        return;
    }
    for (const auto& [sender, amount] : bySku->second) {
        logger_->LogError("{0}: {1} of {2}", sender, Format(amount), skuName);
    }
}

// Sent through the messenger rather than handled directly, so the listening main counter answers
// it even when this counter is not the one.
void UISkuCounter::AnimateSender() {
    if (messenger_) {
        MessengerExtensions::Send(*messenger_, TriggerSkuCounterUpdateMessage(skuType, TestSender));
    }
}

} // namespace Corvella::Tillora
