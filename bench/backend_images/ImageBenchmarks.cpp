// Remote pictures: a picture the loader already holds (one lookup, a claim and its release) beside a plain
// case-insensitive map lookup, and decoding a 512x512 PNG into a texture beside stb_image decoding the same
// bytes alone.

#include "backend/data/FileCache.h"
#include "backend/http/FakeHandler.h"
#include "backend/http/HttpClientFactory.h"
#include "backend/images/ImageLoader.h"
#include "backend/images/ImageLoaderCacheExtensions.h"
#include "backend/images/TextureTools.h"
#include "backend/settings/KeyComparer.h"
#include "framework/logging/NullLogger.h"
#include "platform/graphics/ImageTestSupport.h"

#include <benchmark/benchmark.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unordered_map>

#include <unistd.h>

namespace {

using namespace Corvella;
namespace fs = std::filesystem;

// Hands every subscriber a handle whose Dispose does nothing and never calls the updatable back,
// so the loader built on it gets no frame updates from here and the benchmark needs no frame loop.
class NoFrames final : public IUpdateProvider {
public:
    std::shared_ptr<IDisposable> Subscribe(std::shared_ptr<IUpdatable>, std::chrono::nanoseconds) override {
        struct Nothing final : IDisposable {
            void Dispose() override {}
        };
        return std::make_shared<Nothing>();
    }
};

// Encoded once, on the first call, and shared by both decode benchmarks, so they work on identical
// bytes.
const std::string& Png512() {
    static const std::string png = Testing::MakePng(512, 512, 4);
    return png;
}

// The member order matters: folder and id are set before the constructor body uses them, and held
// is destroyed before loader. The destructor body runs before either goes, so the folder is
// removed while both still exist.
struct LoadedPicture {
    LoadedPicture() {
        fs::create_directories(folder);
        auto cache = std::make_shared<Data::FileCache>(Logging::NullLogger::Instance(), folder / "Downloads");
        auto factory = std::make_shared<Http::HttpClientFactory>(Logging::NullLoggerFactory::Instance(),
                                                                 std::make_shared<Testing::FakeHandler>());
        loader = Assets::ImageLoader::Create(Logging::NullLoggerFactory::Instance(), factory, cache,
                                             std::make_shared<NoFrames>());
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before SetMove is given its path.
        std::ofstream(folder / "offer.png", std::ios::binary) << Testing::MakePng(64, 64);
        Assets::ImageLoaderCacheExtensions::SetMove(*cache, id, folder / "offer.png");
        // This reference stays open for the fixture's whole life, so the Dispose in the timed loop
        // never gives up the last claim on the picture.
        held = loader->GetFromCache(id, {}).Result();
    }
    ~LoadedPicture() {
        // The error_code overload reports a failed removal instead of throwing; an exception
        // leaving a destructor would end the process.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }
    // The process id keeps two runs at the same time out of each other's folder.
    fs::path folder = fs::temp_directory_path() / ("tillora_bench_images_" + std::to_string(::getpid()));
    Assets::ImageId id{"il_offer.png", "https://cdn.example/offers/offer.png"};
    std::shared_ptr<Assets::ImageLoader> loader;
    std::shared_ptr<Assets::ISpriteReference> held;
};

void BM_CachedPictureThroughTheLoader(benchmark::State& state) {
    // The library may call this function several times with growing iteration counts; the static
    // keeps the set-up to one run, outside the timed loop.
    static LoadedPicture picture;
    for (auto _ : state) {
        auto reference = picture.loader->GetFromCache(picture.id, {}).Result();
        benchmark::DoNotOptimize(reference->Sprite().get());
        reference->Dispose();
    }
}
BENCHMARK(BM_CachedPictureThroughTheLoader);

void BM_CaseInsensitiveMapLookup(benchmark::State& state) {
    // The same comparison goes to the hash and to the equality: keys that differ only in case must
    // also hash alike, or find would look in the wrong bucket.
    std::unordered_map<std::string, int, KeyHash, KeyEqual> map(32, KeyHash(KeyComparer::OrdinalIgnoreCase),
                                                                KeyEqual(KeyComparer::OrdinalIgnoreCase));
    for (int i = 0; i < 32; ++i) {
        map.emplace("https://cdn.example/offers/picture" + std::to_string(i) + ".png", i);
    }
    // The 33rd entry is the one looked up, so find cannot return end() and the loop may
    // dereference it unchecked.
    map.emplace("https://cdn.example/offers/offer.png", 99);
    const std::string url = "https://cdn.example/offers/offer.png";
    for (auto _ : state) {
        auto it = map.find(url);
        benchmark::DoNotOptimize(++it->second);
    }
}
BENCHMARK(BM_CaseInsensitiveMapLookup);

void BM_DecodePng512IntoATexture(benchmark::State& state) {
    for (auto _ : state) {
        // Reading uses a stream up, so each iteration needs a new one; copying the PNG bytes into
        // it is part of the measured time.
        std::istringstream stream(Png512());
        auto texture = Assets::TextureTools::LoadTextureFromStream(stream, "il_bench.png");
        benchmark::DoNotOptimize(texture.get());
    }
    // The rate counts compressed PNG bytes, not the 512 x 512 x 4 = 1,048,576 bytes of decoded
    // RGBA pixels.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(Png512().size()));
}
BENCHMARK(BM_DecodePng512IntoATexture)->Unit(benchmark::kMillisecond);

void BM_DecodePng512WithStbImageAlone(benchmark::State& state) {
    const std::string& png = Png512();
    for (auto _ : state) {
        int w = 0;
        int h = 0;
        int c = 0;
        // The last argument asks for four channels whatever the file holds; c only receives the
        // file's own channel count.
        stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(png.data()),
                                                static_cast<int>(png.size()), &w, &h, &c, 4);
        benchmark::DoNotOptimize(pixels);
        stbi_image_free(pixels);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(png.size()));
}
BENCHMARK(BM_DecodePng512WithStbImageAlone)->Unit(benchmark::kMillisecond);

} // namespace
