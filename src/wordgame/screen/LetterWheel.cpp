/*
 * Turns pointer input on a circle of pooled letters into spelled words. Setup takes letters from
 * the pool that Initialize builds, so Initialize must run first, and stores the layout row in
 * scaleInfo_, which then drives sizes, places and touch reach. A press or drag goes through
 * HandlePosition, which converts the screen point, and SelectAt, which changes the selection; the
 * release reads the word and clears it. Entries of the letter lists may read null, so loops test
 * each one. Callbacks that run later hold an ObjectPtr to the wheel and check it before use.
 */
#include "wordgame/screen/LetterWheel.h"

#include "framework/core/Exceptions.h"
#include "framework/platform/ComponentUtility.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/tween/engine/TransformTweens.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/ScreenText.h"
#include "ui/effects/UIAnimation.h"
#include "ui/widgets/AnimationsUtils.h"
#include "ui/widgets/UISafeTool.h"
#include "wordgame/screen/ImageFade.h"
#include "wordgame/screen/LetterWheelRemoteConfig.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace Corvella::Tillora::Presentation {

using Audio::AudioIndex;
using Effects::UIAnimation;
using Engine::GameObject;
using Engine::ObjectPtr;
using Engine::Vector2;
using Engine::UI::RectTransform;
using Widgets::UISafeTool;

namespace {

// Null means either no component or a transform that is not a RectTransform; callers treat both
// alike and skip the step or fall back to the plain transform.
RectTransform* RectOf(const Engine::Component* component) {
    return component ? dynamic_cast<RectTransform*>(component->GetTransform()) : nullptr;
}

RectTransform* RectOf(const GameObject* go) {
    return go ? dynamic_cast<RectTransform*>(go->GetTransform()) : nullptr;
}

// The point that distances to a letter are measured from. Without a rectangle it falls back to the
// local position, so hit tests still work.
Vector2 AnchoredOf(const LetterUI& letter) {
    const RectTransform* rect = RectOf(&letter);
    return rect ? rect->AnchoredPosition() : letter.GetTransform()->LocalPosition().XY();
}

} // namespace

// The select threshold read here is one value for the whole wheel, unlike the reach and unselect
// distance, which Setup takes from the layout row.
void LetterWheel::Awake() {
    selectThreshold_ = static_cast<float>(LetterWheelRemoteConfig::GetLetterWheelSelectThreshold(configuration_.get()));
    unselectThresholdEnabled_ = LetterWheelRemoteConfig::GetLetterWheelUnselectThresholdEnabled(configuration_.get());
    if (Engine::UI::Button* close = sagaTutorialButton.Get()) {
        // The button may outlive the wheel, so the listener keeps an ObjectPtr instead of a raw
        // this and does nothing once the wheel is gone.
        ObjectPtr<LetterWheel> self(this);
        close->OnClick().AddListener([self] {
            LetterWheel* wheel = self.Get();
            if (wheel != nullptr && wheel->sagaTutorialRoot && wheel->sagaTutorialRoot->ActiveInHierarchy()) {
                wheel->CloseSagaTutorial();
            }
        });
    }
}

void LetterWheel::OnDisable() {
    // The routine that ends the letters' move stops with the object; input must not stay blocked.
    isAnimatingLetters_ = false;
}

void LetterWheel::OnDestroy() {
    // The pool is null when Initialize has not run or could not create it.
    if (letterUIPool_) {
        letterUIPool_->DestroyAllObjects();
    }
}

void LetterWheel::Initialize() {
    if (wasInitialized_) {
        return;
    }
    // Set before the attempt, so a failed pool creation is not repeated by a later call;
    // letterUIPool_ then stays null and Setup refuses to run.
    wasInitialized_ = true;
    try {
        GameObject* container = wheelContainer.Get();
        Engine::Transform* poolParent = Lexiweave::ObjectPool::CreatePoolContainer(
            container ? container->GetTransform() : nullptr, "pool_container");
        LetterUI* prefab = letterUIPrefab.Get();
        // Thrown inside the try block on purpose: a missing template ends in the same logged path
        // as a failure of the pool itself.
        if (prefab == nullptr) {
            throw InvalidOperationException("The letter wheel has no letter template.");
        }
        letterUIPool_ = std::make_unique<Lexiweave::ObjectPool>(*prefab->GetGameObject(), 0, poolParent);
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("LetterWheel: the letter pool cannot be created: ") + error.what(), this);
    }
    letterUIs_.clear();
    selectedLetterUIs_.clear();
}

