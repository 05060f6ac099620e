/*
 * Plays a button's coin effect by tweening the effect object and its children, then putting
 * everything back. The first Play records the resting places; later ones rewind to them before
 * building a new sequence. Two handles share the work: `sequence_` moves the shapes and `end_`
 * rewinds and hides the object when the time is up. Both are killed before a rewind writes the
 * resting values and when the component is destroyed.
 */
#include "store/popups/PiggyBankButtonEffect.h"

#include "ui/effects/TweenerExtensions.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupServices.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>

namespace Corvella::Tillora {

namespace {

using Engine::UI::Graphic;
using Engine::UI::RectTransform;

// The start value is fixed rather than read from the shape, so a tween inserted late in a sequence
// still begins at `from`. InQuad speeds up like a fall: from 60 above, half the time leaves the
// shape still 45 above its place.
Engine::Tween PiggyEffectMove(Engine::TweenManager& tweens, const Engine::ObjectPtr<RectTransform>& rect,
                              Engine::Vector2 from, Engine::Vector2 to, float seconds) {
    return tweens
        .To<Engine::Vector2>([rect] { return rect ? rect->AnchoredPosition() : Engine::Vector2{}; },
                             [rect](Engine::Vector2 value) {
                                 if (RectTransform* held = rect.Get()) {
                                     held->SetAnchoredPosition(value);
                                 }
                             },
                             to, seconds)
        .SetStartValue(from)
        .SetEase(Engine::Ease::InQuad);
}

Engine::Tween PiggyEffectFade(Engine::TweenManager& tweens, const Engine::ObjectPtr<Graphic>& graphic, float from,
                              float to, float seconds) {
    return tweens
        .To<float>([graphic] { return graphic ? graphic->Alpha() : 0.0f; },
                   [graphic](float value) {
                       if (Graphic* held = graphic.Get()) {
                           held->SetAlpha(value);
                       }
                   },
                   to, seconds)
        .SetStartValue(from);
}

} // namespace

// Runs its reading once. Taking the places again during an effect would store shapes in mid-drop
// or half faded as their rest. Children added after the first play are therefore not part of the
// effect.
void PiggyBankButtonEffect::TakeRest() {
    if (restTaken_) {
        return;
    }
    restTaken_ = true;
    Engine::GameObject* self = GetGameObject();
    ownScale_ = self->GetTransform()->LocalScale();
    for (std::size_t i = 0; i < self->ChildCount(); ++i) {
        Engine::GameObject* child = self->GetChild(i);
        Rest rest;
        rest.rect.Reset(child->GetComponent<RectTransform>());
        if (RectTransform* rect = rest.rect.Get()) {
            rest.position = rect->AnchoredPosition();
        }
        rest.scale = child->GetTransform()->LocalScale();
        rest.graphic.Reset(child->GetComponent<Graphic>());
        if (Graphic* graphic = rest.graphic.Get()) {
            rest.alpha = graphic->Alpha();
        }
        rest_.push_back(std::move(rest));
    }
}

void PiggyBankButtonEffect::Play(float seconds) {
    // The rewind comes before the reading and the building, so a restarted effect begins from rest
    // and not from where the last one was cut off. On the first call it moves nothing, as no
    // places are recorded yet.
    Rewind();
    TakeRest();
    seconds = std::max(seconds, 0.0f);
    // Rewind has just hidden the object, so it must be shown again here.
    GetGameObject()->SetActive(true);
    playing_ = _state;
    const Engine::ObjectPtr<PiggyBankButtonEffect> self(this);
    const auto ended = [self] {
        if (PiggyBankButtonEffect* effect = self.Get()) {
            effect->Rewind();
        }
    };
    if (!Engine::EngineTweens::IsInstalled()) {
        Popups::PopupEnvironment::CallAfter(seconds, ended);
        return;
    }
    Engine::TweenManager& tweens = Engine::EngineTweens::Manager();
    sequence_ = tweens.CreateSequence();
    if (_state == PiggyFullState) {
        BuildPiggyFull(sequence_, seconds);
    } else {
        BuildCoinsAdded(sequence_, seconds);
    }
    // The state's end is its own call, so that a state whose shapes end early still lasts its seconds.
    end_ = tweens.DelayedCall(seconds, ended, false);
}

void PiggyBankButtonEffect::BuildCoinsAdded(Engine::Sequence& sequence, float seconds) {
    Engine::TweenManager& tweens = Engine::EngineTweens::Manager();
    const std::size_t count = rest_.size();
    // Each shape drops over half the state, the drops starting evenly over its first half.
    const float drop = seconds * 0.5f;
    // The last start falls at half the state and its drop takes the other half. With 2 seconds and
    // three shapes, drops last 1 second and start at 0, 0.5 and 1. A single shape gets no stagger,
    // which also avoids dividing by zero.
    const float stagger = count > 1 ? drop / static_cast<float>(count - 1) : 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        const Rest& rest = rest_[i];
        const float at = stagger * static_cast<float>(i);
        if (RectTransform* rect = rest.rect.Get()) {
            // Lifted at once, because its tween writes nothing before its turn; later shapes would
            // otherwise sit on the button until their drop began.
            rect->SetAnchoredPosition(rest.position + Engine::Vector2{0, DropHeight});
            sequence.Insert(at, PiggyEffectMove(tweens, rest.rect, rest.position + Engine::Vector2{0, DropHeight},
                                                rest.position, drop * 0.8f));
        }
        if (rest.graphic) {
            // The last fifth of the drop is the fade: in the 2-second example the first shape
            // lands at 0.8 and is gone at 1. It stays transparent until the rewind restores its
            // opacity.
            sequence.Insert(at + drop * 0.8f, PiggyEffectFade(tweens, rest.graphic, rest.alpha, 0.0f, drop * 0.2f));
        }
    }
}

