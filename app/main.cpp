// The letterhunt program: reads the command line and makes the run it asks for.
#include "app/asset_check.h"
#include "app/command_line.h"
#include "app/level_audit.h"
#include "app/runs.h"
#include "app/session_files.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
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

// Whether an output file would destroy an input or mix with another output; says so when it would.
bool filesApart(const app::Options& o)
{
    engine::Result<> apart = app::clashingFiles(o);
    if (apart.ok())
        return true;
    std::fprintf(stderr, "letterhunt: %s\n", apart.problem().c_str());
    return false;
}

int run(app::Options& o)
{
    switch (o.mode) {
    case app::Mode::Help:
        std::printf("%s%s", app::usageText(), app::helpText());
        return 0;
    case app::Mode::CheckAssets:
        return app::runAssetCheck(o.checkDir);
    case app::Mode::AuditLevels:
        return app::runLevelAudit(o);
    case app::Mode::Headless:
        return filesApart(o) ? app::runHeadless(o) : 2;
    case app::Mode::Monkey:
        return app::runMonkey(o);
    case app::Mode::Window:
    case app::Mode::Offscreen:
        return filesApart(o) ? app::runDesktop(o) : 2;
    }
    return 1;
}

// Whatever the run printed on standard output must have got there: a full disk or a closed
// stream is a failure too, said once.
int outputWritten(int status)
{
    bool failed = std::ferror(stdout) != 0;
    errno = 0;
    if (std::fflush(stdout) != 0)
        failed = true;
    if (!failed)
        return status;
    if (errno != 0)
        std::fprintf(stderr, "letterhunt: standard output could not be written (%s)\n", std::strerror(errno));
    else
        std::fprintf(stderr, "letterhunt: standard output could not be written\n");
    return status == 0 ? 1 : status;
}

}

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    auto parsed = app::parseCommandLine(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "letterhunt: %s\n%s(letterhunt --help says what each flag does)\n",
            parsed.problem().c_str(), app::usageText());
        return 2;
    }
    app::Options o = parsed.value();
    if (o.assets.empty())
        o.assets = defaultAssetFolder();
    return outputWritten(run(o));
}