// Place i belongs to letter i. The rectangle is read at the moment of the call, so it must already
// have its final size.
std::vector<Vector2> LetterWheel::HomePlaces(std::size_t count) const {
    std::vector<Vector2> places;
    if (!scaleInfo_ || count == 0) {
        return places;
    }
    const RectTransform* rect = RectT();
    const Vector2 size = rect ? rect->Size() : Vector2::Zero();
    // Half the shorter side, scaled by the row's distance: a 600 by 500 rectangle with distance
    // 0.8 gives 250 * 0.8 = 200, which keeps the circle's centre line inside a non-square
    // rectangle for any distance up to 1.
    const float radius = std::min(size.x, size.y) * 0.5f * scaleInfo_->distance;
    places.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Letter 0 at the top, the others counter-clockwise.
        const double theta = 2.0 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(count);
        places.push_back({static_cast<float>(-radius * std::sin(theta)), static_cast<float>(radius * std::cos(theta))});
    }
    return places;
}

// Only the places are permuted; letterUIs_ keeps its order, and entry i of the result is the
// target of letter i.
std::vector<Vector2> LetterWheel::ShuffledPlaces() const {
    std::vector<Vector2> places = HomePlaces(letterUIs_.size());
    const auto n = static_cast<std::int32_t>(places.size());
    if (n <= 1) {
        return places;
    }
    // Ten random swaps per letter, so 5 letters get 50. A swap of a place with itself is allowed
    // and changes nothing.
    for (std::int32_t k = 0; k < 10 * n; ++k) {
        const std::int32_t a = Engine::Random::Range(0, n);
        const std::int32_t b = Engine::Random::Range(0, n);
        std::swap(places[static_cast<std::size_t>(a)], places[static_cast<std::size_t>(b)]);
    }
    // Letter 0 always moves, so that a shuffle is seen to do something.
    if (const LetterUI* first = letterUIs_.front().Get();
        first != nullptr && Vector2::Distance(places[0], AnchoredOf(*first)) < 1.0f) {
        // Drawn from 1 upward, so the partner is never place 0 itself. At least two places exist
        // here because of the early return above.
        const std::int32_t other = Engine::Random::Range(1, n);
        std::swap(places[0], places[static_cast<std::size_t>(other)]);
    }
    return places;
}

// Pairs places and letters by index and stops at the shorter list. Without animation the letters
// jump and the input lock is left as it is; with it, isAnimatingLetters_ blocks selection and
// shuffling until the timer below ends.
void LetterWheel::MoveLetters(const std::vector<Vector2>& places, bool animated) {
    const std::size_t count = std::min(places.size(), letterUIs_.size());
    for (std::size_t i = 0; i < count; ++i) {
        RectTransform* rect = RectOf(letterUIs_[i].Get());
        if (rect == nullptr) {
            continue;
        }
        if (!animated) {
            rect->SetAnchoredPosition(places[i]);
            continue;
        }
        // Both axes use the same time and easing, so the letter travels in a straight line;
        // changing only one of them would bend the path.
        UIAnimation& x = UIAnimation::PositionX(*rect, places[i].x, MoveLettersTime);
        x.style = UIAnimation::Style::EaseOut;
        x.Play();
        UIAnimation& y = UIAnimation::PositionY(*rect, places[i].y, MoveLettersTime);
        y.style = UIAnimation::Style::EaseOut;
        y.Play();
    }
    if (!animated || count == 0) {
        return;
    }
    isAnimatingLetters_ = true;
    // An earlier timer would lift the lock too soon. With a move at 0 and another at 0.2, the old
    // timer would unlock at 0.35 although the second move ends at 0.55.
    if (animatingDone_.IsRunning()) {
        StopCoroutine(animatingDone_);
    }
    ObjectPtr<LetterWheel> self(this);
    animatingDone_ = ComponentUtility::DelayedCall(*this, MoveLettersTime, [self] {
        if (LetterWheel* wheel = self.Get()) {
            wheel->isAnimatingLetters_ = false;
        }
    });
}

