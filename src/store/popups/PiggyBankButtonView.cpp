/*
 * Shows the piggy on a button: the fill, the coins text, the full and sale looks and the coin
 * effects. It decides nothing about the piggy itself; the controller hands it values, and the fill
 * goes through one mapping from a share to the image's amount. Setting or tweening the fill first
 * kills the tween under way, so one writer holds the image at a time. SetCoinsText must come
 * before PlayCounterEffect, which reuses the capacity it stored. The scene pieces are bound from a
 * layout or, on an existing button, by FitOnButton.
 */
#include "store/popups/PiggyBankButtonView.h"
#include "store/popups/PiggyBankButtonEffect.h"
#include "ui/widgets/UISafeTool.h"

#include "ui/effects/TweenerExtensions.h"

#include "ui/items/sku/SkuCounterText.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupServices.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextLabel.h"

namespace Corvella::Tillora {

namespace {

// Asks for the object's own switch, so the answer stays true while a parent is hidden.
bool Shown(const Engine::ObjectPtr<Engine::GameObject>& object) {
    const Engine::GameObject* held = object.Get();
    return held != nullptr && held->ActiveSelf();
}

void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, so a replacement that contains `from` is not
    // replaced again without end. `from` must not be empty, as an empty text is found at every
    // position.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

// Fills a format such as "Piggy {0}/{1}": with 1200 coins, a capacity of 5000 and a culture that
// groups by commas, it gives "Piggy 1,200/5,000". A format without one of the marks simply leaves
// that number out.
std::string PiggyCoinsText(std::string text, std::int64_t coins, std::int64_t capacity) {
    const auto* culture = SkuCounterText::CurrentCulture().get();
    ReplaceAll(text, "{0}", SkuCounterText::Grouped(coins, culture));
    ReplaceAll(text, "{1}", SkuCounterText::Grouped(capacity, culture));
    return text;
}

// The coin effect under `button` at `path`, playing `state`; null without the object.
Engine::GameObject* PiggyEffectOnButton(Engine::GameObject& button, const char* path, const char* state) {
    Engine::GameObject* effect = button.FindChild(path);
    if (effect == nullptr) {
        return nullptr;
    }
    // An effect component already on the object is reused, so fitting does not stack a second one;
    // its state is overwritten either way.
    auto* states = effect->GetComponent<PiggyBankButtonEffect>();
    if (states == nullptr) {
        states = effect->AddComponent<PiggyBankButtonEffect>();
    }
    states->_state = state;
    return effect;
}

} // namespace

// A copy takes the scene settings, never the fill tween of the view it copies.
PiggyBankButtonView::PiggyBankButtonView(const PiggyBankButtonView& other)
    : FeatureButtonView(other), _locker(other._locker), _emptyState(other._emptyState), _fullState(other._fullState),
      _normalCoinEffect(other._normalCoinEffect), _fullCoinEffect(other._fullCoinEffect),
      _normalCoinEffectSeconds(other._normalCoinEffectSeconds), _fullCoinEffectSeconds(other._fullCoinEffectSeconds),
      _coinsCounter(other._coinsCounter), _progressImageFill(other._progressImageFill), _minClamp(other._minClamp),
      _maxClamp(other._maxClamp), _lobbyView(other._lobbyView), _saleRibbon(other._saleRibbon),
      _coinsRibbon(other._coinsRibbon), _textFormat(other._textFormat), _fillSeconds(other._fillSeconds),
      shownCapacity_(other.shownCapacity_) {}

void PiggyBankButtonView::OnDestroy() {
    // The tween is stopped first, so that it does not go on writing the fill once the view is
    // gone.
    Effects::TweenerExtensions::KillAndClear(_tweenFill);
    FeatureButtonView::OnDestroy();
}

void PiggyBankButtonView::OnCloned(const Engine::CloneMap& map) {
    FeatureButtonView::OnCloned(map);
    // Without the remap a copied button would switch the pieces of the button it was copied from.
    for (auto* object : {&_locker, &_emptyState, &_fullState, &_normalCoinEffect, &_fullCoinEffect, &_lobbyView,
                         &_saleRibbon, &_coinsRibbon}) {
        object->Reset(map.Remap(object->Get()));
    }
    _coinsCounter.Reset(map.Remap(_coinsCounter.Get()));
    _progressImageFill.Reset(map.Remap(_progressImageFill.Get()));
}

void PiggyBankButtonView::OnEnable() {
    ShowLobbyLook();
}

void PiggyBankButtonView::ShowLobbyLook() {
    // An exact comparison, not a bit test: a mode with further bits set beside Vistara does not
    // get the lobby look.
    Widgets::UISafeTool::SetSceneItemActive(_lobbyView.Get(),
                                            Popups::PopupEnvironment::Current().CurrentGameMode() == GameMode::Vistara);
}

// A view that is not full keeps the fill it has, so callers set the fill before calling this. One
// of the two ribbons is switched on and the other off, whether the piggy is full or not.
void PiggyBankButtonView::SetFull(bool isFull, bool isSale) {
    Widgets::UISafeTool::SetSceneItemActive(_emptyState.Get(), !isFull);
    Widgets::UISafeTool::SetSceneItemActive(_fullState.Get(), isFull);
    if (isFull) {
        // A fill on its way runs on to the top rather than jumping there.
        if (IsFillTweening()) {
            TweenProgressFill(1.0f);
        } else {
            SetProgressFill(1.0f);
        }
    }
    Widgets::UISafeTool::SetSceneItemActive(_coinsRibbon.Get(), !isSale);
    Widgets::UISafeTool::SetSceneItemActive(_saleRibbon.Get(), isSale);
}

void PiggyBankButtonView::SetProgressFill(float value) {
    // A tween left running would overwrite the amount in its next step.
    Effects::TweenerExtensions::KillAndClear(_tweenFill);
    if (Engine::UI::Image* fill = _progressImageFill.Get()) {
        // Maps 0 to 1 onto the visible part of the image. With clamps of 0.1 and 0.9, a value of
        // 0.25 gives 0.1 + 0.8 * 0.25 = 0.3.
        fill->SetFillAmount(_minClamp + (_maxClamp - _minClamp) * value);
    }
}

void PiggyBankButtonView::TweenProgressFill(float value) {
    Effects::TweenerExtensions::KillAndClear(_tweenFill);
    Engine::UI::Image* image = _progressImageFill.Get();
    // Where nothing could animate, the value is set directly, so the fill still ends up right. The
    // negated comparison also catches a duration that is not a number.
    if (image == nullptr || !(_fillSeconds > 0) || !Engine::EngineTweens::IsInstalled() ||
        !GetGameObject()->ActiveInHierarchy()) {
        SetProgressFill(value);
        return;
    }
    const Engine::ObjectPtr<Engine::UI::Image> fill(image);
    // No start value is given, so the tween sets out from the amount the image has now. That lets
    // SetFull redirect a fill halfway through without a jump.
    _tweenFill = Engine::EngineTweens::Manager()
                     .To<float>([fill] { return fill ? fill->FillAmount() : 0.0f; },
                                [fill](float amount) {
                                    if (Engine::UI::Image* held = fill.Get()) {
                                        held->SetFillAmount(amount);
                                    }
                                },
                                _minClamp + (_maxClamp - _minClamp) * value, _fillSeconds)
                     .SetEase(Engine::Ease::OutQuad)
                     .SetTarget(image);
}

std::string PiggyBankButtonView::CoinsText(std::int64_t coins, std::int64_t capacity) const {
    return PiggyCoinsText(_textFormat, coins, capacity);
}

void PiggyBankButtonView::SetCoinsText(std::int64_t coins, std::int64_t capacity) {
    // Kept for the counter, whose running text needs the capacity but is given coins alone.
    shownCapacity_ = capacity;
    SetText(CoinsText(coins, capacity));
}

void PiggyBankButtonView::SetLocked(bool locked) {
    Widgets::UISafeTool::SetSceneItemActive(_locker.Get(), locked);
}

void PiggyBankButtonView::PlayDirector(Engine::GameObject* effect, float seconds) {
    // On a hidden button the effect is dropped, not put off until the button shows.
    if (effect == nullptr || !GetGameObject()->ActiveInHierarchy()) {
        return;
    }
    // An effect with its own component also hides itself at its end. A plain object is shown here
    // and needs the timer below.
    if (auto* states = effect->GetComponent<PiggyBankButtonEffect>()) {
        states->Play(seconds);
        return;
    }
    effect->SetActive(true);
    // The timer holds an ObjectPtr, since the effect may be destroyed before the time is up.
    Engine::ObjectPtr<Engine::GameObject> held(effect);
    Popups::PopupEnvironment::CallAfter(seconds, [held] {
        if (Engine::GameObject* object = held.Get()) {
            object->SetActive(false);
        }
    });
}

void PiggyBankButtonView::PlayCounterEffect(std::int64_t start, std::int64_t add, std::function<void()> onFinished) {
    Effects::UITextCounterEffect* counter = _coinsCounter.Get();
    if (counter == nullptr) {
        // Without a counter the count is over at once. The callback must still run, because the
        // controller lifts its lock in it.
        if (onFinished) {
            onFinished();
        }
        return;
    }
    // In the coins text's words: a copy of the format and the capacity, never the view (the count may outlive it).
    counter->valueText = [format = _textFormat, capacity = shownCapacity_](std::int64_t coins) {
        return PiggyCoinsText(format, coins, capacity);
    };
    // While it counts the label runs by itself, as a clock does: a text screen reads the rest of the screen as
    // settled meanwhile, and the count's end (StopCounterEffect) gives the label back.
    if (Engine::UI::TextLabel* label = counter->labelText.Get()) {
        label->SetRunningClock(true);
    }
    // The text function, the values and the callback are all in place before Play. A start of 300
    // with 150 added counts up to 450.
    counter->SetValues(start, add);
    counter->SetOnCompleteAction(std::move(onFinished));
    counter->Play();
}

void PiggyBankButtonView::StopCounterEffect() {
    if (Effects::UITextCounterEffect* counter = _coinsCounter.Get()) {
        // The counter is stopped before the label's clock mark is taken off, so the label is not
        // treated as settled while still counting. The controller calls this on a lock, on a
        // count's end and on disabling, also when nothing is running.
        counter->Interrupting();
        if (Engine::UI::TextLabel* label = counter->labelText.Get()) {
            label->SetRunningClock(false);
        }
    }
}

// Gives the image's own amount, after the clamps: with an upper clamp of 0.9, a full piggy reads
// as 0.9 and not 1. Without an image it is 0.
float PiggyBankButtonView::Fill() const {
    const Engine::UI::Image* fill = _progressImageFill.Get();
    return fill != nullptr ? fill->FillAmount() : 0.0f;
}

bool PiggyBankButtonView::IsShowingFull() const {
    return Shown(_fullState);
}

bool PiggyBankButtonView::IsShowingSale() const {
    return Shown(_saleRibbon);
}

// Builds the view in code on a button that has none from a layout, finding its pieces by path. A
// missing label or fill leaves its pointer null, and the methods that use the fill or the counter
// then pass over it.
PiggyBankButtonView* PiggyBankButtonView::FitOnButton(Engine::GameObject& button) {
    auto* view = button.AddComponent<PiggyBankButtonView>();
    view->button.Reset(button.GetComponent<Engine::UI::Button>());
    if (Engine::GameObject* label = button.FindChild(Pieces::Label)) {
        view->text.Reset(label->GetComponent<Engine::UI::TextLabel>());
        view->_coinsCounter.Reset(label->GetComponent<Effects::UITextCounterEffect>());
    }
    if (Engine::GameObject* fill = button.FindChild(Pieces::Fill)) {
        view->_progressImageFill.Reset(fill->GetComponent<Engine::UI::Image>());
    }
    view->_emptyState.Reset(button.FindChild(Pieces::Empty));
    view->_fullState.Reset(button.FindChild(Pieces::Full));
    view->_coinsRibbon.Reset(button.FindChild(Pieces::CoinsRibbon));
    view->_saleRibbon.Reset(button.FindChild(Pieces::SaleRibbon));
    view->_locker.Reset(button.FindChild(Pieces::Locker));
    view->_lobbyView.Reset(button.FindChild(Pieces::LobbyView));
    view->_normalCoinEffect.Reset(
        PiggyEffectOnButton(button, Pieces::NormalCoinEffect, PiggyBankButtonEffect::CoinsAddedState));
    view->_fullCoinEffect.Reset(
        PiggyEffectOnButton(button, Pieces::FullCoinEffect, PiggyBankButtonEffect::PiggyFullState));
    view->_textFormat = "Piggy {0}/{1}";
    // A button made visible before the view was on it shows the lobby's look as its mode asks.
    if (button.ActiveInHierarchy()) {
        view->ShowLobbyLook();
    }
    return view;
}

void PiggyBankButtonView::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    using Popups::PopupLayouts;
    // The effect component is registered along with the view, so one call makes both known to the
    // loader.
    PiggyBankButtonEffect::RegisterLayout(loader);
    loader.RegisterComponent(
        "PiggyBankButtonView", [](Engine::GameObject& go, const nlohmann::json& c, const PopupLayouts::Later& later) {
            auto* view = go.AddComponent<PiggyBankButtonView>();
            PopupLayouts::Reference(go, c, "button", later, view->button);
            PopupLayouts::Reference(go, c, "text", later, view->text);
            PopupLayouts::Reference(go, c, "_coinsCounter", later, view->_coinsCounter);
            PopupLayouts::Reference(go, c, "_progressImageFill", later, view->_progressImageFill);
            const std::pair<const char*, Engine::ObjectPtr<Engine::GameObject>*> objects[] = {
                {"_locker", &view->_locker},
                {"_emptyState", &view->_emptyState},
                {"_fullState", &view->_fullState},
                {"_normalCoinEffect", &view->_normalCoinEffect},
                {"_fullCoinEffect", &view->_fullCoinEffect},
                {"_lobbyView", &view->_lobbyView},
                {"_saleRibbon", &view->_saleRibbon},
                {"_coinsRibbon", &view->_coinsRibbon},
            };
            for (const auto& entry : objects) {
                // The callback gets the member's address by value. The table is local to this
                // function, so a callback run later must not refer to it.
                auto* const target = entry.second;
                PopupLayouts::Object(go, c, entry.first, later,
                                     [held = target](Engine::GameObject& found) { held->Reset(&found); });
            }
            const std::pair<const char*, float*> numbers[] = {
                {"_minClamp", &view->_minClamp},
                {"_maxClamp", &view->_maxClamp},
                {"_normalCoinEffectSeconds", &view->_normalCoinEffectSeconds},
                {"_fullCoinEffectSeconds", &view->_fullCoinEffectSeconds},
                {"_fillSeconds", &view->_fillSeconds},
            };
            for (const auto& [key, target] : numbers) {
                // An absent key keeps the member's default; a value of another type goes to Fail
                // under its own key.
                if (const auto found = c.find(key); found != c.end()) {
                    if (!found->is_number()) {
                        PopupLayouts::Fail(key, "a number is needed");
                    }
                    *target = found->get<float>();
                }
            }
            if (const auto format = c.find("_textFormat"); format != c.end()) {
                if (!format->is_string()) {
                    PopupLayouts::Fail("_textFormat", "a text is needed");
                }
                view->_textFormat = format->get<std::string>();
            }
        });
}

} // namespace Corvella::Tillora
