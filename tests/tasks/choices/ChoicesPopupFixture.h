#pragma once

// The choices popup built from its shipped layout on a popup test scene, with a farm that records what the
// popup asks of it, rewarded videos the test finishes, a store, design points that note their awards, and a
// coins-or-video popup the test closes. The task is the fountain: 1 Marble (100 coins, re-choice 60), 2 Bronze
// (150, 90, coins or video), 3 Gold (free, video only).

#include "ui/popups/framework/PopupTestSupport.h"

#include "tasks/choices/ChoicesLayouts.h"
#include "tasks/choices/ChoicesPopup.h"

#include "ads/actions/ChooseCoinsOrAdsAction.h"
#include "farm/scene/choices/ChoicesPopupInData.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

using TilloraShared::Objects::StateData;

class FakeChoicesFarm final : public IChoicesFarm {
public:
    explicit FakeChoicesFarm(std::vector<std::string>& journal) : journal_(journal) {}

    ChoiceSelectionMode mode = ChoiceSelectionMode::Initial;
    bool enoughCoins = true;
    bool commitSucceeds = true;
    std::int32_t completedTasks = 3;
    // The saved object states; a successful commit stores its choice here.
    std::vector<StateData> saved;
    // The task's location (none: not found) and its states.
    std::optional<std::int32_t> locationIndex = 0;
    std::vector<StateData> locationStates;

    ChoiceSelectionMode CurrentChoiceSelectionMode() const override { return mode; }
    void ShowChoicePreview(const ChoiceInfo& choice) override {
        Note("preview " + choice.taskName + "=" + std::to_string(choice.choiceID));
    }
    void ShowChoicePreviewForLocation(const ChoiceInfo& choice, const std::string& locationId) override {
        Note("preview at " + locationId + " " + choice.taskName + "=" + std::to_string(choice.choiceID));
    }
    void CancelChoiceSelection(const ChoiceInfo* choice) override {
        Note("cancel " + (choice ? std::to_string(choice->choiceID) : std::string("none")));
    }
    bool CommitChoiceSelection(const ChoiceInfo& choice, const ChoiceInfo* previous, bool video) override {
        Note("commit " + std::to_string(choice.choiceID) + (video ? " video" : " coins") +
             (previous ? " after " + std::to_string(previous->choiceID) : std::string()) +
             (commitSucceeds ? "" : " refused"));
        if (!commitSucceeds) {
            return false;
        }
        Store(StateData(choice.taskName, choice.choiceID));
        return true;
    }
    bool IsEnoughCoinsForChoice(const ChoiceInfo&, bool) const override { return enoughCoins; }
    bool TryGetLocationStates(const TaskInfo&, std::int32_t& index, std::vector<StateData>& states) const override {
        if (!locationIndex) {
            return false;
        }
        index = *locationIndex;
        states = locationStates;
        return true;
    }
    void SetLocationState(std::int32_t index, const StateData& state) override {
        Note("state " + std::to_string(index) + " " + state.objId + "=" + std::to_string(state.stateId));
    }
    void UpdateFakeTasksState() override { Note("fakes"); }
    void SetPinchOn(bool on) override { Note(on ? "pinch on" : "pinch off"); }
    std::vector<StateData> SavedStates() const override { return saved; }
    std::int32_t CompletedTasks() const override { return completedTasks; }
    void MarkPlayerChanged() override { Note("player changed"); }

    void Store(const StateData& state) {
        const auto it =
            std::find_if(saved.begin(), saved.end(), [&](const StateData& s) { return s.objId == state.objId; });
        if (it != saved.end()) {
            *it = state;
        } else {
            saved.push_back(state);
        }
    }

private:
    void Note(std::string line) { journal_.push_back(std::move(line)); }
    std::vector<std::string>& journal_;
};

// Videos the test finishes: each shown video waits for Finish.
class FakeChoiceVideos final : public IRewardedVideoAds {
public:
    bool available = false;
    double ecpm = 0.0;
    struct Shown {
        std::string placement;
        std::string source;
        std::function<void()> onReward;
        std::function<void(bool)> onClosed;
    };
    std::vector<Shown> shown;

