/*
 * Draws one challenge row and runs its claim glow, claim burst and progress count.
 * ChallengeItemFace::Of turns a record into plain texts and flags; Show stores that as target_,
 * and Draw copies it to face_, overriding parts of it while a count runs. Update drives the count
 * and the burst from the frame time, so both end even without installed tweens. An id of -1 marks
 * an empty row, which ignores presses and counts, so Show must come before AnimateProgress.
 */
#include "challenges/center/views/ChallengeItemView.h"

#include "challenges/center/views/ChallengeItemRules.h"
#include "challenges/center/views/ChallengeRewardText.h"

#include "challenges/center/ChallengeCenterChallenges.h"
#include "platform/engine/Time.h"
#include "platform/tween/engine/EngineTweens.h"
#include "platform/tween/engine/TransformTweens.h"
#include "player/tools/AppTools.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/widgets/AnimationsUtils.h"
#include "ui/widgets/UISafeTool.h"

#include <algorithm>
#include <cstdio>

namespace Corvella::Tillora {

namespace {

// Hours are not wrapped into days: 90061 seconds read "25:01:01". Negative time reads "00:00:00".
std::string ChallengeTimerText(std::chrono::seconds left) {
    const auto total = std::max<std::int64_t>(left.count(), 0);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(total / 3600),
                  static_cast<long long>(total / 60 % 60), static_cast<long long>(total % 60));
    return text;
}

// "Play for x minutes" still running: the play time it counts.
const ReachSessionTimeChallenge* PlayTimeOf(const Features::ChallengeCenterChallenge& challenge) {
    // Null for a completed challenge and also when the cast fails, in which case the caller falls
    // back to the ordinary count text.
    return challenge.Id() == ChallengeItemFace::PlayTimeChallengeId && !challenge.IsCompleted()
               ? dynamic_cast<const ReachSessionTimeChallenge*>(&challenge)
               : nullptr;
}

// The scale show and hide helpers run their time × (0.66 + 0.44).
constexpr float ChallengeRowScalarLength = 0.66f + 0.44f;

// Null when the label is gone or was never bound, so callers must test the result before tweening
// it.
Engine::Transform* ChallengeLabelTransform(const Engine::ObjectPtr<Engine::UI::TextLabel>& label) {
    Engine::UI::TextLabel* found = label.Get();
    return found != nullptr ? found->GetGameObject()->GetTransform() : nullptr;
}

} // namespace

// Builds the whole face from the record and the given time without touching a widget. A record
// without a challenge gives the default face, whose fields stay as declared.
ChallengeItemFace ChallengeItemFace::Of(const ChallengesDataItem& record, bool skip, UtcTime now) {
    ChallengeItemFace face;
    const auto& challenge = record.Challenge;
    if (!challenge) {
        return face;
    }
    face.Description =
        ChallengeRewardText::Describe(challenge->Description(), challenge->Id(), challenge->MaxProgress());
    face.Reward = ChallengeRewardText::Of(challenge->Reward().get());
    face.RewardIsChest = challenge->Reward() && challenge->Reward()->Count() >= 2;
    face.Claimable = challenge->CanCollectReward();
    const std::int32_t target = ChallengeItemRules::ProgressToComplete(challenge->Id(), challenge->MaxProgress());
    // Capped at the challenge's own maximum, not at target, so an overshoot such as 7 of 5 reads
    // "5/5".
    const std::int32_t progress = std::min(challenge->Progress().Value(), challenge->MaxProgress());
    // Completion is tested first, so a finished challenge shows the completed text whatever its
    // kind. AnimateProgress relies on that same text later to decide whether to play the reveal.
    if (challenge->IsCompleted()) {
        face.Progress = CompletedText;
    } else if (const ReachSessionTimeChallenge* played = PlayTimeOf(*challenge)) {
        // What is left to play, as the game's other countdowns read ("7m 30s").
        const std::int64_t seconds =
            ChallengeItemRules::PlayedSeconds(played->SessionSeconds(), played->InitChallengeSessionTime());
        face.Progress = AppTools::GetLocalizedTimerString(
            std::chrono::seconds(ChallengeItemRules::SecondsLeftToPlay(challenge->MaxProgress(), seconds)), nullptr);
    } else if (target != 1) {
        face.Progress = ChallengeItemRules::ProgressText(progress, target);
    }
    // A target of 1 means done or not done, where a partly filled bar would say nothing.
    face.ShowBar = target != 1;
    if (face.ShowBar) {
        // A target of 0 or less would make the division meaningless, so it leaves the bar empty
        // unless the challenge is completed. 3 of 4 gives 0.75.
        face.BarShare = challenge->IsCompleted() ? 1.0f
                        : target > 0 ? std::clamp(static_cast<float>(progress) / static_cast<float>(target), 0.0f, 1.0f)
                                     : 0.0f;
    }
    // The order matters: a waiting reward wins over the deeplink, and a completed challenge no
    // longer offers to go anywhere.
    if (face.Claimable) {
        face.Caption = ClaimCaption;
    } else if (!challenge->IsCompleted() && !challenge->CtaDeeplink().empty()) {
        face.Caption = GoCaption;
    } else {
        face.Caption = RewardCaption;
    }
    const auto timeout = std::chrono::duration_cast<std::chrono::seconds>(challenge->Timeout());
    face.ShowTimer = ChallengeItemRules::IsTimerVisible(timeout, face.Claimable);
    if (face.ShowTimer) {
        // A challenge that has a time-out but no start time has no end. Tick then returns zero
        // time left, and the timer shows "00:00:00".
        const auto end = ChallengeItemRules::TimeoutEnd(challenge->StartTime(), timeout);
        face.Timer = ChallengeTimerText(ChallengeItemRules::Tick(now, end, face.Claimable).TimeLeft);
    }
    face.ShowSkip = skip && !face.Claimable;
    return face;
}

