/*
 * Plugs the daily word puzzle and its calendar into the game: their features, placement rows,
 * popups and a catalogue of word lists. The composition calls two makers set here, and what they
 * build lands in one shared record that placements and popup services look up weakly. A piece that
 * is absent then means an empty answer or no action. The puzzle and calendar actions lead into one
 * another through makers called on demand. The word lists must be read before the catalogue is
 * built from them and before the puzzle feature is made. State changes go to the save file through
 * callbacks that Release removes.
 */
#include "app/compose/DailyWordInstaller.h"

#include "app/compose/GameInstaller.h"

#include "app/GamePlacements.h"
#include "app/GameRewardedVideoAds.h"
#include "app/GameWordGameAds.h"
#include "app/PlayGame.h"
#include "app/features/FeatureComposition.h"
#include "app/features/FeatureCompositionSetup.h"
#include "app/infrastructure/IFontManager.h"

#include "ads/actions/AdsInterstitialAction.h"
#include "ads/actions/RewardedVideoChoice.h"
#include "app/GameLowEcpmRVOffers.h"

#include "dailypuzzle/model/DailyWordCalendarFeature.h"
#include "dailypuzzle/model/DailyWordFeature.h"
#include "dailypuzzle/screens/DailyWordCalendarLayouts.h"
#include "dailypuzzle/screens/DailyWordCalendarPopupAction.h"
#include "dailypuzzle/screens/DailyWordPopupAction.h"
#include "dailypuzzle/screens/DailyWordPopupController.h"
#include "dailypuzzle/screens/DailyWordScreensLayouts.h"
#include "framework/common/Funnel.h"

#include "features/segments/ISegmentQuery.h"
#include "placements/PlacementCollection.h"
#include "platform/assets/AddressableAssets.h"
#include "platform/assets/Asset.h"
#include "platform/assets/engine/EngineAssets.h"
#include "player/skus/ISkuCostProvider.h"
#include "player/skus/SkuCostProvider.h"
#include "store/actions/SkuBundleRewardAction.h"
#include "store/engine/EnginePurchaseManager.h"
#include "store/pages/PaymentPageCollection.h"
#include "ui/popups/framework/PopupManager.h"
#include "wordgame/boosters/BuyBoostersByCoinsPopup.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "app/compose/IGamePurchasing.h"