// All refusals come before the first change, so a refused call leaves the current letters and
// selection in place. After that the order matters: layout row, rectangle size, letters, then
// places.
void LetterWheel::Setup(const std::vector<std::string>& letters, bool animated, bool randomRotation) {
    if (letters.empty()) {
        return;
    }
    if (scaleInfos.empty()) {
        Engine::Debug::LogError("LetterWheel: the layout table is empty; the letters cannot be laid out.", this);
        return;
    }
    if (!letterUIPool_) {
        Engine::Debug::LogError("LetterWheel: there is no letter pool; the letters cannot be made.", this);
        return;
    }
    // The old letters go back before new ones are requested, so the pool can hand them out again.
    // The selection is dropped without raising SelectedLettersChanged.
    for (const auto& letter : letterUIs_) {
        if (LetterUI* l = letter.Get()) {
            letterUIPool_->ReturnObjectToPool(l->GetGameObject());
        }
    }
    letterUIs_.clear();
    selectedLetterUIs_.clear();

    if (Lexiweave::UILine* line = uiLine.Get()) {
        line->SetColor(packColor);
    }
    // Looks for a row made for exactly this number of letters and otherwise uses the last row.
    // With rows for 3 to 7 in that order, 9 letters use the row for 7, and so do 2.
    const auto row = std::find_if(scaleInfos.begin(), scaleInfos.end(), [&](const ScaleInfo& info) {
        return info.letterCount == static_cast<std::int32_t>(letters.size());
    });
    // A copy, not a reference into the table: later edits of scaleInfos do not reach the wheel
    // until the next Setup.
    scaleInfo_ = row != scaleInfos.end() ? *row : scaleInfos.back();
    const ScaleInfo& info = *scaleInfo_;

    // Only the panel's height changes; its horizontal anchored position (its own space) stays.
    if (RectTransform* panel = selectedLettersRectTransform.Get()) {
        panel->SetAnchoredPosition({panel->AnchoredPosition().x, info.selectedLettersY});
    }
    // Must come before HomePlaces is used below, since the circle's radius is computed from this
    // size; otherwise the letters would be placed for the previous layout.
    if (RectTransform* rect = RectT()) {
        rect->SetSizeWithCurrentAnchors(Engine::UI::Axis::Horizontal, info.rectTransformSize);
        rect->SetSizeWithCurrentAnchors(Engine::UI::Axis::Vertical, info.rectTransformSize);
    }

    Engine::Transform* container = wheelContainer ? wheelContainer->GetTransform() : GetTransform();
    for (std::size_t i = 0; i < letters.size(); ++i) {
        auto* letter = letterUIPool_->GetObject<LetterUI>(container);
        // A letter that cannot be made is left out, so letterUIs_ can be shorter than the input.
        // The places are later computed from letterUIs_.size(), which spaces the remaining letters
        // evenly.
        if (letter == nullptr) {
            Engine::Debug::LogError("LetterWheel: the letter template has no LetterUI.", this);
            continue;
        }
        letter->SetText(letters[i]);
        // A pooled letter may still be marked from its last use, and the selection list was
        // cleared without touching the letters.
        letter->SetSelected(false);
        letter->GetTransform()->SetLocalScale({info.letterScale, info.letterScale, 1});
        // Delays are set before StartTransition plays the effect. With the default fields, letter
        // 3 appears after 2 + 0.1 * 3 = 2.3.
        if (Effects::BaseEffect* start = letter->StartEffect.Get()) {
            start->SetDelay(startLetterAppearDelay + letterAppearDelay * static_cast<float>(i));
        }
        // The leave delay has no common start offset, so letter 0 leaves at once and letter 3
        // after 0.3 by default. It is stored here for SetLevelCompleted.
        if (Effects::BaseEffect* end = letter->EndEffect.Get()) {
            end->SetDelay(letterAppearDelay * static_cast<float>(i));
        }
        if (animated) {
            letter->StartTransition();
        }
        // The angle is written even when it is 0, because a reused letter may carry an earlier
        // tilt. The cast gives Range two float bounds, so tilts are not limited to whole degrees.
        letter->GetTransform()->SetLocalRotationZ(
            initRotation ? Engine::Random::Range(static_cast<float>(minimalRotation), maximalRotation) : 0.0f);
        letterUIs_.emplace_back(letter);
    }

    // Called after the list is filled, because it also switches off the buttons of the letters in
    // it; reused letters may come from click mode with theirs enabled.
    SetState(State::Idle);
    // Shuffled places are taken at once, even when animated is true; only the home layout slides
    // into place.
    if (randomRotation) {
        MoveLetters(ShuffledPlaces(), false);
    } else {
        MoveLetters(HomePlaces(letterUIs_.size()), animated);
    }
    // Has to follow SetText, since the text decides the look and the look decides which background
    // is scaled. A letterBgScale of 1 gives a saga letter 0.7.
    for (const auto& letter : letterUIs_) {
        if (LetterUI* l = letter.Get()) {
            l->SetBgScale(info.letterBgScale);
        }
    }
    if (RectTransform* rect = RectOf(wheelContainer.Get())) {
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, info.wheelContainerY});
    }
    if (RectTransform* rect = RectOf(letterWheel.Get())) {
        rect->SetAnchoredPosition({rect->AnchoredPosition().x, info.letterWheelY});
    }
    if (Engine::UI::Image* image = wheelImage.Get()) {
        const Engine::Vector3 scale = image->GetTransform()->LocalScale();
        image->GetTransform()->SetLocalScale({info.wheelImageScale, info.wheelImageScale, scale.z});
    }
}

