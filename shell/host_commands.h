// The text commands the game sends to the host application through the engine's URL-open
// request. One way only: nothing comes back, nothing is retried or remembered.
#pragma once

#include <string_view>

namespace engine {
class Engine;
}

namespace shell {

namespace commands {
inline constexpr std::string_view loadChartboost = "load chartboost";
inline constexpr std::string_view share = "share";
inline constexpr std::string_view more = "more";
}

// The ad network's identifier of the ad unit, a build setting; sent by itself as a command.
extern const std::string_view adUnitIdentifier;

void sendHostCommand(engine::Engine& engine, std::string_view command);

}
