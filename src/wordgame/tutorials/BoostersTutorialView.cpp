/*
 * Builds the booster tip as a tree of UI objects in the constructor, then only switches, moves and
 * relabels them as the tutorial advances. Show fills the tip in and records the hint, Play lifts
 * the hinted button and reveals the layer, and PutAway undoes both. Timed work goes through After,
 * whose one counter, pending_, lets a newer request cancel an older one. currentHint_ is set
 * exactly while a button counts as lifted, so Resort can put it back once.
 */
#include "wordgame/tutorials/BoostersTutorialView.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

#include <utility>

namespace Corvella::Tillora {

namespace {

// Both anchors sit at the parent's middle, so `position` is an offset from that middle and `size`
// is the full width and height.
Engine::GameObject* Box(const char* name, Engine::GameObject* parent, Engine::Vector2 position, Engine::Vector2 size) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    go->AddComponent<Engine::UI::RectTransform>()->SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    return go;
}

Engine::UI::TextLabel* Label(const char* name, Engine::GameObject* parent, Engine::Vector2 position,
                             Engine::Vector2 size) {
    auto* label = Box(name, parent, position, size)->AddComponent<Engine::UI::TextLabel>();
    label->SetFontSize(28);
    label->SetAlignment(Engine::UI::TextAlignment::Center);
    // A label can lie over a button, as the caption of the tip's button does; taking no raycasts,
    // it lets the press through to the button.
    label->SetRaycastTarget(false);
    return label;
}

} // namespace

BoostersTutorialView::BoostersTutorialView(Engine::GameObject* parent, Services services)
    : services_(std::move(services)) {
    Engine::GameObject* root = Engine::GameObject::Create("BoostersTutorialView", parent);
    // Anchors from 0 to 1 with no extra size stretch the root over its whole parent.
    root->AddComponent<Engine::UI::RectTransform>()->SetPlacement({0, 0}, {1, 1}, {0, 0}, {0, 0});
    mainCanvasGroup_.Reset(root->AddComponent<Engine::UI::CanvasGroup>());
    // The dimming takes no touch: the level stays playable around the tip.
    Engine::GameObject* dim = Box("Dim", root, {0, 0}, {4000, 4000});
    auto* shade = dim->AddComponent<Engine::UI::Image>();
    shade->SetColor(Engine::Color{0, 0, 0, 0.6f});
    shade->SetRaycastTarget(false);
    root_.Reset(root);

    Engine::GameObject* tip = Box("Tip", root, {0, -300}, {460, 220});
    tipRoot_.Reset(tip);
    // The bubble reaches from its left edge at the mover's place (beside the button on either side, never over it
    // or past the screen's edge), with the pointers just outside its ends.
    Engine::GameObject* mover = Box("TipMover", tip, {0, 0}, {460, 220});
    // The pivot on the left edge makes the mover's x the bubble's left end, which is what
    // RightSideTipX and LeftSideTipX are measured for.
    mover->GetComponent<Engine::UI::RectTransform>()->SetPivot({0, 0.5f});
    mover->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{1, 0.97f, 0.86f, 1});
    tipMover_.Reset(mover);
    indicatorLeft_.Reset(Box("PointerLeft", mover, {-250, 0}, {40, 40}));
    indicatorRight_.Reset(Box("PointerRight", mover, {250, 0}, {40, 40}));
    descriptionText_.Reset(Label("Description", mover, {0, 50}, {440, 60}));
    boosterNameText_.Reset(Label("BoosterName", mover, {0, 0}, {440, 40}));
    // Dark on the light bubble.
    for (Engine::UI::TextLabel* text : {descriptionText_.Get(), boosterNameText_.Get()}) {
        text->SetColor(Engine::Color{0.29f, 0.2f, 0.12f, 1});
    }
    Engine::GameObject* hide = Box("TipButton", mover, {0, -70}, {220, 60});
    hide->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{0.3f, 0.68f, 0.33f, 1});
    auto* button = hide->AddComponent<Engine::UI::Button>();
    Label("Label", hide, {0, 0}, {220, 60})->SetText(HideButtonText);
    hideButton_.Reset(button);

    Engine::GameObject* central = Box("CentralTip", root, {0, 200}, {520, 120});
    central->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{1, 0.97f, 0.86f, 1});
    descriptionTextCentral_.Reset(Label("Text", central, {0, 0}, {500, 100}));
    centralTip_.Reset(central);
    Engine::GameObject* finger = Box("Finger", root, {0, 0}, {60, 60});
    finger->AddComponent<Engine::UI::Image>()->SetColor(Engine::Color{1, 0.85f, 0.2f, 1});
    fingerIndicator_.Reset(finger);

    // A press of the tip's button passes the first step.
    hideClick_ = button->OnClick().Subscribe([this] { firstTutorialStepPassed_.Raise(); });
    // The parts are switched off one by one, not just through the root, because Show activates
    // only the root and the tip; the button, central tip and finger must wait for their own
    // moment.
    hide->SetActive(false);
    tip->SetActive(false);
    central->SetActive(false);
    finger->SetActive(false);
    mainCanvasGroup_->SetAlpha(0);
    root->SetActive(false);
}

