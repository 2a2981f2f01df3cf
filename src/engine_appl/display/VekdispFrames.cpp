// Frames: every picture outside the animation sprites is a list of image modules placed about an origin.

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <string>

#include "engine_appl/display/Vekdisp.h"
#include "engine_appl/hero/XPlayer.h"
#include "engine_appl/world/Games.h"
#include "engine_base/Assert.h"
#include "engine_base/Containers.h"
#include "engine_base/Graphics.h"
#include "platform/actions/Actions.h"
#include "platform/system/Log.h"

namespace {

constexpr const char* kSource = "engine_appl/Vekdisp";
/// A negative remainder of a frame index is taken from the end of a 256-entry list.
constexpr int kListWrap = 256;

/// Tile frames above this one are three-piece bars: a left end, a middle that repeats, and a right end.
constexpr int kLastPlainTile = 8;
constexpr int kBarOverlap = 2;
constexpr int kBarEndWidth = 24;
constexpr int kNarrowestBar = 25;
constexpr int kBoxPieceAlpha = 100;
constexpr float kBoxFadeSeconds = 0.5f;
constexpr uint8_t kBoxFadeOpacity = 250;
enum BarPart { kBarStart = 0, kBarMiddle = 1 };
// The values double as part numbers in the border frame, as BarPart's do for bar tiles, so their
// order has to match the order of the parts in the content.
enum BorderPart {
    kCornerTopLeft,
    kCornerTopRight,
    kCornerBottomRight,
    kCornerBottomLeft,
    kEdgeTop,
    kEdgeLeft,
    kEdgeBottom,
    kEdgeRight,
};

/// Transforms 1, 3, 6 and 7 turn a region by 90 or 270 degrees.
constexpr bool turnsSideways(int transform) {
    return transform == 1 || transform == 3 || transform == 6 || transform == 7;
}
constexpr int kTransformFlip = 4;

/// The frame number at a list index. Indices wrap around the list; one that stays negative is a broken
/// assumption of the caller.
std::optional<int> listEntry(FrameList list, int index) {
    if (list.empty()) return std::nullopt;
    int at = index % static_cast<int>(list.size());
    // The remainder keeps the sign of the index, so -1 on a 256-entry list becomes 255. On a
    // shorter list the sum can pass the end, and the last check then returns nothing.
    if (at < 0) at += kListWrap;
    if (at < 0) {
        OVIN_ASSERT_FAILED(kSource);
        return std::nullopt;
    }
    if (at >= static_cast<int>(list.size())) return std::nullopt;
    return list[at];
}

std::string setName(const UiSet& set) {
    return "UI set " + std::to_string(set.id);
}

/// The frame that a UI set's layout names. A frame that is asked for and is not there is a fault of the
/// content, which the tester hears of once.
const Frame* uiFrame(const ResourceStore& store, const UiSet& set, int index) {
    if (!set.loaded() || set.frameList.empty()) return nullptr;
    // The report does not end the lookup. The index still goes through listEntry, so a number past
    // the end can wrap round to a frame that exists.
    if (index < 0 || index >= set.frameCount()) {
        platform::reportFault(setName(set) + " has no frame " + std::to_string(index));
    }
    const std::optional<int> number = listEntry(set.frameList, index);
    const Frame* frame = number ? store.frame(*number) : nullptr;
    if (number && !frame)
        platform::reportFault(setName(set) + " frame " + std::to_string(index) + " is missing");
    return frame;
}

// Returns null after a report when the number is out of range or names a gap. kAllParts is not
// handled here, so callers that accept it test for it first.
const FramePart* uiPart(const UiSet& set, int index, const Frame& frame, int part) {
    if (part >= 0 && part < static_cast<int>(frame.parts.size()) && !frame.parts[part].isGap()) {
        return &frame.parts[part];
    }
    platform::reportFault(setName(set) + " frame " + std::to_string(index) + " has no part " +
                          std::to_string(part));
    return nullptr;
}

const Frame* listFrame(const ResourceStore& store, FrameList list, int index) {
    const std::optional<int> number = listEntry(list, index);
    return number ? store.frame(*number) : nullptr;
}

const ImageModule* moduleOf(const ResourceStore& store, int module) {
    if (module < 0 || module >= static_cast<int>(store.nDrawPos.size())) return nullptr;
    return &store.nDrawPos[module];
}

bool drawable(const FramePart& part) {
    return !part.marker;
}

/// The parts that a call asks for: all of them, or one.
std::span<const FramePart> chosenParts(const Frame& frame, int part) {
    const std::span<const FramePart> parts(frame.parts);
    if (part == kAllParts) return parts;
    // An unknown part gives an empty span, so the callers' loops simply do not run. The span
    // borrows the frame's vector and must not outlive it.
    if (part < 0 || part >= static_cast<int>(parts.size())) return {};
    return parts.subspan(part, 1);
}

/// The region and the scales of a module as it is drawn, mirrored about its own centre when asked.
struct ModuleLook {
    platform::Rect region;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;
    int width = 0;  ///< On the screen, before the scales.
    int height = 0;
};

// Scales are stored in percent, so 100 becomes 1.0, and a negative one means a flip. The region
// stays as stored while width and height swap for a sideways module: 20 by 50 under transform 1
// takes up 50 by 20 on the screen.
ModuleLook lookOf(const ImageModule& module, bool mirrored) {
    int transform = module.transform;
    int rotation = module.rotation;
    int scaleX = module.scaleX;
    int scaleY = module.scaleY;
    if (mirrored) {
        if (transform == kTransformFlip) {
            transform = 0;
        } else if (transform == 0) {
            transform = kTransformFlip;
        }
        // Mirroring reverses the rotation, and which scale to negate depends on whether the region
        // lies on its side. An upright module at 30 degrees ends at -30 with scaleX negated; a
        // sideways one at 30 ends at 150 with scaleY negated.
        if (turnsSideways(transform)) {
            rotation = 180 - rotation;
            scaleY = -scaleY;
        } else {
            rotation = -rotation;
            scaleX = -scaleX;
        }
    }
    const bool sideways = turnsSideways(transform);
    return {.region = {static_cast<float>(module.sourceX), static_cast<float>(module.sourceY),
                       static_cast<float>(module.width), static_cast<float>(module.height)},
            .scaleX = static_cast<float>(scaleX) / 100,
            .scaleY = static_cast<float>(scaleY) / 100,
            .rotation = static_cast<float>(rotation),
            .width = sideways ? module.height : module.width,
            .height = sideways ? module.width : module.height};
}

/// The edge of a clip rectangle: -1 sets no limit, or stands for the screen's far edge.
int nearEdge(int edge) {
    return edge == -1 ? INT_MIN : edge;
}
int farEdge(int edge, int screenEdge) {
    return edge == -1 ? screenEdge : edge;
}

/// Whether there is a hero and his weapon slot is empty.
bool heroUnarmed(const Games* world) {
    const XPlayer* hero = world ? world->player.get() : nullptr;
    return hero && hero->equipItems[0].it_id == 0;
}

}  // namespace

