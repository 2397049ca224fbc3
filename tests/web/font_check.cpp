// font_check WHOLE CUT: draws every printable ASCII character, the whole run of them and texts like
// the game's labels with both fonts at 4 to 160 pixels through SDL2_ttf, and fails when any
// pixel, size or font metric differs. The browser build runs it (under node, with the page's own
// SDL2_ttf) on the system font and the cut-down copy the page sends.
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool samePixels(SDL_Surface* a, SDL_Surface* b)
{
    if (!a || !b)
        return a == b;
    if (a->w != b->w || a->h != b->h)
        return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<char*>(a->pixels) + y * a->pitch,
                static_cast<char*>(b->pixels) + y * b->pitch, static_cast<size_t>(a->w) * 4)
            != 0)
            return false;
    return true;
}

}

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: font_check WHOLE CUT\n");
        return 2;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "font_check: %s\n", TTF_GetError());
        return 1;
    }
    std::vector<std::string> texts { "0", "00:00", "02:00:00", "1000", "-5", "+10", "*", "-1234567890",
        "AVAWATo Ty" };
    std::string all;
    for (char c = ' '; c <= '~'; ++c) {
        texts.emplace_back(1, c);
        all += c;
    }
    texts.push_back(all);
    int differences = 0;
    const SDL_Color white { 255, 255, 255, 255 };
    for (int pixels = 4; pixels <= 160; ++pixels) {
        TTF_Font* whole = TTF_OpenFont(argv[1], pixels);
        TTF_Font* cut = TTF_OpenFont(argv[2], pixels);
        if (!whole || !cut) {
            std::fprintf(
                stderr, "font_check: cannot open the fonts at %d pixels: %s\n", pixels, TTF_GetError());
            return 1;
        }
        if (TTF_FontHeight(whole) != TTF_FontHeight(cut) || TTF_FontAscent(whole) != TTF_FontAscent(cut)
            || TTF_FontDescent(whole) != TTF_FontDescent(cut)
            || TTF_FontLineSkip(whole) != TTF_FontLineSkip(cut)) {
            std::printf("the metrics differ at %d pixels\n", pixels);
            ++differences;
        }
        for (const auto& text : texts) {
            SDL_Surface* a = TTF_RenderUTF8_Blended(whole, text.c_str(), white);
            SDL_Surface* b = TTF_RenderUTF8_Blended(cut, text.c_str(), white);
            if (!samePixels(a, b) && ++differences <= 10)
                std::printf("\"%s\" at %d pixels draws differently\n", text.c_str(), pixels);
            SDL_FreeSurface(a);
            SDL_FreeSurface(b);
        }
        TTF_CloseFont(whole);
        TTF_CloseFont(cut);
    }
    std::printf("font_check: %zu texts at 157 sizes, %d differences\n", texts.size(), differences);
    return differences == 0 ? 0 : 1;
}
