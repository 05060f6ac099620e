/*
 * Counts coins and shovels up from the balance before an award to the balance after it, and runs
 * the close calls of presented rewards when the overlay goes. ShowReward goes through OnShowing,
 * which activates the object, starts following awards and sets the counters' ranges; the Play
 * methods then run those ranges, so a range has to be set before its counter is played. Update
 * counts the presentation time down and ends it through Hide. Close calls run last in Hide,
 * because one of them may show the next reward on the same overlay.
 */
#include "ui/items/rewards/FakeBalanceOverride.h"

#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace Corvella::Tillora {

namespace {

// The counters count in 32 bits: a balance beyond their range shows its nearest end, as the level screen's
// coin counter shows it (never a wrapped, negative number).
std::int32_t AsInt32(std::int64_t value) {
    // The clamp works in 64 bits before the cast: 3,000,000,000 comes out as 2,147,483,647.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, INT32_MIN, INT32_MAX));
}

// Holds the overlay through an object pointer, so that reward actions can keep the shared
// presentation longer than the overlay lives.
class OverlayPresentation final : public IRewardPresentation {
public:
    explicit OverlayPresentation(Engine::ObjectPtr<FakeBalanceOverride> overlay) : overlay_(std::move(overlay)) {}
    void ShowReward(const SkuBundle& reward, const std::string& headerText, const std::string& bodyText,
                    bool autoCollect, float delayBeforeAutocollect, std::function<void()> closed) override {
        if (FakeBalanceOverride* overlay = overlay_.Get()) {
            overlay->ShowReward(reward, headerText, bodyText, autoCollect, delayBeforeAutocollect, std::move(closed));
        } else if (closed) {
            // With no overlay left, closing at once keeps a caller that waits for the close call
            // from waiting forever.
            closed();
        }
    }

private:
    Engine::ObjectPtr<FakeBalanceOverride> overlay_;
};

} // namespace

// The award subscription, the shown state and the waiting close calls are left out: a copy starts
// hidden and follows nothing, and no close call runs twice. The balances object is shared with the
// source.
FakeBalanceOverride::FakeBalanceOverride(const FakeBalanceOverride& other)
    : Behaviour(other), ITextPresentable(other), coinsBalanceEffect(other.coinsBalanceEffect),
      shovelsBalanceEffect(other.shovelsBalanceEffect), onShowEffect(other.onShowEffect),
      onHideEffect(other.onHideEffect), balances(other.balances), coin_current_award(other.coin_current_award),
      shovels_current_award(other.shovels_current_award), lives_current_award(other.lives_current_award) {}

// After copying, the pointers still name the source's effects; remapping turns them to the clone's
// own, so that playing the clone does not drive the source's counters.
void FakeBalanceOverride::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    coinsBalanceEffect.Reset(map.Remap(coinsBalanceEffect.Get()));
    shovelsBalanceEffect.Reset(map.Remap(shovelsBalanceEffect.Get()));
    onShowEffect.Reset(map.Remap(onShowEffect.Get()));
    onHideEffect.Reset(map.Remap(onHideEffect.Get()));
}

void FakeBalanceOverride::LogMissingCoins() const {
    const Engine::GameObject* go = GetGameObject();
    Engine::Debug::LogError("_coinsBalanceEffect is null at '" + (go != nullptr ? go->Name() : std::string()) + "'",
                            this);
}

void FakeBalanceOverride::OnShowing(const FakeBalanceInData* inData) {
    if (Engine::GameObject* go = GetGameObject(); go != nullptr && !go->ActiveSelf()) {
        go->SetActive(true);
    }
    shown_ = true;
    if (Effects::BaseEffect* effect = onShowEffect.Get()) {
        effect->Play();
    }
    // One subscription is kept however often the overlay is shown before Hide; a second one would
    // handle each award twice.
    if (balances && !awards_) {
        Engine::ObjectPtr<FakeBalanceOverride> self(this);
        awards_.emplace(balances->ItemAwarded().Subscribe([self](SkuId sku, std::int64_t amount) {
            if (FakeBalanceOverride* overlay = self.Get()) {
                overlay->OnItemAwarded(sku, amount);
            }
        }));
    }
    SetBalance(inData);
    ShovelsSetBalance(AsInt32(BalanceOf(SkuId::Shovel)), 0);
}