// Draws through drawFrame once uiFrame and uiPart have reported anything missing. UI frames are
// drawn as stored: a mirrored request is dropped, on a copy of the options.
platform::Sprite* Vekdisp::drawUI(Ovin::Graphics& gfx, const UiSet& set, int x, int y, int frame, int part,
                                  const DrawOptions& options) {
    const Frame* found = uiFrame(*this, set, frame);
    if (!found) return nullptr;
    if (part != kAllParts && !uiPart(set, frame, *found, part)) return nullptr;
    DrawOptions asStored = options;
    asStored.mirrored = false;
    return drawFrame(gfx, set.frameList, x, y, frame, part, asStored);
}

// The result belongs to the last drawable part alone, so it can be null although earlier parts
// were drawn.
platform::Sprite* Vekdisp::drawFrame(Ovin::Graphics& gfx, FrameList list, int x, int y, int frame, int part,
                                     const DrawOptions& options) {
    const Frame* found = listFrame(*this, list, frame);
    if (!found) return nullptr;
    platform::Sprite* last = nullptr;
    for (const FramePart& each : chosenParts(*found, part)) {
        if (!drawable(each)) continue;
        // Mirroring a frame takes two halves: the offset changes sign here and drawImgs flips the
        // module itself. A part at offset -12 from x = 100 moves from 88 to 112.
        const int offsetX = options.mirrored ? -each.offset.x : each.offset.x;
        last = drawImgs(gfx, each.module, x + offsetX, y + each.offset.y, options);
    }
    return last;
}

