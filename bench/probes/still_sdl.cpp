// The minimal SDL2 program for a still screen: it opens a 1024 x 768 window with the renderer the
// game asks for (accelerated, vsync), draws the pictures a list names at their places (read with
// SDL2_image; opaque ones copied unblended, those drawn at their own size sampled nearest) and
// presents them; then it only waits for events, drawing again when the window is exposed and,
// given a period in milliseconds, every period (a clock that changes once a second). It ends on
// quit or SIGTERM. Each line of the list: FILE X Y W H, in window pixels (origin top left).
//   letterhunt_probe_still LIST FOLDER [PERIOD_MS]
#include <SDL.h>
#include <SDL_image.h>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

struct Placed {
    SDL_Texture* texture;
    SDL_Rect place;
};

}

int main(int argc, char** argv)
{
    if (argc < 3 || SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return 1;
    int period = argc > 3 ? std::atoi(argv[3]) : -1;
    SDL_Window* window = SDL_CreateWindow("Letterhunt still", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
        1024, 768, SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer = window
        ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC)
        : nullptr;
    if (!renderer)
        return 1;
    std::map<std::string, SDL_Texture*> textures;
    std::vector<Placed> frame;
    std::ifstream list(argv[1]);
    std::string file;
    SDL_Rect place {};
    while (list >> file >> place.x >> place.y >> place.w >> place.h) {
        SDL_Texture*& texture = textures[file];
        if (!texture) {
            SDL_Surface* image = IMG_Load((std::string(argv[2]) + "/" + file).c_str());
            if (!image)
                return 1;
            texture = SDL_CreateTextureFromSurface(renderer, image);
            if (!texture)
                return 1;
            SDL_SetTextureBlendMode(texture, image->format->Amask ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_SetTextureScaleMode(texture,
                image->w == place.w && image->h == place.h ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
            SDL_FreeSurface(image);
        }
        frame.push_back({ texture, place });
    }
    auto draw = [&] {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (const Placed& p : frame)
            SDL_RenderCopy(renderer, p.texture, nullptr, &p.place);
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
