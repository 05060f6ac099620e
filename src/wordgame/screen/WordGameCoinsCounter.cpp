/*
 * Shows the player's coin balance and lets it count from the old value to the new one. Awake
 * publishes the counter in a file-wide slot, which the static Pause and Resume go through, and
 * Start subscribes to the inventory. Both the change event and Resume pass the stored _prevCoins
 * as the start of the count, and UpdateCoinsText then moves it on to the new balance.
 */
#include "wordgame/screen/WordGameCoinsCounter.h"

#include "player/skus/SkuId.h"
#include "player/state/Player2.h"

#include <algorithm>
#include <cstdint>

namespace Corvella::Tillora::Presentation {

namespace {

Engine::ObjectPtr<WordGameCoinsCounter>& Live() {
    static Engine::ObjectPtr<WordGameCoinsCounter> instance;
    return instance;
}

} // namespace

WordGameCoinsCounter* WordGameCoinsCounter::Instance() {
    return Live().Get();
}

void WordGameCoinsCounter::Awake() {
    Live().Reset(this);
}

// The player has to be set by now: without one nothing is subscribed, and SetPlayer does not
// subscribe later.
void WordGameCoinsCounter::Start() {
    if (!player_) {
        return;
    }
    Engine::ObjectPtr<WordGameCoinsCounter> self(this);
    itemChanged_ =
        player_->Inventory().ItemChanged().Subscribe([self](PlayerInventory&, const SkuItemChangedEventArgs& args) {
            WordGameCoinsCounter* counter = self.Get();
            if (counter && !counter->pauseUpdate_ && args.Sku() == SkuId::Coins) {
                counter->UpdateCoinsText(counter->CurrentCoins(), counter->_prevCoins, true);
            }
        });
}

void WordGameCoinsCounter::OnDestroy() {
    // A newer counter may have taken the slot in its own Awake, so the slot is cleared only while
    // it still holds this one.
    if (Live().Get() == this) {
        Live().Reset(nullptr);
    }
    itemChanged_.Dispose();
}

std::int64_t WordGameCoinsCounter::CurrentCoins() const {
    return player_ ? player_->Inventory().GetSkuAmount(SkuId::Coins) : 0;
}

void WordGameCoinsCounter::UpdateCoinsText(std::int64_t coins, std::int64_t prevBalance, bool animate) {
    if (Effects::UITextCounterEffect* counter = _coinsTextAnimated.Get()) {
        // The balance as it is stored, whatever its size; a count whose difference overflows shows at once.
        std::int64_t added = 0;
        if (animate && coins != prevBalance && !__builtin_sub_overflow(coins, prevBalance, &added)) {
            // SetValues takes the start and the signed difference: 100 to 150 passes 100 and 50,
            // 150 to 100 passes 150 and -50.
            counter->SetValues(prevBalance, added);
            counter->Play();
        } else {
            counter->Interrupting();
            counter->SetValues(coins, 0);
        }
    }
    // The next count starts from the balance shown now, so that counts within a level follow each other.
    _prevCoins = coins;
}

void WordGameCoinsCounter::UpdateCoinsText(bool animate) {
    if (player_) {
        const std::int64_t current = CurrentCoins();
        UpdateCoinsText(current, current, animate);
    }
}

void WordGameCoinsCounter::Pause() {
    if (WordGameCoinsCounter* counter = Instance()) {
        counter->pauseUpdate_ = true;
    }
}

void WordGameCoinsCounter::Resume(bool animate) {
    if (WordGameCoinsCounter* counter = Instance()) {
        counter->pauseUpdate_ = false;
        // Changes skipped during the pause show as one count: two rewards of 20 on a shown 100
        // count from 100 to 140.
        counter->UpdateCoinsText(counter->CurrentCoins(), counter->_prevCoins, animate);
    }
}

} // namespace Corvella::Tillora::Presentation
