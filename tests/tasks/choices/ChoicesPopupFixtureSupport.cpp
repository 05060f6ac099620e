// The choices popup's fixture and the fakes of ChoicesPopupFixture.h, compiled once for the folder's tests and
// the farm popups' tests (test_tasks_choices_support).

#include "ChoicesPopupFixture.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Testing {

// The farm, store and design points fakes write into the one journal they are given, so its lines
// keep the order of calls across all of them. It is held by reference and must outlive the fakes.
FakeChoicesFarm::FakeChoicesFarm(std::vector<std::string>& journal) : journal_(journal) {}
FakeChoicesFarm::~FakeChoicesFarm() = default;
FakeChoiceVideos::~FakeChoiceVideos() = default;
FakeStoreScreen::FakeStoreScreen(std::vector<std::string>& journal) : journal_(journal) {}
FakeStoreScreen::~FakeStoreScreen() = default;
FakeChoicesDesignPoints::FakeChoicesDesignPoints(std::vector<std::string>& journal) : journal_(journal) {}
FakeChoicesDesignPoints::~FakeChoicesDesignPoints() = default;
FakeCoinsOrAdsPopup::~FakeCoinsOrAdsPopup() = default;

void FakeChoicesFarm::ShowChoicePreview(const ChoiceInfo& choice) {
    Note("preview " + choice.taskName + "=" + std::to_string(choice.choiceID));
}
void FakeChoicesFarm::ShowChoicePreviewForLocation(const ChoiceInfo& choice, const std::string& locationId) {
    Note("preview at " + locationId + " " + choice.taskName + "=" + std::to_string(choice.choiceID));
}
// A null choice is noted as "cancel none", so a cancel before any tap can be told from one with a
// selection.
void FakeChoicesFarm::CancelChoiceSelection(const ChoiceInfo* choice) {
    Note("cancel " + (choice ? std::to_string(choice->choiceID) : std::string("none")));
}
// The line is written before the outcome is decided, so refused attempts are journalled too.
// Choice 1 paid with coins over a previous choice 1 reads "commit 1 coins after 1"; a refused
// first choice reads "commit 1 coins refused".
bool FakeChoicesFarm::CommitChoiceSelection(const ChoiceInfo& choice, const ChoiceInfo* previous, bool video) {
    Note("commit " + std::to_string(choice.choiceID) + (video ? " video" : " coins") +
         (previous ? " after " + std::to_string(previous->choiceID) : std::string()) +
         (commitSucceeds ? "" : " refused"));
    if (!commitSucceeds) {
        return false;
    }
    // Only a commit that succeeds changes the saved states; a refused one leaves them as they
    // were.
    Store(StateData(choice.taskName, choice.choiceID));
    return true;
}
// Without a location index the task counts as not found: the result is false and both output
// arguments stay untouched.
bool FakeChoicesFarm::TryGetLocationStates(const TaskInfo&, std::int32_t& index, std::vector<StateData>& states) const {
    if (!locationIndex) {
        return false;
    }
    index = *locationIndex;
    states = locationStates;
    return true;
}
void FakeChoicesFarm::SetLocationState(std::int32_t index, const StateData& state) {
    Note("state " + std::to_string(index) + " " + state.objId + "=" + std::to_string(state.stateId));
}

// Replaces the state saved for the same object and appends it otherwise, so storing never adds a
// second entry for an object. Tests also call it directly to save a state without a "commit" line.
void FakeChoicesFarm::Store(const StateData& state) {
    const auto it =
        std::find_if(saved.begin(), saved.end(), [&](const StateData& s) { return s.objId == state.objId; });
    if (it != saved.end()) {
        *it = state;
    } else {
        saved.push_back(state);
    }
}

