/*
 * Fills a row of tiles with the letters of the current word and plays what follows: flights to the
 * board, a shake for a wrong word, coins for a bonus word. SetSelectedLetters is the entry for a
 * new word and clears away routines, the flying copy and strip animations before it refills the
 * tiles. The result methods then act on the tiles it enabled, and most end by fading the panel and
 * announcing that the strip is hidden. Delayed work runs partly as routines on this component and
 * partly as tweens held in fields, and the two are stopped in different places. Layout goes
 * through UiRebuild, which skips the work when nothing has changed.
 */
#include "wordgame/screen/SelectedLetters.h"

#include "framework/app/MessengerExtensions.h"
#include "framework/platform/ComponentUtility.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/KindCast.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/tween/engine/TransformTweens.h"
#include "platform/ui/LayoutUtility.h"
#include "ui/effects/TweenerExtensions.h"
#include "ui/effects/UIAnimation.h"
#include "wordgame/screen/ImageFade.h"
#include "wordgame/screen/SelectedLettersMessage.h"
#include "wordgame/screen/TextUnits.h"

#include <algorithm>
#include <unordered_set>

namespace Corvella::Tillora::Presentation {

using Audio::AudioIndex;
using Effects::TweenerExtensions;
using Effects::UIAnimation;
using Engine::GameObject;
using Engine::ObjectPtr;
using Engine::Vector3;
using Engine::UI::RectTransform;

namespace {

// Gives null both for a missing object and for one whose transform is not a RectTransform, so
// callers need one check.
RectTransform* SelectedRectOf(const GameObject* go) {
    return go ? dynamic_cast<RectTransform*>(go->GetTransform()) : nullptr;
}

void PutAtOrigin(SelectedLetterUI& tile) {
    if (RectTransform* rect = SelectedRectOf(tile.GetGameObject())) {
        rect->SetAnchoredPosition({0, 0});
    }
}

// The strips that may have routines of their own running (only this file starts routines on a strip). A refill
// stops them only then: the engine's stop looks through every routine of the scene. An address may stay here
// after its strip is gone, which costs a later strip at that address one needless stop.
thread_local std::unordered_set<const SelectedLetters*> stripsWithRoutines;

// Has to be called before a routine is started on the strip. Without the note SetSelectedLetters
// would not call StopAllCoroutines, and the old word's routine could shake or clear the new word.
void NoteRoutineStarted(const SelectedLetters& strip) {
    stripsWithRoutines.insert(&strip);
}

} // namespace

// Tiles already present in LetterObjects are kept and none are made. New ones start inactive and
// show up once SetLetter gives them a letter.
void SelectedLetters::Awake() {
    const SelectedLetterUI* prefab = tileTemplate.Get();
    GameObject* strip = container.Get();
    if (!LetterObjects.empty() || prefab == nullptr || strip == nullptr) {
        return;
    }
    for (std::int32_t i = 0; i < tileCount; ++i) {
        SelectedLetterUI* tile = GameObject::Instantiate(*prefab, strip);
        tile->GetGameObject()->SetName("Tile" + std::to_string(i));
        tile->GetGameObject()->SetActive(false);
        LetterObjects.emplace_back(tile);
    }
}

// Without a localization service or a culture the text counts as left to right.
bool SelectedLetters::IsRightToLeftLanguage() const {
    return localization_ && localization_->Culture() && localization_->Culture()->IsRightToLeft();
}

// Reverses whole text units, not bytes, so multi-byte letters stay intact: units A, B, C become C,
// B, A, and tile 0 shows C.
std::vector<std::string> SelectedLetters::SplitForDisplay(const std::string& text, bool allowRightToLeft) const {
    std::vector<std::string> parts = TextUnits::Split(text);
    if (allowRightToLeft && IsRightToLeftLanguage()) {
        std::reverse(parts.begin(), parts.end());
    }
    return parts;
}

void SelectedLetters::SendShown(bool shown) {
    if (messenger_) {
        MessengerExtensions::Send(*messenger_, SelectedLettersMessage(shown));
    }
}

void SelectedLetters::PlaySound(AudioIndex id) {
    if (sounds_) {
        sounds_->PlaySound(id, false, 1, -1);
    }
}

void SelectedLetters::StopStripAnimations() {
    if (GameObject* strip = container.Get()) {
        for (UIAnimation* animation : strip->GetComponents<UIAnimation>()) {
            animation->Stop();
        }
    }
}

// The empty letter makes a tile inactive, and disabling the component makes the result methods
// skip it, as they test Enabled().
void SelectedLetters::ClearTiles() {
    for (const auto& entry : LetterObjects) {
        if (SelectedLetterUI* tile = entry.Get()) {
            tile->SetEnabled(false);
            tile->SetLetter("");
        }
    }
    UiRebuild();
}

void SelectedLetters::SetSelectedLetters(const std::string& text) {
    // The erase both tests and removes the mark, so the next refill skips the stop unless another
    // routine has been started in between.
    if (stripsWithRoutines.erase(this) > 0) {
        StopAllCoroutines();
    }
    // The old copy and the strip's animations go before the positions are reset below; an
    // animation still running could move the container away from zero again.
    DestroySelected();
    StopStripAnimations();
    needClearAfterAnimation_ = false;

    if (GameObject* strip = container.Get()) {
        FadePanel(true, 0);
        strip->SetActive(true);
        if (letterHeightStored_ == 0) {
            letterHeightStored_ = 1;
        }
        SendShown(true);
        // A shake that was cut short can leave the container off to one side, so each refill puts
        // it back to zero.
        strip->GetTransform()->SetLocalPosition(Vector3::Zero());
        if (RectTransform* holder = animationContainer.Get()) {
            holder->SetLocalPosition(Vector3::Zero());
        }
    }

    // With a container, listeners get a shown message from the block above and then a hidden one
    // from FadeOutContainer, so an empty text ends as hidden.
    if (text.empty()) {
        for (const auto& entry : LetterObjects) {
            if (SelectedLetterUI* tile = entry.Get()) {
                tile->SetEnabled(false);
                tile->SetLetter("");
            }
        }
        FadeOutContainer();
        UiRebuild();
        return;
    }

    // Units go to tiles by index. With 8 tiles and a word of 5 units, tiles 0 to 4 are enabled and
    // 5 to 7 are emptied; units beyond the last tile are not shown.
    const std::vector<std::string> parts = SplitForDisplay(text, true);
    for (std::size_t i = 0; i < LetterObjects.size(); ++i) {
        if (SelectedLetterUI* tile = LetterObjects[i].Get()) {
            tile->SetEnabled(i < parts.size());
            tile->SetLetter(i < parts.size() ? parts[i] : std::string());
        }
    }
    UiRebuild();
}

// Zero is stored as 1, the same value SetSelectedLetters puts in when no height has been set.
void SelectedLetters::SetSelectedLettersScale(float height) {
    letterHeightStored_ = height == 0 ? 1 : height;
}

// Pairs targets and tiles by index and stops at the shorter list. In a right-to-left language tile
// 0 holds the word's last unit, so targets[0] is where that unit flies.
void SelectedLetters::SetCorrectCharacterTargets(const std::vector<Engine::Transform*>& targets, float sizeY) {
    const std::size_t count = std::min(targets.size(), LetterObjects.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (SelectedLetterUI* tile = LetterObjects[i].Get()) {
            tile->SetCharacterAsTarget(targets[i], sizeY);
        }
    }
    UiRebuild();
}

// Tile i sets off after i times FlightStagger, so tile 0 leaves at once. Empty tiles are called
// too, which lets them remove a copy that cannot fly. The panel fades after the fixed
// TimeToShowCorrect, whatever the number of letters.
void SelectedLetters::PlayCorrectCharactersToBoard() {
    UiRebuild();
    for (std::size_t i = 0; i < LetterObjects.size(); ++i) {
        if (SelectedLetterUI* tile = LetterObjects[i].Get()) {
            tile->PlayCharaterAnimation(FlightStagger * static_cast<float>(i));
        }
    }
    InvokeFadeOutContainer(TimeToShowCorrect);
}

// Shows the word in the tiles, then clones the whole container and flies the clone to the position
// as one piece. Units are not reversed here. An empty text just removes the copy of an earlier
// word.
void SelectedLetters::SetCorrectChinese(const std::string& text, Vector3 position) {
    DestroySelected();
    if (text.empty()) {
        return;
    }
    const std::vector<std::string> parts = SplitForDisplay(text, false);
    for (std::size_t i = 0; i < LetterObjects.size(); ++i) {
        if (SelectedLetterUI* tile = LetterObjects[i].Get()) {
            PutAtOrigin(*tile);
            tile->SetEnabled(i < parts.size());
            tile->SetLetter(i < parts.size() ? parts[i] : std::string());
        }
    }
    for (const auto& entry : LetterObjects) {
        if (SelectedLetterUI* tile = entry.Get()) {
            PutAtOrigin(*tile);
            if (tile->Enabled()) {
                tile->SetCorrect();
            }
        }
    }
    InvokeFadeOutContainer(TimeToShowCorrect);

    const GameObject* strip = container.Get();
    if (strip == nullptr) {
        return;
    }
    // Cloned after the tiles are filled, so the clone carries the word. Its tiles are not in
    // LetterObjects, so clearing or refilling the strip leaves them alone.
    GameObject* copy = GameObject::Instantiate(*strip, GetGameObject());
    copy->GetTransform()->SetLocalScale({1.5f, 1.5f, 1.5f});
    chineseSelectedObject_.Reset(copy);

    ObjectPtr<GameObject> flying(copy);
    const float moveTime = ChineseMoveTime;
    // The handle is kept so that DestroySelected can cancel a flight that has not begun. The
    // callback holds a weak-style pointer and checks it, since the copy may be gone by then.
    chineseDelay_ = Engine::EngineTweens::Manager().DelayedCall(
        ChineseFlightDelay,
        [flying, position, moveTime] {
            GameObject* go = flying.Get();
            if (go == nullptr) {
                return;
            }
            Engine::TweenManager& tweens = Engine::EngineTweens::Manager();
            Engine::Transform& t = *go->GetTransform();
            ObjectPtr<Engine::Transform> target(&t);
            // The steps run one after another: the move, a punch of 0.25 s, a shrink to 0.1 in
            // 0.25 s, then the removal. The copy is thus gone 0.5 s after it reaches the position.
            Engine::Sequence sequence = tweens.CreateSequence();
            sequence.Append(Engine::TransformTweens::MoveTo(tweens, t, position, moveTime));
            sequence.Append(tweens
                                .Punch<Vector3>([target] { return target ? target->LocalScale() : Vector3::One(); },
                                                [target](const Vector3& scale) {
                                                    if (Engine::Transform* moved = target.Get()) {
                                                        moved->SetLocalScale(scale);
                                                    }
                                                },
                                                Vector3{0.5f, 0.5f, 0.5f}, 0.25f, 10, 1)
                                .SetTarget(&t));
            sequence.Append(Engine::TransformTweens::ScaleTo(tweens, t, {0.1f, 0.1f, 0.1f}, 0.25f));
            sequence.AppendCallback([flying] { Engine::Object::Destroy(flying.Get()); });
            // The transform is set as target because DestroySelected finds a running flight by it;
            // the sequence is not kept in a field.
            sequence.SetTarget(&t);
        },
        true);
}

// Changes the look and schedules the fade, but starts no flight; that is left to
// PlayCorrectCharactersToBoard.
void SelectedLetters::SetCorrect() {
    UiRebuild();
    for (const auto& entry : LetterObjects) {
        SelectedLetterUI* tile = entry.Get();
        if (tile != nullptr && tile->Enabled()) {
            PutAtOrigin(*tile);
            tile->SetCorrect();
        }
    }
    InvokeFadeOutContainer(TimeToShowCorrect);
}

// An inactive strip gets neither the look nor the fade, as routines need an active object.
void SelectedLetters::SetWrong() {
    UiRebuild();
    if (!IsActiveAndEnabled()) {
        return;
    }
    for (const auto& entry : LetterObjects) {
        SelectedLetterUI* tile = entry.Get();
        if (tile != nullptr && tile->Enabled() && tile->GetGameObject()->ActiveInHierarchy()) {
            tile->SetWrong();
        }
    }
    ObjectPtr<SelectedLetters> self(this);
    NoteRoutineStarted(*this);
    StartCoroutine([self]() -> Engine::Routine {
        // Five moves of ShakeAnimDuration each; the final 0 brings the strip back to its place.
        static constexpr float steps[] = {-ShakeAmount, ShakeAmount, -ShakeAmount, ShakeAmount, 0};
        for (const float to : steps) {
            // Looked up again after each wait, because the strip may have been destroyed in the
            // meantime.
            SelectedLetters* letters = self.Get();
            if (letters == nullptr) {
                co_return;
            }
            if (RectTransform* strip = SelectedRectOf(letters->container.Get())) {
                UIAnimation::PositionX(*strip, to, ShakeAnimDuration).Play();
            }
            Engine::WaitForSeconds wait{ShakeAnimDuration};
            co_await wait;
        }
    });
    // Fades the panel alone: no hidden message goes out here, unlike FadeOutContainer.
    FadePanel(false, WrongPanelFadeDelay);
}

// With a shake the tiles keep their letters and just the panel fades; without one they are emptied
// at once.
void SelectedLetters::SetAlreadyFound(bool shake) {
    if (shake) {
        ShakePigHorizontal();
        return;
    }
    FadeOutContainer();
    ClearTiles();
}

void SelectedLetters::ClearSelectedLetters() {
    FadeOutContainer();
    ClearTiles();
}

void SelectedLetters::ShowBonusWordFoundEffect() {
    for (std::size_t i = 0; i < LetterObjects.size(); ++i) {
        SelectedLetterUI* tile = LetterObjects[i].Get();
        if (tile != nullptr && tile->GetGameObject()->ActiveInHierarchy()) {
            tile->PlayBonusCoin(CoinStagger * static_cast<float>(i));
        }
    }
    if (!GetGameObject()->ActiveInHierarchy()) {
        return;
    }
    // Counts all tiles, shown or not: 8 tiles give 0.15 * 8 + 0.2 = 1.4 s before the strip is
    // cleared.
    const float clearAfter = 0.15f * static_cast<float>(LetterObjects.size()) + 0.2f;
    ObjectPtr<SelectedLetters> self(this);
    NoteRoutineStarted(*this);
    ComponentUtility::DelayedCall(*this, clearAfter, [self] {
        if (SelectedLetters* letters = self.Get()) {
            letters->FadeOutContainer();
            letters->ClearTiles();
        }
    });
}

// Without the coin animation nothing here clears the strip, so the word stays until another call
// does it.
void SelectedLetters::SetExtraWord(std::int32_t lettersCount, bool playCoinAnim) {
    (void)lettersCount;
    for (const auto& entry : LetterObjects) {
        SelectedLetterUI* tile = entry.Get();
        if (tile != nullptr && tile->Enabled()) {
            tile->SetSelected();
        }
    }
    if (playCoinAnim) {
        ShowBonusWordFoundEffect();
    }
}

// Callers kill the previous shake first. Otherwise two shakes would move the same transform, and
// shakeTween_ would hold just the later one.
void SelectedLetters::ShakePiggy(Vector3 strength) {
    GameObject* piggy = ExtraWords.Get();
    if (piggy == nullptr || SelectedRectOf(piggy) == nullptr) {
        return;
    }
    shakeTween_ = Engine::TransformTweens::ShakePosition(Engine::EngineTweens::Manager(), *piggy->GetTransform(),
                                                         strength, 1, 30);
}

void SelectedLetters::ShakePigHorizontal() {
    TweenerExtensions::KillAndClear(shakeTween_);
    FadeOutContainer();
    PlaySound(AudioIndex::word_already_found);
    ShakePiggy({45, 0, 0});
}

// The panel fades only if needClearAfterAnimation_ is set, and SetSelectedLetters resets that flag
// for each word. The sound plays even when there is no piggy to shake.
void SelectedLetters::ShakePigUp() {
    TweenerExtensions::KillAndClear(shakeTween_);
    if (needClearAfterAnimation_) {
        FadeOutContainer();
    }
    PlaySound(AudioIndex::piggybank_shake);
    ShakePiggy({0, 45, 0});
}

void SelectedLetters::PlayExtraWordFoundSound() {
    PlaySound(AudioIndex::piggybank_shake);
    if (needClearAfterAnimation_) {
        FadeOutContainer();
    }
}

// The message goes out even without a panel image, so listeners do not depend on the panel.
void SelectedLetters::FadeOutContainer() {
    FadePanel(false, 0);
    SendShown(false);
}

void SelectedLetters::FadePanel(bool enable, float delay) {
    Engine::UI::Image* image = panel.Get();
    if (image == nullptr) {
        return;
    }
    const float alpha = enable ? 1.0f : 0.0f;
    if (delay <= 0) {
        // In zero time and without a delay: at once.
        image->SetAlpha(alpha);
        return;
    }
    // The fade itself takes no time: with a delay of 0.5 the panel keeps its alpha for half a
    // second and then jumps to the new one.
    canvasGroupTween_ = ImageFade::To(*image, alpha, 0).SetDelay(delay);
}

// Several fades may be pending at once, so they are kept in a list, and finished ones are dropped
// first to stop it from growing. They are tweens, not routines: KillAndClear ends them,
// StopAllCoroutines does not.
void SelectedLetters::InvokeFadeOutContainer(float delay) {
    std::erase_if(invokes_, [](const Engine::Tween& t) { return !t.IsActive(); });
    ObjectPtr<SelectedLetters> self(this);
    invokes_.push_back(Engine::EngineTweens::Manager().DelayedCall(
        delay,
        [self] {
            if (SelectedLetters* letters = self.Get()) {
                letters->FadeOutContainer();
            }
        },
        false));
}

// Cancels the flight in both stages, waiting or running, and kills the tweens before the object
// they move is destroyed. The manager is asked for the running one only while it is installed.
void SelectedLetters::DestroySelected() {
    TweenerExtensions::KillAndClear(chineseDelay_);
    if (GameObject* copy = chineseSelectedObject_.Get()) {
        if (Engine::EngineTweens::IsInstalled()) {
            Engine::EngineTweens::Manager().KillByTarget(copy->GetTransform());
        }
        Engine::Object::Destroy(copy);
    }
    chineseSelectedObject_.Reset();
}

void SelectedLetters::UiRebuild() {
    Engine::UI::Canvas* grid = CanvasGrid.Get();
    RectTransform* gridRect = grid != nullptr ? grid->RectT() : nullptr;
    RectTransform* holder = animationContainer.Get();
    if (gridRect == nullptr && holder == nullptr) {
        return;
    }
    // Nothing of the screen's layout or structure changed since the last rebuild: the layout is still the
    // one it made.
    const LayoutMark now = CurrentLayoutMark();
    if (now.valid && lastLayout_ == now) {
        return;
    }
    // Stays true only if each rebuilt tree reports its changes. The mark is then taken afresh
    // rather than copied from now, because the rebuild itself may move the counters and the old
    // mark would not match next time.
    bool tracked = true;
    if (gridRect != nullptr) {
        tracked = Engine::UI::LayoutRebuilder::RebuildLayout(*gridRect);
    }
    // A holder inside the grid's tree was laid out with it.
    if (holder != nullptr && (gridRect == nullptr || !IsInTree(*holder, *gridRect))) {
        // The rebuild stands left of && on purpose: with the operands swapped, an untracked grid
        // would keep the holder from being laid out.
        tracked = Engine::UI::LayoutRebuilder::RebuildLayout(*holder) && tracked;
    }
    // Layout parts that do not report their changes may change without a trace: such a tree is always rebuilt.
    lastLayout_ = tracked ? CurrentLayoutMark() : LayoutMark{};
}

// Walks up the parents from rect, so a rect that is the root itself counts as inside.
bool SelectedLetters::IsInTree(const RectTransform& rect, const RectTransform& root) {
    const GameObject* top = root.GetGameObject();
    for (const GameObject* at = rect.GetGameObject(); at != nullptr; at = at->Parent()) {
        if (at == top) {
            return true;
        }
    }
    return false;
}

// Without a canvas above the strip the mark is not valid, and UiRebuild then never skips.
// Otherwise a change in any of the counters, or another root canvas, makes the marks differ.
SelectedLetters::LayoutMark SelectedLetters::CurrentLayoutMark() const {
    auto* canvas = Engine::FirstComponentOfKindInParent<Engine::UI::Canvas>(*GetGameObject());
    if (canvas == nullptr) {
        return {};
    }
    const Engine::UI::Canvas* root = canvas->RootCanvas();
    return {true, root, root->LayoutChanges(), Engine::UI::Canvas::DetachedLayoutChanges(),
            GetGameObject()->Runtime().HierarchyVersion()};
}

// Returns one string at most, joined in tile order, so a right-to-left word comes out in display
// order. Tiles turned transparent by a departed copy are left out: with C, A, T and the C already
// flying, the result is "AT". A tile without a canvas group counts as visible.
std::vector<std::string> SelectedLetters::PresentText() const {
    std::string word;
    for (const auto& entry : LetterObjects) {
        const SelectedLetterUI* tile = entry.Get();
        if (tile == nullptr || !tile->GetGameObject()->ActiveInHierarchy()) {
            continue;
        }
        const Engine::UI::CanvasGroup* look = tile->mainCanvasGroup.Get();
        if (look == nullptr || Engine::UI::CanvasGroup::EffectiveAlpha(*look->GetGameObject()) > 0.001f) {
            word += tile->StoredLetter();
        }
    }
    if (word.empty()) {
        return {};
    }
    return {word};
}

// Ends the tweens held in fields. Routines and a copy already in flight are not touched;
// SetSelectedLetters and DestroySelected deal with those.
void SelectedLetters::KillAndClear() {
    TweenerExtensions::KillAndClear(canvasGroupTween_);
    TweenerExtensions::KillAndClear(shakeTween_);
    TweenerExtensions::KillAndClear(chineseDelay_);
    for (Engine::Tween& invoke : invokes_) {
        TweenerExtensions::KillAndClear(invoke);
    }
    invokes_.clear();
}

} // namespace Corvella::Tillora::Presentation
