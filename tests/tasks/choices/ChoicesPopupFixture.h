#pragma once

// The choices popup built from its shipped layout on a popup test scene, with a farm that records what the
// popup asks of it, rewarded videos the test finishes, a store, design points that note their awards, and a
// coins-or-video popup the test closes. The task is the fountain: 1 Marble (100 coins, re-choice 60), 2 Bronze
// (150, 90, coins or video), 3 Gold (free, video only). The bodies are in ChoicesPopupFixtureSupport.cpp,
// compiled once into the folder's support library.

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
    explicit FakeChoicesFarm(std::vector<std::string>& journal);
    ~FakeChoicesFarm() override;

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
    void ShowChoicePreview(const ChoiceInfo& choice) override;
    void ShowChoicePreviewForLocation(const ChoiceInfo& choice, const std::string& locationId) override;
    void CancelChoiceSelection(const ChoiceInfo* choice) override;
    bool CommitChoiceSelection(const ChoiceInfo& choice, const ChoiceInfo* previous, bool video) override;
    bool IsEnoughCoinsForChoice(const ChoiceInfo&, bool) const override { return enoughCoins; }
    bool TryGetLocationStates(const TaskInfo&, std::int32_t& index, std::vector<StateData>& states) const override;
    void SetLocationState(std::int32_t index, const StateData& state) override;
    void UpdateFakeTasksState() override { Note("fakes"); }
    void SetPinchOn(bool on) override { Note(on ? "pinch on" : "pinch off"); }
    std::vector<StateData> SavedStates() const override { return saved; }
    std::int32_t CompletedTasks() const override { return completedTasks; }
    void MarkPlayerChanged() override { Note("player changed"); }

    void Store(const StateData& state);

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

    ~FakeChoiceVideos() override;
    bool CanShowRewardedVideo(const std::string&) override { return available; }
    std::int32_t GetAdsLeftUntilCap(const std::string&) override { return available ? 5 : 0; }
    bool TryGetRewardedVideoEcpm(const std::string& placement, double& value) override;
    void ShowRewardedVideo(const std::string& placement, const std::string& source, std::shared_ptr<const Funnel>,
                           std::function<void()> onReward) override;
    void ShowRewardedVideo(const std::string& placement, const std::string& source, std::shared_ptr<const Funnel>,
                           std::function<void()> onReward, std::function<void(bool)> onClosed) override;
    // Ends the last video shown, watched (reward, then closed) or not.
    void Finish(bool watched);
};

class FakeStoreScreen final : public Store::IStoreScreen {
public:
    explicit FakeStoreScreen(std::vector<std::string>& journal);
    ~FakeStoreScreen() override;
    std::string source;
    void ShowStore(const std::string& from) override;
    void SetStoreSource(const std::string& from) override { source = from; }

private:
    std::vector<std::string>& journal_;
};

// Every option of the row grants 10 points per position (10, 20, ...) while `enabled`; awards are noted.
class FakeChoicesDesignPoints final : public IChoicesDesignPoints {
public:
    explicit FakeChoicesDesignPoints(std::vector<std::string>& journal);
    ~FakeChoicesDesignPoints() override;
    bool enabled = false;
    // The item at this index also grants a bundle of 50 coins.
    std::optional<std::size_t> withBundle;
    bool IsInitializedAndEnabled() const override { return enabled; }
    std::shared_ptr<const DesignPointsInfo> InfoForItem(const DesignPointsData&, std::size_t index) const override;

    void Open(ChoicesPopup&, const DesignPointsData&) override;
    void Preview(ChoicesPopup&, Choice&, const ChoiceInfo& choice) override;
    void Award(ChoicesPopup&, const ChoiceInfo& choice, std::function<void()> done) override;
    void Close(ChoicesPopup&) override;
    void OnItemAwarded(ChoicesPopup&, SkuId sku) override;

private:
    std::vector<std::string>& journal_;
};

// The coins-or-video popup: the test closes it (cancelled or paid).
class FakeCoinsOrAdsPopup final : public Popups::GenericPopup<ChoicesCoinOrAdsPopupInData, Popups::DummyPopupData> {
public:
    FakeCoinsOrAdsPopup() = default;
    FakeCoinsOrAdsPopup(const FakeCoinsOrAdsPopup&) = default;
    ~FakeCoinsOrAdsPopup() override;
    std::optional<std::int32_t> price;

protected:
    void OnShowing(std::shared_ptr<ChoicesCoinOrAdsPopupInData> inData,
                   std::shared_ptr<ICompletionAware> completionAware) override;
};

ChoiceInfo Option(std::int32_t id, std::string name, std::int32_t price, std::int32_t rechoice, bool ads, bool onlyRv);

std::shared_ptr<TaskInfo> Fountain(std::vector<ChoiceInfo> options = {Option(1, "Marble", 100, 60, false, false),
                                                                      Option(2, "Bronze", 150, 90, true, false),
                                                                      Option(3, "Gold", 0, 0, true, true)});

class ChoicesPopupTest : public Popups::Testing::PopupTest {
protected:
    ChoicesPopupTest();
    // The popups call back into this fixture while they go: they go first.
    ~ChoicesPopupTest() override;

    // Shows the popup for the task in the mode and lets its input open.
    void Open(ChoiceSelectionMode mode, std::shared_ptr<TaskInfo> task = Fountain(), bool waitForInput = true);
    // The manager keeps the popup between showings (in the game mode of the test scene).
    void KeepPopupLoaded();
    Choice& Tile(std::size_t index) const { return *popup->Tiles().at(index).Get(); }
    // Taps the tile through its button, after the tap gap.
    void Tap(std::size_t index) {
        Frame(0.15f);
        Tile(index)._button->Press();
    }
    void PressOk() { popup->_okButton->Press(); }
    std::vector<std::string> Lines(const std::string& prefix) const;
    using PopupTest::Closed;
    // The popup is no longer showing (a closed popup the manager does not keep is destroyed: that counts).
    bool Hidden() const;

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
