/*
 * Answers the bridge's store requests by turning JSON arguments into calls on key-value stores.
 * `load` resolves a path, opens or finds its store and hands out a number; the other requests look
 * the store up by that number. Handlers refuse a request by throwing, and `answer` turns the
 * exception into a failure reply. One lock guards both maps and the handle counter.
 */
#include "host/store/StoreService.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/bridge/Arguments.hpp"

namespace velmor::host {

namespace {

using bridge::Json;
using bridge::Reply;

// A request that cannot be served; its text is the answer.
class RequestError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::optional<std::chrono::milliseconds> autoSaveDelay(const Json& options) {
    const auto it = options.find("autoSave");
    if (it == options.end() || it->is_null() || (it->is_boolean() && it->get<bool>())) {
        return KeyValueStore::DEFAULT_AUTO_SAVE_DELAY;
    }
    // True was handled above, so this is false: no delay at all, and only explicit saves write.
    if (it->is_boolean()) return std::nullopt;
    if (it->is_number() && it->get<double>() >= 0) {
        constexpr double LONGEST = 24.0 * 60 * 60 * 1000;  // keeps the conversion defined for any number
        // Fractions are dropped and a day is the limit: 250.7 becomes 250, 172800000 becomes
        // 86400000, and 0.5 becomes 0, which makes every `set` write before it returns.
        return std::chrono::milliseconds(static_cast<std::int64_t>(std::min(it->get<double>(), LONGEST)));
    }
    throw RequestError("Option 'autoSave' must be true, false or a number of milliseconds");
}

Json defaults(const Json& options) {
    const auto it = options.find("defaults");
    if (it == options.end() || it->is_null()) return Json::object();
    if (!it->is_object()) throw RequestError("Option 'defaults' must be an object");
    return *it;
}

// Runs a handler and wraps its result. The stores' own exceptions, such as a value nested too
// deeply or a failed write, become error texts here as well.
template <typename Handler>
Reply answer(Handler&& handler) {
    try {
        return Reply::success(handler());
    } catch (const std::exception& error) {
        return Reply::failure(error.what());
    }
}

}  // namespace

StoreService::StoreService(Scheduler& scheduler, DataFolderFn dataFolder)
    : scheduler_(scheduler), dataFolder_(std::move(dataFolder)) {}

std::filesystem::path StoreService::resolve(const std::filesystem::path& path) const {
    if (path.is_absolute()) return path.lexically_normal();
    const auto folder = dataFolder_();
    if (!folder) throw RequestError("Failed to determine the data folder");
    // Normalised so that spellings such as "a/./b.json" and "a/b.json" find the same entry in
    // `handlesByPath_`.
    return (*folder / path).lexically_normal();
}

Reply StoreService::load(const Json& args) {
    return answer([&]() -> Json {
        const std::string path = arguments::requireString(args, "path");
        if (path.empty()) throw RequestError("Argument 'path' must not be empty");
        const auto resolved = resolve(path);

        // Held from the lookup until both maps are filled, including while the file is read. Two
        // loads of one path at the same time could otherwise open two stores that overwrite each
        // other's file.
        const std::lock_guard lock(registryMutex_);
        if (const auto open = handlesByPath_.find(resolved); open != handlesByPath_.end())
            return open->second;
        const Json noOptions = Json::object();
        const Json& options =
            args.contains("options") && args.at("options").is_object() ? args.at("options") : noOptions;
        auto store =
            std::make_shared<KeyValueStore>(scheduler_, resolved, defaults(options), autoSaveDelay(options));
        // Reached only once the store exists, so bad options use up no handle and register
        // nothing.
        const std::int64_t handle = nextHandle_++;
        stores_.emplace(handle, std::move(store));
        handlesByPath_.emplace(resolved, handle);
        return handle;
    });
}

Reply StoreService::get(const Json& args) {
    return answer([&]() -> Json {
        auto [value, exists] = find(args)->get(arguments::requireString(args, "key"));
        return Json::array({std::move(value), exists});
    });
}

Reply StoreService::set(const Json& args) {
    return answer([&]() -> Json {
        find(args)->set(arguments::requireString(args, "key"), arguments::require(args, "value"));
        return nullptr;
    });
}

Reply StoreService::save(const Json& args) {
    return answer([&]() -> Json {
        find(args)->save();
        return nullptr;
    });
}

void StoreService::saveAll() {
    std::vector<std::shared_ptr<KeyValueStore>> open;
    {
        const std::lock_guard lock(registryMutex_);
        for (const auto& [handle, store] : stores_) open.push_back(store);
    }
    // Written from a copied list with the registry lock released, so requests are not blocked by
    // the disk; the shared pointers keep the stores alive meanwhile.
    for (const auto& store : open) store->saveQuietly();
}

std::shared_ptr<KeyValueStore> StoreService::find(const Json& args) const {
    const std::int64_t rid = arguments::requireInteger(args, "rid");
    const std::lock_guard lock(registryMutex_);
    const auto it = stores_.find(rid);
    if (it == stores_.end()) throw RequestError("No store is open with handle " + std::to_string(rid));
    // The caller gets shared ownership, so it can use the store after the registry lock is
    // released.
    return it->second;
}

}  // namespace velmor::host