// Copies the widget references and nothing of the running state: id, faces, callbacks, icon load,
// count and collected sparks start fresh in the copy. The references still point at the source
// row's widgets until OnCloned exchanges them.
ChallengeItemView::ChallengeItemView(const ChallengeItemView& other)
    : Behaviour(other), _descriptionText(other._descriptionText), _progressText(other._progressText),
      _rewardText(other._rewardText), _timerText(other._timerText), _mainButton(other._mainButton),
      _mainCaption(other._mainCaption), _skipButton(other._skipButton), _progressBar(other._progressBar),
      _progressFill(other._progressFill), _rewardHolder(other._rewardHolder), _claimEffect(other._claimEffect),
      _bigClaimEffect(other._bigClaimEffect), _rewardButton(other._rewardButton), _icon(other._icon),
      _rewardItem(other._rewardItem) {}

// Points each reference copied by the constructor at the matching widget of the new row. Without
// this the clone would draw into the row it was copied from. A new widget reference has to be
// added in three places: the copy constructor, here and Register.
void ChallengeItemView::OnCloned(const Engine::CloneMap& map) {
    Behaviour::OnCloned(map);
    _descriptionText.Reset(map.Remap(_descriptionText.Get()));
    _progressText.Reset(map.Remap(_progressText.Get()));
    _rewardText.Reset(map.Remap(_rewardText.Get()));
    _timerText.Reset(map.Remap(_timerText.Get()));
    _mainButton.Reset(map.Remap(_mainButton.Get()));
    _mainCaption.Reset(map.Remap(_mainCaption.Get()));
    _skipButton.Reset(map.Remap(_skipButton.Get()));
    _progressBar.Reset(map.Remap(_progressBar.Get()));
    _progressFill.Reset(map.Remap(_progressFill.Get()));
    _rewardHolder.Reset(map.Remap(_rewardHolder.Get()));
    _claimEffect.Reset(map.Remap(_claimEffect.Get()));
    _bigClaimEffect.Reset(map.Remap(_bigClaimEffect.Get()));
    _rewardButton.Reset(map.Remap(_rewardButton.Get()));
    _icon.Reset(map.Remap(_icon.Get()));
    _rewardItem.Reset(map.Remap(_rewardItem.Get()));
}

void ChallengeItemView::SetRewardPicture(const SkuBundle* reward) {
    if (ChallengeRewardItem* picture = _rewardItem.Get()) {
        picture->SetSkuBundle(reward);
    }
}

