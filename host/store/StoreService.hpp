#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>

#include "bridge/Message.hpp"
#include "host/Scheduler.hpp"
#include "host/store/KeyValueStore.hpp"

namespace velmor::host {

// The bridge's "store.*" operations over the open key-value stores, one per resolved path. Handlers may
// be called from any thread; every failure is answered as an error text.
class StoreService {
public:
    using DataFolderFn = std::function<std::optional<std::filesystem::path>()>;

    StoreService(Scheduler& scheduler, DataFolderFn dataFolder);
    StoreService(const StoreService&) = delete;
    StoreService& operator=(const StoreService&) = delete;

    // {path, options: {autoSave, defaults}} -> handle. A path already open answers its handle and
    // ignores the new options.
    bridge::Reply load(const bridge::Json& args);
    // {rid, key} -> [value, exists]
    bridge::Reply get(const bridge::Json& args);
    // {rid, key, value} -> null, once the contents have changed (the file follows later)
    bridge::Reply set(const bridge::Json& args);
    // {rid} -> null, once the file has been written
    bridge::Reply save(const bridge::Json& args);
    // The exit save: writes every open store, changed or not, and swallows failures.
    void saveAll();

private:
    std::filesystem::path resolve(const std::filesystem::path& path) const;
    std::shared_ptr<KeyValueStore> find(const bridge::Json& args) const;

    Scheduler& scheduler_;
    DataFolderFn dataFolder_;

    mutable std::mutex registryMutex_;
    std::map<std::filesystem::path, std::int64_t> handlesByPath_;
    std::map<std::int64_t, std::shared_ptr<KeyValueStore>> stores_;
    std::int64_t nextHandle_ = 1;
};

}  // namespace velmor::host
