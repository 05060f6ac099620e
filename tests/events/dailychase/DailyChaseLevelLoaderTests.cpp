#include "events/dailychase/DailyChaseLevelLoader.h"

#include "backend/http/LoopbackServer.h"
#include "support/BuildPaths.h"
#include "support/ScratchFolder.h"

#include "backend/http/EngineWebRequestUtility.h"
#include "backend/http/HttpClientFactory.h"
#include "features/framework/product/FlowMessages.h"
#include "framework/app/MessengerExtensions.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "framework/core/MainThreadQueue.h"
#include "framework/core/TimerQueue.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using namespace std::chrono_literals;
using ::Corvella::Testing::Gate;
using ::Corvella::Testing::LoopbackServer;
using ::Corvella::Testing::ScratchFolder;

constexpr const char* ChaseTestSalt = "test-salt-00015";
// MD5("0_test-salt-00015") and MD5("chase_1_test-salt-00015"), worked out apart from the program.
constexpr const char* TutorialHash = "4ee90acbb38627164547e02d9b9962ef";
constexpr const char* ChaseOneHash = "297aeb4cdd3f083cb6b82a849e508004";

constexpr const char* OatLevel = R"({"id":"t0","letters":"OAT","rows":1,"cols":3,"ws":[{"w":"OAT","row":0,"col":0}]})";
constexpr const char* TeaLevel = R"({"id":"c1","letters":"TEA","rows":1,"cols":3,"ws":[{"w":"TEA","row":0,"col":0}]})";

// The levels folder under the loopback server, with "{lang}" replaced by the language of the moment.
class ChaseLoaderUrls final : public Features::IUrlResolver {
public:
    ChaseLoaderUrls(const LoopbackServer& server, const std::string& language) : server_(server), language_(language) {}
    std::string Resolve(const std::string& path) const override {
        std::string resolved = path;
        const auto at = resolved.find("{lang}");
        if (at != std::string::npos) {
            resolved.replace(at, 6, language_);
        }
        return server_.Url(resolved);
    }

private:
    const LoopbackServer& server_;
    const std::string& language_;
};

class ChaseMemoryPreferences final : public IDailyChasePreferences {
public:
    std::optional<std::string> GetString(const std::string& key) const override {
        const auto found = values.find(key);
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }
    void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
    void DeleteKey(const std::string& key) override { values.erase(key); }
    std::map<std::string, std::string> values;
};

class DailyChaseLevelLoaderTest : public ::testing::Test {
protected:
    DailyChaseLevelLoaderTest() {
        server_.Routes().Get(R"(/DailyChase/([a-z]+)/([0-9a-f]+)\.json)",
                             [this](const httplib::Request& request, httplib::Response& response) {
                                 Answer answer{200, OatLevel};
                                 bool hold = false;
                                 {
                                     std::lock_guard lock(mutex_);
                                     targets_.push_back(request.path);
                                     if (!answers_.empty()) {
                                         answer = answers_.front();
                                         if (answers_.size() > 1) {
                                             answers_.pop_front();
                                         }
                                     }
                                     hold = !heldHash_.empty() && request.path.find(heldHash_) != std::string::npos;
                                 }
                                 if (hold) {
                                     held_.Enter();
                                     held_.WaitOpen();
                                 }
                                 response.status = answer.status;
                                 response.set_content(answer.body, "application/json");
                             });
        server_.Start();
        http_ = std::make_shared<Http::HttpClientFactory>(logs_.first,
                                                          Http::EngineWebRequestUtility::CreateHttpMessageHandler());
    }
    ~DailyChaseLevelLoaderTest() override {
        held_.Open();
        loader_.reset();
        Settle();
        http_->Dispose();
        server_.Stop();
    }

