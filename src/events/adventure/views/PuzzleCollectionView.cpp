/*
 * Shows a paged collection of walls, where the current page is one wall of picture frames with a
 * progress bar, a prize tooltip, page dots and arrows. OnShowing cleans up the last showing, wires
 * the clicks, builds the pages and draws the first one; a turn goes through TurnPage, which
 * redraws with DrawWall and then animates. DrawWall raises an event whose handler fills wallData_,
 * and both the frames and later taps are served from that data. A tap on a completed frame starts
 * a flight to the viewer and back, with each end reported to FrameViewerFlyCompleted. Tweens
 * gather in motions_ and subscriptions in clicks_, so showing and hiding can drop them in one go.
 * Where the tween layer is not installed, the same paths jump to their end state.
 */
#include "events/adventure/views/PuzzleCollectionView.h"

#include "events/adventure/views/CollectionTweens.h"
#include "events/adventure/views/PuzzleAdventureCollectionCongratsPopup.h"
#include "events/adventure/views/PuzzleAdventurePopup.h"
#include "events/adventure/views/PuzzleAdventureViewServices.h"

#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupManager.h"
#include "ui/popups/framework/PopupServices.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/tween/engine/TransformTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"

#include <ctime>

namespace Corvella::Tillora::Presentation {

namespace {

// Layout parts may be absent, so this and SetActive accept null and do nothing; callers can pass a
// Get() or GetComponent result unchecked.
void SetText(Engine::UI::TextLabel* label, const std::string& text) {
    if (label != nullptr) {
        label->SetText(text);
    }
}

void SetActive(Engine::GameObject* part, bool active) {
    if (part != nullptr) {
        part->SetActive(active);
    }
}

// A fading part's group (added when the layout gives it none).
Engine::UI::CanvasGroup* FadingGroup(Engine::GameObject* part) {
    if (part == nullptr) {
        return nullptr;
    }
    // The group is looked up first, so a second call finds the one added by the first and no part
    // collects several groups.
    auto* group = part->GetComponent<Engine::UI::CanvasGroup>();
    return group != nullptr ? group : part->AddComponent<Engine::UI::CanvasGroup>();
}

Engine::UI::Image* CollectionMarkerImage(Engine::GameObject* dots) {
    // The marker is a child named "Marker" of the dots object. A missing object, child or image
    // gives null, which makes TurnPage skip the marker's fade.
    Engine::GameObject* marker = dots != nullptr ? dots->FindChild("Marker") : nullptr;
    return marker != nullptr ? marker->GetComponent<Engine::UI::Image>() : nullptr;
}

std::string Localized(const std::string& key, const std::string& fallback) {
    const PuzzleAdventureViewServices& services = PuzzleAdventureViewServices::Current();
    // Without a Localize service the fallback is returned as it stands. OnShowing passes the key
    // as its own fallback, so an untranslated wall label then shows its key.
    return services.Localize ? services.Localize(key, fallback) : fallback;
}

} // namespace

// The funnel goes both into the popup data and to the base action. It is copied in both places,
// since the order in which arguments are evaluated is unspecified and a move in one could leave
// the other empty.
PuzzleAdventureCollectionAction::PuzzleAdventureCollectionAction(std::shared_ptr<Placement> placement,
                                                                 Popups::FunnelPtr funnel)
    : PopupAction(Popups::PopupID::puzzle_adventure_collection_popup, std::make_shared<Popups::PopupData>(funnel),
                  std::move(placement), funnel, false) {}

// Copies just the layout references. Runtime state such as frames_, clicks_, pages_, motions_ and
// wallHome_ starts fresh, so a copy shares no subscriptions or tweens with its source. The
// references still point at the source's parts until OnCloned remaps them. A new layout field has
// to be added here, in OnCloned and in RegisterLayout.
PuzzleCollectionView::PuzzleCollectionView(const PuzzleCollectionView& other)
    : GenericPopup(other), _wallLabel(other._wallLabel), _scoreText(other._scoreText),
      _scoreTextMax(other._scoreTextMax), _frameViewerCollectedText(other._frameViewerCollectedText),
      _mainProgressBar(other._mainProgressBar), _wallImage(other._wallImage), _scrollBack(other._scrollBack),
      _scrollNext(other._scrollNext), _frameViewerClose(other._frameViewerClose), _infoButton(other._infoButton),
      _dots(other._dots), _frames(other._frames), _frameViewer(other._frameViewer),
      _frameViewerSlots(other._frameViewerSlots), _tutorial(other._tutorial), _lockerTooltip(other._lockerTooltip),
      _tooltipButton(other._tooltipButton), _prizeTooltip(other._prizeTooltip), _screenLocker(other._screenLocker) {}

void PuzzleCollectionView::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    // Swaps a reference to a part of the source for its counterpart in the clone, as the map gives
    // it. A field left out of the list below would keep driving the source's part.
    const auto remap = [&map](auto& ptr) { ptr.Reset(map.Remap(ptr.Get())); };
    remap(_wallLabel);
    remap(_scoreText);
    remap(_scoreTextMax);
    remap(_frameViewerCollectedText);
    remap(_mainProgressBar);
    remap(_wallImage);
    remap(_scrollBack);
    remap(_scrollNext);
    remap(_frameViewerClose);
    remap(_infoButton);
    remap(_dots);
    remap(_frames);
    remap(_frameViewer);
    remap(_frameViewerSlots);
    remap(_tutorial);
    remap(_lockerTooltip);
    remap(_tooltipButton);
    remap(_prizeTooltip);
    remap(_screenLocker);
}

