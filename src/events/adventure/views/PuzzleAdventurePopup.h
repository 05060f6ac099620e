#pragma once

// The adventure's main popup ("puzzle_adventure_main_popup", resources/layouts/puzzle_adventure_main_popup.json):
// the current campaign's picture under the numbered covers of the palette its piece count chooses, the row of up
// to three offered pieces with their price and their video button, the progress "{revealed}/{pieces}", the
// shovels, the reward's tooltip, the farm map and the collection. PuzzleAdventurePopupFlow keeps the rules; this
// draws them and plays the pieces' flights.
//
// An opening locks the screen; the piece flies to its cover (FlightSeconds), the cover goes, the freed slot is
// refilled, the piece's reward is presented with the "TaskCompleted" interstitial after it, and the locker is
// released 1 s later. After the last piece the popup hides (not cancelled) and the congratulation shows the
// picture. The opening of the last piece fills the bar to its end and shows its completed state; the popup hides
// then. Its parts are found by name under the popup's object when it shows (any may be missing):
//   Window/Close, Window/Picture (Image, and ImageLoader when the game gives images), Window/Palettes (one
//   PuzzlePallete per type), Window/Pieces (the PuzzleBottomPiece slots), Window/Progress (Slider) with Score,
//   Max and Completed (the bar's completed state), Window/Shovels/Value, Window/TooltipButton, Window/Tooltip with
//   Text, Window/FarmNavigation, Window/Collection, Blocker (full-screen button closing the tooltip), Locker, Tutorial
//   (with a Button).

#include "events/adventure/PuzzleAdventurePopupFlow.h"
#include "events/adventure/views/PuzzleProgressBar.h"

#include "ui/popups/IPopupData.h"
#include "ui/popups/PopupEventData.h"
#include "ui/popups/actions/PopupAction.h"
#include "ui/popups/framework/GenericPopup.h"

#include "framework/core/Event.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Tillora::Presentation {

// Loads a remote picture into the object's image (an ImageLoader added when it has none).
void LoadPicture(Engine::GameObject* picture, const std::string& url);

// The main popup's in-data: the funnel, and the piece to open at once (the placement's PuzzleAdventureInData).
class PuzzleAdventurePopupData final : public Popups::PopupData {
public:
    using PopupData::PopupData;
    PuzzleAdventureInData Open;
};

// Shows the main popup; the in-data found in the placement's arguments takes the funnel's data's place.
class PuzzleAdventureAction final : public Popups::PopupAction {
public:
    PuzzleAdventureAction(std::shared_ptr<Placement> placement, Popups::FunnelPtr funnel,
                          std::shared_ptr<PuzzleAdventureInData> inData);
};

// One cover of a palette (layout component "PuzzlePiece"; one is added to a cover that has none): the piece it
// covers (PieceID, a BottomPieceID) and its order number, which its label (a Label below it) shows as
// OrderID + 1. RevealPiece(true) hides the cover, RevealPiece(false) shows it.
class PuzzlePiece : public Engine::Behaviour {
public:
    std::int32_t PieceID() const noexcept { return id_; }
    void SetPieceID(std::int32_t id) noexcept { id_ = id; }
    std::int32_t OrderID() const noexcept { return orderId_; }
    void SetOrderID(std::int32_t orderId);
    void RevealPiece(bool state);
    // The cover's own, or one added.
    static PuzzlePiece& Of(Engine::GameObject& cover);

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

private:
    std::int32_t id_ = -1;
    std::int32_t orderId_ = 0;
};

// One palette: its covers are its children in layout order ("paletteType": 1 2x3, 2 3x3, 3 4x4, 4 4x5). A
// cover's label (a Label below it) shows its piece's ID.
class PuzzlePalleteView : public Engine::Behaviour {
public:
    PuzzlePalleteType type = PuzzlePalleteType::None;

    // Shows the covers the model shows, numbered.
    void Apply(const PuzzlePaletteModel& model);
    Engine::GameObject* Cover(std::int32_t position) const;

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);
};

