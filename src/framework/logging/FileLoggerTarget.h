#pragma once

// The log files: "current.log" and "previous.log" in a logs folder. At construction "current.log" becomes
// "previous.log" (the old previous one is deleted) and a new "current.log" is opened for appending. Callers
// only queue entries; one background writer thread formats them, writes UTF-8 (a new file starts with the
// byte-order mark EF BB BF) and flushes once per drained batch. Callers wake the writer only when it sleeps
// idle; once woken it gathers entries for a couple of milliseconds (less when a flush is asked for or the
// batch grows large), so a burst of entries is written as one batch.
//
// Protections: the queue holds at most QueueCapacity entries; entries beyond it are dropped and counted,
// and the writer notes how many were lost in the file. After an input/output error, or when the writer
// cannot be created, the file is marked dead: queued and later entries are released at once.

#include "framework/core/Clock.h"
#include "framework/core/Random.h"
#include "framework/logging/ILoggerFactory.h"
#include "framework/logging/ILoggerFormatter.h"
#include "framework/logging/ILoggerTarget.h"
#include "framework/logging/ILogsProvider.h"

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string_view>
#include <thread>

namespace Corvella::Logging {

// The text writer of the open log file. Write and Flush fail with IOException on input/output errors.
class ILogFileWriter {
public:
    virtual ~ILogFileWriter() = default;
    virtual void Write(std::string_view text) = 0;
    virtual void Flush() = 0;
};

// Makes the writer over the open file; the default writes the byte-order mark into an empty file.
using LogFileWriterFactory = std::function<std::unique_ptr<ILogFileWriter>(std::FILE* file)>;

struct FileLoggerTargetOptions {
    std::size_t QueueCapacity = 10000;
    // The time of the dropped-entries note; default: the system clock.
    std::shared_ptr<IClock> Clock;
    // Default: a writer straight over the file.
    LogFileWriterFactory WriterFactory;
    // Draws the names of the readers' temporary copies; default: a generator seeded from the system.
    std::shared_ptr<IRandom> Random;
};

class FileLoggerTarget final : public ILoggerTarget, public ILogsProvider {
public:
    static constexpr std::string_view CurrentLogName = "current.log";
    static constexpr std::string_view PreviousLogName = "previous.log";

    // Fails with ArgumentException("Provided logs parent directory does not exist", "logsParent") when the
    // folder is missing, and with IOException when rotating or opening the files fails. Temporary copies a
    // crashed run left in the folder are removed.
    FileLoggerTarget(const std::filesystem::path& logsParent, LogLevel minLevel,
                     std::shared_ptr<ILoggerFormatter> formatter, LogExceptionHandler exceptionHandler,
                     FileLoggerTargetOptions options = {});
    // Waits for the writer thread to end. On the writer thread itself (the exception handler, a formatter or
    // the release of an entry let go of the last reference) it does not wait: the thread keeps what it uses
    // alive on its own, ends soon after and closes the file.
    ~FileLoggerTarget() override;

    bool IsEnabled(LogLevel level) const override { return level >= minLevel_; }
    void Log(LoggerMessage& message) override;
    // Closes the queue (entries still queued are dropped) and tells the writer to stop; does not wait for it.
    // A write already under way finishes, then the writer thread ends and closes the file. Idempotent.
    void Dispose() override;

    // A private copy with a random name in the logs folder, deleted with the stream.
    std::unique_ptr<std::istream> GetCurrentLogForRead() override;
    // The previous run's log, or the three bytes "n/a" when this run had none.
    std::unique_ptr<std::istream> GetPreviousLogForRead() override;

    // The end of the log: writes what is queued (waiting at most `timeout`), ends the writer and waits for its
    // thread, so that the file is complete and closed even while loggers still hold the target (at a process's
    // end, say). Later entries are dropped. On the writer thread itself it does not wait. Idempotent; not to be
    // called concurrently with itself.
    void Close(std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // Waits (at most the timeout) until every entry queued before the call is written and flushed, or
    // dropped. False on time-out.
    bool Flush(std::chrono::milliseconds timeout = std::chrono::seconds(5));

    bool IsFileDead() const noexcept;
    std::uint64_t DroppedCount() const noexcept;
    const std::filesystem::path& CurrentLogPath() const noexcept { return currentLog_; }
    const std::filesystem::path& PreviousLogPath() const noexcept { return previousLog_; }
    bool HasPreviousLog() const noexcept { return hasPreviousLog_; }

private:
    // Everything the writer thread uses. The thread holds a reference of its own, so that it never runs on
    // freed memory, whichever thread lets go of the target.
    class Writer;

    std::unique_ptr<std::istream> CopyForRead(const std::filesystem::path& file);
    // Joins the writer thread, or lets it go when called on it.
    void EndThread();

    std::filesystem::path folder_;
    std::filesystem::path currentLog_;
    std::filesystem::path previousLog_;
    bool hasPreviousLog_ = false;
    LogLevel minLevel_;
    std::shared_ptr<Writer> writer_;
    std::thread thread_;
    std::mutex randomMutex_;
    std::shared_ptr<IRandom> random_;
};

} // namespace Corvella::Logging