    struct Answer {
        int status;
        std::string body;
    };
    // The answers in order; the last one repeats.
    void Answers(std::vector<Answer> answers) {
        std::lock_guard lock(mutex_);
        answers_.assign(answers.begin(), answers.end());
    }
    void Hold(const std::string& hash) {
        std::lock_guard lock(mutex_);
        heldHash_ = hash;
    }
    std::vector<std::string> Targets() {
        std::lock_guard lock(mutex_);
        return targets_;
    }

    DailyChaseLevelLoaderOptions Options() {
        DailyChaseLevelLoaderOptions options;
        options.Salt = ChaseTestSalt;
        options.TimerQueue = timers_;
        options.Preferences = preferences_;
        return options;
    }
    std::shared_ptr<DailyChaseLevelLoader> MakeLoader(DailyChaseLevelLoaderOptions options) {
        loader_ =
            DailyChaseLevelLoader::Create(std::make_shared<ChaseLoaderUrls>(server_, language_), http_, messenger_,
                                          logs_.first->CreateLogger("DailyChase"), std::move(options));
        return loader_;
    }
    std::shared_ptr<DailyChaseLevelLoader> MakeLoader() { return MakeLoader(Options()); }

    bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < deadline) {
            main_.Pump();
            if (done()) {
                return true;
            }
            main_.WaitForPending(10ms);
        }
        return done();
    }
    void Settle() {
        for (int i = 0; i < 5; ++i) {
            main_.WaitForPending(20ms);
            main_.Pump();
        }
    }
    bool Downloaded(const DailyChaseLevelLoader& loader) {
        return PumpUntil([&] { return loader.Download().IsCompleted(); });
    }
    // Plays out every wait of the running download until it has ended.
    bool RunOutWaits(const DailyChaseLevelLoader& loader, std::vector<std::chrono::milliseconds>& waits) {
        const auto deadline = std::chrono::steady_clock::now() + 20s;
        while (!loader.Download().IsCompleted() && std::chrono::steady_clock::now() < deadline) {
            main_.Pump();
            if (timers_->PendingCount() > 0) {
                const auto before = timers_->Clock().Monotonic();
                while (timers_->Advance(1s) == 0) {
                }
                waits.push_back(
                    std::chrono::duration_cast<std::chrono::milliseconds>(timers_->Clock().Monotonic() - before));
            } else {
                main_.WaitForPending(5ms);
            }
        }
        return loader.Download().IsCompleted();
    }
    std::size_t LogCount(const std::string& part) const {
        std::size_t count = 0;
        for (const auto& entry : logs_.second->Entries()) {
            count += entry.Message.find(part) != std::string::npos ? 1 : 0;
        }
        return count;
    }
    std::string Lookup(const std::string& name) {
        std::string text = "left over";
        if (!loader_->TryGetDailyChaseLevelJson(name, text)) {
            EXPECT_TRUE(text.empty()) << "no text without a level";
            return "(none)";
        }
        return text;
    }

    MainThreadQueue main_;
    SynchronizationContextScope mainScope_{&main_};
    LoopbackServer server_;
    Gate held_;
    std::mutex mutex_;
    std::deque<Answer> answers_;
    std::vector<std::string> targets_;
    std::string heldHash_;
    std::string language_ = "en";
    std::pair<std::shared_ptr<Logging::LoggerFactory>, std::shared_ptr<Logging::RecordingLoggerTarget>> logs_ =
        Logging::RecordingLoggerTarget::CreateFactory();
    std::shared_ptr<Http::HttpClientFactory> http_;
    std::shared_ptr<ManualTimerQueue> timers_ = std::make_shared<ManualTimerQueue>();
    std::shared_ptr<ChaseMemoryPreferences> preferences_ = std::make_shared<ChaseMemoryPreferences>();
    std::shared_ptr<IMessenger> messenger_ = std::make_shared<StrongReferenceMessenger>();
    std::shared_ptr<DailyChaseLevelLoader> loader_;
};

