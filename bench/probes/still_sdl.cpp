// The minimal SDL2 program for a still screen: it opens a 1024 x 768 window with the renderer the
// game asks for (accelerated, vsync), shows one picture (a screenshot of the game's screen, read
// with SDL2_image) and presents it; then it only waits for events, drawing again when the window
// is exposed, and, given a period in milliseconds, every period (a clock that changes once a
// second). It ends on quit or SIGTERM.
//   letterhunt_probe_still PICTURE.png [PERIOD_MS]
#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>

int main(int argc, char** argv)
{
    if (argc < 2 || SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return 1;
    int period = argc > 2 ? std::atoi(argv[2]) : -1;
    SDL_Window* window = SDL_CreateWindow("Letterhunt still", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
        1024, 768, SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer
        = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer)
        return 1;
    SDL_Surface* image = IMG_Load(argv[1]);
    SDL_Texture* picture = image ? SDL_CreateTextureFromSurface(renderer, image) : nullptr;
    if (!picture)
        return 1;
    SDL_FreeSurface(image);
    SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);
    auto draw = [&] {
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, picture, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    };
    draw();
    Uint64 next = SDL_GetTicks64() + Uint64(period > 0 ? period : 0);
    for (;;) {
        SDL_Event event;
        int wait = period > 0 ? int(next > SDL_GetTicks64() ? next - SDL_GetTicks64() : 0) : -1;
        int got = SDL_WaitEventTimeout(&event, wait);
        if (got && event.type == SDL_QUIT)
            break;
        if (got && event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_EXPOSED)
            draw();
        if (period > 0 && SDL_GetTicks64() >= next) {
            draw();
            next += Uint64(period);
        }
    }
    SDL_Quit();
    return 0;
}
