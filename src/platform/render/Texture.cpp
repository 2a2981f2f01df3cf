/*
 * Turns pictures that a painter or reader supplies on demand into OpenGL textures, with nothing
 * uploaded before the first `bind`. That call uploads the picture whole or in bands, measures its
 * coverage, by which the renderer cuts large quads, and readies the texels. `invalidate` and
 * `setAntiAlias` only note a change, and the next `bind` carries it out. `bind`, and the
 * destruction of a texture that was bound, need a current context.
 */
#include "platform/render/Texture.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

#include <algorithm>
#include <string_view>

namespace platform {
namespace {

// Grows at a texture's first `bind` and falls when that texture is destroyed; uploads of stale
// rows leave it alone.
int64_t bytesUploaded = 0;

/// A picture read in bands is uploaded this much at a time.
constexpr int kBandBytes = 512 * 1024;

// Widened before multiplying, so that a large picture does not overflow an `int`.
int64_t bytesOf(const Texture& texture) {
    return static_cast<int64_t>(texture.width()) * texture.height() * Bitmap::kChannels;
}

/// How texels are handed to OpenGL: blue first where the driver takes that layout, which is the one a
/// software rasteriser samples on its fast path for rectangles aligned with the screen.
struct TexelLayout {
    GLenum format = GL_RGBA;
    bool blueFirst = false;
};

// Compares whole words of the space-separated list, so a longer name that merely begins with
// `name` does not match.
bool hasExtension(std::string_view name) {
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    for (std::string_view rest = extensions ? extensions : ""; !rest.empty();) {
        const size_t end = std::min(rest.find(' '), rest.size());
        if (rest.substr(0, end) == name) return true;
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return false;
}

const TexelLayout& texelLayout() {
    // The driver is asked once, at the first call, which therefore needs a current context.
    static const TexelLayout layout = hasExtension("GL_EXT_texture_format_BGRA8888")
                                          ? TexelLayout{GL_BGRA_EXT, true}
                                          : TexelLayout{GL_RGBA, false};
    return layout;
}

/// Readies texels for upload: alpha multiplied into the colours, which is what keeps filtered edges clean,
/// and red and blue swapped when the layout puts blue first. True when nothing shows through.
bool prepareTexels(std::span<uint8_t> pixels) {
    const bool blueFirst = texelLayout().blueFirst;
    bool opaque = true;
    for (size_t i = 0; i < pixels.size(); i += Bitmap::kChannels) {
        // This comes before solid texels are skipped, since they need the swap too.
        if (blueFirst) std::swap(pixels[i], pixels[i + 2]);
        const int alpha = pixels[i + 3];
        if (alpha == 255) continue;
        opaque = false;
        // Rounds to the nearest: 200 at alpha 128 becomes (25600 + 127) / 255 = 100. The change is
        // made in place, so a second pass over the same texels would darken them again.
        for (size_t c = i; c < i + 3; ++c) pixels[c] = static_cast<uint8_t>((pixels[c] * alpha + 127) / 255);
    }
    return opaque;
}

Bitmap greyRegion(const Bitmap& source, Rect region) {
    Bitmap grey(static_cast<int>(region.width), static_cast<int>(region.height));
    for (int y = 0; y < grey.height; ++y) {
        for (int x = 0; x < grey.width; ++x) {
            const int sourceX = x + static_cast<int>(region.x), sourceY = y + static_cast<int>(region.y);
            if (sourceX < 0 || sourceY < 0 || sourceX >= source.width || sourceY >= source.height) continue;
            const uint8_t* from = source.at(sourceX, sourceY);
            uint8_t* to = grey.at(x, y);
            // For example (200, 100, 50) gives 60 + 59 + 5.5, cut to 124. Alpha is copied
            // unmultiplied, because the copy goes through `prepareTexels` at its own upload.
            std::fill_n(to, 3, static_cast<uint8_t>(0.3 * from[0] + 0.59 * from[1] + 0.11 * from[2]));
            to[3] = from[3];
        }
    }
    return grey;
}

}  // namespace

// Squares are counted rounding up, so a picture one texel wider than a square has two columns.
// `cells_` is sized from `columns` and `rows`, which must stay declared before it.
Coverage::Coverage(int width, int height)
    : columns((width + kCell - 1) / kCell),
      rows((height + kCell - 1) / kCell),
      width_(width),
      height_(height),
      cells_(static_cast<size_t>(columns) * rows) {}

Coverage::Coverage(const Bitmap& bitmap) : Coverage(bitmap.width, bitmap.height) {
    add(bitmap, 0);
}

// `top` is the picture row where the band starts. Calls accumulate, so a square may be split
// between bands, but its kind is settled only once all its rows have been added.
void Coverage::add(const Bitmap& band, int top) {
    for (int y = std::max(0, top); y < std::min(height_, top + band.height); ++y) {
        const uint8_t* line = band.at(0, y - top);
        // A row counts to its own squares and, as the texel about them, to the squares above and below.
        for (int row = std::max(0, (y - 1) / kCell - 1); row <= std::min(rows - 1, (y + 1) / kCell); ++row) {
            if (y < row * kCell - 1 || y > (row + 1) * kCell) continue;
            Alphas* cell = &cells_[static_cast<size_t>(row) * columns];
            // A texel that is not clear shows in the texels about it, smoothly drawn.
            const auto shownAbout = [](int texel, int square) {
                // Texel 5 shows from 4 to before 7, counted from the square's start and clamped to
                // it. The texel just past a square's end thus marks only that square's last line.
                return std::pair{static_cast<uint8_t>(std::clamp(texel - 1 - square * kCell, 0, kCell)),
                                 static_cast<uint8_t>(std::clamp(texel + 2 - square * kCell, 0, kCell))};
            };
            // From here on `top` is the shown edge within the square, no longer the band's first
            // row.
            const auto [top, bottom] = shownAbout(y, row);
            for (int column = 0; column < columns; ++column, ++cell) {
                // One texel beyond the square on each side counts as well: smooth filtering mixes
                // it in at the edge, so a square is solid or empty only if those neighbours are
                // too.
                const int left = std::max(0, column * kCell - 1);
                const int right = std::min(width_, (column + 1) * kCell + 1);
                for (int x = left; x < right; ++x) {
                    const uint8_t alpha = line[static_cast<size_t>(x) * Bitmap::kChannels + 3];
                    cell->least = std::min(cell->least, alpha);
                    cell->most = std::max(cell->most, alpha);
                    if (alpha == 0) continue;
                    const auto [from, to] = shownAbout(x, column);
                    cell->left = std::min(cell->left, from);
                    cell->right = std::max(cell->right, to);
                    cell->top = std::min(cell->top, top);
                    cell->bottom = std::max(cell->bottom, bottom);
                }
            }
        }
    }
}

Coverage::Bounds Coverage::shownIn(Bounds squares) const {
    // Starts inside out, with left at the far right and so on, so that the squares' own bounds
    // take over through the minima and maxima.
    Bounds shown{squares.right * kCell, squares.bottom * kCell, squares.left * kCell, squares.top * kCell};
    for (int row = squares.top; row < squares.bottom; ++row) {
        for (int column = squares.left; column < squares.right; ++column) {
            const Alphas& cell = cells_[static_cast<size_t>(row) * columns + column];
            const int x = column * kCell, y = row * kCell;
            shown = {std::min(shown.left, x + cell.left), std::min(shown.top, y + cell.top),
                     std::max(shown.right, x + cell.right), std::max(shown.bottom, y + cell.bottom)};
        }
    }
    return shown;
}

Coverage::Kind Coverage::at(int column, int row) const {
    const Alphas& cell = cells_[static_cast<size_t>(row) * columns + column];
    return cell.most == 0 ? Kind::Empty : cell.least == UINT8_MAX ? Kind::Opaque : Kind::Mixed;
}

// Shared by the grey copies' painters, which keep it alive and so do not refer back to the texture
// they were copied from.
struct Texture::GreySource {
    Painter painter;
    std::optional<Bitmap> decoded;
    /// Grey copies made but not yet painted.
    int unpainted = 0;
};

Texture::Texture(Bitmap bitmap) : width_(bitmap.width), height_(bitmap.height) {
    painter_ = [kept = std::move(bitmap)] { return kept; };
}

Texture::Texture(int width, int height, Painter painter)
    : width_(width), height_(height), painter_(std::move(painter)) {}

Texture::Texture(int width, int height, Reader reader)
    : width_(width), height_(height), reader_(std::move(reader)) {
    // Reads the picture as a single band for uses other than the first upload. A failed read or a
    // wrong size gives an empty bitmap of the promised size, so callers can rely on the
    // dimensions.
    painter_ = [reader = reader_, width, height] {
        const std::unique_ptr<BitmapReader> bands = reader();
        std::optional<Bitmap> whole = bands ? bands->next(height) : std::nullopt;
        return whole && whole->width == width && whole->height == height ? std::move(*whole)
                                                                         : Bitmap(width, height);
    };
}

Texture::~Texture() {
    // A texture that was never bound has nothing to free and needs no context here.
    if (name_ == 0) return;
    glDeleteTextures(1, &name_);
    bytesUploaded -= bytesOf(*this);
}

int64_t Texture::uploadedBytes() {
    return bytesUploaded;
}

void Texture::setAntiAlias(bool smooth) {
    if (std::exchange(smooth_, smooth) != smooth) filterSet_ = false;
}

Ref<Texture> Texture::greyCopy(Rect region) {
    for (const auto& [copied, copy] : greyCopies_) {
        if (copied == region) return copy;
    }
    if (region.width < 1 || region.height < 1) return nullptr;
    // A screen greys dozens of regions of one atlas, so they share one decoding of it; once they are all
    // painted, it is dropped, as an atlas decoded is many times its copies.
    if (!greySource_) greySource_ = std::make_shared<GreySource>(painter_);
    ++greySource_->unpainted;
    // With three copies waiting, the first to be painted decodes the source and the third drops
    // it. A copy painted again later decodes it anew, and its `painted` flag keeps it from being
    // counted off twice.
    const auto paint = [source = greySource_, region, painted = false]() mutable {
        if (!source->decoded) source->decoded = source->painter();
        Bitmap grey = greyRegion(*source->decoded, region);
        if (!std::exchange(painted, true)) --source->unpainted;
        if (source->unpainted == 0) source->decoded.reset();
        return grey;
    };
    auto copy = make<Texture>(static_cast<int>(region.width), static_cast<int>(region.height), paint);
    greyCopies_.emplace_back(region, copy);
    return copy;
}

// Coverage goes at once, since the alpha may have changed and old empty squares would leave new
// texels undrawn. Uploading stale rows does not rebuild it.
void Texture::invalidate(int top, int bottom) {
    coverage_.reset();
    // Ranges merge into one: 10 to 20 and then 40 to 50 leaves 10 to 50, with the rows between
    // uploaded again.
    staleTop_ = staleBottom_ > staleTop_ ? std::min(staleTop_, top) : top;
    staleBottom_ = std::max(staleBottom_, bottom);
}

bool Texture::uploadWhole() {
    Bitmap bitmap = pixels();
    coverage_ = std::make_unique<const Coverage>(bitmap);
    const bool opaque = prepareTexels(bitmap.pixels);
    const GLenum format = texelLayout().format;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), bitmap.width, bitmap.height, 0, format,
                 GL_UNSIGNED_BYTE, bitmap.pixels.data());
    return opaque;
}

