/*
 * Drives the share service against a sheet that stores each request with its callback, so a test
 * decides when and how the sheet answers. A share call first puts a request in the sheet; the test
 * inspects it, calls the stored callback, and then looks at the returned task and the log. Tasks
 * are checked without pumping, because the answer completes them inside the callback. The log
 * matters as much as the task: a share that was not made differs from a made one only by its
 * logged line.
 */
#include "account/ShareService.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Exceptions.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "player/state/PlayerTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

// Keeps every request and its answer callback until the test answers.
class RecordingShareSheet final : public IShareSheet {
public:
    // Both lists grow together, so an answer has the same index as its request, and the back of
    // each belongs to the latest share.
    void Open(ShareSheetRequest request, Completed completed) override {
        requests.push_back(std::move(request));
        answers.push_back(std::move(completed));
    }
    std::vector<ShareSheetRequest> requests;
    std::vector<Completed> answers;
};

class ShareServiceTest : public ::testing::Test {
protected:
    ShareServiceTest() {
        auto [factory, recorded] = Logging::RecordingLoggerTarget::CreateFactory();
        loggers = factory;
        log = recorded;
        // Built in the body because it needs the logger factory assigned just above; the player
        // and the sheet already exist through their member initializers.
        service = std::make_shared<ShareService>(player, sheet, loggers->CreateLogger(ShareService::TagName));
    }

    std::shared_ptr<Player2> player = Testing::MakeTestPlayer(std::make_shared<ManualClock>(Testing::TestNow()));
    std::shared_ptr<RecordingShareSheet> sheet = std::make_shared<RecordingShareSheet>();
    std::shared_ptr<Logging::ILoggerFactory> loggers;
    std::shared_ptr<Logging::RecordingLoggerTarget> log;
    std::shared_ptr<ShareService> service;
};

TEST_F(ShareServiceTest, TheRequestCarriesOnlyWhatIsGivenWithTheUserIdInPlaceOfEveryPlaceholder) {
    struct Case {
        std::optional<std::string> subject;
        std::string text;
        bool image;
        std::optional<std::string> sheetSubject;
        std::optional<std::string> sheetText;
    };
    const std::string uid = player->UserId();
    // With an empty id, a service that merely dropped the placeholders would give the same texts
    // as one that replaces them.
    ASSERT_FALSE(uid.empty());
    // An empty subject and a missing one both reach the sheet as no subject, and an empty text
    // becomes no text. The last row has two placeholders side by side, so the search has to go on
    // directly after a replacement.
    const Case cases[] = {
        {"Tillora", "my id {uid}, again {uid}", true, "Tillora", "my id " + uid + ", again " + uid},
        {std::string(), "no placeholder", false, std::nullopt, "no placeholder"},
        {std::nullopt, "", false, std::nullopt, std::nullopt},
        {"s", "{uid}{uid}", false, "s", uid + uid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto image = c.image ? Engine::Texture2D::Create(2, 2, Engine::TextureFormat::RGBA32, false) : nullptr;
        const Task<> task = service->ShareAsync(c.subject, c.text, image, {});
        ASSERT_FALSE(sheet->requests.empty());
        const ShareSheetRequest& request = sheet->requests.back();
        EXPECT_EQ(request.Subject, c.sheetSubject);
        EXPECT_EQ(request.Text, c.sheetText);
        EXPECT_EQ(request.Image, image);
        EXPECT_EQ(request.ImageFileName, c.image ? "Image.png" : "");
        // The task may finish only through the callback called on the next line; one that finished
        // earlier would report a share the user has not made yet.
        EXPECT_FALSE(task.IsCompleted()) << "waits for the sheet";
        sheet->answers.back()(ShareResult::Shared, "mail");
        EXPECT_TRUE(task.IsCompletedSuccessfully());
    }
    // Read after the loop, so this is the line of the last row. The target is the second argument
    // of the answer.
    EXPECT_EQ(log->Messages().back(), "[Share] Share completed (target=mail)");
}

TEST_F(ShareServiceTest, AShareNotMadeIsAWarningAndStillCompletesTheTask) {
    // Neither result is an error to the caller: the task ends successfully and only the warning
    // tells them apart by name.
    for (const ShareResult result : {ShareResult::NotShared, ShareResult::Unknown}) {
        const Task<> task = service->ShareEmailAsync("", "subject", "text", {});
        EXPECT_EQ(sheet->requests.back().Image, nullptr);
        sheet->answers.back()(result, "");
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        const auto entry = log->Entries().back();
        EXPECT_EQ(entry.Level, Logging::LogLevel::Warning);
        EXPECT_EQ(entry.Message,
                  std::string("[Share] Share failed with result ") + ShareResultName(result) + " (target=)");
    }
}

TEST_F(ShareServiceTest, CancellingBeforeTheAnswerCancelsTheTaskAndTheLateAnswerIsIgnored) {
    CancellationTokenSource source;
    const Task<> task = service->ShareAsync(std::nullopt, "text", nullptr, source.Token());
    source.Cancel();
    EXPECT_TRUE(task.IsCanceled());
    // Counted after the cancellation, so anything that cancelling itself may log is not taken for
    // a line of the late answer.
    const std::size_t lines = log->Count();
    sheet->answers.back()(ShareResult::Shared, "mail");
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(log->Count(), lines) << "no line for the ignored answer";

    CancellationTokenSource already;
    already.Cancel();
    // Here the token is cancelled before the call, so the returned task has to be cancelled from
    // the start.
    EXPECT_TRUE(service->ShareAsync(std::nullopt, "text", nullptr, already.Token()).IsCanceled());
}

TEST_F(ShareServiceTest, TheStandInSheetAnswersNotSharedAndAMissingPlayerIsRefused) {
    auto standIn = std::make_shared<ShareService>(player, std::make_shared<StandInShareSheet>(nullptr),
                                                  loggers->CreateLogger(ShareService::TagName));
    // This sheet answers during the call, so the task is already complete on return and there is
    // no callback to fire.
    EXPECT_TRUE(standIn->ShareAsync("s", "t", nullptr, {}).IsCompletedSuccessfully());
    EXPECT_EQ(log->Entries().back().Level, Logging::LogLevel::Warning);
    try {
        ShareService refused(nullptr, sheet, loggers->CreateLogger(ShareService::TagName));
        FAIL() << "a missing player is refused";
    } catch (const ArgumentNullException& error) {
        EXPECT_NE(error.Message().find("player"), std::string::npos);
    }
}

} // namespace
} // namespace Corvella::Tillora
