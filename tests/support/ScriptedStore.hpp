#pragma once

#include <string>
#include <vector>

#include "bridge/Message.hpp"
#include "tests/support/ScriptedTransport.hpp"

namespace velmor::test {

// The host's save store played on a scripted host: every load succeeds, reads answer from `values` (looked
// up when the read comes, so a test may change them first) and writes are only recorded.
class ScriptedStore {
public:
    explicit ScriptedStore(ScriptedTransport& transport, bridge::Json initial = bridge::Json::object());
    ScriptedStore(const ScriptedStore&) = delete;
    ScriptedStore& operator=(const ScriptedStore&) = delete;

    // The values written to a key, in order.
    std::vector<bridge::Json> writes(const std::string& key) const;

    bridge::Json values;

private:
    ScriptedTransport& transport_;
};

}  // namespace velmor::test
