#include "framework/logging/FileLoggerTarget.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/TempReadonlyStream.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace Corvella::Logging {

namespace {

constexpr std::size_t WriterBufferSize = 4096;
// Entries are written in batches: once woken by the first entry of a quiet spell, the writer waits this long
// for more (or until BatchWakeSize entries are queued, a flush is asked for or the target closes), so that a
// burst of entries costs one wake-up instead of one per entry.
constexpr std::chrono::milliseconds BatchWindow{2};
constexpr std::size_t BatchWakeSize = 256;

class StdioLogFileWriter final : public ILogFileWriter {
public:
    explicit StdioLogFileWriter(std::FILE* file) : file_(file) {
        if (std::fseek(file_, 0, SEEK_END) != 0) {
            throw IOException("Could not seek in the log file.");
        }
        const long position = std::ftell(file_);
        if (position < 0) {
            throw IOException("Could not read the log file position.");
        }
        if (position == 0) {
            Write("\xEF\xBB\xBF");
        }
    }
    void Write(std::string_view text) override {
        if (!text.empty() && std::fwrite(text.data(), 1, text.size(), file_) != text.size()) {
            throw IOException(std::string("Could not write the log file: ") + std::strerror(errno));
        }
    }
    void Flush() override {
        if (std::fflush(file_) != 0) {
            throw IOException(std::string("Could not flush the log file: ") + std::strerror(errno));
        }
    }

private:
    std::FILE* file_;
};

// The entries waiting for the writer, in a ring of slots that grows (by doubling) only until it holds as many
// entries as the queue ever held at once: in the steady state a push or a pop allocates nothing. The writer
// swaps the whole ring out with its own, so both keep their slots.
class EntryRing {
public:
    bool empty() const noexcept { return count_ == 0; }
    std::size_t size() const noexcept { return count_; }

    void push_back(LoggerMessage* message) {
        if (count_ == slots_.size()) {
            Grow();
        }
        slots_[(head_ + count_) % slots_.size()] = message;
        ++count_;
    }
    // Only when not empty.
    LoggerMessage* front() const noexcept { return slots_[head_]; }
    void pop_front() noexcept {
        head_ = head_ + 1 == slots_.size() ? 0 : head_ + 1;
        --count_;
    }
    void swap(EntryRing& other) noexcept {
        slots_.swap(other.slots_);
        std::swap(head_, other.head_);
        std::swap(count_, other.count_);
    }

private:
    void Grow() {
        std::vector<LoggerMessage*> grown(std::max<std::size_t>(64, slots_.size() * 2));
        for (std::size_t i = 0; i < count_; ++i) {
            grown[i] = slots_[(head_ + i) % slots_.size()];
        }
        slots_.swap(grown);
        head_ = 0;
    }

    std::vector<LoggerMessage*> slots_;
    std::size_t head_ = 0;
    std::size_t count_ = 0;
};

} // namespace

class FileLoggerTarget::Writer {
public:
    Writer(std::shared_ptr<ILoggerFormatter> formatter, LogExceptionHandler exceptionHandler,
           FileLoggerTargetOptions options)
        : formatter_(std::move(formatter)), exceptionHandler_(std::move(exceptionHandler)),
          options_(std::move(options)) {
        batchWakeSize_ = std::max<std::size_t>(1, std::min(BatchWakeSize, options_.QueueCapacity / 2));
    }

    void Enqueue(LoggerMessage& message);
    void Dispose();
    bool Flush(std::chrono::milliseconds timeout);
    // The writer could not be made: every entry is dropped from now on.
    void StartDead(const std::exception_ptr& error);
    // The writer thread's body; it ends when the target is disposed or the file is dead.
    void Run(std::FILE* file, std::unique_ptr<ILogFileWriter> writer);

    bool IsDisposed() const noexcept { return disposed_.load(std::memory_order_acquire); }
    bool IsFileDead() const noexcept { return fileDead_.load(std::memory_order_acquire); }
    std::uint64_t DroppedCount() const noexcept { return droppedTotal_.load(); }

private:
    void WriteBatch(ILogFileWriter& writer, EntryRing& batch, std::string& buffer);
    void AppendDroppedNote(std::string& buffer);
    void MarkDead();
    void Report(const std::exception_ptr& error) const;
    static void ReleaseAll(EntryRing& messages) noexcept;