// Returns null outside the range: with 8 frames, positions 0 to 7 are looked up, while -1 and 8
// give null. Loops over the frames use that null as their end mark.
PuzzleCollectionWallFrame* PuzzleCollectionView::WallFrameAt(std::int32_t position) const {
    if (position < 0 || static_cast<std::size_t>(position) >= frames_.size()) {
        return nullptr;
    }
    return frames_[static_cast<std::size_t>(position)].Get();
}

Engine::GameObject* PuzzleCollectionView::Frame(std::int32_t position) const {
    PuzzleCollectionWallFrame* frame = WallFrameAt(position);
    return frame != nullptr ? frame->GetGameObject() : nullptr;
}

PuzzleCollectionTutorial* PuzzleCollectionView::Tutorial() const {
    Engine::GameObject* overlay = _tutorial.Get();
    if (overlay == nullptr) {
        return nullptr;
    }
    // The component is added on first use when the layout gave the overlay none, so ShowTutorial
    // and CloseTutorial work on the same instance. No overlay means no tutorial, and both then do
    // nothing.
    auto* tutorial = overlay->GetComponent<PuzzleCollectionTutorial>();
    return tutorial != nullptr ? tutorial : overlay->AddComponent<PuzzleCollectionTutorial>();
}

Engine::UI::Image* PuzzleCollectionView::ViewerSlot(std::int32_t position) const {
    Engine::GameObject* slots = _frameViewerSlots.Get();
    // The viewer has its own row of slots, matched to wall frames by position. A slot needs a
    // "Picture" child with an image; otherwise the result is null and the caller skips it.
    if (slots == nullptr || position < 0 || static_cast<std::size_t>(position) >= slots->ChildCount()) {
        return nullptr;
    }
    Engine::GameObject* picture = slots->GetChild(static_cast<std::size_t>(position))->FindChild("Picture");
    return picture != nullptr ? picture->GetComponent<Engine::UI::Image>() : nullptr;
}

// The progress calls here are handed to progress_, which gets its bar and labels from Bind in
// OnShowing, so they belong after the view has begun to show.
void PuzzleCollectionView::SetupProgressStateInstantly(std::int32_t maxValue, std::int32_t currentValue) {
    progress_.SetupInstantly(maxValue, currentValue);
}

void PuzzleCollectionView::SetupProgressStateAnimated(std::int32_t maxValue, std::int32_t currentValue,
                                                      std::int32_t toValue, std::function<void()> onAnimated) {
    progress_.SetupAnimated(maxValue, currentValue, toValue, std::move(onAnimated));
}

void PuzzleCollectionView::ResetProgressStateAnimated(std::function<void()> onAnimated) {
    progress_.ResetAnimated(std::move(onAnimated));
}

void PuzzleCollectionView::PlayBarCompleted(bool autoFill) {
    progress_.PlayBarCompleted(autoFill, false, nullptr, nullptr);
}

void PuzzleCollectionView::SetScoreValues(std::int32_t currentValue, std::int32_t maxValue) {
    progress_.SetScoreValues(currentValue, maxValue);
}

void PuzzleCollectionView::PutWallHome() {
    Engine::GameObject* wall = _wallImage ? _wallImage->GetGameObject() : nullptr;
    auto* rect = wall != nullptr ? wall->GetComponent<Engine::UI::RectTransform>() : nullptr;
    if (rect == nullptr) {
        return;
    }
    // The first call records where the layout put the wall, and later calls return it there. It
    // must therefore run before SlideWall has ever moved the wall, or a place halfway through a
    // slide would be kept as home; OnShowing sees to that.
    if (!wallHome_) {
        wallHome_ = rect->AnchoredPosition();
    }
    rect->SetAnchoredPosition(*wallHome_);
}

// The wall comes in from the side the page turned to.
void PuzzleCollectionView::SlideWall() {
    Engine::GameObject* wall = _wallImage ? _wallImage->GetGameObject() : nullptr;
    auto* rect = wall != nullptr ? wall->GetComponent<Engine::UI::RectTransform>() : nullptr;
    // Without a recorded home there is nothing to slide to, so PutWallHome has to come first, as
    // it does in TurnPage.
    if (rect == nullptr || !wallHome_) {
        return;
    }
    const Engine::Vector2 home = *wallHome_;
    rect->SetAnchoredPosition(home);
    // Towards the next wall the slide starts PageSlideDistance to the right of home, towards the
    // previous one the same distance to the left. With home.x at 10 and a distance of 100, it runs
    // from 110 or from -90 to 10.
    Motion(SlideAnchoredX(*rect, home.x + (shiftTowardsNext_ ? PageSlideDistance : -PageSlideDistance), home.x,
                          PageSlideDuration));
}

void PuzzleCollectionView::TakeFramePlaces() {
    Engine::GameObject* frames = _frames.Get();
    // The frames are gathered once per view. On a later showing frames_ is already filled, so the
    // home places taken from the untouched layout are not overwritten.
    if (!frames_.empty() || frames == nullptr) {
        return;
    }
    for (std::size_t k = 0; k < frames->ChildCount(); ++k) {
        Engine::GameObject* child = frames->GetChild(k);
        auto* frame = child->GetComponent<PuzzleCollectionWallFrame>();
        if (frame == nullptr) {
            frame = child->AddComponent<PuzzleCollectionWallFrame>();
        }
        // A frame without an id from the layout gets its child index. FrameDataClick uses the id
        // as an index into both the wall data and frames_, so an id set in the layout has to equal
        // the frame's position among its siblings.
        if (!frame->HasLayoutFrameID()) {
            frame->SetFrameID(static_cast<std::int32_t>(k));
        }
        frame->TakeHome();
        frames_.emplace_back(frame);
    }
}

