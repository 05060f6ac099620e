/*
 * Turns requests for keys into queued jobs and works them off once per Update. A request resolves
 * its key, lists the bundles not yet on disk and queues a job that shares its state with the
 * returned handle; Update takes each job through its bundle copies and then finishes that state.
 * Loaded assets sit in loaded_ under their entry key with a reference count, which a finishing
 * load raises and a release lowers, dropping the asset at zero. A catalogue has to be added before
 * its keys are requested, since an unknown key fails right away.
 */
#include "platform/assets/AddressableAssets.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace Corvella::Engine {

bool AssetReference::RuntimeKeyIsValid() const {
    if (key_.empty()) {
        return false;
    }
    // The cast keeps bytes of 0x80 and above, as in UTF-8 text, from comparing as negative numbers
    // where char is signed.
    return std::none_of(key_.begin(), key_.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
}

AddressableAssets::AddressableAssets(AddressablesOptions options) : options_(std::move(options)) {
    // At least one byte per frame: with a budget of 0 the copy loop in Step would never run and a
    // job with bundles would never end.
    options_.bytesPerFrame = std::max<std::int64_t>(1, options_.bytesPerFrame);
}

// Everything is checked into local containers first and merged into the members only at the end,
// which is why a throw on the last entry still leaves the catalogue as it was. Names already known
// are overwritten by the newer catalogue.
void AddressableAssets::AddCatalog(const std::string& json) {
    const auto bad = [](const std::string& what) {
        return InvalidDataException("The addressable catalogue is invalid: " + what + ".");
    };
    const auto root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        throw bad("not a JSON object");
    }
    const auto safeName = [&](const std::string& value, const char* what) {
        try {
            // Joined to an empty root only for the check; the result is dropped. The same check
            // runs again with the real folder when the file or bundle is used.
            AssetFiles::SafeJoin({}, value, what);
        } catch (const ArgumentException&) {
            throw bad(std::string("the ") + what + " '" + value + "' is not a path inside its folder");
        }
    };
    std::unordered_map<std::string, std::int64_t> bundles;
    if (const auto it = root.find("bundles"); it != root.end()) {
        if (!it->is_object()) {
            throw bad("\"bundles\" is not an object");
        }
        for (const auto& [name, info] : it->items()) {
            safeName(name, "bundle");
            const auto size = info.is_object() ? info.find("size") : info.end();
            // A fractional size such as 1.5 is refused as well, because the progress arithmetic is
            // in whole bytes.
            if (size == info.end() || !size->is_number_integer() || size->get<std::int64_t>() < 0) {
                throw bad("the bundle '" + name + "' has no valid size");
            }
            bundles[name] = size->get<std::int64_t>();
        }
    }
    std::vector<Entry> entries;
    const auto list = root.find("entries");
    if (list == root.end() || !list->is_array()) {
        throw bad("\"entries\" is missing or not an array");
    }
    for (const auto& e : *list) {
        const auto text = [&](const char* field, bool required) -> std::string {
            const auto f = e.is_object() ? e.find(field) : e.end();
            if (f == e.end() || f->is_null()) {
                if (required) {
                    throw bad(std::string("an entry has no \"") + field + "\"");
                }
                return {};
            }
            if (!f->is_string()) {
                throw bad(std::string("an entry's \"") + field + "\" is not a string");
            }
            return f->get<std::string>();
        };
        // Braced initializers run from left to right, so a missing key is reported before a
        // missing path. An entry that is not an object fails here too, as it has no key, and the
        // later e.find is reached only for objects.
        Entry entry{text("key", true), text("path", true), text("type", false), text("bundle", false), {}};
        if (entry.key.empty()) {
            throw bad("an entry has an empty key");
        }
        safeName(entry.path, "path");
        if (entry.type.empty()) {
            entry.type = "bytes";
        }
        // The bundle may come from this catalogue or from one added earlier, so a catalogue that
        // relies on another's bundles must be added after it.
        if (!entry.bundle.empty() && !bundles.contains(entry.bundle) && !bundles_.contains(entry.bundle)) {
            throw bad("the entry '" + entry.key + "' names the unknown bundle '" + entry.bundle + "'");
        }
        if (const auto labels = e.find("labels"); labels != e.end()) {
            if (!labels->is_array()) {
                throw bad("the labels of '" + entry.key + "' are not an array");
            }
            for (const auto& l : *labels) {
                if (!l.is_string()) {
                    throw bad("a label of '" + entry.key + "' is not a string");
                }
                entry.labels.push_back(l.get<std::string>());
            }
        }
        entries.push_back(std::move(entry));
    }
    for (auto& [name, size] : bundles) {
        bundles_[name] = size;
    }
    for (auto& entry : entries) {
        std::string key = entry.key;
        entries_[key] = std::move(entry);
    }
}