void LetterWheel::SetInteractable(bool interactable) {
    wheelInteractable_ = interactable;
    if (Effects::BaseEffect* effect = wheelInteractebleEffect.Get()) {
        effect->Play(interactable);
    }
    // Switching off drops a half-spelled word without raising WordSelected or
    // SelectedLettersChanged. Switching on leaves the selection alone.
    if (!interactable) {
        ClearSelectedLetters();
    }
}

void LetterWheel::InretactTrue() {
    wheelInteractable_ = true;
    if (Effects::BaseEffect* effect = wheelInteractebleEffect.Get()) {
        effect->Play(true);
    }
}

// Letter buttons are enabled in TrackClick and in no other state, so a touch is either a tap on a
// button or part of a swipe, not both. It reaches only letters already in letterUIs_.
void LetterWheel::SetState(State state) {
    for (const auto& letter : letterUIs_) {
        if (LetterUI* l = letter.Get()) {
            if (Engine::UI::Button* b = l->button.Get()) {
                b->SetEnabled(state == State::TrackClick);
            }
        }
    }
    state_ = state;
}

void LetterWheel::Scramble() {
    Scramble(true);
    PlaySound(AudioIndex::game_shuffle);
}

void LetterWheel::Scramble(bool animate) {
    // Moving letters during a swipe would carry them away from the finger and from the line
    // already drawn through them.
    if (state_ != State::Idle || isAnimatingLetters_) {
        return;
    }
    // Taken before the move, because ShuffledPlaces compares letter 0's new place with where it
    // stands now. The announcement below also reads these targets, as animated letters are still
    // near their old places.
    const std::vector<Vector2> places = ShuffledPlaces();
    MoveLetters(places, animate);
    // A text screen does not see the letters move: it is told their new order, clockwise from the top.
    std::vector<std::size_t> order(std::min(places.size(), letterUIs_.size()));
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // Passing x before y measures the angle from straight up, growing clockwise: (0, r) gives 0
    // and (r, 0) gives a quarter turn. Places on the left come out negative, so (-r, 0) goes from
    // minus a quarter to three quarters of a turn.
    const auto clockwise = [&](std::size_t i) {
        const double angle = std::atan2(places[i].x, places[i].y);
        return angle < 0 ? angle + 2 * std::numbers::pi : angle;
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t l, std::size_t r) { return clockwise(l) < clockwise(r); });
    std::string line = "Letters:";
    for (const std::size_t i : order) {
        if (const LetterUI* letter = letterUIs_[i].Get()) {
            line += " " + letter->Text();
        }
    }
    Engine::UI::ScreenNotices::Post(std::move(line));
}

