/*
 * Turns canvas-style calls, with y running downward, into work for an engine whose y runs upward.
 * Node draws build or take a label or sprite, set its place and look, and add it to `target`,
 * which must be set beforehand; immediate draws go straight to the platform's drawing calls. Two
 * small tables translate anchor and transform codes for both placing and flipping. The text size
 * is held twice: `gsize` for new node labels, `fontSize` for measuring and boxed text. Lines leave
 * their pen behind for `drawCircle`, so the order of those calls matters.
 */
#include "engine_base/Graphics.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <ranges>

#include "engine_base/GameClient.h"
#include "engine_base/Image.h"
#include "engine_base/Text.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/system/Director.h"

namespace Ovin {

using platform::Color;
using platform::Label;
using platform::Point;
using platform::Ref;
using platform::Sprite;

// Borrowed from `instance`: null until `getInstanceGraphics` is first called, and again after
// `freeInstance`.
Graphics* g = nullptr;

namespace {

using G = Graphics;

std::unique_ptr<Graphics> instance;

constexpr size_t kMostCachedLabels = 30;
// Anchor points are fractions of the size counted from the bottom-left corner, so a y of 1 is the
// top edge.
constexpr Point kTopLeft{0, 1};
constexpr Point kBottomRight{1, 0};
constexpr Point kCentre{0.5f, 0.5f};

struct Anchor {
    int code = 0;
    Point point;
};
constexpr Anchor kAnchors[] = {
    {G::TOP | G::LEFT, kTopLeft},         {G::TOP | G::HCENTER, {0.5f, 1}},
    {G::TOP | G::RIGHT, {1, 1}},          {G::VCENTER | G::LEFT, {0, 0.5f}},
    {G::VCENTER | G::HCENTER, kCentre},   {G::VCENTER | G::RIGHT, {1, 0.5f}},
    {G::BOTTOM | G::LEFT, {0, 0}},        {G::BOTTOM | G::HCENTER, {0.5f, 0}},
    {G::BOTTOM | G::RIGHT, kBottomRight},
};

// The whole code has to match: `TOP | LEFT` is found, but `TOP` alone or 0 gives `otherwise`. The
// callers pass different fallbacks.
Point anchorPointOf(int code, Point otherwise) {
    const auto* found = std::ranges::find(kAnchors, code, &Anchor::code);
    return found != std::end(kAnchors) ? found->point : otherwise;
}

struct Transform {
    int code = G::TRANS_NONE;
    int degrees = 0;
    bool flipX = false;
    bool flipY = false;
};
// A mirrored half turn equals an upside-down flip, so `TRANS_MIRROR_ROT180` needs no degrees, only
// `flipY`.
constexpr Transform kTransforms[] = {
    {G::TRANS_ROT90, 90},
    {G::TRANS_ROT180, 180},
    {G::TRANS_ROT270, 270},
    {G::TRANS_MIRROR, 0, true},
    {G::TRANS_MIRROR_ROT90, 90, true},
    {G::TRANS_MIRROR_ROT180, 0, false, true},
    {G::TRANS_MIRROR_ROT270, 270, true},
};

// `TRANS_NONE` and unknown codes are not in the table and give the default, with neither turn nor
// flip.
Transform transformOf(int code) {
    const auto* found = std::ranges::find(kTransforms, code, &Transform::code);
    return found != std::end(kTransforms) ? *found : Transform{};
}

// In a window 480 high, a y of 100 becomes 380.
float flipped(int y) {
    return platform::director().winSize().height - static_cast<float>(y);
}

Point enginePoint(int x, int y) {
    return {static_cast<float>(x), flipped(y)};
}

// Labels keep their anchor as a real anchor point, unlike the sprites of `drawRegion`, whose
// anchor is worked into the position.
void place(Label& label, int x, int y, int colour, int anchor) {
    label.setColor(Color::fromRgb(colour));
    label.setAnchorPoint(G::getMyAnchorPoint(anchor));
    label.setPosition(enginePoint(x, y));
}

/// Shows its region stretched over its content size.
class StretchedSprite : public Sprite {
public:
    using Sprite::Sprite;

protected:
    void draw() override {
        if (!texture()) return;
        platform::Rect shown = textureRect();
        // A flip starts at the far edge and runs backwards: x 10 with width 32 becomes x 42 with
        // width -32. The target quad stays as it is.
        if (isFlipX()) shown = {shown.x + shown.width, shown.y, -shown.width, shown.height};
        if (isFlipY()) shown = {shown.x, shown.y + shown.height, shown.width, -shown.height};
        const platform::Size size = contentSize();
        platform::renderer().quad(texture(), {0, 0, size.width, size.height}, shown,
                                  platform::Tint::of(color(), opacity()));
    }
};

// An image without a picture gives an empty region.
platform::Rect wholeOf(const Image& image) {
    return image.image ? image.image->bounds() : platform::Rect{};
}

}  // namespace

Graphics* Graphics::getInstanceGraphics() {
    if (!instance) instance = std::make_unique<Graphics>();
    return g = instance.get();
}

void Graphics::freeInstance() {
    // Cleared before the object goes, so that `g` does not point at a destroyed instance.
    g = nullptr;
    instance.reset();
}

void Graphics::setGsize(int size) {
    // Both sizes move together here; a later `setFontSize` changes only the second, until the next
    // `setGsize`.
    gsize = fontSize = size;
    if (client) client->textSizeChanged(size);
}

int Graphics::getStringWith(std::string_view text) const {
    // Measures at `fontSize`, not `gsize`, and drops the fraction of a pixel.
    return static_cast<int>(Label::measure(text, static_cast<float>(fontSize)).width);
}

int Graphics::getStringWith(std::u16string_view text) const {
    return getStringWith(UCS2toUTF8Code(text));
}

Label* Graphics::drawString(std::string_view text, int x, int y, int colour, int anchor) {
    const auto label = platform::make<Label>(std::string(text), static_cast<float>(gsize));
    drawEnemyName(*label, x, y, colour, anchor);
    // The local reference ends here; the one held by `target` keeps the returned label alive.
    return label.get();
}

void Graphics::drawEnemyName(Label& label, int x, int y, int colour, int anchor) {
    place(label, x, y, colour, anchor);
    target->addChild(&label);
}

Sprite* Graphics::drawRegion(const Image& image, int x, int y, platform::Rect region,
                             const RegionStyle& style) {
    // With a sprite of the caller's, `image` goes unused, but `region` still gives the size used
    // for placing.
    const Ref<Sprite> sprite = style.sprite ? style.sprite : platform::make<Sprite>(image.image, region);
    // Flipped before the placing below, because `getMyPoint` expects y to run upward.
    const int upwardY = static_cast<int>(flipped(y));
    // A rotated sprite has its centre at (x, y), and its anchor is ignored. The flips, scales and
    // colour below still apply.
    if (style.rotation != 0) {
        sprite->setAnchorPoint(kCentre);
        sprite->setRotation(style.rotation);
        sprite->setPosition(static_cast<float>(x), static_cast<float>(upwardY));
    } else {
        // The sprite hangs by its top-left corner, and `getMyPoint` moves that corner to where the
        // requested anchor puts it.
        sprite->setAnchorPoint(kTopLeft);
        sprite->setPosition(getMyPoint(style.anchor, x, upwardY, static_cast<int>(region.width),
                                       static_cast<int>(region.height), style.transform, style.scaleX,
                                       style.scaleY));
    }
    const Transform transform = transformOf(style.transform);
    sprite->setFlipX(transform.flipX);
    sprite->setFlipY(transform.flipY);
    sprite->setScaleX(style.scaleX);
    sprite->setScaleY(style.scaleY);
    sprite->setOpacity(static_cast<uint8_t>(style.opacity));
    sprite->setColor(Color::fromRgb(style.colour));
    if (style.action) sprite->runAction(style.action);
    target->addChild(sprite, 0, style.tag);
    return sprite.get();
}

Sprite* Graphics::drawRegion(const Image& image, int x, int y, int transform, int anchor) {
    Sprite* sprite = drawRegion(image, x, y, wholeOf(image), {.transform = transform, .anchor = anchor});
    // The shared overload has already moved the corner to make up for this turn. Passing the angle
    // as `style.rotation` instead would centre the picture on (x, y) and drop the anchor.
    sprite->setRotation(static_cast<float>(transformOf(transform).degrees));
    return sprite;
}

Sprite* Graphics::drawImage(const Image& image, int x, int y, int anchor) {
    return drawImage(image, x, y, wholeOf(image), anchor);
}

Sprite* Graphics::drawImage(const Image& image, int x, int y, platform::Rect region, int anchor) {
    return drawRegion(image, x, y, region, {.anchor = anchor});
}

void Graphics::fillrect(int x, int y, int width, int height, int colour, int opacity) {
    // The platform rectangle starts at its lower edge. In a window 480 high, y 10 and height 30
    // give 440, and the rectangle reaches up to 470, which is y 10 again.
    const Point corner = enginePoint(x, y + height);
    platform::fillRect({corner.x, corner.y, static_cast<float>(width), static_cast<float>(height)},
                       Color::fromRgb(colour), static_cast<uint8_t>(opacity));
}

void Graphics::drawrect(int x, int y, int width, int height, int colour, int opacity, float lineWidth) {
    const int right = x + width;
    const int bottom = y + height;
    drawline(x, y, right, y, colour, opacity, lineWidth);
    drawline(right, y, right, bottom, colour, opacity, lineWidth);
    drawline(right, bottom, x, bottom, colour, opacity, lineWidth);
    drawline(x, bottom, x, y, colour, opacity, lineWidth);
}

void Graphics::drawline(int x1, int y1, int x2, int y2, int colour, int opacity, float lineWidth) {
    // Kept in a member because `drawCircle` takes no colour, opacity or width of its own.
    pen = {Color::fromRgb(colour), static_cast<uint8_t>(opacity), lineWidth};
    platform::drawLine(enginePoint(x1, y1), enginePoint(x2, y2), pen);
}

void Graphics::drawStringEx(std::string_view text, int x, int y, int width, int height, int colour,
                            int anchor, platform::TextAlignment textAlignment) {
    // Replaces whatever `setAlignment` had stored, and stays in force as the current value.
    alignment = textAlignment;
    const auto label = platform::make<Label>(std::string(text), static_cast<float>(fontSize));
    label->setDimensions({static_cast<float>(width), static_cast<float>(height)});
    label->setAlignment(alignment);
    place(*label, x, y, colour, anchor);
    // Rendered now and released on return, so this label never joins `target`.
    label->visit();
}

void Graphics::drawCircle(int x, int y, float radius, float angle, int segments, bool lineToCentre) {
    platform::drawCircle({static_cast<float>(x), static_cast<float>(y)}, radius, angle, segments,
                         lineToCentre, pen);
}

Ref<Sprite> Graphics::createGraySprite(const Image& image, platform::Rect region) {
    // The grey copy is already cut to the region, so the sprite needs no region of its own. An
    // image without a picture gives an empty sprite.
    return image.image ? platform::make<Sprite>(image.image->greyCopy(region)) : platform::make<Sprite>();
}

Ref<Sprite> Graphics::createNormalSprite(const Image& image, platform::Rect region, float scaleX,
                                         float scaleY) {
    Ref<Sprite> sprite = platform::make<StretchedSprite>(image.image, region);
    // Only the magnitude counts: a 32 by 16 region with scales -2 and 1 becomes 64 by 16.
    // Mirroring is left to the sprite's flip flags, which `draw` honours.
    sprite->setContentSize({region.width * std::abs(scaleX), region.height * std::abs(scaleY)});
    return sprite;
}

Label* Graphics::cachedLabel(std::string_view text, int size) {
    // Tested before the lookup, so the cache grows to 31 labels and the next call empties it, even
    // for a text it holds. A pointer from an earlier call then lasts only if something else, such
    // as a container, still holds the label.
    if (labelCache.size() > kMostCachedLabels) resetLabelLib();
    // Callers may change a cached label's text, so the newest label of a text is the one to give back.
    const auto found = std::ranges::find_if(labelCache | std::views::reverse,
                                            [&](const auto& label) { return label->text() == text; });
    if (found != std::ranges::rend(labelCache)) return found->get();
    return labelCache.emplace_back(platform::make<Label>(std::string(text), static_cast<float>(size))).get();
}

Point Graphics::getMyAnchorPoint(int anchor) {
    // An unknown code means bottom right here, but top left in `getMyPoint`.
    return anchorPointOf(anchor, kBottomRight);
}

Point Graphics::getMyPoint(int anchor, int x, int y, int width, int height, int transform, float scaleX,
                           float scaleY) {
    // Turning about the top-left corner swings the picture away from its place; moving the corner brings it
    // back.
    const int degrees = transformOf(transform).degrees;
    // A quarter turn exchanges the sides, and everything below uses the turned size. A 40 by 20
    // picture turned by 90 degrees becomes 20 by 40 and lands left of its corner, so x grows by
    // 20.
    if (degrees == 90 || degrees == 270) std::swap(width, height);
    if (degrees == 90 || degrees == 180) x += width;
    if (degrees == 180 || degrees == 270) y -= height;

    const Point corner{static_cast<float>(x), static_cast<float>(y)};
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // Scaling acts from the top-left corner; this offset keeps the centre where it would be
    // unscaled. At scale 2, a 40 by 20 picture moves 20 left and 10 up. The other anchors take no
    // account of the scale.
    if (anchor == (TOP | LEFT)) return corner + Point{(1 - scaleX) * w / 2, (scaleY - 1) * h / 2};
    const Point point = anchorPointOf(anchor, kTopLeft);
    // Moves the corner left and up by the anchor's share of the size, cut to whole pixels: a
    // centred 41 by 21 picture moves 20 left and 10 up.
    return corner + Point{-std::trunc(point.x * w), std::trunc((1 - point.y) * h)};
}

}  // namespace Ovin
