/*
 * Gives each owned SDL type its release call; unique_ptr skips its deleter for null, so no
 * overload tests the pointer.
 */
#include "platform/sdl/sdl_owned.h"

#include <SDL.h>

namespace desktop {

void SdlRelease::operator()(SDL_Window* p) const
{
    SDL_DestroyWindow(p);
}
void SdlRelease::operator()(SDL_Renderer* p) const
{
    SDL_DestroyRenderer(p);
}
void SdlRelease::operator()(SDL_Texture* p) const
{
    SDL_DestroyTexture(p);
}
void SdlRelease::operator()(SDL_Surface* p) const
{
    SDL_FreeSurface(p);
}

}