namespace Corvella::App {

namespace {

// Used twice, as the name the loader is registered under and as the "type" of the catalogue
// entries. The two must match, or an entry would find no loader.
constexpr const char* ListsLoaderType = "shipped_dailyword_list";
constexpr const char* AssetsFile = "DailyWordLocalizationAssetsSo.json";

// "11:42:10": hours, minutes and seconds of a span (none below zero).
std::string DailyWordTimerText(std::chrono::seconds left) {
    // The type is spelled out because the 0 and the count have different types, which std::max
    // does not accept. A span of -5 seconds becomes 0 and reads "0:00:00".
    const long long total = std::max<long long>(0, left.count());
    char text[32];
    // For 42130 seconds: 42130 / 3600 = 11, 42130 / 60 = 702 and 702 % 60 = 42, 42130 % 60 = 10,
    // so "11:42:10". Hours do not wrap into days: 90000 seconds give "25:00:00". Even the largest
    // count needs 16 digits for its hours, which fits the buffer.
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
    return text;
}

// The interstitial shown when the puzzle's countdown runs out ("DailyWordClose"), over the ads feature the
// composition holds at that moment (none: no interstitial).
std::shared_ptr<GameWordGameAds> DailyWordInterstitials(const std::weak_ptr<PlayGame>& weak) {
    // The ads object keeps this lookup, not a feature, so it can be made before the composition
    // exists and does not keep the game alive.
    return std::make_shared<GameWordGameAds>([weak]() -> std::shared_ptr<Tillora::AdsFeature> {
        const auto game = weak.lock();
        const auto& features = game ? game->Features()->ComposedFeatures() : nullptr;
        return features ? features->AdsController() : nullptr;
    });
}

// The countdown's interstitial ("DailyWordTimer"); `done` when it has ended, whatever its result.
Task<> DailyWordShowInterstitial(std::shared_ptr<GameWordGameAds> ads, std::function<void()> done) {
    // Both parameters are taken by value and live in the coroutine's frame, so they remain valid
    // across the wait even when the caller's own copies have gone.
    try {
        co_await ads->ShowInterstitialAsync("DailyWordTimer");
    } catch (...) {
        // Refused, failed or cancelled: the countdown starts again all the same.
    }
    // Stands after the handler so that success and failure both arrive here, and `done` runs once
    // either way. An exception thrown by `done` itself is not caught.
    if (done) {
        done();
    }
}

// The puzzle's font lock over the fonts service the living root holds (none: nothing to lock), asked at each call.
class DailyWordRootFontLock final : public Tillora::Presentation::IDailyWordFontLock {
public:
    Task<> LockFontAsync(std::string languageCode, CancellationToken cancellation) override {
        const auto fonts = Fonts();
        // With no fonts service the caller gets a finished task and goes on without waiting.
        return fonts ? fonts->LockFontAsync(std::move(languageCode), std::move(cancellation)) : Task<>::CompletedTask();
    }
    void UnlockFont(const std::string& languageCode) override {
        if (const auto fonts = Fonts()) {
            fonts->UnlockFont(languageCode);
        }
    }

private:
    // The service is looked up at each call and not stored, so the lock object may outlive the
    // root that held it.
    static std::shared_ptr<Tillora::IFontManager> Fonts() {
        AM* root = AM::AliveInstance();
        return root ? root->GetService<Tillora::IFontManager>() : nullptr;
    }
};

// What the installer made, reached weakly by the composition's maker and the popups' services.
struct DailyWordParts {
    // Null until the composition has called the puzzle's maker, so readers test it or pass it on
    // as possibly empty. A new composition replaces it.
    std::shared_ptr<Tillora::DailyWordFeature> feature;
    std::shared_ptr<Tillora::DailyWordCalendarFeature> calendar;
    // Read in AddFeatures before the makers are set. A failed read leaves an empty asset here, not
    // a null one.
    std::shared_ptr<const Tillora::DailyWordLocalizationAssetsSo> assets;
};

// The calendar's retry option: the first option of the DailyWordCalendar page for the player's segments, once the
// payment pages have started (none: no retry is sold).
Task<std::shared_ptr<const Tillora::PaymentPageOption>> CalendarRetryOption(CancellationToken cancellation) {
    // Asks three things in turn: the payment pages, the player's segments, and the page's first
    // option. A gap at any point gives null.
    AM* root = AM::AliveInstance();
    const auto pages = root ? root->GetService<Tillora::PaymentPageCollection>() : nullptr;
    if (!pages) {
        co_return nullptr;
    }
    try {
        // `pages` is a local shared pointer, so the collection stays alive while the coroutine
        // waits, whatever becomes of the root.
        co_await pages->InitializeAsync(cancellation);
    } catch (const std::exception&) {
        // The pages as they are: an option they already hold is still sold.
    }
    // The root is asked for again because it may have gone during the wait above; the earlier
    // pointer must not be used past it.
    AM* alive = AM::AliveInstance();
    const auto segments = alive ? alive->GetService<Segments::ISegmentQueryable>() : nullptr;
    const auto query = segments ? segments->Query() : nullptr;
    Tillora::PaymentPageCollection::OptionPtr option;
    // The query is tested first because the page lookup dereferences it. An empty page fails the
    // lookup at index 0 and ends in the null below.
    if (query &&
        pages->GetPaymentOptions(Tillora::PaymentPageTypes::DailyWordCalendar, *query).TryGetOptionByIndex(0, option)) {
        co_return option;
    }
    co_return nullptr;
}

// The actions that follow one another between the puzzle and its calendar: the puzzle popup closes into the
// "DailyWordClose" interstitial and, when asked and the calendar is on, the calendar; the calendar closes into
// the puzzle it chose.
struct DailyWordActionMakers {
    using Maker = Tillora::Presentation::DailyWordPopupAction::InterstitialMaker;
    using PuzzleMaker = Tillora::Presentation::DailyWordCalendarPopupAction::PuzzleActionMaker;