void AddressableAssets::LoadCatalog(const std::filesystem::path& file) {
    AddCatalog(AssetFiles::Read(file));
}

void AddressableAssets::RegisterLoader(const std::string& type, Loader loader) {
    // FinishLoad looks here before it turns to the built-in kinds, so a loader registered as
    // "json" replaces the built-in reading of JSON.
    loaders_[type] = std::move(loader);
}

bool AddressableAssets::HasKey(const std::string& key) const {
    return !Resolve(key).empty();
}

// An exact key wins and hides any label of the same name; only without one are the labels
// searched. The returned pointers refer into entries_, whose elements are overwritten but not
// erased, so they survive later insertions.
std::vector<const AddressableAssets::Entry*> AddressableAssets::Resolve(const std::string& key) const {
    std::vector<const Entry*> found;
    if (const auto it = entries_.find(key); it != entries_.end()) {
        found.push_back(&it->second);
        return found;
    }
    for (const auto& [k, entry] : entries_) {
        if (std::find(entry.labels.begin(), entry.labels.end(), key) != entry.labels.end()) {
            found.push_back(&entry);
        }
    }
    // The map has no fixed order, and a load takes just the first match. Sorting makes that choice
    // stable: a label carried by "b" and "a" loads "a".
    std::sort(found.begin(), found.end(), [](const Entry* a, const Entry* b) { return a->key < b->key; });
    return found;
}

bool AddressableAssets::IsBundleDownloaded(const std::string& bundle) const {
    // The folder on disk is the only record of a download, so bundles fetched in an earlier run
    // count too.
    return std::filesystem::is_directory(AssetFiles::SafeJoin(options_.downloadRoot, bundle, "bundle"));
}

std::vector<std::string> AddressableAssets::MissingBundles(const std::vector<const Entry*>& entries) const {
    // A set, so that a bundle shared by several entries is listed, sized and copied once.
    std::set<std::string> missing;
    for (const Entry* e : entries) {
        if (!e->bundle.empty() && !IsBundleDownloaded(e->bundle)) {
            missing.insert(e->bundle);
        }
    }
    return {missing.begin(), missing.end()};
}

std::int64_t AddressableAssets::BundleSize(const std::string& bundle) const {
    const auto it = bundles_.find(bundle);
    return it == bundles_.end() ? 0 : it->second;
}

std::exception_ptr AddressableAssets::InvalidKey(const std::string& key) {
    return std::make_exception_ptr(
        KeyNotFoundException("Invalid key: no asset with the key '" + key + "' in the addressable catalogue."));
}

// Queues a load for the first match only, even when a label names several entries. The download
// functions below take the bundles of every match instead.
void AddressableAssets::Start(std::shared_ptr<OperationState> state, const std::string& key,
                              std::function<bool(const std::shared_ptr<const Asset>&)> accept) {
    state->debugName = key;
    const auto entries = Resolve(key);
    if (entries.empty()) {
        state->Finish(AsyncOperationStatus::Failed, InvalidKey(key));
        return;
    }
    Job job{JobKind::Load, std::move(state), key, std::move(accept), {}, 0, 0, 0, false, true};
    // An asset already in memory is answered from loaded_, so its bundle is not fetched again even
    // if its folder has gone.
    if (!loaded_.contains(entries.front()->key)) {
        job.bundles = MissingBundles({entries.front()});
    }
    for (const auto& b : job.bundles) {
        job.totalBytes += BundleSize(b);
    }
    jobs_.push_back(std::move(job));
}

AsyncOperationHandle<std::int64_t> AddressableAssets::GetDownloadSizeAsync(const std::string& key) {
    auto state = std::make_shared<TypedOperationState<std::int64_t>>();
    state->debugName = key;
    const auto entries = Resolve(key);
    if (entries.empty()) {
        state->Finish(AsyncOperationStatus::Failed, InvalidKey(key));
    } else {
        // The list of missing bundles is fixed at the request; their sizes are added up when the
        // job is stepped.
        jobs_.push_back(Job{JobKind::Size, state, key, {}, MissingBundles(entries), 0, 0, 0, false, true});
    }
    return AsyncOperationHandle<std::int64_t>(state);
}

