#pragma once

// The wild cards' small views: when the receiver on the album shows its claim button and when, after the claim, the
// card is back on the bar; the tutorial's sample bar; an amount of duplicate currency. None of them changes game
// state: the album collects the card before any of this plays, and the collection popup applies it.
//
// The views' "in" and "out" clips are named animator states over tweens: "out" shrinks the view to nothing over the
// clip's whole frames, then the view deactivates itself (at once without tweens).

#include "challenges/collections/views/CollectionsViewParts.h"

#include "backend/images/IImageLoader.h"
#include "framework/common/IntProgress.h"
#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct WildCardReceiverTiming {
    static constexpr float FlySeconds = 0.5f;
    static constexpr float InClipFrames = 30;
    static constexpr float OutClipFrames = 45;
    static constexpr float FramesPerSecond = 60;

    // After the receiver is shown: the "in" clip at 0.9 × the flight, the claim button after the clip.
    float InClipStart = 0;
    float ClaimShown = 0;
    // After the claim: the card leaves at 0.9 × the "out" clip, is back on the bar after the clip and the flight.
    float CardLeaves = 0;
    float Received = 0;

    static WildCardReceiverTiming For(float flySeconds = FlySeconds, float inClipFrames = InClipFrames,
                                      float outClipFrames = OutClipFrames);
};

struct WildCardViews {
    // The tutorial's sample bar.
    static constexpr IntProgress TutorialSample{3, 4};
    // "5" for one, "3x5" for three.
    static std::string AmountText(std::int32_t value, std::int32_t count);
};

// A view that closes through its "out" clip. Open() shows it again (a close under way ends).
class WildCardClosingView : public Engine::Behaviour {
public:
    static constexpr const char* OutClip = "out";
    static constexpr float DefaultOutFrames = 15;

    WildCardClosingView() = default;
    WildCardClosingView(const WildCardClosingView& other) : Behaviour(other), outFrames_(other.outFrames_) {}

    void SetOutFrames(float frames) noexcept { outFrames_ = frames; }
    // The "out" clip's whole frames at 60 frames per second.
    float OutSeconds() const;
    void Open();
    void CloseView();
    bool Closing() const noexcept { return closing_; }

protected:
    // The buttons, once per view; they live as long as the view.
    std::vector<EventSubscription> wired_;

private:
    CollectionsDelayedCalls<WildCardClosingView> later_;
    float outFrames_ = DefaultOutFrames;
    bool closing_ = false;
};

// The use-wild-card view: Use raises UseButtonClicked and then closes, Back closes. Parts: Use, Back.
class UseWildCardView final : public WildCardClosingView {
public:
    UseWildCardView() = default;
    UseWildCardView(const UseWildCardView& other) : WildCardClosingView(other) {}

    Event<> UseButtonClicked;
    // Wires the buttons (once).
    void Wire();
};

// The wild-card rules with their sample bar (3/4). Parts: Back, Fill (slider), Value, Max.
class WildCardTutorialView final : public WildCardClosingView {
public:
    WildCardTutorialView() = default;
    WildCardTutorialView(const WildCardTutorialView& other) : WildCardClosingView(other) {}

    // Wires Back and shows the sample (once).
    void Wire();
    void SetProgress(IntProgress progress);
};

// The receiver of a wild card the bar has earned: the card flies from the bar into the receiver growing to the
// receiver's scale, "in" plays and the claim button follows; the claim plays "out", the card flies back to the bar
// and WildCardReceived is raised as the view deactivates. The info button puts the card back at once, deactivates
// the view and raises InfoButtonClicked, then WildCardReceived. Parts: Card, Claim, Info; `BarAnchor` (an object
// elsewhere) is where the card comes from and goes back to.
class CollectionsWildCardReceiverView final : public Engine::Behaviour {
public:
    static constexpr const char* InClip = "in";
    static constexpr const char* OutClip = "out";
    static constexpr float ReactionSeconds = 0.4f;

    CollectionsWildCardReceiverView() = default;
    CollectionsWildCardReceiverView(const CollectionsWildCardReceiverView& other)
        : Behaviour(other), BarAnchor(other.BarAnchor), ReceiverScale(other.ReceiverScale) {}

    Event<> WildCardReceived;
    Event<> InfoButtonClicked;
    Engine::ObjectPtr<Engine::GameObject> BarAnchor;
    Engine::Vector3 ReceiverScale{1.6f, 1.6f, 1.6f};

    // Wires Claim and Info and takes the card's resting scale and place (once).
    void Wire();
    void PlayWildCardReceiver();
    void ClaimWildCard();
    // The state the last clip left: "" (none), "in" or "out".
    const std::string& State() const noexcept { return state_; }

private:
    void OnInfo();
    void PutCardBack();
    Engine::GameObject* Card() const;

    CollectionsDelayedCalls<CollectionsWildCardReceiverView> later_;
    std::vector<EventSubscription> wired_;
    Engine::Vector3 startScale_{1, 1, 1};
    Engine::Vector3 restPosition_{0, 0, 0};
    std::string state_;
    bool claiming_ = false;
};

// A wild card turning into the chosen item's copy on the collection popup: the dark background fades in, the card
// pops in at the middle and turns (its width to nothing) after 1 s; then the sparks and the item's picture pop in,
// the background fades away and the picture flies onto the item (1 s wait, 0.5 s flight), shrinks away, and
// WildCardApplied(item) is raised 2.9 s after the start. Parts: its own Image (the background), Card, Item, Sparks.
// It presents only: the card was spent and the copy added before it plays.
class ApplyWildCardToCollectionView final : public Engine::Behaviour {
public:
    static constexpr float BetweenSeconds = 1.0f;
    static constexpr float FlySeconds = 0.5f;
    static constexpr float ShrinkSeconds = 0.24f;
    static constexpr float TotalSeconds = BetweenSeconds + 0.16f + BetweenSeconds + FlySeconds + ShrinkSeconds;

    ApplyWildCardToCollectionView() = default;
    ApplyWildCardToCollectionView(const ApplyWildCardToCollectionView& other) : Behaviour(other) {}

    Event<Engine::GameObject*> WildCardApplied;
    // `item`: the item's view (its Image gives the picture); the view must be active.
    void PlayApplyWildCardAnimation(Engine::GameObject& item);
    bool Playing() const noexcept { return playing_; }
    void Stop();

private:
    CollectionsDelayedCalls<ApplyWildCardToCollectionView> later_;
    bool playing_ = false;
};

// An amount of duplicate currency with its icon. Parts: Amount (label), Icon (image).
struct WildCardCurrencyItem {
    static void SetAmountText(Engine::GameObject& item, std::int32_t value, std::int32_t count);
    static void SetItemIconUrl(Engine::GameObject& item, const std::string& url,
                               const std::shared_ptr<Assets::IImageLoader>& images);
};

} // namespace Corvella::Tillora
