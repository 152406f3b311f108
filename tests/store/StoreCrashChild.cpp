// Changes and saves one store as fast as it can until it is killed, reporting the counter of every
// completed save as a line on its standard output.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "host/store/StoreService.hpp"
#include "tests/store/CrashRecord.hpp"
#include "tests/support/ManualScheduler.hpp"

int main(int argc, char** argv) {
    using velmor::bridge::Json;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <store file>\n", argv[0]);
        return 2;
    }
    velmor::test::ManualScheduler scheduler;
    velmor::host::StoreService service(scheduler, [] { return std::nullopt; });
    const auto loaded = service.load({{"path", argv[1]}, {"options", {{"autoSave", false}}}});
    if (!loaded.ok()) return 3;
    const Json rid = loaded.value;
    const Json stored = service.get({{"rid", rid}, {"key", "counter"}}).value.at(0);
    std::int64_t counter = stored.is_number_integer() ? stored.get<std::int64_t>() : 0;
    for (;;) {
        ++counter;
        service.set({{"rid", rid}, {"key", "counter"}, {"value", counter}});
        service.set({{"rid", rid}, {"key", "payload"}, {"value", velmor::test::crashPayload(counter)}});
        if (!service.save({{"rid", rid}}).ok()) return 4;
        // One write per line, so a kill never leaves half a report.
        const std::string report = std::to_string(counter) + "\n";
        if (::write(STDOUT_FILENO, report.data(), report.size()) != static_cast<ssize_t>(report.size()))
            return 5;
    }
}