BoostersTutorialView::~BoostersTutorialView() {
    ++pending_;
    // The click handler captures `this` and raises firstTutorialStepPassed_, which is destroyed
    // before hideClick_ because members go in reverse order of declaration. Ending the
    // subscription here keeps the handler from reaching a destroyed event.
    hideClick_.Dispose();
}

Engine::GameObject* BoostersTutorialView::Root() const {
    return root_.Get();
}

// Every call takes a new generation, even when the step runs at once, so at most one delayed step
// is live. For example, a delayed show takes generation 1; a Hide before it fires moves pending_
// to 3, and the show's callback finds 1 != 3 and does nothing. The view must be owned by a
// shared_ptr: otherwise the weak pointer is empty and delayed steps never run.
void BoostersTutorialView::After(float seconds, std::function<void(BoostersTutorialView&)> step) {
    const std::uint64_t generation = ++pending_;
    if (!services_.CallAfter || seconds <= 0) {
        step(*this);
        return;
    }
    const std::weak_ptr<BoostersTutorialView> weak = weak_from_this();
    services_.CallAfter(seconds, [weak, generation, step = std::move(step)] {
        if (const auto self = weak.lock(); self && self->pending_ == generation) {
            step(*self);
        }
    });
}

void BoostersTutorialView::ShowBoosterTutorial(const BoosterTutorialButton& hint, float delay) {
    if (delay <= 0) {
        Show(hint);
        return;
    }
    // The hint is captured by value, since the caller's reference may be gone when the delay ends.
    After(delay, [hint](BoostersTutorialView& view) { view.Show(hint); });
}

void BoostersTutorialView::Show(const BoosterTutorialButton& hint) {
    Engine::GameObject* tip = tipRoot_.Get();
    if (tip == nullptr || root_.Get() == nullptr) {
        return;
    }
    root_->SetActive(true);
    tip->SetActive(true);
    // The tip's origin goes to the button's own position; UpdateTipPositions then shifts the
    // bubble sideways from there.
    tip->GetTransform()->SetPosition(hint.Target.Position);
    // Must be set before Play, which lifts the button named by currentHint_.
    currentHint_ = hint;
    if (descriptionText_) {
        descriptionText_->SetText(LocalizedBoosterText(DescriptionDefault, DescriptionKey));
    }
    if (boosterNameText_) {
        boosterNameText_->SetText(GetTutorialLocalizationText(hint));
    }
    UpdateTipPositions(GetBoosterSide(hint));
    Play();
}

// Climbs to the topmost parent and compares with the middle of its rectangle. With x = 0 and width
// 1080 the middle is 540, so an object at 541 is on the right and one at exactly 540 is not.
bool BoostersTutorialView::LiesOnTheRightHalf(const Engine::Transform& object) {
    const Engine::Transform* top = &object;
    while (top->Parent() != nullptr) {
        top = top->Parent();
    }
    const auto* screen = top->GetGameObject()->GetComponent<Engine::UI::RectTransform>();
    if (screen == nullptr) {
        return object.Position().x > 0;
    }
    const Engine::Rect rect = screen->WorldRect();
    return object.Position().x > rect.x + rect.width / 2;
}

void BoostersTutorialView::UpdateTipPositions(bool rightSide) {
    if (Engine::GameObject* mover = tipMover_.Get()) {
        // The bubble is 460 wide, so at -600 it spans -600 to -140, left of the button, and at 110
        // it spans 110 to 570, right of it. The pointer shown is the one at the end nearer the
        // button.
        mover->GetTransform()->SetLocalPosition({rightSide ? RightSideTipX : LeftSideTipX, 0, 0});
    }
    if (indicatorLeft_) {
        indicatorLeft_->SetActive(!rightSide);
    }
    if (indicatorRight_) {
        indicatorRight_->SetActive(rightSide);
    }
}

