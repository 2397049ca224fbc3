// The large opaque pictures are sent to the browser as WebP. A near-lossless WebP is about a fifth
// smaller than a lossless one but moves some channel values by a level or two, so the pack ships
// the moved pixels themselves: the picture is encoded near-lossless, decoded back into itself, and
// written as PNG from there. The PNG and the page's lossless WebP of it then hold the same pixels,
// and the desktop and the browser show the same picture.
#pragma once

#include "draw.h"

namespace assetgen {

// Replaces an opaque image's pixels with those its near-lossless WebP decodes to (the same for
// the same pixels on every run); false, with the image unchanged, when libwebp fails.
[[nodiscard]] bool roundThroughWebp(Image& image);

}
