// Runs the real keyboard watcher, provider and report loop and prints, one line each:
//   threads <before the first provider> <after it> <after a second provider>
//   report <monotonic nanoseconds> <0|1>
// It ends when its standard input closes.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <string>

#include "host/BackgroundPool.hpp"
#include "host/activity/ActivityReporter.hpp"

namespace {

// One write per line, so lines from the pool thread and the main thread never interleave.
void printLine(const std::string& line) {
    const std::string text = line + "\n";
    if (::write(STDOUT_FILENO, text.data(), text.size()) < 0) std::exit(1);
}

long threadCount() {
    const auto tasks = std::filesystem::directory_iterator("/proc/self/task");
    return std::distance(std::filesystem::begin(tasks), std::filesystem::end(tasks));
}

}  // namespace

int main() {
    velmor::host::BackgroundPool scheduler;
    const long before = threadCount();
    auto reporter = velmor::host::ActivityReporter::start(scheduler, [](bool active) {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        printLine("report " + std::to_string(std::chrono::nanoseconds(now).count()) + " " +
                  (active ? "1" : "0"));
    });
    const long afterFirst = threadCount();
    const auto secondProvider = velmor::host::ActivityProvider::create();
    const long afterSecond = threadCount();
    printLine("threads " + std::to_string(before) + " " + std::to_string(afterFirst) + " " +
              std::to_string(afterSecond));

    for (char ignored; std::cin.get(ignored);) {
    }
    return 0;
}
