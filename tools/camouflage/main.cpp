// letterhunt_camouflage: how well the letters of an asset pack hide.
//
//   letterhunt_camouflage PACK            the letter contrast and place percentile of every
//                                         letter in every level, with their summary
//   letterhunt_camouflage --check PACK    the same, then each goal missed; exit status 1 if any
//   letterhunt_camouflage --boxes PACK LEVEL SCREENSHOT OUT
//                                         draws the letters' boxes of LEVEL over a 1024 x 768
//                                         screenshot of it, so the hiding places can be seen
#include "audit/camouflage_table.h"
#include "camouflage/png_file.h"
#include "content/asset_names.h"
#include "content/letter_layout.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace audit;
using namespace camouflage;

namespace {

struct Pack {
    std::array<PixelImage, content::levelCount> pictures;
    std::array<PixelImage, content::letterCount> letters;
    PixelImage frame; // what of the pictures the player sees
};

[[nodiscard]] FileStatus readPack(const std::string& dir, Pack& pack)
{
    for (int level = 1; level <= content::levelCount; ++level)
        if (readPng(dir + "/" + content::assets::levelPicture(level), pack.pictures[level - 1])
            == FileStatus::Failed)
            return FileStatus::Failed;
    for (int i = 0; i < content::letterCount; ++i)
        if (readPng(dir + "/" + content::assets::hiddenLetter(i), pack.letters[i]) == FileStatus::Failed)
            return FileStatus::Failed;
    return readPng(dir + "/" + std::string(content::assets::frame), pack.frame);
}

int report(const std::string& dir, bool check)
{
    Pack pack;
    if (readPack(dir, pack) == FileStatus::Failed)
        return 1;
    std::array<PixelView, content::levelCount> pictures;
    std::array<PixelView, content::letterCount> letters;
    for (std::size_t i = 0; i < pictures.size(); ++i)
        pictures[i] = pack.pictures[i].view();
    for (std::size_t i = 0; i < letters.size(); ++i)
        letters[i] = pack.letters[i].view();
    const Table table = camouflageTable(pictures, letters, pack.frame.view());
    const Summary summary = summarise(table);
    std::fputs(formatTable(table, summary).c_str(), stdout);
    if (!check)
        return 0;
    const auto missed = missedGoals(summary);
    for (const auto& line : missed)
        std::printf("goal missed: %s\n", line.c_str());
    return missed.empty() ? 0 : 1;
}

// A box outline three pixels wide, dark, bright, dark, so it reads on any picture and survives
// the screenshots being shrunk.
void drawBox(PixelImage& image, int left, int top, int width, int height)
{
    auto put = [&](int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        if (x < 0 || y < 0 || x >= image.width || y >= image.height)
            return;
        std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
        p[0] = r, p[1] = g, p[2] = b, p[3] = 255;
    };
    for (int ring = 0; ring < 3; ++ring) {
        const bool bright = ring == 1;
        const std::uint8_t r = bright ? 255 : 20, g = bright ? 236 : 20, b = bright ? 64 : 20;
        const int x0 = left - 3 + ring, y0 = top - 3 + ring;
        const int x1 = left + width + 2 - ring, y1 = top + height + 2 - ring;
        for (int x = x0; x <= x1; ++x) {
            put(x, y0, r, g, b);
            put(x, y1, r, g, b);
        }
        for (int y = y0; y <= y1; ++y) {
            put(x0, y, r, g, b);
            put(x1, y, r, g, b);
        }
    }
}

int boxes(const std::string& dir, int level, const std::string& screenshot, const std::string& out)
{
    if (level < 1 || level > content::levelCount) {
        std::fprintf(stderr, "no level %d\n", level);
        return 2;
    }
    PixelImage image;
    if (readPng(screenshot, image) == FileStatus::Failed)
        return 1;
    if (image.width != 1024 || image.height != 768) {
        std::fprintf(
            stderr, "%s is %d x %d, not 1024 x 768\n", screenshot.c_str(), image.width, image.height);
        return 1;
    }
    const content::LetterLayout layout = content::letterLayout(level);
    for (int i = 0; i < content::letterCount; ++i) {
        PixelImage letter;
        if (readPng(dir + "/" + content::assets::hiddenLetter(i), letter) == FileStatus::Failed)
            return 1;
        // At 1024 x 768 a design unit is a pixel; the screen's rows run down from its top.
        const PixelPlace place = screenPlace(layout[i], letter.width, letter.height);
        drawBox(image, place.left, place.top, letter.width, letter.height);
    }
    return writePng(out, image) == FileStatus::Done ? 0 : 1;
}

int usage(const char* program)
{
    std::fprintf(stderr,
        "usage: %s [--check] PACK\n"
        "       %s --boxes PACK LEVEL SCREENSHOT OUT\n",
        program, program);
    return 2;
}

}

int main(int argc, char** argv)
{
    const std::string first = argc > 1 ? argv[1] : "";
    if (argc == 2 && first.rfind("--", 0) != 0)
        return report(first, false);
    if (argc == 3 && first == "--check")
        return report(argv[2], true);
    if (argc == 6 && first == "--boxes")
        return boxes(argv[2], std::atoi(argv[3]), argv[4], argv[5]);
    return usage(argv[0]);
}