TEST_F(DailyChaseLevelLoaderTest, TheLevelIsFetchedUnderItsHashedNameAndKeptInMemoryAndPreferences) {
    EXPECT_EQ(DailyChaseLevelLoader::GetLevelNameHash("0", ChaseTestSalt), TutorialHash);
    EXPECT_EQ(DailyChaseLevelLoader::GetLevelNameHash("chase_1", ChaseTestSalt), ChaseOneHash);
    auto loader = MakeLoader();
    loader->PreloadDailyChaseLevel("0");
    ASSERT_TRUE(Downloaded(*loader));
    EXPECT_EQ(Targets(), std::vector<std::string>{std::string("/DailyChase/en/") + TutorialHash + ".json"});
    EXPECT_EQ(Lookup("0"), OatLevel);
    EXPECT_EQ(preferences_->values[DailyChaseLevelLoader::LevelKey], OatLevel);
    EXPECT_EQ(preferences_->values[DailyChaseLevelLoader::LevelNameKey], TutorialHash);
}

TEST_F(DailyChaseLevelLoaderTest, FailedRequestsAreRetriedAfterWaitsInSecondsOnTheInjectedClock) {
    Answers({{503, ""}, {503, ""}, {200, TeaLevel}});
    auto loader = MakeLoader();
    loader->PreloadDailyChaseLevel("chase_1");
    ASSERT_TRUE(PumpUntil([&] { return timers_->PendingCount() == 1; }));
    EXPECT_EQ(Targets().size(), 1u);
    timers_->Advance(999ms);
    Settle();
    EXPECT_EQ(Targets().size(), 1u) << "the first wait is a second, not a millisecond";
    timers_->Advance(1ms);
    ASSERT_TRUE(PumpUntil([&] { return Targets().size() == 2 && timers_->PendingCount() == 1; }));
    timers_->Advance(1999ms);
    Settle();
    EXPECT_EQ(Targets().size(), 2u) << "the second wait is two seconds";
    timers_->Advance(1ms);
    ASSERT_TRUE(Downloaded(*loader));
    EXPECT_EQ(Targets().size(), 3u);
    EXPECT_EQ(Lookup("chase_1"), TeaLevel);
}

TEST_F(DailyChaseLevelLoaderTest, ElevenFailedAttemptsLogTheFailureAndStoreNothing) {
    Answers({{503, ""}});
    auto loader = MakeLoader();
    loader->PreloadDailyChaseLevel("chase_1");
    std::vector<std::chrono::milliseconds> waits;
    ASSERT_TRUE(RunOutWaits(*loader, waits));
    EXPECT_EQ(Targets().size(), 11u);
    const std::vector<std::chrono::milliseconds> expected{1s, 2s, 4s, 8s, 16s, 32s, 32s, 32s, 32s, 32s};
    EXPECT_EQ(waits, expected);
    EXPECT_EQ(LogCount("[DailyChaseLevelLoader] Failed to download level json: "), 1u);
    EXPECT_TRUE(preferences_->values.empty());
    EXPECT_EQ(Lookup("chase_1"), "(none)");
}

TEST_F(DailyChaseLevelLoaderTest, ANewPreloadCancelsTheHeldDownload) {
    Hold(TutorialHash);
    Answers({{200, TeaLevel}});
    auto loader = MakeLoader();
    loader->PreloadDailyChaseLevel("0");
    ASSERT_TRUE(held_.WaitEntered());
    const Task<> first = loader->Download();
    loader->PreloadDailyChaseLevel("chase_1");
    ASSERT_TRUE(PumpUntil([&] { return first.IsCompleted(); })) << "the held download ends at the new preload";
    ASSERT_TRUE(Downloaded(*loader));
    held_.Open();
    Settle();
    EXPECT_EQ(LogCount("Failed to download level json"), 1u) << "the cancelled one";
    EXPECT_EQ(Lookup("chase_1"), TeaLevel);
    EXPECT_EQ(Lookup("0"), "(none)");
    EXPECT_EQ(preferences_->values[DailyChaseLevelLoader::LevelNameKey], ChaseOneHash);
}

