#include "platform/sdl/png_rows.h"

#include <cstdlib>
#include <cstring>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#define LETTERHUNT_ROWS_SSE2 1
#else
#define LETTERHUNT_ROWS_SSE2 0
#endif

namespace desktop {

namespace {

// The five filter types, in the order of the numbers a row's first byte gives them.
enum class Filter { None, Sub, Up, Average, Paeth };
template <Filter filter> using FilterIs = std::integral_constant<Filter, filter>;

// Calls `code` with the filter type a row's first byte names, as a constant the code is compiled
// for; false when the byte names none.
template <typename Code> bool withFilter(std::uint8_t byte, const Code& code)
{
    switch (byte) {
    case 0:
        return code(FilterIs<Filter::None>());
    case 1:
        return code(FilterIs<Filter::Sub>());
    case 2:
        return code(FilterIs<Filter::Up>());
    case 3:
        return code(FilterIs<Filter::Average>());
    case 4:
        return code(FilterIs<Filter::Paeth>());
    default:
        return false;
    }
}

// Where a file channel (R, G, B, A) lands in a BGRA pixel.
constexpr int bgraByte(int channel)
{
    return channel == 0 ? 2 : channel == 2 ? 0 : channel;
}

// Branch-free: which neighbour is nearest is as good as random, so branches would mispredict.
inline int paeth(int a, int b, int c)
{
    int p = b - c, q = a - c;
    int pa = std::abs(p), pb = std::abs(q), pc = std::abs(p + q);
    int takeA = -int((pa <= pb) & (pa <= pc));
    int takeB = -int(pb <= pc);
    return (a & takeA) | (~takeA & ((b & takeB) | (c & ~takeB)));
}

// A row channel by channel. The left and upper-left neighbours are kept in locals, so that the
// chain from one pixel to the next runs through registers, not through memory.
template <int bpp, Filter filter>
void plainRow(const std::uint8_t* in, const std::uint8_t* above, std::uint8_t* out, int width)
{
    int left[4] = { 0, 0, 0, 0 }, upLeft[4] = { 0, 0, 0, 0 };
    for (int x = 0; x < width; ++x, in += bpp, above += 4, out += 4) {
        // The pixel's filtered bytes are read before any of its own are written: the rows may
        // be inflated into the tail of the pixels, where the last pixel's overlap.
        std::uint8_t filtered[4] = { 0, 0, 0, 0 };
        std::memcpy(filtered, in, bpp);
        for (int k = 0; k < bpp; ++k) {
            const int o = bgraByte(k);
            const int a = left[k], b = above[o], c = upLeft[k];
            int predicted = 0;
            if constexpr (filter == Filter::Sub)
                predicted = a;
            else if constexpr (filter == Filter::Up)
                predicted = b;
            else if constexpr (filter == Filter::Average)
                predicted = (a + b) >> 1;
            else if constexpr (filter == Filter::Paeth)
                predicted = paeth(a, b, c);
            const int v = (filtered[k] + predicted) & 0xff;
            left[k] = v;
            upLeft[k] = b;
            out[o] = std::uint8_t(v);
        }
        if constexpr (bpp == 3)
            out[3] = 255;
    }
}

template <int bpp> bool plainRows(const RowRun& run)
{
    const std::uint8_t* above = run.above;
    for (int y = 0; y < run.rows; ++y) {
        const std::uint8_t* in = run.filtered + std::size_t(y) * run.stride;
        std::uint8_t* out = run.out + std::ptrdiff_t(y) * run.pitch;
        bool known = withFilter(in[0], [&](auto filter) {
            plainRow<bpp, decltype(filter)::value>(in + 1, above, out, run.width);
            return true;
        });
        if (!known)
            return false;
        above = out;
    }
    return true;
}

#if LETTERHUNT_ROWS_SSE2

// The vector code works a pixel at a time, the pixel's four bytes together as the low four
// 16-bit lanes of a register, in BGRA order: the filtered bytes are reordered as they are
// loaded, so the neighbours read from the row above and the results stored need no reordering.
// For RGB the fourth lane carries nothing and the stored alpha is set to 255.

constexpr bool readsAbove(Filter filter)
{
    return filter == Filter::Up || filter == Filter::Average || filter == Filter::Paeth;
}

inline __m128i widen(std::uint32_t bytes)
{
    return _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(bytes)), _mm_setzero_si128());
}

// Pixel x of a filtered row, reordered to BGRA. Four bytes are read at once, but the last RGB
// pixel's three only: the row may end there.
template <int bpp> inline __m128i filteredPixel(const std::uint8_t* in, int x, int width)
{
    std::uint32_t f = 0;
    if (bpp == 4 || x + 1 < width)
        std::memcpy(&f, in + std::ptrdiff_t(x) * bpp, 4);
    else
        std::memcpy(&f, in + std::ptrdiff_t(x) * bpp, 3);
    return _mm_shufflelo_epi16(widen(f), _MM_SHUFFLE(3, 0, 1, 2));
}

inline __m128i bgraPixel(const std::uint8_t* row, int x)
{
    std::uint32_t u;
    std::memcpy(&u, row + std::ptrdiff_t(x) * 4, 4);
    return widen(u);
}