// Joins the texts in the order of selection, so a connected pair adds all its characters as one
// step. Destroyed letters add nothing.
std::string LetterWheel::GetSelectedWord() const {
    std::string word;
    for (const auto& letter : selectedLetterUIs_) {
        if (const LetterUI* l = letter.Get()) {
            word += l->Text();
        }
    }
    return word;
}

// Raises no SelectedLettersChanged; code that shows the current word has to clear its display by
// other means.
void LetterWheel::ClearSelectedLetters() {
    for (const auto& letter : selectedLetterUIs_) {
        if (LetterUI* l = letter.Get()) {
            l->SetSelected(false);
        }
    }
    SetShuffleSelected(true);
    selectedLetterUIs_.clear();
    // Runs after the list is emptied, so the line receives no points and disappears.
    RedrawLine(nullptr);
}

// Does not test whether the letter is already selected; SelectAt calls it only for letters that
// are not. The list grows first, so the line, the reported word and the sound all include the new
// letter.
void LetterWheel::AddSelectedLetter(LetterUI& letter) {
    selectedLetterUIs_.emplace_back(&letter);
    letter.SetSelected(true);
    RedrawLine(nullptr);
    selectedLettersChanged_.Raise(GetSelectedWord());
    PlaySelectionSound();
}

// A letter that is not in the list still causes the redraw, the event and the sound. The sound
// follows the size after removal: going from four letters to three plays third_letter.
void LetterWheel::RemoveSelectedLetter(LetterUI& letter) {
    const auto it = std::find(selectedLetterUIs_.begin(), selectedLetterUIs_.end(), &letter);
    if (it != selectedLetterUIs_.end()) {
        selectedLetterUIs_.erase(it);
    }
    letter.SetSelected(false);
    RedrawLine(nullptr);
    selectedLettersChanged_.Raise(GetSelectedWord());
    PlaySelectionSound();
}

void LetterWheel::SetShuffleSelected(bool show) {
    UISafeTool::SetSceneItemActive(shuffleButton.Get(), show);
}

void LetterWheel::PlaySound(AudioIndex id) {
    if (sounds_) {
        sounds_->PlaySound(id, false, 1, -1);
    }
}

void LetterWheel::PlaySelectionSound() {
    static constexpr AudioIndex sounds[] = {
        AudioIndex::first_letter, AudioIndex::second_letter, AudioIndex::third_letter,  AudioIndex::fourth_letter,
        AudioIndex::fifth_letter, AudioIndex::sixth_letter,  AudioIndex::seventh_letter};
    const std::size_t count = selectedLetterUIs_.size();
    // Without this return, a count of 0 would wrap around in the subtraction below and index far
    // outside the table.
    if (count == 0) {
        return;
    }
    // Longer words repeat the last sound: 3 letters give index 2, while 7 and 9 letters both give
    // index 6.
    PlaySound(sounds[std::min(count, std::size(sounds)) - 1]);
}

// Converts into the space in which the letters are placed, so the result can be compared with
// their positions. Without a container the wheel's own rectangle serves, and without any rectangle
// the plain inverse transform. On false the caller ignores the point.
bool LetterWheel::ToContainerLocal(Vector2 screen, Vector2& local) const {
    const GameObject* container = wheelContainer.Get();
    if (const RectTransform* rect = RectOf(container ? container : GetGameObject())) {
        return Engine::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screen, local);
    }
    const Engine::Transform* t = container ? container->GetTransform() : GetTransform();
    local = t->InverseTransformPoint(Engine::Vector3(screen)).XY();
    return true;
}

void LetterWheel::HandlePosition(Vector2 screenPosition) {
    if (isAnimatingLetters_) {
        return;
    }
    Vector2 local;
    if (!ToContainerLocal(screenPosition, local)) {
        return;
    }
    // Selection comes before the finger line: adding or removing a letter redraws the line without
    // the finger, so the finger segment has to be put back afterwards.
    SelectAt(local);
    if (lineFollowsFinger) {
        RedrawLine(&local);
    }
}

