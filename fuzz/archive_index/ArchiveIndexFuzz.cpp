// The index file ".index" of a cached remote archive: any content reads as a tag or as none, and a tag that
// was read is written into an index that reads back the same tag.

#include "FuzzSupport.h"

#include "backend/data/ArchiveIndex.h"

#include <string>

using namespace Corvella;
using namespace Corvella::Data;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const IndexDto index = ArchiveIndex::Read(Fuzz::AsBytes(data, size));
    if (!index.ETag) {
        return 0;
    }
    Fuzz::Check(!index.ETag->empty(), "an empty tag read as a tag");
    const std::string written = ArchiveIndex::Write(index);
    const IndexDto again = ArchiveIndex::Read(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(written.data()), written.size()));
    Fuzz::Check(again.ETag == index.ETag, "a written index reads back another tag: " + *index.ETag);
    return 0;
}
