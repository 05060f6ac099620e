/*
 * Carries bonus-word events as small records that have no setters and share ownership of the
 * campaign, bar or reward they refer to. The optional or required funnel goes to the Message base,
 * and the remaining values stay in the record. Texts are built when ToString is called, so they
 * show the state of the shared objects at that moment, not at the time of the event. Every text
 * goes through one helper that copes with a missing campaign.
 */
#pragma once

// The messages of the bonus words: a campaign started; for each extra word the level reports, found (counted)
// or failed (no hidden board word has its number of letters, or it was found before); a bar filled; a bar's
// reward collected. The level screen's bonus-words button listens for the word messages; the challenge center
// counts the found ones. Each has a text form for the log, "BonusWordFoundMessage(Campaign=..., ItemsAdded=...)".

#include "puzzle/plugins/IBonusWordsFeature.h"

#include "player/skus/SkuBundle.h"

#include "framework/app/Message.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

namespace BonusWordsMessageText {

// Takes a raw pointer since it only reads during the call and keeps nothing. A null campaign gives
// "null", so logging a message does not depend on having one.
inline std::string Of(const IBonusWordsCampaign* campaign) {
    return campaign != nullptr ? campaign->ToString() : std::string("null");
}

} // namespace BonusWordsMessageText

// Takes no funnel, unlike the other messages here, and leaves the base class default constructed.
class BonusWordsCampaignStartedMessage : public Message {
public:
    explicit BonusWordsCampaignStartedMessage(std::shared_ptr<IBonusWordsCampaign> campaign)
        : campaign_(std::move(campaign)) {}
    // The reference points into the message; a receiver that needs the campaign for longer must
    // copy the shared pointer.
    const std::shared_ptr<IBonusWordsCampaign>& Campaign() const noexcept { return campaign_; }
    std::string ToString() const override {
        return "BonusWordsCampaignStartedMessage(Campaign=" + BonusWordsMessageText::Of(campaign_.get()) + ")";
    }

private:
    std::shared_ptr<IBonusWordsCampaign> campaign_;
};

// Sent for a counted word. The funnel may be left out and is then null.
class BonusWordFoundMessage : public Message {
public:
    BonusWordFoundMessage(std::shared_ptr<IBonusWordsCampaign> campaign, std::string wordAdded, bool firstWordFound,
                          std::shared_ptr<const Corvella::Funnel> funnel = nullptr)
        : Message(std::move(funnel)), campaign_(std::move(campaign)), wordAdded_(std::move(wordAdded)),
          firstWordFound_(firstWordFound) {}
    const std::shared_ptr<IBonusWordsCampaign>& Campaign() const noexcept { return campaign_; }
    const std::string& WordAdded() const noexcept { return wordAdded_; }
    // The word is the first bonus word of the player's life.
    bool FirstWordFound() const noexcept { return firstWordFound_; }
    // The word appears under the label ItemsAdded, and firstWordFound_ is left out of the text, so
    // a log line alone does not tell a first word from a later one.
    std::string ToString() const override {
        return "BonusWordFoundMessage(Campaign=" + BonusWordsMessageText::Of(campaign_.get()) +
               ", ItemsAdded=" + wordAdded_ + ")";
    }

private:
    std::shared_ptr<IBonusWordsCampaign> campaign_;
    std::string wordAdded_;
    bool firstWordFound_;
};

// Covers both reasons for a refusal, told apart by the flag: true for a word found before, false
// for one that fits no hidden board word.
class BonusWordFailedMessage : public Message {
public:
    BonusWordFailedMessage(std::shared_ptr<IBonusWordsCampaign> campaign, std::string word, bool wordAlreadyFound,
                           std::shared_ptr<const Corvella::Funnel> funnel = nullptr)
        : Message(std::move(funnel)), campaign_(std::move(campaign)), word_(std::move(word)),
          wordAlreadyFound_(wordAlreadyFound) {}
    const std::shared_ptr<IBonusWordsCampaign>& Campaign() const noexcept { return campaign_; }
    const std::string& Word() const noexcept { return word_; }
    bool WordAlreadyFound() const noexcept { return wordAlreadyFound_; }
    // The flag is spelled out by hand as "True" or "False", so a repeated word "tea" without a
    // campaign gives "BonusWordFailedMessage(Campaign=null, ItemsAdded=tea,
    // WordAlreadyFound=True)".
    std::string ToString() const override {
        return "BonusWordFailedMessage(Campaign=" + BonusWordsMessageText::Of(campaign_.get()) +
               ", ItemsAdded=" + word_ + ", WordAlreadyFound=" + (wordAlreadyFound_ ? "True" : "False") + ")";
    }

private:
    std::shared_ptr<IBonusWordsCampaign> campaign_;
    std::string word_;
    bool wordAlreadyFound_;
};

// Carries the filled bar itself, because collecting its reward moves the campaign on and
// CurrentProgressBar may then be a different one.
class BonusWordsProgressBarCompletedMessage : public Message {
public:
    BonusWordsProgressBarCompletedMessage(std::shared_ptr<IBonusWordsCampaign> campaign,
                                          std::shared_ptr<BonusWordsProgressBar> progressBar,
                                          std::shared_ptr<const Corvella::Funnel> funnel)
        : Message(std::move(funnel)), campaign_(std::move(campaign)), progressBar_(std::move(progressBar)) {}
    const std::shared_ptr<IBonusWordsCampaign>& Campaign() const noexcept { return campaign_; }
    // The bar is not const: a receiver can call TryCollectReward through it, which grants the
    // reward and changes the campaign.
    const std::shared_ptr<BonusWordsProgressBar>& ProgressBar() const noexcept { return progressBar_; }
    // Prints only the bar's progress, read at the time of the call; a missing bar prints as
    // "null".
    std::string ToString() const override {
        return "BonusWordsProgressBarCompletedMessage(Campaign=" + BonusWordsMessageText::Of(campaign_.get()) +
               ", ProgressBar=" + (progressBar_ ? progressBar_->Progress().ToString() : std::string("null")) + ")";
    }

private:
    std::shared_ptr<IBonusWordsCampaign> campaign_;
    std::shared_ptr<BonusWordsProgressBar> progressBar_;
};

// Holds the collected bundle directly, so receivers need not ask the bar, which the campaign has
// already left.
class BonusWordsRewardCollectedMessage : public Message {
public:
    BonusWordsRewardCollectedMessage(std::shared_ptr<IBonusWordsCampaign> campaign,
                                     std::shared_ptr<const SkuBundle> reward,
                                     std::shared_ptr<const Corvella::Funnel> funnel)
        : Message(std::move(funnel)), campaign_(std::move(campaign)), reward_(std::move(reward)) {}
    const std::shared_ptr<IBonusWordsCampaign>& Campaign() const noexcept { return campaign_; }
    // The bundle is const because it is shared: receivers can read it but not alter it for one
    // another.
    const std::shared_ptr<const SkuBundle>& Reward() const noexcept { return reward_; }
    // A missing reward prints as "null", which keeps it distinct from an empty bundle that prints
    // its own text.
    std::string ToString() const override {
        return "BonusWordsRewardCollectedMessage(Campaign=" + BonusWordsMessageText::Of(campaign_.get()) +
               ", Reward=" + (reward_ ? reward_->ToString() : std::string("null")) + ")";
    }

private:
    std::shared_ptr<IBonusWordsCampaign> campaign_;
    std::shared_ptr<const SkuBundle> reward_;
};

} // namespace Corvella::Tillora
