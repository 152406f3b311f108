#pragma once

#include <functional>
#include <vector>

#include "frontend/game/ItemCatalog.hpp"
#include "frontend/gfx/Sprite.hpp"
#include "frontend/gfx/TextureCache.hpp"

namespace velmor {

struct SaveData;

// The room's items layer: one picture per owned item at its place, scaled into its display rectangle,
// items with a higher `z` drawn later, each pressable over its whole rectangle with the hand cursor.
//
//   RoomItems items(roomLayer, textures);                       // appends the items layer
//   items.rebuild(saveData, [](const ItemDef& item) { ... });   // on every entry into the room
class RoomItems {
public:
    using OnPress = std::function<void(const ItemDef& item)>;

    RoomItems(gfx::Node& parent, gfx::TextureCache& textures);
    RoomItems(const RoomItems&) = delete;
    RoomItems& operator=(const RoomItems&) = delete;

    // Shows what `data` owns; an item whose picture cannot be read is left out.
    void rebuild(const SaveData& data, const OnPress& onPress);
    // Takes the item's picture out of the room until the next rebuild.
    void remove(const ItemDef& item);

    // The items shown, bottom to top.
    std::vector<const ItemDef*> shown() const;
    const gfx::Container& layer() const { return *layer_; }

private:
    struct Shown {
        const ItemDef* item;
        gfx::Sprite* sprite;
    };

    gfx::TextureCache& textures_;
    gfx::Container* layer_;
    std::vector<Shown> shown_;
};

}  // namespace velmor