    // Returns a maker, not an action. Whether there are ads is decided when the maker is called,
    // and a null action then means that no interstitial follows.
    static Maker Interstitial(std::weak_ptr<PlayGame> game) {
        return [game](std::shared_ptr<Tillora::Placement> placement,
                      std::shared_ptr<const Funnel> funnel) -> Tillora::UiActionPtr {
            const auto held = game.lock();
            const auto& features = held ? held->Features()->ComposedFeatures() : nullptr;
            const auto ads = features ? features->AdsController() : nullptr;
            if (!ads) {
                return nullptr;
            }
            return std::make_shared<Tillora::AdsInterstitialAction>(ads, "DailyWordClose", std::move(placement),
                                                                    std::move(funnel), false);
        };
    }
    static Maker Calendar(std::weak_ptr<DailyWordParts> weak, std::weak_ptr<PlayGame> game) {
        return [weak, game](std::shared_ptr<Tillora::Placement> placement,
                            std::shared_ptr<const Funnel> funnel) -> Tillora::UiActionPtr {
            const auto parts = weak.lock();
            // Tested as the calendar is asked for, so one switched on or off after the
            // registration is judged by its present state.
            if (!parts || !parts->calendar || !parts->calendar->IsInitializedAndEnabled()) {
                return nullptr;
            }
            // Puzzle() returns a closure here and builds no action yet. That ends the recursion:
            // calendar leads to puzzle and puzzle to calendar, but one step is made at a time, as
            // it is needed.
            return std::make_shared<Tillora::Presentation::DailyWordCalendarPopupAction>(
                std::move(placement), std::move(funnel), Puzzle(weak, game));
        };
    }
    static PuzzleMaker Puzzle(std::weak_ptr<DailyWordParts> weak, std::weak_ptr<PlayGame> game) {
        return [weak, game](std::shared_ptr<Tillora::DailyWordItem> puzzle,
                            std::shared_ptr<Tillora::Placement> placement,
                            std::shared_ptr<const Funnel> funnel) -> Tillora::UiActionPtr {
            // The chosen puzzle gets the same two follow-ups as one opened by its own placement,
            // so the player can go round between calendar and puzzle any number of times.
            return std::make_shared<Tillora::Presentation::DailyWordPopupAction>(
                std::move(puzzle), std::move(placement), std::move(funnel), Interstitial(game), Calendar(weak, game));
        };
    }
};

// Owns the parts record and hands out weak pointers to it. Once the installer is destroyed, a
// maker that still runs finds no parts and returns null.
class DailyWordInstaller final : public GameInstaller {
public:
    void AddPlacements(GameInstall& install, Tillora::PlacementCollection&,
                       GamePlacementRegistrations& registrations) override {
        std::weak_ptr<DailyWordParts> weak = parts_;
        std::weak_ptr<PlayGame> game = install.Game();
        // The feature is read when this registration runs, not when it is added. The features must
        // be composed by then: otherwise the rows are registered over an empty weak pointer.
        registrations.Add("DailyWordAction", [weak, game](Tillora::PlacementCollection& placements) {
            const auto parts = weak.lock();
            std::weak_ptr<Tillora::IDailyWordFeature> feature;
            if (parts) {
                feature = parts->feature;
            }
            Tillora::Presentation::DailyWordPopupAction::RegisterPlacements(
                placements, std::move(feature), DailyWordActionMakers::Interstitial(game),
                DailyWordActionMakers::Calendar(weak, game));
        });
        registrations.Add("DailyWordCalendarAction", [weak, game](Tillora::PlacementCollection& placements) {
            const auto parts = weak.lock();
            std::weak_ptr<Tillora::IDailyWordCalendarFeature> calendar;
            if (parts) {
                // Taken as the registration runs, like the puzzle's feature above, and under the
                // same condition.
                calendar = parts->calendar;
            }
            Tillora::Presentation::DailyWordCalendarPopupAction::RegisterPlacements(
                placements, std::move(calendar), DailyWordActionMakers::Puzzle(weak, game));
        });
    }

