// Links handed over by the operating system: the receiver's query parsing and the deep-link service (its log
// line with the gift tokens masked, the kept link). Whatever the link, the masked line keeps no value of
// "data" or "_p" and every other part of the link unchanged.

#include "FuzzSupport.h"

#include "app/infrastructure/DeeplinkProcessor.h"

#include "framework/core/Exceptions.h"
#include "framework/logging/NullLogger.h"

#include <string>

using namespace Corvella;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string url(Fuzz::AsText(data, size));
    try {
        Engine::DeeplinkReceiver receiver;
        Tillora::DeeplinkProcessor processor(Logging::NullLoggerFactory::Instance()->CreateLogger("Deeplinks"),
                                             &receiver);
        receiver.Activate(url);
        const auto last = processor.GetLastDeeplink();
        Fuzz::Check(last != nullptr && last->Url() == url, "the link is not kept as it came");
        Fuzz::Check(last->UrlQuery() == Engine::DeeplinkReceiver::ParseQuery(url), "the query is not the parsed one");

        const std::string masked = Tillora::DeeplinkProcessor::MaskGiftTokens(url);
        const std::size_t query = url.find('?');
        Fuzz::Check(url.substr(0, query) == masked.substr(0, query), "the masking touched the link before the query");
        if (query == std::string::npos) {
            Fuzz::Check(masked == url, "a link without a query was changed");
        }
        // Read back as the receiver reads links, the masked line gives every gift key the mask (or nothing, for a
        // key without a value): a text that only looks like a gift pair ("?data=" inside another pair's key) is
        // that other pair's, and stays.
        const auto maskedQuery = Engine::DeeplinkReceiver::ParseQuery(masked);
        for (const char* key : {Tillora::DeeplinkProcessor::GiftDataKey, Tillora::DeeplinkProcessor::GiftPayloadKey}) {
            const auto found = maskedQuery.find(key);
            Fuzz::Check(found == maskedQuery.end() || found->second.empty() ||
                            found->second == Tillora::DeeplinkProcessor::MaskedValue,
                        "a gift token is in the log line");
        }
        // Masking is stable: a masked link masks to itself.
        Fuzz::Check(Tillora::DeeplinkProcessor::MaskGiftTokens(masked) == masked, "masking a masked link changes it");
    } catch (const Exception&) {
    }
    return 0;
}