void PuzzleCollectionView::PutFramesHome() {
    for (const auto& frame : frames_) {
        if (frame) {
            frame->PutHome();
        }
    }
}

std::string PuzzleCollectionView::ShortDate(UtcTime at) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    // The date is taken in UTC, so it does not depend on the device's time zone: a moment at 23:30
    // UTC on 9 March stays 9 March everywhere.
    std::tm day{};
    if (gmtime_r(&seconds, &day) == nullptr) {
        return {};
    }
    // A date such as 2024-03-09 takes 10 characters and the closing zero, which fits in 16. If
    // strftime reports 0 because the text did not fit, the result is an empty string.
    char text[16] = {};
    return std::strftime(text, sizeof text, "%Y-%m-%d", &day) > 0 ? std::string(text) : std::string();
}

void PuzzleCollectionView::OnShowing(std::shared_ptr<Popups::PopupData> inData,
                                     std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, std::move(completionAware));
    // Old tweens are stopped before anything is put home; one still running could move the wall
    // again after PutWallHome. TakeFramePlaces comes before PutFramesHome, since the latter walks
    // frames_, which is empty until the first has run.
    StopMotions();
    TakeFramePlaces();
    PutFramesHome();
    PutWallHome();
    progress_.Bind(_mainProgressBar.Get(), _scoreText.Get(), _scoreTextMax.Get(), nullptr);
    SetActive(_screenLocker.Get(), false);
    // Subscriptions from an earlier showing are dropped before new ones are made, or one tap would
    // be handled twice.
    for (EventSubscription& click : clicks_) {
        click.Dispose();
    }
    clicks_.clear();
    funnel_ = inData && inData->Funnel ? inData->Funnel : Funnel::CreateDefault();
    viewerFrame_.reset();
    viewerPosition_.reset();
    SetActive(_frameViewer.Get(), false);
    SetActive(_tutorial.Get(), false);
    ShowPrizeTooltip(false);
    // The locked tooltip wakes, transparent, and sleeps again a moment later.
    if (Engine::GameObject* tooltip = _lockerTooltip.Get(); tooltip != nullptr && Engine::EngineTweens::IsInstalled()) {
        // Alpha goes to 0 before the object is activated, so the tooltip is not seen during this
        // short waking.
        FadingGroup(tooltip)->SetAlpha(0);
        tooltip->SetActive(true);
        Engine::ObjectPtr<Engine::GameObject> sleeping(tooltip);
        // The handle is kept in lockerAwake_ as well as in motions_, so that ShowLockerTooltip can
        // cancel this one call without stopping the other motions.
        lockerAwake_ = Engine::EngineTweens::Manager().DelayedCall(LockerAwake, [sleeping] {
            if (sleeping) {
                sleeping->SetActive(false);
            }
        });
        Motion(lockerAwake_);
    } else {
        SetActive(tooltip, false);
    }

    Engine::ObjectPtr<PuzzleCollectionView> self(this);
    // Wires one button, or nothing when the layout lacks it. The handler goes through an object
    // pointer and checks that the view exists and is showing, so a click that arrives late is
    // ignored.
    const auto wire = [&](Engine::UI::Button* button, std::function<void(PuzzleCollectionView&)> then) {
        if (button != nullptr) {
            clicks_.push_back(button->OnClick().Subscribe([self, then = std::move(then)] {
                if (PuzzleCollectionView* view = self.Get(); view != nullptr && view->IsShowing()) {
                    then(*view);
                }
            }));
        }
    };
    wire(_scrollBack.Get(), [](PuzzleCollectionView& view) { view.ScrollPrevius(); });
    wire(_scrollNext.Get(), [](PuzzleCollectionView& view) { view.ScrollNext(); });
    wire(_frameViewerClose.Get(), [](PuzzleCollectionView& view) { view.ShowFrameViewer(false, nullptr); });
    wire(_infoButton.Get(), [](PuzzleCollectionView& view) { view.ShowTutorial(); });
    wire(_tooltipButton.Get(), [](PuzzleCollectionView& view) { view.ShowPrizeTooltip(true); });
    wire(_prizeTooltip.Get(), [](PuzzleCollectionView& view) { view.ShowPrizeTooltip(false); });
    // The loop ends at the first position that gives no frame. A frame gets two subscriptions: its
    // button, which reports the id read here, and the end of its flight, which goes to
    // FrameViewerFlyCompleted.
    for (std::int32_t k = 0; PuzzleCollectionWallFrame* frame = WallFrameAt(k); ++k) {
        const std::int32_t id = frame->FrameID();
        wire(frame->FrameButton(), [id](PuzzleCollectionView& view) { view.FrameDataClick(id); });
        clicks_.push_back(frame->FrameHided().Subscribe([self](bool entered) {
            if (PuzzleCollectionView* view = self.Get(); view != nullptr && view->IsShowing()) {
                view->FrameViewerFlyCompleted(entered);
            }
        }));
    }
    // Has to be subscribed before DrawWall below, which raises this event to get its data. Unlike
    // the click handlers it does not ask IsShowing(), because the first draw takes place while
    // OnShowing is still running.
    clicks_.push_back(drawWallData_.Subscribe([self](std::int32_t wallId) {
        if (PuzzleCollectionView* view = self.Get()) {
            view->InitializeWallData(wallId);
        }
    }));

    const PuzzleAdventureViewServices& services = PuzzleAdventureViewServices::Current();
    std::vector<CollectionWall> walls;
    if (services.Collection) {
        walls = PuzzleCollectionPages::QualifyingWalls(*services.Collection,
                                                       [](const std::string& key) { return Localized(key, key); });
    }
    // A new page set replaces the old one on each showing, so walls that have come to qualify
    // since then appear. Without a collection service the set is empty and DrawWall draws its
    // no-wall state.
    pages_.emplace(std::move(walls));
    DrawWall();
    // DrawWall reads this flag. As it is set after the first draw, that draw leaves the frames in
    // place, and later ones play the shift.
    viewInitialized_ = true;

    // The tutorial opens by itself while the service says its key is unwatched, and is recorded as
    // soon as it is shown, not when it is closed. Without an overlay nothing is recorded, so it
    // can still appear later.
    if (_tutorial && services.IsTutorialWatched && !services.IsTutorialWatched(TutorialKey)) {
        ShowTutorial();
        if (services.RecordTutorial) {
            services.RecordTutorial(TutorialKey);
        }
    }
}