// Draws one module about (x, y), or returns null when there is no picture or nothing of it would
// show. The order of steps matters: the weapon test needs the module's own image number, which
// substitute may replace right after, and the picture is looked up by the number that substitute
// returns.
platform::Sprite* Vekdisp::drawImgs(Ovin::Graphics& gfx, int module, int x, int y,
                                    const DrawOptions& options) {
    const ImageModule* found = moduleOf(*this, module);
    if (!found || found->image == kMarkerImage) return nullptr;

    // A hero without a weapon shows no weapon.
    int image = found->image;
    if (heroUnarmed(game.get()) && !nReplace.empty() && !nReplace[0].empty() && image == nReplace[0][0]) {
        return options.sprite;
    }
    image = substitute(image, game ? game->heroClass : 0);

    const Ovin::Image* picture =
        image >= 0 && image < static_cast<int>(drawImg.size()) ? drawImg[image].get() : nullptr;
    if (!picture) {
        platform::log("drawImg[%d] is null", image);
        return nullptr;
    }
    if (!picture->image) {
        platform::log("drawImg[%d] img->image is null", image);
        return nullptr;
    }

    ModuleLook look = lookOf(*found, options.mirrored);
    // A module drawn fully opaque takes the caller's alpha.
    const int alpha = found->alpha == kOpaque ? options.alpha : found->alpha;
    Ovin::RegionStyle style{.transform = 0,
                            .anchor = Ovin::Graphics::TOP | Ovin::Graphics::LEFT,
                            .scaleX = look.scaleX,
                            .scaleY = look.scaleY,
                            .rotation = 0,
                            .opacity = alpha,
                            .colour = options.tint,
                            .sprite = options.sprite,
                            .tag = options.tag,
                            .action = nullptr};
    // The same options may serve several modules in a row, as in drawFrame, so each gets its own
    // clone. style.action is a bare pointer, so this reference has to stay in scope until
    // drawRegion returns.
    platform::Ref<platform::Action> action = options.action ? options.action->clone() : nullptr;
    style.action = action.get();

    // A rotated module is passed on whole, because the upright rectangles cut below would not
    // match its turned outline. options.clip has no effect on it.
    if (look.rotation != 0) {
        style.rotation = look.rotation;
        return gfx.drawRegion(*picture, x, y, look.region, style);
    }

    const Rect placed = Rect::around({x, y}, look.width, look.height);
    Rect visible = placed;
    int limitWidth = decWidth;
    int limitHeight = decHeight;
    if (options.clip) {
        const Rect& clip = *options.clip;
        limitWidth = farEdge(clip.x2, decWidth);
        limitHeight = farEdge(clip.y2, decHeight);
        visible = {std::max(placed.x1, nearEdge(clip.x1)), std::max(placed.y1, nearEdge(clip.y1)),
                   std::min(placed.x2, limitWidth), std::min(placed.y2, limitHeight)};
        if (visible.width() <= 0 || visible.height() <= 0) return nullptr;
    }
    if (visible.x1 >= limitWidth || visible.y1 >= limitHeight || visible.x2 <= 0 || visible.y2 <= 0 ||
        (visible.width() <= 1 && visible.height() <= 1)) {
        return nullptr;
    }

    // What the clip cuts off is cut from the region; a mirrored region is cut from the other side.
    const int cutLeft = visible.x1 - placed.x1;
    const int cutRight = placed.x2 - visible.x2;
    const int cutTop = visible.y1 - placed.y1;
    const int cutBottom = placed.y2 - visible.y2;
    platform::Rect region = look.region;
    // Take a module placed from 80 to 120 and a clip starting at 90: cutLeft is 10, cutRight 0 and
    // 30 columns stay visible. Unmirrored, the region starts 10 further right. With a negative
    // scaleX the region's far side shows on the left, so the start moves by cutRight, here 0, and
    // the first 30 columns are kept.
    region.x += static_cast<float>(look.scaleX < 0 ? cutRight : cutLeft);
    region.y += static_cast<float>(look.scaleY < 0 ? cutBottom : cutTop);
    // The region may not run past the picture: starting at 500 in a picture 512 wide, 30 visible
    // pixels shrink to 12. A start beyond the edge makes the size negative, and the test below
    // ends the drawing.
    region.width =
        std::min(static_cast<float>(visible.width()), static_cast<float>(picture->getw()) - region.x);
    region.height =
        std::min(static_cast<float>(visible.height()), static_cast<float>(picture->geth()) - region.y);
    if (region.width <= 0 || region.height <= 0) return nullptr;
    return gfx.drawRegion(*picture, visible.x1, visible.y1, region, style);
}

