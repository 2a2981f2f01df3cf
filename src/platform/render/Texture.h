#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Geometry.h"
#include "platform/Ref.h"
#include "platform/render/Bitmap.h"

namespace platform {

/// What the pixels of a texture are, square by square: nothing, something see-through, or solid colour. A
/// square counts the texel about it too, as smooth filtering mixes that in.
struct Coverage {
    enum class Kind : uint8_t { Empty, Mixed, Opaque };
    static constexpr int kCell = 16;
    /// Squares or texels from `left` and `top` to before `right` and `bottom`.
    struct Bounds {
        int left = 0, top = 0, right = 0, bottom = 0;
    };

    int columns = 0;
    int rows = 0;

    explicit Coverage(const Bitmap& bitmap);
    /// Nothing seen yet of a picture of that size: its bands are added from the top as they are read.
    Coverage(int width, int height);
    /// Counts the rows of `band`, the first of which is row `top` of the picture.
    void add(const Bitmap& band, int top);
    Kind at(int column, int row) const;
    /// The texels of `squares` that show anything when drawn smoothly: those within a texel of one that is
    /// not clear. Nothing is inside them when all the squares are empty.
    Bounds shownIn(Bounds squares) const;

private:
    /// The least and the most alpha that each square holds, and the texels of it that show, from its
    /// corner.
    struct Alphas {
        uint8_t least = UINT8_MAX;
        uint8_t most = 0;
        uint8_t left = kCell, top = kCell, right = 0, bottom = 0;
    };
    int width_ = 0;
    int height_ = 0;
    std::vector<Alphas> cells_;
};

/// A picture for sprites. Its pixels reach OpenGL only when it is first rasterised, so everything short of
/// that works without a context.
class Texture : public RefCounted {
public:
    using Painter = std::function<Bitmap()>;
    /// Opens the picture to be read in bands from the top.
    using Reader = std::function<std::unique_ptr<BitmapReader>()>;

    explicit Texture(Bitmap bitmap);
    /// `painter` makes the pixels whenever they are needed, so that no copy of them is kept.
    Texture(int width, int height, Painter painter);
    /// The pixels are read through `reader` whenever they are needed, and uploaded band by band, so that a
    /// large picture never lives whole in memory on its way to OpenGL.
    Texture(int width, int height, Reader reader);
    Texture(const Texture&) = delete;
    ~Texture() override;

    int width() const { return width_; }
    int height() const { return height_; }
    Rect bounds() const { return {0, 0, static_cast<float>(width_), static_cast<float>(height_)}; }
    /// Smooth filtering is the default.
    void setAntiAlias(bool smooth);
    Bitmap pixels() const { return painter_(); }
    /// A region with red, green and blue replaced by their grey value. It is made once and then shared; the
    /// copies share one decoding of these pixels, kept only while one of them is still to be painted.
    Ref<Texture> greyCopy(Rect region);

    /// Says that the painter's rows from `top` to before `bottom` have changed.
    void invalidate(int top, int bottom);
    /// Makes only the rows from `top` to before `bottom`, so that a change to a large texture costs its size.
    using RowPainter = std::function<Bitmap(int top, int bottom)>;
    void setRowPainter(RowPainter painter) { rowPainter_ = std::move(painter); }
    /// For the renderer: binds the texture, uploading what OpenGL lacks. True when it is wholly opaque.
    bool bind();
    /// The bytes of all textures that OpenGL holds now.
    static int64_t uploadedBytes();
    /// Known once the pixels have been uploaded whole, and until they change; null before.
    const Coverage* coverage() const { return coverage_.get(); }

private:
    struct GreySource;

    /// Uploads a new texture's pixels; true when nothing shows through.
    bool uploadWhole();
    bool uploadBands();

    int width_ = 0;
    int height_ = 0;
    Painter painter_;
    Reader reader_;
    RowPainter rowPainter_;
    std::vector<std::pair<Rect, Ref<Texture>>> greyCopies_;
    std::shared_ptr<GreySource> greySource_;
    std::unique_ptr<const Coverage> coverage_;
    unsigned name_ = 0;
    int staleTop_ = 0;
    int staleBottom_ = 0;
    bool smooth_ = true;
    bool filterSet_ = false;
    bool opaque_ = false;
};

}  // namespace platform