// Draws the current page in its final state; the motion of a turn is laid over it by TurnPage. The
// order matters: old frames and data are cleared, the event fills wallData_, and then the bar,
// frames, dots and arrows are set from it.
void PuzzleCollectionView::DrawWall() {
    const PuzzleAdventureViewServices& services = PuzzleAdventureViewServices::Current();
    // Hiding the frames first matters when a wall has fewer pictures than the layout has frames.
    // With 8 frames and 5 entries, positions 5 to 7 stay hidden rather than showing the last
    // wall's pictures.
    for (std::int32_t k = 0; Engine::GameObject* frame = Frame(k); ++k) {
        frame->SetActive(false);
    }
    // Emptied before the event is raised: if there is no wall, or its id is not found, the code
    // below sees no frames instead of those of the previous wall.
    wallData_ = {};
    const bool hasWall = pages_ && !pages_->Walls().empty();
    PuzzleAdventureCollectionFeature::CampaignPtr campaign;
    if (hasWall && services.Collection) {
        const CollectionWall& wall = pages_->Walls().at(pages_->CurrentWall());
        // The handler runs InitializeWallData, which fills wallData_. The lines below read that
        // field in the same pass, so the data must be in place by the time Raise returns.
        drawWallData_.Raise(wall.Id);
        services.Collection->TryGetCampaignById(wall.CampaignId, campaign);
        SetText(_wallLabel.Get(), wall.WallLabel);
        // The prize text stays empty unless the campaign is found, has a reward and a RewardText
        // service can describe it.
        prizeText_ = campaign && campaign->Reward() && services.RewardText ? services.RewardText(*campaign->Reward())
                                                                           : std::string();
        if (Engine::UI::Image* image = _wallImage.Get()) {
            image->SetColor(wall.WallColor);
        }
    } else {
        SetText(_wallLabel.Get(), {});
        prizeText_.clear();
    }
    if (Engine::UI::Button* tooltip = _prizeTooltip.Get()) {
        if (Engine::GameObject* text = tooltip->GetGameObject()->FindChild("Text")) {
            SetText(text->GetComponent<Engine::UI::TextLabel>(), prizeText_);
        }
    }
    // No wall: no progress.
    SetupProgressStateInstantly(hasWall ? wallData_.MaximumProgress : 0, hasWall ? wallData_.CurrentProgress : 0);
    // The labels are cleared after the progress setup, so that they end up blank and not with a
    // score of 0 out of 0.
    if (!hasWall) {
        SetText(_scoreText.Get(), {});
        SetText(_scoreTextMax.Get(), {});
    }
    if (Engine::UI::Slider* bar = _mainProgressBar.Get()) {
        SetActive(bar->GetGameObject(), hasWall);
    }

    for (std::size_t k = 0; k < wallData_.WallFramesViewData.size(); ++k) {
        PuzzleCollectionWallFrame* frame = WallFrameAt(static_cast<std::int32_t>(k));
        const auto& data = wallData_.WallFramesViewData[k];
        if (frame == nullptr || !data) {
            continue;
        }
        frame->GetGameObject()->SetActive(true);
        frame->SetupImagesByURL(data->ImageURL);
        // Frames are reused from wall to wall, so the old palette is removed first. A completed
        // picture then shows none, and an unfinished one gets its own palette and progress.
        frame->ResetPuzzlePalletes();
        if (!data->Completed) {
            frame->AssignPuzzlePallete(data->PuzzlePalette, data->FrameProgressData);
        }
        frame->SetLocker(data->Locked);
        frame->SetContinueState(data->ShowsContinue());
    }
    if (viewInitialized_) {
        ShiftFrames();
    }

    Engine::GameObject* dots = _dots.Get();
    const bool showsDots = hasWall && pages_->ShowsDots();
    SetActive(dots, showsDots);
    if (dots != nullptr && showsDots) {
        // The position in this array is the numeric value of PageDot, both for hiding a dot and
        // for finding the one under the marker. Changing the order or number of dots means
        // changing the enum and the layout names together.
        const char* names[] = {"Dot0", "Dot1", "Dot2"};
        for (std::int32_t d = 0; d < 3; ++d) {
            SetActive(dots->FindChild(names[d]), !pages_->IsDotHidden(static_cast<PageDot>(d)));
        }
        Engine::GameObject* marker = dots->FindChild("Marker");
        Engine::GameObject* under = dots->FindChild(names[static_cast<std::int32_t>(pages_->Marker())]);
        auto* markerRect = marker != nullptr ? marker->GetComponent<Engine::UI::RectTransform>() : nullptr;
        auto* dotRect = under != nullptr ? under->GetComponent<Engine::UI::RectTransform>() : nullptr;
        if (markerRect != nullptr && dotRect != nullptr) {
            // The marker takes the dot's x and keeps its own y: with the dot at x 40, a marker at
            // (-40, 5) moves to (40, 5).
            markerRect->SetAnchoredPosition({dotRect->AnchoredPosition().x, markerRect->AnchoredPosition().y});
        }
        if (auto* dotsRect = dots->GetComponent<Engine::UI::RectTransform>()) {
            // Shifts the whole row sideways by the offset the pages give; the height set in the
            // layout is kept.
            dotsRect->SetAnchoredPosition({static_cast<float>(pages_->DotsShift()), dotsRect->AnchoredPosition().y});
        }
    }
    FadeArrow(_scrollBack.Get(), hasWall && pages_->HasPrevious());
    FadeArrow(_scrollNext.Get(), hasWall && pages_->HasNext());

    // The reward was paid with the wall's completion (in the collection's save) before the popup shows it.
    if (wallData_.RewardGranted && campaign) {
        // Without a popup manager the congratulation is skipped. The popup gets its own copy of
        // the reward and the same funnel as this view.
        if (Popups::PopupManager* manager = Popups::PopupEnvironment::Manager()) {
            manager->Show(Popups::PopupID::puzzle_adventure_collection_congratulation_popup,
                          std::make_shared<PuzzleAdventureCollectionCongratsInData>(*campaign->Reward(), funnel_));
        }
    }
}

