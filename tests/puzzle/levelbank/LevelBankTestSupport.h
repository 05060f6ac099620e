#pragma once

#include "backend/http/EngineWebRequestHttpMessageHandler.h"
#include "backend/http/HttpClient.h"
#include "framework/core/Exceptions.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "framework/platform/JsonObjectSerializer.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace Corvella::LevelBank::Testing {

using TempDirectory = Corvella::Testing::ScratchFolder;
using Corvella::Testing::ReadBytes;
using Corvella::Testing::WriteBytes;

struct RecordingLog {
    RecordingLog() {
        auto [createdFactory, createdRecorder] =
            Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Trace);
        factory = createdFactory;
        recorder = createdRecorder;
        logger = factory->CreateLogger("LevelBankTest");
    }
    bool Contains(Logging::LogLevel level, const std::string& message) const {
        for (const auto& entry : recorder->Entries()) {
            if (entry.Level == level && entry.Message == message) {
                return true;
            }
        }
        return false;
    }

    std::shared_ptr<Logging::LoggerFactory> factory;
    std::shared_ptr<Logging::RecordingLoggerTarget> recorder;
    std::shared_ptr<Logging::ILogger> logger;
};

inline std::shared_ptr<const IObjectSerializer> SharedSerializer() {
    return std::shared_ptr<const IObjectSerializer>(&JsonObjectSerializer::Instance(), [](const IObjectSerializer*) {});
}

// A client for providers whose downloads a test does not use.
inline std::shared_ptr<Http::HttpClient> UnusedHttpClient() {
    return std::make_shared<Http::HttpClient>(std::make_shared<Http::EngineWebRequestHttpMessageHandler>());
}

// The message of the exception F throws, failing the test when it throws none or another type.
template <typename E, typename F> std::string MessageOf(F&& action) {
    try {
        action();
    } catch (const E& error) {
        return error.Message();
    } catch (const std::exception& other) {
        ADD_FAILURE() << "unexpected exception: " << other.what();
        return {};
    }
    ADD_FAILURE() << "no exception";
    return {};
}

} // namespace Corvella::LevelBank::Testing