// One offered piece: children Label (its ID), Price, Buy (Button), Video (Button) with Text, Icon (a video can
// play) and Loading (none ready), Reward (the reward look), FlyParticles (the flight's sparks), Locker (an input
// blocker over it). Its buttons raise BuyClicked and RVClicked with the piece shown, unless its locker or the
// screen's lock is held. Its video label and icons follow the ads every second while it shows
// (whether the video button shows is decided when it is filled).
class PuzzleBottomPiece : public Engine::Behaviour {
public:
    static constexpr const char* LoadingTextKey = "task.todoItem.loading";
    static constexpr const char* FreeTextKey = "task.todoItem.free";
    static constexpr float UpdateTimeoutSeconds = 1.0f;
    // After its flight it fades out on the cover; then it is back in its slot, the next piece fading in.
    static constexpr float SwitchSeconds = 0.5f;
    static constexpr float SwitchInSeconds = 0.25f;
    // A flight's arc takes this share of it, its sparks (the layout's FlyParticles, a few labelled shapes)
    // spreading and fading around the piece; the rest is the scale pop on the cover, swelling to ScalePeak before
    // it settles at the cover's size.
    static constexpr float ArcShare = 2.0f / 3.0f;
    static constexpr float ScalePeak = 1.15f;

    // Fills it with a piece, or empties and hides it (after its flight, once it has faded out on the cover).
    void Show(const std::optional<PieceData>& data, const PuzzleVideoState& video);
    const std::optional<PieceData>& Shown() const noexcept { return data_; }
    // The screen's lock as the piece mirrors it: its buttons read as disabled while it is held.
    void SetInputLocked(bool locked);
    // Its own locker: held while it flies, released when it shows its next piece and whenever it is enabled. The
    // screen's lock is apart from it, so enabling a piece while the screen is locked lets no press through.
    bool Locker() const noexcept { return locker_; }
    void SetLocker(bool locked);
    // The video label and icons of the piece shown, as the ads are now.
    void UpdateRvButtonState();
    // Flies on an arc onto the cover (shrinking to its size at the end) in `seconds`; filled again, it is back in
    // its slot at its own size.
    void Fly(Engine::GameObject& cover, float seconds);
    bool IsFlying() const;
    // The sparks of the flight (shown while it is on its arc), or none.
    Engine::GameObject* Particles() const;
    // The scale pop's factor at `t` (0..1) ending at `shrink`, the cover's size over the piece's.
    static float ScaleCurve(float t, float shrink);
    // Back in its slot at once, whole, its flight or its switch stopped.
    void PutBack();
    // The video state of a piece as the ads are now, in the player's language.
    static PuzzleVideoState VideoStateOf(const PieceData& data);

    Event<const PieceData&>& BuyClicked() noexcept { return buy_; }
    Event<const PieceData&>& RVClicked() noexcept { return rv_; }

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Wire();
    bool AcceptsPress() const noexcept { return !locker_ && !screenLocked_; }
    void RefreshInput();
    void Draw(const std::optional<PieceData>& data, const PuzzleVideoState& video);
    void DrawVideo(const PuzzleVideoState& video);
    void StartParticles(float seconds);
    void StopParticles();

    std::optional<PieceData> data_;
    float updateTimer_ = 0;
    // Its place in the slot while it flies.
    std::optional<std::pair<Engine::Vector2, Engine::Vector3>> home_;
    Engine::Tween flight_;
    Engine::Tween switching_;
    Engine::Tween fade_;
    std::vector<Engine::Tween> sparks_;
    // The sparks' places in the layout, where they spread to.
    std::vector<Engine::Vector2> sparkHomes_;
    Event<const PieceData&> buy_;
    Event<const PieceData&> rv_;
    EventSubscription buyClick_;
    EventSubscription rvClick_;
    bool wired_ = false;
    bool locker_ = false;
    bool screenLocked_ = false;
};

class PuzzleAdventurePopup : public Popups::GenericPopup<PuzzleAdventurePopupData, Popups::DummyPopupData> {
public:
    static constexpr const char* MainTutorial = "puzzle_adventure_main";
    static constexpr float FlightSeconds = 0.5f;
    static constexpr float LockerReleaseSeconds = 1.0f;
    // An opening moves the bar to its new count, and counts the score up to it, in this time.
    static constexpr float ProgressSeconds = PuzzleProgressBar::MoveSeconds;

