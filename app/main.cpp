// The letterhunt program: reads the command line and makes the run it asks for.
#include "app/asset_check.h"
#include "app/command_line.h"
#include "app/level_audit.h"
#include "app/runs.h"
#include <cstdio>
#include <filesystem>

namespace {

std::string defaultAssetFolder()
{
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return "assets";
    return (exe.parent_path() / "assets").string();
}

}

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = app::parseCommandLine(args);
    if (!parsed.options) {
        std::fprintf(stderr, "letterhunt: %s\n%s(letterhunt --help says what each flag does)\n",
            parsed.error.c_str(), app::usageText());
        return 2;
    }
    app::Options o = *parsed.options;
    if (o.assets.empty())
        o.assets = defaultAssetFolder();
    switch (o.mode) {
    case app::Mode::Help:
        std::printf("%s%s", app::usageText(), app::helpText());
        return 0;
    case app::Mode::CheckAssets:
        return app::runAssetCheck(o.checkDir);
    case app::Mode::AuditLevels:
        return app::runLevelAudit(o);
    case app::Mode::Headless:
        return app::runHeadless(o);
    case app::Mode::Monkey:
        return app::runMonkey(o);
    case app::Mode::Window:
    case app::Mode::Offscreen:
        return app::runDesktop(o);
    }
    return 1;
}
