/*
 * Tests FileLoggerTarget, which queues entries from any calling thread and has its own writer
 * thread format them and write them to current.log. StartRun wires a target, a factory with a
 * fixed clock and a logger, so whole lines can be compared. As writing happens later, tests call
 * Flush or Close before they read the result; Dispose instead drops what is still queued. For
 * stalls and errors a ScriptedWriter takes the place of the file writer and is steered through a
 * Script shared with the test. Balances of LoggerMessage::OutstandingCount show that entries go
 * back to the pool on the failure paths too.
 */
#include "LogTestSupport.h"

#include "framework/logging/FileLoggerTarget.h"
#include "framework/logging/LoggerFactoryBuilder.h"
#include "framework/logging/SimpleTextFormatter.h"
#include "framework/logging/TempReadonlyStream.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <regex>
#include <set>
#include <thread>

namespace Corvella::Logging {
namespace {

using Testing::ReadAll;
using Testing::TempFolder;

// The UTF-8 byte order mark. It opens the files made by the default writer, but it is not part of
// what a ScriptedWriter receives.
const std::string Bom = "\xEF\xBB\xBF";

std::shared_ptr<SimpleTextFormatter> Formatter() {
    return std::make_shared<SimpleTextFormatter>();
}

// Target is kept beside the factory because the tests need its own calls, such as Flush,
// DroppedCount and the readers.
struct Run {
    std::shared_ptr<FileLoggerTarget> Target;
    std::shared_ptr<LoggerFactory> Factory;
    std::shared_ptr<ILogger> Logger;
};

// When reported is given, the error handler keeps the bare pointer, so the vector must outlive the
// target. Errors can be added on the writer thread, so tests read it after a Flush.
Run StartRun(const std::filesystem::path& folder, std::vector<std::string>* reported = nullptr,
             FileLoggerTargetOptions options = {}) {
    LogExceptionHandler handler;
    if (reported) {
        handler = [reported](const std::exception_ptr& e) { reported->push_back(ExceptionMessage(e)); };
    }
    auto target = std::make_shared<FileLoggerTarget>(folder, LogLevel::Trace, Formatter(), handler, std::move(options));
    auto factory = LoggerFactoryBuilder()
                       .AddTarget(target)
                       .SetMinLogLevel(LogLevel::Trace)
                       .SetClock(std::make_shared<ManualClock>(Testing::SampleTime()))
                       .Build();
    return {target, factory, factory->CreateLogger("App")};
}

TEST(FileLoggerTarget, FirstStartWritesOnlyCurrentLogWithAByteOrderMark) {
    TempFolder folder;
    auto run = StartRun(folder.Path());
    run.Logger->LogInformation("hello {Who}", "world");
    ASSERT_TRUE(run.Target->Flush());

    EXPECT_EQ(ReadAll(folder.Path() / "current.log"), Bom + "[12:34:56.7891][I][App] hello world\n");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "previous.log"));
    // Without an earlier run there is no previous log, and the reader then yields the text "n/a"
    // instead of a null stream or an error.
    EXPECT_EQ(ReadAll(*run.Target->GetPreviousLogForRead()), "n/a");
    run.Factory->Dispose();
}

TEST(FileLoggerTarget, EachStartRotatesCurrentIntoPrevious) {
    TempFolder folder;
    // The second start moves "first run" into previous.log, and the third replaces that with
    // "second run". Only one old run is kept, so "first run" is gone.
    for (const char* text : {"first run", "second run", "third run"}) {
        auto run = StartRun(folder.Path());
        run.Logger->LogInformation(text);
        // Flush comes before Dispose, since Dispose would drop a line that is still queued.
        ASSERT_TRUE(run.Target->Flush());
        run.Factory->Dispose();
    }
    EXPECT_EQ(ReadAll(folder.Path() / "previous.log"), Bom + "[12:34:56.7891][I][App] second run\n");
    EXPECT_EQ(ReadAll(folder.Path() / "current.log"), Bom + "[12:34:56.7891][I][App] third run\n");

    // The readers hand out private copies that disappear with the stream.
    auto run = StartRun(folder.Path());
    auto previous = run.Target->GetPreviousLogForRead();
    EXPECT_EQ(ReadAll(*previous), Bom + "[12:34:56.7891][I][App] third run\n");
    // The cast to a reference throws if the reader is some other stream type, so the test cannot
    // go on with a wrong path.
    const auto copyPath = dynamic_cast<TempReadonlyStream&>(*previous).CopyPath();
    EXPECT_TRUE(std::filesystem::exists(copyPath));
    previous.reset();
    EXPECT_FALSE(std::filesystem::exists(copyPath));
    // This fourth start moved "third run" away and has logged nothing, so its own file holds just
    // the mark.
    EXPECT_EQ(ReadAll(*run.Target->GetCurrentLogForRead()), Bom);
    run.Factory->Dispose();
}

