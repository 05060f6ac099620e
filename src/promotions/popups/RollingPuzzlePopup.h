#pragma once

// The rolling puzzle popup (`rolling_puzzle_popup`, 211) over RollingPuzzleRow: the time left ("Finished" once it
// has run out) refreshed each second, the row of items (RollingPuzzlePopupItemView), and the inventory's
// out-of-coins event giving the buttons back while it shows. Without offers it hides at once as cancelled.
//
// Layout components: "RollingPuzzlePopup" (besides the shared popup members) with `_timerText`, `_items` (list of
// paths to the items in row order) and `_itemPlacements` (their places' anchors); "RollingPuzzlePopupItemView" with
// `_rewardText`, `_buyButton`,
// `_hardFreeButtonText`, `_softButtonText`, `_rvButtonText`, `_locker`, `_coinIcon`, `_rvIcon` (each optional);
// template resources/layouts/rolling_puzzle_popup.json. Main thread only.

#include "promotions/popups/RollingPuzzleRow.h"
#include "promotions/rolling/RollingPuzzleAction.h"

#include "ui/popups/framework/GenericPopup.h"

#include "framework/core/Event.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UIBehaviour.h"
#include "platform/ui/UILayoutLoader.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// What the popup takes from the game, set by its installer.
struct RollingPuzzlePopupServices {
    std::function<std::shared_ptr<Rolling::RollingPuzzleFeature>()> Feature;
    // A rewarded video can show for "RollingPuzzle", and the video of a press (see RollingPuzzleRowServices).
    std::function<bool()> CanShowVideo;
    std::function<void(std::shared_ptr<const Funnel>, std::function<void()> rewarded, std::function<void()> skipped)>
        ShowVideo;
    // Subscribes to the inventory's out-of-coins event, which gives the buttons back while the popup shows.
    std::function<EventSubscription(std::function<void()> handler)> SubscribeOutOfCoins;
    std::function<std::string(std::chrono::seconds)> TimerText;
    // The waits of the row; none: the timer queue's.
    std::function<Task<>(std::chrono::milliseconds, CancellationToken)> Delay;

    static RollingPuzzlePopupServices& Current();
};

class RollingPuzzlePopupItemView : public Engine::UI::UIBehaviour, public IRollingPuzzleItem {
public:
    RollingPuzzlePopupItemView() = default;
    RollingPuzzlePopupItemView(const RollingPuzzlePopupItemView& other);

    Engine::ObjectPtr<Engine::UI::TextLabel> _rewardText;
    Engine::ObjectPtr<Engine::UI::Button> _buyButton;
    Engine::ObjectPtr<Engine::UI::TextLabel> _hardFreeButtonText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _softButtonText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _rvButtonText;
    Engine::ObjectPtr<Engine::GameObject> _locker;
    Engine::ObjectPtr<Engine::GameObject> _coinIcon;
    Engine::ObjectPtr<Engine::GameObject> _rvIcon;

    void Setup(const Rolling::RollingPuzzleOffer& offer, bool useFallback) override;
    void SetUnlocked(bool unlocked) override;
    void SetButtonActive(bool active) override;
    void Play(const std::string& clip) override;
    void PlayReward() override;

    // Raised by the buy button.
    Event<>& Pressed() { return pressed_; }
    // A press as the buy button makes it.
    void Press();
    // The reward and the button as the player reads them: "50 Coins [Free]", "2 Hammer locked [$2.99]".
    std::string Text() const;
    const std::vector<std::string>& Clips() const noexcept { return clips_; }

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnDestroy() override;

private:
    void Bind();
    Engine::UI::TextLabel* ShownText() const;

    Event<> pressed_;
    bool bound_ = false;
    bool unlocked_ = false;
    bool active_ = false;
    std::string reward_;
    std::vector<std::string> clips_;
};

class RollingPuzzlePopup final : public Popups::GenericPopup<Rolling::RollingPuzzlePopupInData, Popups::PopupData> {
public:
    static constexpr const char* LayoutKey = "rolling_puzzle_popup";

    RollingPuzzlePopup() = default;
    RollingPuzzlePopup(const RollingPuzzlePopup& other);

    Engine::ObjectPtr<Engine::UI::TextLabel> _timerText;
    std::vector<Engine::ObjectPtr<RollingPuzzlePopupItemView>> _items;
    // The anchors of the row's places, one per item in the same order: after a roll each item goes under the anchor
    // of its new place.
    std::vector<Engine::ObjectPtr<Engine::GameObject>> _itemPlacements;

    // The item now at that place of the row, as the player reads it, and a press on it.
    std::string ItemText(std::size_t place) const;
    void Press(std::size_t place);
    std::string TimerText() const;
    const std::shared_ptr<RollingPuzzleRow>& Row() const noexcept { return row_; }

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<Rolling::RollingPuzzlePopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;

private:
    void UpdateTimer();
    RollingPuzzlePopupItemView* ItemAt(std::size_t place) const;

    std::shared_ptr<RollingPuzzleRow> row_;
    std::shared_ptr<Rolling::RollingPuzzleCampaign> campaign_;
    std::vector<EventSubscription> pressed_;
    std::optional<EventSubscription> outOfCoins_;
    float timerIn_ = 0;
};

} // namespace Corvella::Tillora
