#pragma once

// The puzzle collection's walls ("puzzle_adventure_collection_popup", opened by the placement
// "PuzzleAdventureCollection" from the lobby's collection button and the main popup's): one page per qualifying
// wall (PuzzleCollectionPages), its name on its colour, the finished pictures over the wall's size, and one frame
// per adventure campaign of the wall: a finished picture opens the viewer ("Collected at {0}" with its date), the
// current picture returns to the main popup (or opens it), a locked frame shows the tooltip telling it is locked
// (hidden again when a page turns). The back and next arrows turn the pages; the dots and their marker follow. The
// tooltip button shows the current wall's reward until the tooltip is tapped. The tutorial
// "puzzle_adventure_collection" shows once.
//
// Exactly once: drawing a finished wall for the first time pays its reward through the collection feature
// (TryCompleteWall: the reward and the wall's completion in one save) and only then opens the congratulation
// popup, which presents that reward; a later drawing pays nothing.
//
// Layout component "PuzzleCollectionView": _wallLabel, _scoreText, _scoreTextMax, _frameViewerCollectedText
// (labels), _mainProgressBar (Slider: the wall's finished pictures over its size), _wallImage (Image, the wall
// that slides in from the side a page turns to), _scrollBack, _scrollNext, _frameViewerClose, _infoButton (buttons),
// _dots (the three dots "Dot0".."Dot2" and the marker "Marker" below it), _frames (its children are the frames in wall
// order, each a PuzzleCollectionWallFrame, one added where the layout has none; a frame's FrameID is its index
// there unless the layout gives one), _frameViewer (with "Picture"), _frameViewerSlots (its
// children are the viewer's slots in frame order, each with its "Picture" (Image): the slot of the finished
// frame shown in the viewer takes that frame's picture, the others hide), _tutorial (a PuzzleCollectionTutorial,
// one added when it has none), _lockerTooltip
// (objects), _tooltipButton (button), _prizeTooltip (a button with its label "Text"), _screenLocker (a full-screen
// object that takes the presses while a page turns or a frame flies). The viewer and the locked tooltip fade
// through their CanvasGroup (one is added when the layout has none).

#include "events/adventure/PuzzleCollectionPages.h"
#include "events/adventure/views/PuzzleCollectionTutorial.h"
#include "events/adventure/views/PuzzleCollectionWallFrame.h"
#include "events/adventure/views/PuzzleProgressBar.h"

#include "placements/Placement.h"
#include "ui/popups/IPopupData.h"
#include "ui/popups/actions/PopupAction.h"
#include "ui/popups/framework/GenericPopup.h"

#include "framework/core/Event.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UILayoutLoader.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {

class PuzzleAdventureCollectionAction final : public Popups::PopupAction {
public:
    PuzzleAdventureCollectionAction(std::shared_ptr<Placement> placement, Popups::FunnelPtr funnel);
};

class PuzzleCollectionView : public Popups::GenericPopup<Popups::PopupData, Popups::DummyPopupData> {
public:
    static constexpr const char* TutorialKey = "puzzle_adventure_collection";
    static constexpr const char* CollectedKey = "puzzle_collection.main_screen.collected";
    static constexpr const char* CollectedDefault = "Collected at {0}";

    PuzzleCollectionView() = default;
    PuzzleCollectionView(const PuzzleCollectionView& other);

