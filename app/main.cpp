// The letterhunt program: picks the back end from the command line and runs the game.
#include "app/asset_check.h"
#include "app/command_line.h"
#include "driver/driver.h"
#include "driver/monkey.h"
#include "driver/script.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#ifdef LETTERHUNT_HAVE_SDL
#include "platform/sdl/desktop.h"
#endif

namespace {

std::string defaultAssetFolder()
{
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return "assets";
    return (exe.parent_path() / "assets").string();
}

int runHeadless(const app::Options& o)
{
    driver::DriverOptions ho;
    ho.assetRoot = o.assets;
    ho.width = o.width;
    ho.height = o.height;
    ho.seed = o.seed;
    ho.traceOut = stdout;
    driver::Driver host(ho);
    int status = 0;
    if (o.script == "-") {
        status = driver::runScript(std::cin, "<stdin>", host);
    } else {
        std::ifstream in(o.script);
        if (!in) {
            std::fprintf(stderr, "letterhunt: cannot read the script %s\n", o.script.c_str());
            return 2;
        }
        status = driver::runScript(in, o.script, host);
    }
    std::fflush(stdout);
    return status;
}

}

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = app::parseCommandLine(args);
    if (!parsed.options) {
        std::fprintf(stderr, "letterhunt: %s\n%s", parsed.error.c_str(), app::usageText());
        return 2;
    }
    app::Options o = *parsed.options;
    if (o.assets.empty())
        o.assets = defaultAssetFolder();
    switch (o.mode) {
    case app::Mode::Help:
        std::printf("%s", app::usageText());
        return 0;
    case app::Mode::CheckAssets:
        return app::runAssetCheck(o.checkDir);
    case app::Mode::Headless:
        return runHeadless(o);
    case app::Mode::Monkey:
        return driver::runMonkey({ .assetRoot = o.assets, .events = o.monkeyEvents, .seed = o.seed });
    case app::Mode::Window:
    case app::Mode::Offscreen:
#ifdef LETTERHUNT_HAVE_SDL
        return desktop::run(
            o.mode == app::Mode::Offscreen ? desktop::Display::Offscreen : desktop::Display::Window,
            { o.assets, o.width, o.height, o.seed, o.script });
#else
        std::fprintf(stderr,
            "letterhunt: the desktop front end is not built into this program; "
            "use --headless\n");
        return 1;
#endif
    }
    return 1;
}
