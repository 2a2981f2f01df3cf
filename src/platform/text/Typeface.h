#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/render/Texture.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace platform {

/// The font of the assets: its metrics, which cost no rasterising, and an atlas of the glyphs that have been
/// drawn, each at the pixel size it has on the surface.
class Typeface {
public:
    /// In font sizes, as are advances.
    static constexpr float kLineHeight = 1.17f;
    static constexpr float kAscent = 0.94f;

    struct Glyph {
        Rect region;
        /// From the pen to the bottom left corner, in pixels.
        Point bearing;
    };

    static Typeface& instance();
    /// Forgets the font and the atlas; the next use loads them again.
    static void release();

    Typeface();
    Typeface(const Typeface&) = delete;
    ~Typeface();

    float advance(char32_t code);
    /// The glyph lies in `atlas()` as that is after the call: a full atlas is replaced by an empty one.
    Glyph glyph(char32_t code, int pixelSize);
    Texture* atlas() const { return atlas_.get(); }

private:
    struct Character {
        unsigned index = 0;
        float advance = 0;
    };
    const Character& character(char32_t code);
    Glyph rasteriseGlyph(char32_t code, int pixelSize);
    void startAtlas();

    std::vector<uint8_t> file_;
    FT_LibraryRec_* library_ = nullptr;
    FT_FaceRec_* face_ = nullptr;
    std::unordered_map<char32_t, Character> characters_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    Ref<Texture> atlas_;
    std::shared_ptr<std::vector<uint8_t>> coverage_;
    int shelfX_ = 0;
    int shelfTop_ = 0;
    int shelfBottom_ = 0;
};

}  // namespace platform