    void AddFeatures(GameInstall& install, FeatureCompositionSetup& setup) override {
        const auto game = install.Game();
        // Without a game no maker is set, no list is read and the logger stays empty.
        if (!game) {
            return;
        }
        // Comes first because ReadAssets and AddListsCatalog both report their failures through
        // it.
        logger_ = install.Logger(Tillora::DailyWordFeature::FeatureTag);
        // Must come before AddListsCatalog, which builds its entries from the dictionaries read
        // here.
        parts_->assets = ReadAssets(install.Facts().Resources / "dailyword" / AssetsFile);
        AddListsCatalog(install.Facts().Shipped);
        std::weak_ptr<DailyWordParts> weak = parts_;
        std::weak_ptr<PlayGame> weakGame = game;
        setup.DailyWordPuzzle =
            [weak,
             weakGame](std::shared_ptr<Tillora::FeatureContext> context) -> std::shared_ptr<Tillora::DailyWordFeature> {
            const auto parts = weak.lock();
            // A null feature tells the composition that there is no daily word puzzle; this
            // happens once the installer has gone or when no context is given.
            if (!parts || !context) {
                return nullptr;
            }
            parts->feature = std::make_shared<Tillora::DailyWordFeature>(
                std::move(context), parts->assets, std::make_shared<Tillora::AddressableDailyWordTextSource>());
            // The player record holds the change (with its grant or payment) before this runs: the save file
            // takes both at once, so a kill after the result shows loses nothing and pays nothing twice.
            parts->feature->SetStateWritten([weakGame] {
                // The feature keeps this callback, so the game is held weakly: a strong pointer
                // would let the feature keep the game alive.
                if (const auto held = weakGame.lock()) {
                    held->Data()->SaveNow();
                }
            });
            return parts->feature;
        };
        setup.DailyWordCalendarPuzzle = [weak, weakGame](std::shared_ptr<Tillora::FeatureContext> context,
                                                         std::shared_ptr<Tillora::DailyWordFeature> puzzle)
            -> std::shared_ptr<Tillora::DailyWordCalendarFeature> {
            const auto parts = weak.lock();
            const auto held = weakGame.lock();
            // `held` is used just for this test: with the game gone, no calendar is made for it.
            if (!parts || !held || !context) {
                return nullptr;
            }
            Tillora::DailyWordCalendarServices services;
            // The purchase manager is the one found while composing, whereas CanPurchase below
            // looks it up anew at each question.
            services.Purchasing = FoundPurchaseManager();
            services.RetryOption = &CalendarRetryOption;
            parts->calendar =
                std::make_shared<Tillora::DailyWordCalendarFeature>(std::move(context), std::move(puzzle), services);
            // A grant and its claimed flag, or a video's retry, are in the save file before their result shows.
            parts->calendar->SetStateWritten([weakGame] {
                if (const auto game = weakGame.lock()) {
                    game->Data()->SaveNow();
                }
            });
            return parts->calendar;
        };
    }

    // Extends the popup list handed in. The services are made by closures when the layouts ask for
    // them, so features composed after this call are still found.
    void ListPopups(GameInstall& install, ListedPopups& popups) override {
        std::weak_ptr<DailyWordParts> weak = parts_;
        std::shared_ptr<IClock> clock = install.Facts().Clock;
        std::weak_ptr<PlayGame> game = install.Game();
        const bool debug = install.Facts().Debug;
        popups = [inner = std::move(popups), weak, clock, game, debug](Engine::UI::UILayoutLoader& loader,
                                                                       std::vector<PopupTemplate>& listed) {
            // The list may start out empty, and calling an empty std::function throws.
            if (inner) {
                inner(loader, listed);
            }
            Tillora::Presentation::DailyWordScreensLayouts::Register(loader, [weak, clock, game, debug] {
                auto services = PopupServices(weak, clock, game);
                // The debug setting was copied out of the install facts above, because `install`
                // may be gone when this runs.
                services.ShowDebugLine = debug;
                return services;
            });
            listed.push_back({Popups::PopupID::dailyword_popup, "dailyword_popup"});
            Tillora::Presentation::DailyWordCalendarLayouts::Register(
                loader, [weak, game] { return CalendarScreenServices(weak, game); });
            listed.push_back({Popups::PopupID::dailyword_calendar, "dailyword_calendar"});
            listed.push_back({Popups::PopupID::dailyword_calendar_tooltip, "dailyword_calendar_tooltip"});
            listed.push_back({Popups::PopupID::dailyword_calendar_purchase, "dailyword_calendar_purchase"});
            listed.push_back({Popups::PopupID::dailyword_calendar_info_pupup, "dailyword_calendar_info_pupup"});
            // Here the id and the layout name differ: the layout carries "calendar" in its name.
            // The strings must match the loader's names letter by letter, odd spellings included.
            listed.push_back({Popups::PopupID::dailyword_whiz_popup, "dailyword_calendar_whiz_popup"});
        };
    }

