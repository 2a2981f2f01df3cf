#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Geometry.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Sprite.h"
#include "platform/text/Label.h"

namespace Ovin {

class GameClient;
class Image;

/// How `Graphics::drawRegion` shows its region.
struct RegionStyle {
    int transform = 0;
    int anchor = 0x11;  ///< Top left. A rotated region is centred instead.
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;  ///< Degrees, clockwise.
    int opacity = 255;
    int colour = 0xFFFFFF;
    platform::Sprite* sprite = nullptr;  ///< Shown again, with its own picture, in place of a new sprite.
    int tag = platform::Node::kNoTag;
    platform::Action* action = nullptr;
};

/// Lets the game draw as on a phone's canvas, with y running downward and colours as 0xRRGGBB.
///
/// Node draws add a label or sprite to `target` and return it, borrowed; it lasts until that container is
/// emptied. Immediate draws work only during a paint and lie under every node of the host layer.
class Graphics {
public:
    static constexpr int TOP = 0x1;
    static constexpr int LEFT = 0x10;
    static constexpr int BOTTOM = 0x100;
    static constexpr int RIGHT = 0x1000;
    static constexpr int HCENTER = 0x10000;
    static constexpr int VCENTER = 0x100000;

    static constexpr int TRANS_NONE = 0;
    static constexpr int TRANS_ROT90 = 0x100;
    static constexpr int TRANS_ROT180 = 0x200;
    static constexpr int TRANS_ROT270 = 0x300;
    static constexpr int TRANS_MIRROR = 0x400;
    static constexpr int TRANS_MIRROR_ROT90 = 0x500;
    static constexpr int TRANS_MIRROR_ROT180 = 0x600;
    static constexpr int TRANS_MIRROR_ROT270 = 0x700;

    /// `Ovin::g`, made on first use.
    static Graphics* getInstanceGraphics();
    static void freeInstance();

    platform::Node* target = nullptr;
    /// The text size in points. Change it with `setGsize` or a `TextSizeScope`.
    int gsize = 20;
    /// Hears of every `setGsize`.
    GameClient* client = nullptr;

    // Text.
    void setGsize(int size);
    void resetGsize() { setGsize(kStandardTextSize); }
    /// The size of measured and of immediate text; it follows `setGsize`.
    int getFontSize() const { return fontSize; }
    void setFontSize(int size) { fontSize = size; }
    /// The alignment and typeface name of the immediate text. The assets hold one typeface, which serves
    /// every name.
    void setAlignment(platform::TextAlignment value) { alignment = value; }
    void setFontType(std::string_view name) { fontName = name; }
    int getStringWith(std::string_view text) const;
    int getStringWith(std::u16string_view text) const;

    // Node draws.
    platform::Label* drawString(std::string_view text, int x, int y, int colour, int anchor);
    platform::Label* drawString(std::string_view text, platform::Point at, int colour, int anchor) {
        return drawString(text, static_cast<int>(at.x), static_cast<int>(at.y), colour, anchor);
    }
    platform::Label* drawString1(std::string_view text, int x, int y, int colour, int anchor) {
        return drawString(text, x, y, colour, anchor);
    }
    platform::Label* drawString1(std::string_view text, platform::Point at, int colour, int anchor) {
        return drawString(text, at, colour, anchor);
    }
    /// Shows a label that its caller keeps from frame to frame.
    void drawEnemyName(platform::Label& label, int x, int y, int colour, int anchor);
    /// The transform flips the region and moves it, but does not turn it.
    platform::Sprite* drawRegion(const Image& image, int x, int y, platform::Rect region,
                                 const RegionStyle& style = {});
    /// The whole picture, turned and flipped by the transform.
    platform::Sprite* drawRegion(const Image& image, int x, int y, int transform, int anchor);
    platform::Sprite* drawImage(const Image& image, int x, int y, int anchor);
    platform::Sprite* drawImage(const Image& image, int x, int y, platform::Rect region, int anchor);

    // Immediate draws.
    void fillrect(int x, int y, int width, int height, int colour, int opacity = 255);
    void drawrect(int x, int y, int width, int height, int colour, int opacity = 255, float lineWidth = 1);
    void drawline(int x1, int y1, int x2, int y2, int colour, int opacity = 255, float lineWidth = 1);
    /// Text wrapped and aligned in a box.
    void drawStringEx(std::string_view text, int x, int y, int width, int height, int colour, int anchor,
                      platform::TextAlignment alignment);
    /// In the engine's coordinates, with the pen of the last line or outline.
    void drawCircle(int x, int y, float radius, float angle, int segments, bool lineToCentre);
    /// A fan of `segments` + 2 corners with the colour writes masked off: it leaves no mark on the frame.
    void drawArc(int /*segments*/) {}

    /// Node draws are rendered long after these calls, so a clip cuts nothing.
    void setClip(int /*x*/, int /*y*/, int /*width*/, int /*height*/) {}
    void resetClip() {}
    void translate(int /*dx*/, int /*dy*/) {}

    // Lasting sprites of a region, anchored at their centre and without a parent.
    static platform::Ref<platform::Sprite> createGraySprite(const Image& image, platform::Rect region);
    /// Shows the region at its size times the magnitude of the scales.
    static platform::Ref<platform::Sprite> createNormalSprite(const Image& image, platform::Rect region,
                                                              float scaleX = 1, float scaleY = 1);

    // A small cache of labels by text: at the current size, and at the standard size.
    platform::Label* getLabel(std::string_view text) { return cachedLabel(text, gsize); }
    platform::Label* getLabel1(std::string_view text) { return cachedLabel(text, kStandardTextSize); }
    void resetLabelLib() { labelCache.clear(); }

    static platform::Point getMyAnchorPoint(int anchor);
    /// Where the top-left corner of a picture goes. Here y runs upward, and the size is that before the
    /// transform.
    static platform::Point getMyPoint(int anchor, int x, int y, int width, int height,
                                      int transform = TRANS_NONE, float scaleX = 1, float scaleY = 1);

private:
    static constexpr int kStandardTextSize = 24;

    platform::Label* cachedLabel(std::string_view text, int size);

    int fontSize = gsize;
    platform::TextAlignment alignment = platform::TextAlignment::Left;
    std::string fontName = "Helvetica";
    platform::Pen pen;
    std::vector<platform::Ref<platform::Label>> labelCache;
};

extern Graphics* g;

/// Sends node draws to another container while it lives.
class [[nodiscard]] TargetScope {
public:
    TargetScope(Graphics& gfx, platform::Node* target)
        : gfx(gfx), previous(std::exchange(gfx.target, target)) {}
    TargetScope(Graphics& gfx, platform::Node& target) : TargetScope(gfx, &target) {}
    TargetScope(const TargetScope&) = delete;
    ~TargetScope() { gfx.target = previous; }

private:
    Graphics& gfx;
    platform::Node* previous = nullptr;
};

/// Sets the text size while it lives.
class [[nodiscard]] TextSizeScope {
public:
    TextSizeScope(Graphics& gfx, int size) : gfx(gfx), previous(gfx.gsize) { gfx.setGsize(size); }
    TextSizeScope(const TextSizeScope&) = delete;
    ~TextSizeScope() { gfx.setGsize(previous); }

private:
    Graphics& gfx;
    int previous = 0;
};

namespace Tools {
inline platform::Point getMyAnchorPoint(int anchor) {
    return Graphics::getMyAnchorPoint(anchor);
}
constexpr platform::Color getColorFromeInt(int colour) {
    return platform::Color::fromRgb(colour);
}
}  // namespace Tools

}  // namespace Ovin
