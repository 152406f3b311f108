/*
 * Command-line tool that gathers the PNG files under a folder, optionally narrowed by a piece of
 * their relative path, and writes them to one contact sheet. Each picture's frame count comes from
 * a JSON file beside it, and a missing or malformed one means a single frame. Wrong usage exits
 * with 2, a failure while working with 1.
 */
#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "ContactSheet.hpp"

namespace fs = std::filesystem;
using velmor::assetgen::ContactSheet;

namespace {

// A sprite strip's frame count: the highest frame any tag of its main.json reaches.
int frameCountOf(const fs::path& png) {
    const fs::path meta = png.parent_path() / (png.stem().string() + ".json");
    std::ifstream in(meta);
    if (!in) {
        return 1;
    }
    // Exceptions are switched off: malformed text yields a discarded value, which is not an object
    // and so leaves the count at 1.
    const nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
    int frames = 1;
    if (json.is_object() && json.contains("tags") && json["tags"].is_array()) {
        for (const auto& tag : json["tags"]) {
            if (tag.contains("to") && tag["to"].is_number_integer()) {
                // Tag ends count from 1, so tags reaching 4 and 10 mean 10 frames.
                frames = std::max(frames, tag["to"].get<int>());
            }
        }
    }
    return frames;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::cerr << "usage: contactsheet <assets folder> <out.png> [only paths containing this]\n";
        return 2;
    }
    try {
        const fs::path assets = argv[1];
        const std::string filter = argc == 4 ? argv[3] : "";
        std::vector<fs::path> pictures;
        for (const auto& file : fs::recursive_directory_iterator(assets)) {
            // Forward slashes on every platform, so the same filter text works everywhere.
            const std::string relative = fs::relative(file.path(), assets).generic_string();
            if (file.is_regular_file() && file.path().extension() == ".png" &&
                relative.find(filter) != std::string::npos) {
                pictures.push_back(file.path());
            }
        }
        // Directory iteration has no guaranteed order; sorting keeps the sheet's arrangement
        // stable between runs.
        std::sort(pictures.begin(), pictures.end());
        ContactSheet sheet(1600, 2);
        for (const fs::path& png : pictures) {
            sheet.add(png, fs::relative(png, assets).generic_string(), frameCountOf(png));
        }
        sheet.write(argv[2]);
        std::cout << "contactsheet: " << pictures.size() << " pictures -> " << argv[2] << '\n';
    } catch (const std::exception& error) {
        std::cerr << "contactsheet: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
