/*
 * Parses an SVG document, draws it onto a cairo surface of the requested size and converts the
 * result to straight RGBA bytes. Each failing step returns an error, and a local cleanup object
 * releases whatever had been created by then.
 */
#include "platform/render/SvgRaster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <memory>
#include <string>

namespace Engine {
namespace {

// Frees the C objects on every return path. Members start null, so an early return skips what was
// not made; the drawing context goes before its surface.
struct Cleanup {
    RsvgHandle* handle = nullptr;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    GError* error = nullptr;
    ~Cleanup() {
        if (cr) cairo_destroy(cr);
        if (surface) cairo_surface_destroy(surface);
        if (handle) g_object_unref(handle);
        if (error) g_error_free(error);
    }
};

}  // namespace

Result<Image> RasteriseSvg(std::string_view svg, int width, int height) {
    if (width <= 0 || height <= 0)
        return Err("vector art needs a positive size, not " + std::to_string(width) + "x" + std::to_string(height));
    Cleanup c;
    c.handle = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &c.error);
    // The message is copied into the result before the cleanup frees the error.
    if (!c.handle) return Err(std::string("the vector art does not parse: ") + (c.error ? c.error->message : "?"));
    c.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    // Cairo reports failure through the surface's status, not through a null pointer.
    if (cairo_surface_status(c.surface) != CAIRO_STATUS_SUCCESS)
        return Err("cannot make a " + std::to_string(width) + "x" + std::to_string(height) + " drawing surface");
    c.cr = cairo_create(c.surface);
    RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    if (!rsvg_handle_render_document(c.handle, c.cr, &viewport, &c.error))
        return Err(std::string("the vector art does not draw: ") + (c.error ? c.error->message : "?"));
    // Pending drawing must reach memory before the pixels are read directly.
    cairo_surface_flush(c.surface);

    // Cairo keeps premultiplied ARGB in native-endian 32-bit words; images are straight RGBA bytes.
    Image out(width, height);
    const unsigned char* data = cairo_image_surface_get_data(c.surface);
    // Rows are stepped by cairo's stride, which may include padding; the image's rows are packed.
    const int stride = cairo_image_surface_get_stride(c.surface);
    std::vector<uint8_t>& px = out.pixels();
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        uint8_t* dst = px.data() + static_cast<size_t>(y) * width * 4;
        for (int x = 0; x < width; ++x) {
            uint32_t p = row[x];
            uint32_t a = p >> 24;
            uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            // Undoes the premultiplication, rounding to nearest: alpha 128 with red 64 gives
            // (16320 + 64) / 128 = 128. Alpha 0 would divide by zero and alpha 255 needs no
            // change. The cap at 255 keeps a channel larger than its alpha within a byte.
            if (a != 0 && a != 255) {
                r = std::min<uint32_t>(255, (r * 255 + a / 2) / a);
                g = std::min<uint32_t>(255, (g * 255 + a / 2) / a);
                b = std::min<uint32_t>(255, (b * 255 + a / 2) / a);
            }
            dst[x * 4 + 0] = static_cast<uint8_t>(r);
            dst[x * 4 + 1] = static_cast<uint8_t>(g);
            dst[x * 4 + 2] = static_cast<uint8_t>(b);
            dst[x * 4 + 3] = static_cast<uint8_t>(a);
        }
    }
    return out;
}

}  // namespace Engine