    std::shared_ptr<ILoggerFormatter> formatter_;
    LogExceptionHandler exceptionHandler_;
    FileLoggerTargetOptions options_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable flushed_;
    EntryRing queue_;
    // What the writer thread is doing, so that producers wake it only when it sleeps with nothing to do, or
    // when it gathers a batch that is now large enough.
    enum class WriterState { Busy, Idle, Gathering };
    WriterState writerState_ = WriterState::Busy;
    std::size_t flushWaiters_ = 0;
    std::size_t batchWakeSize_ = BatchWakeSize;
    bool closed_ = false;
    bool writerEnded_ = false;
    std::uint64_t enqueued_ = 0; // entries accepted so far
    std::uint64_t handled_ = 0;  // entries written or dropped by the writer so far

    std::atomic<bool> disposed_{false};
    std::atomic<bool> cancel_{false};
    std::atomic<bool> fileDead_{false};
    std::atomic<std::uint64_t> droppedPending_{0};
    std::atomic<std::uint64_t> droppedTotal_{0};
};

FileLoggerTarget::FileLoggerTarget(const std::filesystem::path& logsParent, LogLevel minLevel,
                                   std::shared_ptr<ILoggerFormatter> formatter, LogExceptionHandler exceptionHandler,
                                   FileLoggerTargetOptions options)
    : minLevel_(minLevel) {
    if (!formatter) {
        throw ArgumentNullException("formatter");
    }
    std::error_code error;
    if (!std::filesystem::is_directory(logsParent, error)) {
        throw ArgumentException("Provided logs parent directory does not exist", "logsParent");
    }
    folder_ = std::filesystem::absolute(logsParent);
    currentLog_ = folder_ / CurrentLogName;
    previousLog_ = folder_ / PreviousLogName;
    if (!options.Clock) {
        options.Clock = SystemClock::Shared();
    }
    if (options.QueueCapacity == 0) {
        options.QueueCapacity = 1;
    }
    random_ = options.Random ? options.Random : CreateEntropySeededRandom();
    auto writerFactory = options.WriterFactory;
    writer_ = std::make_shared<Writer>(std::move(formatter), std::move(exceptionHandler), std::move(options));

    // Copies handed to readers of a run that ended without deleting them.
    TempReadonlyStream::RemoveLeftovers(folder_);

    // Rotation: one per start, so "previous.log" holds the run before this one.
    if (std::filesystem::exists(previousLog_, error)) {
        std::filesystem::remove(previousLog_, error);
        if (error) {
            throw IOException("Could not delete " + previousLog_.string() + ": " + error.message());
        }
    }
    if (std::filesystem::exists(currentLog_, error)) {
        std::filesystem::rename(currentLog_, previousLog_, error);
        if (error) {
            throw IOException("Could not move " + currentLog_.string() + ": " + error.message());
        }
        hasPreviousLog_ = true;
    }

    std::FILE* file = std::fopen(currentLog_.c_str(), "ab");
    if (file == nullptr) {
        throw IOException("Could not open " + currentLog_.string() + ": " + std::strerror(errno));
    }
    std::setvbuf(file, nullptr, _IONBF, 0);

    // The text writer is made here, so that a new file holds its byte-order mark from the start. When it
    // cannot be made, the failure is reported and the target stays dead: it drops every entry.
    std::unique_ptr<ILogFileWriter> writer;
    try {
        writer = writerFactory ? writerFactory(file) : std::make_unique<StdioLogFileWriter>(file);
        if (!writer) {
            throw IOException("No log file writer.");
        }
        writer->Flush();
    } catch (...) {
        std::fclose(file);
        writer_->StartDead(std::current_exception());
        return;
    }
    thread_ = std::thread([state = writer_, file, w = std::move(writer)]() mutable { state->Run(file, std::move(w)); });
}