TEST_F(DailyChaseLevelLoaderTest, ALoaderGoneWhileItsDownloadIsHeldEndsItAndStoresNothing) {
    Hold(TutorialHash);
    auto loader = MakeLoader();
    loader->PreloadDailyChaseLevel("0");
    ASSERT_TRUE(held_.WaitEntered());
    const Task<> download = loader->Download();
    const std::weak_ptr<DailyChaseLevelLoader> gone = loader;
    loader.reset();
    loader_.reset();
    EXPECT_TRUE(gone.expired()) << "the running download holds its loader";
    ASSERT_TRUE(PumpUntil([&] { return download.IsCompleted(); })) << "cancelled as its loader went";
    held_.Open();
    Settle();
    EXPECT_TRUE(preferences_->values.empty());
}

TEST_F(DailyChaseLevelLoaderTest, LookupsAnswerTheSameFileFromMemoryOrFromPreferencesAfterARestart) {
    auto loader = MakeLoader();
    loader->PreloadDailyChaseLevel("0");
    ASSERT_TRUE(Downloaded(*loader));
    EXPECT_EQ(Lookup("0"), OatLevel);
    EXPECT_EQ(Lookup("chase_1"), "(none)");

    // A new run: nothing in memory, the stored file of the same name answers.
    MakeLoader();
    EXPECT_EQ(Lookup("0"), OatLevel);
    EXPECT_EQ(Lookup("chase_1"), "(none)");

    // A stored text that no longer reads is deleted.
    preferences_->values[DailyChaseLevelLoader::LevelKey] = "{\"letters\":";
    MakeLoader();
    EXPECT_EQ(Lookup("0"), "(none)");
    EXPECT_TRUE(preferences_->values.empty());
}

TEST_F(DailyChaseLevelLoaderTest, WhileTheNextFileDownloadsTheFileBeforeNeverAnswersForIt) {
    auto loader = MakeLoader();
    loader->PreloadDailyChaseLevel("0");
    ASSERT_TRUE(Downloaded(*loader));
    Hold(ChaseOneHash);
    Answers({{200, TeaLevel}});
    loader->PreloadDailyChaseLevel("chase_1");
    ASSERT_TRUE(held_.WaitEntered());
    EXPECT_EQ(Lookup("chase_1"), "(none)") << "the tutorial's text is not chase_1";
    EXPECT_EQ(Lookup("0"), OatLevel) << "the stored file before still answers for itself";
    held_.Open();
    ASSERT_TRUE(Downloaded(*loader));
    EXPECT_EQ(Lookup("chase_1"), TeaLevel);
    EXPECT_EQ(Lookup("0"), "(none)") << "replaced in the preferences";
}

TEST_F(DailyChaseLevelLoaderTest, ALanguageChangeDeletesTheLevelAndFetchesItUnderTheNewLanguage) {
    auto loader = MakeLoader();
    loader->PreloadDailyChaseLevel("0");
    ASSERT_TRUE(Downloaded(*loader));
    Hold(TutorialHash);
    language_ = "fr";
    LanguageChangedMessage changed("fr");
    MessengerExtensions::Send(*messenger_, changed);
    EXPECT_TRUE(preferences_->values.empty()) << "deleted at once";
    EXPECT_EQ(Lookup("0"), "(none)");
    ASSERT_TRUE(held_.WaitEntered());
    held_.Open();
    ASSERT_TRUE(Downloaded(*loader));
    EXPECT_EQ(Targets().back(), std::string("/DailyChase/fr/") + TutorialHash + ".json");
    EXPECT_EQ(Lookup("0"), OatLevel);
}