// Without data the coin counter snaps to the real balance and the shovel counter is left as it is.
// With data, an old value of 0 means not given.
void FakeBalanceOverride::SetBalance(const FakeBalanceInData* inData) {
    if (Effects::UITextCounterEffect* coins = coinsBalanceEffect.Get()) {
        coins->Interrupting();
    } else {
        LogMissingCoins();
    }
    if (inData == nullptr) {
        CoinSetBalance(AsInt32(BalanceOf(SkuId::Coins)), 0);
        return;
    }
    // The award is taken to be in the inventory already, so the old value is worked back from the
    // balance: with 150 held and 50 added, the counter starts at 100 and ends at 150.
    const std::int32_t coinOld = inData->coin_old_value != 0
                                     ? inData->coin_old_value
                                     : AsInt32(BalanceOf(SkuId::Coins) - inData->coin_add_value);
    CoinSetBalance(coinOld, inData->coin_add_value);
    if (inData->shovels_old_value != 0) {
        ShovelsSetBalance(inData->shovels_old_value, inData->shovels_add_value);
    } else {
        ShovelsSetBalance(AsInt32(BalanceOf(SkuId::Shovel)), 0);
    }
}

void FakeBalanceOverride::CoinSetBalance(std::int32_t oldValue, std::int32_t addValue) {
    if (Effects::UITextCounterEffect* coins = coinsBalanceEffect.Get()) {
        coins->SetValues(oldValue, addValue);
    } else {
        LogMissingCoins();
    }
    // Holds the end value of the count, not the award alone: 100 plus 50 stores 150. The sum is
    // made in 64 bits, so it cannot overflow before it is clamped, and it is stored even without a
    // counter.
    coin_current_award = AsInt32(static_cast<std::int64_t>(oldValue) + addValue);
}

void FakeBalanceOverride::ShovelsSetBalance(std::int32_t oldValue, std::int32_t addValue) {
    if (Effects::UITextCounterEffect* shovels = shovelsBalanceEffect.Get()) {
        shovels->SetValues(oldValue, addValue);
    }
    shovels_current_award = AsInt32(static_cast<std::int64_t>(oldValue) + addValue);
}

void FakeBalanceOverride::PlayCoinBalance(float delay, float duration) {
    Effects::UITextCounterEffect* coins = coinsBalanceEffect.Get();
    if (coins == nullptr) {
        LogMissingCoins();
        return;
    }
    PlayBalance(*coins, delay, duration);
}

void FakeBalanceOverride::PlayShovelsBalance(float delay, float duration) {
    if (Effects::UITextCounterEffect* shovels = shovelsBalanceEffect.Get()) {
        PlayBalance(*shovels, delay, duration);
    }
}

// Stops a count that is still running before the new timing is set. The values are not touched
// here: they are those of the last SetValues call.
void FakeBalanceOverride::PlayBalance(Effects::UITextCounterEffect& counter, float delay, float duration) {
    counter.Interrupting();
    counter.SetDuration(duration);
    counter.SetDelay(delay);
    counter.Play();
}

void FakeBalanceOverride::Hide(bool cancelled) {
    (void)cancelled;
    // Awards stop being followed and shown_ is cleared before the hide effect starts and before
    // close calls run, so a reward shown by a close call subscribes afresh and sets shown_ again.
    SetBalance(nullptr);
    awards_.reset();
    shown_ = false;
    Engine::ObjectPtr<Engine::GameObject> go(GetGameObject());
    if (Effects::BaseEffect* effect = onHideEffect.Get()) {
        // The overlay goes once its hide effect has ended, unless it was shown again meanwhile.
        Engine::ObjectPtr<FakeBalanceOverride> self(this);
        effect->SetOnCompleteAction([self, go] {
            if (self && go && !self->IsShown()) {
                go->SetActive(false);
            }
        });
        effect->Play();
    } else if (go) {
        go->SetActive(false);
    }
    // Comes after the deactivation: a close call that shows the next reward activates the object
    // again, which a later SetActive(false) would undo.
    CloseRewards();
}