TEST(FileLoggerTarget, CopiesForReadersGetRandomNamesAndLeftoversOfEarlierRunsAreRemoved) {
    TempFolder folder;
    // The name has the pattern of the target's own copies, "copy-" and 16 hex digits;
    // "copy-notes.tmp" does not, so the cleanup at the start must leave it alone.
    const auto leftover = folder.Path() / "copy-0123456789abcdef.tmp";
    const auto unrelated = folder.Path() / "copy-notes.tmp";
    std::ofstream(leftover) << "a copy a crashed run left behind";
    std::ofstream(unrelated) << "not ours";

    auto run = StartRun(folder.Path());
    EXPECT_FALSE(std::filesystem::exists(leftover));
    EXPECT_TRUE(std::filesystem::exists(unrelated));

    // Both streams stay open together, so the two copies have to exist side by side under
    // different names.
    auto first = run.Target->GetCurrentLogForRead();
    auto second = run.Target->GetCurrentLogForRead();
    const auto firstName = dynamic_cast<TempReadonlyStream&>(*first).CopyPath().filename().string();
    const auto secondName = dynamic_cast<TempReadonlyStream&>(*second).CopyPath().filename().string();
    const std::regex shape(R"(copy-[0-9a-f]{16}\.tmp)");
    EXPECT_TRUE(std::regex_match(firstName, shape)) << firstName;
    EXPECT_TRUE(std::regex_match(secondName, shape)) << secondName;
    EXPECT_NE(firstName, secondName);
    run.Factory->Dispose();
}

// Let go of from its own writer thread (here by the exception handler), the target must not leave that thread
// running on what it has freed: the writer keeps its state alive until it has ended.
TEST(FileLoggerTarget, DestroyedOnItsOwnWriterThread_TheWriterEndsOnStateItStillOwns) {
    // The writer fails only once the caller's Log has returned: the caller must not be inside the target when
    // its last reference goes.
    struct FailingFormatter final : ILoggerFormatter {
        std::shared_future<void> logged;
        void Format(const LoggerMessage&, std::string&) const override {
            logged.wait();
            throw FormatException("cannot format");
        }
    };
    TempFolder folder;
    std::promise<void> logged;
    auto formatter = std::make_shared<FailingFormatter>();
    formatter->logged = logged.get_future().share();
    // A weak reference does not keep the formatter alive, so its expiry shows when the writer
    // thread has let go of its state.
    const std::weak_ptr<FailingFormatter> formatterWatch = formatter;
    // The handler has to drop the last reference to a target that is built with that handler. The
    // extra level lets it capture holder first, while the target is put in afterwards. Resetting
    // the inner pointer also breaks the cycle of target, handler and holder.
    auto holder = std::make_shared<std::shared_ptr<FileLoggerTarget>>();
    std::promise<bool> stateAliveAfterDestruction;
    auto target = std::make_shared<FileLoggerTarget>(
        folder.Path(), LogLevel::Trace, std::move(formatter),
        [holder, &stateAliveAfterDestruction, formatterWatch](const std::exception_ptr&) {
            holder->reset(); // the last reference goes, on the writer thread
            // At this point the target's destructor has run, yet the writer thread still has to
            // own the formatter. The promise takes one value only, which fits the single entry
            // logged.
            stateAliveAfterDestruction.set_value(!formatterWatch.expired());
        });
    *holder = std::move(target);

    const auto before = LoggerMessage::OutstandingCount();
    (*holder)->Log(
        *LoggerMessage::GetInstance(Testing::SampleTime(), LogLevel::Information, "App", {}, "x", nullptr, 1));
    // Set only after Log has returned; until then the formatter waits and the target cannot be
    // destroyed under the caller.
    logged.set_value();
    auto alive = stateAliveAfterDestruction.get_future();
    // The limited wait turns a writer that never reports into a failed assertion.
    ASSERT_EQ(alive.wait_for(std::chrono::seconds(5)), std::future_status::ready);
    EXPECT_TRUE(alive.get());
    // The writer then ends on its own and lets go of what it used; the entry went back to the pool.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Nothing signals the end of the writer thread, so the test polls the weak reference for up to
    // 5 seconds.
    while (!formatterWatch.expired() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(formatterWatch.expired());
    EXPECT_EQ(LoggerMessage::OutstandingCount(), before);
}

TEST(FileLoggerTarget, RefusesAMissingFolder) {
    TempFolder folder;
    // A catch block is used instead of EXPECT_THROW because the parameter name and the bare
    // message are checked too.
    try {
        FileLoggerTarget target(folder.Path() / "missing", LogLevel::Trace, Formatter(), nullptr);
        FAIL() << "expected an argument error";
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.ParamName(), "logsParent");
        EXPECT_EQ(e.BareMessage(), "Provided logs parent directory does not exist");
    }
}

