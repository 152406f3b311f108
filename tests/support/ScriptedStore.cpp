/*
 * Answers store.load and store.get on the scripted transport from a JSON object the test can edit.
 * Writes are not kept here: writes() picks them out of the transport's own request log.
 */
#include "tests/support/ScriptedStore.hpp"

namespace velmor::test {

ScriptedStore::ScriptedStore(ScriptedTransport& transport, bridge::Json initial)
    : values(std::move(initial)), transport_(transport) {
    transport_.on("store.load", [](const bridge::Json&) { return bridge::Reply::success(1); });
    // The handler keeps this, so the store has to outlive the requests made on the transport. A
    // known key gives [value, true], an unknown one [null, false].
    transport_.on("store.get", [this](const bridge::Json& args) {
        const std::string key = args.at("key");
        return values.contains(key) ? bridge::Reply::success(bridge::Json::array({values.at(key), true}))
                                    : bridge::Reply::success(bridge::Json::array({nullptr, false}));
    });
}

std::vector<bridge::Json> ScriptedStore::writes(const std::string& key) const {
    std::vector<bridge::Json> written;
    for (const auto& request : transport_.requestsFor("store.set")) {
        if (request.args.at("key") == key) written.push_back(request.args.at("value"));
    }
    return written;
}

}  // namespace velmor::test