// The value is written even when no video can be shown, so the result alone tells whether one is
// available.
bool FakeChoiceVideos::TryGetRewardedVideoEcpm(const std::string& placement, double& value) {
    value = ecpm;
    return CanShowRewardedVideo(placement);
}
void FakeChoiceVideos::ShowRewardedVideo(const std::string& placement, const std::string& source,
                                         std::shared_ptr<const Funnel>, std::function<void()> onReward) {
    // This overload has no close callback. The null stored in its place is what Finish checks for.
    shown.push_back({placement, source, std::move(onReward), nullptr});
}
void FakeChoiceVideos::ShowRewardedVideo(const std::string& placement, const std::string& source,
                                         std::shared_ptr<const Funnel>, std::function<void()> onReward,
                                         std::function<void(bool)> onClosed) {
    shown.push_back({placement, source, std::move(onReward), std::move(onClosed)});
}
// Ends the video shown last, the reward step first and the close step after it; an unwatched video
// gets only the close step. At least one video must have been shown. The entry stays in the list,
// so tests can count videos over the whole run, and a second call would run the same callbacks
// again.
void FakeChoiceVideos::Finish(bool watched) {
    // A copy, because a callback may show another video, and growing the list would invalidate a
    // reference into it.
    Shown video = shown.back();
    if (watched && video.onReward) {
        video.onReward();
    }
    if (video.onClosed) {
        video.onClosed(watched);
    }
}

void FakeStoreScreen::ShowStore(const std::string& from) {
    source = from;
    journal_.push_back("store " + from);
}

// IDs and points follow from the tile index: index 0 gives ID 1 with 10 points, index 2 gives ID 3
// with 30. These points differ from the coin prices, so a test can tell which of the two a badge
// shows.
std::shared_ptr<const DesignPointsInfo> FakeChoicesDesignPoints::InfoForItem(const DesignPointsData&,
                                                                             std::size_t index) const {
    DesignPointsItem item;
    item.ID = static_cast<std::int32_t>(index + 1);
    item.Points = static_cast<std::int32_t>(10 * (index + 1));
    // Only the item at the index set in withBundle also carries a bundle, here 50 of the Coins
    // SKU.
    if (withBundle == index) {
        item.Bundle = std::make_shared<SkuBundle>(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 50));
    }
    return std::make_shared<DesignPointsInfo>(item);
}

void FakeChoicesDesignPoints::Open(ChoicesPopup&, const DesignPointsData&) {
    journal_.push_back("points open");
}
void FakeChoicesDesignPoints::Preview(ChoicesPopup&, Choice&, const ChoiceInfo& choice) {
    journal_.push_back("points preview " + std::to_string(choice.choiceID));
}
// The callback runs at once, inside the call, so whatever the popup does after an award follows
// without waiting a frame.
void FakeChoicesDesignPoints::Award(ChoicesPopup&, const ChoiceInfo& choice, std::function<void()> done) {
    journal_.push_back("points award " + std::to_string(choice.choiceID));
    done();
}
void FakeChoicesDesignPoints::Close(ChoicesPopup&) {
    journal_.push_back("points close");
}
void FakeChoicesDesignPoints::OnItemAwarded(ChoicesPopup&, SkuId sku) {
    journal_.push_back("points awarded sku " + std::to_string(static_cast<int>(sku)));
}

// Records the price the choices popup passed over, then goes on with the normal showing. Null data
// clears the price, so one from an earlier showing can't be mistaken for the current one.
void FakeCoinsOrAdsPopup::OnShowing(std::shared_ptr<ChoicesCoinOrAdsPopupInData> inData,
                                    std::shared_ptr<ICompletionAware> completionAware) {
    price = inData ? std::optional<std::int32_t>(inData->Price) : std::nullopt;
    GenericPopup::OnShowing(inData, completionAware);
}

// The ordinal and the choice ID are both set to id, and the re-choice price fills both the current
// and the configured change cost. Every option belongs to the same task, "clean_fountain" in
// "Square".
ChoiceInfo Option(std::int32_t id, std::string name, std::int32_t price, std::int32_t rechoice, bool ads, bool onlyRv) {
    ChoiceInfo option;
    option.name = std::move(name);
    option.groupName = "Square";
    option.taskName = "clean_fountain";
    option.ordinal = id;
    option.choiceID = id;
    option.initialCoinCost = price;
    option.changeCoinCost = rechoice;
    option.changeCoinCostFromConfig = rechoice;
    option.isAdsRewarded = ads;
    option.isOnlyRv = onlyRv;
    return option;
}

