/*
 * Mirrors the owned items as sprites in one layer and remembers which sprite belongs to which
 * item. Sprites are added in drawing order, so later ones lie on top. The remembered pointers
 * refer to children of the layer, so rebuild clears both together.
 */
#include "frontend/scenes/room/RoomItems.hpp"

#include <algorithm>

#include "frontend/game/SaveData.hpp"

namespace velmor {

RoomItems::RoomItems(gfx::Node& parent, gfx::TextureCache& textures)
    : textures_(textures), layer_(&parent.add<gfx::Container>()) {}

void RoomItems::rebuild(const SaveData& data, const OnPress& onPress) {
    layer_->removeChildren();
    shown_.clear();
    for (const ItemDef* item : ownedItemsInDrawingOrder(data)) {
        const gfx::Texture* picture = nullptr;
        try {
            picture = &textures_.load(item->sprite);
        } catch (const gfx::PictureError&) {
            continue;
        }
        auto& sprite = layer_->add<gfx::Sprite>(picture->whole());
        const RoomDisplay& place = item->roomDisplay;
        sprite.setPosition(place.x, place.y);
        sprite.setSize(place.width, place.height);
        // The handler holds its own copy of the callback, so the caller's may go after rebuild
        // returns; the item is held by pointer and must stay alive.
        sprite.onPress([onPress, item](const gfx::PointerPress&) { onPress(*item); });
        shown_.push_back({item, &sprite});
    }
}

// Matches by address, so an equal copy of an item is not found and nothing changes.
void RoomItems::remove(const ItemDef& item) {
    const auto found =
        std::find_if(shown_.begin(), shown_.end(), [&](const Shown& s) { return s.item == &item; });
    if (found == shown_.end()) return;
    // Hidden rather than destroyed: the press that used it up may still be running its handler.
    found->sprite->setVisible(false);
    shown_.erase(found);
}

std::vector<const ItemDef*> RoomItems::shown() const {
    std::vector<const ItemDef*> items;
    for (const Shown& s : shown_) items.push_back(s.item);
    return items;
}

}  // namespace velmor