    PuzzleAdventurePopup() = default;
    PuzzleAdventurePopup(const PuzzleAdventurePopup& other) : GenericPopup(other) {}

    // H: opens the piece (shovels, or none when earned by videos); its flight starts when it opened.
    void OpenPuzzlePiece(const PieceData& data, bool isVideoRewarded);

    const PuzzleAdventurePopupFlow* Flow() const noexcept { return flow_.get(); }
    PuzzlePalleteView* CurrentPalette() const noexcept { return currentPalette_; }
    const std::vector<PuzzleBottomPiece*>& BottomPieces() const noexcept { return pieces_; }
    bool IsLocked() const;
    // The pieces in flight, by BottomPieceID.
    std::vector<std::int32_t> Flying() const;

    // The progress bar: at once, moving from current to `to` (the score counting along), back to 0, or its
    // completion (autoFill: filled to its end first; then its completed state, and ProgressCompleted raised
    // PuzzleProgressBar::CompletedSeconds later, or as the popup goes when it goes before).
    void SetupProgressStateInstantly(std::int32_t maxValue, std::int32_t currentValue);
    void SetupProgressStateAnimated(std::int32_t maxValue, std::int32_t currentValue, std::int32_t toValue,
                                    std::function<void()> onAnimated = {});
    void ResetProgressStateAnimated(std::function<void()> onAnimated = {});
    void PlayBarCompleted(bool autoFill);
    void SetScoreValues(std::int32_t currentValue, std::int32_t maxValue);
    void SetupShovelsValue(std::int64_t value);
    const PuzzleProgressBar& ProgressBar() const noexcept { return progress_; }

    // What the farm map button opens "farm_navigation" with: Name "farm_navigation", not in-app, TriggerPlace
    // "FarmNavigationButton", Trigger "icon_clicked".
    static Popups::PopupEventDataPtr FarmNavigationEventData();

    Event<>& LastPieceCollected() noexcept { return lastPieceCollected_; }
    Event<>& ProgressCompleted() noexcept { return progressCompleted_; }

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnShowing(std::shared_ptr<PuzzleAdventurePopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;
    void Update() override;

private:
    struct Flight {
        std::int32_t BottomPieceID = -1;
        float Left = 0;
    };
    Engine::GameObject* Part(const char* path) const;
    template <typename T> T* PartOf(const char* path) const {
        Engine::GameObject* object = Part(path);
        return object != nullptr ? object->GetComponent<T>() : nullptr;
    }
    void SetUpPuzzle();
    void DrawRow();
    void DrawProgress();
    // The progress drawn at its new count, the bar and the score moving there from the count before the opening;
    // the last piece's opening completes the bar.
    void AnimateProgress();
    void BindProgress();
    void SetLocked(bool locked);
    void FlightEnded(std::int32_t bottomPieceId);
    // The offered piece showing that BottomPieceID flies onto its cover.
    void StartFlight(std::int32_t bottomPieceId);
    void WatchVideo(const PieceData& data);
    void ShowTooltip(bool shown);

    std::unique_ptr<PuzzleAdventurePopupFlow> flow_;
    std::shared_ptr<const Funnel> funnel_;
    PuzzlePalleteView* currentPalette_ = nullptr;
    std::vector<PuzzleBottomPiece*> pieces_;
    std::vector<EventSubscription> subscriptions_;
    std::vector<Flight> flights_;
    // Below 0: no release waiting.
    float lockerReleaseIn_ = -1;
    // Set while a flight ends: the flow's release waits a second.
    bool inFlightEnd_ = false;
    PuzzleProgressBar progress_;
    // The last piece flew while the bar was still filling: the congratulation waits for its completed state.
    std::function<void()> afterBarCompleted_;
    Event<> lastPieceCollected_;
    Event<> progressCompleted_;
};

} // namespace Corvella::Tillora::Presentation
