/*
 * Draws the saga's lobby button from its model's look, about once a second and after each change,
 * and plays the unlock over the lobby. A tap runs through OnPressed, which plays the click and
 * then either queues Press or, while the unlock's tooltip is up, fades the unlock out first; Press
 * hands the tap to the model. The animations and delays share unlockSteps_, advanced by Update,
 * and ShowUnlockDecor clears them all whenever the unlock's parts appear or go. The unlock adapter
 * at the end forwards to the view while it exists.
 */
#include "events/saga/screens/SagaLobbyButton.h"

#include "events/saga/screens/SagaScreenServices.h"

#include "framework/common/StringUtil.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/popups/framework/PopupServices.h"

#include <cmath>

namespace Corvella::Tillora {

namespace {

// Seconds between two reads of the model; the animations still advance every frame.
constexpr float RefreshInterval = 1.0F;

void ScaleLobbyPart(Engine::GameObject* part, float scale) {
    if (part != nullptr) {
        part->GetTransform()->SetLocalScale({scale, scale, 1});
    }
}

void FadeLobbyPart(Engine::GameObject* part, float alpha) {
    if (part == nullptr) {
        return;
    }
    // The group is added on the first fade, so a part needs none of its own beforehand.
    auto* group = part->GetComponent<Engine::UI::CanvasGroup>();
    (group != nullptr ? group : part->AddComponent<Engine::UI::CanvasGroup>())->SetAlpha(alpha);
}

std::string Localized(const Localization::ILocalizationProvider* localization, const char* key, const char* fallback) {
    std::string text;
    // An empty translation counts as missing, so the button doesn't end up with a blank text.
    if (localization == nullptr || !localization->TryGetString(key, text) || text.empty()) {
        return fallback;
    }
    return text;
}

} // namespace

// The click subscription and the running steps are not copied: a copy hooks its own button when it
// is enabled or given a model. Until OnCloned remaps them, the references still name the
// original's parts.
SagaLobbyButtonView::SagaLobbyButtonView(const SagaLobbyButtonView& other)
    : Engine::Behaviour(other), _root(other._root), _button(other._button), _label(other._label),
      _tooltip(other._tooltip), _tooltipText(other._tooltipText), _dim(other._dim), _glow(other._glow),
      _burst(other._burst), model_(other.model_) {}

void SagaLobbyButtonView::OnCloned(const Engine::CloneMap& map) {
    Engine::Behaviour::OnCloned(map);
    _root.Reset(map.Remap(_root.Get()));
    _button.Reset(map.Remap(_button.Get()));
    _label.Reset(map.Remap(_label.Get()));
    _tooltip.Reset(map.Remap(_tooltip.Get()));
    _tooltipText.Reset(map.Remap(_tooltipText.Get()));
    _dim.Reset(map.Remap(_dim.Get()));
    _glow.Reset(map.Remap(_glow.Get()));
    _burst.Reset(map.Remap(_burst.Get()));
}

std::string SagaLobbyButtonView::LineOf(const SagaLobbyButtonLook& look) {
    std::string line = TitleText;
    // The first that applies wins: a visible level hides the timer, and a timer hides the locked
    // text. With LevelText "12" the line is the title, a middle dot (its UTF-8 bytes) and 12.
    if (look.LevelVisible) {
        line += " \xC2\xB7 " + look.LevelText;
    } else if (look.TimerVisible) {
        line += " \xC2\xB7 " + look.TimerText;
    } else if (look.Locked) {
        line += std::string(" \xC2\xB7 ") + LockedText;
    }
    return line;
}

std::string SagaLobbyButtonView::TooltipOf(const Localization::ILocalizationProvider* localization) {
    const std::string vip =
        "<color=#d42b3c><size=150%><b>" + Localized(localization, VipKey, VipDefault) + "</b></size></color>";
    // The VIP markup and the line break go in as arguments, so each translation decides where they
    // stand.
    return StringUtil::Format(Localized(localization, TooltipKey, TooltipDefault), {vip, "\n"});
}

void SagaLobbyButtonView::SetModel(std::shared_ptr<SagaLobbyButtonModel> model) {
    model_ = std::move(model);
    if (Engine::UI::TextLabel* tooltip = _tooltipText.Get()) {
        tooltip->SetText(TooltipOf(Popups::PopupEnvironment::Current().localization.get()));
    }
    // Also clears the steps and the stage, so a new model doesn't inherit an unlock that was
    // playing for the previous one.
    ShowUnlockDecor(false);
    // A button set after the view woke is hooked here.
    Hook();
    Refresh();
}

void SagaLobbyButtonView::Hook() {
    Engine::UI::Button* button = _button.Get();
    // Does nothing when already subscribed, so SetModel and OnEnable may both call this, in either
    // order, without a tap counting twice.
    if (button == nullptr || clicked_.IsActive() || !IsActiveAndEnabled()) {
        return;
    }
    // The handler and the queued steps hold an ObjectPtr and test it on each call instead of
    // capturing this, since the view may be gone by then.
    Engine::ObjectPtr<SagaLobbyButtonView> self(this);
    clicked_ = button->OnClick().Subscribe([self] {
        if (SagaLobbyButtonView* view = self.Get()) {
            view->OnPressed();
        }
    });
}

void SagaLobbyButtonView::OnEnable() {
    Hook();
    Refresh();
}

void SagaLobbyButtonView::OnDisable() {
    // Frees the subscription so that Hook can subscribe again on the next enable.
    clicked_.Dispose();
    // A tap's press does not outlive the lobby.
    unlockSteps_.Stop("press");
    Leave();
}

void SagaLobbyButtonView::PlayAccent() {
    // Kept after the bounce ends: the next press outside an unlock uses it up and shows the burst.
    accent_ = true;
    Engine::ObjectPtr<SagaLobbyButtonView> self(this);
    unlockSteps_.Add(
        "idle reaction", 0, IdleReactionLength,
        [self](float t) {
            if (SagaLobbyButtonView* view = self.Get()) {
                ScaleLobbyPart(view->_root.Get(), 1 + 0.12F * std::sin(3.14159265F * t));
            }
        },
        [self] {
            if (SagaLobbyButtonView* view = self.Get()) {
                ScaleLobbyPart(view->_root.Get(), 1);
            }
        });
}

void SagaLobbyButtonView::Advance(float seconds) {
    unlockSteps_.Advance(seconds);
}

void SagaLobbyButtonView::Update() {
    Advance(Engine::Time::DeltaTime());
    sinceRefresh_ += Engine::Time::DeltaTime();
    if (sinceRefresh_ < RefreshInterval) {
        return;
    }
    sinceRefresh_ = 0;
    const auto& services = SagaScreenEnvironment::Current();
    // A pending unlock ends within about a second of farm mode being left. Without an inFarmMode
    // service the mode is not checked.
    if (model_ && model_->UnlockPending() && services.inFarmMode && !services.inFarmMode()) {
        Leave();
    }
    Refresh();
}

void SagaLobbyButtonView::Refresh() {
    Engine::GameObject* root = _root.Get();
    if (root == nullptr) {
        return;
    }
    if (!model_) {
        root->SetActive(false);
        return;
    }
    const SagaLobbyButtonLook& look = model_->UpdateState();
    root->SetActive(look.Shown);
    if (Engine::UI::TextLabel* label = _label.Get()) {
        // While the unlock is pending only the title shows, without level, timer or locked text.
        label->SetText(model_->UnlockPending() ? std::string(TitleText) : LineOf(look));
    }
}

bool SagaLobbyButtonView::ShownInLobby() {
    // Brings the root's active flag up to date first; otherwise the answer could be a second old.
    Refresh();
    Engine::GameObject* root = _root.Get();
    return model_ && root != nullptr && root->ActiveSelf() && GetGameObject()->ActiveInHierarchy();
}

void SagaLobbyButtonView::BlockForUnlock() {
    if (model_) {
        model_->BlockStateUpdateForUnlockAnimation();
        Refresh();
    }
}

Task<> SagaLobbyButtonView::ShowUnlock(CancellationToken cancellationToken) {
    if (!model_) {
        // Nothing to wait for without a model, so the caller gets a finished task and goes on.
        return Task<>::CompletedTask();
    }
    Task<> pressed = model_->ShowUnlockAnimation(std::move(cancellationToken));
    // The decor appears and pinch zoom goes off only if the model has the unlock pending after the
    // call. Leave or a press that is not ignored turns the zoom on again.
    if (model_->UnlockPending()) {
        ShowUnlockDecor(true);
        const auto& services = SagaScreenEnvironment::Current();
        if (services.pinchZoom) {
            services.pinchZoom(false);
        }
        if (services.showLobbyHud) {
            services.showLobbyHud();
        }
    }
    Refresh();
    return pressed;
}

void SagaLobbyButtonView::ShowUnlockDecor(bool shown) {
    decorShown_ = shown;
    // Cleared before anything is set, so no step of an earlier run writes over the values below.
    unlockSteps_.Clear();
    if (Engine::GameObject* tooltip = _tooltip.Get()) {
        tooltip->SetActive(shown);
        // Active at once but at scale 0: the tooltip is invisible until its step scales it in.
        // When hidden it goes back to full scale.
        ScaleLobbyPart(tooltip, shown ? 0.0F : 1.0F);
    }
    if (Engine::GameObject* dim = _dim.Get()) {
        dim->SetActive(shown);
        FadeLobbyPart(dim, shown ? 0.0F : 1.0F);
    }
    for (Engine::GameObject* part : {_glow.Get(), _burst.Get()}) {
        if (part != nullptr) {
            part->SetActive(shown);
        }
    }
    // A bounce or click cut off by the clear above would otherwise leave the button at the scale
    // it had reached.
    ScaleLobbyPart(_root.Get(), 1);
    if (!shown) {
        stage_ = UnlockStage::None;
        return;
    }
    // Written as it shows, in the language of the moment.
    if (Engine::UI::TextLabel* text = _tooltipText.Get()) {
        text->SetText(TooltipOf(Popups::PopupEnvironment::Current().localization.get()));
    }
    // The dim fades in while the button bounces with its burst and glow; the tooltip scales in a second after the
    // bounce.
    stage_ = UnlockStage::Dimming;
    // An earlier fade-out left the glow at alpha 0, and hiding the decor does not restore it.
    FadeLobbyPart(_glow.Get(), 1);
    Engine::ObjectPtr<SagaLobbyButtonView> self(this);
    unlockSteps_.Add("dim", 0, DimFade, [self](float t) {
        if (SagaLobbyButtonView* view = self.Get()) {
            FadeLobbyPart(view->_dim.Get(), t);
        }
    });
    unlockSteps_.Add(
        "unlock", 0, UnlockClipLength,
        [self](float t) {
            if (SagaLobbyButtonView* view = self.Get()) {
                ScaleLobbyPart(view->_root.Get(), 1 + 0.2F * std::sin(3.14159265F * t));
            }
        },
        [self] {
            if (SagaLobbyButtonView* view = self.Get()) {
                ScaleLobbyPart(view->_root.Get(), 1);
            }
        });
    // The stage stays Dimming until this step runs, so taps are ignored for the unlock clip and
    // the second after it. From ShowingTooltip on, a tap is accepted even while the tooltip is
    // still growing.
    unlockSteps_.After("tooltip", UnlockClipLength + 1.0F, [self] {
        SagaLobbyButtonView* view = self.Get();
        if (view == nullptr) {
            return;
        }
        view->stage_ = UnlockStage::ShowingTooltip;
        view->unlockSteps_.Add(
            "tooltip", 0, TooltipScaleIn,
            [self](float t) {
                if (SagaLobbyButtonView* held = self.Get()) {
                    ScaleLobbyPart(held->_tooltip.Get(), t);
                }
            },
            [self] {
                if (SagaLobbyButtonView* held = self.Get()) {
                    held->stage_ = UnlockStage::WaitingForPress;
                }
            });
    });
}

void SagaLobbyButtonView::Leave() {
    // Read before Disable, which may change the model's answer.
    const bool pending = model_ && model_->UnlockPending();
    if (model_) {
        model_->Disable();
    }
    // Zoom comes back only where an unlock was on; disabling a plain button leaves the lobby's
    // zoom setting alone. decorShown_ covers decor still up when the model is no longer pending.
    if (pending || decorShown_) {
        ShowUnlockDecor(false);
        const auto& services = SagaScreenEnvironment::Current();
        if (services.pinchZoom) {
            services.pinchZoom(true);
        }
    }
}

void SagaLobbyButtonView::OnPressed() {
    // During the fade-out a second tap would start another fade and press twice.
    if (!model_ || stage_ == UnlockStage::Dimming || stage_ == UnlockStage::FadingOut) {
        return;
    }
    PlayClick();
    // During an unlock the burst belongs to the decor, so the accent is kept for a later press.
    if (accent_ && !model_->UnlockPending()) {
        // The accent's burst for the click's length and a second.
        accent_ = false;
        if (Engine::GameObject* burst = _burst.Get()) {
            burst->SetActive(true);
            Engine::ObjectPtr<SagaLobbyButtonView> self(this);
            unlockSteps_.After("accent burst", ClickLength + 1.0F, [self] {
                SagaLobbyButtonView* view = self.Get();
                if (Engine::GameObject* held = view != nullptr ? view->_burst.Get() : nullptr) {
                    held->SetActive(false);
                }
            });
        }
    }
    Engine::GameObject* tooltip = _tooltip.Get();
    // Without a tooltip object the tap takes the plain path below, and Press removes the decor
    // itself.
    if (decorShown_ && tooltip != nullptr && tooltip->ActiveSelf()) {
        FadeUnlockOut();
        return;
    }
    Engine::ObjectPtr<SagaLobbyButtonView> self(this);
    // Waits for the click animation to end before the model acts. The name lets OnDisable stop it.
    unlockSteps_.After("press", ClickLength, [self] {
        if (SagaLobbyButtonView* view = self.Get()) {
            view->Press();
        }
    });
}

void SagaLobbyButtonView::PlayClick() {
    Engine::ObjectPtr<SagaLobbyButtonView> self(this);
    unlockSteps_.Add(
        "click", 0, ClickLength,
        [self](float t) {
            if (SagaLobbyButtonView* view = self.Get()) {
                // Shrinks to 0.9 halfway through and returns to 1, unlike the unlock and accent
                // bounces, which grow.
                ScaleLobbyPart(view->_root.Get(), 1 - 0.1F * std::sin(3.14159265F * t));
            }
        },
        [self] {
            if (SagaLobbyButtonView* view = self.Get()) {
                ScaleLobbyPart(view->_root.Get(), 1);
            }
        });
}

void SagaLobbyButtonView::FadeUnlockOut() {
    // The tooltip scales out and the glow and the dim fade out together; then the unlock's parts go and the press
    // follows.
    stage_ = UnlockStage::FadingOut;
    // A tooltip still scaling in would work against the scale-out below.
    unlockSteps_.Stop("tooltip");
    const auto scaleFrom = [](Engine::GameObject* part) {
        return part != nullptr ? part->GetTransform()->LocalScale().x : 0.0F;
    };
    const auto alphaFrom = [](Engine::GameObject* part) {
        const auto* group = part != nullptr ? part->GetComponent<Engine::UI::CanvasGroup>() : nullptr;
        return group != nullptr ? group->Alpha() : 1.0F;
    };
    // The fade starts from the current values, so a tap midway causes no jump: a tooltip caught at
    // scale 0.6 is at 0.3 halfway through the fade.
    const float tooltipFrom = scaleFrom(_tooltip.Get());
    const float glowFrom = alphaFrom(_glow.Get());
    const float dimFrom = alphaFrom(_dim.Get());
    unlockSteps_.Stop("dim");
    Engine::ObjectPtr<SagaLobbyButtonView> self(this);
    unlockSteps_.Add(
        "fade out", 0, PressFade,
        [self, tooltipFrom, glowFrom, dimFrom](float t) {
            if (SagaLobbyButtonView* view = self.Get()) {
                ScaleLobbyPart(view->_tooltip.Get(), tooltipFrom * (1 - t));
                FadeLobbyPart(view->_glow.Get(), glowFrom * (1 - t));
                FadeLobbyPart(view->_dim.Get(), dimFrom * (1 - t));
            }
        },
        [self] {
            SagaLobbyButtonView* view = self.Get();
            if (view == nullptr) {
                return;
            }
            // The parts go first and the press follows, so whatever the press opens doesn't appear
            // under the dim.
            view->ShowUnlockDecor(false);
            view->Press();
        });
}

void SagaLobbyButtonView::Press() {
    if (!model_) {
        return;
    }
    const auto& services = SagaScreenEnvironment::Current();
    const auto placements = services.placements.lock();
    // Read before the press, which may itself end the pending state.
    const bool pending = model_->UnlockPending();
    // The model is told whether placements are busy; with no placements service they count as
    // free. An ignored press leaves the decor and the zoom as they are.
    if (model_->Press(placements && placements->IsBusy()) != SagaLobbyPress::Ignored && pending) {
        ShowUnlockDecor(false);
        if (services.pinchZoom) {
            services.pinchZoom(true);
        }
    }
    // Shows the outcome of the press now instead of at the next timed refresh.
    Refresh();
}

bool SagaLobbyButtonUnlock::IsActiveInScene() const {
    // The view can be destroyed while this adapter is still held; then it reports inactive, blocks
    // nothing and returns a finished task, so a waiting caller is not stuck.
    SagaLobbyButtonView* view = view_.Get();
    return view != nullptr && view->ShownInLobby();
}

void SagaLobbyButtonUnlock::BlockStateUpdateForUnlockAnimation() {
    if (SagaLobbyButtonView* view = view_.Get()) {
        view->BlockForUnlock();
    }
}

Task<> SagaLobbyButtonUnlock::ShowUnlockAnimation(CancellationToken cancellationToken) {
    SagaLobbyButtonView* view = view_.Get();
    return view != nullptr ? view->ShowUnlock(std::move(cancellationToken)) : Task<>::CompletedTask();
}

} // namespace Corvella::Tillora
