/*
 * Keeps a lobby button in step with the feature that the services return at the moment. Update
 * calls UpdateState once a second, and UpdateState compares that feature with the followed one,
 * moving the change subscription when they differ. A reported change refreshes the button and then
 * starts the picture's load, whose result arrives later through SetImage. Callbacks hold the
 * controller through an ObjectPtr, because a button or a feature can outlive it. The two structs
 * at the end only read the feature and keep no state.
 */
#include "rewards/popups/WeeklyBonusButtonController.h"

#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

#include "framework/logging/ILogger.h"

#include <algorithm>
#include <limits>

namespace Corvella::Tillora::Presentation {

namespace {

constexpr float RefreshSeconds = 1.0f;

// A missing child or label is passed over, so a layout may leave out either text.
void SetButtonLabel(Engine::GameObject* root, const char* path, std::string text) {
    Engine::GameObject* found = root != nullptr ? root->FindChild(path) : nullptr;
    if (auto* label = found != nullptr ? found->GetComponent<Engine::UI::TextLabel>() : nullptr) {
        label->SetText(std::move(text));
    }
}

} // namespace

std::string WeeklyBonusTimerText(const WeeklyBonusCampaign& campaign,
                                 const std::function<std::string(std::chrono::seconds)>& format) {
    if (!campaign.HasEnd()) {
        return "No end";
    }
    // The cast drops fractions, so with 0.9 s left the text is already "00:00".
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(campaign.TimeLeft());
    if (left.count() <= 0) {
        return "00:00";
    }
    return format ? format(left) : std::to_string(left.count()) + "s";
}

void WeeklyBonusButtonController::SetServices(WeeklyBonusButtonServices services) {
    services_ = std::move(services);
}

void WeeklyBonusButtonController::SetView(Engine::GameObject* view) {
    // The old button's subscription goes first, so a replaced view can no longer press this
    // controller. Taking the view away also releases the picture that was loaded for it.
    click_.Dispose();
    if (view == nullptr) {
        ReleaseImage();
    }
    view_.Reset(view);
    auto* button = view != nullptr ? view->GetComponent<Engine::UI::Button>() : nullptr;
    if (button != nullptr) {
        Engine::ObjectPtr<WeeklyBonusButtonController> self(this);
        click_ = button->OnClick().Subscribe([self] {
            if (WeeklyBonusButtonController* controller = self.Get()) {
                controller->OnPressed();
            }
        });
    }
    UpdateState();
}

void WeeklyBonusButtonController::Follow(const std::shared_ptr<WeeklyBonusFeature>& feature) {
    // An expired followed_ locks to null, so a feature that has gone and a missing one compare as
    // equal here.
    if (feature == followed_.lock()) {
        return;
    }
    changed_.Dispose();
    // Recorded before OnFeatureChanged runs below: that call enters UpdateState again, which must
    // find the same feature on both sides or it would call Follow once more without end.
    followed_ = feature;
    if (!feature) {
        return;
    }
    Engine::ObjectPtr<WeeklyBonusButtonController> self(this);
    changed_ = feature->Changed().Subscribe([self] {
        if (WeeklyBonusButtonController* controller = self.Get()) {
            controller->OnFeatureChanged();
        }
    });
    OnFeatureChanged();
}

void WeeklyBonusButtonController::OnFeatureChanged() {
    UpdateState();
    PreloadButtonImage();
}

// A new URL starts a load even while another picture is held. The same URL is left alone as long
// as sprite_ holds or loads a picture, so repeated changes do not restart it.
void WeeklyBonusButtonController::PreloadButtonImage() {
    const auto feature = services_.Feature ? services_.Feature() : nullptr;
    const auto campaign = feature && feature->IsInitializedAndEnabled() ? feature->CurrentCampaign() : nullptr;
    if (!campaign || !services_.Images || campaign->IconUrl().empty() ||
        (campaign->IconUrl() == spriteUrl_ && (sprite_.Holds() || sprite_.Loading()))) {
        return;
    }
    // Noted before the load starts, so a change reported while it runs recognises the URL as
    // already loading.
    spriteUrl_ = campaign->IconUrl();
    Engine::ObjectPtr<WeeklyBonusButtonController> self(this);
    sprite_.Load(
        services_.Images, Assets::ImageId(IconImageId, spriteUrl_), feature->Logger(),
        [self](const std::shared_ptr<Engine::Sprite>& sprite) {
            if (WeeklyBonusButtonController* controller = self.Get()) {
                controller->SetImage(sprite);
            }
        },
        AsyncActionPriority::Background);
}

// Without a sprite, a view or an "Icon" image nothing is touched, and the button keeps the look it
// has.
void WeeklyBonusButtonController::SetImage(const std::shared_ptr<Engine::Sprite>& sprite) {
    Engine::GameObject* view = view_.Get();
    Engine::GameObject* icon = view != nullptr ? view->FindChild("Icon") : nullptr;
    auto* image = icon != nullptr ? icon->GetComponent<Engine::UI::Image>() : nullptr;
    if (!sprite || image == nullptr) {
        return;
    }
    image->SetSprite(sprite->CatalogName());
    icon->SetActive(true);
}

// The URL is cleared with the sprite because it names what sprite_ holds or loads.
void WeeklyBonusButtonController::ReleaseImage() {
    sprite_.Release();
    spriteUrl_.clear();
}

void WeeklyBonusButtonController::UpdateState() {
    Engine::GameObject* view = view_.Get();
    if (view == nullptr) {
        return;
    }
    const auto feature = services_.Feature ? services_.Feature() : nullptr;
    // When the feature has gone, Follow drops the old subscription and returns early, so the code
    // below still runs and hides the button.
    if (feature != followed_.lock()) {
        // Follows the feature now held; a new one reports its change (which updates the button) at once.
        Follow(feature);
        if (feature) {
            return;
        }
    }
    const auto campaign = feature && feature->IsInitializedAndEnabled() ? feature->CurrentCampaign() : nullptr;
    view->SetActive(campaign != nullptr);
    if (!campaign) {
        return;
    }
    SetButtonLabel(view, "Timer", WeeklyBonusTimerText(*campaign, services_.TimerText));
    // The caption asks for the claim only between completion and collection; once the reward is
    // collected it is switched off.
    if (campaign->IsCompleted()) {
        if (Engine::GameObject* caption = view->FindChild("Caption")) {
            caption->SetActive(!campaign->IsRewardCollected());
        }
        if (!campaign->IsRewardCollected()) {
            SetButtonLabel(view, "Caption/Label", ClaimCaption);
        }
    }
}

void WeeklyBonusButtonController::OnPressed() {
    const auto feature = services_.Feature ? services_.Feature() : nullptr;
    const auto campaign = feature && feature->IsInitializedAndEnabled() ? feature->CurrentCampaign() : nullptr;
    if (!campaign || !services_.InvokeIfNotBusy) {
        return;
    }
    // The click is reported before the placement is tried, since the placement needs the funnel it
    // returns. A press while the placements are busy is therefore still reported.
    auto funnel = feature->SendIconClicked(campaign.get());
    if (!services_.InvokeIfNotBusy(WeeklyBonusFeature::FeatureTag, std::move(funnel)) && services_.Logger) {
        services_.Logger->LogInformation("[WeeklyBonus] The button was pressed while the placements were busy");
    }
}

void WeeklyBonusButtonController::Update() {
    untilRefresh_ -= Engine::Time::DeltaTime();
    if (untilRefresh_ > 0) {
        return;
    }
    // untilRefresh_ begins at zero, so the first Update refreshes at once and later ones a second
    // apart.
    untilRefresh_ = RefreshSeconds;
    UpdateState();
}

// Both subscriptions end before the picture is released, so no click or change can ask for it
// again.
void WeeklyBonusButtonController::OnDestroy() {
    click_.Dispose();
    changed_.Dispose();
    ReleaseImage();
    Behaviour::OnDestroy();
}

std::optional<std::string> WeeklyGameSwitcherCounter::UpdateCounter(const WeeklyBonusFeature& feature,
                                                                    std::int64_t letterId, std::int32_t amount) {
    const auto& campaign = feature.CurrentCampaign();
    if (!feature.IsInitializedAndEnabled() || !campaign) {
        return std::nullopt;
    }
    // A letter already received has been counted in `received`, so counting its flight as well
    // would show it twice. A negative id skips this test.
    if (letterId >= 0 && feature.IsLetterItemAvailable(static_cast<std::int32_t>(letterId))) {
        return std::nullopt;
    }
    const auto& wanted = campaign->LettersToCollect();
    // With 4 of 9 wanted letters received and an amount of 1 the text is "5/9". An id listed twice
    // among the wanted ones counts twice on both sides of the slash.
    const auto received = static_cast<std::int32_t>(std::count_if(
        wanted.begin(), wanted.end(), [&](std::int32_t id) { return feature.IsLetterItemAvailable(id); }));
    return std::to_string(amount + received) + "/" + std::to_string(wanted.size());
}

bool WeeklyBonusSkuItemText::TryGetLetter(const WeeklyBonusFeature& feature, std::int64_t id, std::string& letter,
                                          std::string& imageUrl) {
    WeeklyBonusLetterItem item;
    // The range is checked before the cast to 32 bits: 4294967297 would otherwise turn into id 1
    // and find a wrong letter. The placeholder is the one negative id let through.
    if ((id < 0 && id != WeeklyBonusFeature::PlaceholderLetter) || id > std::numeric_limits<std::int32_t>::max() ||
        !feature.TryGetLetterItemById(static_cast<std::int32_t>(id), item)) {
        return false;
    }
    letter = item.Presentation();
    imageUrl = item.IconUrl();
    // A letter without a picture of its own takes the campaign's background.
    if (imageUrl.empty() && feature.CurrentCampaign()) {
        imageUrl = feature.CurrentCampaign()->WordGameLetterBgUrl();
    }
    return true;
}

} // namespace Corvella::Tillora::Presentation