FileLoggerTarget::~FileLoggerTarget() {
    Dispose();
    EndThread();
}

void FileLoggerTarget::EndThread() {
    if (thread_.joinable()) {
        if (thread_.get_id() == std::this_thread::get_id()) {
            // The thread holds its own reference to the writer state and ends on its own.
            thread_.detach();
        } else {
            thread_.join();
        }
    }
}

void FileLoggerTarget::Close(std::chrono::milliseconds timeout) {
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) {
        writer_->Flush(timeout);
    }
    Dispose();
    EndThread();
}

bool FileLoggerTarget::IsFileDead() const noexcept {
    return writer_->IsFileDead();
}

std::uint64_t FileLoggerTarget::DroppedCount() const noexcept {
    return writer_->DroppedCount();
}

void FileLoggerTarget::Log(LoggerMessage& message) {
    if (message.Level() < minLevel_) {
        message.Release();
        return;
    }
    writer_->Enqueue(message);
}

void FileLoggerTarget::Dispose() {
    writer_->Dispose();
    // No join: a write stalled on the disk must not hold the caller. The writer drops what is left of its
    // batch, ends and closes the file on its own; Flush(timeout) waits for it when a caller needs that.
}

bool FileLoggerTarget::Flush(std::chrono::milliseconds timeout) {
    return writer_->Flush(timeout);
}

std::unique_ptr<std::istream> FileLoggerTarget::CopyForRead(const std::filesystem::path& file) {
    std::string name;
    {
        std::lock_guard lock(randomMutex_);
        name = TempReadonlyStream::NewCopyName(*random_);
    }
    return std::make_unique<TempReadonlyStream>(folder_, file, name);
}

std::unique_ptr<std::istream> FileLoggerTarget::GetCurrentLogForRead() {
    return CopyForRead(currentLog_);
}

std::unique_ptr<std::istream> FileLoggerTarget::GetPreviousLogForRead() {
    if (!hasPreviousLog_) {
        return std::make_unique<std::istringstream>(std::string("n/a"));
    }
    return CopyForRead(previousLog_);
}

void FileLoggerTarget::Writer::Enqueue(LoggerMessage& message) {
    if (disposed_.load(std::memory_order_acquire) || fileDead_.load(std::memory_order_acquire)) {
        message.Release();
        return;
    }
    bool wake = false;
    {
        std::unique_lock lock(mutex_);
        if (closed_) {
            lock.unlock();
            message.Release();
            return;
        }
        if (queue_.size() >= options_.QueueCapacity) {
            lock.unlock();
            droppedPending_.fetch_add(1);
            droppedTotal_.fetch_add(1);
            message.Release();
            return;
        }
        queue_.push_back(&message);
        ++enqueued_;
        wake = writerState_ == WriterState::Idle ||
               (writerState_ == WriterState::Gathering && queue_.size() >= batchWakeSize_);
        if (wake) {
            writerState_ = WriterState::Busy;
        }
    }
    if (wake) {
        wake_.notify_one();
    }
}

void FileLoggerTarget::Writer::Dispose() {
    if (disposed_.exchange(true)) {
        return;
    }
    EntryRing dropped;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        cancel_.store(true);
        dropped.swap(queue_);
        handled_ += dropped.size();
    }
    wake_.notify_all();
    flushed_.notify_all();
    ReleaseAll(dropped);
}

bool FileLoggerTarget::Writer::Flush(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    const std::uint64_t target = enqueued_;
    if (handled_ >= target || writerEnded_) {
        return true;
    }
    // A batch being gathered is written at once.
    ++flushWaiters_;
    if (writerState_ == WriterState::Gathering) {
        writerState_ = WriterState::Busy;
        wake_.notify_all();
    }
    const bool done = flushed_.wait_for(lock, timeout, [&] { return handled_ >= target || writerEnded_; });
    --flushWaiters_;
    return done;
}

void FileLoggerTarget::Writer::StartDead(const std::exception_ptr& error) {
    fileDead_.store(true);
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        writerEnded_ = true;
    }
    Report(error);
}