void PuzzleCollectionView::InitializeWallData(std::int32_t wallId) {
    const PuzzleAdventureViewServices& services = PuzzleAdventureViewServices::Current();
    // An id that matches no wall leaves wallData_ as DrawWall cleared it, so the page comes out
    // without frames.
    if (!pages_ || !services.Collection) {
        return;
    }
    for (const CollectionWall& wall : pages_->Walls()) {
        if (wall.Id == wallId) {
            wallData_ = PuzzleCollectionPages::DrawWall(*services.Collection, wall, funnel_);
            return;
        }
    }
}

void PuzzleCollectionView::ScrollNext() {
    // ScrollNext on the pages reports whether there was a wall to move to; at the end nothing is
    // redrawn. The direction is stored before TurnPage, because ShiftFrames and SlideWall both
    // read it there.
    if (pages_ && pages_->ScrollNext()) {
        shiftTowardsNext_ = true;
        TurnPage();
    }
}

void PuzzleCollectionView::ScrollPrevius() {
    if (pages_ && pages_->ScrollPrevious()) {
        shiftTowardsNext_ = false;
        TurnPage();
    }
}

// An arrow that leads nowhere takes no tap at once and fades out; one that leads somewhere fades in.
void PuzzleCollectionView::FadeArrow(Engine::UI::Button* arrow, bool leads) {
    if (arrow == nullptr) {
        return;
    }
    arrow->SetInteractable(leads);
    auto* image = arrow->GetGameObject()->GetComponent<Engine::UI::Image>();
    if (image == nullptr) {
        return;
    }
    const float alpha = leads ? 1.0f : 0.0f;
    if (!Engine::EngineTweens::IsInstalled()) {
        Engine::Color color = image->GetColor();
        color.a = alpha;
        image->SetColor(color);
        return;
    }
    // An earlier fade of this arrow is removed first, since two tweens writing the same alpha
    // would pull it in different directions. The new fade reads the current alpha, so an arrow
    // caught at 0.4 goes on from 0.4.
    Engine::EngineTweens::Manager().KillByTarget(image);
    // The tween's callbacks hold an object pointer and test it, because the image may be gone
    // before the fade ends.
    Engine::ObjectPtr<Engine::UI::Image> fading(image);
    Motion(Engine::EngineTweens::Manager()
               .To<float>([fading] { return fading ? fading->GetColor().a : 0.0f; },
                          [fading](const float& value) {
                              if (fading) {
                                  Engine::Color color = fading->GetColor();
                                  color.a = value;
                                  fading->SetColor(color);
                              }
                          },
                          alpha, ArrowFadeDuration)
               .SetUpdate(true)
               .SetTarget(image));
}

// Each frame shown comes in from the side the page turned to (from the right towards the next wall), after its
// own wait.
void PuzzleCollectionView::ShiftFrames() {
    shiftDelays_.clear();
    const std::shared_ptr<IRandom>& random = PuzzleAdventureViewServices::Current().Random;
    for (const auto& frame : frames_) {
        if (!frame || !frame->GetGameObject()->ActiveSelf()) {
            continue;
        }
        // The random value is scaled by ShiftDelayLimit, so 0.5 waits half the limit. Without a
        // random source the delay is 0 and the frames start together.
        const float delay = random ? random->NextFloat() * ShiftDelayLimit : 0.0f;
        shiftDelays_.push_back(delay);
        frame->PlayShiftAnimation(shiftTowardsNext_, delay);
    }
}