void BoostersTutorialView::Play() {
    isTutorialActive_ = true;
    if (currentHint_ && services_.LiftButton) {
        services_.LiftButton(*currentHint_, true);
    }
    if (mainCanvasGroup_) {
        mainCanvasGroup_->SetAlpha(1);
    }
    // The tip's button appears only after FadeSeconds, so the tip cannot be passed sooner. A Hide
    // in the meantime takes a newer generation and the button stays off.
    After(FadeSeconds, [](BoostersTutorialView& view) {
        if (view.hideButton_) {
            view.hideButton_->GetGameObject()->SetActive(true);
        }
    });
}

void BoostersTutorialView::EnableSecondStep(const Engine::Vector3& target) {
    // The booster button goes back before the finger points at the target. This also clears
    // currentHint_, so the later PutAway does not put the button back a second time.
    Resort();
    if (tipRoot_) {
        tipRoot_->SetActive(false);
    }
    if (centralTip_) {
        centralTip_->SetActive(true);
    }
    if (descriptionTextCentral_) {
        descriptionTextCentral_->SetText(LocalizedBoosterText(SecondDefault, SecondKey));
    }
    if (hideButton_) {
        hideButton_->SetInteractable(false);
    }
    if (Engine::GameObject* finger = fingerIndicator_.Get()) {
        finger->GetTransform()->SetPosition(target);
        finger->SetActive(true);
    }
}

// The layer turns transparent at once, but its objects stay active and a button still lifted stays
// lifted until PutAway runs FadeSeconds later. Without a CallAfter service PutAway runs before
// this returns.
void BoostersTutorialView::Hide() {
    ++pending_;
    if (fingerIndicator_) {
        fingerIndicator_->SetActive(false);
    }
    if (mainCanvasGroup_) {
        mainCanvasGroup_->SetAlpha(0);
    }
    After(FadeSeconds, [](BoostersTutorialView& view) { view.PutAway(); });
}

void BoostersTutorialView::HideNow() {
    // A fade still pending finds nothing more to do.
    ++pending_;
    if (fingerIndicator_) {
        fingerIndicator_->SetActive(false);
    }
    if (mainCanvasGroup_) {
        mainCanvasGroup_->SetAlpha(0);
    }
    PutAway();
}

// Shared end of Hide and HideNow. The finger is not in the list because both callers have already
// switched it off.
void BoostersTutorialView::PutAway() {
    Resort();
    for (Engine::GameObject* part :
         {hideButton_ ? hideButton_->GetGameObject() : nullptr, tipRoot_.Get(), centralTip_.Get(), root_.Get()}) {
        if (part != nullptr) {
            part->SetActive(false);
        }
    }
}

// Harmless to repeat: the hint is cleared after the first call, so a second one finds nothing to
// put back.
void BoostersTutorialView::Resort() {
    if (currentHint_ && services_.LiftButton) {
        services_.LiftButton(*currentHint_, false);
    }
    currentHint_.reset();
}

// The parameters run fallback first, key second, while the Localized service takes them the other
// way round.
std::string BoostersTutorialView::LocalizedBoosterText(const std::string& fallback, const std::string& key) const {
    return services_.Localized ? services_.Localized(key, fallback) : fallback;
}

// The English names are fallbacks for the keys. A SKU without a case gets UnknownBoosterText
// directly, with no localisation lookup.
std::string BoostersTutorialView::GetTutorialLocalizationText(const BoosterTutorialButton& hint) const {
    switch (hint.Sku) {
    case SkuId::Hammer:
        return LocalizedBoosterText("Hammer", "word_game_boosters_tutorial.hammer.description_name");
    case SkuId::Fireworks:
        return LocalizedBoosterText("Fireworks", "word_game_boosters_tutorial.fireworks.description_name");
    case SkuId::MagicWand:
        return LocalizedBoosterText("Magic Wand", "word_game_boosters_tutorial.magic_wand.description_name");
    case SkuId::InGamePecker:
        return LocalizedBoosterText("Woodpecker", "word_game_boosters_tutorial.pecker.description_name");
    case SkuId::Bomb:
        return LocalizedBoosterText("Bomb", "word_game_boosters_tutorial.bomb.description_name");
    default:
        return UnknownBoosterText;
    }
}

} // namespace Corvella::Tillora
