#include "webp_rounding.h"

#include <webp/decode.h>
#include <webp/encode.h>

#include <algorithm>
#include <bit>
#include <vector>

namespace assetgen {

namespace {
// How far the encoder may move a value: 60 of libwebp's 0..100 (100 moves nothing) keeps every
// channel within a few levels of the drawn one. The effort is the lossless preset's (0..9): the
// moved pixels depend on it; 8 makes them as compressible as 9 does, within 0.3%, in a fifth of the time.
constexpr int nearLossless = 60;
constexpr int effort = 8;
}

bool roundThroughWebp(Image& image)
{
    cairo_surface_t* surface = image.surface();
    cairo_surface_flush(surface);
    // cairo's ARGB32 is one native-endian word a pixel: B, G, R, A in memory on a little-endian
    // machine. The pictures are opaque, so premultiplying changes nothing.
    static_assert(std::endian::native == std::endian::little, "cairo's pixels read as BGRA");
    unsigned char* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const int width = image.width(), height = image.height();

    WebPConfig config;
    WebPPicture picture;
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, effort) || !WebPPictureInit(&picture))
        return false;
    config.near_lossless = nearLossless;
    config.thread_level = 0;
    picture.use_argb = 1;
    picture.width = width;
    picture.height = height;
    WebPMemoryWriter encoded;
    WebPMemoryWriterInit(&encoded);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &encoded;
    const bool made = WebPPictureImportBGRA(&picture, pixels, stride) && WebPEncode(&config, &picture);
    WebPPictureFree(&picture);
    // Decoded to one side first, so a failure leaves the picture as it was.
    std::vector<unsigned char> decoded(static_cast<size_t>(stride) * height);
    const bool back = made
        && WebPDecodeBGRAInto(encoded.mem, encoded.size, decoded.data(), decoded.size(), stride) != nullptr;
    WebPMemoryWriterClear(&encoded);
    if (!back)
        return false;
    std::copy(decoded.begin(), decoded.end(), pixels);
    cairo_surface_mark_dirty(surface);
    return true;
}

}