void PuzzleCollectionView::TurnPage() {
    // Stopping the motions also cancels pending delayed calls, among them the one that would put
    // the locked tooltip to sleep. That is why the tooltip is switched off by hand on the next
    // line; otherwise it would stay active and transparent.
    StopMotions();
    SetActive(_lockerTooltip.Get(), false);
    // The wall's colour before the turn (none without a wall).
    const bool hadWall = _wallImage.Get() != nullptr;
    // Read before DrawWall, which sets the new wall's colour at once. Read afterwards, it would
    // equal the target and the colour change would have no visible start.
    const Engine::Color shown = hadWall ? _wallImage->GetColor() : Engine::Color();
    PutWallHome();
    DrawWall();
    if (!Engine::EngineTweens::IsInstalled()) {
        // No motion without the tween layer: the turn shows its end at once.
        return;
    }
    SlideWall();
    Engine::TweenManager& tweens = Engine::EngineTweens::Manager();
    if (Engine::UI::Image* wall = _wallImage.Get(); wall != nullptr && hadWall) {
        // The new wall's colour, reached after the page has turned.
        const Engine::Color target = wall->GetColor();
        // DrawWall has already applied the target colour, so the old one is put back as the
        // starting point for the tween. Without tweens the method has returned earlier and the new
        // colour stands.
        wall->SetColor(shown);
        Engine::ObjectPtr<Engine::UI::Image> image(wall);
        Motion(tweens
                   .To<Engine::Color>([image] { return image ? image->GetColor() : Engine::Color(); },
                                      [image](const Engine::Color& color) {
                                          if (image) {
                                              image->SetColor(color);
                                          }
                                      },
                                      target, WallColorDuration)
                   .SetDelay(WallColorDelay)
                   .SetUpdate(true)
                   .SetTarget(wall));
    }
    // The fade is skipped while the dots are hidden, as DrawWall does when the page set shows
    // none.
    if (Engine::UI::Image* marker = CollectionMarkerImage(_dots.Get());
        marker != nullptr && marker->GetGameObject()->ActiveInHierarchy()) {
        // The marker left its old dot transparent and fades in at its new one.
        marker->SetColor({1, 1, 1, 0});
        Engine::ObjectPtr<Engine::UI::Image> image(marker);
        Motion(tweens
                   .To<Engine::Color>([image] { return image ? image->GetColor() : Engine::Color(); },
                                      [image](const Engine::Color& color) {
                                          if (image) {
                                              image->SetColor(color);
                                          }
                                      },
                                      Engine::Color::White(), MarkerFadeDuration)
                   .SetUpdate(true)
                   .SetTarget(marker));
    }
    // Taps on frames are refused through ScreenLocked() while the page moves, and the delayed call
    // lifts the lock. If StopMotions cancels that call, the lock must be lifted elsewhere: a new
    // turn schedules another call, and OnShowing and OnHiding switch it off directly.
    if (Engine::GameObject* locker = _screenLocker.Get()) {
        locker->SetActive(true);
        Engine::ObjectPtr<Engine::GameObject> lock(locker);
        Motion(tweens.DelayedCall(PageTurnLock, [lock] {
            if (lock) {
                lock->SetActive(false);
            }
        }));
    }
}

void PuzzleCollectionView::ShowTutorial() {
    if (PuzzleCollectionTutorial* tutorial = Tutorial()) {
        tutorial->ShowTutorial();
    }
}

void PuzzleCollectionView::CloseTutorial() {
    if (PuzzleCollectionTutorial* tutorial = Tutorial()) {
        tutorial->SetClosed();
    }
}

bool PuzzleCollectionView::ScreenLocked() const {
    // The locker object's own active flag is the lock state, with no separate field to keep in
    // step. A layout without a locker is never locked.
    return _screenLocker && _screenLocker->ActiveSelf();
}

void PuzzleCollectionView::Motion(Engine::Tween tween) {
    // Tweens started by the view are handed in here, so that StopMotions can end them on a page
    // turn, on hiding and on the next showing. Finished ones stay in the list until then.
    motions_.push_back(std::move(tween));
}

void PuzzleCollectionView::StopMotions() {
    for (Engine::Tween& motion : motions_) {
        motion.Kill();
    }
    motions_.clear();
}

void PuzzleCollectionView::ShowPrizeTooltip(bool show) {
    if (Engine::UI::Button* tooltip = _prizeTooltip.Get()) {
        SetActive(tooltip->GetGameObject(), show);
    }
}

void PuzzleCollectionView::FrameDataClick(std::int32_t frameId) {
    // An entry can be empty as well as out of range, so both are tested before it is read. A tap
    // on a frame without data does nothing.
    if (frameId < 0 || static_cast<std::size_t>(frameId) >= wallData_.WallFramesViewData.size() ||
        !wallData_.WallFramesViewData[frameId]) {
        return;
    }
    if (ScreenLocked()) {
        return;
    }
    const WallFrame frame = *wallData_.WallFramesViewData[frameId];
    if (frame.Completed) {
        // The viewer keeps its own copy of the picture's data. It has to be stored before the
        // flight, since FrameViewerFlyCompleted(false) opens nothing without it.
        viewerFrame_ = frame;
        FlyFrameOut(frameId);
        return;
    }
    if (frame.Locked) {
        ShowLockerTooltip(WallFrameAt(frameId));
        return;
    }
    // The picture in progress: back to the main popup when it is open under this view, else it opens.
    Popups::PopupManager* manager = Popups::PopupEnvironment::Manager();
    // Worked out before Hide, so that closing this view cannot affect the answer. If the main
    // popup is already active below, hiding is enough; otherwise its placement is invoked.
    const bool mainOpen = manager != nullptr &&
                          manager->GetPopupByIdIfLoaded(Popups::PopupID::puzzle_adventure_main_popup) != nullptr &&
                          manager->HasActivePopup(Popups::PopupID::puzzle_adventure_main_popup);
    Hide(true);
    const PuzzleAdventureViewServices& services = PuzzleAdventureViewServices::Current();
    if (!mainOpen && services.InvokePlacement) {
        services.InvokePlacement("PuzzleAdventure", nullptr);
    }
}