    bool CanShowRewardedVideo(const std::string&) override { return available; }
    std::int32_t GetAdsLeftUntilCap(const std::string&) override { return available ? 5 : 0; }
    bool TryGetRewardedVideoEcpm(const std::string& placement, double& value) override {
        value = ecpm;
        return CanShowRewardedVideo(placement);
    }
    void ShowRewardedVideo(const std::string& placement, const std::string& source, std::shared_ptr<const Funnel>,
                           std::function<void()> onReward) override {
        shown.push_back({placement, source, std::move(onReward), nullptr});
    }
    void ShowRewardedVideo(const std::string& placement, const std::string& source, std::shared_ptr<const Funnel>,
                           std::function<void()> onReward, std::function<void(bool)> onClosed) override {
        shown.push_back({placement, source, std::move(onReward), std::move(onClosed)});
    }
    // Ends the last video shown, watched (reward, then closed) or not.
    void Finish(bool watched) {
        Shown video = shown.back();
        if (watched && video.onReward) {
            video.onReward();
        }
        if (video.onClosed) {
            video.onClosed(watched);
        }
    }
};

class FakeStoreScreen final : public Store::IStoreScreen {
public:
    explicit FakeStoreScreen(std::vector<std::string>& journal) : journal_(journal) {}
    std::string source;
    void ShowStore(const std::string& from) override {
        source = from;
        journal_.push_back("store " + from);
    }
    void SetStoreSource(const std::string& from) override { source = from; }

private:
    std::vector<std::string>& journal_;
};

// Every option of the row grants 10 points per position (10, 20, ...) while `enabled`; awards are noted.
class FakeChoicesDesignPoints final : public IChoicesDesignPoints {
public:
    explicit FakeChoicesDesignPoints(std::vector<std::string>& journal) : journal_(journal) {}
    bool enabled = false;
    // The item at this index also grants a bundle of 50 coins.
    std::optional<std::size_t> withBundle;
    bool IsInitializedAndEnabled() const override { return enabled; }
    std::shared_ptr<const DesignPointsInfo> InfoForItem(const DesignPointsData&, std::size_t index) const override {
        DesignPointsItem item;
        item.ID = static_cast<std::int32_t>(index + 1);
        item.Points = static_cast<std::int32_t>(10 * (index + 1));
        if (withBundle == index) {
            item.Bundle = std::make_shared<SkuBundle>(SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 50));
        }
        return std::make_shared<DesignPointsInfo>(item);
    }

    void Open(ChoicesPopup&, const DesignPointsData&) override { journal_.push_back("points open"); }
    void Preview(ChoicesPopup&, Choice&, const ChoiceInfo& choice) override {
        journal_.push_back("points preview " + std::to_string(choice.choiceID));
    }
    void Award(ChoicesPopup&, const ChoiceInfo& choice, std::function<void()> done) override {
        journal_.push_back("points award " + std::to_string(choice.choiceID));
        done();
    }
    void Close(ChoicesPopup&) override { journal_.push_back("points close"); }
    void OnItemAwarded(ChoicesPopup&, SkuId sku) override {
        journal_.push_back("points awarded sku " + std::to_string(static_cast<int>(sku)));
    }

private:
    std::vector<std::string>& journal_;
};

