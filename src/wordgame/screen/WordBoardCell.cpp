/*
 * Runs one letter cell: its state and colours, tile style, collectable item, explosion and hammer
 * effects, and presses. SetState is the centre of it; the two target hints start an effect there
 * whose end moves the cell on to Found and raises the hint-finished event. Delayed work holds the
 * cell through an ObjectPtr and checks it again on running, and hammer callbacks also compare a
 * generation number, so an outdated run does nothing. Long presses share one slot among all cells,
 * which a cell gives back on release, disable or destroy.
 */
#include "wordgame/screen/WordBoardCell.h"

#include "framework/platform/ComponentUtility.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/tween/engine/TransformTweens.h"
#include "platform/ui/Canvas.h"
#include "ui/audio/AudioIndex.h"
#include "ui/popups/framework/PopupServices.h"
#include "ui/widgets/AnimationsUtils.h"

#include <exception>

namespace Corvella::Tillora {

using Engine::Color;
using Engine::TransformTweens;
using State = WordBoardCell::State;

namespace {

// The press being timed, for the whole board.
struct PressSlot {
    // Null means that no press is being timed and the next pointer down may take the slot.
    Engine::ObjectPtr<WordBoardCell> cell;
    Engine::Coroutine routine;
};

// The static is built on first use and shared by every cell, which is what limits the board to one
// timed press.
PressSlot& Slot() {
    static PressSlot slot;
    return slot;
}

Color WithAlpha(Color c, float a) {
    return c.WithAlpha(a);
}

} // namespace

// Copies the scene settings, part references and services. State, events, tweens, press data and
// the tile-change subscription are left at their defaults, so a clone does not follow style
// changes until SetServices is called on it.
WordBoardCell::WordBoardCell(const WordBoardCell& other)
    : UIBehaviour(other), _animatedLetterText(other._animatedLetterText), letterText(other.letterText),
      letterBackground(other.letterBackground), tileBackground(other.tileBackground),
      tileLastWordGlowController(other.tileLastWordGlowController), _lastWordBackground(other._lastWordBackground),
      _lastWordRegularSprite(other._lastWordRegularSprite), _lastWordIslandSprite(other._lastWordIslandSprite),
      _lastWordIslandMaterial(other._lastWordIslandMaterial), _tile(other._tile), coinObject(other.coinObject),
      shovelObject(other.shovelObject), glowObject(other.glowObject), _uiCollectableItem(other._uiCollectableItem),
      inGameRewardItemController(other.inGameRewardItemController),
      _bubbleGiftItemController(other._bubbleGiftItemController),
      _dailyChaseItemController(other._dailyChaseItemController), normalTextColor(other.normalTextColor),
      foundTextColor(other.foundTextColor), backgroundColor(other.backgroundColor),
      backgroundTextColor(other.backgroundTextColor), _tntGO(other._tntGO), _hammerGO(other._hammerGO),
      tntAnimation(other.tntAnimation), hammerAnimation(other.hammerAnimation),
      _bombExplosionDirector(other._bombExplosionDirector), _hammerDirector(other._hammerDirector),
      InitialEffect(other.InitialEffect), StartEffect(other.StartEffect), EndEffect(other.EndEffect),
      WrongEffect(other.WrongEffect), RightEffect(other.RightEffect), _lastWordScale(other._lastWordScale),
      services_(other.services_) {}

// The copy constructor leaves the references pointing at the source cell's parts; each is passed
// through the clone map here. A new reference to a part needs a line both here and in the
// constructor, or a clone would go on using the source's part.
void WordBoardCell::OnCloned(const Engine::CloneMap& map) {
    UIBehaviour::OnCloned(map);
    _animatedLetterText.Reset(map.Remap(_animatedLetterText.Get()));
    letterText.Reset(map.Remap(letterText.Get()));
    letterBackground.Reset(map.Remap(letterBackground.Get()));
    tileBackground.Reset(map.Remap(tileBackground.Get()));
    tileLastWordGlowController.Reset(map.Remap(tileLastWordGlowController.Get()));
    _lastWordBackground.Reset(map.Remap(_lastWordBackground.Get()));
    _tile.Reset(map.Remap(_tile.Get()));
    coinObject.Reset(map.Remap(coinObject.Get()));
    shovelObject.Reset(map.Remap(shovelObject.Get()));
    glowObject.Reset(map.Remap(glowObject.Get()));
    _uiCollectableItem.Reset(map.Remap(_uiCollectableItem.Get()));
    inGameRewardItemController.Reset(map.Remap(inGameRewardItemController.Get()));
    _bubbleGiftItemController.Reset(map.Remap(_bubbleGiftItemController.Get()));
    _dailyChaseItemController.Reset(map.Remap(_dailyChaseItemController.Get()));
    _tntGO.Reset(map.Remap(_tntGO.Get()));
    _hammerGO.Reset(map.Remap(_hammerGO.Get()));
    tntAnimation.Reset(map.Remap(tntAnimation.Get()));
    hammerAnimation.Reset(map.Remap(hammerAnimation.Get()));
    _bombExplosionDirector.Reset(map.Remap(_bombExplosionDirector.Get()));
    _hammerDirector.Reset(map.Remap(_hammerDirector.Get()));
    InitialEffect.Reset(map.Remap(InitialEffect.Get()));
    StartEffect.Reset(map.Remap(StartEffect.Get()));
    EndEffect.Reset(map.Remap(EndEffect.Get()));
    WrongEffect.Reset(map.Remap(WrongEffect.Get()));
    RightEffect.Reset(map.Remap(RightEffect.Get()));
}

void WordBoardCell::SetServices(std::shared_ptr<const WordBoardServices> services) {
    services_ = std::move(services);
    if (_tile && services_) {
        _tile->SetTileFeature(services_->tileFeature);
    }
    if (inGameRewardItemController && services_) {
        inGameRewardItemController->SetLevelScreen(services_->levelScreen);
        inGameRewardItemController->SetSoundPlayer(services_->sounds);
    }
    // The old subscription ends before a new one is made, so repeated calls do not leave the cell
    // answering the same change twice, and null services leave it unsubscribed.
    tileChanged_.Dispose();
    if (services_ && services_->tileFeature) {
        Engine::ObjectPtr<WordBoardCell> self(this);
        tileChanged_ = services_->tileFeature->Changed().Subscribe([self] {
            if (WordBoardCell* cell = self.Get()) {
                cell->OnTileStyleChanged();
            }
        });
    }
}

void WordBoardCell::OnEnable() {
    UIBehaviour::OnEnable();
    // The flag limits the warm-up to the first enable; a cell that is hidden and shown again skips
    // it.
    if (firstActivationDone_) {
        return;
    }
    firstActivationDone_ = true;
    // The skeleton is woken once while hidden, so that its first show does not wait for its set-up.
    if (hammerAnimation) {
        Engine::GameObject* go = hammerAnimation->GetGameObject();
        go->SetActive(true);
        go->SetActive(false);
    }
}

void WordBoardCell::OnDisable() {
    // A cell disabled in mid-press has to give the slot back, because OnPointerDown refuses new
    // presses while the slot is taken.
    ReleasePressSlot();
    UIBehaviour::OnDisable();
}

void WordBoardCell::OnDestroy() {
    // The subscription and the stored tweens are ended before the base class tears down, so they
    // do not act on a cell that is going away.
    tileChanged_.Dispose();
    _lastWOrsScaleTween.Kill();
    _hammerTween.Kill();
    ReleasePressSlot();
    UIBehaviour::OnDestroy();
}

void WordBoardCell::OnTileStyleChanged() {
    if (!services_ || !services_->tileFeature) {
        return;
    }
    foundTextColor = services_->tileFeature->SelectedTile().TextColor;
    // A blank cell takes the new colour with alpha 0, so the change of style does not reveal its
    // letter.
    if (currentState_ == State::Blank) {
        SetLetterColor(WithAlpha(foundTextColor, 0));
    } else if (letterText) {
        // A letter on show takes the new style's colour as it is (its fade goes on).
        SetLetterColor(WithAlpha(foundTextColor, letterText->GetColor().a));
    }
    if (tileBackground) {
        // With no picture for the selected style the current sprite stays.
        if (auto picture = services_->tileFeature->SelectedTileEmptyImage()) {
            tileBackground->SetSprite(*picture);
        }
    }
}

bool WordBoardCell::IsTNTAnimating() const {
    return _tntGO && _tntGO->ActiveInHierarchy();
}

bool WordBoardCell::IsHammerAnimating() const {
    return hammerAnimation && hammerAnimation->GetGameObject()->ActiveInHierarchy();
}

const std::string& WordBoardCell::Text() const {
    // The method returns a reference, so the empty result needs storage that outlives the call.
    static const std::string none;
    return letterText ? letterText->Text() : none;
}

void WordBoardCell::SetText(std::string text) {
    if (letterText) {
        // The label takes its text first, because the string is moved from in the tile's call
        // below.
        letterText->SetText(text);
    }
    if (_tile) {
        _tile->SetText(std::move(text));
    }
}

void WordBoardCell::SetLetterColor(Color color) {
    if (letterText) {
        letterText->SetColor(color);
    }
}

void WordBoardCell::PlaySound(Audio::AudioIndex id, std::int32_t maxSounds) const {
    if (services_ && services_->sounds) {
        services_->sounds->PlaySound(id, false, 1.0f, maxSounds);
    }
}

// The transform that the explosion and hammer shrink and show again; without a tile it is the
// cell's own.
Engine::Transform* WordBoardCell::TileRect() const {
    return _tile ? _tile->GetTransform() : GetTransform();
}

// Needs both the letter and its background; without either, nothing changes, not even the stored
// state. `highlightText` matters just for Exposed.
void WordBoardCell::SetState(State state, bool animate, float delay, bool highlightText) {
    if (!letterText || !letterBackground) {
        return;
    }
    // Stored before the switch, so that listeners of the collect event raised below already see
    // the new state.
    currentState_ = state;
    if (_tile) {
        _tile->SetBackgroundActive(state == State::Hint || state == State::Found || state == State::Exposed, animate);
    }
    // Each change starts from a hidden letter. The two target hints leave it hidden here and rely
    // on their effect to reveal it later.
    SetLetterColor(WithAlpha(normalTextColor, 0));
    Engine::UI::Image& background = *letterBackground;
    switch (state) {
    case State::Hint:
        SetLetterColor(WithAlpha(foundTextColor, 1));
        letterText->GetGameObject()->SetActive(true);
        background.SetEnabled(true);
        background.SetColor(backgroundColor);
        RaiseCanCollectItemEvent();
        break;
    case State::HintWordTarget: {
        Engine::ObjectPtr<WordBoardCell> self(this);
        try {
            // After the delay the explosion plays, and its callback sets Found and then reports
            // the hint as finished. A cell that is gone or inactive by then skips all of it.
            auto run = [self] {
                WordBoardCell* cell = self.Get();
                if (!cell || !cell->GetGameObject()->ActiveInHierarchy()) {
                    return;
                }
                cell->AnimateTNT([self] {
                    if (WordBoardCell* c = self.Get()) {
                        c->SetState(State::Found, true);
                        c->FireOnHintAnimationFinished();
                    }
                });
            };
            if (services_) {
                // Without services the delay is run by the popup environment instead.
                services_->CallAfter(delay, run);
            } else {
                Popups::PopupEnvironment::CallAfter(delay, run);
            }
        } catch (const std::exception& error) {
            Engine::Debug::LogError(error.what());
        }
        RaiseCanCollectItemEvent();
        background.SetEnabled(true);
        background.SetColor(backgroundColor);
        break;
    }
    case State::HintLetterTarget:
        // No completion is passed, so FinishHammer itself moves the cell to Found at the end.
        AnimateHammer(nullptr);
        background.SetEnabled(true);
        background.SetColor(backgroundColor);
        RaiseCanCollectItemEvent();
        break;
    case State::Showed:
        SetLetterColor(WithAlpha(normalTextColor, 1));
        PlaySound(Audio::AudioIndex::game_letter_appear, 1);
        background.SetEnabled(true);
        background.SetColor(backgroundColor);
        break;
    case State::Exposed:
        background.SetEnabled(false);
        // Exposed shows the letter without its background, in white when highlighted and otherwise
        // in the found colour.
        SetLetterColor(highlightText ? Color::White() : WithAlpha(foundTextColor, 1));
        letterText->GetGameObject()->SetActive(true);
        break;
    case State::Blank:
        background.SetColor(WithAlpha(backgroundColor, 0));
        background.SetEnabled(true);
        background.SetMaterialName("");
        SetLetterColor(WithAlpha(normalTextColor, 0));
        break;
    case State::Found:
        background.SetColor(WithAlpha(backgroundColor, 0));
        background.SetMaterialName("");
        SetLetterColor(WithAlpha(foundTextColor, 1));
        background.SetEnabled(true);
        background.SetColor(backgroundColor);
        PlaySound(Audio::AudioIndex::game_letter_appear, 1);
        RaiseCanCollectItemEvent();
        break;
    }
}

// Gives the cell a tile and works out its colours. `backgroundColor` and `foundTextColor` are kept
// in the cell, so later calls of SetState draw with the values chosen here.
void WordBoardCell::SetTile(std::int32_t id, bool highlightRed, bool highlightText) {
    // Killing the pulse can leave the cell at an in-between size, so the scale is reset straight
    // after.
    _lastWOrsScaleTween.Kill();
    GetTransform()->SetLocalScale({1, 1, 1});
    if (_tile) {
        _tile->SetTileId(id);
    }
    if (highlightRed) {
        backgroundColor = {1, 0.15f, 0, 0.5f};
        if (highlightText) {
            foundTextColor = Color::White();
        }
    } else if (highlightText) {
        backgroundColor = {0, 0, 0, 0};
        foundTextColor = Color::White();
    } else {
        backgroundColor = Color::White();
    }
    // The letter's current alpha is kept when its colour is replaced, so a hidden letter stays
    // hidden.
    const Color letter = letterText ? letterText->GetColor() : Color::White();
    const auto takeFoundRgb = [&] { SetLetterColor({foundTextColor.r, foundTextColor.g, foundTextColor.b, letter.a}); };
    if (services_ && services_->TileFeatureOn()) {
        Presentation::TileFeature& feature = *services_->tileFeature;
        if (!highlightText) {
            // The selected style gives the text colour first, and the cell's own tile, when it has
            // one, overrides it. A red highlight uses white in both cases.
            foundTextColor = highlightRed ? Color::White() : feature.SelectedTile().TextColor;
            if (_tile && _tile->Tile()) {
                foundTextColor = highlightRed ? Color::White() : _tile->Tile()->TextColor;
            }
        }
        // Id 0, a red highlight or an available tile recolours the letter with its alpha kept. Any
        // other id recolours just for highlighted text, this time with the full colour including
        // alpha; failing that, the letter and background keep their colours.
        if (id == 0 || highlightRed || feature.IsTileAvailable(id)) {
            takeFoundRgb();
            if (letterBackground) {
                letterBackground->SetColor(backgroundColor);
            }
        } else if (highlightText) {
            SetLetterColor(foundTextColor);
            if (letterBackground) {
                letterBackground->SetColor(backgroundColor);
            }
        }
        if (tileBackground) {
            if (auto picture = feature.SelectedTileEmptyImage()) {
                tileBackground->SetSprite(*picture);
            }
        }
    } else {
        takeFoundRgb();
    }
}

void WordBoardCell::HighlightCell(bool enabled, bool isIslandWord, float delay) {
    if (enabled) {
        // A pulse already running is left alone, so repeated calls do not put two tweens on the
        // same scale.
        if (!_lastWOrsScaleTween.IsActive()) {
            // Swings between the current scale and `_lastWordScale` without end; it has to be
            // killed, as is done below and in SetTile and OnDestroy.
            _lastWOrsScaleTween = TransformTweens::ScaleTo(*GetTransform(), {_lastWordScale, _lastWordScale, 1}, 0.5f)
                                      .SetLoops(-1, Engine::LoopType::Yoyo)
                                      .SetDelay(delay);
        }
    } else {
        _lastWOrsScaleTween.Kill();
        GetTransform()->SetLocalScale({1, 1, 1});
    }
    if (tileLastWordGlowController) {
        tileLastWordGlowController->SetFlickSpeedValue(0.5f);
        // An island word's glow waits as long as its pulse, while a regular word's glow starts at
        // once.
        tileLastWordGlowController->SetStartDelay(isIslandWord ? delay : 0);
        tileLastWordGlowController->SetEnabled(enabled);
    }
    if (_lastWordBackground) {
        _lastWordBackground->SetSprite(isIslandWord ? _lastWordIslandSprite : _lastWordRegularSprite);
        // Degraded mode keeps the island sprite but leaves out its material.
        const bool degraded = services_ && services_->degradedMode;
        _lastWordBackground->SetMaterialName(isIslandWord && !degraded ? _lastWordIslandMaterial : "");
    }
}

// Plays the hint on a fresh copy placed under the tile, so the template stays unchanged. A copy
// without the animation component is destroyed again.
void WordBoardCell::HighlightAnimatedText(std::int32_t index) {
    if (!_animatedLetterText) {
        return;
    }
    Engine::GameObject* copy = Engine::GameObject::Instantiate(*_animatedLetterText, TileRect()->GetGameObject());
    if (auto* hint = copy->GetComponent<Widgets::WordHintAnimation>()) {
        copy->SetActive(true);
        hint->SetupValuesAndPlay(Text(), index);
    } else {
        Engine::Object::Destroy(copy);
    }
}

void WordBoardCell::ScaleAnimations(float normalSize) {
    // The layout is brought up to date first, since the rectangle's width is read just below.
    Engine::UI::Canvas::ForceUpdateCanvases();
    const auto* rect = dynamic_cast<const Engine::UI::RectTransform*>(GetTransform());
    if (!rect || normalSize == 0) {
        return;
    }
    // The effects scale with the cell, at twice the ratio: with a normal size of 120, a cell 60
    // wide gives 0.5 and a scale of 1, and one 120 wide gives a scale of 2.
    const float a = rect->GetRect().width / normalSize;
    for (Engine::GameObject* effect : {_tntGO.Get(), _hammerGO.Get()}) {
        if (effect) {
            effect->GetTransform()->SetLocalScale({2 * a, 2 * a, 2 * a});
        }
    }
}

// Prepares a reused cell by dropping the listeners of its former use and hiding its item views.
// State, letter and tile are not touched here and have to be set by the caller.
void WordBoardCell::OnGotFromPull() {
    OnGridCellClicked = nullptr;
    OnCanCollectItemEvent = nullptr;
    cellLongPressed_.Clear();
    canCollectItemEvent_.Clear();
    onHintAnimationFinished_.Clear();
    if (inGameRewardItemController) {
        inGameRewardItemController->DisableView();
    }
    if (_bubbleGiftItemController) {
        _bubbleGiftItemController->DisableView();
    }
    if (_dailyChaseItemController) {
        _dailyChaseItemController->DisableView();
    }
    if (_uiCollectableItem) {
        _uiCollectableItem->DisableView();
    }
}

void WordBoardCell::SetCollectableItem(const std::shared_ptr<const CollectableItem>& item, bool loseItem) {
    // Without the quest's look on the board the item stays hidden on its cell (the level still counts its find).
    if (!_uiCollectableItem || !services_ || !services_->collectables) {
        return;
    }
    UICollectableItemController& view = *_uiCollectableItem;
    Engine::Transform& t = *view.GetTransform();
    if (item) {
        view.SetServices(services_->collectables, services_->sounds);
        t.SetLocalPosition({0, 0, 0});
        view.SetupItem(item);
        // The scale is zero before the object is activated, so the item grows from nothing and
        // does not flash up at full size.
        t.SetLocalScale({0, 0, 0});
        view.GetGameObject()->SetActive(true);
        TransformTweens::ScaleTo(t, {1, 1, 1}, 1.0f);
        return;
    }
    // An item already collected is left as it is, with no vanish animation and no release.
    if (view.Collected()) {
        return;
    }
    t.SetLocalScale({1, 1, 1});
    if (loseItem) {
        view.SetColor({1, 0, 0, 1});
        ShakeAndVanish(*view.GetGameObject(), nullptr);
    } else {
        Engine::ObjectPtr<UICollectableItemController> target(&view);
        TransformTweens::ScaleTo(t, {0, 0, 0}, 1.0f).OnComplete([target] {
            if (UICollectableItemController* v = target.Get()) {
                v->GetGameObject()->SetActive(false);
                // The scale is put back once the object is hidden, so the shrink leaves no trace
                // on its next use.
                v->GetTransform()->SetLocalScale({1, 1, 1});
            }
        });
    }
    // The item is released at once; the shake or shrink goes on with the view's object alone.
    view.ReleaseItem();
}

// Shakes for 0.2 seconds, then shrinks for another 0.2, hides the object and calls `done` if there
// is one. The object is left at zero scale, so showing it again means setting its scale first, as
// SetCollectableItem does.
void WordBoardCell::ShakeAndVanish(Engine::GameObject& object, std::function<void()> done) {
    PlaySound(Audio::AudioIndex::word_invalid, -1);
    Engine::Transform& t = *object.GetTransform();
    Engine::ObjectPtr<Engine::GameObject> target(&object);
    Engine::TweenManager& tweens = Engine::EngineTweens::Manager();
    TransformTweens::ShakePosition(tweens, t, {100, 100, 0}, 0.2f, 10).OnComplete([target, done] {
        Engine::GameObject* go = target.Get();
        if (!go) {
            return;
        }
        TransformTweens::ScaleTo(*go->GetTransform(), {0, 0, 0}, 0.2f).OnComplete([target, done] {
            if (Engine::GameObject* g = target.Get()) {
                g->SetActive(false);
            }
            if (done) {
                done();
            }
        });
    });
}

void WordBoardCell::PlayLoseItemAnimation(Engine::GameObject& object) {
    ShakeAndVanish(object, nullptr);
}

// True when an item is set, its view is shown and not yet collected, and the object itself is
// active.
bool WordBoardCell::IsCollectableItemShown() const {
    const UICollectableItemController* view = _uiCollectableItem.Get();
    return view != nullptr && view->CollectableItem() != nullptr && view->IsShown() && !view->Collected() &&
           view->GetGameObject()->ActiveSelf();
}

void WordBoardCell::CollectItem() {
    if (_uiCollectableItem) {
        // Without a level screen the item is collected with a null target.
        _uiCollectableItem->Collect(
            services_ && services_->levelScreen ? services_->levelScreen->CollectableItemsTarget() : nullptr);
    }
}

void WordBoardCell::HideCollectable() {
    if (_uiCollectableItem) {
        _uiCollectableItem->GetGameObject()->SetActive(false);
    }
}

// Calls the event's listeners first and the single callback after them. One hint can raise it more
// than once, from ShowLetterForHint on the board and again from SetState, so handlers must cope
// with repeats.
void WordBoardCell::RaiseCanCollectItemEvent() {
    canCollectItemEvent_.Raise(this);
    if (OnCanCollectItemEvent) {
        OnCanCollectItemEvent(this);
    }
}

void WordBoardCell::FireOnHintAnimationFinished() {
    onHintAnimationFinished_.Raise(this);
}

void WordBoardCell::OnClick() {
    if (OnGridCellClicked) {
        OnGridCellClicked(row_, col_);
    }
}

void WordBoardCell::SetExposed(bool animate) {
    SetState(State::Exposed, animate);
}

// Reports the hint as finished straight away, without an explosion to wait for.
void WordBoardCell::SetTNTFound(bool animate) {
    SetState(State::Found, animate);
    FireOnHintAnimationFinished();
}

void WordBoardCell::ExposeByTNT(float delay) {
    if (!GetGameObject()->ActiveInHierarchy()) {
        return;
    }
    Engine::ObjectPtr<WordBoardCell> self(this);
    try {
        // Plays the explosion with no completion, so the cell's state does not change here. The
        // coroutine is kept so that StopTNT can cancel the wait.
        _tntCoroutine = ComponentUtility::DelayedCall(*this, delay, [self] {
            if (WordBoardCell* cell = self.Get()) {
                cell->AnimateTNT(nullptr);
            }
        });
    } catch (const std::exception& error) {
        Engine::Debug::LogError(error.what());
    }
}

void WordBoardCell::StopTNT() {
    if (tntAnimation) {
        tntAnimation->GetGameObject()->SetActive(false);
    }
    if (_tntCoroutine) {
        StopCoroutine(_tntCoroutine);
        _tntCoroutine = {};
    }
}

// Hides the tile, plays the explosion and shows the tile again on a frame schedule. At 30 frames
// per second, also the rate used when the director is missing or reports none, frame 44 comes at
// about 1.47 seconds and frame 82 at about 2.73.
void WordBoardCell::AnimateTNT(std::function<void()> onComplete) {
    Engine::Transform& tile = *TileRect();
    tile.SetLocalScale({0, 0, 0});
    float finalScale = 1;
    if (_tntGO) {
        // The effect's own scale is read before it is zeroed, because the show animation needs it
        // as its target; ScaleAnimations may have set it to something other than 1.
        finalScale = _tntGO->GetTransform()->LocalScale().x;
        _tntGO->GetTransform()->SetLocalScale({0, 0, 0});
    }
    const float fps =
        _bombExplosionDirector && _bombExplosionDirector->FrameRate() > 0 ? _bombExplosionDirector->FrameRate() : 30.0f;
    const float t44 = 44.0f / fps;
    const float t82 = 82.0f / fps;
    if (_tntGO) {
        _tntGO->SetActive(true);
        Widgets::AnimationsUtils::PlayScalarShow(*_tntGO->GetTransform(), 0.33f, finalScale);
    }
    if (_bombExplosionDirector) {
        _bombExplosionDirector->Play();
    }
    Engine::ObjectPtr<Engine::Transform> tileRef(&tile);
    ComponentUtility::DelayedCall(*this, t44, [onComplete, tileRef] {
        // The completion runs while the tile is still at zero size, so a change to Found is in
        // place when the tile appears.
        if (onComplete) {
            onComplete();
        }
        if (Engine::Transform* t = tileRef.Get()) {
            t->SetLocalScale({1, 1, 1});
        }
    });
    Engine::ObjectPtr<Engine::GameObject> tnt(_tntGO.Get());
    ComponentUtility::DelayedCall(*this, t82, [tnt] {
        if (Engine::GameObject* go = tnt.Get()) {
            go->SetActive(false);
        }
    });
}

// Hides the tile, plays the hammer and tilts the tile back into view. An inactive cell leaves at
// once, without calling `actionComplete`.
void WordBoardCell::AnimateHammer(ActionFinished actionComplete, bool) {
    if (!GetGameObject()->ActiveInHierarchy()) {
        return;
    }
    // Each run takes a new number and its callbacks compare it. If run 2 starts during run 1, the
    // callbacks of run 1 find 2 instead of 1 and return.
    const std::int32_t generation = ++hammerGeneration_;
    onAnimationComplete = std::move(actionComplete);
    _hammerCell.Reset(TileRect());
    _hammerCell->SetLocalScale({0, 0, 0});
    const float fps = _hammerDirector && _hammerDirector->FrameRate() > 0 ? _hammerDirector->FrameRate() : 30.0f;
    // The steps follow the director's frames: at 30 per second, frame 25 is at about 0.83 seconds,
    // frame 40 at 1.33 and frame 78 at 2.6.
    hammerAnimTime = 25.0f / fps;
    const float t40 = 40.0f / fps;
    const float t78 = 78.0f / fps;
    if (_hammerDirector) {
        _hammerDirector->GetGameObject()->SetActive(true);
        _hammerDirector->Play();
    }
    if (hammerAnimation) {
        hammerAnimation->GetGameObject()->SetActive(true);
    }
    // The tile was set to zero scale above, so it has to be brought back to 1 here.
    Widgets::AnimationsUtils::PlayScalarShow(*_hammerCell, 0.33f, 1, t40);

    Engine::ObjectPtr<WordBoardCell> self(this);
    ComponentUtility::DelayedCall(*this, hammerAnimTime, [self, generation] {
        WordBoardCell* cell = self.Get();
        if (!cell || cell->hammerGeneration_ != generation) {
            return;
        }
        try {
            if (cell->letterBackground) {
                cell->letterBackground->GetGameObject()->SetActive(true);
            }
            cell->SetLetterColor(WithAlpha(cell->foundTextColor, 1));
            Engine::Transform* tile = cell->_hammerCell.Get();
            // With the tile gone there is nothing to tilt, so the completion runs now and its
            // caller is not left waiting.
            if (!tile) {
                cell->RunHammerCompletion();
                return;
            }
            const float h = cell->hammerAnimTime;
            // Waits, tilts the tile by 15 degrees and swings it back, all in parts of `h`. Counted
            // from the start of the run this takes 1 + 0.55 + 0.15 + 1 = 2.7 times 25 frames, or
            // 67.5, so it normally ends before the clean-up at frame 78.
            cell->_hammerTween = TransformTweens::LocalRotateTo(*tile, 15, 0.15f * h)
                                     .SetEase(Engine::Ease::Linear)
                                     .SetDelay(0.55f * h)
                                     .OnComplete([self, generation, h] {
                                         WordBoardCell* c = self.Get();
                                         if (!c || c->hammerGeneration_ != generation || !c->_hammerCell) {
                                             return;
                                         }
                                         TransformTweens::LocalRotateTo(*c->_hammerCell, 0, h)
                                             .SetEase(Engine::Ease::OutElastic)
                                             .OnComplete([self, generation] {
                                                 WordBoardCell* d = self.Get();
                                                 if (d && d->hammerGeneration_ == generation) {
                                                     d->FinishHammer();
                                                 }
                                             });
                                     });
        } catch (const std::exception&) {
            // A failure while setting up the tilt still runs the completion.
            cell->RunHammerCompletion();
        }
    });
    // Hides the hammer at the end of its run. The completion call here is a fallback: it does
    // nothing when FinishHammer has already used up the callback.
    ComponentUtility::DelayedCall(*this, t78, [self, generation] {
        WordBoardCell* cell = self.Get();
        if (!cell || cell->hammerGeneration_ != generation) {
            return;
        }
        if (cell->_hammerDirector) {
            cell->_hammerDirector->GetGameObject()->SetActive(false);
        }
        if (cell->hammerAnimation) {
            cell->hammerAnimation->GetGameObject()->SetActive(false);
        }
        cell->RunHammerCompletion();
    });
}

void WordBoardCell::RunHammerCompletion() {
    if (onAnimationComplete) {
        // The callback is taken out of the field before it is called, so it runs at most once and
        // may itself start a new hammer run without having its new callback cleared. The field is
        // reset by hand because a moved-from function has no guaranteed value.
        ActionFinished complete = std::move(onAnimationComplete);
        onAnimationComplete = nullptr;
        complete(this);
    }
}

// A caller that passed a completion decides the cell's next state; otherwise the cell becomes
// Found without animation. The finished event comes last, so its listeners see the result.
void WordBoardCell::FinishHammer() {
    if (onAnimationComplete) {
        RunHammerCompletion();
    } else {
        SetState(State::Found, false);
    }
    FireOnHintAnimationFinished();
}

void WordBoardCell::StopHammer() {
    // Raising the number turns the pending delayed calls and tween callbacks of the current run
    // into no-ops, including those that are not stored anywhere.
    ++hammerGeneration_;
    _hammerTween.Kill();
    if (hammerAnimation) {
        hammerAnimation->GetGameObject()->SetActive(false);
    }
}

void WordBoardCell::SetGlow(bool enabled) {
    if (glowObject) {
        glowObject->SetActive(enabled);
    }
}

void WordBoardCell::SetFoundAlphaColorText() {
    // The letter gets its found colour but stays transparent, ready to be faded in.
    SetLetterColor(WithAlpha(foundTextColor, 0));
}

void WordBoardCell::StartTransition() {
    if (InitialEffect) {
        InitialEffect->Play();
    }
    if (StartEffect) {
        StartEffect->Play();
    }
}

void WordBoardCell::EndTransition() {
    if (EndEffect) {
        EndEffect->Play();
    }
}

void WordBoardCell::WrongWordEffectAnimation() {
    if (WrongEffect) {
        WrongEffect->Play();
    }
}

void WordBoardCell::RightWordEffectAnimation() {
    if (RightEffect) {
        RightEffect->Play();
    }
}

void WordBoardCell::SetupAndPlay(Effects::UIAnimation& animation, const Engine::AnimationCurve& curve,
                                 float startDelay) {
    animation.style = Effects::UIAnimation::Style::Custom;
    animation.animationCurve = curve;
    animation.startDelay = startDelay;
    animation.startOnFirstFrame = true;
    animation.Play();
}

WordBoardCell* WordBoardCell::PressedCell() {
    return Slot().cell.Get();
}

void WordBoardCell::OnPointerDown(Engine::UI::PointerEventData&) {
    PressSlot& slot = Slot();
    // The first press wins; a second finger is ignored until the slot is free.
    if (slot.cell) {
        return;
    }
    slot.cell.Reset(this);
    Engine::ObjectPtr<WordBoardCell> self(this);
    // Measured in unscaled time, so a paused or slowed game does not change how long the press
    // must last.
    const double end = Engine::Time::UnscaledTime() + _cellPressDuration;
    slot.routine = StartCoroutine([self, end]() -> Engine::Routine {
        while (Engine::Time::UnscaledTime() < end) {
            co_await Engine::NextFrame{};
        }
        WordBoardCell* cell = self.Get();
        if (!cell) {
            co_return;
        }
        // The slot is emptied before the event is raised, so a handler may disable this cell or
        // allow a new press: ReleasePressSlot then finds the slot not its own and does not stop
        // the routine it is being called from.
        Slot().cell.Reset(nullptr);
        Slot().routine = {};
        cell->cellLongPressed_.Raise(cell->row_, cell->col_);
    });
    // A routine that is not running right after its start would leave the slot taken for good. The
    // owner is compared as well, so a slot already passed to another cell is not cleared.
    if (!slot.routine.IsRunning() && slot.cell.Get() == this) {
        slot.cell.Reset(nullptr);
        slot.routine = {};
    }
}

void WordBoardCell::OnPointerUp(Engine::UI::PointerEventData&) {
    // Letting go before the time is up cancels the long press.
    ReleasePressSlot();
}

void WordBoardCell::ReleasePressSlot() {
    PressSlot& slot = Slot();
    // Only the cell that owns the slot may clear it, so releasing or disabling another cell does
    // not cancel a press in progress.
    if (slot.cell.Get() != this) {
        return;
    }
    if (slot.routine.IsRunning()) {
        StopCoroutine(slot.routine);
    }
    slot.cell.Reset(nullptr);
    slot.routine = {};
}

} // namespace Corvella::Tillora