TEST(FileLoggerTarget, ConcurrentWritersProduceWholeLines) {
    TempFolder folder;
    auto run = StartRun(folder.Path());
    constexpr int threads = 4;
    constexpr int perThread = 500;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // t is captured by value because the loop changes it while the threads run; what is
        // captured by reference lives until the joins.
        workers.emplace_back([&, t] {
            auto logger = run.Factory->CreateLogger("T" + std::to_string(t));
            for (int i = 0; i < perThread; ++i) {
                // Padding of 0 to 49 characters varies the line lengths, so parts of two lines
                // running into each other would break the expected shape.
                logger->LogInformation("line {T}-{I} {Padding}", t, i,
                                       std::string(static_cast<std::size_t>(i % 50), 'x'));
            }
        });
    }
    for (auto& worker : workers) {
        worker.join();
    }
    ASSERT_TRUE(run.Target->Flush());
    run.Factory->Dispose();

    std::string text = ReadAll(folder.Path() / "current.log");
    // rfind with start position 0 can match only at the beginning, which makes it a test for the
    // prefix.
    ASSERT_EQ(text.rfind(Bom, 0), 0u);
    std::istringstream lines(text.substr(Bom.size()));
    // One digit is enough for the thread number as long as there are at most ten threads. Without
    // padding the line still ends in the space before x*.
    const std::regex shape(R"(\[12:34:56\.7891\]\[I\]\[T(\d)\] line (\d)-(\d+) x*)");
    std::set<std::string> seen;
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        ASSERT_TRUE(std::regex_match(line, match, shape)) << line;
        // The category and the message both carry the thread number, so a line put together from
        // two entries is noticed.
        EXPECT_EQ(match[1].str(), match[2].str());
        seen.insert(match[2].str() + "-" + match[3].str());
    }
    // 4 threads with 500 entries each must leave 2000 different pairs; a lost line makes the set
    // smaller.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(threads * perThread));
}

// A writer that can fail or hold the writer thread, for the failure paths.
class ScriptedWriter final : public ILogFileWriter {
public:
    // State shared by the test and the writer thread, with Mutex guarding the other fields. The
    // test sets Hold to stall the next Write and waits for Holding, which says that the writer is
    // now inside it. After clearing Hold the test must notify Changed, or the writer may sleep on.
    struct Script {
        std::mutex Mutex;
        std::condition_variable Changed;
        bool FailWithIo = false;
        bool Hold = false;
        bool Holding = false;
        std::string Written;
        int Flushes = 0;
    };
    explicit ScriptedWriter(std::shared_ptr<Script> script) : script_(std::move(script)) {}
    void Write(std::string_view text) override {
        std::unique_lock lock(script_->Mutex);
        if (script_->Hold) {
            script_->Holding = true;
            script_->Changed.notify_all();
            // Waiting gives up the mutex, so the test can read and change the script while this
            // Write is stalled. The predicate keeps the writer here through wakeups that come with
            // Hold still set.
            script_->Changed.wait(lock, [&] { return !script_->Hold; });
            script_->Holding = false;
        }
        // Checked after the stall and before the append, so a failed write leaves nothing in
        // Written.
        if (script_->FailWithIo) {
            throw IOException("disk full");
        }
        script_->Written += text;
    }
    void Flush() override {
        std::lock_guard lock(script_->Mutex);
        ++script_->Flushes;
    }

private:
    std::shared_ptr<Script> script_;
};

// Returns a copy made under the lock, because the writer thread may be appending at the same time.
std::string Written(ScriptedWriter::Script& script) {
    std::lock_guard lock(script.Mutex);
    return script.Written;
}

