#pragma once

// The lives that gate the start of a word level: a count with basic and extra slots, one life regenerated per
// refill period, timed unlimited lives, all kept in the engine's stored preferences under five "lm_" keys.
//
// In this configuration the gate is open: the logic answers that lives are unlimited, that none can be lost,
// refilled or added, and shows "∞". The counting, regeneration and unlimited-time machinery still runs whenever
// its inputs change (awards of the lives SKUs, story and debug commands).
//
// Times are seconds since 1970-01-01 UTC as doubles, taken from the engine runtime's clock and stored as the
// shortest text that reads back to the same double; "0" means no timer. Two repeating checks (at once, then
// every second of game time while the component is active) move the regeneration and end the unlimited time;
// each stops itself. A stored value that does not read as a finite number counts as no time.
//
// A scene component on the main thread. From Start to its destruction it follows the inventory's awards of the
// lives SKUs.

#include "player/state/PlayerInventory.h"

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Routine.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Assets::Heartwell::Scripts {

class LivesManagerLogic : public Corvella::Engine::Behaviour {
public:
    static constexpr const char* ID_CURRENT_LIVES = "lm_current_lives";
    static constexpr const char* ID_REGENERATION_TIMESTAMP = "lm_reset_timestamp";
    static constexpr const char* ID_UNLIMITED_TIMESTAMP = "lm_unlimited_timestamp";
    static constexpr const char* ID_EXTRA_LIVE_SLOTS = "lm_extra_slots";
    static constexpr const char* ID_FIRST_TIME = "lm_first_time";
    // What the counter shows while lives are unlimited.
    static constexpr const char* UnlimitedLivesText = "\u221E";

    // Raised after every assignment of CurrentLives.
    static Corvella::Event<>& CurrentLivesChanged();

    LivesManagerLogic() = default;
    // Copies the scene set-up; the copy keeps its own count, timers and inventory subscription.
    LivesManagerLogic(const LivesManagerLogic& other);

    // Scene set-up.
    std::int32_t mBASIC_LIFE_SLOTS = 3;
    std::int32_t mREFILL_LIFE_SECONDS = 1800;
    std::int32_t mMAX_EXTRA_LIFE_SLOTS = 2;
    std::string mTEXT_FULL_LIVES = "Full";
    std::string mTEXT_HOURS_LEFT = "hrs";
    // When set, canPlay answers false.
    bool fakeZeroLives = false;

    std::int32_t BASIC_LIFE_SLOTS() const { return mBASIC_LIFE_SLOTS; }
    std::int32_t REFILL_LIFE_SECONDS() const { return mREFILL_LIFE_SECONDS; }
    std::int32_t MAX_EXTRA_LIFE_SLOTS() const { return mMAX_EXTRA_LIFE_SLOTS; }
    const std::string& TEXT_FULL_LIVES() const { return mTEXT_FULL_LIVES; }
    const std::string& TEXT_HOURS_LEFT() const { return mTEXT_HOURS_LEFT; }

    std::int32_t CurrentLives() const { return currentLives_; }
    void SetCurrentLives(std::int32_t value);
    std::int32_t ExtraLives() const { return extraLives_; }
    bool IsInited() const { return isInited_; }
    // The cached "lm_reset_timestamp" and "lm_unlimited_timestamp".
    const std::string& RegenerationTimestamp() const { return regenerationTimestamp_; }
    const std::string& UnlimitedTimestamp() const { return unlimitedTimestamp_; }

    // The inventory whose awards of Lives, RefillLives and LivesUnlimited it follows (from Start on).
    void SetInventory(std::weak_ptr<Corvella::Tillora::PlayerInventory> inventory) {
        inventory_ = std::move(inventory);
    }

    // --- the open gate: fixed answers ---
    bool canLooseLife() const { return false; }
    bool IsUnlimitedLives() const { return true; }
    bool canRefillLives() const { return false; }
    bool canGetUnlimitedLives() const { return false; }
    bool CanAddLives() const { return false; }
    std::string GetCurrentLivesMsg() const { return UnlimitedLivesText; }

    // --- set-up ---
    // The first-time set-up when "lm_first_time" reads 0; the count, the extra slots (at most the maximum) and
    // both timestamps from the preferences, the count lowered to the capacity; the regeneration check when
    // below capacity and the unlimited check always.
    void Init();
    void Reinit() { Init(); }
    // Runs Init first when needed.
    bool canPlay();
    // Takes no life: the word game does not use lives.
    void looseOneLife();

    // --- the count ---
    // Capacity: basic slots plus extra slots.
    std::int32_t getMaxNumberOfLives() const { return mBASIC_LIFE_SLOTS + extraLives_; }
    bool IsFull() const { return currentLives_ == getMaxNumberOfLives(); }
    // One life up (not beyond the capacity) or down (not below 0), stored and saved; with resetTimer the next
    // life is due a refill period from now while the count is below capacity.
    void refillOneLife(bool add, bool resetTimer);
    void refillAllLives();
    // |livesToAdd| lives up (positive) or down (negative), each with the timer reset.
    void refillXLives(std::int64_t livesToAdd);
    bool canGetExtraLifeSlot() const { return extraLives_ < mMAX_EXTRA_LIFE_SLOTS; }
    void getExtraLifeSlot();

    // --- regeneration ---
    void setLifeRegenerationTimer();
    // Seconds to the next life, never below 0.
    double getRefillSecondsLeft();
    // Seconds until full: 0 when full, else the seconds to the next life plus a period per further life.
    double getFullRefillSecondsLeft();
    // One pass of the regeneration check: overdue lives added (one per period, at most the capacity), the rest
    // of the period carried over; at capacity the check stops and the timer is cleared.
    void checkRegenerationTime();
    bool IsRegenerationCheckRunning() const { return regenerationCheck_.wanted; }

    // --- unlimited lives ---
    void SetUnlimitedLivesForUser(std::int32_t minutes, bool autoRefill);
    // The end becomes now + minutes plus what was still left.
    void setUnlimitedTimer(std::int32_t minutes, bool autoRefill);
    // May be negative once the time has run out; 0 without a timer.
    double getUnlimitedSecondsLeft() const;
    // The unlimited time left in the shared timer form ("0m 0s" when none is left).
    std::string GetTimeLeftMsg() const;
    // One pass of the unlimited check: a run-out time is cleared and the check stops.
    void checkUnlimitedTime();
    bool IsUnlimitedCheckRunning() const { return unlimitedCheck_.wanted; }
    // Around an advert: the unlimited time is lengthened by the real time the advert took.
    void FreezeUnlimitedLivesTimers();
    void UnfreezeUnlimitedLivesTimers();

    // Deletes every stored preference of the application (not only the lives'), saves, and runs Init.
    void reset();

    // The inventory's award of an item: a positive amount of Lives adds that many lives, of RefillLives fills
    // them up, of LivesUnlimited adds that many minutes of unlimited lives (with a refill). Anything else,
    // and a negative amount, changes nothing.
    void OnSkuChanged(Corvella::Tillora::PlayerInventory& sender,
                      const Corvella::Tillora::SkuItemAwardedEventArgs& args);

    // Seconds since the epoch, now.
    double getCurrentTimeInSeconds() const;

protected:
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    struct RepeatingCheck {
        bool wanted = false;
        Corvella::Engine::Coroutine routine;
    };
    using Check = void (LivesManagerLogic::*)();

    void firstTimeInit();
    // The next-life time minus now; a time further ahead than the refill period is cut back to now + period.
    double getRefillSecondsLeftInternal();
    std::int32_t RefillPeriod() const;
    void StartCheck(RepeatingCheck& check, Check pass);
    Corvella::Engine::Routine Repeat(RepeatingCheck* check, Check pass);
    void WriteRegenerationTimestamp(double time, bool save);
    void WriteUnlimitedTimestamp(double time, bool save);

    static std::string FormatTime(double seconds);
    static std::optional<double> ParseTime(std::string_view text);

    std::int32_t currentLives_ = 0;
    std::int32_t extraLives_ = 0;
    std::string regenerationTimestamp_;
    std::string unlimitedTimestamp_;
    // Engine real time when an advert froze the unlimited time; -1 while nothing is frozen.
    float freezedAtTime_ = -1.0f;
    bool isInited_ = false;
    RepeatingCheck regenerationCheck_;
    RepeatingCheck unlimitedCheck_;
    std::weak_ptr<Corvella::Tillora::PlayerInventory> inventory_;
    Corvella::EventSubscription skuChanged_;
};

} // namespace Assets::Heartwell::Scripts