// The locked frame shakes; the tooltip telling so fades in (shown already, it stays).
void PuzzleCollectionView::ShowLockerTooltip(PuzzleCollectionWallFrame* frame) {
    const bool moves = Engine::EngineTweens::IsInstalled();
    if (frame != nullptr) {
        frame->PlayLockerAnimation();
    }
    Engine::GameObject* tooltip = _lockerTooltip.Get();
    if (tooltip == nullptr) {
        return;
    }
    // Woken as the view showed: it stays now.
    lockerAwake_.Kill();
    if (!moves) {
        tooltip->SetActive(true);
        return;
    }
    Engine::UI::CanvasGroup* group = FadingGroup(tooltip);
    // A sleeping tooltip starts its fade from 0. One that is already awake keeps its alpha, so a
    // second tap does not make it blink. The waking call was cancelled above because it would
    // otherwise switch the tooltip off moments after the tap.
    if (!tooltip->ActiveSelf()) {
        group->SetAlpha(0);
        tooltip->SetActive(true);
    }
    Engine::EngineTweens::Manager().KillByTarget(group);
    Motion(FadeGroup(*group, 1.0f, LockerShowDuration));
}

void PuzzleCollectionView::FlyFrameOut(std::int32_t position) {
    PuzzleCollectionWallFrame* frame = WallFrameAt(position);
    Engine::GameObject* viewer = _frameViewer.Get();
    Engine::GameObject* picture = viewer != nullptr ? viewer->FindChild("Picture") : nullptr;
    // Set before the early exit, because FrameViewerFlyCompleted uses the position to find the
    // frame's sprite and its slot, with or without a flight.
    viewerPosition_ = position;
    if (frame == nullptr || picture == nullptr || !Engine::EngineTweens::IsInstalled()) {
        FrameViewerFlyCompleted(false);
        return;
    }
    // The screen stays locked for the flight, so no other frame can be tapped meanwhile;
    // FrameViewerFlyCompleted lifts the lock once the viewer is open.
    SetActive(_screenLocker.Get(), true);
    // Onto the viewer's picture, at its size; the frame's FrameHided(false) opens the viewer.
    float scale = 1.0f;
    const auto* target = picture->GetComponent<Engine::UI::RectTransform>();
    const Engine::GameObject* shown = frame->GetGameObject()->FindChild("Picture");
    const auto* own = shown != nullptr ? shown->GetComponent<Engine::UI::RectTransform>() : nullptr;
    // The scale is the ratio of the two widths on screen: a viewer picture 600 wide over a frame
    // picture 200 wide gives 3. The test for a positive width avoids dividing by zero, and the
    // scale then stays 1.
    if (target != nullptr && own != nullptr && own->WorldRect().width > 0) {
        scale = target->WorldRect().width / own->WorldRect().width;
    }
    frame->FlyOut(picture->GetTransform()->Position(), scale);
}

// Both flights end here. True means the frame is back on the wall and the viewer closes; false
// means it has reached the viewer, which now opens. Paths that cannot animate call this directly,
// so the end state is the same.
void PuzzleCollectionView::FrameViewerFlyCompleted(bool isEntered) {
    if (isEntered) {
        // Back in its place: the viewer goes and the screen is free.
        SetActive(_frameViewer.Get(), false);
        // Cleared once the flight is over and not when closing starts, since ShowFrameViewer and
        // the delayed flight back still need the position.
        viewerFrame_.reset();
        viewerPosition_.reset();
        PutFramesHome();
        SetActive(_screenLocker.Get(), false);
        return;
    }
    if (!viewerFrame_) {
        return;
    }
    // The viewer's picture starts from the frame's own (the viewer loads the address itself too).
    Engine::GameObject* viewer = _frameViewer.Get();
    Engine::GameObject* slot = viewer != nullptr ? viewer->FindChild("Picture") : nullptr;
    auto* slotImage = slot != nullptr ? slot->GetComponent<Engine::UI::Image>() : nullptr;
    PuzzleCollectionWallFrame* frame = viewerPosition_ ? WallFrameAt(*viewerPosition_) : nullptr;
    const std::string sprite = frame != nullptr ? frame->FrameSprite() : std::string();
    // Only the slot of the frame's position shows; it takes the frame's picture.
    Engine::GameObject* slots = _frameViewerSlots.Get();
    for (std::size_t k = 0; slots != nullptr && k < slots->ChildCount(); ++k) {
        // The slots are switched by comparing indices: for position 3, slot 3 becomes active and
        // its siblings inactive, including the one left from the last picture.
        SetActive(slots->GetChild(k), viewerPosition_ && static_cast<std::size_t>(*viewerPosition_) == k);
    }
    Engine::UI::Image* frameSlot = viewerPosition_ ? ViewerSlot(*viewerPosition_) : nullptr;
    if (!sprite.empty()) {
        // The sprite goes both to the large picture and to the slot of this frame. Either may be
        // missing from the layout, hence the null test.
        for (Engine::UI::Image* image : {slotImage, frameSlot}) {
            if (image != nullptr) {
                image->SetSprite(sprite);
            }
        }
    } else if (const auto& logger = PuzzleAdventureViewServices::Current().Logger) {
        logger->LogError(ViewerSpriteMissing);
    }
    // Copied out because ShowFrameViewer assigns to viewerFrame_ from the pointer it receives; a
    // pointer into that same field would make it copy the value onto itself.
    const WallFrame shown = *viewerFrame_;
    ShowFrameViewer(true, &shown);
    SetActive(_screenLocker.Get(), false);
}