AsyncOperationHandle<> AddressableAssets::DownloadDependenciesAsync(const std::string& key, bool autoRelease) {
    auto state = std::make_shared<TypedOperationState<std::monostate>>();
    state->debugName = key;
    const auto entries = Resolve(key);
    if (entries.empty()) {
        // Failed at once, the handle stays valid even when it releases itself: released before the caller
        // has it, it would carry no failure, and the caller could not tell an unknown key from a misuse.
        state->Finish(AsyncOperationStatus::Failed, InvalidKey(key));
    } else {
        Job job{JobKind::Download, state, key, {}, MissingBundles(entries), 0, 0, 0, autoRelease, true};
        for (const auto& b : job.bundles) {
            job.totalBytes += BundleSize(b);
        }
        jobs_.push_back(std::move(job));
    }
    return AsyncOperationHandle<>(state);
}

void AddressableAssets::CopyBundle(const std::string& bundle) const {
    const auto source = AssetFiles::SafeJoin(options_.remoteRoot, bundle, "bundle");
    if (!std::filesystem::is_directory(source)) {
        throw IOException("The bundle '" + bundle + "' is not available for download.");
    }
    const auto target = AssetFiles::SafeJoin(options_.downloadRoot, bundle, "bundle");
    auto partial = target;
    partial += ".part";
    // Copied beside its place and then renamed, so that a broken copy never counts as downloaded.
    std::filesystem::remove_all(partial);
    // A bundle name may hold subfolders, such as "ui/icons", whose parents must exist before the
    // copy.
    std::filesystem::create_directories(partial.parent_path());
    std::filesystem::copy(source, partial, std::filesystem::copy_options::recursive);
    // A directory cannot be renamed onto one that has content, so an old target has to go first.
    std::filesystem::remove_all(target);
    std::filesystem::rename(partial, target);
}

// Runs once the job has no bundles left. Failures are thrown, and Step turns them into a failed
// state.
void AddressableAssets::FinishLoad(Job& job) {
    // Resolved again, not remembered from the request, because a catalogue added in between may
    // have replaced the entry.
    const auto entries = Resolve(job.key);
    if (entries.empty()) {
        job.state->Finish(AsyncOperationStatus::Failed, InvalidKey(job.key));
        return;
    }
    const Entry& entry = *entries.front();
    auto it = loaded_.find(entry.key);
    std::shared_ptr<const Asset> asset;
    if (it != loaded_.end()) {
        asset = it->second.asset;
    } else {
        const auto folder = entry.bundle.empty() ? options_.resourcesRoot
                                                 : AssetFiles::SafeJoin(options_.downloadRoot, entry.bundle, "bundle");
        const auto file = AssetFiles::SafeJoin(folder, entry.path, "path");
        if (const auto loader = loaders_.find(entry.type); loader != loaders_.end()) {
            asset = loader->second(file, entry.key);
        } else {
            asset = AssetFiles::LoadFile(file, entry.type, entry.key);
        }
        if (!asset) {
            throw InvalidDataException("The asset '" + entry.key + "' could not be read.");
        }
    }
    // accept casts to the requested type and stores the result in the state, so it must come
    // before Finish. A refusal throws before loaded_ is touched, and an asset read for the wrong
    // type is not kept.
    if (!job.accept || !job.accept(asset)) {
        throw InvalidOperationException("The asset '" + entry.key + "' is not of the requested type.");
    }
    // A handle released while its load was still running takes no reference; counting it would
    // leave one that no handle could give back.
    if (job.state->valid) {
        Loaded& l = loaded_[entry.key];
        l.asset = asset;
        ++l.references;
        l.holders.push_back(job.state);
        job.state->heldKey = entry.key;
        job.state->holdsReference = true;
    }
    job.state->Finish(AsyncOperationStatus::Succeeded);
}

