// letterhunt_assetgen [--writer-filters] OUTDIR: writes the game's default asset pack (every file
// of the asset catalogue plus the hint effect's texture) into OUTDIR; --writer-filters keeps the
// row filters cairo's PNG writer chose (the same pixels), for measuring what the quick ones buy.
// letterhunt_assetgen --page-icons OUTDIR writes the browser page's icons instead. The output
// depends on nothing but this program, so two runs give byte-identical files.
#include "content/asset_names.h"
#include "draw.h"
#include "layout.h"
#include "letters.h"
#include "pack_writer.h"
#include "page_icons.h"
#include "particles.h"
#include "pictures.h"
#include "screens.h"
#include "sounds.h"
#include "webp_rounding.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <thread>

using namespace assetgen;

int main(int argc, char** argv)
{
    if (argc == 3 && std::string_view(argv[1]) == "--writer-filters") {
        writeRowFilters(RowFilters::Writers);
        --argc;
        ++argv;
    }
    const bool icons = argc == 3 && std::string_view(argv[1]) == "--page-icons";
    if (argc != 2 && !icons) {
        std::fprintf(stderr, "usage: %s [--writer-filters | --page-icons] OUTDIR\n", argv[0]);
        return 2;
    }
    const char* out = argv[argc - 1];
    std::error_code error;
    std::filesystem::create_directories(out, error);
    if (error) {
        std::fprintf(stderr, "cannot create %s: %s\n", out, error.message().c_str());
        return 1;
    }
    if (icons) {
        const auto failures = writePageIcons(out);
        for (const auto& name : failures)
            std::fprintf(stderr, "cannot write %s\n", name.c_str());
        return failures.empty() ? 0 : 1;
    }

    // Sound takes about as long as all the pictures together, so it runs beside them.
    PackWriter soundPack(argv[1]);
    std::thread soundWork([&] {
        writeEffects(soundPack);
        writeMusic(soundPack);
    });

    PackWriter pack(argv[1]);
    LetterSizes letterSizes {};
    for (int i = 0; i < content::letterCount; ++i) {
        const auto letter = hiddenLetterImage(i);
        letterSizes[i] = { letter->width(), letter->height() };
        pack.png(content::assets::hiddenLetter(i), *letter);
        pack.png(content::assets::trayIcon(i), *trayIconImage(i));
    }
    // Each level's picture is drawn and rounded as the page sends it (webp_rounding.h) on a thread
    // of its own; the level select's buttons show the rounded pictures.
    LevelPictures pictures;
    std::array<bool, content::levelCount> rounded {};
    {
        std::vector<std::thread> painters;
        for (int level = 1; level <= content::levelCount; ++level)
            painters.emplace_back([&pictures, &rounded, level] {
                pictures[level - 1] = levelPicture(level);
                rounded[level - 1] = roundThroughWebp(*pictures[level - 1]);
            });
        for (auto& t : painters)
            t.join();
    }
    int problems = 0;
    for (int level = 1; level <= content::levelCount; ++level) {
        const auto name = content::assets::levelPicture(level);
        if (rounded[level - 1]) {
            pack.png(name, *pictures[level - 1]);
        } else {
            std::fprintf(stderr, "cannot round %s through WebP\n", name.c_str());
            ++problems;
        }
    }

    writeTitleScreen(pack);
    writeLevelSelect(pack, pictures);
    writeLevelHud(pack);
    writePrompts(pack);
    writeParticles(pack);
    soundWork.join();

    for (const auto* writer : { &pack, &soundPack })
        for (const auto& name : writer->failures()) {
            std::fprintf(stderr, "cannot write %s\n", name.c_str());
            ++problems;
        }
    for (const auto& entry : content::assetCatalogue())
        if (!pack.written().count(entry.name) && !soundPack.written().count(entry.name)) {
            std::fprintf(stderr, "no file made for %s\n", entry.name.c_str());
            ++problems;
        }
    for (const auto& problem : letterOverlapProblems(letterSizes)) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        ++problems;
    }
    if (problems)
        return 1;
    std::printf("asset pack: %zu files in %s\n", pack.written().size() + soundPack.written().size(), argv[1]);
    return 0;
}