// Builds a box in layers: the inside first, tiled or filled with one colour, then the border's
// edges, then its corners. The pieces come from uiSet1 by way of drawUI, so a missing one is
// reported and the rest is still drawn.
void Vekdisp::drawFrame(Ovin::Graphics& gfx, int x, int y, int width, int height, const BoxStyle& style) {
    // A box built into a lasting container fades in from faint. One drawn anew on every paint would start its
    // fade again each time and never get past faint, so it shows as it ends.
    const bool lasting =
        gfx.target != Ovin::container(TAG_HOST_LAYER) && gfx.target != Ovin::container(TAG_FRAME_OVERLAY);
    const platform::Ref<platform::Action> fadeIn =
        lasting ? platform::fadeTo(kBoxFadeSeconds, kBoxFadeOpacity) : nullptr;
    // The options keep a bare pointer to the action, so fadeIn must live until the last piece is
    // drawn.
    const DrawOptions pieceOptions{.alpha = lasting ? kBoxPieceAlpha : kBoxFadeOpacity,
                                   .action = fadeIn.get()};
    auto piece = [&](int frame, int part, int atX, int atY, std::optional<Rect> clip = std::nullopt) {
        DrawOptions options = pieceOptions;
        options.clip = clip;
        drawUI(gfx, uiSet1, atX, atY, frame, part, options);
    };

    if (style.kind == BoxStyle::Tiled) {
        const std::optional<Extent> tile = Qor_getFrameWH(uiSet1, style.tileFrame, 0);
        const bool bar = style.tileFrame > kLastPlainTile;
        // A missing tile leaves both sizes at 0, and the test below then skips the divisions,
        // which need a size above 0.
        const int tileWidth = tile ? tile->width - (bar ? kBarOverlap : 0) : 0;
        const int tileHeight = tile ? tile->height : 0;
        if (tileWidth > 0 && tileHeight > 0) {
            // Rounds up so that the last tile may overhang: a width of 100 with a step of 24 gives
            // 123 / 24 = 5 columns, the fifth starting at 96.
            const int columns = (width + tileWidth - 1) / tileWidth;
            const int rows = (height + tileHeight - 1) / tileHeight;
            const int lastColumn = bar && width < kNarrowestBar ? 1 : columns;
            for (int row = 0; row < rows; ++row) {
                for (int column = 0; column < lastColumn; ++column) {
                    int atX = x + column * tileWidth;
                    const int atY = y + row * tileHeight;
                    const bool pastEdge = atX + tileWidth > x + width || atY + tileHeight > y + height;
                    const int part = bar && column > 0 ? kBarMiddle : kBarStart;
                    if (pastEdge) {
                        // The clip starts where the tile would have been; a bar's end is pulled in.
                        const Rect clip{atX, atY, x + width, y + height};
                        // In that example, with x = 0, the fifth piece moves back to 100 - 24 =
                        // 76, while the clip lets it show only from 96 to 100.
                        if (bar) atX = x + width - kBarEndWidth;
                        piece(style.tileFrame, part, atX, atY, clip);
                    } else {
                        piece(style.tileFrame, part, atX, atY);
                    }
                }
            }
        }
    } else {
        gfx.fillrect(x + 2, y + 2, width - 4, height - 4, style.colour, kOpaque);
    }

    if (style.borderFrame < 0) return;
    const int frame = style.borderFrame;
    if (style.stepX > 0) {
        // Edge pieces leave the corners free: with width 100 and stepX 20 they stand at 20, 40 and
        // 60, and 80 is already out. Without the test for a positive step, a step of 0 would never
        // end the loop.
        for (int step = style.stepX; step < width - style.stepX; step += style.stepX) {
            piece(frame, kEdgeTop, x + step, y);
            piece(frame, kEdgeBottom, x + step, y + height);
        }
    }
    if (style.stepY > 0) {
        for (int step = style.stepY; step < height - style.stepY; step += style.stepY) {
            piece(frame, kEdgeLeft, x, y + step);
            piece(frame, kEdgeRight, x + width, y + step);
        }
    }
    piece(frame, kCornerTopLeft, x, y);
    piece(frame, kCornerTopRight, x + width, y);
    piece(frame, kCornerBottomRight, x + width, y + height);
    piece(frame, kCornerBottomLeft, x, y + height);
}

