#pragma once

#include <array>
#include <cstddef>
#include <functional>

#include "frontend/game/GameParts.hpp"
#include "frontend/game/ItemCatalog.hpp"
#include "frontend/game/SaveData.hpp"
#include "frontend/gfx/Fonts.hpp"
#include "frontend/gfx/Node.hpp"
#include "frontend/gfx/Sprite.hpp"
#include "frontend/gfx/Text.hpp"
#include "frontend/gfx/TextureCache.hpp"
#include "frontend/scenes/common/ExitButton.hpp"
#include "frontend/scenes/shop/CarouselButton.hpp"

namespace velmor {

// The shop's browsing layer: the catalog one item at a time over the dimmed shop, with its picture,
// name and price, arrows to either side that wrap around the catalog, BUY and the exit button. What it
// shows follows the save record (balance and belongings) at each refresh.
//
//   ShopCarousel carousel(shopLayer, textures, fonts, saveData, onBuy, onExit);   // hidden
//   carousel.open();          // the first item, shown
//   carousel.refresh();       // after a purchase
class ShopCarousel {
public:
    static constexpr gfx::Point PICTURE_CENTRE = {120, 75};
    static constexpr double NAME_TOP = 110;
    static constexpr double PRICE_TOP = 125;

    // Loads the item pictures (throws PictureError for the first that cannot be read) and appends the
    // layer, hidden, to `shopLayer`. `data` is the save record, read at every refresh.
    ShopCarousel(gfx::Node& shopLayer, gfx::TextureCache& textures, gfx::Fonts& fonts, const SaveData& data,
                 Callback onBuy, Callback onExit);
    ShopCarousel(const ShopCarousel&) = delete;
    ShopCarousel& operator=(const ShopCarousel&) = delete;

    // Shows the layer on the first item of the catalog.
    void open();
    void hide();
    void showPrevious();
    void showNext();
    // Shows the current item as the record stands now.
    void refresh();
    // The exit button shows only while the layer does, and only when this allows it.
    void setExitButtonVisible(bool visible);

    std::size_t currentItemIndex() const { return currentItemIndex_; }
    const ItemDef& currentItem() const { return ITEM_CATALOG[currentItemIndex_]; }

    const gfx::Container& layer() const { return *layer_; }
    const gfx::Sprite& picture() const { return *picture_; }
    const gfx::Text& name() const { return *name_; }
    const gfx::Text& price() const { return *price_; }
    const CarouselButton& buyButton() const { return *buy_; }
    const ExitButton& exitButton() const { return *exit_; }

private:
    void show(std::size_t index);

    const SaveData& data_;
    std::array<const gfx::Texture*, ITEM_CATALOG.size()> pictures_{};
    std::size_t currentItemIndex_ = 0;

    gfx::Container* layer_ = nullptr;
    gfx::Sprite* picture_ = nullptr;
    gfx::Text* name_ = nullptr;
    gfx::Text* price_ = nullptr;
    std::unique_ptr<CarouselButton> left_;
    std::unique_ptr<CarouselButton> right_;
    std::unique_ptr<CarouselButton> buy_;
    std::unique_ptr<ExitButton> exit_;
};

}  // namespace velmor