void FileLoggerTarget::Writer::Report(const std::exception_ptr& error) const {
    if (!exceptionHandler_) {
        return;
    }
    try {
        exceptionHandler_(error);
    } catch (...) {
    }
}

void FileLoggerTarget::Writer::ReleaseAll(EntryRing& messages) noexcept {
    while (!messages.empty()) {
        messages.front()->Release();
        messages.pop_front();
    }
}

void FileLoggerTarget::Writer::MarkDead() {
    fileDead_.store(true, std::memory_order_release);
    EntryRing dropped;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        dropped.swap(queue_);
        handled_ += dropped.size();
    }
    ReleaseAll(dropped);
}

void FileLoggerTarget::Writer::AppendDroppedNote(std::string& buffer) {
    const std::uint64_t dropped = droppedPending_.exchange(0);
    if (dropped == 0) {
        return;
    }
    std::string text = std::to_string(dropped) + " log entries were dropped: the log queue was full";
    LoggerMessage* note =
        LoggerMessage::GetInstance(options_.Clock->UtcNow(), LogLevel::Warning, "Logging", {}, text, nullptr, 1);
    try {
        formatter_->Format(*note, buffer);
    } catch (...) {
        note->Release();
        throw;
    }
    note->Release();
}

void FileLoggerTarget::Writer::WriteBatch(ILogFileWriter& writer, EntryRing& batch, std::string& buffer) {
    while (!batch.empty()) {
        LoggerMessage* message = batch.front();
        batch.pop_front();
        if (cancel_.load(std::memory_order_acquire)) {
            message->Release();
            continue;
        }
        const std::size_t mark = buffer.size();
        try {
            formatter_->Format(*message, buffer);
        } catch (const IOException&) {
            message->Release();
            throw;
        } catch (...) {
            // This entry is lost; the rest of the batch goes on.
            buffer.resize(mark);
            message->Release();
            Report(std::current_exception());
            continue;
        }
        message->Release();
        if (buffer.size() >= WriterBufferSize) {
            writer.Write(buffer);
            buffer.clear();
        }
    }
    AppendDroppedNote(buffer);
    writer.Write(buffer);
    buffer.clear();
    writer.Flush();
}

void FileLoggerTarget::Writer::Run(std::FILE* file, std::unique_ptr<ILogFileWriter> writer) {
    EntryRing batch;
    std::string buffer;
    buffer.reserve(WriterBufferSize * 2);
    while (true) {
        if (batch.empty()) {
            std::unique_lock lock(mutex_);
            const auto stopping = [&] { return closed_ || cancel_.load(); };
            if (queue_.empty() && !stopping()) {
                writerState_ = WriterState::Idle;
                wake_.wait(lock, [&] { return !queue_.empty() || stopping(); });
            }
            const auto batchReady = [&] { return stopping() || flushWaiters_ > 0 || queue_.size() >= batchWakeSize_; };
            if (!batchReady()) {
                writerState_ = WriterState::Gathering;
                wake_.wait_for(lock, BatchWindow, batchReady);
            }
            writerState_ = WriterState::Busy;
            if (cancel_.load() || queue_.empty()) {
                break;
            }
            batch.swap(queue_);
        }
        const std::size_t before = batch.size();
        bool stop = false;
        try {
            WriteBatch(*writer, batch, buffer);
        } catch (const IOException&) {
            ReleaseAll(batch);
            MarkDead();
            Report(std::current_exception());
            stop = true;
        } catch (...) {
            // Writing or flushing failed for another reason: what was buffered is lost, the writer goes on
            // with the rest of the batch.
            buffer.clear();
            Report(std::current_exception());
        }
        {
            std::lock_guard lock(mutex_);
            handled_ += before - batch.size();
        }
        flushed_.notify_all();
        if (stop) {
            break;
        }
    }
    ReleaseAll(batch);

    try {
        if (!fileDead_.load()) {
            writer->Flush();
        }
    } catch (...) {
    }
    writer.reset();
    std::fclose(file);
    std::lock_guard lock(mutex_);
    writerEnded_ = true;
    flushed_.notify_all();
}

} // namespace Corvella::Logging