// Visits every letter instead of stopping at the first hit, so one pointer position can change
// more than one letter. Before the first Setup there is no reach to test against and nothing
// happens.
void LetterWheel::SelectAt(Vector2 local) {
    if (!scaleInfo_) {
        return;
    }
    const float reach = scaleInfo_->selectThreshold;
    for (const auto& entry : letterUIs_) {
        LetterUI* letter = entry.Get();
        if (letter == nullptr) {
            continue;
        }
        // Against the selection as it is now: earlier letters of this walk may have changed it.
        const auto position = std::find(selectedLetterUIs_.begin(), selectedLetterUIs_.end(), letter);
        const bool selected = position != selectedLetterUIs_.end();
        const std::size_t count = selectedLetterUIs_.size();
        // With C, A, T selected only A qualifies: T is the last and C is older. The count test
        // comes first because count - 2 would wrap around for a single letter.
        const bool secondLast =
            selected && count >= 2 && static_cast<std::size_t>(position - selectedLetterUIs_.begin()) == count - 2;
        if (selected && !secondLast) {
            continue;
        }
        const float d = Vector2::Distance(local, AnchoredOf(*letter));
        if (d > reach) {
            continue;
        }
        // Stepping back needs the pointer within the row's reach and selectThreshold_, and within
        // unselectThreshold too when that is enabled. With 150, 120 and 60, a distance of 100
        // removes nothing and 50 removes the last letter. A distance equal to a limit counts as
        // inside.
        if (secondLast && d <= selectThreshold_) {
            if (!(unselectThresholdEnabled_ && d > scaleInfo_->unselectThreshold)) {
                if (LetterUI* last = selectedLetterUIs_.back().Get()) {
                    RemoveSelectedLetter(*last);
                } else {
                    // A destroyed last letter reads null and cannot be passed to
                    // RemoveSelectedLetter, so its entry is dropped without an event or a sound.
                    selectedLetterUIs_.pop_back();
                }
            }
        } else if (!selected) {
            AddSelectedLetter(*letter);
        }
        // Also reached when the second-last letter is within reach but too far to undo. The
        // shuffle button stays hidden until ClearSelectedLetters shows it again.
        SetShuffleSelected(false);
    }
}

// Rebuilds the whole line from the selection; a null finger draws the letters alone. The finger
// must be in container space, like the letters' local positions.
void LetterWheel::RedrawLine(const Vector2* finger) {
    Lexiweave::UILine* line = uiLine.Get();
    if (line == nullptr) {
        return;
    }
    linePoints_.clear();
    for (const auto& entry : selectedLetterUIs_) {
        if (const LetterUI* letter = entry.Get()) {
            linePoints_.push_back(letter->GetTransform()->LocalPosition().XY() + Vector2{letterOffsetX, letterOffsetY});
        }
    }
    // The finger is added only once it is farther than selectThreshold_ from the last point, which
    // avoids a short stub over that letter. At the default 120, a finger 80 away adds nothing and
    // one 130 away adds a segment. With no letter selected there is nothing to draw from.
    if (finger != nullptr && !linePoints_.empty() &&
        Vector2::Distance(*finger, linePoints_.back()) > selectThreshold_) {
        linePoints_.push_back(*finger);
    }
    line->SetPoints(linePoints_);
}

void LetterWheel::OnPointerDown(Engine::UI::PointerEventData& data) {
    if (state_ == State::TrackClick || !wheelInteractable_) {
        return;
    }
    // Written directly instead of through SetState, since the letter buttons are off in both Idle
    // and Selecting.
    state_ = State::Selecting;
    HandlePosition(data.position);
}

// Does not ask for Selecting, so a drag still in progress when the wheel becomes interactable
// again goes on selecting letters.
void LetterWheel::OnDrag(Engine::UI::PointerEventData& data) {
    if (state_ == State::TrackClick || !wheelInteractable_) {
        return;
    }
    HandlePosition(data.position);
}