void ChallengeItemView::SetIcon(const std::optional<std::string>& url, const std::string& name,
                                std::shared_ptr<Assets::IImageLoader> images,
                                std::shared_ptr<Logging::ILogger> logger) {
    // An empty address counts as no icon, so both take the same path below.
    const std::optional<std::string> wanted = url && !url->empty() ? url : std::nullopt;
    // The same address is left alone once its load was asked for, which keeps redraws from
    // restarting it. If the earlier call had no loader or no image widget, iconAsked_ is still
    // false and the load is tried again.
    if (wanted == iconUrl_ && (iconAsked_ || !wanted)) {
        return;
    }
    // A load still running for the record shown before is given up.
    iconSprite_.Release();
    iconUrl_ = wanted;
    iconAsked_ = false;
    // The old picture is hidden before the new load starts, so a reused row doesn't show the
    // previous challenge's icon while it waits. It stays hidden when no sprite arrives.
    Engine::UI::Image* icon = _icon.Get();
    if (icon != nullptr) {
        icon->GetGameObject()->SetActive(false);
    }
    if (!iconUrl_ || !images || icon == nullptr) {
        return;
    }
    // Set before Load, so the flag is already right if the callback runs within the call.
    iconAsked_ = true;
    // The callback holds an object handle instead of `this`, because the row may be destroyed
    // before the picture arrives.
    Engine::ObjectPtr<ChallengeItemView> self(this);
    iconSprite_.Load(std::move(images), Assets::ImageId(name, *iconUrl_), std::move(logger),
                     [self](const std::shared_ptr<Engine::Sprite>& sprite) {
                         Engine::UI::Image* shown = self ? self->_icon.Get() : nullptr;
                         if (sprite && shown != nullptr) {
                             shown->SetSprite(sprite->CatalogName());
                             shown->GetGameObject()->SetActive(true);
                         }
                     });
}

// Binds the three buttons once; the listeners read id_ and face_ at the time of the press, so Show
// needs no rebinding. They hold a handle to the row, and a cleared row, whose id is -1, passes no
// press on.
void ChallengeItemView::Awake() {
    Engine::ObjectPtr<ChallengeItemView> self(this);
    Widgets::UISafeTool::AddListenerToButton(_mainButton.Get(), [self] {
        ChallengeItemView* row = self.Get();
        // A row without a reward to show takes no press.
        if (row != nullptr && row->id_ >= 0 && !row->face_.Reward.empty() && row->MainPressed) {
            row->MainPressed(row->id_);
        }
    });
    Widgets::UISafeTool::AddListenerToButton(_rewardButton.Get(), [self] {
        ChallengeItemView* row = self.Get();
        // Reads the drawn face, not target_. While a count hides the claim, the reward button
        // therefore still works, and it stops once the claim is shown.
        if (row != nullptr && row->id_ >= 0 && !row->face_.Reward.empty() && !row->face_.Claimable &&
            row->RewardPressed) {
            row->RewardPressed(row->id_);
        }
    });
    Widgets::UISafeTool::AddListenerToButton(_skipButton.Get(), [self] {
        ChallengeItemView* row = self.Get();
        if (row != nullptr && row->id_ >= 0 && row->SkipPressed) {
            row->SkipPressed(row->id_);
        }
    });
}

// Looked up on each call and may be null. Without a group the row reports full opacity, and the
// setters do nothing.
Engine::UI::CanvasGroup* ChallengeItemView::Group() const {
    return GetGameObject()->GetComponent<Engine::UI::CanvasGroup>();
}

float ChallengeItemView::Opacity() const {
    const Engine::UI::CanvasGroup* group = Group();
    return group != nullptr ? group->Alpha() : 1.0f;
}

void ChallengeItemView::SetOpacity(float alpha) {
    if (Engine::UI::CanvasGroup* group = Group()) {
        group->SetAlpha(alpha);
    }
}

void ChallengeItemView::SetPressable(bool pressable) {
    if (Engine::UI::CanvasGroup* group = Group()) {
        group->SetInteractable(pressable);
    }
}