bool Texture::uploadBands() {
    const GLenum format = texelLayout().format;
    // Only reserves storage; the bands fill it below.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width_, height_, 0, format, GL_UNSIGNED_BYTE,
                 nullptr);
    auto coverage = std::make_unique<Coverage>(width_, height_);
    const std::unique_ptr<BitmapReader> bands = reader_();
    // At 1024 texels a row takes 4096 bytes, so a band has 128 rows and a height of 300 is read as
    // 128, 128 and 44. A very wide picture still gets one row at a time.
    const int bandRows = std::max(1, kBandBytes / std::max(1, width_ * Bitmap::kChannels));
    bool opaque = true;
    for (int top = 0; top < height_; top += bandRows) {
        std::optional<Bitmap> band = bands ? bands->next(bandRows) : std::nullopt;
        // What cannot be read stays clear, at the texture's size.
        if (!band || band->width != width_ || band->height != std::min(bandRows, height_ - top))
            band = Bitmap(width_, std::min(bandRows, height_ - top));
        coverage->add(*band, top);
        // `prepareTexels` stands first so that it runs for each band, even after one has turned
        // out see-through.
        opaque = prepareTexels(band->pixels) && opaque;
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, width_, band->height, format, GL_UNSIGNED_BYTE,
                        band->pixels.data());
    }
    // Handed over only when complete, as squares across a band's edge need both bands.
    coverage_ = std::move(coverage);
    return opaque;
}

