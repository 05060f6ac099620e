/*
 * Runs the saga's map popup: it plays out the rewards of the level just won, then lets the player
 * tap a level, read the info pages or leave. OnShowing resets the state and starts the map, whose
 * Initialized event leads through OnMapInitialized (extra reward) and PresentLevelReward (level
 * reward) to CompleteSequence; level taps are ignored until that last step. A tap then goes from
 * OnLevelTapped to PlayLevel, DownloadThenPlay or the VIP offer. Update drives the map, the reward
 * flight and the named tweens, so they move only while the popup shows. Callbacks hold the popup
 * by its engine handle and check it before use, since it may be destroyed before they run.
 */
#include "events/saga/screens/SagaMainPopup.h"

#include "events/saga/screens/SagaLevelDownload.h"
#include "events/saga/screens/SagaMainPopupRules.h"
#include "events/saga/screens/SagaScreenServices.h"

#include "framework/common/StringUtil.h"
#include "framework/core/TaskUtilities.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "player/skus/SkuId.h"
#include "ui/popups/framework/PopupLayouts.h"
#include "ui/popups/framework/PopupServices.h"

#include <cmath>
#include <limits>

namespace Corvella::Tillora {

namespace {

constexpr const char* Dot = " \xC2\xB7 ";

void SetActive(const Engine::ObjectPtr<Engine::GameObject>& object, bool active) {
    if (Engine::GameObject* held = object.Get()) {
        held->SetActive(active);
    }
}

// Adds the group when the object has none, so any object can be faded without its layout naming a
// CanvasGroup.
Engine::UI::CanvasGroup* PopupGroupOf(Engine::GameObject* object) {
    if (object == nullptr) {
        return nullptr;
    }
    auto* group = object->GetComponent<Engine::UI::CanvasGroup>();
    return group != nullptr ? group : object->AddComponent<Engine::UI::CanvasGroup>();
}

void SetAlpha(const Engine::ObjectPtr<Engine::GameObject>& object, float alpha) {
    if (Engine::UI::CanvasGroup* group = PopupGroupOf(object.Get())) {
        group->SetAlpha(alpha);
    }
}

// Reads without adding a group: a missing object or group counts as fully opaque, which is where a
// fade of an untouched object has to start.
float AlphaOf(const Engine::ObjectPtr<Engine::GameObject>& object) {
    Engine::GameObject* held = object.Get();
    const auto* group = held != nullptr ? held->GetComponent<Engine::UI::CanvasGroup>() : nullptr;
    return group != nullptr ? group->Alpha() : 1.0F;
}

// An object's point in the space of one of its ancestors (the anchored positions added up on the way).
SagaMapPoint PointUnder(Engine::UI::RectTransform* ancestor, Engine::GameObject* object) {
    // The walk stops before the ancestor, whose own position doesn't count. With an object at (10,
    // 5) in a panel at (100, 20) under the ancestor, the result is (110, 25). A null object gives
    // the default point; a null ancestor adds up all the way to the root. Scale, rotation and
    // anchors are not taken into account.
    SagaMapPoint point;
    Engine::Transform* ancestorTransform = ancestor != nullptr ? ancestor->GetTransform() : nullptr;
    for (Engine::Transform* at = object != nullptr ? object->GetTransform() : nullptr;
         at != nullptr && at != ancestorTransform; at = at->Parent()) {
        if (const auto* rect = at->GetGameObject()->GetComponent<Engine::UI::RectTransform>()) {
            point.X += rect->AnchoredPosition().x;
            point.Y += rect->AnchoredPosition().y;
        }
    }
    return point;
}

const char* DirectionName(DraggedDirection direction) {
    switch (direction) {
    case DraggedDirection::Up:
        return "Up";
    case DraggedDirection::Down:
        return "Down";
    case DraggedDirection::Right:
        return "Right";
    case DraggedDirection::Left:
        return "Left";
    }
    return "?";
}

std::int64_t AmountOf(const SkuBundle* bundle, SkuId sku) {
    return bundle != nullptr ? bundle->GetSkuAmount(static_cast<std::uint16_t>(sku)) : 0;
}

// Asked anew at each use and not kept, so the popup follows whatever feature the services hand out
// at that moment. It may be null, and callers check for that.
std::shared_ptr<SagaFeature> ScreenFeature() {
    const SagaScreenServices& services = SagaScreenEnvironment::Current();
    return services.feature ? services.feature() : nullptr;
}

// The download of a tapped level; holds the popup by its engine handle only.
Task<> DownloadLevelAsync(Engine::ObjectPtr<SagaMainPopup> popup, std::shared_ptr<LevelBank::ILevelBank> bank,
                          std::string language, std::int32_t level, std::function<void(bool)> done) {
    // The coroutine takes its parameters by value, so they stay valid across this wait even though
    // the caller has long returned.
    const bool held = co_await EnsureSagaLevelAsync(std::move(bank), std::move(language), level, CancellationToken());
    if (popup.Get() != nullptr) {
        done(held);
    }
}

} // namespace

// Copies only what the layout filled in. Subscriptions, the map view, the flight, the tweens and
// the showing's state start fresh, so a clone does its own wiring on its first showing.
SagaMainPopup::SagaMainPopup(const SagaMainPopup& other)
    : GenericPopup(other), _exitButton(other._exitButton), _infoButton(other._infoButton), _counters(other._counters),
      _coinsText(other._coinsText), _shovelsText(other._shovelsText), _map(other._map),
      _rewardPanel(other._rewardPanel), _rewardText(other._rewardText), _info(other._info),
      _infoClose(other._infoClose), _infoLeft(other._infoLeft), _infoRight(other._infoRight),
      _howToPlay(other._howToPlay), _benefits(other._benefits), _howToPlayOne(other._howToPlayOne),
      _howToPlayTwo(other._howToPlayTwo), _infoBlocker(other._infoBlocker), _infoLeftDot(other._infoLeftDot),
      _infoRightDot(other._infoRightDot), _brilliance(other._brilliance), _brillianceText(other._brillianceText),
      _flyItem(other._flyItem), _flyRoot(other._flyRoot) {}

// After the copy the references still point at the source's objects; each is replaced by its
// counterpart in the clone. A new layout reference needs an entry here, in the copy constructor
// and in RegisterLayout, or a clone would drive the source's object or none at all.
void SagaMainPopup::OnCloned(const Engine::CloneMap& map) {
    GenericPopup::OnCloned(map);
    const auto remap = [&map](auto& pointer) { pointer.Reset(map.Remap(pointer.Get())); };
    remap(_exitButton);
    remap(_infoButton);
    remap(_counters);
    remap(_coinsText);
    remap(_shovelsText);
    remap(_map.viewport);
    remap(_map.content);
    remap(_map.pattern);
    remap(_map.slotTemplate);
    remap(_map.avatar);
    remap(_map.tutorial);
    remap(_map.tutorialText);
    remap(_map.tutorialButton);
    remap(_map.indicator);
    remap(_map.inputBlocker);
    remap(_map.header);
    remap(_map.scrollIndicator);
    remap(_map.scrollArrow);
    remap(_map.scrollIndicatorButton);
    remap(_map.rewardCollect);
    remap(_map.tutorialDim);
    remap(_infoBlocker);
    remap(_infoLeftDot);
    remap(_infoRightDot);
    remap(_brilliance);
    remap(_brillianceText);
    remap(_flyItem);
    remap(_flyRoot);
    remap(_rewardPanel);
    remap(_rewardText);
    remap(_info);
    remap(_infoClose);
    remap(_infoLeft);
    remap(_infoRight);
    remap(_howToPlay);
    remap(_benefits);
    remap(_howToPlayOne);
    remap(_howToPlayTwo);
}

void SagaMainPopup::OnDestroy() {
    // The handlers go first and the objects they listen to after them, so nothing raised while the
    // map view or the fly items are torn down reaches a half-destroyed popup. The base class
    // cleans up last.
    subscriptions_.clear();
    mapInitialized_.Dispose();
    mapTapped_.Dispose();
    flightLanded_.Dispose();
    flightCollected_.Dispose();
    flyItems_.reset();
    infoDragged_.Dispose();
    timeline_.Clear();
    mapView_.reset();
    GenericPopup::OnDestroy();
}

// The highlighted word is localized on its own, wrapped in a colour tag and then put in place of
// {0}, so translators can move it within the sentence. With the defaults the first text reads
// "Find all words that contain the Letters", with "Letters" coloured. A missing or empty
// translation falls back to the English default.
std::string SagaMainPopup::HowToPlayText(const Localization::ILocalizationProvider* localization, bool second) {
    const auto localized = [localization](const char* key, const char* fallback) {
        std::string text;
        if (localization == nullptr || !localization->TryGetString(key, text) || text.empty()) {
            return std::string(fallback);
        }
        return text;
    };
    const std::string word =
        std::string("<color=") + HighlightColor + ">" + localized("saga.info.how_play.letters", "Letters") + "</color>";
    return second
               ? StringUtil::Format(localized("saga.info.how_play.two", "Bonus words must contain the {0}"), {word})
               : StringUtil::Format(localized("saga.info.how_play.one", "Find all words that contain the {0}"), {word});
}

void SagaMainPopup::Subscribe() {
    // A filled list means an earlier showing has done the wiring; doing it again would double each
    // click and replace the map view.
    if (!subscriptions_.empty()) {
        return;
    }
    Engine::ObjectPtr<SagaMainPopup> self(this);
    // The helper uses this only while Subscribe runs. The click handler it stores captures the
    // handle instead, because it stays behind in the button.
    const auto on = [this, self](const Engine::ObjectPtr<Engine::UI::Button>& button, void (SagaMainPopup::*call)()) {
        if (Engine::UI::Button* held = button.Get()) {
            subscriptions_.push_back(held->OnClick().Subscribe([self, call] {
                if (SagaMainPopup* popup = self.Get()) {
                    (popup->*call)();
                }
            }));
        }
    };
    on(_exitButton, &SagaMainPopup::OnExit);
    on(_infoButton, &SagaMainPopup::ShowInfo);
    if (Engine::UI::Button* close = _infoClose.Get()) {
        subscriptions_.push_back(close->OnClick().Subscribe([self] {
            if (SagaMainPopup* popup = self.Get()) {
                popup->CloseInfo();
            }
        }));
    }
    if (Engine::UI::Button* left = _infoLeft.Get()) {
        subscriptions_.push_back(left->OnClick().Subscribe([self] {
            if (SagaMainPopup* popup = self.Get()) {
                popup->SwitchInfoPage(false);
            }
        }));
    }
    if (Engine::UI::Button* right = _infoRight.Get()) {
        subscriptions_.push_back(right->OnClick().Subscribe([self] {
            if (SagaMainPopup* popup = self.Get()) {
                popup->SwitchInfoPage(true);
            }
        }));
    }
    if (Engine::GameObject* info = _info.Get()) {
        // An existing drag component is reused, so the info panel doesn't end up with two of them
        // reporting the same drag.
        auto* drag = info->GetComponent<SagaInfoDrag>();
        drag = drag != nullptr ? drag : info->AddComponent<SagaInfoDrag>();
        infoDragged_ = drag->Dragged().Subscribe([self](DraggedDirection direction) {
            if (SagaMainPopup* popup = self.Get()) {
                popup->OnInfoDragged(direction);
            }
        });
    }
    SagaFlyItemsParts fly;
    fly.itemTemplate = _flyItem;
    fly.root = _flyRoot;
    // The flight's targets are worked out in the space of the fly root, where the items move. They
    // are taken once, at the wiring, so a counter moved later would not be followed. Coins have a
    // target of their own; the shovel counter's place serves as the default one.
    fly.coinsTarget = PointUnder(_flyRoot.Get(), _coinsText ? _coinsText->GetGameObject() : nullptr);
    fly.defaultTarget = PointUnder(_flyRoot.Get(), _shovelsText ? _shovelsText->GetGameObject() : nullptr);
    fly.coinsTargetObject.Reset(_coinsText ? _coinsText->GetGameObject() : nullptr);
    flyItems_ = std::make_unique<SagaFlyItems>(fly, FlightDuration);
    // The view is created before its events are subscribed to and started only later, by Init in
    // OnShowing, so an Initialized raised inside Init already finds its handler.
    mapView_ = std::make_unique<SagaMapView>(_map);
    mapInitialized_ = mapView_->Initialized().Subscribe([self] {
        if (SagaMainPopup* popup = self.Get()) {
            popup->OnMapInitialized();
        }
    });
    mapTapped_ = mapView_->LevelSlotClick().Subscribe([self](std::int32_t level) {
        if (SagaMainPopup* popup = self.Get()) {
            popup->OnLevelTapped(level);
        }
    });
}

void SagaMainPopup::OnShowing(std::shared_ptr<SagaMainPopupInData> inData,
                              std::shared_ptr<ICompletionAware> completionAware) {
    GenericPopup::OnShowing(inData, completionAware);
    Subscribe();
    // The texts in the language of the moment.
    const auto* localization = Popups::PopupEnvironment::Current().localization.get();
    if (Engine::UI::TextLabel* one = _howToPlayOne.Get()) {
        one->SetText(HowToPlayText(localization, false));
    }
    if (Engine::UI::TextLabel* two = _howToPlayTwo.Get()) {
        two->SetText(HowToPlayText(localization, true));
    }
    if (Engine::UI::TextLabel* tutorial = _map.tutorialText.Get()) {
        tutorial->SetText(SagaMapView::TutorialOf(localization));
    }
    // From here on inData_ is set even when the popup was opened without data, so the rest of the
    // showing can read its rewards directly.
    inData_ = inData ? std::move(inData) : std::make_shared<SagaMainPopupInData>(nullptr);
    // The same popup object can be shown again, so whatever the last showing left behind is reset
    // before the map starts.
    sequenceCompleted_ = false;
    levelStarted_ = false;
    downloading_ = false;
    flight_.reset();
    timeline_.Clear();
    // CompleteSequence fades the counters down to 0, so without this they would stay invisible on
    // the next showing.
    SetAlpha(_counters, 1);
    SetActive(_brilliance, false);
    brillianceState_ = BrillianceWidgetState::Hidden;
    SetActive(_info, false);
    SetActive(_rewardPanel, false);

    const SagaScreenServices& services = SagaScreenEnvironment::Current();
    const auto owned = [&services](SkuId sku) -> std::int64_t {
        return services.owned ? services.owned(static_cast<std::uint16_t>(sku)) : 0;
    };
    const SkuBundle* extra = inData_->ExtraReward.get();
    // The counters appear only when there is something to count: a level reward or a non-empty
    // extra reward.
    const bool rewards = !inData_->LevelReward.IsEmpty() || (extra != nullptr && !extra->IsEmpty());
    SetActive(_counters, rewards);
    if (Engine::UI::TextLabel* shovels = _shovelsText.Get()) {
        // The owned amount already includes the reward, so the reward is taken off to show the
        // number from before it: 12 owned with 2 just won shows 10.
        shovels->SetText(std::to_string(owned(SkuId::Shovel) - AmountOf(&inData_->LevelReward, SkuId::Shovel)));
    }
    // Both rewards come off here. With 500 coins owned, 50 from the level and 100 extra, the
    // counter starts at 350; the extra reward's flight then adds its 100 through CountCoinsUp,
    // which gives 450.
    coins_ = owned(SkuId::Coins) - AmountOf(&inData_->LevelReward, SkuId::Coins) - AmountOf(extra, SkuId::Coins);
    ShowCoins(coins_);

    const auto feature = ScreenFeature();
    const auto campaign = feature ? feature->Campaign() : nullptr;
    if (campaign && mapView_) {
        // The map keeps this lookup for its slots, so it holds the feature weakly and doesn't
        // extend its life. Once the feature is gone, or a level has no reward campaign, the slot
        // simply has no reward.
        std::weak_ptr<SagaFeature> weak = feature;
        mapView_->Init(campaign->MaxLevel(), feature->Level(), inData_->ProgressedInSaga,
                       [weak](std::int32_t level) -> std::optional<SagaSlotReward> {
                           const auto held = weak.lock();
                           std::shared_ptr<SagaLevelRewardCampaign> reward;
                           if (!held || !held->TryGetLevelRewardCampaign(level, reward) || !reward) {
                               return std::nullopt;
                           }
                           return SagaSlotReward{reward->Reward(), reward->BundleImageUrl()};
                       });
    }
    GetTransform()->SetAsLastSibling();
}

void SagaMainPopup::Update() {
    GenericPopup::Update();
    // Nothing advances while the popup is hidden, so tweens don't run on and complete behind the
    // player's back.
    if (!IsShowing()) {
        return;
    }
    const float delta = Engine::Time::DeltaTime();
    if (mapView_) {
        mapView_->Advance(delta);
    }
    if (flight_) {
        flight_->Advance(delta);
    }
    timeline_.Advance(delta);
    if (flyItems_) {
        flyItems_->Advance(delta);
    }
}

std::string SagaMainPopup::BrillianceLine(std::int64_t points) {
    return "Brilliance " + std::to_string(points);
}

// Counts the widget up to the current balance, which already includes the gain. With a balance of
// 120 and 20 gained it runs from 100 to 120 and reads 110 halfway. If the gain exceeds the balance
// the start is held at 0, and without a source for owned amounts the gain itself serves as the
// balance.
void SagaMainPopup::PlayBrillianceProgress(std::int32_t gained) {
    const SagaScreenServices& services = SagaScreenEnvironment::Current();
    const std::int64_t balance =
        services.owned ? services.owned(static_cast<std::uint16_t>(SkuId::Brilliance)) : std::int64_t{gained};
    const std::int64_t from = std::max<std::int64_t>(0, balance - gained);
    SetActive(_brilliance, true);
    brillianceState_ = BrillianceWidgetState::Counting;
    Engine::ObjectPtr<SagaMainPopup> self(this);
    timeline_.Add(
        "brilliance", 0, BrillianceCountDuration,
        [self, from, balance](float t) {
            SagaMainPopup* popup = self.Get();
            if (Engine::UI::TextLabel* text = popup != nullptr ? popup->_brillianceText.Get() : nullptr) {
                text->SetText(BrillianceLine(
                    from + static_cast<std::int64_t>(std::llround(static_cast<double>(balance - from) * t))));
            }
        },
        [self] {
            if (SagaMainPopup* popup = self.Get()) {
                popup->brillianceState_ = BrillianceWidgetState::Shown;
            }
        });
}

void SagaMainPopup::CountCoinsUp(std::int64_t amount) {
    // From what the counter shows to the new total in 0.5 s.
    const std::int64_t from = coinsShown_;
    // coins_ is the exact total and coinsShown_ the number on screen. A landing during a running
    // count adds to the total but starts from the shown number, so the display doesn't jump: a
    // total of 400 with 380 shown, plus 50, counts from 380 to 450.
    coins_ += amount;
    const std::int64_t to = coins_;
    Engine::ObjectPtr<SagaMainPopup> self(this);
    timeline_.Add("coins", 0, CoinsCountDuration, [self, from, to](float t) {
        if (SagaMainPopup* popup = self.Get()) {
            // Only the difference is scaled and rounded, so at t = 1 the counter lands exactly on
            // the total, however large it is.
            popup->ShowCoins(from + static_cast<std::int64_t>(std::llround(static_cast<double>(to - from) * t)));
        }
    });
}

void SagaMainPopup::ShowCoins(std::int64_t coins) {
    coinsShown_ = coins;
    if (Engine::UI::TextLabel* label = _coinsText.Get()) {
        label->SetText(std::to_string(coins));
    }
}

// Second step of the showing, run by the map's Initialized event. The extra reward is presented
// first and hands over to PresentLevelReward when it is collected; without an extra reward that
// step follows at once.
void SagaMainPopup::OnMapInitialized() {
    const auto feature = ScreenFeature();
    // The tutorial returns on each showing until OnLevelTapped marks it completed.
    if (feature && !feature->PlaySagaLevelTutorialCompleted() && mapView_) {
        mapView_->ShowTutorial(0);
    }
    const SkuBundle* extra = inData_ ? inData_->ExtraReward.get() : nullptr;
    if (extra == nullptr || extra->IsEmpty()) {
        PresentLevelReward();
        return;
    }
    Engine::ObjectPtr<SagaMainPopup> self(this);
    flight_.emplace(FlightDuration);
    // Both handlers are attached before Start, so an event raised while the flight starts isn't
    // missed. The first keeps the coin counter in step with the landings; the second moves the
    // sequence on, and without it the map would stay closed to taps.
    flightLanded_ = flight_->RefreshCoinsCounter().Subscribe([self](std::int64_t amount) {
        if (SagaMainPopup* popup = self.Get()) {
            popup->CountCoinsUp(amount);
        }
    });
    flightCollected_ = flight_->RewardCollected().Subscribe([self](std::int32_t) {
        if (SagaMainPopup* popup = self.Get()) {
            SetActive(popup->_rewardPanel, false);
            popup->PresentLevelReward();
        }
    });
    std::string line;
    // Builds one line from the bundle, with the separator before every entry but the first, in the
    // form "+2 A · +5 B".
    for (const SkuItem item : *extra) {
        line += (line.empty() ? "+" : std::string(Dot) + "+") + std::to_string(item.Amount) + " " +
                std::string(GetName(static_cast<SkuId>(item.Sku)));
    }
    if (Engine::UI::TextLabel* text = _rewardText.Get()) {
        text->SetText(line);
    }
    SetActive(_rewardPanel, true);
    flight_->Start(feature ? feature->Level() : 0, *extra);
    if (flyItems_) {
        flyItems_->Play(*extra);
    }
}

// Third step: shows the level's reward as a placement and, when that closes, the brilliance that
// goes with it. Whatever can't be presented is skipped, but CompleteSequence still has to follow
// on each path, because level taps wait for it.
void SagaMainPopup::PresentLevelReward() {
    if (!inData_ || inData_->LevelReward.IsEmpty()) {
        CompleteSequence();
        return;
    }
    const SagaScreenServices& services = SagaScreenEnvironment::Current();
    const SagaVipMultipliers vip = services.vipMultipliers ? services.vipMultipliers() : SagaVipMultipliers{};
    // The presence of the service, not the amount it returns, tells the plan that there is a
    // brilliance widget; a gain of 0 still counts as having one.
    const bool widget = static_cast<bool>(services.brillianceGained);
    const SagaLevelRewardPlan plan =
        PlanLevelReward(inData_->LevelReward, vip, widget ? services.brillianceGained() : 0, widget);
    UiActionPtr action;
    // The double reward needs both the plan's choice and an installed action. If the action is
    // missing, the plain reward action shows the same bundle without the multiplier.
    if (plan.Presentation == SagaRewardPresentation::VipDoubleReward && services.vipDoubleRewardAction) {
        action = services.vipDoubleRewardAction(plan.Reward, plan.Multiplier, inData_->LevelFunnel);
    } else if (services.rewardAction) {
        action = services.rewardAction(plan.Reward, inData_->LevelFunnel);
    }
    const auto placements = services.placements.lock();
    // With no action or no placements there would be no closing callback to wait for, so the
    // sequence is completed here.
    if (!action || !placements) {
        CompleteSequence();
        return;
    }
    // Brilliance shown by a VIP double reward here is not awarded again in the lobby. The widget's progress here (no
    // VIP brilliance) leaves the lobby counter's own catch-up, which also drives what the points unlock there.
    const bool brillianceShown = plan.Afterwards == SagaBrillianceAfterwards::VipDoubleBrilliance ||
                                 plan.Reward.GetSkuAmount(static_cast<std::uint16_t>(SkuId::Brilliance)) > 0;
    if (brillianceShown && services.skipBrillianceAward) {
        services.skipBrillianceAward();
    }
    // The widget plays only when the plan asks for it, there are points to show and the layout has
    // the widget's object.
    const bool widgetProgress =
        plan.Afterwards == SagaBrillianceAfterwards::WidgetProgress && plan.Brilliance > 0 && _brilliance;
    UiActionPtr brilliance;
    if (plan.Afterwards == SagaBrillianceAfterwards::VipDoubleBrilliance && services.vipDoubleRewardAction) {
        brilliance = services.vipDoubleRewardAction(
            SkuBundle{SkuItem(static_cast<std::uint16_t>(SkuId::Brilliance), plan.Brilliance)},
            plan.BrillianceMultiplier, inData_->LevelFunnel);
    }
    Engine::ObjectPtr<SagaMainPopup> self(this);
    // The callback may run long after this call, so it holds the placements weakly and locks them
    // again when it needs them.
    const std::weak_ptr<PlacementCollection> weakPlacements = placements;
    // The points' own VIP double reward follows the level's before the sequence ends: at a trial's last level the
    // map then closes into the lock screen with nothing left to open over it.
    const std::int32_t points = widgetProgress ? plan.Brilliance : 0;
    placements->InvokeImmediate(std::move(action), [self, brilliance, weakPlacements, points](bool) {
        // The widget starts counting as the reward closes and the sequence goes on without waiting
        // for it.
        if (SagaMainPopup* popup = self.Get(); popup != nullptr && points > 0) {
            popup->PlayBrillianceProgress(points);
        }
        const auto held = weakPlacements.lock();
        // The brilliance reward opens from the first reward's callback, so the two follow each
        // other, and the sequence then ends in the inner callback. The return keeps the outer one
        // from ending it too early.
        if (brilliance && held) {
            held->InvokeImmediate(brilliance, [self](bool) {
                if (SagaMainPopup* popup = self.Get()) {
                    popup->CompleteSequence();
                }
            });
            return;
        }
        if (SagaMainPopup* popup = self.Get()) {
            popup->CompleteSequence();
        }
    });
}

// Last step: opens the map to taps, then decides whether the popup stays. The flag makes a second
// call do nothing, so the counters' fade and the closing below happen once per showing.
void SagaMainPopup::CompleteSequence() {
    if (sequenceCompleted_) {
        return;
    }
    sequenceCompleted_ = true;
    if (mapView_) {
        mapView_->SetInteractive(true);
    }
    const Engine::ObjectPtr<Engine::GameObject> counters = _counters;
    // Waits 1 s so the final amounts can be read, then fades out over 0.5 s; at t = 0.25 the alpha
    // is 0.75. The tween captures the counters' handle and not the popup.
    timeline_.Add("counters", 1.0F, 0.5F, [counters](float t) { SetAlpha(counters, 1 - t); });
    const auto feature = ScreenFeature();
    const auto campaign = feature ? feature->Campaign() : nullptr;
    // A trial whose levels are no longer accessible leaves nothing to play here, so the popup
    // closes and its result carries the second flag instead of the first.
    if (campaign && campaign->IsTrial() && !campaign->IsSagaLevelsAccessible()) {
        LeaveToFarm();
        // Checked again because switching to the farm calls out of the popup and may have closed
        // it already.
        if (IsShowing()) {
            Hide(false, std::make_shared<SagaMainPopupOutData>(false, true), Popups::PopupCloseCompleted());
        }
        return;
    }
    // The info pages open by themselves once, after the first level is completed; later they open
    // only from the info button.
    if (inData_ && inData_->CompletedLevel == 1) {
        ShowInfo();
    }
}

void SagaMainPopup::LeaveToFarm() {
    const SagaScreenServices& services = SagaScreenEnvironment::Current();
    // When the farm is already showing there is nothing to switch, and the counters are left as
    // they are.
    if (services.inFarmMode && services.inFarmMode()) {
        return;
    }
    SetActive(_counters, false);
    if (services.switchToFarm) {
        services.switchToFarm();
    }
}

void SagaMainPopup::OnLevelTapped(std::int32_t level) {
    // Taps are dropped until the rewards are done, and during a download, so a second tap can't
    // start another download or a different level.
    if (!sequenceCompleted_ || downloading_ || !IsShowing()) {
        return;
    }
    const auto feature = ScreenFeature();
    if (!feature) {
        return;
    }
    // Any tap that gets this far ends the tutorial for good, including one that only leads to a
    // download or to the VIP offer.
    feature->SetPlaySagaLevelTutorialCompleted(true);
    const auto campaign = feature->Campaign();
    const SagaScreenServices& services = SagaScreenEnvironment::Current();
    // DownloadThenPlay picks the language with the same "en" fallback, so the check for a held
    // level and the download concern the same set of levels.
    const std::string language = services.language ? services.language() : std::string("en");
    const auto& bank = feature->LevelsLoader();
    // Gathers the state in one plain struct so that DecideLevelTap makes the choice without
    // touching the popup or the services.
    SagaLevelTapFacts facts;
    facts.RewardSequenceCompleted = sequenceCompleted_;
    facts.HasCampaign = campaign != nullptr;
    facts.IsTrial = campaign && campaign->IsTrial();
    facts.Accessible = campaign && campaign->IsSagaLevelsAccessible();
    facts.LevelStartedHere = levelStarted_;
    facts.SagaLevel = feature->Level();
    facts.BankHoldsLevel = bank && bank->HasDownloadedLevel(language, level);
    switch (DecideLevelTap(level, facts)) {
    case SagaLevelTap::Ignored:
        return;
    case SagaLevelTap::ToVipOffer:
        Hide(false, std::make_shared<SagaMainPopupOutData>(true, false), Popups::PopupCloseCompleted());
        LeaveToFarm();
        return;
    case SagaLevelTap::Play:
        if (services.closeVipDoubleReward) {
            services.closeVipDoubleReward();
        }
        PlayLevel(level);
        return;
    case SagaLevelTap::DownloadThenPlay:
        DownloadThenPlay(level);
        return;
    }
}

void SagaMainPopup::PlayLevel(std::int32_t level) {
    const auto feature = ScreenFeature();
    if (!feature) {
        return;
    }
    // playSelectedLevel takes no argument, so the selection on the feature is what tells it the
    // level and has to be set first.
    feature->SetSelectedLevel(level);
    // OnLevelTapped passes this flag on to the tap decision, so later taps in the same showing
    // know a level has been started from here.
    levelStarted_ = true;
    const SagaScreenServices& services = SagaScreenEnvironment::Current();
    if (services.playSelectedLevel) {
        services.playSelectedLevel();
    }
    // Starting the level may already have closed the popup, in which case there is nothing left to
    // hide. The empty result means the popup asks for no follow-up.
    if (IsShowing()) {
        Hide(false, std::shared_ptr<SagaMainPopupOutData>(), Popups::PopupCloseCompleted());
    }
}

void SagaMainPopup::DownloadThenPlay(std::int32_t level) {
    const auto feature = ScreenFeature();
    const SagaScreenServices& services = SagaScreenEnvironment::Current();
    if (!feature) {
        return;
    }
    // Set before the download starts, so taps are ignored from this moment until the callback
    // clears it.
    downloading_ = true;
    if (services.loadingIndicator) {
        services.loadingIndicator(true);
    }
    Engine::ObjectPtr<SagaMainPopup> self(this);
    const std::string language = services.language ? services.language() : std::string("en");
    Forget(DownloadLevelAsync(self, feature->LevelsLoader(), language, level, [self, level](bool held) {
        SagaMainPopup* popup = self.Get();
        const SagaScreenServices& current = SagaScreenEnvironment::Current();
        if (current.loadingIndicator) {
            current.loadingIndicator(false);
        }
        if (popup == nullptr) {
            return;
        }
        popup->downloading_ = false;
        if (held) {
            // PlayLevel asks for the feature again, so a feature that went away during the
            // download just ends the attempt.
            popup->PlayLevel(level);
            return;
        }
        if (const auto placements = current.placements.lock()) {
            // A failed download leaves the popup open with taps enabled again, so the player can
            // retry once the message is closed.
            placements->Invoke(
                LevelDownloadFailedMessage(nullptr, popup->inData_ ? popup->inData_->LevelFunnel : nullptr),
                std::numeric_limits<std::int32_t>::max());
        }
    }));
}

void SagaMainPopup::OnExit() {
    if (!IsShowing()) {
        return;
    }
    Hide(false, std::shared_ptr<SagaMainPopupOutData>(), Popups::PopupCloseCompleted());
    const SagaScreenServices& services = SagaScreenEnvironment::Current();
    if (services.closeVipDoubleReward) {
        services.closeVipDoubleReward();
    }
    LeaveToFarm();
}

void SagaMainPopup::ShowInfo() {
    // Fades still running from an earlier visit are stopped before the values are set, or their
    // next step would overwrite them. A leftover "info out" would even deactivate the panel when
    // it finished.
    timeline_.Stop("info dots");
    timeline_.Stop("info pages");
    SetAlpha(_infoLeftDot, 1);
    SetAlpha(_infoRightDot, 0);
    timeline_.Stop("info out");
    // A page switch cut short above never reaches the end that lifts its blocker, so it is lifted
    // here.
    SetInfoBlocked(false);
    SetActive(_info, true);
    ShowPage(false);
    // Its "in": a fade over InfoClip.
    SetAlpha(_info, 0);
    const Engine::ObjectPtr<Engine::GameObject> info = _info;
    timeline_.Add("info in", 0, InfoClip, [info](float t) { SetAlpha(info, t); });
}

void SagaMainPopup::CloseInfo() {
    if (Engine::GameObject* info = _info.Get(); info == nullptr || !info->ActiveSelf()) {
        return;
    }
    // Its "out", then the view goes once the clip's length has passed.
    timeline_.Stop("info in");
    const Engine::ObjectPtr<Engine::GameObject> info = _info;
    // Starts from the current alpha, so closing during the fade-in doesn't flash: from 0.4 it
    // passes 0.2 halfway to 0.
    const float from = AlphaOf(info);
    timeline_.Add(
        "info out", 0, InfoClip, [info, from](float t) { SetAlpha(info, from * (1 - t)); },
        [info] {
            SetActive(info, false);
            // Restored once the panel is inactive, so the faded-out value doesn't stay with it.
            SetAlpha(info, 1);
        });
}

// Sets a page without animation. The alphas are set along with the active flags because
// SwitchInfoPage starts its cross-fade from them: the hidden page has to start at 0.
void SagaMainPopup::ShowPage(bool benefits) {
    benefitsShown_ = benefits;
    SetActive(_howToPlay, !benefits);
    SetActive(_benefits, benefits);
    SetAlpha(_howToPlay, benefits ? 0 : 1);
    SetAlpha(_benefits, benefits ? 1 : 0);
}

void SagaMainPopup::SetInfoBlocked(bool blocked) {
    SetActive(_infoBlocker, blocked);
}

void SagaMainPopup::SwitchInfoPage(bool benefits) {
    if (benefits == benefitsShown_) {
        return;
    }
    // Recorded at the start and not at the end, so repeating the same request during the fade does
    // nothing, while the opposite one turns it round.
    benefitsShown_ = benefits;
    // Covers the panel while the pages change; the tweens' completions below lift it again.
    SetInfoBlocked(true);
    // Both pages show while they cross-fade; the one left behind goes when its fade ends.
    SetActive(_howToPlay, true);
    SetActive(_benefits, true);
    const Engine::ObjectPtr<Engine::GameObject> left = _infoLeftDot;
    const Engine::ObjectPtr<Engine::GameObject> right = _infoRightDot;
    const Engine::ObjectPtr<Engine::GameObject> howToPlay = _howToPlay;
    const Engine::ObjectPtr<Engine::GameObject> pageOfBenefits = _benefits;
    // The starting values are read from the objects, so a switch that interrupts another goes on
    // from what is visible.
    const float leftFrom = AlphaOf(left);
    const float rightFrom = AlphaOf(right);
    const float howFrom = AlphaOf(howToPlay);
    const float benefitsFrom = AlphaOf(pageOfBenefits);
    const float to = benefits ? 1.0F : 0.0F;
    Engine::ObjectPtr<SagaMainPopup> self(this);
    timeline_.Add(
        "info dots", 0, 0.24F,
        [left, right, leftFrom, rightFrom, to](float t) {
            // The right dot and the benefits page head for "to", the left dot and the how-to-play
            // page for 1 - to. Going to the benefits from a right dot at 0, it reads 0.5 halfway
            // while the left one falls from 1 to 0.5.
            SetAlpha(right, rightFrom + (to - rightFrom) * t);
            SetAlpha(left, leftFrom + ((1 - to) - leftFrom) * t);
        },
        [self, benefits] {
            // Going back, the blocker is released as the dots are done (and again with the pages).
            if (SagaMainPopup* popup = self.Get(); popup != nullptr && !benefits) {
                popup->SetInfoBlocked(false);
            }
        });
    timeline_.Add(
        "info pages", 0, 0.3F,
        [howToPlay, pageOfBenefits, howFrom, benefitsFrom, to](float t) {
            SetAlpha(pageOfBenefits, benefitsFrom + (to - benefitsFrom) * t);
            SetAlpha(howToPlay, howFrom + ((1 - to) - howFrom) * t);
        },
        [self] {
            if (SagaMainPopup* popup = self.Get()) {
                // Uses the page wanted now and not the one captured at the start, so the final
                // state matches the latest request.
                popup->ShowPage(popup->benefitsShown_);
                popup->SetInfoBlocked(false);
            }
        });
}

void SagaMainPopup::OnInfoDragged(DraggedDirection direction) {
    Engine::Debug::Log(std::string("Saga info dragged: ") + DirectionName(direction));
    Engine::UI::Button* right = _infoRight.Get();
    // The right button's state answers for both directions: when it is missing, inactive or not
    // interactable, a drag is logged and otherwise ignored.
    const bool rightAnswers = right != nullptr && right->IsActiveAndEnabled() && right->IsInteractable();
    if (!rightAnswers) {
        return;
    }
    // Dragging right leads to the benefits and left back to how to play, the same pages as the two
    // buttons; up and down do nothing.
    if (direction == DraggedDirection::Right) {
        SwitchInfoPage(true);
    } else if (direction == DraggedDirection::Left) {
        SwitchInfoPage(false);
    }
}

// Ties the layout component's keys to the popup's members. The keys for the map fill _map, which
// Subscribe later hands to SagaMapView, so they have to be resolved before the first showing.
void SagaMainPopup::RegisterLayout(Engine::UI::UILayoutLoader& loader) {
    Popups::PopupLayouts::Register<SagaMainPopup>(
        loader, "SagaMainPopup",
        [](SagaMainPopup& popup, Engine::GameObject& go, const nlohmann::json& c,
           const Popups::PopupLayouts::Later& later) {
            using Popups::PopupLayouts;
            const auto object = [&go, &c, &later](const char* key, Engine::ObjectPtr<Engine::GameObject>& target) {
                // The inner callback refers to the popup's own member and not to a local, so it
                // stays valid when the object is looked up only after this function has returned,
                // as long as the popup lives.
                PopupLayouts::Object(go, c, key, later, [&target](Engine::GameObject& found) { target.Reset(&found); });
            };
            PopupLayouts::Reference(go, c, "_exitButton", later, popup._exitButton);
            PopupLayouts::Reference(go, c, "_infoButton", later, popup._infoButton);
            object("_counters", popup._counters);
            PopupLayouts::Reference(go, c, "_coinsText", later, popup._coinsText);
            PopupLayouts::Reference(go, c, "_shovelsText", later, popup._shovelsText);
            PopupLayouts::Reference(go, c, "_viewport", later, popup._map.viewport);
            PopupLayouts::Reference(go, c, "_content", later, popup._map.content);
            PopupLayouts::Reference(go, c, "_pattern", later, popup._map.pattern);
            object("_slotTemplate", popup._map.slotTemplate);
            PopupLayouts::Reference(go, c, "_avatar", later, popup._map.avatar);
            object("_tutorial", popup._map.tutorial);
            PopupLayouts::Reference(go, c, "_tutorialText", later, popup._map.tutorialText);
            PopupLayouts::Reference(go, c, "_tutorialButton", later, popup._map.tutorialButton);
            PopupLayouts::Reference(go, c, "_indicator", later, popup._map.indicator);
            // This key differs from its member's name: "_mapBlocker" fills inputBlocker, while
            // "_infoBlocker" further down belongs to the info pages.
            object("_mapBlocker", popup._map.inputBlocker);
            object("_tutorialDim", popup._map.tutorialDim);
            object("_rewardPanel", popup._rewardPanel);
            PopupLayouts::Reference(go, c, "_rewardText", later, popup._rewardText);
            object("_info", popup._info);
            PopupLayouts::Reference(go, c, "_infoClose", later, popup._infoClose);
            PopupLayouts::Reference(go, c, "_infoLeft", later, popup._infoLeft);
            PopupLayouts::Reference(go, c, "_infoRight", later, popup._infoRight);
            object("_howToPlay", popup._howToPlay);
            object("_benefits", popup._benefits);
            PopupLayouts::Reference(go, c, "_howToPlayOne", later, popup._howToPlayOne);
            PopupLayouts::Reference(go, c, "_howToPlayTwo", later, popup._howToPlayTwo);
            object("_header", popup._map.header);
            PopupLayouts::Reference(go, c, "_scrollIndicator", later, popup._map.scrollIndicator);
            PopupLayouts::Reference(go, c, "_scrollArrow", later, popup._map.scrollArrow);
            PopupLayouts::Reference(go, c, "_scrollIndicatorButton", later, popup._map.scrollIndicatorButton);
            PopupLayouts::Reference(go, c, "_rewardCollect", later, popup._map.rewardCollect);
            object("_infoBlocker", popup._infoBlocker);
            object("_infoLeftDot", popup._infoLeftDot);
            object("_infoRightDot", popup._infoRightDot);
            object("_brilliance", popup._brilliance);
            PopupLayouts::Reference(go, c, "_brillianceText", later, popup._brillianceText);
            object("_flyItem", popup._flyItem);
            PopupLayouts::Reference(go, c, "_flyRoot", later, popup._flyRoot);
        });
}

} // namespace Corvella::Tillora
