/*
 * Fills one frame's child objects, found by name at each use, and moves the frame through shifts,
 * shakes and flights. Each motion enters through Play, which records the home place, stops what
 * was running and notes the state before new tweens go into motions_. The home place is the
 * reference for the motions, so it has to be taken while the frame still stands where the layout
 * put it. Both flights end in FlyCompleted, with or without the tween layer, so a listener to
 * FrameHided can wait for either.
 */
#include "events/adventure/views/PuzzleCollectionWallFrame.h"

#include "events/adventure/views/CollectionTweens.h"
#include "events/adventure/views/PuzzleAdventurePopup.h"

#include "ui/popups/framework/PopupLayouts.h"
#include "ui/widgets/UISafeTool.h"

#include "platform/engine/Transform.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/tween/engine/TransformTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace Corvella::Tillora::Presentation {

namespace {

// Gives null for a null frame, a frame without a "Picture" child, or a picture without an Image;
// callers treat all three as having no picture.
Engine::UI::Image* WallFramePicture(const Engine::GameObject* frame) {
    Engine::GameObject* picture = frame != nullptr ? frame->FindChild("Picture") : nullptr;
    return picture != nullptr ? picture->GetComponent<Engine::UI::Image>() : nullptr;
}

} // namespace

void PuzzleCollectionWallFrame::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent("PuzzleCollectionWallFrame", [](Engine::GameObject& go, const nlohmann::json& c,
                                                             const std::function<void(std::function<void()>)>&) {
        auto* frame = go.AddComponent<PuzzleCollectionWallFrame>();
        if (const auto found = c.find("frameType"); found != c.end()) {
            const std::int32_t type = Engine::UI::UILayoutLoader::Integer(*found, go.Name() + ".frameType");
            // The range is checked before the cast, so that a number outside the enum is reported
            // under the object's own name instead of becoming a WallFrameType with no enumerator.
            if (type < 0 || type > 6) {
                Popups::PopupLayouts::Fail(go.Name() + ".frameType", "not a wall frame type (0 to 6)");
            }
            frame->frameType_ = static_cast<WallFrameType>(type);
        }
        if (const auto found = c.find("frameId"); found != c.end()) {
            frame->frameId_ = Engine::UI::UILayoutLoader::Integer(*found, go.Name() + ".frameId");
            // Tells a frame whose layout says 0 from one that merely kept the default 0; FrameID
            // alone cannot show the difference.
            frame->layoutFrameId_ = true;
        }
    });
}

Engine::UI::Button* PuzzleCollectionWallFrame::FrameButton() const {
    return GetGameObject()->GetComponent<Engine::UI::Button>();
}

// A frame without a "Locker" child counts as unlocked.
bool PuzzleCollectionWallFrame::Locker() const {
    const Engine::GameObject* locker = GetGameObject()->FindChild("Locker");
    return locker != nullptr && locker->ActiveSelf();
}

void PuzzleCollectionWallFrame::SetLocker(bool shown) {
    Widgets::UISafeTool::SetSceneItemActive(GetGameObject()->FindChild("Locker"), shown);
}

bool PuzzleCollectionWallFrame::ContinueState() const {
    const Engine::GameObject* label = GetGameObject()->FindChild("Continue");
    return label != nullptr && label->ActiveSelf();
}

void PuzzleCollectionWallFrame::SetContinueState(bool shown) {
    Widgets::UISafeTool::SetSceneItemActive(GetGameObject()->FindChild("Continue"), shown);
}

void PuzzleCollectionWallFrame::SetupImagesByURL(const std::string& url) {
    LoadPicture(GetGameObject()->FindChild("Picture"), url);
}

void PuzzleCollectionWallFrame::SetupImagesSprite(const std::string& sprite) {
    if (Engine::UI::Image* picture = WallFramePicture(GetGameObject())) {
        picture->SetSprite(sprite);
    }
}

std::string PuzzleCollectionWallFrame::FrameSprite() const {
    const Engine::UI::Image* picture = WallFramePicture(GetGameObject());
    return picture != nullptr ? picture->Sprite() : std::string();
}

// CurrentPalette gives none from here until a palette is assigned. The null test sits in the loop
// condition, so a frame without "Palettes" passes through with nothing to hide.
void PuzzleCollectionWallFrame::ResetPuzzlePalletes() {
    currentPalette_.Reset();
    Engine::GameObject* palettes = GetGameObject()->FindChild("Palettes");
    for (std::size_t i = 0; palettes != nullptr && i < palettes->ChildCount(); ++i) {
        palettes->GetChild(i)->SetActive(false);
    }
}