// Brings the row back to rest before it shows another record: tweens, scales, opacity, count, glow
// and burst. It does not redraw the texts; Show does that right after. The main button's hold is
// not part of it, so a hold outlives a change of record and ends with HoldMainButton or Clear.
void ChallengeItemView::ResetLook() {
    Engine::Transform* transform = GetGameObject()->GetTransform();
    // The fades are aimed at the transform too.
    if (Engine::EngineTweens::IsInstalled()) {
        // The tween is killed before the scale is set, or its next step would overwrite the value.
        Engine::TransformTweens::Kill(*transform);
    }
    transform->SetLocalScale({1, 1, 1});
    StopCounting();
    if (Engine::Transform* progress = ChallengeLabelTransform(_progressText)) {
        if (Engine::EngineTweens::IsInstalled()) {
            Engine::TransformTweens::Kill(*progress);
        }
        progress->SetLocalScale({1, 1, 1});
    }
    SetOpacity(1);
    if (Engine::UI::CanvasGroup* group = Group()) {
        group->SetInteractable(true);
    }
    // Lets the next record's waiting reward glow again after this one's claim was played.
    claimPlayed_ = false;
    PlayState(NoneState);
    bigClaimLeft_ = 0;
    if (Engine::GameObject* burst = _bigClaimEffect.Get()) {
        burst->SetActive(false);
    }
}

void ChallengeItemView::PlayState(const char* state) {
    // Draw calls this on every redraw, so an unchanged state must leave the running glow alone;
    // otherwise the breath would start over with each step of the count.
    if (state_ == state) {
        return;
    }
    state_ = state;
    Engine::GameObject* glow = _claimEffect.Get();
    if (glow == nullptr) {
        return;
    }
    Engine::Transform* transform = glow->GetTransform();
    if (Engine::EngineTweens::IsInstalled()) {
        Engine::TransformTweens::Kill(*transform);
    }
    // The breath loops, so it can be stopped at any size. The scale returns to 1 here so the next
    // one starts from the same point.
    transform->SetLocalScale({1, 1, 1});
    const bool idle = state_ == IdleState;
    glow->SetActive(idle);
    if (idle && Engine::EngineTweens::IsInstalled()) {
        Engine::TransformTweens::ScaleTo(*transform, {IdleBreathScale, IdleBreathScale, 1}, IdleBreathSeconds)
            .SetEase(Engine::Ease::InOutSine)
            .SetLoops(-1, Engine::LoopType::Yoyo);
    }
}

// Places the reward by the drawn face: a claimable chest sits at 336, 64 with scale 1, one without
// skip or claim at 328, 20 with scale 1.4. Since Draw clears Claimable during a count, a reward
// without a skip button moves up only when the claim is revealed.
void ChallengeItemView::PlaceReward() {
    Engine::UI::RectTransform* holder = _rewardHolder.Get();
    if (holder == nullptr) {
        return;
    }
    const ChallengeRewardPlacement placement =
        ChallengeItemRules::RewardPlacement(face_.ShowSkip || face_.Claimable, face_.RewardIsChest);
    holder->SetAnchoredPosition({placement.X, placement.Y});
    holder->GetGameObject()->GetTransform()->SetLocalScale({placement.Scale, placement.Scale, 1});
    // The reward's button lies over it wherever it sits.
    Engine::UI::Button* button = _rewardButton.Get();
    auto* pressed = button != nullptr ? button->GetGameObject()->GetComponent<Engine::UI::RectTransform>() : nullptr;
    // The button may sit on the holder itself, which has been placed already.
    if (pressed != nullptr && pressed != holder) {
        pressed->SetAnchoredPosition({placement.X, placement.Y});
        pressed->GetGameObject()->GetTransform()->SetLocalScale({placement.Scale, placement.Scale, 1});
    }
    // And so does its picture.
    ChallengeRewardItem* picture = _rewardItem.Get();
    auto* drawn = picture != nullptr ? picture->GetGameObject()->GetComponent<Engine::UI::RectTransform>() : nullptr;
    if (drawn != nullptr && drawn != holder) {
        drawn->SetAnchoredPosition({placement.X, placement.Y});
        drawn->GetGameObject()->GetTransform()->SetLocalScale({placement.Scale, placement.Scale, 1});
    }
}