    // Takes the save callbacks off the features, which the composition may still hold, so a later
    // state change no longer writes the save. The features themselves stay in `parts_`.
    void Release(GameInstall&) override {
        if (parts_->feature) {
            parts_->feature->SetStateWritten(nullptr);
        }
        if (parts_->calendar) {
            parts_->calendar->SetStateWritten(nullptr);
        }
    }

private:
    // Gives an asset in the error case too: a missing file or text that cannot be parsed logs a
    // warning and yields an empty asset, so the puzzle feature can still be made.
    std::shared_ptr<const Tillora::DailyWordLocalizationAssetsSo> ReadAssets(const std::filesystem::path& file) const {
        try {
            std::ifstream in(file, std::ios::binary);
            if (!in) {
                // Thrown so that a file that cannot be opened takes the same path as a parse
                // error: one warning, one empty result.
                throw std::runtime_error("cannot open " + file.string());
            }
            std::ostringstream text;
            text << in.rdbuf();
            return std::make_shared<const Tillora::DailyWordLocalizationAssetsSo>(
                Tillora::DailyWordLocalizationAssetsSo::FromJson(text.str()));
        } catch (const std::exception& error) {
            if (logger_) {
                logger_->LogWarning("No daily word lists or keyboards: {Error}", std::string(error.what()));
            }
            return std::make_shared<const Tillora::DailyWordLocalizationAssetsSo>();
        }
    }