void LetterWheel::OnPointerUp(Engine::UI::PointerEventData& data) {
    (void)data;
    if (state_ == State::TrackClick || !wheelInteractable_) {
        return;
    }
    // Set before the event, so a WordSelected handler may call Scramble, which needs Idle, and a
    // state chosen by a handler is not overwritten afterwards.
    state_ = State::Idle;
    const std::string word = GetSelectedWord();
    if (wordSelected_.HandlerCount() > 0 && !word.empty()) {
        wordSelected_.Raise(word);
    }
    // Comes after the event, so handlers can still read which letters formed the word. It also
    // runs for an empty word, which brings the shuffle button back.
    ClearSelectedLetters();
}

std::vector<Engine::UI::ILetterSwipeSurface::Letter> LetterWheel::SwipeLetters() const {
    std::vector<Letter> letters;
    letters.reserve(letterUIs_.size());
    for (const auto& entry : letterUIs_) {
        const LetterUI* letter = entry.Get();
        // Hidden and destroyed letters are left out, so positions in the result may not match
        // indices in letterUIs_.
        if (letter == nullptr || !letter->GetGameObject()->ActiveInHierarchy()) {
            continue;
        }
        const RectTransform* rect = RectOf(letter);
        const Vector2 centre = rect ? rect->WorldRect().Center() : letter->GetTransform()->Position().XY();
        letters.push_back({letter->Text(), centre});
    }
    return letters;
}

// Affects only letters in the saga look. ShowSagaTutorial switches it on and the end of
// CloseSagaTutorial switches it off, so the two calls must stay paired.
void LetterWheel::SetLettersSortingOverride(bool on) {
    for (const auto& entry : letterUIs_) {
        LetterUI* letter = entry.Get();
        if (letter != nullptr && letter->SagaLetter()) {
            if (Engine::UI::Canvas* canvas = letter->LetterCanvas()) {
                canvas->SetOverrideSorting(on);
            }
        }
    }
}

// On an empty wheel nothing opens, and so SagaTutorialClosed is not raised either.
void LetterWheel::ShowSagaTutorial() {
    if (letterUIs_.empty()) {
        return;
    }
    // The dimming, tooltip and button are made invisible before the root is activated; in the
    // other order they could show at full size until the animations take over.
    Engine::UI::Image* background = sagaTutorialBG.Get();
    if (background != nullptr) {
        background->SetAlpha(0);
    }
    if (RectTransform* tooltip = sagaTutorialTooltip.Get()) {
        tooltip->SetLocalScale(Engine::Vector3::Zero());
    }
    if (Engine::UI::Button* close = sagaTutorialButton.Get()) {
        close->GetTransform()->SetLocalScale(Engine::Vector3::Zero());
    }
    UISafeTool::SetSceneItemActive(sagaTutorialRoot.Get(), true);
    SetLettersSortingOverride(true);

    ObjectPtr<LetterWheel> self(this);
    auto popIn = [self] {
        LetterWheel* wheel = self.Get();
        if (wheel == nullptr) {
            return;
        }
        if (RectTransform* tooltip = wheel->sagaTutorialTooltip.Get()) {
            Widgets::AnimationsUtils::PlayScalarShow(*tooltip, SagaPopTime, 1);
        }
        if (Engine::UI::Button* close = wheel->sagaTutorialButton.Get()) {
            Widgets::AnimationsUtils::PlayScalarShow(*close->GetTransform(), SagaPopTime, 1, SagaPopStagger);
        }
    };
    // The tooltip and button wait for the dimming to finish. Without a background there is no fade
    // to wait for, so they pop in at once.
    if (background != nullptr) {
        ImageFade::To(*background, SagaBackgroundAlpha, SagaFadeTime).OnComplete(popIn);
    } else {
        popIn();
    }
}

