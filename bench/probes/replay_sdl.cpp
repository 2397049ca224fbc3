// The minimal SDL program for the frame-time session: a window of the same size with the
// renderer SDL picks for it (accelerated, unpaced), the pictures decoded with libpng into static
// textures (opaque ones copied unblended; filtered only when scaled, as the game's are), then
// every recorded frame drawn as plain copies and one geometry batch per particle system, and
// presented. Prints the frame times as the game probe does (frame_times.h).
//   letterhunt_probe_replay FOLDER     a folder written by letterhunt_probe_record
#include "bench/support/frame_record.h"
#include "bench/support/frame_times.h"
#include <SDL.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <png.h>
#include <string>
#include <vector>

namespace {

// What a picture needs at draw time: the size tells whether a copy is scaled, and the opaque flag
// whether it may go unblended. A null texture is the mark of a failed load, which main tests for.
struct Picture {
    SDL_Texture* texture { nullptr };
    bool opaque { false };
    int width { 0 }, height { 0 };
};

Picture load(SDL_Renderer* renderer, const std::string& file)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str()))
        return {};
    Picture p;
    // Must be read before the next line replaces the file's own format with RGBA, which carries
    // the alpha flag; afterwards every picture would count as having alpha.
    p.opaque = (image.format & PNG_FORMAT_FLAG_ALPHA) == 0;
    image.format = PNG_FORMAT_RGBA;
    // The size macro works from the format as well as the dimensions, so it comes after the format
    // is set: 100 x 50 in RGBA takes 100 * 50 * 4 = 20,000 bytes.
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
        return {};
    p.width = int(image.width);
    p.height = int(image.height);
    p.texture = SDL_CreateTexture(
        renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, int(image.width), int(image.height));
    if (!p.texture || SDL_UpdateTexture(p.texture, nullptr, pixels.data(), int(image.width) * 4) != 0)
        return {};
    return p;
}

long long monotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (long long)now.tv_sec * 1000000000LL + now.tv_nsec;
}

// Hands out `count` records in place, without copying, and moves `at` past them; the pointer is
// good only while `bytes` is not resized. Null means that the records run past the end: with 100
// bytes and `at` at 90, a 16-byte record moves `at` to 106 and fails. A count of 0 within the data
// still gives a pointer, so a frame without copies is not taken for a cut-off one.
template <class T> const T* take(const std::vector<char>& bytes, std::size_t& at, std::size_t count = 1)
{
    const T* p = reinterpret_cast<const T*>(bytes.data() + at);
    at += sizeof(T) * count;
    return at <= bytes.size() ? p : nullptr;
}

}

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    std::string folder = argv[1];
    std::ifstream in(folder + "/frames.bin", std::ios::binary);
    // Read whole beforehand, so that no file reading falls within a timed frame.
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return 1;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window = SDL_CreateWindow("replay", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
        bench::sessionWidth, bench::sessionHeight, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "no window or renderer: %s\n", SDL_GetError());
        return 1;
    }
    std::vector<Picture> pictures;
    std::ifstream list(folder + "/pictures.txt");
    for (std::string file; std::getline(list, file);) {
        // A picture's place in this list is the number the recording refers to it by, so a failed
        // load has to end the run: skipping it would shift all later numbers.
        pictures.push_back(load(renderer, file));
        if (!pictures.back().texture) {
            std::fprintf(stderr, "cannot load %s\n", file.c_str());
            return 1;
        }
    }
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    std::vector<long long> times;
    // The first frame once untimed, as the game probe draws one before its session: the
    // pictures reach the GPU on their first use.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t at = 0; at < bytes.size();) {
            long long start = monotonicNs();
            // A frame is stored as its header, its copies, then each particle system's header
            // followed by that system's particles. `at` only moves forward, so the reads have to
            // keep this order.
            const auto* frame = take<bench::RecordedFrame>(bytes, at);
            const auto* copies = frame ? take<bench::RecordedCopy>(bytes, at, frame->copies) : nullptr;
            if (!copies) {
                std::fprintf(stderr, "a cut-off recording\n");
                return 1;
            }
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            for (std::uint32_t i = 0; i < frame->copies; ++i) {
                const bench::RecordedCopy& c = copies[i];
                const Picture& p = pictures.at(c.picture);
                // These settings stay on the texture, and another copy or a particle system may
                // use the same one, so each draw sets them anew. An opaque picture at alpha 128
                // still has to blend.
                SDL_SetTextureBlendMode(
                    p.texture, p.opaque && c.alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                // Filtered only when scaled: a picture at its own size is copied pixel for pixel.
                bool ownSize = std::lround(c.w) == p.width && std::lround(c.h) == p.height;
                SDL_SetTextureScaleMode(p.texture, ownSize ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
                SDL_SetTextureAlphaMod(p.texture, c.alpha);
                SDL_SetTextureColorMod(p.texture, c.r, c.g, c.b);
                SDL_FRect dst { c.x, c.y, c.w, c.h };
                if (c.flip == 0)
                    SDL_RenderCopyF(renderer, p.texture, nullptr, &dst);
                else
                    SDL_RenderCopyExF(
                        renderer, p.texture, nullptr, &dst, 0, nullptr, SDL_RendererFlip(c.flip));
            }
            for (std::uint32_t s = 0; s < frame->systems; ++s) {
                const auto* system = take<bench::RecordedSystem>(bytes, at);
                const auto* particles
                    = system ? take<bench::RecordedParticle>(bytes, at, system->particles) : nullptr;
                if (!particles) {
                    std::fprintf(stderr, "a cut-off recording\n");
                    return 1;
                }
                // Clearing keeps the storage, so later systems that are no larger need no new
                // allocation.
                vertices.clear();
                indices.clear();
                for (std::uint32_t i = 0; i < system->particles; ++i) {
                    const bench::RecordedParticle& q = particles[i];
                    // Cosine and sine already scaled by the half side. With no rotation and a half
                    // side of 8, the corner (-1, -1) lands at (x - 8, y - 8) with texture
                    // coordinates (0, 0), and (1, 1) at (x + 8, y + 8) with (1, 1).
                    float c = std::cos(q.radians) * q.half, sn = std::sin(q.radians) * q.half;
                    SDL_Color colour { q.r, q.g, q.b, q.a };
                    // Taken before the four corners are added: the second particle has base 4, and
                    // its two triangles are 4, 5, 6 and 4, 6, 7.
                    int base = int(vertices.size());
                    constexpr float corners[4][2] = { { -1, -1 }, { 1, -1 }, { 1, 1 }, { -1, 1 } };
                    for (const auto& k : corners)
                        vertices.push_back({ { q.x + k[0] * c - k[1] * sn, q.y + k[0] * sn + k[1] * c },
                            colour, { (k[0] + 1) / 2, (k[1] + 1) / 2 } });
                    for (int i2 : { 0, 1, 2, 0, 2, 3 })
                        indices.push_back(base + i2);
                }
                SDL_Texture* texture = pictures.at(system->picture).texture;
                SDL_SetTextureBlendMode(texture, SDL_BlendMode(system->blend));
                SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
                SDL_RenderGeometry(renderer, texture, vertices.data(), int(vertices.size()), indices.data(),
                    int(indices.size()));
            }
            SDL_RenderPresent(renderer);
            // Leaves only the inner loop; the second pass starts again at byte 0, so the first
            // frame is drawn twice and timed the second time.
            if (pass == 0)
                break;
            times.push_back(monotonicNs() - start);
        }
    bench::printFrameTimes(times);
    // This also frees the textures made with the renderer, which is why the pictures are not
    // released one by one.
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
