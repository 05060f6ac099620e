#pragma once

// The messages that mark the main steps of the game's flow. Each is built with all its fields at once and not
// changed afterwards; its text form is what the messenger's log writes. Campaign triggers listen for them
// (ProductTriggers.h).

#include "framework/app/Message.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Tillora {

// The application has loaded.
class LoginMessage final : public Message {
public:
    explicit LoginMessage(std::shared_ptr<const Corvella::Funnel> funnel = nullptr) : Message(std::move(funnel)) {}
    std::string ToString() const override { return "LoginMessage"; }
};

class LevelStartedMessage final : public Message {
public:
    LevelStartedMessage(std::int32_t levelIndex, std::string levelId,
                        std::shared_ptr<const Corvella::Funnel> funnel = nullptr)
        : Message(std::move(funnel)), levelIndex_(levelIndex), levelId_(std::move(levelId)) {}
    std::int32_t LevelIndex() const { return levelIndex_; }
    const std::string& LevelId() const { return levelId_; }
    // "LevelStartedMessage(<id>/<index>)".
    std::string ToString() const override {
        return "LevelStartedMessage(" + levelId_ + "/" + std::to_string(levelIndex_) + ")";
    }

private:
    std::int32_t levelIndex_;
    std::string levelId_;
};

class LevelCompletedMessage final : public Message {
public:
    LevelCompletedMessage(std::int32_t levelIndex, std::string levelId,
                          std::shared_ptr<const Corvella::Funnel> funnel = nullptr)
        : Message(std::move(funnel)), levelIndex_(levelIndex), levelId_(std::move(levelId)) {}
    std::int32_t LevelIndex() const { return levelIndex_; }
    const std::string& LevelId() const { return levelId_; }
    // "LevelCompletedMessage(<id>/<index>)".
    std::string ToString() const override {
        return "LevelCompletedMessage(" + levelId_ + "/" + std::to_string(levelIndex_) + ")";
    }

private:
    std::int32_t levelIndex_;
    std::string levelId_;
};

// A word level's screen has been set up (sent by the game manager right after its switch into the level).
class WordModeChangedMessage final : public Message {
public:
    std::string ToString() const override { return "WordModeChanged"; }
};

// The play flow started from the lobby: a level-start popup was opened, the level starts, or play was pressed
// while the next level is not on the device.
class PlayButtonMessage final : public Message {
public:
    explicit PlayButtonMessage(std::shared_ptr<const Corvella::Funnel> funnel = nullptr) : Message(std::move(funnel)) {}
    std::string ToString() const override { return "PlayButtonMessage"; }
};

class BackToLobbyMessage final : public Message {
public:
    explicit BackToLobbyMessage(std::shared_ptr<const Corvella::Funnel> funnel = nullptr)
        : Message(std::move(funnel)) {}
    std::string ToString() const override { return "BackToLobbyMessage"; }
};

// The application language changed; carries no funnel.
class LanguageChangedMessage final : public Message {
public:
    explicit LanguageChangedMessage(std::string language) : language_(std::move(language)) {}
    const std::string& Language() const { return language_; }
    std::string ToString() const override { return "LanguageChangedMessage(" + language_ + ")"; }

private:
    std::string language_;
};

class VistaraTaskCompletedMessage final : public Message {
public:
    VistaraTaskCompletedMessage(std::string farm, std::string location, std::string task, bool isSeasonal,
                                std::shared_ptr<const Corvella::Funnel> funnel = nullptr)
        : Message(std::move(funnel)), farm_(std::move(farm)), location_(std::move(location)), task_(std::move(task)),
          isSeasonal_(isSeasonal) {}
    const std::string& Farm() const { return farm_; }
    const std::string& Location() const { return location_; }
    const std::string& Task() const { return task_; }
    bool IsSeasonal() const { return isSeasonal_; }
    std::string ToString() const override {
        return "VistaraTaskCompletedMessage(" + farm_ + "." + location_ + "." + task_ + ")";
    }

private:
    std::string farm_;
    std::string location_;
    std::string task_;
    bool isSeasonal_;
};

class VistaraLocationCompletedMessage final : public Message {
public:
    VistaraLocationCompletedMessage(std::string farm, std::string location,
                                    std::shared_ptr<const Corvella::Funnel> funnel = nullptr)
        : Message(std::move(funnel)), farm_(std::move(farm)), location_(std::move(location)) {}
    const std::string& Farm() const { return farm_; }
    const std::string& Location() const { return location_; }
    std::string ToString() const override { return "VistaraLocationCompletedMessage(" + farm_ + "." + location_ + ")"; }

private:
    std::string farm_;
    std::string location_;
};

class VistaraFarmCompletedMessage final : public Message {
public:
    explicit VistaraFarmCompletedMessage(std::string farm, std::shared_ptr<const Corvella::Funnel> funnel = nullptr)
        : Message(std::move(funnel)), farm_(std::move(farm)) {}
    const std::string& Farm() const { return farm_; }
    std::string ToString() const override { return "VistaraFarmCompletedMessage(" + farm_ + ")"; }

private:
    std::string farm_;
};

} // namespace Corvella::Tillora
