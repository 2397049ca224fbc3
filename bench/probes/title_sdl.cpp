// The plain SDL2 + SDL2_image program that does what the game's first frame does: it opens the
// window the game opens offscreen (a 1024 x 768 surface with SDL's software renderer), loads the
// title menu's seven pictures one after another with IMG_Load, makes a texture of each, copies
// them at the title's places and presents the frame. It prints the monotonic clock (ns) right
// after that frame. The pack's folder is the build's default one, or LETTERHUNT_BENCH_ASSETS.
#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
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
    if (SDL_Init(0) != 0 || (IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0)
        return 1;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer)
        return 1;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (const Picture& p : title) {
        SDL_Surface* image = IMG_Load((folder + "/" + p.file).c_str());
        if (!image)
            return 1;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, image);
        SDL_FRect place { p.x - image->w / 2.0f, 768 - p.y - image->h / 2.0f, float(image->w),
            float(image->h) };
        if (&p == &title[0])
            place = { 0, 0, 1024, 768 };
        SDL_FreeSurface(image);
        if (!texture)
            return 1;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_RenderCopyF(renderer, texture, nullptr, &place);
    }
    SDL_RenderFlush(renderer);
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    IMG_Quit();
    SDL_Quit();
    return 0;
}
