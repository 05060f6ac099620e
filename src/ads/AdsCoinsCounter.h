#pragma once

// The word game's on-screen coins counter as the ads' rewards hold it: paused while an interstitial's reward is
// added, so that it does not jump to the new balance, and resumed once the reward has flown in. The composition
// sets the game's counter (Set); without one, Pause and Resume do nothing. Main thread only.
//
//   AdsCoinsCounter::Pause();
//   ... add the reward ...
//   AdsCoinsCounter::Resume(true);

#include <memory>
#include <utility>

namespace Corvella::Tillora {

class IAdsCoinsCounter {
public:
    virtual ~IAdsCoinsCounter() = default;
    // Stops the counter following the balance.
    virtual void Pause() = 0;
    // Lets it follow again and shows the player's coins, counting up when animate is set.
    virtual void Resume(bool animate) = 0;
};

class AdsCoinsCounter final {
public:
    // The game's counter; null clears it.
    static void Set(std::shared_ptr<IAdsCoinsCounter> counter) { Slot() = std::move(counter); }
    static const std::shared_ptr<IAdsCoinsCounter>& Get() { return Slot(); }
    static void Pause() {
        if (const auto& counter = Slot()) {
            counter->Pause();
        }
    }
    static void Resume(bool animate) {
        if (const auto& counter = Slot()) {
            counter->Resume(animate);
        }
    }

private:
    static std::shared_ptr<IAdsCoinsCounter>& Slot() {
        static std::shared_ptr<IAdsCoinsCounter> counter;
        return counter;
    }
};

} // namespace Corvella::Tillora
