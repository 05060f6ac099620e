// The localization manager: initialization, culture switches, fallback, busy rules and announcements; the
// text records and the shared provider.

#include "LocalizationTestSupport.h"

#include "backend/data/ResourcesDataProvider.h"
#include "backend/localization/DataLocalizationManager.h"
#include "backend/localization/LanguageAssetCollection.h"
#include "backend/localization/LocalizationDto.h"
#include "backend/localization/LocalizationExtensions.h"
#include "backend/localization/LocalizationProvider.h"
#include "backend/localization/LocalizedTextDto.h"
#include "framework/core/MainThreadQueue.h"
#include "framework/core/TaskUtilities.h"
#include "framework/json/FieldBasedJson.h"
#include "platform/engine/EngineTestSupport.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

namespace Corvella::Localization {
namespace {

using Globalization::Culture;
using Testing::TableManager;

// Turns a failed look-up into a visible word, so one comparison covers both outcomes and an empty
// text stays different from a missing one.
std::string TextOf(const ILocalizationProvider& provider, std::string_view key) {
    std::string value;
    return provider.TryGetString(key, value) ? value : "(none)";
}

// Result() rethrows the task's failure, and its message is returned. A task that succeeds gives a
// fixed text which matches none of the expected messages.
std::string FailureOf(const Task<>& task) {
    try {
        task.Result();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no failure";
}

// The default language has two texts and the others only a greeting, so farewell can be answered
// by the fallback alone. The tables exist before a test initializes the manager, and each
// announcement of a change is counted.
class LocalizationManagerTest : public ::testing::Test {
protected:
    LocalizationManagerTest() {
        manager->tables["en"] = {{"greeting", "Hello"}, {"farewell", "Goodbye"}};
        manager->tables["he"] = {{"greeting", "שלום"}};
        manager->tables["fr"] = {{"greeting", "Bonjour"}};
        changes = manager->Changed().Subscribe([this] { ++announced; });
    }
    // The shared provider is static; without the reset, the next test that sets one would be
    // refused.
    ~LocalizationManagerTest() override { LocalizationProvider::ResetShared(); }

    std::shared_ptr<TableManager> manager = TableManager::Create();
    int announced = 0;
    // Declared last and so destroyed first, while the counter and the manager it refers to still
    // exist.
    EventSubscription changes;
};

TEST_F(LocalizationManagerTest, BeforeInitializationNothingIsFoundAndInitializingLoadsTheDefaultLanguage) {
    EXPECT_TRUE(manager->Culture()->IsInvariant());
    EXPECT_EQ(TextOf(*manager, "greeting"), "(none)");
    manager->InitializeAsync({}).Result();
    EXPECT_TRUE(manager->IsInitialized());
    EXPECT_EQ(manager->Culture(), Culture::Get("en"));
    EXPECT_EQ(TextOf(*manager, "greeting"), "Hello");
    // An empty key counts as not found, even after initialization.
    EXPECT_EQ(TextOf(*manager, ""), "(none)");
    EXPECT_EQ(announced, 1);
    // Again: fetched again, and announced although the culture stays.
    manager->InitializeAsync({}).Result();
    // Initializing twice fetches twice. This differs from SetCultureAsync, which does nothing for
    // the culture already in use.
    EXPECT_EQ(manager->fetched, (std::vector<std::string>{"en", "en"}));
    EXPECT_EQ(announced, 2);
}

TEST_F(LocalizationManagerTest, ASelectedLanguageFallsBackToTheDefaultOneKeyByKey) {
    manager->InitializeAsync({}).Result();
    EXPECT_TRUE(manager->SetCultureAsync("he", {}).Result());
    EXPECT_EQ(TextOf(*manager, "greeting"), "שלום");
    // The Hebrew table has no farewell, so the English one answers for this key, while greeting
    // above came from Hebrew.
    EXPECT_EQ(TextOf(*manager, "farewell"), "Goodbye");
    EXPECT_EQ(TextOf(*manager, "missing"), "(none)");
    // When neither table has the key, the key itself becomes the text.
    EXPECT_EQ(LocalizationExtensions::Localized(manager.get(), "missing"), "missing");
    EXPECT_EQ(announced, 2);

    // Back to the default: nothing fetched, the selected texts are dropped.
    EXPECT_TRUE(manager->SetCultureAsync("EN", {}).Result());
    // The default texts were kept from initialization, so the way back needs no third fetch. The
    // code was given as EN, so case does not matter.
    EXPECT_EQ(manager->fetched, (std::vector<std::string>{"en", "he"}));
    EXPECT_EQ(TextOf(*manager, "greeting"), "Hello");
    EXPECT_EQ(announced, 3);
    // False means that nothing changed, which is why the count of announcements stays at 3.
    EXPECT_FALSE(manager->SetCultureAsync("en", {}).Result()) << "already current";
    EXPECT_EQ(announced, 3);
}

TEST_F(LocalizationManagerTest, OneSwitchRunsAtATimeButSwitchingToTheCurrentCultureAnswersAtOnce) {
    manager->InitializeAsync({}).Result();
    // From here a fetch stays open until Release, which leaves the first switch unfinished while
    // the others are tried.
    manager->hold = true;
    const Task<bool> toHebrew = manager->SetCultureAsync("he", {});
    EXPECT_FALSE(toHebrew.IsCompleted());
    // Refused through the returned task and not by a throw from the call, so the failure can be
    // read from it below.
    const Task<bool> toFrench = manager->SetCultureAsync("fr", {});
    EXPECT_EQ(FailureOf(toFrench), "The service is busy.");
    // English is still current because the Hebrew fetch has not ended. The test for the current
    // culture has to come before the busy test, or this call would fail like the French one.
    const Task<bool> toCurrent = manager->SetCultureAsync("en", {});
    ASSERT_TRUE(toCurrent.IsCompleted());
    EXPECT_FALSE(toCurrent.Result());
    // Until the fetch ends the old language stays in use.
    EXPECT_EQ(TextOf(*manager, "greeting"), "Hello");
    manager->Release();
    EXPECT_TRUE(toHebrew.Result());
    EXPECT_EQ(manager->Culture(), Culture::Get("he"));
    // Fetches end at once again, so the last switch can finish without another Release.
    manager->hold = false;
    EXPECT_TRUE(manager->SetCultureAsync("fr", {}).Result()) << "free again";
}

TEST_F(LocalizationManagerTest, AFailedSwitchChangesNothingAndFreesTheService) {
    manager->InitializeAsync({}).Result();
    const int before = announced;
    // Affects the next fetch only; the Hebrew switch at the end of this part succeeds with no
    // further change.
    manager->failNext = std::make_exception_ptr(IOException("no table"));
    EXPECT_EQ(FailureOf(manager->SetCultureAsync("he", {})), "no table");
    EXPECT_EQ(manager->Culture(), Culture::Get("en"));
    EXPECT_EQ(announced, before);
    // A code that is no known culture is an argument error, a different failure from a fetch that
    // goes wrong.
    EXPECT_THROW(manager->SetCultureAsync("klingon", {}).Result(), ArgumentException);
    // Succeeds after two failures of different kinds, so neither of them left the service marked
    // as busy.
    EXPECT_TRUE(manager->SetCultureAsync("he", {}).Result());

    // A new manager is needed, because the first one is already initialized. A failed first load
    // leaves no culture selected, not even the default.
    auto fresh = TableManager::Create();
    fresh->failNext = std::make_exception_ptr(IOException("offline"));
    EXPECT_EQ(FailureOf(fresh->InitializeAsync({})), "offline");
    EXPECT_FALSE(fresh->IsInitialized());
    EXPECT_TRUE(fresh->Culture()->IsInvariant());
}

TEST_F(LocalizationManagerTest, ChangesAreAnnouncedOnTheManagersContext) {
    MainThreadQueue main;
    // A manager of its own, since the fixture's is created without a context.
    auto onMain = TableManager::Create("en", &main);
    int seen = 0;
    auto subscription = onMain->Changed().Subscribe([&] { ++seen; });
    onMain->InitializeAsync({}).Result();
    EXPECT_EQ(seen, 0) << "posted, not raised from here";
    // The announcement waits in the queue until it is pumped, so it runs on the thread that pumps,
    // whichever thread changed the culture.
    main.Pump();
    EXPECT_EQ(seen, 1);
    {
        // Already on that context: raised at once.
        SynchronizationContextScope scope(&main);
        // No pump follows: the manager sees that its context is the current one and raises the
        // event before the call returns.
        onMain->SetCultureAsync("he", {}).Result();
        EXPECT_EQ(seen, 2);
    }
}

TEST_F(LocalizationManagerTest, TheSharedProviderIsSetOnce) {
    // Refusing null leaves the place free, so the manager can still be set on the next line.
    EXPECT_THROW(LocalizationProvider::SetShared(nullptr), ArgumentNullException);
    LocalizationProvider::SetShared(manager);
    try {
        // Even a different provider is refused; only ResetShared makes room for another.
        LocalizationProvider::SetShared(TableManager::Create());
        FAIL();
    } catch (const InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Localization provider is already set.");
    }
    manager->InitializeAsync({}).Result();
    EXPECT_EQ(LocalizationExtensions::Localized("greeting"), "Hello");
    // A missing text gives the key, or the fallback when the caller passes one, as on the next
    // line.
    EXPECT_EQ(LocalizationExtensions::Localized("nope"), "nope");
    EXPECT_EQ(LocalizationExtensions::Localized("nope", "Fallback"), "Fallback");
    LocalizationProvider::ResetShared();
    // With no provider set the fallback is used and nothing is thrown, so texts can be asked for
    // before localization is set up.
    EXPECT_EQ(LocalizationExtensions::Localized("greeting", "Hi"), "Hi");
}

TEST(LocalizationDto, TheTablePairsEntriesInOrderAndSkipsEmptyKeys) {
    // Read from the left: a takes 1, the empty string is skipped alone, b takes 2, the second a
    // with 3 is ignored, null is skipped, c takes 4, and d has nothing after it. Fixed pairs would
    // have joined the empty string to b and 2 to a.
    const auto dto = Json::FieldBased::FromJson<LocalizationDto>(
        R"({"l": "EN", "lt": ["a", "1", "", "b", "2", "a", "3", null, "c", "4", "d"]})");
    // The table's language is written EN and en is expected: the two match as cultures, not as
    // strings.
    const auto texts = dto.ToDictionary(Culture::Get("en"));
    EXPECT_EQ(texts->Culture(), Culture::Get("en"));
    EXPECT_EQ(TextOf(*texts, "a"), "1") << "the first text wins";
    EXPECT_EQ(TextOf(*texts, "b"), "2") << "the empty entry shifted the pairing";
    EXPECT_EQ(TextOf(*texts, "c"), "4");
    EXPECT_EQ(TextOf(*texts, "d"), "(none)") << "a key without text is dropped";
    EXPECT_EQ(texts->Count(), 3u);

    try {
        (void)dto.ToDictionary(Culture::Get("he"));
        // Reached only when the wrong language was accepted. The message checked below quotes the
        // table's own spelling, EN, beside the expected code.
        FAIL();
    } catch (const InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Invalid language 'EN' ('he' expected).");
    }
    const auto noTable = Json::FieldBased::FromJson<LocalizationDto>(R"({"l": "fr"})");
    // With no expected culture, the language named in the data is taken. Without that either, as
    // in the empty record below, the result is invariant.
    EXPECT_EQ(noTable.ToDictionary(nullptr)->Culture(), Culture::Get("fr"));
    EXPECT_TRUE(noTable.LocalizationTable().empty());
    EXPECT_TRUE(LocalizationDto{}.ToDictionary(nullptr)->Culture()->IsInvariant());
    const auto nullText = Json::FieldBased::FromJson<LocalizationDto>(R"({"l": "en", "lt": ["a", null]})");
    // Null in the place of a text is an error, while null in the place of a key, as in the first
    // table, is skipped.
    EXPECT_THROW((void)nullText.ToDictionary(nullptr), InvalidDataException);

    const auto text = Json::FieldBased::FromJson<LocalizedTextDto>(R"({"s": "Win!", "sl": "promo.win"})");
    EXPECT_EQ(text.Text(), "Win!");
    EXPECT_EQ(text.LocalizationKey(), "promo.win");
}

// Uses the engine's runtime and the texts shipped with the program in place of the small tables
// above.
class ShippedLocalizationTest : public Engine::Testing::EngineTest {
protected:
    ~ShippedLocalizationTest() override { LocalizationProvider::ResetShared(); }
};

TEST_F(ShippedLocalizationTest, TheBuiltInEnglishAndHebrewTextsLoadAndHebrewFallsBackToEnglish) {
    auto resources = std::make_shared<const Engine::ResourceStore>(TILLORA_RESOURCES_DIR);
    auto data = std::make_shared<Data::ResourcesDataProvider>(Logging::NullLogger::Instance(), nullptr, resources);
    // The last argument makes the new manager the shared provider, as the next check shows. That
    // is why this fixture too resets it at the end.
    auto manager =
        DataLocalizationManager::Create(Logging::NullLogger::Instance(), data, Culture::Get("en"), nullptr, true);
    EXPECT_EQ(LocalizationProvider::Shared(), manager);
    // Pumps the runtime's main context while it waits, where the table tests above simply read
    // Result().
    RunUntilComplete(manager->InitializeAsync({}), runtime->MainThreadContext());
    EXPECT_EQ(TextOf(*manager, "message.popup.sorry"), "Sorry!");
    EXPECT_TRUE(RunUntilComplete(manager->SetCultureAsync("he", {}), runtime->MainThreadContext()));
    EXPECT_TRUE(manager->Culture()->IsRightToLeft());
    EXPECT_EQ(TextOf(*manager, "message.popup.sorry"), "מצטערים!");
    EXPECT_EQ(TextOf(*manager, "TimeAbbreviation_d"), "d");
    // A language without shipped texts fails the switch and keeps Hebrew.
    EXPECT_THROW(RunUntilComplete(manager->SetCultureAsync("fr", {}), runtime->MainThreadContext()),
                 InvalidDataException);
    // The failed switch leaves the language that was in use, not the default one.
    EXPECT_EQ(manager->Culture(), Culture::Get("he"));
}

TEST(LanguageAssetCollection, CodesMatchIgnoringCaseAndMissingIconsGiveTheDefault) {
    auto english = std::make_shared<const LanguageAsset>("en", "English", "flag_en");
    // The code is in upper case and the icon is empty, for the checks of case and of the default
    // icon below.
    auto hebrew = std::make_shared<const LanguageAsset>("HE", "עברית", "");
    auto replacement = std::make_shared<const LanguageAsset>("en", "English (US)", "flag_us");
    // Four items go in and two remain: the null is skipped and the second en takes the place of
    // the first.
    const auto collection = Engine::ScriptableObject::CreateInstance<LanguageAssetCollection>(
        "flag_default", std::vector<std::shared_ptr<const LanguageAsset>>{english, nullptr, hebrew, replacement});
    EXPECT_EQ(collection->Count(), 2u);
    // The replaced entry keeps its position at the front, and each key keeps the spelling it was
    // given, although look-ups ignore case.
    EXPECT_EQ(collection->Keys(), (std::vector<std::string>{"en", "HE"}));
    EXPECT_EQ((*collection)["EN"].LanguageName(), "English (US)") << "a later asset replaces an earlier one";
    EXPECT_TRUE(collection->ContainsKey("he"));
    EXPECT_EQ(collection->GetSprite("En"), "flag_us");
    EXPECT_EQ(collection->GetSprite("he"), "flag_default") << "no icon";
    EXPECT_EQ(collection->GetSprite("fr"), "flag_default");
    EXPECT_EQ(collection->GetSprite(""), "flag_default");
    // The index operator throws for an unknown code, while GetSprite above answers the same code
    // with the default icon.
    EXPECT_THROW((void)(*collection)["fr"], KeyNotFoundException);
}

} // namespace
} // namespace Corvella::Localization