void PiggyBankButtonEffect::BuildPiggyFull(Engine::Sequence& sequence, float seconds) {
    Engine::TweenManager& tweens = Engine::EngineTweens::Manager();
    Engine::Transform* own = GetGameObject()->GetTransform();
    const Engine::ObjectPtr<Engine::GameObject> object(GetGameObject());
    const auto scaleTo = [&tweens, object](Engine::Vector3 to, float duration) {
        return tweens.To<Engine::Vector3>(
            [object] { return object ? object->GetTransform()->LocalScale() : Engine::Vector3::One(); },
            [object](Engine::Vector3 value) {
                if (Engine::GameObject* held = object.Get()) {
                    held->GetTransform()->SetLocalScale(value);
                }
            },
            to, duration);
    };
    // Play has rewound the object by now, so this is its resting scale and not a half-swollen one.
    const Engine::Vector3 rest = own->LocalScale();
    // Over 2 seconds the object reaches 1.2 times its scale at 0.6, is back at 1.2 and then holds
    // still while the shapes go on fading.
    sequence.Insert(0.0f, scaleTo(rest * FullSwell, seconds * 0.3f).SetEase(Engine::Ease::OutQuad));
    sequence.Insert(seconds * 0.3f, scaleTo(rest, seconds * 0.3f).SetEase(Engine::Ease::InOutQuad));
    // Four quarters hold two fades in and two out. Over 2 seconds the shapes rise from 0 and 1 and
    // sink from 0.5 and 1.5, ending with the state.
    const float pulse = seconds * 0.25f;
    for (const Rest& shape : rest_) {
        if (!shape.graphic) {
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            const float at = pulse * 2.0f * static_cast<float>(i);
            sequence.Insert(at, PiggyEffectFade(tweens, shape.graphic, 0.0f, shape.alpha, pulse));
            sequence.Insert(at + pulse, PiggyEffectFade(tweens, shape.graphic, shape.alpha, 0.0f, pulse));
        }
    }
}

void PiggyBankButtonEffect::Rewind() {
    // The tweens die first; one still alive could write over the values restored below.
    Effects::TweenerExtensions::KillAndClear(sequence_);
    Effects::TweenerExtensions::KillAndClear(end_);
    playing_.clear();
    // Before the first play there is nothing recorded, and writing the defaults would move the
    // shapes, so the object is just hidden.
    if (restTaken_) {
        GetGameObject()->GetTransform()->SetLocalScale(ownScale_);
        for (const Rest& rest : rest_) {
            if (RectTransform* rect = rest.rect.Get()) {
                rect->SetAnchoredPosition(rest.position);
                rect->SetLocalScale(rest.scale);
            }
            if (Graphic* graphic = rest.graphic.Get()) {
                graphic->SetAlpha(rest.alpha);
            }
        }
    }
    GetGameObject()->SetActive(false);
}

// Kills the tweens without rewinding, as the object is going away and its look no longer matters.
void PiggyBankButtonEffect::OnDestroy() {
    Effects::TweenerExtensions::KillAndClear(sequence_);
    Effects::TweenerExtensions::KillAndClear(end_);
}

void PiggyBankButtonEffect::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    loader.RegisterComponent("PiggyBankButtonEffect", [](Engine::GameObject& go, const nlohmann::json& c,
                                                         const Popups::PopupLayouts::Later&) {
        auto* effect = go.AddComponent<PiggyBankButtonEffect>();
        // A missing key keeps the default state; another type or an unknown name goes to Fail.
        if (const auto state = c.find("_state"); state != c.end()) {
            if (!state->is_string() ||
                (state->get<std::string>() != CoinsAddedState && state->get<std::string>() != PiggyFullState)) {
                Popups::PopupLayouts::Fail("_state", "\"coins_added\" or \"piggy_full\" is needed");
            }
            effect->_state = state->get<std::string>();
        }
    });
}

} // namespace Corvella::Tillora
