/*
 * Hands a command's text unchanged to the engine's URL-open request; compilation stops unless the
 * build supplies the ad unit text.
 */
#include "shell/host_commands.h"

#include "engine/engine.h"

#ifndef LETTERHUNT_AD_UNIT_IDENTIFIER
#error "LETTERHUNT_AD_UNIT_IDENTIFIER must be set by the build"
#endif

namespace shell {

const std::string_view adUnitIdentifier = LETTERHUNT_AD_UNIT_IDENTIFIER;

void sendHostCommand(engine::Engine& engine, std::string_view command)
{
    engine.openUrl(command);
}

}