TEST_F(DailyChaseLevelLoaderTest, BodiesThatAreTooLargeOrNoLevelAreNotKept) {
    std::string large = R"({"id":"big","letters":"OAT","rows":1,"cols":3,"ws":[{"w":"OAT","row":0,"col":0}],"pad":")";
    large.append(256 * 1024, 'x');
    large += "\"}";
    struct Case {
        const char* name;
        std::string body;
    };
    for (const Case& c :
         {Case{"over 256 KiB", large}, Case{"an object of another kind", R"({"hello":1})"},
          Case{"not JSON", "<html>busy</html>"}, Case{"a level without words", R"({"letters":"OAT"})"}}) {
        SCOPED_TRACE(c.name);
        preferences_->values.clear();
        Answers({{200, c.body}});
        DailyChaseLevelLoaderOptions options = Options();
        options.RetryCount = 0;
        auto loader = MakeLoader(options);
        const std::size_t before = LogCount("Failed to download level json");
        loader->PreloadDailyChaseLevel("chase_1");
        ASSERT_TRUE(Downloaded(*loader));
        EXPECT_EQ(LogCount("Failed to download level json"), before + 1);
        EXPECT_TRUE(preferences_->values.empty());
        EXPECT_EQ(Lookup("chase_1"), "(none)");
    }
}

TEST_F(DailyChaseLevelLoaderTest, WithTheServerDownTheBuiltInFileAnswersUntilADownloadSucceeds) {
    ScratchFolder folder;
    std::ofstream(folder.Path() / "0.json") << TeaLevel;
    server_.Stop();
    DailyChaseLevelLoaderOptions options = Options();
    options.RetryCount = 0;
    options.BuiltInFolder = folder.Path();
    auto loader = MakeLoader(options);
    loader->PreloadDailyChaseLevel("0");
    EXPECT_EQ(Lookup("0"), TeaLevel) << "while the download runs";
    ASSERT_TRUE(Downloaded(*loader));
    EXPECT_EQ(LogCount("Failed to download level json"), 1u);
    EXPECT_EQ(Lookup("0"), TeaLevel);
    EXPECT_EQ(Lookup("chase_1"), "(none)") << "no built-in file of that name";
    EXPECT_EQ(Lookup("../0"), "(none)") << "names never leave the folder";
    EXPECT_EQ(LogCount("the built-in one answers"), 1u) << "logged once";
    EXPECT_TRUE(preferences_->values.empty()) << "the built-in file is not stored";
}

TEST_F(DailyChaseLevelLoaderTest, ADownloadedFileWinsOverTheBuiltInOne) {
    ScratchFolder folder;
    std::ofstream(folder.Path() / "0.json") << TeaLevel;
    DailyChaseLevelLoaderOptions options = Options();
    options.BuiltInFolder = folder.Path();
    auto loader = MakeLoader(options);
    loader->PreloadDailyChaseLevel("0");
    ASSERT_TRUE(Downloaded(*loader));
    EXPECT_EQ(Lookup("0"), OatLevel);
}

TEST_F(DailyChaseLevelLoaderTest, TheBuiltInLevelsAreLevelRecordsOfSevenWordsEach) {
    for (const char* name : {"0", "chase_1"}) {
        SCOPED_TRACE(name);
        std::ifstream file(std::string(TILLORA_RESOURCES_DIR) + "/dailychase/en/" + name + ".json");
        std::ostringstream text;
        text << file.rdbuf();
        EXPECT_TRUE(DailyChaseLevelLoader::IsLevelRecord(text.str()));
        EXPECT_EQ(text.str().find("\"ws\":"), text.str().rfind("\"ws\":"));
    }
    DailyChaseLevelLoaderOptions options = Options();
    options.BuiltInFolder = std::string(TILLORA_RESOURCES_DIR) + "/dailychase/en";
    auto loader = MakeLoader(options);
    EXPECT_NE(Lookup("0").find("\"oat\""), std::string::npos) << "the tutorial's word";
    EXPECT_NE(Lookup("chase_1"), "(none)");
}

} // namespace
} // namespace Corvella::Tillora
