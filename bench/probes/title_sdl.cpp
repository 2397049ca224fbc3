// The plain SDL2 + libpng program that does what the game's first frame does: it opens the
// window the game opens offscreen (a 1024 x 768 surface with SDL's software renderer), decodes
// the title menu's seven pictures one after another with libpng's simple API, straight into a
// texture each, copies them at the title's places (opaque ones unblended) and presents the frame.
// Nothing but SDL2 and libpng is linked, as a program that only shows PNG files needs. It prints the
// monotonic clock (ns) right after that frame. The pack's folder is the build's default one, or
// LETTERHUNT_BENCH_ASSETS.
#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <png.h>
#include <string>

namespace {

// The title's pictures in drawing order, each with its centre in design units (1024 x 768,
// y upwards); the first fills the window.
struct Picture {
    const char* file;
    float x, y;
};
constexpr Picture title[] = {
    { "bg.png", 512, 384 },
    { "vexmoor_name.png", 516, 591 },
    { "new_share_btn.png", 928, 196 },
    { "tw.png", 719, 166 },
    { "play.png", 482, 229 },
    { "more.png", 827, 258 },
    { "sound_on.png", 830, 144 },
};

}

int main()
{
    const char* root = std::getenv("LETTERHUNT_BENCH_ASSETS");
    std::string folder = root ? root : LETTERHUNT_BENCH_DEFAULT_ASSETS;
    if (SDL_Init(0) != 0)
        return 1;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer)
        return 1;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const Picture& p : title) {
        png_image image {};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_file(&image, (folder + "/" + p.file).c_str()))
            return 1;
        bool opaque = (image.format & PNG_FORMAT_FLAG_ALPHA) == 0;
        int w = int(image.width), h = int(image.height);
        // BGRA bytes are the software target's own format: no conversion when copying.
        image.format = PNG_FORMAT_BGRA;
        SDL_Texture* texture
            = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STREAMING, w, h);
        void* pixels = nullptr;
        int pitch = 0;
        if (!texture || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0)
            return 1;
        if (!png_image_finish_read(&image, nullptr, pixels, pitch, nullptr))
            return 1;
        SDL_UnlockTexture(texture);
        SDL_FRect place { p.x - w / 2.0f, 768 - p.y - h / 2.0f, float(w), float(h) };
        if (&p == &title[0])
            place = { 0, 0, 1024, 768 };
        SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderCopyF(renderer, texture, nullptr, &place);
    }
    SDL_RenderFlush(renderer);
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
    return 0;
}