void ChallengeItemView::PlayClaim() {
    // Set first, so a later Draw of the same record doesn't bring the idle glow back while the
    // reward is still marked claimable.
    claimPlayed_ = true;
    PlayState(NoneState);
    Engine::GameObject* burst = _bigClaimEffect.Get();
    if (burst == nullptr) {
        return;
    }
    // UpdateBigClaim hides the burst when this runs out, with or without tweens.
    bigClaimLeft_ = BigClaimSeconds;
    burst->SetActive(true);
    if (Engine::EngineTweens::IsInstalled()) {
        // Its sparks fly out from the reward and fade (the burst's own tweens), the whole pops in.
        Engine::Transform* transform = burst->GetTransform();
        // Also ends the spark flight of an earlier burst, because that tween is aimed at the same
        // transform.
        Engine::TransformTweens::Kill(*transform);
        transform->SetLocalScale({0, 0, 0});
        Widgets::AnimationsUtils::PlayScalarShow(*transform, ClaimBurstSeconds);
        // The resting places are read once, before the first flight moves anything. Read again
        // later, they could be positions in mid-flight or the centre, and the sparks would no
        // longer spread.
        if (burstSparks_.empty()) {
            for (std::size_t i = 0; i < transform->ChildCount(); ++i) {
                if (auto* spark = transform->GetChild(i)->GetGameObject()->GetComponent<Engine::UI::RectTransform>()) {
                    burstSparks_.push_back(
                        {Engine::ObjectPtr<Engine::UI::RectTransform>(spark), spark->AnchoredPosition()});
                }
            }
        }
        // The tween's closure gets its own copy of the list, so it doesn't depend on the row
        // staying alive; each spark is checked through its handle.
        const auto sparks = burstSparks_;
        const auto place = [sparks](const float& out) {
            // `out` runs from 0 to 1, from the centre to the resting place: a spark at 40, -20
            // stands at 20, -10 when `out` is 0.5.
            for (const auto& [spark, home] : sparks) {
                if (Engine::UI::RectTransform* moved = spark.Get()) {
                    moved->SetAnchoredPosition({home.x * out, home.y * out});
                }
            }
        };
        place(0.0f);
        Engine::EngineTweens::Manager()
            .To<float>([] { return 0.0f; }, place, 1.0f, ClaimBurstSeconds)
            .SetEase(Engine::Ease::OutQuad)
            .SetTarget(transform);
    }
}

void ChallengeItemView::UpdateBigClaim(float dt) {
    if (bigClaimLeft_ <= 0) {
        return;
    }
    bigClaimLeft_ -= dt;
    if (bigClaimLeft_ <= 0) {
        bigClaimLeft_ = 0;
        if (Engine::GameObject* burst = _bigClaimEffect.Get()) {
            burst->SetActive(false);
        }
    }
}

void ChallengeItemView::Show(std::int32_t id, const ChallengeItemFace& face) {
    // A new face for the same id keeps a running count, its tweens and the played claim. Only
    // another id starts from a clean look.
    if (id != id_) {
        ResetLook();
    }
    id_ = id;
    target_ = face;
    Draw();
    GetGameObject()->SetActive(true);
}

void ChallengeItemView::Draw() {
    // Starts from target_ each time, because the overrides below change face_. The true values
    // stay in target_ and appear once the count is over.
    face_ = target_;
    if (counting_ && !revealed_) {
        // Until the count ends the row tells no claim.
        face_.Progress = countText_;
        face_.Claimable = false;
        if (face_.Caption == ChallengeItemFace::ClaimCaption) {
            face_.Caption = ChallengeItemFace::RewardCaption;
        }
    }
    const auto set = [](const Engine::ObjectPtr<Engine::UI::TextLabel>& label, const std::string& text) {
        if (Engine::UI::TextLabel* found = label.Get()) {
            found->SetText(text);
            found->GetGameObject()->SetActive(!text.empty());
        }
    };
    set(_descriptionText, face_.Description);
    set(_progressText, face_.Progress);
    set(_rewardText, face_.Reward);
    set(_mainCaption, face_.Caption);
    set(_timerText, face_.ShowTimer ? face_.Timer : std::string());
    if (Engine::UI::Button* skip = _skipButton.Get()) {
        skip->GetGameObject()->SetActive(face_.ShowSkip);
    }
    // Must come before the fill is set below, or the bar would jump to its final share at the
    // start of the count.
    if (counting_ && !revealed_) {
        face_.BarShare = countShare_;
    }
    if (Engine::GameObject* bar = _progressBar.Get()) {
        bar->SetActive(face_.ShowBar);
    }
    if (Engine::UI::RectTransform* fill = _progressFill.Get()) {
        // The share becomes the right anchor, so 0.4 fills 40 percent of the parent's width when
        // the left anchor is at 0. The vertical anchor is kept.
        fill->SetAnchorMax({face_.ShowBar ? face_.BarShare : 0.0f, fill->AnchorMax().y});
    }
    PlaceReward();
    if (Engine::UI::Button* reward = _rewardButton.Get()) {
        reward->SetInteractable(!face_.Claimable);
    }
    PlayState(face_.Claimable && !claimPlayed_ ? IdleState : NoneState);
}

