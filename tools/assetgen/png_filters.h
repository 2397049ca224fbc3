// Rewrites a PNG so that it decodes faster, with the same pixels: each row is filtered with the
// cheapest of None, Sub and Up to undo, chosen row by row, instead of whatever its writer chose.
// Undoing Average or Paeth puts several operations between each pixel and the next, which were
// most of a large picture's decode; Sub puts one, Up none. These pictures of flat colours and
// gradients compress as well without the two.
#pragma once

#include <string>
#include <string_view>

namespace assetgen {

// The PNG rewritten, for an 8-bit RGB or RGBA picture with nothing but its header, image data,
// end and background colour (what cairo writes); any other PNG, or one that cannot be read,
// comes back as it was.
std::string withQuickFilters(std::string_view png);

}
