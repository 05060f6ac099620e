/*
 * Gives a test a complete runtime that it can drive by hand and read back. EngineTest builds the
 * runtime over a manual clock and a scratch folder, and Frame moves the clock and the runtime
 * together. What happens inside comes back on two routes: log output lands in CapturingLogHandler,
 * and the callbacks of Recorder components land in the journal the test hands them. The order of
 * the fixture's members matters, since C++ builds members in the order of declaration and ends
 * them in reverse.
 */
#pragma once

// A fresh runtime per test: manual clock, seeded random, a temporary data folder and a console that
// records its lines.

#include "platform/engine/Behaviour.h"
#include "platform/engine/Debug.h"
#include "platform/engine/EngineRuntime.h"
#include "support/ScratchFolder.h"

#include "framework/core/Exceptions.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unistd.h>
#include <vector>

namespace Corvella::Engine::Testing {

using TempFolder = Corvella::Testing::ScratchFolder;

class CapturingLogHandler final : public ILogHandler {
public:
    struct Line {
        LogType type;
        std::string text;
    };

    void LogFormat(LogType type, const Object*, std::string_view format, std::span<const std::string> args) override {
        std::lock_guard lock(mutex_);
        // The text is formatted at once because args is only a view of the caller's strings; the
        // stored line owns its text.
        lines_.push_back({type, Debug::Format(format, args)});
    }
    void LogException(std::exception_ptr error, const Object*) override {
        std::lock_guard lock(mutex_);
        lines_.push_back({LogType::Exception, ExceptionToString(error)});
    }
    // Hands out a copy made under the lock, so the caller can walk it while further lines come in.
    std::vector<Line> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    std::size_t Count(LogType type) const {
        std::lock_guard lock(mutex_);
        std::size_t n = 0;
        for (const auto& l : lines_) {
            n += l.type == type ? 1 : 0;
        }
        return n;
    }
    // The type must match exactly, while part may stand anywhere in the text, so a test can name
    // just the telling words of a message.
    bool Contains(LogType type, std::string_view part) const {
        std::lock_guard lock(mutex_);
        for (const auto& l : lines_) {
            if (l.type == type && l.text.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

private:
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
};

class EngineTest : public ::testing::Test {
protected:
    EngineTest() : logScope_(log) { runtime = std::make_unique<EngineRuntime>(Options()); }

    EngineRuntimeOptions Options() const {
        EngineRuntimeOptions options;
        options.clock = clock;
        options.random = std::make_shared<SeededRandom>(7);
        options.persistentDataPath = folder.Path() / "data";
        options.temporaryCachePath = folder.Path() / "cache";
        options.streamingAssetsPath = folder.Path() / "shipped";
        return options;
    }

    // One frame of `seconds`, real time moving by the same amount.
    void Frame(float seconds = 0.1f) {
        // The clock moves first, so code that reads it during the frame already sees the new time.
        clock->Advance(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<float>(seconds)));
        runtime->RunFrame(seconds);
    }
    void Frames(int count, float seconds = 0.1f) {
        for (int i = 0; i < count; ++i) {
            Frame(seconds);
        }
    }

    TempFolder folder;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<CapturingLogHandler> log = std::make_shared<CapturingLogHandler>();
    // Lifecycle lines of Recorder components; outlives the runtime, whose shutdown still writes to it.
    std::vector<std::string> journal;

private:
    // Declared after log, which it is built from, and before runtime, so it is in place while the
    // runtime is built and still there while the runtime is torn down.
    LogHandlerScope logScope_;

protected:
    std::unique_ptr<EngineRuntime> runtime;
};

// Writes "<tag>:<callback>" for every lifecycle callback into a shared journal.
class Recorder : public Behaviour {
public:
    Recorder(std::vector<std::string>* journal, std::string tag) : tag_(std::move(tag)), journal_(journal) {}
    // A copy keeps the tag and the journal pointer, so a clone made by GameObject::Instantiate
    // writes to the same journal under the same tag.
    Recorder(const Recorder&) = default;

    std::string tag_;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnApplicationFocus(bool focus) override { Note(focus ? "Focus(true)" : "Focus(false)"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause(true)" : "Pause(false)"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    void Note(const char* what) { journal_->push_back(tag_ + ":" + what); }

private:
    std::vector<std::string>* journal_;
};

} // namespace Corvella::Engine::Testing