// The options form a single group, so tests reach the first of them as choicesList[0][0].
std::shared_ptr<TaskInfo> Fountain(std::vector<ChoiceInfo> options) {
    auto task = std::make_shared<TaskInfo>();
    task->name = "clean_fountain";
    task->groupName = "Square";
    task->choicesList.push_back(std::move(options));
    return task;
}

ChoicesPopupTest::ChoicesPopupTest() {
    ChoicesPopupServices choices;
    // The farm is looked up at each call, so the popup gets whatever the fixture holds at that
    // moment.
    choices.Farm = [this]() -> IChoicesFarm* { return farm.get(); };
    choices.DesignPoints = points;
    choices.Ads = videos;
    choices.Store = store;
    // Both the action and the result of its asynchronous run are kept, so neither is destroyed
    // when this callback returns.
    choices.RunImmediate = [this](UiActionPtr action) {
        running.push_back(action);
        pending.push_back(action->InvokeAsync({}));
    };
    // A placement without arguments is noted as "free", the same as one whose flag is false.
    choices.InvokePlacement = [this](const std::string& id, std::shared_ptr<PlacementArgs> args) {
        journal.push_back("placement " + id + (args && args->BoolParam() ? " paid" : " free"));
    };
    choices.SubscribeItemAwarded = [this](std::function<void(SkuId)> awarded) {
        return itemAwarded.Subscribe(std::move(awarded));
    };
    // The choices layouts are registered before the manager receives the loader, so no popup can
    // be shown without them.
    auto loader = Popups::PopupLayouts::CreateLoader();
    ChoicesLayouts::Register(*loader, choices);
    manager->SetLayoutLoader(loader);
    ShippedTemplate(Popups::PopupID::choices, "choices_popup.json");
    coinsOrAds = ScenePopup<FakeCoinsOrAdsPopup>(Popups::PopupID::choices_coin_or_ads);
}

ChoicesPopupTest::~ChoicesPopupTest() {
    // The scene goes first, while the fixture members that the services reach through the captured
    // this still exist.
    ReleaseScene();
}

// Shows the popup and looks up its instance. Farm mode, saved states and design points have to be
// set before the call where the opening should see them. The ASSERTs leave only this helper, so
// after a failure the calling test goes on.
void ChoicesPopupTest::Open(ChoiceSelectionMode mode, std::shared_ptr<TaskInfo> task, bool waitForInput) {
    auto inData = std::make_shared<ChoicesPopupInData>();
    inData->TaskInfo = std::move(task);
    inData->ChoiceSelectionMode = mode;
    inData->DesignPoints = designPoints;
    farm->mode = mode;
    ASSERT_TRUE(manager->Show(Popups::PopupID::choices, inData, Closed("choices"), nullptr, nullptr, nullptr, nullptr));
    Frame(0.01f);
    popup = dynamic_cast<ChoicesPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::choices));
    ASSERT_NE(popup, nullptr);
    // 0.8 s is past the 0.7 s for which the popup blocks input. Tests of that wait pass false and
    // run the time themselves.
    if (waitForInput) {
        Run(0.8);
    }
    // Drops the lines written while opening, so a test sees only what its own steps cause.
    journal.clear();
}

// Marks the popup's entry to be preserved in the current game mode, so that hiding it leaves it
// loaded and the next Open reuses the same object.
void ChoicesPopupTest::KeepPopupLoaded() {
    for (Popups::PopupInfo& entry : manager->popupInfos) {
        if (entry.popupId == Popups::PopupID::choices) {
            entry.preserveOn = gameManager->mode;
        }
    }
}

// Returns the matching lines in journal order. The match is on the start of the line alone, so
// "points award" also finds "points awarded sku 36".
std::vector<std::string> ChoicesPopupTest::Lines(const std::string& prefix) const {
    std::vector<std::string> lines;
    for (const std::string& line : journal) {
        if (line.rfind(prefix, 0) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

// The addresses are compared before anything is called, so a popup that was unloaded counts as
// hidden without its old pointer being followed. Open must have set the popup first.
bool ChoicesPopupTest::Hidden() const {
    const auto* shown = dynamic_cast<const ChoicesPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::choices));
    return shown != popup || !shown->IsShowing();
}

} // namespace Corvella::Tillora::Testing
