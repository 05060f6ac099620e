// Seeds of the backend's readers: HTTP answer heads, the settings file and archive index written by their
// writers, the built-in configuration archive as the build packs it, and inbox message records.

#include "tools/fuzzseeds/Seeds.h"

#include "backend/cloud/InboxMessageDto.h"
#include "backend/data/ArchiveIndex.h"
#include "backend/files/ZipArchiveWriter.h"
#include "backend/settings/SettingsFile.h"

#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"
#include "support/BuildPaths.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace Corvella::Tools::FuzzSeeds {

// Every seed stops at the blank line that ends a head, so the Content-Length of 12 in the first
// one announces a body that does not follow.
void HttpResponseSeeds(SeedWriter& seeds) {
    // Server-Timing comes twice, once with two metrics in one line and once with a metric that has
    // a description but no duration.
    seeds.Add("ok",
              "HTTP/1.1 200 OK\r\nETag: W/\"5e1f-a0\"\r\nContent-Type: application/json; charset=utf-8\r\n"
              "Content-Length: 12\r\nServer-Timing: db;dur=53, app;dur=47.2\r\nServer-Timing: cache;desc=hit\r\n\r\n");
    // Two heads in a row: the interim 100 has to be passed over to reach the 302. The second also
    // has a version without a minor number and a header name in lower case.
    seeds.Add("redirect",
              "HTTP/1.1 100 Continue\r\n\r\nHTTP/2 302 Found\r\nlocation: https://cdn.example.test:443/x?y\r\n"
              "Set-Cookie: a=b\r\n\r\n");
    // The status line ends right after the code, without a reason phrase, and the ETag is a pair
    // of quotes with nothing between them.
    seeds.Add("downgrade", "HTTP/1.0 301\r\nLocation: http://api.example.test/v1/levels\r\nETag: \"\"\r\n\r\n");
}

void SettingsFileSeeds(SeedWriter& seeds) {
    // The list names "coins" twice, has an empty key with an empty value, and a value of 300
    // bytes, more than a single length byte can count.
    seeds.Add(
        "prefs.bin",
        SettingsFile::Write(
            {{"coins", "150"}, {"name", "Zo\xC3\xAB"}, {"", ""}, {"long", std::string(300, 'x')}, {"coins", "again"}}));
    seeds.Add("empty.bin", SettingsFile::Write({}));
    // Version 0: key, value, ... each with an unsigned 16-bit little-endian byte count.
    std::string version0 = {static_cast<char>(SettingsFile::Signature), 0};
    for (const std::string text : {"sound", "1", "lang", "fr"}) {
        // The low byte of the length; the high byte pushed next is fixed at 0, so a text added to
        // this list must stay under 256 bytes. "sound" becomes 5, 0 and its five letters.
        version0.push_back(static_cast<char>(text.size()));
        version0.push_back(0);
        version0 += text;
    }
    seeds.Add("version0.bin", version0);
}

void ArchiveIndexSeeds(SeedWriter& seeds) {
    seeds.Add("tag.index", Data::ArchiveIndex::Write({std::string("W/\"5e1f-a0\"")}));
    // 200 bytes still fit an unsigned length byte but pass 127, the most a signed byte or a
    // seven-bit group holds.
    seeds.Add("long.index", Data::ArchiveIndex::Write({std::string(200, 'e')}));
    seeds.Add("none.index", Data::ArchiveIndex::Write({}));
}

void ConfigurationArchiveSeeds(SeedWriter& seeds) {
    // As the build packs resources/configuration into the built-in archive (src/backend/data).
    std::vector<std::filesystem::path> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration")) {
        if (entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // A directory iterator gives its entries in no set order; sorting makes the archive's entry
    // order the same on each run and machine.
    std::sort(files.begin(), files.end());
    std::vector<ZipArchiveWriter::Entry> entries;
    for (const auto& file : files) {
        // Binary mode keeps the line ends as they are in the resource file.
        std::ifstream stream(file, std::ios::binary);
        entries.push_back({file.filename().string(), std::string(std::istreambuf_iterator<char>(stream), {})});
    }
    // Without this, a folder with no .json file would give a seed of an archive without entries. A
    // folder that does not exist throws earlier, from the directory iterator.
    if (entries.empty()) {
        throw IOException("No configuration data sets found");
    }
    seeds.Add("Configuration.zip", ZipArchiveWriter::Build(entries));
    // Read as key and value in turn, the six items are "a" with a text that holds two
    // placeholders, a null key with "b", and "c" with a null value.
    seeds.Add("gc_only.zip",
              ZipArchiveWriter::Build({{"gc.json", R"({"values":["a","{BASE_URL}/x/{LANG}",null,"b","c",null]})"}}));
}

void InboxMessageSeeds(SeedWriter& seeds) {
    Cloud::InboxMessageDto message;
    message.guid = "-Nm1";
    message.cta = "open";
    message.action = "gift:coins:50";
    message.msg = "A gift \xF0\x9F\x8E\x81";
    message.createdAt = 1'700'000'000;
    // 86,400 seconds, one day, after createdAt.
    message.expiresAt = 1'700'086'400;
    seeds.Add("message.json", Json::FieldBased::ToJson(message));
    // A message with no field set, to show how the writer puts the defaults.
    seeds.Add("empty.json", Json::FieldBased::ToJson(Cloud::InboxMessageDto{}));
}

} // namespace Corvella::Tools::FuzzSeeds