void PuzzleCollectionView::ShowFrameViewer(bool show, const WallFrame* frame) {
    Engine::GameObject* viewer = _frameViewer.Get();
    if (!show || frame == nullptr) {
        Engine::GameObject* flown = viewerPosition_ ? Frame(*viewerPosition_) : nullptr;
        // If there is no viewer, no flown frame or no tween layer, or the viewer is not open,
        // there is nothing to animate and the closing is completed at once.
        if (viewer == nullptr || flown == nullptr || !viewer->ActiveSelf() || !Engine::EngineTweens::IsInstalled()) {
            FrameViewerFlyCompleted(true);
            return;
        }
        if (ScreenLocked()) {
            // Already closing.
            return;
        }
        // The viewer fades out; a moment later the frame flies back to its place, and then the viewer goes.
        SetActive(_screenLocker.Get(), true);
        Motion(FadeGroup(*FadingGroup(viewer), 0.0f, ViewerOutDuration));
        const std::int32_t position = *viewerPosition_;
        Engine::ObjectPtr<PuzzleCollectionView> self(this);
        // The delay equals the fade time, so the frame sets off as the viewer finishes fading. The
        // lock set above holds until FrameViewerFlyCompleted(true), which also makes a second tap
        // on close return early.
        Motion(Engine::EngineTweens::Manager().DelayedCall(ViewerOutDuration, [self, position] {
            if (PuzzleCollectionView* view = self.Get(); view != nullptr && view->IsShowing()) {
                view->FlyFrameBack(position);
            }
        }));
        return;
    }
    viewerFrame_ = *frame;
    SetActive(viewer, true);
    if (viewer != nullptr) {
        // Closing leaves the viewer's group at alpha 0, so it is set back to 1 here or the next
        // picture would open invisible. A viewer without a group has not been faded, so none is
        // added.
        if (auto* group = viewer->GetComponent<Engine::UI::CanvasGroup>()) {
            group->SetAlpha(1);
        }
        LoadPicture(viewer->FindChild("Picture"), frame->ImageURL);
    }
    std::string text = Localized(CollectedKey, CollectedDefault);
    // The first "{0}" in the text, 3 characters long, gives way to the date, so "Collected {0}"
    // becomes "Collected 2024-03-09". A translation without the mark is shown unchanged.
    if (const auto at = text.find("{0}"); at != std::string::npos) {
        text.replace(at, 3, ShortDate(frame->CompletedDate));
    }
    SetText(_frameViewerCollectedText.Get(), text);
}

// The frame flies back from the viewer's picture to its place on the wall; its FrameHided(true) closes the viewer.
void PuzzleCollectionView::FlyFrameBack(std::int32_t position) {
    PuzzleCollectionWallFrame* frame = WallFrameAt(position);
    // With no frame to fly there would be no end-of-flight event, so the closing is completed
    // directly; otherwise the viewer would stay and the screen would remain locked.
    if (frame == nullptr) {
        FrameViewerFlyCompleted(true);
        return;
    }
    frame->FlyIn();
}

void PuzzleCollectionView::OnHiding() {
    // Motions are stopped first, then the parts they may have left midway are put home. The locker
    // is switched off by hand because the delayed call that would do it has just been cancelled.
    StopMotions();
    progress_.Stop();
    PutFramesHome();
    PutWallHome();
    SetActive(_screenLocker.Get(), false);
    for (EventSubscription& click : clicks_) {
        click.Dispose();
    }
    clicks_.clear();
    GenericPopup::OnHiding();
}

void PuzzleCollectionView::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    using Popups::PopupLayouts;
    // Ties the layout's keys to the view's fields. The key strings are part of the layout format,
    // so renaming one here means renaming it in the layout data too.
    PopupLayouts::Register<PuzzleCollectionView>(
        loader, "PuzzleCollectionView",
        [](PuzzleCollectionView& view, Engine::GameObject& go, const nlohmann::json& c,
           const PopupLayouts::Later& later) {
            PopupLayouts::Reference(go, c, "_wallLabel", later, view._wallLabel);
            PopupLayouts::Reference(go, c, "_scoreText", later, view._scoreText);
            PopupLayouts::Reference(go, c, "_scoreTextMax", later, view._scoreTextMax);
            PopupLayouts::Reference(go, c, "_frameViewerCollectedText", later, view._frameViewerCollectedText);
            PopupLayouts::Reference(go, c, "_mainProgressBar", later, view._mainProgressBar);
            PopupLayouts::Reference(go, c, "_wallImage", later, view._wallImage);
            PopupLayouts::Reference(go, c, "_scrollBack", later, view._scrollBack);
            PopupLayouts::Reference(go, c, "_scrollNext", later, view._scrollNext);
            PopupLayouts::Reference(go, c, "_frameViewerClose", later, view._frameViewerClose);
            PopupLayouts::Reference(go, c, "_infoButton", later, view._infoButton);
            PopupLayouts::Reference(go, c, "_tooltipButton", later, view._tooltipButton);
            PopupLayouts::Reference(go, c, "_prizeTooltip", later, view._prizeTooltip);
            const auto object = [&](const char* key, Engine::ObjectPtr<Engine::GameObject>& target) {
                // The callback holds a reference to the view's field, not a copy, so the view has
                // to be alive whenever the callback runs.
                PopupLayouts::Object(go, c, key, later, [&target](Engine::GameObject& found) { target.Reset(&found); });
            };
            object("_dots", view._dots);
            object("_frames", view._frames);
            object("_frameViewer", view._frameViewer);
            object("_frameViewerSlots", view._frameViewerSlots);
            object("_tutorial", view._tutorial);
            object("_lockerTooltip", view._lockerTooltip);
            object("_screenLocker", view._screenLocker);
        });
    // The frame and tutorial types are registered along with the view, so one call covers the
    // components this popup is built from.
    PuzzleCollectionWallFrame::RegisterLayout(loader);
    PuzzleCollectionTutorial::RegisterLayout(loader);
}

} // namespace Corvella::Tillora::Presentation
