/*
 * Shows the catalog one item at a time on a dimmed layer. The arrows and open choose an index
 * through show, which stores it and calls refresh; refresh then redraws picture, name, price and
 * BUY from the catalog and the save record. The record is held by reference and must outlive the
 * carousel. Nothing here watches it, so whoever changes the balance or belongings has to call
 * refresh.
 */
#include "frontend/scenes/shop/ShopCarousel.hpp"

#include <cmath>

#include "bridge/Canvas.hpp"
#include "frontend/gfx/Graphics.hpp"
#include "frontend/scenes/shop/ItemOffer.hpp"

namespace velmor {
namespace {

constexpr std::size_t ITEM_COUNT = ITEM_CATALOG.size();
// Both arrows stand 60 px from the picture's centre line: the left one ends at x = 60, the right
// one begins at 180, around 120. BUY spans 90 to 150 and is centred on the same line.
constexpr gfx::Rect LEFT_ARROW = {40, 65, 20, 24};
constexpr gfx::Rect RIGHT_ARROW = {180, 65, 20, 24};
constexpr gfx::Rect BUY = {90, 145, 60, 20};
constexpr double ARROW_GLYPH_SIZE = 10;
constexpr double LABEL_SIZE = 8;
constexpr gfx::Point EXIT_POSITION = {8, 30};

}  // namespace

ShopCarousel::ShopCarousel(gfx::Node& shopLayer, gfx::TextureCache& textures, gfx::Fonts& fonts,
                           const SaveData& data, Callback onBuy, Callback onExit)
    : data_(data) {
    // Loading comes before the layer is added, so a picture that fails to load throws while
    // shopLayer is still untouched. Entry n belongs to catalog item n, which lets one index serve
    // both arrays.
    for (std::size_t index = 0; index < ITEM_COUNT; ++index) {
        pictures_[index] = &textures.load(ITEM_CATALOG[index].sprite);
    }
    layer_ = &shopLayer.add<gfx::Container>();
    layer_->setVisible(false);
    layer_->add<gfx::Graphics>()
        .rect(0, 0, bridge::CANVAS_WIDTH, bridge::CANVAS_HEIGHT)
        .fill({0x000000, 0.6});
    picture_ = &layer_->add<gfx::Sprite>(pictures_[0]->whole());
    name_ = &layer_->add<gfx::Text>(fonts, gfx::TextStyle{.size = LABEL_SIZE});
    name_->setAnchor(0.5, 0);
    name_->setPosition(PICTURE_CENTRE.x, NAME_TOP);
    price_ = &layer_->add<gfx::Text>(fonts, gfx::TextStyle{.size = LABEL_SIZE});
    price_->setAnchor(0.5, 0);
    price_->setPosition(PICTURE_CENTRE.x, PRICE_TOP);
    left_ = std::make_unique<CarouselButton>(*layer_, fonts, LEFT_ARROW, ARROW_GLYPH_SIZE, "<",
                                             [this] { showPrevious(); });
    right_ = std::make_unique<CarouselButton>(*layer_, fonts, RIGHT_ARROW, ARROW_GLYPH_SIZE, ">",
                                              [this] { showNext(); });
    buy_ = std::make_unique<CarouselButton>(*layer_, fonts, BUY, LABEL_SIZE, "BUY", std::move(onBuy));
    exit_ = std::make_unique<ExitButton>(*layer_, fonts);
    exit_->setPosition(EXIT_POSITION.x, EXIT_POSITION.y);
    exit_->onPress(std::move(onExit));
}

void ShopCarousel::open() {
    layer_->setVisible(true);
    show(0);
}

void ShopCarousel::hide() {
    layer_->setVisible(false);
}

void ShopCarousel::showPrevious() {
    // The index is unsigned, so the count is added before 1 is taken away: with five items, 0
    // becomes (0 + 5 - 1) % 5 = 4, the last one.
    show((currentItemIndex_ + ITEM_COUNT - 1) % ITEM_COUNT);
}

void ShopCarousel::showNext() {
    show((currentItemIndex_ + 1) % ITEM_COUNT);
}

void ShopCarousel::show(std::size_t index) {
    currentItemIndex_ = index;
    refresh();
}

void ShopCarousel::refresh() {
    const ItemDef& item = currentItem();
    const gfx::Texture& picture = *pictures_[currentItemIndex_];
    picture_->setFrame(picture.whole());
    // Centred on whole pixels, so an odd-sized picture is not smeared across pixel boundaries.
    picture_->setPosition(std::floor(PICTURE_CENTRE.x - picture.width() / 2.0),
                          std::floor(PICTURE_CENTRE.y - picture.height() / 2.0));
    name_->setText(item.name);
    const ItemOffer offer = offerFor(item, data_);
    price_->setText(offer.priceText);
    price_->setColor(offer.priceColor);
    buy_->setLabel(offer.buyLabel, offer.labelColor);
    buy_->setPressable(offer.buyable);
}

void ShopCarousel::setExitButtonVisible(bool visible) {
    exit_->setVisible(visible);
}

}  // namespace velmor
