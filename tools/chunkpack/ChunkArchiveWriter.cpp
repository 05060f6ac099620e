/*
 * Builds a chunk's archive in memory: the plain entries come first, then the level records, each
 * scrambled and zipped together into an inner archive that is stored as one entry.
 */
#include "tools/chunkpack/ChunkArchiveWriter.h"

#include "puzzle/levelbank/StringUtil.h"

namespace Corvella::Tools::ChunkPack {

std::vector<std::uint8_t> ChunkArchiveWriter::BuildZip(const std::vector<ZipEntry>& entries) {
    return ZipArchiveWriter::Build(entries);
}

std::string ChunkArchiveWriter::ScrambleRecord(const std::string& recordText) {
    return LevelBank::StringUtil::EncryptDecrypt(recordText, LevelBank::StringUtil::DefaultKey);
}

std::vector<std::uint8_t> ChunkArchiveWriter::BuildChunkArchive(const ChunkContents& contents) {
    std::vector<ZipEntry> entries;
    if (contents.Meta) {
        entries.push_back({"meta.json", *contents.Meta});
    }
    entries.insert(entries.end(), contents.Entries.begin(), contents.Entries.end());
    // A list that is present but empty still gives a "custom.bytes" with no records in it; only an
    // absent list leaves the entry out.
    if (contents.LevelRecords) {
        std::vector<ZipEntry> records;
        records.reserve(contents.LevelRecords->size());
        for (const ZipEntry& record : *contents.LevelRecords) {
            // Only the content is scrambled; the record's name stays readable in the inner
            // archive.
            records.push_back({record.Name, ScrambleRecord(record.Content)});
        }
        const std::vector<std::uint8_t> nested = BuildZip(records);
        entries.push_back({"custom.bytes", std::string(nested.begin(), nested.end())});
    }
    return BuildZip(entries);
}

} // namespace Corvella::Tools::ChunkPack