// The file handle given to the factory is ignored, so text lands in script->Written and not in
// current.log. The lambda holds a shared reference, which keeps the script alive for as long as
// the options or a writer need it. The fixed clock also stamps lines the target adds itself, such
// as the note about dropped entries.
FileLoggerTargetOptions ScriptedOptions(const std::shared_ptr<ScriptedWriter::Script>& script,
                                        std::size_t capacity = 10000) {
    FileLoggerTargetOptions options;
    options.QueueCapacity = capacity;
    options.Clock = std::make_shared<ManualClock>(Testing::SampleTime());
    options.WriterFactory = [script](std::FILE*) { return std::make_unique<ScriptedWriter>(script); };
    return options;
}

// The writer is woken once for a burst, not once per entry: a burst queued while the writer gathers ends up
// in a few flushed batches, and an entry nobody flushes still reaches the file once its batch is gathered.
TEST(FileLoggerTarget, WritesABurstInFewBatchesAndALoneEntryWithoutAFlush) {
    TempFolder folder;
    auto script = std::make_shared<ScriptedWriter::Script>();
    auto run = StartRun(folder.Path(), nullptr, ScriptedOptions(script));
    {
        std::lock_guard lock(script->Mutex);
        script->Flushes = 0; // the one made when the writer was created
    }
    constexpr int burst = 200;
    for (int i = 0; i < burst; ++i) {
        run.Logger->LogInformation("burst {I}", i);
    }
    ASSERT_TRUE(run.Target->Flush());
    {
        std::lock_guard lock(script->Mutex);
        // 200 entries may cause fewer than 20 flushes; a flush per entry would give about 200.
        EXPECT_LT(script->Flushes, burst / 10);
    }
    const std::string afterBurst = Written(*script);
    // The line end is part of the search, so "burst 0" has to be a complete line.
    EXPECT_NE(afterBurst.find("burst 0\n"), std::string::npos);
    EXPECT_NE(afterBurst.find("burst 199\n"), std::string::npos);

    run.Logger->LogInformation("lone entry");
    bool written = false;
    // No Flush here, as the entry must arrive by itself. The loop gives it up to 3000 waits of 10
    // ms, about 30 seconds, and stops as soon as it is there.
    for (int attempt = 0; attempt < 3000 && !written; ++attempt) {
        written = Written(*script).find("lone entry") != std::string::npos;
        if (!written) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    EXPECT_TRUE(written);
    run.Factory->Dispose();
}

TEST(FileLoggerTarget, AWriterThatCannotBeCreatedMarksTheFileDeadAndDropsEntries) {
    TempFolder folder;
    std::vector<std::string> reported;
    FileLoggerTargetOptions options;
    // The return type has to be written out: the body only throws, so it would be deduced as void.
    options.WriterFactory = [](std::FILE*) -> std::unique_ptr<ILogFileWriter> { throw IOException("no writer"); };
    auto run = StartRun(folder.Path(), &reported, options);
    // Waits until the writer thread has tried to create its writer, so that IsFileDead is settled
    // before it is read.
    run.Target->Flush();
    EXPECT_TRUE(run.Target->IsFileDead());

    const auto before = LoggerMessage::OutstandingCount();
    for (int i = 0; i < 100; ++i) {
        run.Logger->LogInformation("dropped");
    }
    // The count is read without a Flush: a dead target has to release entries during the Log call
    // itself.
    EXPECT_EQ(LoggerMessage::OutstandingCount(), before);
    // One report for the failure, none for the 100 entries dropped after it.
    EXPECT_EQ(reported, std::vector<std::string>{"no writer"});
    // The file exists but is empty; without a writer not even the byte order mark is written.
    EXPECT_EQ(ReadAll(folder.Path() / "current.log"), "");
    run.Factory->Dispose();
}

TEST(FileLoggerTarget, AnIoErrorMarksTheFileDeadReportsOnceAndWritesNothingMore) {
    TempFolder folder;
    std::vector<std::string> reported;
    auto script = std::make_shared<ScriptedWriter::Script>();
    auto run = StartRun(folder.Path(), &reported, ScriptedOptions(script));
    run.Logger->LogInformation("kept");
    // Makes sure "kept" is written before the script starts to fail; otherwise it could share the
    // fate of "lost".
    ASSERT_TRUE(run.Target->Flush());
    {
        std::lock_guard lock(script->Mutex);
        script->FailWithIo = true;
    }
    run.Logger->LogInformation("lost");
    // Flush reports success although the entry is lost: it says that the queue has been dealt
    // with, not that the text was stored.
    ASSERT_TRUE(run.Target->Flush());
    EXPECT_TRUE(run.Target->IsFileDead());

    const auto before = LoggerMessage::OutstandingCount();
    run.Logger->LogInformation("released at once");
    EXPECT_EQ(LoggerMessage::OutstandingCount(), before);
    EXPECT_EQ(reported, std::vector<std::string>{"disk full"});
    EXPECT_EQ(Written(*script), "[12:34:56.7891][I][App] kept\n");
    run.Factory->Dispose();
}

TEST(FileLoggerTarget, AFormattingFailureLosesOnlyThatEntry) {
    struct PickyFormatter final : ILoggerFormatter {
        SimpleTextFormatter Inner;
        void Format(const LoggerMessage& message, std::string& writer) const override {
            // The text is added before the throw, so the target has to take a half-made entry out
            // of its batch again; otherwise "bad" would show up in Written.
            Inner.Format(message, writer);
            if (message.Message() == "bad") {
                throw FormatException("cannot format");
            }
        }
    };
    TempFolder folder;
    auto script = std::make_shared<ScriptedWriter::Script>();
    // Set before the target and its thread exist, so the very first Write is sure to stall, and no
    // lock is needed yet.
    script->Hold = true;
    std::vector<std::string> reported;
    auto target = std::make_shared<FileLoggerTarget>(
        folder.Path(), LogLevel::Trace, std::make_shared<PickyFormatter>(),
        [&](const std::exception_ptr& e) { reported.push_back(ExceptionMessage(e)); }, ScriptedOptions(script));
    auto factory =
        LoggerFactoryBuilder().AddTarget(target).SetClock(std::make_shared<ManualClock>(Testing::SampleTime())).Build();
    auto logger = factory->CreateLogger("App");
    logger->LogInformation("first");
    {
        std::unique_lock lock(script->Mutex);
        // Once Holding is seen, "first" has left the queue and the writer is stuck, so the next
        // three entries gather behind it.
        ASSERT_TRUE(script->Changed.wait_for(lock, std::chrono::seconds(5), [&] { return script->Holding; }));
    }
    // One batch with a failing entry in the middle.
    logger->LogInformation("before");
    logger->LogInformation("bad");
    logger->LogInformation("after");
    {
        std::lock_guard lock(script->Mutex);
        script->Hold = false;
    }
    script->Changed.notify_all();
    ASSERT_TRUE(target->Flush());
    // Only the entry is given up: unlike an I/O error, a formatting error must not mark the file
    // dead.
    EXPECT_FALSE(target->IsFileDead());
    EXPECT_EQ(reported, std::vector<std::string>{"cannot format"});
    EXPECT_EQ(Written(*script), "[12:34:56.7891][I][App] first\n"
                                "[12:34:56.7891][I][App] before\n"
                                "[12:34:56.7891][I][App] after\n");
    factory->Dispose();
}

TEST(FileLoggerTarget, AFullQueueDropsAndCountsEntriesAndNotesTheLoss) {
    TempFolder folder;
    auto script = std::make_shared<ScriptedWriter::Script>();
    script->Hold = true;
    // The queue has room for 3 entries.
    auto run = StartRun(folder.Path(), nullptr, ScriptedOptions(script, 3));
    run.Logger->LogInformation("first");
    {
        // The writer now holds "first" and waits inside Write.
        std::unique_lock lock(script->Mutex);
        ASSERT_TRUE(script->Changed.wait_for(lock, std::chrono::seconds(5), [&] { return script->Holding; }));
    }
    for (int i = 0; i < 10; ++i) {
        run.Logger->LogInformation("flood {I}", i);
    }
    // "flood 0" to "flood 2" fill the queue and the other 7 are dropped. "first" takes no room, as
    // the writer already has it. The number is exact because the stalled writer cannot empty the
    // queue meanwhile.
    EXPECT_EQ(run.Target->DroppedCount(), 7u);
    {
        std::lock_guard lock(script->Mutex);
        script->Hold = false;
    }
    script->Changed.notify_all();
    // Flushing before "after" is logged settles the order: the note on the loss follows the
    // entries that were queued and precedes the new one.
    ASSERT_TRUE(run.Target->Flush());
    run.Logger->LogInformation("after");
    ASSERT_TRUE(run.Target->Flush());

    EXPECT_EQ(Written(*script), "[12:34:56.7891][I][App] first\n"
                                "[12:34:56.7891][I][App] flood 0\n"
                                "[12:34:56.7891][I][App] flood 1\n"
                                "[12:34:56.7891][I][App] flood 2\n"
                                "[12:34:56.7891][W][Logging] 7 log entries were dropped: the log queue was full\n"
                                "[12:34:56.7891][I][App] after\n");
    run.Factory->Dispose();
}

TEST(FileLoggerTarget, DisposeDoesNotWaitForAStalledWriteAndDropsWhatIsQueued) {
    TempFolder folder;
    auto script = std::make_shared<ScriptedWriter::Script>();
    script->Hold = true;
    auto run = StartRun(folder.Path(), nullptr, ScriptedOptions(script));
    // Taken before both entries, so the final comparison shows that the held one and the dropped
    // one were released.
    const auto before = LoggerMessage::OutstandingCount();
    run.Logger->LogInformation("held");
    {
        std::unique_lock lock(script->Mutex);
        ASSERT_TRUE(script->Changed.wait_for(lock, std::chrono::seconds(5), [&] { return script->Holding; }));
    }
    run.Logger->LogInformation("queued");

    // Dispose runs on a thread of its own, so that a Dispose that waited for the stalled writer shows as a
    // failure rather than a hung test.
    std::promise<void> disposed;
    auto disposedFuture = disposed.get_future();
    std::thread disposer([&] {
        run.Factory->Dispose();
        disposed.set_value();
    });
    const bool returned = disposedFuture.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
    bool stillHolding = false;
    {
        // Reading Holding and clearing Hold under one lock leaves no gap in which the writer could
        // move on, so stillHolding tells whether the write was stalled until now.
        std::lock_guard lock(script->Mutex);
        stillHolding = script->Holding;
        script->Hold = false;
    }
    script->Changed.notify_all();
    // Joined only after the writer is released, so even a Dispose that did wait can finish and the
    // thread can be joined.
    disposer.join();
    EXPECT_TRUE(returned);
    EXPECT_TRUE(stillHolding); // Dispose returned while the write was still stalled

    // A second Dispose must be accepted, and logging afterwards must neither write nor keep the
    // entry.
    run.Factory->Dispose();
    run.Logger->LogInformation("after dispose");
    EXPECT_TRUE(run.Target->Flush()); // waits for the stalled write to end
    EXPECT_EQ(LoggerMessage::OutstandingCount(), before);
    EXPECT_EQ(Written(*script).find("queued"), std::string::npos);
    EXPECT_EQ(Written(*script).find("after dispose"), std::string::npos);
}

// The descriptors of this process open on `file`.
int OpenDescriptorsOn(const std::filesystem::path& file) {
    // The links under /proc/self/fd name resolved paths, so a symbolic link in the temporary
    // folder's path has to be resolved before comparing.
    const auto wanted = std::filesystem::weakly_canonical(file);
    int count = 0;
    std::error_code error;
    // With the error code, a missing /proc/self/fd gives an empty loop and a count of 0 instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        std::error_code linkError;
        const auto target = std::filesystem::read_symlink(entry.path(), linkError);
        // A descriptor can be gone by the time its link is read; such an entry is skipped and does
        // not end the count.
        if (!linkError && target == wanted) {
            ++count;
        }
    }
    return count;
}

// A game's end while loggers still hold the target (a start cut short keeps them): Close writes what was queued,
// ends the writer thread and closes the file all the same; what comes later is dropped.
TEST(FileLoggerTarget, CloseWritesWhatIsQueuedAndClosesTheFileWhileLoggersStillHoldTheTarget) {
    TempFolder folder;
    auto run = StartRun(folder.Path());
    run.Logger->LogInformation("last words");
    // Shows that the file is open before Close; without this, the 0 below would prove nothing.
    ASSERT_EQ(OpenDescriptorsOn(folder.Path() / "current.log"), 1);
    run.Target->Close();
    // Checked right after Close and without a Flush, so Close itself has to wait for the writing
    // and for the file to be closed.
    EXPECT_EQ(OpenDescriptorsOn(folder.Path() / "current.log"), 0);
    run.Logger->LogInformation("after close");
    // A repeated Close must do no harm, also after an entry was logged in between.
    run.Target->Close();
    EXPECT_EQ(ReadAll(folder.Path() / "current.log"), Bom + "[12:34:56.7891][I][App] last words\n");
}

} // namespace
} // namespace Corvella::Logging