// A chain of callbacks: the tooltip hides, the background fades, then finish runs. A missing
// tooltip or background skips its step, so the overlay still closes. The lambdas capture by value
// because they run after this method has returned.
void LetterWheel::CloseSagaTutorial() {
    ObjectPtr<LetterWheel> self(this);
    auto finish = [self] {
        if (LetterWheel* wheel = self.Get()) {
            wheel->SetLettersSortingOverride(false);
            UISafeTool::SetSceneItemActive(wheel->sagaTutorialRoot.Get(), false);
            // Raised last, so handlers find the overlay already inactive and the letters back in
            // normal sorting.
            wheel->sagaTutorialClosed_.Raise();
        }
    };
    // When the tooltip has gone the dimming fades away (to 0) before the overlay closes.
    auto fadeOut = [self, finish] {
        LetterWheel* wheel = self.Get();
        if (wheel == nullptr) {
            return;
        }
        if (Engine::UI::Image* background = wheel->sagaTutorialBG.Get()) {
            ImageFade::To(*background, 0, SagaFadeTime).OnComplete(finish);
        } else {
            finish();
        }
    };
    if (Engine::UI::Button* close = sagaTutorialButton.Get()) {
        Widgets::AnimationsUtils::PlayScalarHide(*close->GetTransform(), SagaPopTime);
    }
    if (RectTransform* tooltip = sagaTutorialTooltip.Get()) {
        Widgets::AnimationsUtils::PlayScalarHide(*tooltip, SagaPopTime, SagaPopStagger, fadeOut);
    } else {
        fadeOut();
    }
}

// End angles are fixed at the call, not when the delay has passed, so a turn started during
// another one counts from the angle reached so far. Turning the container from 0 by 90 sends a
// letter tilted by 5 to -85, which still looks tilted by 5.
Engine::Tween LetterWheel::RotateLetterWheel(float angle, float time, float delay, std::function<void()> onComplete) {
    Engine::Transform* container = wheelContainer ? wheelContainer->GetTransform() : GetTransform();
    Engine::Tween turn = Engine::TransformTweens::LocalRotateTo(*container, container->LocalRotationZ() + angle, time);
    turn.SetDelay(delay);
    // An empty function is not attached, since calling one would throw.
    if (onComplete) {
        turn.OnComplete(std::move(onComplete));
    }
    for (const auto& entry : letterUIs_) {
        if (LetterUI* letter = entry.Get()) {
            Engine::Transform* t = letter->GetTransform();
            Engine::TransformTweens::LocalRotateTo(*t, t->LocalRotationZ() - angle, time).SetDelay(delay);
        }
    }
    return turn;
}

void LetterWheel::RotateLetterWheelTEST() {
    Engine::Transform* container = wheelContainer ? wheelContainer->GetTransform() : GetTransform();
    // 1080 degrees are three whole turns, so the container and the letters finish in the
    // orientation they started with.
    Engine::TransformTweens::LocalRotateTo(*container, container->LocalRotationZ() - 1080, 2);
    for (const auto& entry : letterUIs_) {
        if (LetterUI* letter = entry.Get()) {
            Engine::Transform* t = letter->GetTransform();
            Engine::TransformTweens::LocalRotateTo(*t, t->LocalRotationZ() + 1080, 2);
        }
    }
}

void LetterWheel::UpdateLetterwheelScaleInfosDEBUG(const ScaleInfo& info) {
    // Assumes rows in order of letter count starting at 3, so 5 letters mean index 2. Widening
    // before the subtraction keeps extreme counts from overflowing, and counts outside the table
    // are ignored.
    const std::int64_t index = static_cast<std::int64_t>(info.letterCount) - 3;
    if (index < 0 || index >= static_cast<std::int64_t>(scaleInfos.size())) {
        return;
    }
    // letterCount itself is not copied, so the row that Setup finds for a given count stays the
    // same. The new values show from the next Setup on.
    ScaleInfo& row = scaleInfos[static_cast<std::size_t>(index)];
    row.distance = info.distance;
    row.letterScale = info.letterScale;
    row.letterWheelY = info.letterWheelY;
    row.rectTransformSize = info.rectTransformSize;
    row.selectThreshold = info.selectThreshold;
    row.unselectThreshold = info.unselectThreshold;
    row.wheelContainerY = info.wheelContainerY;
    row.wheelImageScale = info.wheelImageScale;
    row.selectedLettersY = info.selectedLettersY;
    row.letterBgScale = info.letterBgScale;
}

// The letters leave one after another through the delays Setup stored. They stay in letterUIs_ and
// go back to the pool at the next Setup.
void LetterWheel::SetLevelCompleted() {
    for (const auto& entry : letterUIs_) {
        if (LetterUI* letter = entry.Get()) {
            letter->EndTransition();
        }
    }
}

} // namespace Corvella::Tillora::Presentation