// Returns a new sprite for one UI part without drawing it. It uses the module's own image, with
// neither the weapon test nor the substitution of drawImgs. When the part or its picture cannot be
// found, the result is a bare new sprite rather than null.
platform::Ref<platform::Sprite> Vekdisp::getUIinCed(Ovin::Graphics& /*gfx*/, const UiSet& set, int x, int y,
                                                    int frame, int part, bool grey) {
    const Frame* found = uiFrame(*this, set, frame);
    const FramePart* chosen = found ? uiPart(set, frame, *found, part) : nullptr;
    const ImageModule* module = chosen ? moduleOf(*this, chosen->module) : nullptr;
    const int image = module ? module->image : -1;
    const Ovin::Image* picture =
        image >= 0 && image < static_cast<int>(drawImg.size()) ? drawImg[image].get() : nullptr;
    if (!module || !picture || !picture->image) {
        if (chosen) platform::log("ERROR: Bound error of pic in ced!");
        return platform::make<platform::Sprite>();
    }
    const ModuleLook look = lookOf(*module, false);
    platform::Ref<platform::Sprite> sprite =
        grey ? Ovin::Graphics::createGraySprite(*picture, look.region)
             : Ovin::Graphics::createNormalSprite(*picture, look.region, std::abs(look.scaleX),
                                                  std::abs(look.scaleY));
    // The normal sprite was made with absolute scales, so their signs are applied here as flips.
    sprite->setFlipX(look.scaleX < 0);
    sprite->setFlipY(look.scaleY < 0);
    sprite->setRotation(look.rotation);
    sprite->setPositionCED(static_cast<float>(x + chosen->offset.x),
                           static_cast<float>(y + chosen->offset.y));
    return sprite;
}

// Makes one sprite for each part that is not a gap. An index in the result can therefore differ
// from the part number: with a gap at part 1, part 2 becomes entry 1.
std::vector<platform::Ref<platform::Sprite>> Vekdisp::getAllUIinCed(Ovin::Graphics& gfx, const UiSet& set,
                                                                    int x, int y, int frame, bool grey) {
    std::vector<platform::Ref<platform::Sprite>> sprites;
    const Frame* found = uiFrame(*this, set, frame);
    if (!found) return sprites;
    for (int part = 0; part < static_cast<int>(found->parts.size()); ++part) {
        if (found->parts[part].isGap()) continue;
        sprites.push_back(getUIinCed(gfx, set, x, y, frame, part, grey));
    }
    return sprites;
}

// Gives the point where a part is placed, and reports a missing frame or part. The overload for a
// plain list answers the same question without a report.
std::optional<Point> Vekdisp::Qor_getFrame(const UiSet& set, int x, int y, int frame, int part) const {
    const Frame* found = uiFrame(*this, set, frame);
    const FramePart* chosen = found ? uiPart(set, frame, *found, part) : nullptr;
    if (!chosen) return std::nullopt;
    return Point{x, y} + chosen->offset;
}

std::optional<Point> Vekdisp::Qor_getFrame(FrameList list, int x, int y, int frame, int part) const {
    const Frame* found = listFrame(*this, list, frame);
    if (!found || part < 0 || part >= static_cast<int>(found->parts.size()) || found->parts[part].isGap()) {
        return std::nullopt;
    }
    return Point{x, y} + found->parts[part].offset;
}

namespace {

// The size of the last drawable part among those chosen, not of the whole frame: for a 30 by 10
// part followed by a 12 by 12 one, kAllParts gives 12 by 12. It is the stored size, before any
// transform or scale.
std::optional<Extent> lastPartSize(const ResourceStore& store, const Frame& frame, int part) {
    std::optional<Extent> size;
    for (const FramePart& each : chosenParts(frame, part)) {
        if (!drawable(each)) continue;
        if (const ImageModule* module = moduleOf(store, each.module))
            size = Extent{module->width, module->height};
    }
    return size;
}

}  // namespace

std::optional<Extent> Vekdisp::Qor_getFrameWH(const UiSet& set, int frame, int part) const {
    const Frame* found = uiFrame(*this, set, frame);
    if (!found || (part != kAllParts && !uiPart(set, frame, *found, part))) return std::nullopt;
    return lastPartSize(*this, *found, part);
}

