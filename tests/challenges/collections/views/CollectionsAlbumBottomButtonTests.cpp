// The album's bottom-bar button over the real album: the "new" badge counted from the level the player first met
// it at, the lock while the album has no collection with its tooltip, the offline look, and what a click opens.

#include "challenges/collections/views/CollectionsAlbumBottomButton.h"

#include "challenges/collections/CollectionsTestSupport.h"
#include "platform/engine/EngineTestSupport.h"

#include "backend/settings/KeyValueStorageExtensions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

// Drives the album button's controller against a recording view and a real collections world, then
// checks what the view was told. A test builds its own AlbumButtonTest with the album config it
// needs, changes the last won level, the busy flag or the album's pause, and calls Refresh or
// OnClick. The controller reads that state through callbacks into the fixture, so a change counts
// from the next call on. Popups it would open are noted as strings, in order.
struct RecordingAlbumButton final : ICollectionsAlbumButtonView {
    void SetVisible(bool value) override { visible = value; }
    void SetLocked(bool value) override { locked = value; }
    void SetNewBadgeActive(bool value) override { badge = value; }
    void SetOffline(bool value) override { offline = value; }
    void SetTooltipText(const std::string& text) override { tooltip = text; }
    bool visible = false;
    bool locked = false;
    bool badge = false;
    bool offline = false;
    std::string tooltip;
};

// Built as a local object inside plain TESTs, not through TEST_F, so that each test can pass its
// own album config and even hold two worlds at once.
class AlbumButtonTest : public Engine::Testing::EngineTest {
public:
    explicit AlbumButtonTest(const char* album = AlbumTestConfig) : world(album) {
        world.Start();
        // Member initialisers have run by now, so lastWon is already 120 when Bind makes its first
        // refresh.
        controller = Engine::GameObject::Create("Lobby")->AddComponent<CollectionsAlbumBottomButtonController>();
        CollectionsAlbumBottomButtonServices services;
        services.Album = world.album;
        services.Helper = world.helper;
        services.LastWonLevel = [this] { return lastWon; };
        services.IsBusy = [this] { return busy; };
        services.ShowNoConnection = [this] { opened.push_back("no connection"); };
        // The funnel's trigger goes into the record, so a test sees what the album was opened by
        // as well as that it opened.
        services.OpenAlbum = [this](FunnelPtr funnel) { opened.push_back("album " + funnel->Trigger().value_or("")); };
        controller->Bind(&view, std::move(services));
    }
    // Test leaves TestBody pure virtual; without this empty override the fixture could not be
    // created directly.
    void TestBody() override {}

    CollectionsWorld world;
    RecordingAlbumButton view;
    CollectionsAlbumBottomButtonController* controller = nullptr;
    std::int32_t lastWon = 120;
    bool busy = false;
    std::vector<std::string> opened;
};

TEST(CollectionsAlbumBottomButton, TheNewBadgeShowsForFiftyLevelsFromTheFirstMeeting) {
    AlbumButtonTest t;
    std::int32_t stored = 0;
    ASSERT_TRUE(KeyValueStorageExtensions::TryGetInt(t.world.player->Vars(), "collections_start_level", stored));
    EXPECT_EQ(stored, 120) << "the first refresh fixes the start";
    // The window includes its end: with the start at 120, level 170 (120 + 50) still shows the
    // badge and 171 does not.
    for (const auto& [level, badge] : {std::pair{120, true}, std::pair{150, true}, std::pair{170, true},
                                       std::pair{171, false}, std::pair{200, false}}) {
        t.lastWon = level;
        t.controller->Refresh();
        EXPECT_EQ(t.view.badge, badge) << "last won level " << level;
    }
    KeyValueStorageExtensions::TryGetInt(t.world.player->Vars(), "collections_start_level", stored);
    EXPECT_EQ(stored, 120) << "kept";
    t.world.album->SetPaused(true);
    // 130 lies inside the 120 to 170 window, so only the pause can take the badge away.
    t.lastWon = 130;
    t.controller->Refresh();
    EXPECT_FALSE(t.view.badge) << "no badge offline";
    EXPECT_TRUE(t.view.offline);
}

TEST(CollectionsAlbumBottomButton, WithoutACollectionTheButtonIsLockedWithItsUnlockLevel) {
    AlbumButtonTest t(R"({"sg":1,"s":[0],"c":[]})");
    EXPECT_TRUE(t.view.locked);
    EXPECT_FALSE(t.view.badge);
    EXPECT_EQ(t.view.tooltip, "Unlocks after level 55");
    AlbumButtonTest open;
    EXPECT_FALSE(open.view.locked);
    EXPECT_TRUE(open.view.visible);
}

TEST(CollectionsAlbumBottomButton, AnAlbumSwitchedOffHidesTheButton) {
    // Differs from the locked album's config only in "f".
    AlbumButtonTest t(R"({"f":1,"sg":1,"s":[0],"c":[]})");
    EXPECT_FALSE(t.view.visible);
}

// Offline a click shows only the no-connection popup; online it opens the album and sends the icon click; a click
// while the placements are busy does nothing.
TEST(CollectionsAlbumBottomButton, AClickOpensTheAlbumOrOfflineTheNoConnectionPopup) {
    AlbumButtonTest t;
    t.world.album->SetPaused(true);
    t.controller->OnClick();
    EXPECT_EQ(t.opened, std::vector<std::string>{"no connection"});
    t.world.album->SetPaused(false);
    t.busy = true;
    t.controller->OnClick();
    t.busy = false;
    // Drops what was sent earlier, so the count below covers the last click alone.
    t.world.sent->sent.clear();
    t.controller->OnClick();
    // The exact list also proves that the busy click added no entry.
    EXPECT_EQ(t.opened, (std::vector<std::string>{"no connection", "album icon_clicked"}));
    ASSERT_EQ(t.world.sent->sent.size(), 1u);
    EXPECT_NE(t.world.sent->sent[0].find("icon_clicked"), std::string::npos);
}

} // namespace
} // namespace Corvella::Tillora::Testing