    Engine::ObjectPtr<Engine::UI::TextLabel> _wallLabel;
    Engine::ObjectPtr<Engine::UI::TextLabel> _scoreText;
    Engine::ObjectPtr<Engine::UI::TextLabel> _scoreTextMax;
    Engine::ObjectPtr<Engine::UI::TextLabel> _frameViewerCollectedText;
    Engine::ObjectPtr<Engine::UI::Slider> _mainProgressBar;
    Engine::ObjectPtr<Engine::UI::Image> _wallImage;
    Engine::ObjectPtr<Engine::UI::Button> _scrollBack;
    Engine::ObjectPtr<Engine::UI::Button> _scrollNext;
    Engine::ObjectPtr<Engine::UI::Button> _frameViewerClose;
    Engine::ObjectPtr<Engine::UI::Button> _infoButton;
    Engine::ObjectPtr<Engine::GameObject> _dots;
    Engine::ObjectPtr<Engine::GameObject> _frames;
    Engine::ObjectPtr<Engine::GameObject> _frameViewer;
    Engine::ObjectPtr<Engine::GameObject> _frameViewerSlots;
    Engine::ObjectPtr<Engine::GameObject> _tutorial;
    Engine::ObjectPtr<Engine::GameObject> _lockerTooltip;
    Engine::ObjectPtr<Engine::UI::Button> _tooltipButton;
    Engine::ObjectPtr<Engine::UI::Button> _prizeTooltip;
    Engine::ObjectPtr<Engine::GameObject> _screenLocker;

    // The page turn's motions: the wall's colour turns to the new wall's after a while, the marker fades in at its
    // new dot, and the screen takes no press until the turn is over. The tutorial overlay fades out before it goes.
    static constexpr float WallColorDelay = 0.5f;
    static constexpr float WallColorDuration = 1.2f;
    static constexpr float MarkerFadeDuration = 0.33f;
    static constexpr float PageTurnLock = 1.0f;
    // A page turn slides the wall in from the side it turned to (from the right towards the next wall).
    static constexpr float PageSlideDistance = 160.0f;
    static constexpr float PageSlideDuration = 0.5f;
    static constexpr float TutorialOutDuration = PuzzleCollectionTutorial::OutDuration;
    static constexpr float TutorialInDuration = PuzzleCollectionTutorial::InDuration;
    // Each drawing fades the arrows in (a wall to go to) or out.
    static constexpr float ArrowFadeDuration = 0.33f;
    // Every drawing after the view's first shifts each frame in from the side the page turned to, after a wait
    // of its own drawn from the game's random source in [0, ShiftDelayLimit).
    static constexpr float ShiftDelayLimit = 0.24f;
    static constexpr float ShiftDuration = PuzzleCollectionWallFrame::ShiftDuration;
    static constexpr float ShiftDistance = PuzzleCollectionWallFrame::ShiftDistance;
    // A finished frame flies out onto the viewer's picture ("fly_out"), and back ("fly_in") once the viewer has
    // faded out.
    static constexpr float FrameFlyDuration = PuzzleCollectionWallFrame::FlyDuration;
    static constexpr float ViewerOutDuration = 0.3f;
    // The locked tooltip wakes (shown transparent) for a moment as the view shows; a locked frame shakes and the
    // tooltip fades in.
    static constexpr float LockerAwake = 0.1f;
    static constexpr float LockerShowDuration = 0.25f;
    static constexpr const char* ViewerSpriteMissing = "FrameViewer Sprite not loded yet by ImageLoader!";

    // The pages while the view shows (none before).
    const std::optional<PuzzleCollectionPages>& Pages() const noexcept { return pages_; }
    const CollectionWallViewData& CurrentWallData() const noexcept { return wallData_; }
    // The finished frame on its way to the viewer, in it, or on its way back.
    const std::optional<WallFrame>& ViewerFrame() const noexcept { return viewerFrame_; }
    // The waits of the frames' last shift, in wall order (one per frame shown).
    const std::vector<float>& ShiftDelays() const noexcept { return shiftDelays_; }
    Engine::GameObject* Frame(std::int32_t position) const;
    PuzzleCollectionWallFrame* WallFrameAt(std::int32_t position) const;
    PuzzleCollectionTutorial* Tutorial() const;
    // The viewer's slot of a frame position (its picture), or none.
    Engine::UI::Image* ViewerSlot(std::int32_t position) const;
    const PuzzleProgressBar& ProgressBar() const noexcept { return progress_; }