    // Each list of the asset under its key, read from the shipped folder by a loader of its own type; labelled with
    // the feature's content key, which its initialisation fetches.
    void AddListsCatalog(const std::filesystem::path& shipped) const {
        if (!Engine::EngineAssets::IsInstalled() || !parts_->assets) {
            return;
        }
        Engine::AddressableAssets& addressables = Engine::EngineAssets::Addressables();
        // Registered before the catalogue is added, so the loader type is known when the entries
        // name it. The folder is captured by value because the loader outlives this call.
        addressables.RegisterLoader(
            ListsLoaderType,
            [shipped](const std::filesystem::path&, const std::string& key) -> std::shared_ptr<const Engine::Asset> {
                // The path argument is ignored and the key serves as the path below the shipped
                // folder, which is why the entries below use the file name as their key.
                std::ifstream in(shipped / key, std::ios::binary);
                if (!in) {
                    // A file that cannot be opened gives no asset, which differs from an existing
                    // empty file: that one gives an asset with empty text.
                    return nullptr;
                }
                std::ostringstream text;
                text << in.rdbuf();
                return std::make_shared<Engine::TextAsset>(key, text.str());
            });
        // Built by hand as JSON. For the files "a.txt" and "b.txt" it becomes an "entries" array
        // of two objects, each with its file name as both key and path. With no dictionaries the
        // array stays empty.
        std::string catalog = R"({"entries": [)";
        bool first = true;
        for (const Tillora::DailyWordDictionary& list : parts_->assets->Dictionaries()) {
            // A key already known is left out, so composing the features again does not list a
            // file twice. Names go into the JSON unescaped, so one with a quote or a backslash
            // would break the whole text and is skipped.
            if (addressables.HasKey(list.file) || list.file.find('"') != std::string::npos ||
                list.file.find('\\') != std::string::npos) {
                continue;
            }
            catalog += std::string(first ? "" : ", ") + R"({"key": ")" + list.file + R"(", "path": ")" + list.file +
                       R"(", "type": ")" + ListsLoaderType + R"(", "labels": [")" +
                       Tillora::DailyWordFeature::FeatureTag + R"("]})";
            // Cleared after an entry has been written, not at the top of the loop, so a skipped
            // first list leaves no comma before the next one.
            first = false;
        }
        catalog += "]}";
        try {
            // A rejected catalogue costs the word lists but not the installation: the error is
            // logged and the method returns normally.
            addressables.AddCatalog(catalog);
        } catch (const std::exception& error) {
            if (logger_) {
                logger_->LogWarning("The daily word lists are not listed: {Error}", std::string(error.what()));
            }
        }
    }

    static Tillora::Presentation::DailyWordPopupServices PopupServices(const std::weak_ptr<DailyWordParts>& weak,
                                                                       std::shared_ptr<IClock> clock,
                                                                       std::weak_ptr<PlayGame> game) {
        Tillora::Presentation::DailyWordPopupServices services;
        // The feature is taken as these services are made, while the calendar's state below is
        // asked for at each call.
        if (const auto parts = weak.lock()) {
            services.Feature = parts->feature;
        }
        services.IsCalendarEnabled = [weak] {
            const auto parts = weak.lock();
            return parts && parts->calendar && parts->calendar->IsInitializedAndEnabled();
        };
        services.Fonts = std::make_shared<DailyWordRootFontLock>();
        services.ShowHammerPurchase = [game](std::function<void()> closed) {
            ShowHammerPurchase(game, std::move(closed));
        };
        // One object serves both closures, so the check and the showing work over the same ads
        // lookup.
        const auto interstitials = DailyWordInterstitials(game);
        services.CanShowInterstitial = [interstitials] { return interstitials->CanShowInterstitial("DailyWordClose"); };
        services.ShowInterstitial = [interstitials](std::function<void()> done) {
            (void)DailyWordShowInterstitial(interstitials, std::move(done));
        };
        // Once more for a video: the reward comes only from the video's reward call; `ended` says whether it came.
        services.ShowRewardedVideo = [](std::function<void()> reward, std::function<void(bool rewarded)> ended) {
            // Both callbacks share this flag on the heap, since the method returns before the
            // video ends. A video closed early never calls the reward, so `ended` gets false; the
            // ads' own result argument is ignored.
            auto rewarded = std::make_shared<bool>(false);
            GameRewardedVideoAds().ShowRewardedVideo(
                Tillora::Presentation::DailyWordPopupController::RewardedVideoPlacement,
                Tillora::DailyWordFeature::FeatureTag, Funnel::CreateDefault(),
                [rewarded, reward = std::move(reward)] {
                    *rewarded = true;
                    // The flag is already set at this point, so a video counts as rewarded even
                    // when no reward callback was given.
                    if (reward) {
                        reward();
                    }
                },
                [rewarded, ended = std::move(ended)](bool) {
                    if (ended) {
                        ended(*rewarded);
                    }
                });
        };
        services.TimerText = DailyWordTimerText;
        services.Clock = std::move(clock);
        return services;
    }

    // What the calendar's popups reach of the game: the calendar, the videos (the low-value offer when its
    // campaign takes the video), the store's checks and the reward popup, run at once outside the queues.
    static Tillora::Presentation::DailyWordCalendarScreenServices
    CalendarScreenServices(const std::weak_ptr<DailyWordParts>& weak, std::weak_ptr<PlayGame> game) {
        Tillora::Presentation::DailyWordCalendarScreenServices services;
        if (const auto parts = weak.lock()) {
            services.Calendar = parts->calendar;
        }
        services.TimerText = DailyWordTimerText;
        // Shared by the check and the showing, and kept alive by their closures after this method
        // returns.
        const auto ads = std::make_shared<GameRewardedVideoAds>();
        services.CanShowRewardedVideo = [ads](const std::string& placement) {
            return ads->CanShowRewardedVideo(placement);
        };
        services.ShowRewardedVideo = [ads](const std::string& placement, const std::string& sender,
                                           std::shared_ptr<const Funnel> funnel, std::function<void()> reward) {
            // Without a root the video is run with a null placement collection.
            AM* root = AM::AliveInstance();
            RunRewardedVideoNow(root ? root->GetService<Tillora::PlacementCollection>() : nullptr,
                                {.ads = ads,
                                 .adPlacement = placement,
                                 .sender = sender,
                                 .funnel = funnel ? std::move(funnel) : Funnel::CreateDefault(),
                                 .rewardStep = std::move(reward)});
        };
        services.CanPurchase = [game] {
            Popups::PopupManager* manager = GamePopupManager();
            const auto held = game.lock();
            // The pointer and the game are tested before the call that needs them. The purchase
            // manager is passed as a plain pointer, kept alive by the temporary until the
            // expression ends.
            return manager != nullptr && held && manager->ShowStoreErrorIfCannotPurchase(FoundPurchaseManager().get());
        };
        services.ShowReward = [](const Tillora::SkuBundle& reward, std::shared_ptr<const Funnel> funnel,
                                 std::function<void()> completed) {
            (void)ShowCalendarReward(std::make_shared<Tillora::Presentation::SkuBundleRewardAction>(
                                         reward, nullptr, funnel ? std::move(funnel) : Funnel::CreateDefault(),
                                         std::string(), std::string(), true, 0.0f, 0.0f),
                                     std::move(completed));
        };
        return services;
    }

    // The reward popup outside the queues; `completed` once it has gone, whatever its end.
    static Task<> ShowCalendarReward(std::shared_ptr<Tillora::Presentation::SkuBundleRewardAction> action,
                                     std::function<void()> completed) {
        // The rest of the method must be reached whatever happens in here, because the caller
        // waits for `completed` before going on to the next reward.
        try {
            AM* root = AM::AliveInstance();
            const auto placements = root ? root->GetService<Tillora::PlacementCollection>() : nullptr;
            if (placements) {
                // The action receives a plain pointer. `placements` stays in scope until the wait
                // below has ended, so the collection lives as long as the popup is using it.
                action->SetPlacementCollection(placements.get());
            }
            // The default token means that no cancellation comes from this side.
            co_await action->InvokeAsync(CancellationToken());
        } catch (...) {
            // Cancelled or failed: the reward was granted and saved before; the next one still comes.
        }
        if (completed) {
            completed();
        }
    }

    // The level's buy popup for one hammer bundle at the configured coin price; `closed` when it has gone.
    static void ShowHammerPurchase(const std::weak_ptr<PlayGame>&, std::function<void()> closed) {
        Popups::PopupManager* manager = GamePopupManager();
        AM* root = AM::AliveInstance();
        // Stays empty without a root or a suitable cost provider, and the popup is then given no
        // price.
        std::optional<Tillora::SkuCostInfo> cost;
        if (root) {
            // The cast reaches the concrete provider whose GetCostInfo is called here; it yields
            // null both for a missing service and for one of another type.
            if (const auto costs = std::dynamic_pointer_cast<Tillora::SkuCostProvider>(
                    root->GetService<Tillora::ISkuCostProvider>())) {
                cost = costs->GetCostInfo(Tillora::SkuId::Hammer);
            }
        }
        Lexiweave::HintData hammer(Tillora::SkuId::Hammer, "hammer", "Hammer", std::string(),
                                   "Reveals one letter of the word", std::string());
        // `closed` is copied into the popup's data, not moved, because it is needed again below
        // when the popup does not come up.
        auto inData = std::make_shared<Lexiweave::BuyBoostersByCoinsPopupInData>(hammer.hintIcon, cost, hammer,
                                                                                 std::string(), closed);
        // A missing manager or a refused popup would otherwise leave the caller waiting, so
        // `closed` is called here at once. When the popup is shown, the call is left to it.
        if (manager == nullptr || !manager->Show(Popups::PopupID::booster_buy, inData)) {
            if (closed) {
                closed();
            }
        }
    }

    // The lasting owner of the record: the closures hold it weakly and lock it just while they
    // run.
    std::shared_ptr<DailyWordParts> parts_ = std::make_shared<DailyWordParts>();
    std::shared_ptr<Logging::ILogger> logger_;
};

} // namespace

std::unique_ptr<GameInstaller> MakeDailyWordInstaller() {
    return std::make_unique<DailyWordInstaller>();
}

} // namespace Corvella::App