template <int bpp> inline void storePixel(std::uint8_t* row, int x, __m128i v)
{
    std::uint32_t bytes = std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
    if constexpr (bpp == 3)
        bytes |= 0xff000000u;
    std::memcpy(row + std::ptrdiff_t(x) * 4, &bytes, 4);
}

inline __m128i abs16(__m128i v)
{
    return _mm_max_epi16(v, _mm_sub_epi16(_mm_setzero_si128(), v));
}

// The predictor from the left (a), upper (b) and upper-left (c) neighbours.
template <Filter filter> inline __m128i predict(__m128i a, __m128i b, __m128i c)
{
    if constexpr (filter == Filter::Sub)
        return a;
    else if constexpr (filter == Filter::Up)
        return b;
    else if constexpr (filter == Filter::Average)
        return _mm_srli_epi16(_mm_add_epi16(a, b), 1);
    else if constexpr (filter == Filter::Paeth) {
        // As paeth() above; what does not depend on a is worked first, off the chain from one
        // pixel to the next.
        const __m128i p = _mm_sub_epi16(b, c);
        const __m128i pa = abs16(p);
        const __m128i q = _mm_sub_epi16(a, c);
        const __m128i pb = abs16(q);
        const __m128i pc = abs16(_mm_add_epi16(p, q));
        const __m128i notA = _mm_or_si128(_mm_cmpgt_epi16(pa, pb), _mm_cmpgt_epi16(pa, pc));
        const __m128i takeC = _mm_cmpgt_epi16(pb, pc);
        const __m128i bc = _mm_or_si128(_mm_and_si128(takeC, c), _mm_andnot_si128(takeC, b));
        return _mm_or_si128(_mm_and_si128(notA, bc), _mm_andnot_si128(notA, a));
    } else
        return _mm_setzero_si128();
}

// Bytewise, so that the sum wraps at 256 and each lane's high byte stays zero.
inline __m128i unfiltered(__m128i predicted, __m128i filtered)
{
    return _mm_add_epi8(predicted, filtered);
}

template <int bpp, Filter filter>
void vectorRow(const std::uint8_t* in, const std::uint8_t* above, std::uint8_t* out, int width)
{
    __m128i a = _mm_setzero_si128(), c = a;
    for (int x = 0; x < width; ++x) {
        const __m128i b = readsAbove(filter) ? bgraPixel(above, x) : _mm_setzero_si128();
        a = unfiltered(predict<filter>(a, b, c), filteredPixel<bpp>(in, x, width));
        c = b;
        storePixel<bpp>(out, x, a);
    }
}

// Two rows at once, the second a pixel behind the first in time only: the chains from one pixel
// to the next in the two rows do not wait on each other, so the processor works them side by
// side, nearly halving the time the rows take. The lower row's upper neighbours are the upper
// row's results, still in registers.
template <int bpp, Filter upper, Filter lower>
void vectorPair(const std::uint8_t* in0, const std::uint8_t* in1, const std::uint8_t* above,
    std::uint8_t* out0, std::uint8_t* out1, int width)
{
    __m128i a0 = _mm_setzero_si128(), c0 = a0, a1 = a0, c1 = a0;
    for (int x = 0; x < width; ++x) {
        const __m128i b0 = readsAbove(upper) ? bgraPixel(above, x) : _mm_setzero_si128();
        a0 = unfiltered(predict<upper>(a0, b0, c0), filteredPixel<bpp>(in0, x, width));
        a1 = unfiltered(predict<lower>(a1, a0, c1), filteredPixel<bpp>(in1, x, width));
        c0 = b0;
        c1 = a0;
        storePixel<bpp>(out0, x, a0);
        storePixel<bpp>(out1, x, a1);
    }
}

template <int bpp> bool vectorRows(const RowRun& run)
{
    const std::uint8_t* above = run.above;
    int y = 0;
    for (; y + 1 < run.rows; y += 2) {
        const std::uint8_t* in0 = run.filtered + std::size_t(y) * run.stride;
        const std::uint8_t* in1 = in0 + run.stride;
        std::uint8_t* out0 = run.out + std::ptrdiff_t(y) * run.pitch;
        std::uint8_t* out1 = out0 + run.pitch;
        bool known = withFilter(in0[0], [&](auto upper) {
            return withFilter(in1[0], [&](auto lower) {
                vectorPair<bpp, decltype(upper)::value, decltype(lower)::value>(
                    in0 + 1, in1 + 1, above, out0, out1, run.width);
                return true;
            });
        });
        if (!known)
            return false;
        above = out1;
    }
    if (y == run.rows)
        return true;
    const std::uint8_t* in = run.filtered + std::size_t(y) * run.stride;
    std::uint8_t* out = run.out + std::ptrdiff_t(y) * run.pitch;
    return withFilter(in[0], [&](auto filter) {
        vectorRow<bpp, decltype(filter)::value>(in + 1, above, out, run.width);
        return true;
    });
}

#endif

}

bool unfilterRowsPlain(const RowRun& run)
{
    return run.channels == Channels::Rgba ? plainRows<4>(run) : plainRows<3>(run);
}

bool unfilterRows(const RowRun& run)
{
#if LETTERHUNT_ROWS_SSE2
    return run.channels == Channels::Rgba ? vectorRows<4>(run) : vectorRows<3>(run);
#else
    return unfilterRowsPlain(run);
#endif
}

}
