// The plainest SDL program that opens the window the game opens offscreen (a 1024 x 768 surface
// with SDL's software renderer) and presents one black frame. `start` prints the monotonic clock
// (ns) right after that frame; `idle` prints its resident memory (bytes) once it stands idle.
#include <SDL.h>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

long residentBytes()
{
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    long pages = 0, resident = 0;
    if (f) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * 4096;
}

}

int main(int argc, char** argv)
{
    bool idle = argc > 1 && std::strcmp(argv[1], "idle") == 0;
    if (SDL_Init(0) != 0)
        return 1;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer)
        return 1;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderFlush(renderer);
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    if (idle)
        std::printf("%ld\n", residentBytes());
    else
        std::printf("%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
    return 0;
}