void PuzzleCollectionWallFrame::AssignPuzzlePallete(PuzzlePalleteType type,
                                                    const std::vector<std::pair<std::int32_t, bool>>& pieces) {
    // Hiding all palettes first means a type with no match leaves the frame with none shown,
    // rather than with the previous one.
    ResetPuzzlePalletes();
    Engine::GameObject* palettes = GetGameObject()->FindChild("Palettes");
    PuzzlePalleteView* current = nullptr;
    for (std::size_t i = 0; palettes != nullptr && i < palettes->ChildCount(); ++i) {
        auto* palette = palettes->GetChild(i)->GetComponent<PuzzlePalleteView>();
        // There is no break here: with two palettes of the same type the later child replaces the
        // earlier one.
        if (palette != nullptr && palette->type == type) {
            current = palette;
        }
    }
    if (current == nullptr) {
        return;
    }
    currentPalette_.Reset(current->GetGameObject());
    current->GetGameObject()->SetActive(true);
    // Every cover shows, numbered, until its piece is found revealed; the palette's fixed order places them.
    for (std::int32_t position = 0; Engine::GameObject* cover = current->Cover(position); ++position) {
        // The palette may have been filled by an earlier assignment, so its pieces are set back to
        // unrevealed before the new list is applied. The loop ends at the first position that has
        // no cover.
        PuzzlePiece& piece = PuzzlePiece::Of(*cover);
        piece.SetOrderID(position);
        piece.RevealPiece(false);
    }
    // Each piece in the campaign's order: the cover at its position takes its running number as its piece.
    std::int32_t count = 0;
    for (const auto& [position, revealed] : pieces) {
        if (Engine::GameObject* cover = current->Cover(position)) {
            PuzzlePiece& piece = PuzzlePiece::Of(*cover);
            piece.SetPieceID(count);
            piece.RevealPiece(revealed);
        }
        // The number counts list entries, including those without a cover. With the positions 2,
        // 9, 0 and no cover at 9, the cover at 2 gets piece 0 and the cover at 0 gets piece 2.
        ++count;
    }
}

// The first call wins and later ones change nothing. Taken in the middle of a flight, the home
// would be a point on the way, which is why Play and PutHome call this before they touch the
// frame. Without a RectTransform homePosition_ keeps its default, while scale and sibling index
// are still taken.
void PuzzleCollectionWallFrame::TakeHome() {
    if (homeTaken_) {
        return;
    }
    homeTaken_ = true;
    Engine::Transform* transform = GetGameObject()->GetTransform();
    if (const auto* rect = dynamic_cast<const Engine::UI::RectTransform*>(transform)) {
        homePosition_ = rect->AnchoredPosition();
    }
    homeScale_ = transform->LocalScale();
    homeSibling_ = transform->GetSiblingIndex();
}

void PuzzleCollectionWallFrame::PutHome() {
    TakeHome();
    // Motions stop before the place is written; a tween still running would overwrite it at its
    // next step.
    StopMotions();
    Engine::Transform* transform = GetGameObject()->GetTransform();
    if (auto* rect = dynamic_cast<Engine::UI::RectTransform*>(transform)) {
        rect->SetAnchoredPosition(homePosition_);
    }
    transform->SetLocalScale(homeScale_);
    transform->SetLocalRotationZ(0);
    transform->SetSiblingIndex(homeSibling_);
}

// Ended tweens stay in motions_ until the next StopMotions, so a list that is not empty does not
// mean the frame moves. Each handle has to be asked.
bool PuzzleCollectionWallFrame::IsMoving() const {
    for (const Engine::Tween& motion : motions_) {
        if (motion.IsActive()) {
            return true;
        }
    }
    return false;
}

// Prepares a motion without starting one: the caller adds the tweens afterwards. Adding them
// before this call would lose them, since StopMotions empties the list.
void PuzzleCollectionWallFrame::Play(const char* state) {
    TakeHome();
    StopMotions();
    state_ = state;
}

void PuzzleCollectionWallFrame::StopMotions() {
    for (Engine::Tween& motion : motions_) {
        motion.Kill();
    }
    motions_.clear();
    if (Engine::EngineTweens::IsInstalled()) {
        // Besides the handles kept here, tweens running on the transform itself are ended, so none
        // competes with the next motion. The manager is asked for only when the tween layer is
        // installed.
        Engine::TransformTweens::Kill(Engine::EngineTweens::Manager(), *GetGameObject()->GetTransform());
    }
}

void PuzzleCollectionWallFrame::PlayShiftAnimation(bool towardsNext, float delay) {
    Play(towardsNext ? ShiftRightState : ShiftLeftState);
    auto* rect = dynamic_cast<Engine::UI::RectTransform*>(GetGameObject()->GetTransform());
    if (rect == nullptr) {
        return;
    }
    // An interrupted shift or flight may have left the frame elsewhere. The slide changes just x,
    // so y has to be right beforehand; without the tween layer this line is already the end state.
    rect->SetAnchoredPosition(homePosition_);
    if (!Engine::EngineTweens::IsInstalled()) {
        return;
    }
    // With a home x of 100 and the distance of 60, a turn towards the next wall starts at 160 and
    // one towards the previous wall at 40; both end at 100.
    const float from = homePosition_.x + (towardsNext ? ShiftDistance : -ShiftDistance);
    motions_.push_back(SlideAnchoredX(*rect, from, homePosition_.x, ShiftDuration).SetDelay(delay));
}

