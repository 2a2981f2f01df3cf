/*
 * Loads the font with FreeType and serves two kinds of data from caches: advances per character,
 * and glyph pictures per character and pixel size. Pictures are packed from left to right on
 * shelves in a coverage buffer, from which the atlas texture gets its pixels. When no shelf fits
 * any more, a new atlas is started and the glyph cache is emptied, while the character metrics
 * stay.
 */
#include "platform/text/Typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cstdio>
#include <span>

#include "platform/system/Files.h"
#include "platform/system/Log.h"

namespace platform {
namespace {

constexpr const char* kFontFile = "font.ttf";
constexpr int kAtlasSide = 1024;
constexpr int kGap = 1;

std::optional<Typeface> shared;

/// The atlas's rows from `top` to before `bottom`, white with the glyphs' coverage as alpha.
Bitmap whiteWithAlpha(const std::vector<uint8_t>& coverage, int top, int bottom) {
    Bitmap bitmap(kAtlasSide, bottom - top);
    std::ranges::fill(bitmap.pixels, 255);
    const auto rows = std::span(coverage).subspan(static_cast<size_t>(top) * kAtlasSide,
                                                  static_cast<size_t>(bottom - top) * kAtlasSide);
    for (size_t i = 0; i < rows.size(); ++i) bitmap.pixels[i * Bitmap::kChannels + 3] = rows[i];
    return bitmap;
}

}  // namespace

Typeface& Typeface::instance() {
    return shared ? *shared : shared.emplace();
}

void Typeface::release() {
    shared.reset();
}

// The face reads from this buffer without copying it, so the bytes must live as long as the face.
// A missing file leaves it empty and opening the face fails.
Typeface::Typeface() : file_(readAsset(kFontFile).value_or(std::vector<uint8_t>{})) {
    if (FT_Init_FreeType(&library_) != 0 ||
        FT_New_Memory_Face(library_, file_.data(), static_cast<FT_Long>(file_.size()), 0, &face_) != 0) {
        face_ = nullptr;
        reportFault(std::string("missing font ") + kFontFile);
    }
    startAtlas();
}

Typeface::~Typeface() {
    // This also frees the face, while the file's bytes still exist.
    FT_Done_FreeType(library_);
}

void Typeface::startAtlas() {
    glyphs_.clear();
    // A new buffer rather than a wiped one: a replaced texture that is still held elsewhere shares
    // the old buffer through its painters and keeps its pixels.
    coverage_ = std::make_shared<std::vector<uint8_t>>(kAtlasSide * kAtlasSide);
    atlas_ = make<Texture>(kAtlasSide, kAtlasSide,
                           [coverage = coverage_] { return whiteWithAlpha(*coverage, 0, kAtlasSide); });
    atlas_->setRowPainter(
        [coverage = coverage_](int top, int bottom) { return whiteWithAlpha(*coverage, top, bottom); });
    shelfX_ = shelfTop_ = shelfBottom_ = kGap;
}

const Typeface::Character& Typeface::character(char32_t code) {
    const auto [entry, added] = characters_.try_emplace(code);
    Character& found = entry->second;
    // Known characters return here, so a missing glyph is looked up only once. Control characters,
    // such as a newline, keep index 0 and advance 0 without a fault.
    if (!added || !face_ || code < U' ') return found;

    found.index = FT_Get_Char_Index(face_, code);
    if (found.index == 0) {
        char text[32];
        std::snprintf(text, sizeof text, "missing glyph U+%04X", static_cast<unsigned>(code));
        reportFault(text);
    }
    FT_Fixed units = 0;
    FT_Get_Advance(face_, found.index, FT_LOAD_NO_SCALE, &units);
    // Stored per unit of font size: 1024 units of a 2048-unit em give 0.5, which is 12 at size 24.
    found.advance = static_cast<float>(units) / face_->units_per_EM;
    return found;
}

float Typeface::advance(char32_t code) {
    return character(code).advance;
}

Typeface::Glyph Typeface::glyph(char32_t code, int pixelSize) {
    // The pixel size fills the upper 32 bits and the character the lower, so each size has its own
    // picture.
    const uint64_t key = static_cast<uint64_t>(pixelSize) << 32 | code;
    if (const auto known = glyphs_.find(key); known != glyphs_.end()) return known->second;
    const Glyph made = rasteriseGlyph(code, pixelSize);
    // Stored only after rasterising, which may empty this cache. Empty glyphs are kept too.
    return glyphs_[key] = made;
}

Typeface::Glyph Typeface::rasteriseGlyph(char32_t code, int pixelSize) {
    const unsigned index = character(code).index;
    // Without a face the index is 0, so this test must come first to keep FreeType from getting a
    // null face.
    if (index == 0 || FT_Set_Pixel_Sizes(face_, 0, pixelSize) != 0 ||
        FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
        return {};
    }
    const FT_Bitmap& picture = face_->glyph->bitmap;
    const int width = static_cast<int>(picture.width), height = static_cast<int>(picture.rows);
    // A space has no picture, and one above 1022 pixels would not fit even in an empty atlas.
    if (width == 0 || std::max(width, height) + 2 * kGap > kAtlasSide) return {};

    if (shelfX_ + width + kGap > kAtlasSide) {
        shelfX_ = kGap;
        shelfTop_ = shelfBottom_;
    }
    // The new atlas resets the shelf, so the position must be read after this.
    if (shelfTop_ + height + kGap > kAtlasSide) startAtlas();
    for (int row = 0; row < height; ++row) {
        // Rows are stepped by the pitch, which may differ from the width.
        std::copy_n(picture.buffer + row * picture.pitch, width,
                    coverage_->begin() + (shelfTop_ + row) * kAtlasSide + shelfX_);
    }
    atlas_->invalidate(shelfTop_, shelfTop_ + height);

    const auto f = [](int value) { return static_cast<float>(value); };
    // The bearing is to the bottom edge: a top of 18 and a height of 22 give -4, below the
    // baseline.
    const Glyph made{{f(shelfX_), f(shelfTop_), f(width), f(height)},
                     {f(face_->glyph->bitmap_left), f(face_->glyph->bitmap_top - height)}};
    shelfX_ += width + kGap;
    shelfBottom_ = std::max(shelfBottom_, shelfTop_ + height + kGap);
    return made;
}

}  // namespace platform