void FakeBalanceOverride::ShowReward(const SkuBundle& reward, const std::string& headerText,
                                     const std::string& bodyText, bool autoCollect, float delayBeforeAutocollect,
                                     std::function<void()> closed) {
    (void)headerText;
    (void)bodyText;
    // Negative amounts count as 0; otherwise an infinite award of -1 would start the counter one
    // above the balance.
    const std::int64_t coins = std::max<std::int64_t>(reward.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Coins)), 0);
    const std::int64_t shovels =
        std::max<std::int64_t>(reward.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Shovel)), 0);
    FakeBalanceInData in;
    in.coin_add_value = AsInt32(coins);
    OnShowing(&in);
    // Has to follow OnShowing, which sets the shovel counter to the full balance with nothing to
    // add. With 12 shovels held and 5 awarded, this makes it count from 7 to 12.
    ShovelsSetBalance(AsInt32(BalanceOf(SkuId::Shovel) - shovels), AsInt32(shovels));
    // OnShowing has already logged a missing coin counter; the check avoids logging it again.
    if (coinsBalanceEffect) {
        PlayCoinBalance(0, AwardSeconds);
    }
    PlayShovelsBalance(0, AwardSeconds);
    // A reward shown while another is up keeps the overlay at least as long as the earlier one asked.
    const float seconds = std::max(AwardSeconds, autoCollect ? delayBeforeAutocollect : 0.0f);
    // The delay counts only with auto-collect: a delay of 3 gives 3 seconds with it and 1 without.
    // If 2.2 seconds are left for an earlier reward and the new one asks for 1, 2.2 stays.
    rewardSecondsLeft_ = rewardClosed_.empty() ? seconds : std::max(rewardSecondsLeft_, seconds);
    if (closed) {
        rewardClosed_.push_back(std::move(closed));
    }
}

std::shared_ptr<IRewardPresentation> FakeBalanceOverride::Presentation(Engine::ObjectPtr<FakeBalanceOverride> overlay) {
    return std::make_shared<OverlayPresentation>(std::move(overlay));
}

void FakeBalanceOverride::Update() {
    // Only waiting close calls make the time run; an overlay shown through OnShowing alone stays
    // until Hide is called.
    if (rewardClosed_.empty() || !shown_) {
        return;
    }
    rewardSecondsLeft_ -= Engine::Time::DeltaTime();
    if (rewardSecondsLeft_ <= 0) {
        Hide(false);
    }
}

void FakeBalanceOverride::OnDestroy() {
    // The subscription goes first, so an award given by a close call no longer reaches this
    // overlay.
    awards_.reset();
    CloseRewards();
}

void FakeBalanceOverride::CloseRewards() {
    // A close call may show the next reward: only the ones waiting now are called.
    std::vector<std::function<void()>> closed;
    // Swapping empties the member before the first call, so a reward added during the loop neither
    // disturbs the iteration nor closes at once.
    closed.swap(rewardClosed_);
    for (auto& call : closed) {
        call();
    }
}

void FakeBalanceOverride::OnItemAwarded(SkuId sku, std::int64_t amount) {
    Effects::UITextCounterEffect* counter = nullptr;
    if (sku == SkuId::Shovel) {
        counter = shovelsBalanceEffect.Get();
    } else if (sku == SkuId::Coins) {
        counter = coinsBalanceEffect.Get();
    }
    if (counter == nullptr) {
        return;
    }
    counter->Interrupting();
    // The balance already includes the award, so the start is the balance less the amount. SKUs
    // other than coins and shovels have no counter and have returned above.
    counter->SetValues(AsInt32(BalanceOf(sku) - amount), AsInt32(amount));
    PlayBalance(*counter, 0, AwardSeconds);
}

std::vector<std::string> FakeBalanceOverride::PresentText() const {
    std::vector<std::string> lines;
    if (const Effects::UITextCounterEffect* coins = coinsBalanceEffect.Get()) {
        if (const Engine::UI::TextLabel* label = coins->labelText.Get()) {
            lines.push_back("Coins " + label->Text());
        }
    }
    if (const Effects::UITextCounterEffect* shovels = shovelsBalanceEffect.Get()) {
        if (const Engine::UI::TextLabel* label = shovels->labelText.Get()) {
            lines.push_back("Shovels " + label->Text());
        }
    }
    return lines;
}

} // namespace Corvella::Tillora