// Clears the flags and the clock but draws nothing. Callers that want the true values on screen
// call Draw afterwards.
void ChallengeItemView::StopCounting() {
    counting_ = false;
    revealing_ = false;
    revealed_ = false;
    countClock_ = 0;
}

void ChallengeItemView::AnimateProgress(std::int32_t from, std::int32_t to, std::int32_t max, float delay) {
    // The maximum is a divisor below and in Update, so 0 or less is refused, as is an empty row.
    if (id_ < 0 || max <= 0) {
        return;
    }
    StopCounting();
    counting_ = true;
    countFrom_ = std::clamp(from, 0, max);
    countTo_ = std::clamp(to, 0, max);
    countMax_ = max;
    countDelay_ = std::max(delay, 0.0f);
    // The start value is drawn at once, so the row shows it during the delay too. From 2 with a
    // maximum of 5 gives "2/5" and a share of 0.4.
    countText_ = ChallengeItemRules::ProgressText(countFrom_, countMax_);
    countShare_ = static_cast<float>(countFrom_) / static_cast<float>(countMax_);
    Draw();
}

// Runs in stages on one clock: wait, count, then for a completed challenge shrink the label, swap
// in the true face and grow the label again. The stage is held in counting_, revealing_ and
// revealed_, and stage lengths come from constants, not from tween callbacks.
void ChallengeItemView::Update() {
    UpdateBigClaim(Engine::Time::DeltaTime());
    if (!counting_) {
        return;
    }
    countClock_ += Engine::Time::DeltaTime();
    const float countEnd = countDelay_ + CountStartSeconds + CountSeconds;
    if (!revealing_) {
        // The clamp holds t at 0 through the delay and at 1 after the end, so a long frame can't
        // overshoot. From 2 to 5 at t 0.5 the value is 3.5, shown as "4/5" with a share of 0.7.
        const float t = std::clamp((countClock_ - countDelay_ - CountStartSeconds) / CountSeconds, 0.0f, 1.0f);
        const double value = countFrom_ + (countTo_ - countFrom_) * static_cast<double>(t);
        std::string text = ChallengeItemRules::ProgressText(value, countMax_);
        const auto share = static_cast<float>(value / countMax_);
        // The text changes in whole steps while the bar moves smoothly, so either change calls for
        // a redraw. During the delay neither does, and nothing is drawn.
        if (text != countText_ || share != countShare_) {
            countText_ = std::move(text);
            countShare_ = share;
            Draw();
        }
        if (t < 1.0f) {
            return;
        }
        // Without completion there is nothing to reveal, so the count ends here and the true face
        // returns.
        if (target_.Progress != ChallengeItemFace::CompletedText) {
            StopCounting();
            Draw();
            return;
        }
        revealing_ = true;
        Engine::Transform* progress = ChallengeLabelTransform(_progressText);
        if (progress != nullptr && Engine::EngineTweens::IsInstalled()) {
            Widgets::AnimationsUtils::PlayScalarHide(*progress, RevealHideSeconds, RevealDelay);
        }
        return;
    }
    // Must match the hide started above: its delay plus its real length, 1.1 times the time passed
    // in. A shorter wait would swap the text while the old one is still visible.
    const float swapAt = countEnd + RevealDelay + RevealHideSeconds * ChallengeRowScalarLength;
    if (!revealed_ && countClock_ >= swapAt) {
        // Set before Draw, which otherwise would still hide the claim and the completed text.
        revealed_ = true;
        Draw();
        if (Engine::EngineTweens::IsInstalled()) {
            Widgets::AnimationsUtils::PlayReactionAnimation(*GetGameObject()->GetTransform(), RevealReactionSeconds);
            if (Engine::Transform* progress = ChallengeLabelTransform(_progressText)) {
                // Removes what is left of the hide tween, so it can't pull against the show that
                // grows the label from 0.
                Engine::TransformTweens::Kill(*progress);
                progress->SetLocalScale({0, 0, 0});
                Widgets::AnimationsUtils::PlayScalarShow(*progress, RevealShowSeconds);
            }
        }
    }
    // A separate test, not an else, so one very long frame can both swap and finish. The flags are
    // held until the label has grown back.
    if (revealed_ && countClock_ >= swapAt + RevealShowSeconds * ChallengeRowScalarLength) {
        StopCounting();
        Draw();
    }
}

