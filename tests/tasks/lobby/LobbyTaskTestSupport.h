/*
 * Fills a LobbyServices object with lambdas that read the fixture's public fields when they are
 * called, so a test can change an answer between two steps by setting a field. AddTask makes a
 * task known and Offer puts its status into the player's profile; the task lookup joins the two by
 * name. Purchases and HUD calls are only written to lists, which the tests compare in order. The
 * lambdas capture the fixture itself, so the services must not be used after it is gone. Hooks
 * left unset here, such as the camera's, are for the test to fill.
 */
#pragma once

// A player on farm "Venice" (regular farms Venice and Rome) with tasks of one location, the lobby's services
// over fakes (active farm, task lookup, purchases, game mode, open popups, videos, seasonal rooms, segments)
// and a real placement collection.

#include "ads/IRewardedVideoAds.h"
#include "farm/data/IFarmDataSet.h"
#include "placements/PlacementCollection.h"
#include "tasks/lobby/LobbyServices.h"

#include "player/profile/ProfileTestSupport.h"
#include "player/skus/SkusExtensions.h"

#include "framework/app/StrongReferenceMessenger.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {

// Plays a video in no time: the reward callback runs before ShowRewardedVideo returns.
class FakeAds final : public IRewardedVideoAds {
public:
    bool ready = true;
    // A fixed answer; showing a video does not lower it.
    std::int32_t leftUntilCap = 10;
    // Whether a shown video pays out.
    bool watchedToTheEnd = true;
    std::vector<std::string> shown;
    bool CanShowRewardedVideo(const std::string&) override { return ready; }
    std::int32_t GetAdsLeftUntilCap(const std::string&) override { return leftUntilCap; }
    void ShowRewardedVideo(const std::string& placement, const std::string& source, std::shared_ptr<const Funnel>,
                           std::function<void()> onReward) override {
        // Recorded whether or not the video pays out, as "placement:source".
        shown.push_back(placement + ":" + source);
        if (watchedToTheEnd && onReward) {
            onReward();
        }
    }
};

// The price of a task in videos. It counts as paid once `watched` reaches `needed`, so the default
// of 0 out of 0 is already paid.
struct VideoPrice {
    std::int32_t needed = 0;
    std::int32_t watched = 0;
};

// Meant to be inherited beside a gtest fixture, so that its members are ready before those of the
// test class.
struct LobbyFixture {
    LobbyFixture() {
        // The profile is loaded from its record before the farm is set on it.
        profile.profile->Initialize(profile.record);
        player().SetCurrentFarm("Venice");
        // The recorder and the factory belong together: what loggers of this factory write can be
        // read back through `logs`.
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
        loggerFactory = factory;
        logs = recorder;
        auto& s = *services;
        s.Logger = loggerFactory->CreateLogger("Lobby");
        s.PlayerProfile = [this] { return profile.profile.get(); };
        s.HasActiveFarm = [this] { return activeFarm; };
        // Keeps the order of the statuses and skips names that AddTask has not made known.
        // Statuses for a, b and c with only a and c known give a, c. The flag is ignored.
        s.GetTaskInfos = [this](const std::vector<TaskStatus>& statuses, bool) {
            std::vector<LobbyServices::TaskPtr> found;
            for (const TaskStatus& status : statuses) {
                if (auto task = tasks.find(status.task); task != tasks.end()) {
                    found.push_back(task->second);
                }
            }
            return found;
        };
        s.GetNextTasks = [this] { ++nextTasksAsked; };
        // Records the request and nothing more: the balance and the task's status stay as they
        // were.
        s.BuyWithShovels = [this](const LobbyServices::TaskPtr& task, const std::string& sender) {
            bought.push_back("shovels " + task->name + " " + sender);
        };
        s.BuyWithVideo = [this](const LobbyServices::TaskPtr& task, const std::string& sender) {
            bought.push_back("video " + task->name + " " + sender);
        };
        s.IsNeedDownloadingLocation = [this] { return needsDownloading; };
        s.IsStoryRunning = [this] { return storyRunning; };
        s.CurrentGameMode = [this] { return mode; };
        s.OpenPopups = [this] { return openPopups; };
        // Separate from the video prices below: a name in `videoTasks` needs no entry in
        // `videoPrices`, and the other way round.
        s.CanShowVideoForTask = [this](const std::string& name) { return videoTasks.count(name) > 0; };
        s.IsRvOptionAvailable = [this](const std::string& name) { return videoPrices.count(name) > 0; };
        // at() throws for a task without a price, so ask IsRvOptionAvailable first.
        s.GetRvProgress = [this](const std::string& name) {
            const VideoPrice& price = videoPrices.at(name);
            return IntProgress(price.watched, price.needed);
        };
        // Counts one more video and tells whether the price is now paid. With 2 needed, the first
        // call gives false and the second true.
        s.UpdateRvWatched = [this](const std::string& name) {
            VideoPrice& price = videoPrices.at(name);
            ++price.watched;
            return price.watched >= price.needed;
        };
        // Unlike the two calls above, a task without a price is answered with false instead of an
        // exception.
        s.CanClaimCompletedTask = [this](const std::string& name) {
            const auto price = videoPrices.find(name);
            return price != videoPrices.end() && price->second.watched >= price->second.needed;
        };
        s.Ads = ads;
        s.ShowAdsNotReady = [this] { ++adsNotReady; };
        s.HasSeasonalRoomFor = [this](const std::string& farm) { return seasonalRooms.count(farm) > 0; };
        s.InSegmentsOf = [this](const std::string& key) { return segmentKeys.count(key) > 0; };
        // A plain pointer to the fixture's own collection, valid as long as the fixture.
        s.Placements = &placements;
        s.Messenger = messenger;
        // The HUD calls share one list, so a test sees their order across kinds as well as their
        // number.
        s.SetSelectTaskState = [this](bool on) { hud.push_back(on ? "SelectTask on" : "SelectTask off"); };
        s.SetTaskTabLobbyIconsState = [this](bool on) { hud.push_back(on ? "TaskTab in" : "TaskTab out"); };
        s.HideSequence = [this] { hud.push_back("HideSequence"); };
        s.EnableCenteredLevelButtonLayout = [this](bool centred) { levelButtonCentred = centred; };
        // The queues run once the application has loaded.
        placements.AddPlacement("AppLoaded");
        // Invoked and updated here so that each test starts with queues that already run.
        placements.Invoke("AppLoaded");
        placements.Update();
    }