// The result tells the caller whether the texture can be drawn without blending.
bool Texture::bind() {
    const bool fresh = name_ == 0;
    if (fresh) {
        glGenTextures(1, &name_);
        bytesUploaded += bytesOf(*this);
    }
    glBindTexture(GL_TEXTURE_2D, name_);

    if (fresh) {
        opaque_ = reader_ ? uploadBands() : uploadWhole();
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else if (const int rows = staleBottom_ - staleTop_; rows > 0) {
        Bitmap bitmap = rowPainter_ ? rowPainter_(staleTop_, staleBottom_) : pixels();
        // A row painter returns just the stale rows, so its bitmap starts at row 0; the whole
        // picture is entered at `staleTop_`.
        const std::span stale(bitmap.at(0, rowPainter_ ? 0 : staleTop_),
                              static_cast<size_t>(rows) * width_ * Bitmap::kChannels);
        // A partial upload can only turn this false: solid new rows say nothing about the rows
        // left as they were.
        opaque_ = prepareTexels(stale) && opaque_;
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, staleTop_, width_, rows, texelLayout().format, GL_UNSIGNED_BYTE,
                        stale.data());
    }
    // Cleared after a first upload too, which already took in the current pixels.
    staleTop_ = staleBottom_ = 0;

    // Filters stay with the texture object, so they are set only at first or after a change.
    // OpenGL's default expects mipmaps, which are not made here.
    if (!std::exchange(filterSet_, true)) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth_ ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth_ ? GL_LINEAR : GL_NEAREST);
    }
    return opaque_;
}

}  // namespace platform