std::optional<Extent> Vekdisp::Qor_getFrameWH(FrameList list, int frame, int part) const {
    const Frame* found = listFrame(*this, list, frame);
    return found ? lastPartSize(*this, *found, part) : std::nullopt;
}

// Tells whether a part exists without raising a fault, by using listFrame in place of uiFrame. Ask
// this first where a part may be absent, as drawUI would report it.
bool Vekdisp::Qor_getFrame_Auto(const UiSet& set, int frame, int part) const {
    if (!set.loaded()) return false;
    const Frame* found = listFrame(*this, set.frameList, frame);
    return found && part >= 0 && part < static_cast<int>(found->parts.size()) && !found->parts[part].isGap();
}

// Joins the boxes of the chosen drawable parts: 0 to 20 and 10 to 50 across give 0 to 50. It takes
// the frame's number in the store, not a list index, which is why getItemRect resolves the index
// first.
std::optional<Rect> Vekdisp::getFrameRect(int x, int y, int frameNumber, int part) const {
    const Frame* found = frame(frameNumber);
    if (!found) return std::nullopt;
    std::optional<Rect> box;
    for (const FramePart& each : chosenParts(*found, part)) {
        const ImageModule* module = drawable(each) ? moduleOf(*this, each.module) : nullptr;
        if (!module) continue;
        const Rect own = Rect::around(Point{x, y} + each.offset, module->width, module->height);
        box = box ? Rect{std::min(box->x1, own.x1), std::min(box->y1, own.y1), std::max(box->x2, own.x2),
                         std::max(box->y2, own.y2)}
                  : own;
    }
    return box;
}

std::optional<Rect> Vekdisp::getItemRect(int x, int y, const UiSet& set, int frame) const {
    const std::optional<int> number = listEntry(set.frameList, frame);
    return number ? getFrameRect(x, y, *number) : std::nullopt;
}

std::optional<Rect> Vekdisp::getItemRect(int x, int y, int module) const {
    const ImageModule* found = moduleOf(*this, module);
    if (!found) return std::nullopt;
    return Rect::around({x, y}, found->width, found->height);
}

// Cuts b down to its overlap with a and tells whether any area is left: a from 0 to 10 and b from
// 5 to 20 leave b at 5 to 10. Edges that only touch do not count. b is overwritten even when the
// answer is false, so pass a copy if it is needed afterwards.
bool Vekdisp::isUnionRect(const Rect& a, Rect& b) {
    b.x1 = std::max(a.x1, b.x1);
    b.x2 = std::min(a.x2, b.x2);
    if (b.x1 >= b.x2) return false;
    b.y1 = std::max(a.y1, b.y1);
    b.y2 = std::min(a.y2, b.y2);
    return b.y1 < b.y2;
}

// True if some part uses the marker image, which drawImgs does not draw. Parts that carry the
// marker flag themselves are passed over.
bool Vekdisp::checkFrameRect(FrameList list, int frame) const {
    const Frame* found = listFrame(*this, list, frame);
    if (!found) return false;
    return std::ranges::any_of(found->parts, [this](const FramePart& part) {
        const ImageModule* module = drawable(part) ? moduleOf(*this, part.module) : nullptr;
        return module && module->image == kMarkerImage;
    });
}

// Reads a box from the frame's last two parts, whose offsets are its first and second corner. At
// (100, 200), offsets (-10, -30) and (12, 0) give a box from (90, 170) to (112, 200). A corner
// whose part is absent or flagged as a marker keeps the default Rect's values, and the corners are
// not put in order.
Rect Vekdisp::getFrameRectSkill(int x, int y, FrameList list, int frame) const {
    Rect box;
    const Frame* found = listFrame(*this, list, frame);
    const int count = found ? static_cast<int>(found->parts.size()) : 0;
    if (count >= 2 && !found->parts[count - 2].marker) {
        box.x1 = x + found->parts[count - 2].offset.x;
        box.y1 = y + found->parts[count - 2].offset.y;
    }
    if (count >= 1 && !found->parts[count - 1].marker) {
        box.x2 = x + found->parts[count - 1].offset.x;
        box.y2 = y + found->parts[count - 1].offset.y;
    }
    return box;
}
