// The data sets of the configuration archive: the input's first line names a data tag (a line that names no
// tag of the game's table picks one by its length), the rest is the data set's text. It is bound to the
// tag's record type as the configuration provider binds it; a record that binds is written, and what was
// written binds again and writes the same.

#include "FuzzSupport.h"

#include "features/config/schema/DataTagTable.h"
#include "features/config/schema/game/GameDataTags.h"

#include "framework/core/Exceptions.h"
#include "framework/json/JsonText.h"

#include <any>
#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

const DataTagTable& Table() {
    static const DataTagTable table = [] {
        DataTagTable tags;
        AddGameDataTags(tags);
        return tags;
    }();
    return table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = Fuzz::Split(Fuzz::AsText(data, size), '\n', 2);
    if (parts.size() < 2 || Table().Entries().empty()) {
        return 0;
    }
    const DataTagEntry* entry = Table().Find(parts[0]);
    if (entry == nullptr) {
        entry = &Table().Entries()[parts[0].size() % Table().Entries().size()];
    }
    std::any record;
    try {
        record = Table().Bind(entry->Tag, parts[1]);
    } catch (const Exception& error) {
        Fuzz::Refused(error);
        return 0;
    }
    const std::string written = Json::JsonText::Write(entry->Write(record));
    std::string again;
    try {
        again = Json::JsonText::Write(entry->Write(Table().Bind(entry->Tag, written)));
    } catch (const Exception& error) {
        Fuzz::Fail("a record does not read back what it wrote: " + std::string(error.what()));
    }
    Fuzz::Check(again == written, "a record read back from its own text writes something else");
    return 0;
}
