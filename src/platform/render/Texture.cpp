#include "platform/render/Texture.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace platform {
namespace {

int64_t bytesUploaded = 0;

int64_t bytesOf(const Texture& texture) {
    return static_cast<int64_t>(texture.width()) * texture.height() * Bitmap::kChannels;
}

/// Multiplies alpha into the colours, which is what keeps filtered edges clean. True when nothing shows
/// through.
bool premultiply(std::span<uint8_t> pixels) {
    bool opaque = true;
    for (size_t i = 0; i < pixels.size(); i += Bitmap::kChannels) {
        const int alpha = pixels[i + 3];
        if (alpha == 255) continue;
        opaque = false;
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
            std::fill_n(to, 3, static_cast<uint8_t>(0.3 * from[0] + 0.59 * from[1] + 0.11 * from[2]));
            to[3] = from[3];
        }
    }
    return grey;
}

}  // namespace

Coverage::Coverage(const Bitmap& bitmap)
    : columns((bitmap.width + kCell - 1) / kCell), rows((bitmap.height + kCell - 1) / kCell) {
    cells.reserve(static_cast<size_t>(columns) * rows);
    for (int row = 0; row < rows; ++row) {
        const int top = std::max(0, row * kCell - 1), bottom = std::min(bitmap.height, (row + 1) * kCell + 1);
        for (int column = 0; column < columns; ++column) {
            const int left = std::max(0, column * kCell - 1);
            const int right = std::min(bitmap.width, (column + 1) * kCell + 1);
            int least = 255, most = 0;
            for (int y = top; y < bottom; ++y) {
                const uint8_t* pixel = bitmap.at(left, y);
                for (int x = left; x < right; ++x, pixel += Bitmap::kChannels) {
                    least = std::min<int>(least, pixel[3]);
                    most = std::max<int>(most, pixel[3]);
                }
            }
            cells.push_back(most == 0 ? Kind::Empty : least == 255 ? Kind::Opaque : Kind::Mixed);
        }
    }
}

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

Texture::~Texture() {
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
    const auto paint = [source = greySource_, region, painted = false]() mutable {
        if (!source->decoded) source->decoded = source->painter();
        Bitmap grey = greyRegion(*source->decoded, region);
        if (!std::exchange(painted, true)) --source->unpainted;
        if (source->unpainted == 0) source->decoded.reset();
        return grey;
    };
    const auto copy = make<Texture>(static_cast<int>(region.width), static_cast<int>(region.height), paint);
    greyCopies_.emplace_back(region, copy);
    return copy;
}

void Texture::invalidate(int top, int bottom) {
    coverage_.reset();
    staleTop_ = staleBottom_ > staleTop_ ? std::min(staleTop_, top) : top;
    staleBottom_ = std::max(staleBottom_, bottom);
}

bool Texture::bind() {
    const bool fresh = name_ == 0;
    if (fresh) {
        glGenTextures(1, &name_);
        bytesUploaded += bytesOf(*this);
    }
    glBindTexture(GL_TEXTURE_2D, name_);

    if (fresh) {
        Bitmap bitmap = pixels();
        coverage_ = std::make_unique<const Coverage>(bitmap);
        opaque_ = premultiply(bitmap.pixels);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, bitmap.width, bitmap.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     bitmap.pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else if (const int rows = staleBottom_ - staleTop_; rows > 0) {
        Bitmap bitmap = rowPainter_ ? rowPainter_(staleTop_, staleBottom_) : pixels();
        const std::span stale(bitmap.at(0, rowPainter_ ? 0 : staleTop_),
                              static_cast<size_t>(rows) * width_ * Bitmap::kChannels);
        opaque_ = premultiply(stale) && opaque_;
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, staleTop_, width_, rows, GL_RGBA, GL_UNSIGNED_BYTE,
                        stale.data());
    }
    staleTop_ = staleBottom_ = 0;

    if (!std::exchange(filterSet_, true)) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, smooth_ ? GL_LINEAR : GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, smooth_ ? GL_LINEAR : GL_NEAREST);
    }
    return opaque_;
}

}  // namespace platform