void PuzzleCollectionWallFrame::PlayLockerAnimation() {
    Play(LockState);
    Engine::Transform* transform = GetGameObject()->GetTransform();
    // A second tap kills a running shake at whatever angle it had reached. Without this reset the
    // new shake would start tilted.
    transform->SetLocalRotationZ(0);
    if (!Engine::EngineTweens::IsInstalled()) {
        return;
    }
    motions_.push_back(
        Engine::TransformTweens::PunchRotation(Engine::EngineTweens::Manager(), *transform, LockDegrees, LockDuration)
            .SetUpdate(true));
}

void PuzzleCollectionWallFrame::FlyOut(const Engine::Vector3& target, float scale) {
    Play(FlyOutState);
    Engine::Transform* transform = GetGameObject()->GetTransform();
    transform->SetLocalRotationZ(0);
    transform->SetAsLastSibling();
    if (!Engine::EngineTweens::IsInstalled()) {
        transform->SetPosition(target);
        // The factor applies to the home scale, not the present one, so a flight begun from a
        // half-scaled frame still ends at the same size. Here FlyCompleted runs before FlyOut
        // returns, so listeners are called inside the caller's own call.
        transform->SetLocalScale(homeScale_ * scale);
        FlyCompleted(0);
        return;
    }
    Engine::TweenManager& tweens = Engine::EngineTweens::Manager();
    motions_.push_back(Engine::TransformTweens::ScaleTo(tweens, *transform, homeScale_ * scale, FlyDuration)
                           .SetEase(Engine::Ease::InOutQuad)
                           .SetUpdate(true));
    // The callback holds an object handle and tests it, because the frame can be destroyed before
    // the flight ends. Scale and move share duration and ease, and the move alone reports the end.
    Engine::ObjectPtr<PuzzleCollectionWallFrame> self(this);
    motions_.push_back(Engine::TransformTweens::MoveTo(tweens, *transform, target, FlyDuration)
                           .SetEase(Engine::Ease::InOutQuad)
                           .SetUpdate(true)
                           .OnComplete([self] {
                               if (PuzzleCollectionWallFrame* frame = self.Get()) {
                                   frame->FlyCompleted(0);
                               }
                           }));
}

void PuzzleCollectionWallFrame::FlyIn() {
    Play(FlyInState);
    Engine::Transform* transform = GetGameObject()->GetTransform();
    auto* rect = dynamic_cast<Engine::UI::RectTransform*>(transform);
    // PutHome restores everything in one step, turn and sibling order included, so listeners still
    // find the frame at home when the end is reported.
    if (rect == nullptr || !Engine::EngineTweens::IsInstalled()) {
        PutHome();
        FlyCompleted(1);
        return;
    }
    Engine::TweenManager& tweens = Engine::EngineTweens::Manager();
    motions_.push_back(Engine::TransformTweens::ScaleTo(tweens, *rect, homeScale_, FlyDuration)
                           .SetEase(Engine::Ease::InOutQuad)
                           .SetUpdate(true));
    Engine::ObjectPtr<Engine::UI::RectTransform> moving(rect);
    Engine::ObjectPtr<PuzzleCollectionWallFrame> self(this);
    // The start is fixed here while t runs from 0 to 1: from x 300 to a home x of 100, t = 0.5
    // gives 200. The sibling index is left alone until the end, which keeps the frame drawn above
    // the others on its way.
    const Engine::Vector2 from = rect->AnchoredPosition();
    motions_.push_back(
        tweens
            .To<float>(
                [] { return 0.0f; },
                [moving, from, to = homePosition_](const float& t) {
                    if (moving) {
                        moving->SetAnchoredPosition({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
                    }
                },
                1.0f, FlyDuration)
            .SetEase(Engine::Ease::InOutQuad)
            .SetUpdate(true)
            .SetTarget(rect)
            .OnComplete([self] {
                if (PuzzleCollectionWallFrame* frame = self.Get()) {
                    // Back in place: in its order again, at its size.
                    Engine::Transform* home = frame->GetGameObject()->GetTransform();
                    // The scale runs in a tween of its own, which may not have taken its last step
                    // yet, so the exact size is set here before the end is reported.
                    home->SetLocalScale(frame->homeScale_);
                    home->SetSiblingIndex(frame->homeSibling_);
                    frame->FlyCompleted(1);
                }
            }));
}

// Listeners receive false when the frame has reached its target and true when it is back on the
// wall.
void PuzzleCollectionWallFrame::FlyCompleted(std::int32_t state) {
    if (state == 0 || state == 1) {
        frameHided_.Raise(state == 1);
    }
}

void PuzzleCollectionWallFrame::OnDestroy() {
    for (Engine::Tween& motion : motions_) {
        motion.Kill();
    }
    motions_.clear();
}

} // namespace Corvella::Tillora::Presentation
