#include "events/brilliance/views/BrillianceLobbyProgress.h"

#include "platform/engine/Time.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Corvella::Tillora {

void BrillianceLobbyProgressView::OnCloned(const Engine::CloneMap& map) {
    _content.Reset(map.Remap(_content.Get()));
    _value.Reset(map.Remap(_value.Get()));
    _progressRect.Reset(map.Remap(_progressRect.Get()));
    _fadeCanvasGroup.Reset(map.Remap(_fadeCanvasGroup.Get()));
}

void BrillianceLobbyProgressView::AlignLayoutSpaces(bool featureViewEnabled) {
    if (!_progressRect) {
        return;
    }
    const Engine::Vector2 size = _progressRect->SizeDelta();
    const auto height = static_cast<float>(featureViewEnabled ? BrillianceLobbyCounter::FeatureHeight
                                                              : BrillianceLobbyCounter::NoFeatureHeight);
    if (size.y != height) {
        _progressRect->SetSizeDelta({size.x, height});
    }
}

void BrillianceLobbyProgressView::Fade(bool out, float seconds) {
    if (!_fadeCanvasGroup) {
        return;
    }
    const float target = out ? 0.0f : 1.0f;
    const float alpha = _fadeCanvasGroup->Alpha();
    if (alpha == target) {
        return;
    }
    const float step = seconds / BrillianceLobbyProgressController::FadeSeconds;
    _fadeCanvasGroup->SetAlpha(out ? std::max(target, alpha - step) : std::min(target, alpha + step));
}

void BrillianceLobbyProgressView::Show(std::int32_t balance) {
    if (!BrillianceLobbyCounter::IsShown(balance)) {
        Hide();
        return;
    }
    if (shown_ == balance) {
        return;
    }
    shown_ = balance;
    if (_value) {
        _value->SetText(Prefix + std::to_string(balance));
    }
    if (_content) {
        _content->SetActive(true);
    }
}

void BrillianceLobbyProgressView::Hide() {
    shown_.reset();
    if (_content) {
        _content->SetActive(false);
    }
}

void BrillianceLobbyProgressController::OnCloned(const Engine::CloneMap& map) {
    _view.Reset(map.Remap(_view.Get()));
}

void BrillianceLobbyProgressController::Update() {
    Advance(Engine::Time::DeltaTime());
}

void BrillianceLobbyProgressController::Advance(float seconds) {
    if (!services_ || !services_->Counter || !_view) {
        return;
    }
    BrillianceLobbyCounter& counter = *services_->Counter;
    BrilliancePointsCampaign* campaign = services_->Campaign ? services_->Campaign() : nullptr;
    _view->Fade(services_->IsSeasonRoom && services_->IsSeasonRoom(), seconds);
    _view->AlignLayoutSpaces(campaign != nullptr);
    if (campaign == nullptr) {
        catchUp_.reset();
        _view->Hide();
        return;
    }
    const bool lobby = !services_->IsLobbyShown || services_->IsLobbyShown();
    if (!lobby) {
        // Left during the wait: the wait starts again when the lobby is back.
        catchUp_.reset();
        return;
    }
    if (!catchUp_ && counter.CatchUpRequested()) {
        // Asked by the way back to the lobby: the points a won level held back, when there are any.
        catchUp_ = counter.DoNotUpdateCounter() ? counter.CatchUp(campaign) : std::nullopt;
        elapsed_ = 0;
        if (!catchUp_) {
            counter.OnCatchUpEnded(std::nullopt);
        }
    }
    if (!catchUp_) {
        _view->Show(counter.ShownBalance(*campaign));
        return;
    }
    elapsed_ += seconds;
    const float counting = std::clamp((elapsed_ - CatchUpWaitSeconds) / CountSeconds, 0.0f, 1.0f);
    const BrillianceCatchUp catchUp = *catchUp_;
    const auto value =
        catchUp.From + static_cast<std::int32_t>(std::lround(counting * static_cast<float>(catchUp.Value)));
    _view->Show(value);
    if (counting >= 1.0f) {
        catchUp_.reset();
        counter.OnCatchUpEnded(catchUp.To);
    }
}

} // namespace Corvella::Tillora
