#pragma once

// The duplicate currency's tutorial on the album: ShowTutorial locks the input and shows "x{n}"; after 0.3 s the
// currency (Mover, with the currency's icon) grows in (0.66 s) and flies onto the wild-card bar (0.4 s wait, 0.3 s
// flight); as it lands FlyItemEnd is raised (the album then fills its bar), the currency shrinks away (0.2 s), the
// button reacts (0.44 s), the bar is raised above the tutorial and the hand comes in: the view fades to full (0.5
// s), the input is freed, the hand fades in (0.5 s). The button, only while the tutorial runs, fades the view and
// the hand out (0.16 s), puts the bar back and hides the view.
//
// Parts: Value (label), Button, Mover (image), Hand, Locker, the view's own CanvasGroup; `Bar` (elsewhere) is the
// duplicates bar, raised through its Canvas when it has one, and the flight's end. Missing parts are skipped.

#include "challenges/collections/views/CollectionsViewParts.h"

#include "backend/images/IImageLoader.h"
#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

class CollectionsAlbumDoubleCurrencyTutorialView final : public Engine::Behaviour {
public:
    static constexpr float FlyDelaySeconds = 0.3f;
    static constexpr float GrowSeconds = 0.66f;
    static constexpr float FlyWaitSeconds = 0.4f;
    static constexpr float FlySeconds = 0.3f;
    static constexpr float LandedSeconds = FlyDelaySeconds + GrowSeconds + FlyWaitSeconds + FlySeconds;
    static constexpr float ShrinkSeconds = 0.2f;
    static constexpr float ButtonReactionSeconds = 0.44f;
    static constexpr float FadeInSeconds = 0.5f;
    static constexpr float FadeOutSeconds = 0.16f;
    static constexpr std::int32_t RaisedSortingOrder = 450;

    CollectionsAlbumDoubleCurrencyTutorialView() = default;
    CollectionsAlbumDoubleCurrencyTutorialView(const CollectionsAlbumDoubleCurrencyTutorialView& other)
        : Behaviour(other), Bar(other.Bar) {}

    Event<> FlyItemEnd;
    Engine::ObjectPtr<Engine::GameObject> Bar;

    // Wires the button (once).
    void Wire();
    // `images`: the loader of the currency's icon (none: the mover keeps its picture and still flies).
    void ShowTutorial(const std::string& currencyIconUrl, std::int32_t currencyValue,
                      const std::shared_ptr<Assets::IImageLoader>& images);
    bool IsTutorial() const noexcept { return tutorial_; }
    // Ends what runs and hides the view at once (the album hiding).
    void Stop();

private:
    void Landed();
    void OnButton();
    void PutBarBack();

    CollectionsDelayedCalls<CollectionsAlbumDoubleCurrencyTutorialView> later_;
    std::vector<EventSubscription> wired_;
    Engine::Vector3 moverRest_{0, 0, 0};
    bool restTaken_ = false;
    bool tutorial_ = false;
    bool barRaised_ = false;
    bool barOverride_ = false;
    std::int32_t barOrder_ = 0;
};

} // namespace Corvella::Tillora
