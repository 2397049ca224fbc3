/*
 * Builds the line by appending to one string: scene name, globals, engine flags, then whatever the
 * layer adds. With no running scene it still gives every common key, with scene=none and
 * touches=0.
 */
#include "shell/state_line.h"

#include "engine/engine.h"
#include "engine/scene.h"
#include "shell/globals.h"
#include <cstdio>

namespace shell {

std::string stateLine(const engine::Engine& engine)
{
    const engine::Scene* scene = engine.runningScene();
    std::string line = "scene=";
    line += scene ? std::string(scene->name()) : std::string("none");
    line += globalsState();
    const engine::Layer* layer = scene ? scene->layer() : nullptr;
    line += engine.isPaused() ? " paused=1" : " paused=0";
    line += engine.inTransition() ? " transition=1" : " transition=0";
    line += layer && layer->touchesEnabled() ? " touches=1" : " touches=0";
    // The layer appends straight to the line, so it must supply its own leading space.
    if (layer)
        layer->describeState(line);
    return line;
}

std::string globalsState()
{
    // With 32-bit ints the longest text is 37 characters of keys plus five 11-character numbers,
    // 92 in all, so nothing is cut.
    char text[128];
    std::snprintf(text, sizeof text, " MUSIC=%d SCORE=%d HOUR=%d MINUTE=%d SECOUND=%d", MUSIC, SCORE, HOUR,
        MINUTE, SECOUND);
    return text;
}

}
