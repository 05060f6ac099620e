#pragma once

// The messages a bonus-words campaign sends for each extra word the level reports: found (collected, or
// already collected before) or failed (no hidden board word has its number of letters, or it was found
// before). The level screen's bonus-words button listens for them; the challenge center counts the found
// ones.

#include "puzzle/plugins/IBonusWordsFeature.h"

#include "framework/app/Message.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

class BonusWordFoundMessage : public Message {
public:
    BonusWordFoundMessage(std::shared_ptr<IBonusWordsCampaign> campaign, std::string wordAdded, bool firstWordFound)
        : campaign_(std::move(campaign)), wordAdded_(std::move(wordAdded)), firstWordFound_(firstWordFound) {}
    const std::shared_ptr<IBonusWordsCampaign>& Campaign() const noexcept { return campaign_; }
    const std::string& WordAdded() const noexcept { return wordAdded_; }
    // The word is the first one the campaign has collected.
    bool FirstWordFound() const noexcept { return firstWordFound_; }

private:
    std::shared_ptr<IBonusWordsCampaign> campaign_;
    std::string wordAdded_;
    bool firstWordFound_;
};

class BonusWordFailedMessage : public Message {
public:
    BonusWordFailedMessage(std::shared_ptr<IBonusWordsCampaign> campaign, std::string word, bool wordAlreadyFound)
        : campaign_(std::move(campaign)), word_(std::move(word)), wordAlreadyFound_(wordAlreadyFound) {}
    const std::shared_ptr<IBonusWordsCampaign>& Campaign() const noexcept { return campaign_; }
    const std::string& Word() const noexcept { return word_; }
    bool WordAlreadyFound() const noexcept { return wordAlreadyFound_; }

private:
    std::shared_ptr<IBonusWordsCampaign> campaign_;
    std::string word_;
    bool wordAlreadyFound_;
};

} // namespace Corvella::Tillora