    Player& player() { return *profile.profile; }

    // The regular farms by id and shown name; the set answers the services' farm data.
    void Farms(const std::vector<std::pair<std::string, std::string>>& idsAndNames) {
        std::vector<FarmDataPtr> farms;
        for (const auto& [id, name] : idsAndNames) {
            auto farm = std::make_shared<FarmData_SO>();
            farm->_farmStringType = id;
            farm->_farmName = name;
            farms.push_back(farm);
        }
        // A second call replaces the whole set. The last list of the collection is left empty.
        farmData = std::make_shared<FarmDataCollection_SO>("1", std::move(farms), std::vector<FarmDataPtr>{});
        // Reads `farmData` at the time of the call. The return type is spelled out so that the
        // lambda gives the interface pointer the services expect.
        services->FarmData = [this]() -> const IFarmDataSet* { return farmData.get(); };
    }

    // A task of the location "Square" on Venice with its own shovel price.
    LobbyServices::TaskPtr AddTask(const std::string& name, std::int32_t shovels, const std::string& description = {}) {
        auto task = std::make_shared<TaskInfo>();
        task->name = name;
        task->groupName = "Square";
        task->farm = "Venice";
        task->shovels = shovels;
        // Without a description, the task's name stands in for it.
        task->description = description.empty() ? name : description;
        // Adding a name again replaces the earlier task, so its price can be changed that way.
        tasks[name] = task;
        return task;
    }
    // The tasks open on the farm (Venice by default), in that order, after the completed ones.
    void Offer(const std::vector<std::string>& names, const std::vector<std::string>& completed = {},
               const std::string& farm = "Venice") {
        // Builds the full list anew, so each call replaces what was offered before; Offer({})
        // leaves the farm with no tasks at all.
        std::vector<TaskStatus> statuses;
        for (const std::string& name : completed) {
            TaskStatus status("Square", name, 100, farm);
            // Completed tasks are marked available too; only the completed flag sets them apart
            // from open ones.
            status.isAvailable = true;
            status.isCompleted = true;
            statuses.push_back(status);
        }
        for (const std::string& name : names) {
            TaskStatus status("Square", name, 100, farm);
            status.isAvailable = true;
            statuses.push_back(status);
        }
        TaskStatusesByFarmMap map;
        map[farm] = std::move(statuses);
        player().SetTaskStatusesByFarm(std::move(map));
    }
    // Reaches the amount through the inventory, by adding or consuming the difference. Going from
    // 5 to 2 consumes 3, and an equal amount makes no transaction.
    void SetShovels(std::int64_t amount) {
        const std::int64_t now = player().Shovels();
        if (amount > now) {
            // A failed ASSERT leaves only this helper, not the calling test. It also needs the
            // function to return void.
            ASSERT_TRUE(player().UserInventory().Add(SkusExtensions::WithAmount(SkuId::Shovel, amount - now), "Test",
                                                     "Tests", nullptr, SkuTransactionFlags::None, 0));
        } else if (amount < now) {
            ASSERT_TRUE(player().UserInventory().Consume(SkusExtensions::WithAmount(SkuId::Shovel, now - amount),
                                                         "Test", "Tests", nullptr, SkuTransactionFlags::None));
        }
    }
    // The actions waiting on the default queue, by popup id for popup actions.
    template <typename TAction> std::int32_t Waiting() const {
        std::int32_t count = 0;
        for (const auto& action : placements.DefaultQueue()->ToArray()) {
            // The cast also matches actions derived from TAction.
            count += dynamic_cast<const TAction*>(action.get()) != nullptr ? 1 : 0;
        }
        return count;
    }

    ProfileFixture profile;
    std::shared_ptr<Logging::LoggerFactory> loggerFactory;
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    std::shared_ptr<FarmDataCollection_SO> farmData;
    // Shared, so that views and actions given the pointer see hooks that are set later.
    std::shared_ptr<LobbyServices> services = std::make_shared<LobbyServices>();
    std::shared_ptr<FakeAds> ads = std::make_shared<FakeAds>();
    std::shared_ptr<StrongReferenceMessenger> messenger = std::make_shared<StrongReferenceMessenger>();
    // The real collection, not a fake: actions put on its queue wait until Update lets them run.
    PlacementCollection placements;
    std::map<std::string, LobbyServices::TaskPtr> tasks;
    std::map<std::string, VideoPrice> videoPrices;
    std::set<std::string> videoTasks;
    std::set<std::string> seasonalRooms;
    std::set<std::string> segmentKeys;
    std::vector<Popups::PopupID> openPopups;
    // One line per purchase request, in the form "shovels name sender" or "video name sender".
    std::vector<std::string> bought;
    std::vector<std::string> hud;
    bool activeFarm = true;
    bool needsDownloading = false;
    bool storyRunning = false;
    bool levelButtonCentred = false;
    GameMode mode = GameMode::Vistara;
    std::int32_t nextTasksAsked = 0;
    std::int32_t adsNotReady = 0;
};

} // namespace Corvella::Tillora::Testing