// The byte budget is per job and per call, not shared between jobs. With 100 bytes per frame and
// bundles of 150 and 30, the first call counts 100 and reports 100/180, about 0.56; the second
// counts 50, copies the first bundle, counts 30 from the remaining 50, copies the second and ends
// the job.
bool AddressableAssets::Step(Job& job) {
    try {
        std::int64_t budget = options_.bytesPerFrame;
        if (job.kind == JobKind::Size) {
            std::int64_t size = 0;
            for (const auto& b : job.bundles) {
                size += BundleSize(b);
            }
            static_cast<TypedOperationState<std::int64_t>&>(*job.state).result = size;
            job.state->Finish(AsyncOperationStatus::Succeeded);
            return true;
        }
        while (!job.bundles.empty() && budget > 0) {
            const std::string bundle = job.bundles.front();
            const std::int64_t take = std::min(budget, BundleSize(bundle) - job.bundleBytesDone);
            job.bundleBytesDone += take;
            job.doneBytes += take;
            budget -= take;
            if (job.bundleBytesDone >= BundleSize(bundle)) {
                // Counting bytes only sets the pace; the folder is copied whole when the count is
                // full. Another job may have fetched the same bundle by then, which makes this
                // copy needless.
                if (!IsBundleDownloaded(bundle)) {
                    CopyBundle(bundle);
                }
                job.bundles.erase(job.bundles.begin());
                job.bundleBytesDone = 0;
            }
        }
        if (!job.bundles.empty()) {
            job.state->percent =
                job.totalBytes > 0 ? static_cast<float>(static_cast<double>(job.doneBytes) / job.totalBytes) : 0;
            // Kept below 1 while a bundle remains. With bundles of 100 and 0 bytes and a budget of
            // 100, the first uses up the budget and the ratio is already 1 although the second is
            // still waiting.
            job.state->percent = std::min(job.state->percent, 0.99f);
            return false;
        }
        if (job.kind == JobKind::Load) {
            FinishLoad(job);
        } else {
            job.state->Finish(AsyncOperationStatus::Succeeded);
        }
    } catch (...) {
        // An exception from a copy, a loader or a type check ends this job alone; the other jobs
        // of the frame still run.
        job.state->Finish(AsyncOperationStatus::Failed, std::current_exception());
    }
    if (job.autoRelease) {
        // Only download jobs set autoRelease, and they hold no asset reference, so clearing the
        // flag is the whole release.
        job.state->valid = false;
    }
    return true;
}

void AddressableAssets::Update() {
    // The list is taken out before stepping, because a handler may queue a request, and growing
    // the vector being walked would invalidate the loop.
    std::vector<Job> running = std::move(jobs_);
    jobs_.clear();
    std::vector<Job> still;
    for (auto& job : running) {
        if (!Step(job)) {
            still.push_back(std::move(job));
        }
    }
    // Requests made by completion handlers start next frame, after the ones still running.
    std::move(jobs_.begin(), jobs_.end(), std::back_inserter(still));
    jobs_ = std::move(still);
}

bool AddressableAssets::ReleaseState(const std::shared_ptr<OperationState>& state) {
    if (!state || !state->valid) {
        return false;
    }
    // Cleared first, so a second release through any copy of the handle answers false and cannot
    // lower the count twice.
    state->valid = false;
    if (!state->holdsReference) {
        return true;
    }
    state->holdsReference = false;
    const auto it = loaded_.find(state->heldKey);
    if (it == loaded_.end()) {
        return true;
    }
    Loaded& l = it->second;
    // Expired holders are swept out along the way, but their references stay counted; ReleaseAsset
    // can still give those back.
    std::erase_if(l.holders, [&](const std::weak_ptr<OperationState>& w) {
        auto s = w.lock();
        return !s || s == state;
    });
    if (--l.references <= 0) {
        loaded_.erase(it);
    }
    return true;
}

// Finds the asset by object identity, not by name, and prefers to release a live handle. That
// handle then becomes invalid, so releasing it later does not count the same load down again.
bool AddressableAssets::ReleaseAsset(const std::shared_ptr<const Asset>& asset) {
    if (!asset) {
        return false;
    }
    for (auto& [key, l] : loaded_) {
        if (l.asset != asset) {
            continue;
        }
        for (const auto& w : l.holders) {
            if (auto s = w.lock(); s && s->valid) {
                return ReleaseState(s);
            }
        }
        // Every handle of it was dropped without release: count the reference down directly.
        if (--l.references <= 0) {
            loaded_.erase(key);
        }
        return true;
    }
    return false;
}

bool AddressableAssets::IsLoaded(const std::string& key) const {
    // Takes the entry's own key, as ReferenceCount does: a label answers false here even when an
    // asset loaded through it is in memory.
    return loaded_.contains(key);
}

std::int32_t AddressableAssets::ReferenceCount(const std::string& key) const {
    const auto it = loaded_.find(key);
    return it == loaded_.end() ? 0 : it->second.references;
}

} // namespace Corvella::Engine
