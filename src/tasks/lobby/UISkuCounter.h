#pragma once

// The number shown on screen for one SKU balance. Amounts awarded or spent by the deferred senders ("Level",
// "BonusWords", ...) are held back from the number until their flight arrives (TriggerSkuCounterUpdateMessage
// with that sender); the main counter of a SKU then tells every counter of the SKU to count up
// (UpdateSkuCounterMessage). The held-back amounts are shared by all counters and outlive them, so a counter
// made later starts from the balance minus what is still in flight. A count goes over one second; a count
// that starts while another runs continues from the running target, so the counter ends on the sum. Values are
// whole 64-bit numbers: a balance shows as it is stored, whatever its size. Main thread only.

#include "tasks/lobby/UpdateSkuCounterMessage.h"

#include "player/skus/SkuId.h"
#include "puzzle/plugins/LiveOpsMessages.h"

#include "framework/app/IMessenger.h"
#include "framework/core/Event.h"
#include "framework/logging/ILogger.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/TextLabel.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class PlayerInventory;

class UISkuCounter : public Engine::Behaviour {
public:
    static constexpr float CountSeconds = 1;

    // Scene settings.
    SkuId skuType = SkuId::Coins;
    Engine::ObjectPtr<Engine::UI::TextLabel> text;
    bool mainCounter = false;
    std::string TestSender;

    // Set before the counter wakes up: the messenger, the inventory it shows (and a main counter listens to)
    // and the log.
    void SetServices(std::shared_ptr<IMessenger> messenger, std::shared_ptr<PlayerInventory> inventory,
                     std::shared_ptr<Logging::ILogger> logger);

    // Shows a value at once.
    void SetText(std::int64_t value);
    // Shows the inventory's balance at once, less what is still in flight to the counter (on waking, and when
    // the player's whole state was replaced: a restored or adopted save tells the counter of no award).
    void ShowBalance();
    // Counts by the added amount (at once while the counter's object is inactive).
    void Animate(std::int64_t addedValue);
    std::int64_t DisplayedValue() const noexcept { return displayedValue_; }
    // The value the counter ends on once its running count has finished.
    std::int64_t TargetValue() const noexcept { return targetValue_; }

    // Debugging: logs the pending amounts of the counter's SKU; sends a trigger for TestSender.
    void LogSenders();
    void AnimateSender();

    // The held-back amount of (SKU, sender), and of every sender of a SKU.
    static std::int64_t Pending(SkuId sku, const std::string& sender);
    static std::int64_t PendingTotal(SkuId sku);
    // The senders whose amounts wait for their trigger.
    static const std::set<std::string>& SupportedSenders();
    // Forgets every held-back amount and listening SKU (a new game session, tests).
    static void ResetShared();

    // Messenger handlers.
    void Receive(TriggerSkuCounterUpdateMessage& message);
    void Receive(UpdateSkuCounterMessage& message);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Transaction(SkuId sku, const std::string& sender, std::int64_t amount);
    void Write(std::int64_t value);

    std::shared_ptr<IMessenger> messenger_;
    std::shared_ptr<PlayerInventory> inventory_;
    std::shared_ptr<Logging::ILogger> logger_;
    EventSubscription awarded_;
    EventSubscription consumed_;
    bool listening_ = false;
    std::int64_t displayedValue_ = 0;
    std::int64_t targetValue_ = 0;
    // The running count's share of its way, 0 to 1.
    float countProgress_ = 0;
    Engine::Tween count_;
};

} // namespace Corvella::Tillora