    // The wall's progress bar (as the main popup's; its completion shows no state and raises nothing).
    void SetupProgressStateInstantly(std::int32_t maxValue, std::int32_t currentValue);
    void SetupProgressStateAnimated(std::int32_t maxValue, std::int32_t currentValue, std::int32_t toValue,
                                    std::function<void()> onAnimated = {});
    void ResetProgressStateAnimated(std::function<void()> onAnimated = {});
    void PlayBarCompleted(bool autoFill);
    void SetScoreValues(std::int32_t currentValue, std::int32_t maxValue);

    // Raised by each drawing with the wall's id; InitializeWallData, bound to it while the view shows, fills the
    // wall's data from it (and pays a finished wall not yet paid).
    Event<std::int32_t>& DrawWallData() noexcept { return drawWallData_; }
    void InitializeWallData(std::int32_t wallId);
    // Two ints about a frame; never raised here.
    Event<std::int32_t, std::int32_t>& FrameClick() noexcept { return frameClick_; }

    void ScrollNext();
    void ScrollPrevius();
    // The tutorial overlay fades in (the info button, and once by itself); its continue fades it out and it goes.
    void ShowTutorial();
    void CloseTutorial();
    bool ScreenLocked() const;
    void FrameDataClick(std::int32_t frameId);
    // The viewer with a finished picture (at once, the frame staying where it is), or closed: with a frame that
    // flew out, the viewer fades out and the frame flies back before the viewer goes.
    void ShowFrameViewer(bool show, const WallFrame* frame);
    // The current wall's reward, shown until the tooltip is tapped.
    void ShowPrizeTooltip(bool show);

    // "2027-01-03": the completion's day in UTC.
    static std::string ShortDate(UtcTime at);

    static void RegisterLayout(Engine::UI::UILayoutLoader& loader);

protected:
    void OnCloned(const Engine::CloneMap& map) override;
    void OnShowing(std::shared_ptr<Popups::PopupData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
    void OnHiding() override;

private:
    // Draws the current wall; a finished wall not yet paid is paid here, then congratulated.
    void DrawWall();
    // After a page turn: the turn's motions and the screen locked for its length.
    void TurnPage();
    void StopMotions();
    void Motion(Engine::Tween tween);
    // The frames in wall order, their places taken at the first showing (a frame flying out is drawn above the
    // others, which moves it among its siblings).
    void TakeFramePlaces();
    // Every frame back at its place, unturned, at its size and in its order.
    void PutFramesHome();
    void ShiftFrames();
    void FadeArrow(Engine::UI::Button* arrow, bool leads);
    void ShowLockerTooltip(PuzzleCollectionWallFrame* frame);
    // The finished frame at `position` flies out onto the viewer's picture; the viewer opens when it is there.
    void FlyFrameOut(std::int32_t position);
    // After the viewer faded out: the frame at `position` flies back to its place ("fly_in").
    void FlyFrameBack(std::int32_t position);
    // The frame is out (the viewer opens) or back (the viewer goes): its FrameHided.
    void FrameViewerFlyCompleted(bool isEntered);

    std::vector<Engine::ObjectPtr<PuzzleCollectionWallFrame>> frames_;
    Event<std::int32_t> drawWallData_;
    Event<std::int32_t, std::int32_t> frameClick_;
    // The wall's place in the layout, taken at the first showing.
    std::optional<Engine::Vector2> wallHome_;
    void PutWallHome();
    void SlideWall();
    PuzzleProgressBar progress_;
    std::optional<std::int32_t> viewerPosition_;
    bool viewInitialized_ = false;
    bool shiftTowardsNext_ = true;
    std::vector<float> shiftDelays_;
    Engine::Tween lockerAwake_;

    std::optional<PuzzleCollectionPages> pages_;
    CollectionWallViewData wallData_;
    std::optional<WallFrame> viewerFrame_;
    std::string prizeText_;
    std::shared_ptr<const Funnel> funnel_;
    std::vector<EventSubscription> clicks_;
    // Running motions and the screen lock's release (the engine's tween layer, on the frames' time).
    std::vector<Engine::Tween> motions_;
};

} // namespace Corvella::Tillora::Presentation