// The coins-or-video popup: the test closes it (cancelled or paid).
class FakeCoinsOrAdsPopup final : public Popups::GenericPopup<ChoicesCoinOrAdsPopupInData, Popups::DummyPopupData> {
public:
    FakeCoinsOrAdsPopup() = default;
    FakeCoinsOrAdsPopup(const FakeCoinsOrAdsPopup&) = default;
    std::optional<std::int32_t> price;

protected:
    void OnShowing(std::shared_ptr<ChoicesCoinOrAdsPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override {
        price = inData ? std::optional<std::int32_t>(inData->Price) : std::nullopt;
        GenericPopup::OnShowing(inData, completionAware);
    }
};

inline ChoiceInfo Option(std::int32_t id, std::string name, std::int32_t price, std::int32_t rechoice, bool ads,
                         bool onlyRv) {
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

inline std::shared_ptr<TaskInfo> Fountain(std::vector<ChoiceInfo> options = {Option(1, "Marble", 100, 60, false, false),
                                                                             Option(2, "Bronze", 150, 90, true, false),
                                                                             Option(3, "Gold", 0, 0, true, true)}) {
    auto task = std::make_shared<TaskInfo>();
    task->name = "clean_fountain";
    task->groupName = "Square";
    task->choicesList.push_back(std::move(options));
    return task;
}

class ChoicesPopupTest : public Popups::Testing::PopupTest {
protected:
    ChoicesPopupTest() {
        ChoicesPopupServices choices;
        choices.Farm = [this]() -> IChoicesFarm* { return farm.get(); };
        choices.DesignPoints = points;
        choices.Ads = videos;
        choices.Store = store;
        choices.RunImmediate = [this](UiActionPtr action) {
            running.push_back(action);
            pending.push_back(action->InvokeAsync({}));
        };
        choices.InvokePlacement = [this](const std::string& id, std::shared_ptr<PlacementArgs> args) {
            journal.push_back("placement " + id + (args && args->BoolParam() ? " paid" : " free"));
        };
        choices.SubscribeItemAwarded = [this](std::function<void(SkuId)> awarded) {
            return itemAwarded.Subscribe(std::move(awarded));
        };
        auto loader = Popups::PopupLayouts::CreateLoader();
        ChoicesLayouts::Register(*loader, choices);
        manager->SetLayoutLoader(loader);
        ShippedTemplate(Popups::PopupID::choices, "choices_popup.json");
        coinsOrAds = ScenePopup<FakeCoinsOrAdsPopup>(Popups::PopupID::choices_coin_or_ads);
    }
    // The popups call back into this fixture while they go: they go first.
    ~ChoicesPopupTest() override { ReleaseScene(); }

    // Shows the popup for the task in the mode and lets its input open.
    void Open(ChoiceSelectionMode mode, std::shared_ptr<TaskInfo> task = Fountain(), bool waitForInput = true) {
        auto inData = std::make_shared<ChoicesPopupInData>();
        inData->TaskInfo = std::move(task);
        inData->ChoiceSelectionMode = mode;
        inData->DesignPoints = designPoints;
        farm->mode = mode;
        ASSERT_TRUE(
            manager->Show(Popups::PopupID::choices, inData, Closed("choices"), nullptr, nullptr, nullptr, nullptr));
        Frame(0.01f);
        popup = dynamic_cast<ChoicesPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::choices));
        ASSERT_NE(popup, nullptr);
        if (waitForInput) {
            Run(0.8);
        }
        journal.clear();
    }
    // The manager keeps the popup between showings (in the game mode of the test scene).
    void KeepPopupLoaded() {
        for (Popups::PopupInfo& entry : manager->popupInfos) {
            if (entry.popupId == Popups::PopupID::choices) {
                entry.preserveOn = gameManager->mode;
            }
        }
    }
    Choice& Tile(std::size_t index) const { return *popup->Tiles().at(index).Get(); }
    // Taps the tile through its button, after the tap gap.
    void Tap(std::size_t index) {
        Frame(0.15f);
        Tile(index)._button->Press();
    }
    void PressOk() { popup->_okButton->Press(); }
    std::vector<std::string> Lines(const std::string& prefix) const {
        std::vector<std::string> lines;
        for (const std::string& line : journal) {
            if (line.rfind(prefix, 0) == 0) {
                lines.push_back(line);
            }
        }
        return lines;
    }
    using PopupTest::Closed;
    // The popup is no longer showing (a closed popup the manager does not keep is destroyed: that counts).
    bool Hidden() const {
        const auto* shown = dynamic_cast<const ChoicesPopup*>(manager->GetPopupByIdIfLoaded(Popups::PopupID::choices));
        return shown != popup || !shown->IsShowing();
    }

    std::shared_ptr<FakeChoicesFarm> farm = std::make_shared<FakeChoicesFarm>(journal);
    std::shared_ptr<FakeChoiceVideos> videos = std::make_shared<FakeChoiceVideos>();
    std::shared_ptr<FakeStoreScreen> store = std::make_shared<FakeStoreScreen>(journal);
    std::shared_ptr<FakeChoicesDesignPoints> points = std::make_shared<FakeChoicesDesignPoints>(journal);
    std::optional<DesignPointsData> designPoints;
    // The player's inventory's awards.
    Event<SkuId> itemAwarded;
    std::vector<UiActionPtr> running;
    std::vector<Task<>> pending;
    ChoicesPopup* popup = nullptr;
    FakeCoinsOrAdsPopup* coinsOrAds = nullptr;
};

} // namespace Corvella::Tillora::Testing
