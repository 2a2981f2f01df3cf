/*
 * Draws SVG documents with librsvg onto a cairo image surface and copies the pixels into a
 * `Bitmap`. `renderSvg` checks the size, makes the cache key and hands the cache a callback that
 * runs `draw`; the result travels through the cache in serialised form. The functions at the end
 * set options for the leak checker of the whole process.
 */
#include "packer/art/Svg.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <memory>

namespace packer {

namespace {

struct CairoDeleter {
    void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
    void operator()(cairo_t* context) const { cairo_destroy(context); }
};

Bitmap draw(const Where& where, const std::string& document, int width, int height) {
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(document.data()), document.size(), &error);
    if (!handle) {
        // The message belongs to `error`, so it is copied before `error` is freed.
        const std::string reason = error ? error->message : "unreadable SVG";
        if (error) g_error_free(error);
        refuse(where, "{}", reason);
    }
    const std::unique_ptr<RsvgHandle, decltype(&g_object_unref)> owned(handle, g_object_unref);
    const std::unique_ptr<cairo_surface_t, CairoDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    const std::unique_ptr<cairo_t, CairoDeleter> context(cairo_create(surface.get()));
    // librsvg fits the document into this rectangle, which is how a design size becomes texels.
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    if (!rsvg_handle_render_document(handle, context.get(), &viewport, &error)) {
        const std::string reason = error ? error->message : "cannot draw the SVG";
        if (error) g_error_free(error);
        refuse(where, "{}", reason);
    }
    // Cairo may hold back drawing, so it is flushed before the pixels are read directly. Rows
    // start `stride` bytes apart, hence the copy row by row.
    cairo_surface_flush(surface.get());
    Bitmap bitmap(width, height);
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        std::copy_n(row, width, &bitmap.at(0, y));
    }
    return bitmap;
}

}  // namespace

Bitmap renderSvg(const Cache& cache, const Where& where, const std::string& document, int width, int height) {
    // At the limit of 8192 a side, the surface takes 8192 * 8192 * 4 bytes, or 256 MiB.
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        refuse(where, "a picture of {}x{} pixels cannot be drawn", width, height);
    }
    // The size is part of the key because one document can be wanted at several scales.
    const std::string inputs = fmt::format("svg {}x{}\n{}", width, height, document);
    return Bitmap::deserialise(
        cache.get(inputs, [&] { return draw(where, document, width, height).serialised(); }));
}

}  // namespace packer

// Font configuration keeps a cache for the life of the process, which the leak checker would report.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