// Hides the main button while held. The early return makes repeated calls with the same value
// harmless, and the flag is kept even when no button is bound.
void ChallengeItemView::HoldMainButton(bool held) {
    if (held == mainHeld_) {
        return;
    }
    mainHeld_ = held;
    if (Engine::UI::Button* button = _mainButton.Get()) {
        button->GetGameObject()->SetActive(!held);
    }
}

void ChallengeItemView::Clear() {
    // The hold is released first, since ResetLook leaves it in place and a reused row would
    // otherwise come back without its button.
    HoldMainButton(false);
    ResetLook();
    // Gives up a load still running, so its picture can't appear on the next record.
    SetIcon(std::nullopt, {}, nullptr, nullptr);
    // Any later Show with a real id now differs from this one and resets the look again.
    id_ = -1;
    target_ = {};
    face_ = {};
    GetGameObject()->SetActive(false);
}

// Teaches the layout loader to build this row. Each string is the key under which the layout names
// the widget, so it has to stay equal to the one in the layout data. Plain game objects are bound
// through a callback, the other widgets directly into their member.
void ChallengeItemView::Register(Engine::UI::UILayoutLoader& loader) {
    using Popups::PopupLayouts;
    loader.RegisterComponent(
        "ChallengeItemView", [](Engine::GameObject& go, const nlohmann::json& c, const PopupLayouts::Later& later) {
            auto* item = go.AddComponent<ChallengeItemView>();
            PopupLayouts::Reference(go, c, "_descriptionText", later, item->_descriptionText);
            PopupLayouts::Reference(go, c, "_progressText", later, item->_progressText);
            PopupLayouts::Reference(go, c, "_rewardText", later, item->_rewardText);
            PopupLayouts::Reference(go, c, "_timerText", later, item->_timerText);
            PopupLayouts::Reference(go, c, "_mainButton", later, item->_mainButton);
            PopupLayouts::Reference(go, c, "_mainCaption", later, item->_mainCaption);
            PopupLayouts::Reference(go, c, "_skipButton", later, item->_skipButton);
            PopupLayouts::Object(go, c, "_progressBar", later,
                                 [item](Engine::GameObject& found) { item->_progressBar.Reset(&found); });
            PopupLayouts::Reference(go, c, "_progressFill", later, item->_progressFill);
            PopupLayouts::Reference(go, c, "_rewardHolder", later, item->_rewardHolder);
            PopupLayouts::Reference(go, c, "_rewardButton", later, item->_rewardButton);
            PopupLayouts::Reference(go, c, "_icon", later, item->_icon);
            PopupLayouts::Reference(go, c, "_rewardItem", later, item->_rewardItem);
            PopupLayouts::Object(go, c, "_claimEffect", later,
                                 [item](Engine::GameObject& found) { item->_claimEffect.Reset(&found); });
            PopupLayouts::Object(go, c, "_bigClaimEffect", later,
                                 [item](Engine::GameObject& found) { item->_bigClaimEffect.Reset(&found); });
        });
}

} // namespace Corvella::Tillora
