// png_shrink IN OUT WIDTH: writes IN scaled to WIDTH pixels wide (height in proportion, smooth
// scaling), as an RGB PNG. Used by scripts/screenshots to keep the pictures in docs small.
#include <SDL.h>
#include <SDL_image.h>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc != 4 || std::atoi(argv[3]) <= 0) {
        std::fprintf(stderr, "usage: png_shrink IN OUT WIDTH\n");
        return 2;
    }
    SDL_Surface* in = IMG_Load(argv[1]);
    if (!in) {
        std::fprintf(stderr, "png_shrink: cannot read %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    int w = std::atoi(argv[3]);
    int h = in->h * w / in->w;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(in, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* out = nullptr;
    if (rgb && small && SDL_SoftStretchLinear(rgb, nullptr, small, nullptr) == 0)
        out = SDL_ConvertSurfaceFormat(small, SDL_PIXELFORMAT_RGB24, 0);
    int status = out && IMG_SavePNG(out, argv[2]) == 0 ? 0 : 1;
    if (status != 0)
        std::fprintf(stderr, "png_shrink: cannot write %s: %s\n", argv[2], SDL_GetError());
    SDL_FreeSurface(out);
    SDL_FreeSurface(small);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(in);
    return status;
}
