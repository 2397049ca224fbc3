/*
 * Audits how well the hidden letters of each level can be tapped and how much their places give
 * them away, then writes a report and one picture per level. The layouts come from running the
 * real game scenes in a driver, once at the design size of 1024 x 768 and once per device size,
 * and are all brought to design units so that they can be compared. auditLevel turns them into
 * report rows, hidingTable adds contrast figures to those rows, and the report is written before
 * the pictures are drawn. Layouts, levels and reports are parallel lists in level order, which the
 * indexing relies on.
 */
#include "app/level_audit.h"

#include "audit/audit_report.h"
#include "audit/camouflage_table.h"
#include "audit/level_audit.h"
#include "content/asset_names.h"
#include "content/counts.h"
#include "driver/driver.h"
#include "engine/asset_location.h"
#include "engine/png_info.h"
#include "engine/scene.h"
#include "shell/scenes.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#ifdef LETTERHUNT_HAVE_SDL
#include "platform/sdl/desktop.h"
#include "platform/sdl/marks.h"
#endif

namespace app {

namespace {

namespace assets = content::assets;

// The HUD buttons of the playing screen, by the image they show.
const char* buttonName(std::string_view image)
{
    if (image == assets::homeButton)
        return "home";
    if (image == assets::pauseButton)
        return "pause";
    if (image == assets::hintButton)
        return "hint";
    if (image == assets::levelSoundOn || image == assets::levelSoundOff)
        return "sound";
    return nullptr;
}

// Starts level `number` on the driver's game and reads what its taps are tested against: the
// hidden letters' and the buttons' boxes, in design units; or that the level did not start.
engine::Result<audit::Layout> readLayout(driver::Driver& host, int number)
{
    const engine::Problem notStarted { "level " + std::to_string(number) + " did not start" };
    host.start();
    host.engine().replaceScene(shell::levelScene(host.engine(), number));
    host.frames(2);
    const engine::Scene* scene = host.engine().runningScene();
    // The name is compared as well, so that another scene running in place of the level is not
    // measured by mistake.
    if (!scene || scene->name() != shell::levelSceneNames[number - 1] || !scene->layer())
        return notStarted;
    const engine::Size window = host.engine().windowSize();
    // Each axis has its own scale. On a window 2048 wide kx is 2, so an edge at x = 500 becomes
    // 250 in design units.
    const double kx = window.width / 1024.0;
    const double ky = window.height / 768.0;
    auto design = [&](engine::Rect r) { return audit::Box { r.x0 / kx, r.y0 / ky, r.x1 / kx, r.y1 / ky }; };
    audit::Layout out;
    out.letters.resize(content::letterCount);
    std::vector<bool> seen(content::letterCount, false);
    for (const auto& child : scene->layer()->children()) {
        if (child->kind() != engine::NodeKind::Sprite)
            continue;
        const std::string image = child->describe();
        if (const char* name = buttonName(image)) {
            out.buttons.push_back({ name, design(child->boundingBox()) });
            continue;
        }
        for (int i = 0; i < content::letterCount; ++i) {
            // Skipping indices already seen keeps the first sprite's box for a letter, and lets a
            // second sprite with the same image fill a later index if that letter uses the image
            // too. Sprites that match no letter are ignored.
            if (!seen[std::size_t(i)] && image == assets::hiddenLetter(i)) {
                out.letters[std::size_t(i)] = design(child->boundingBox());
                seen[std::size_t(i)] = true;
                break;
            }
        }
    }
    // Every letter must have been found, otherwise its box would stay at its default and be
    // audited as if it were real. Missing buttons are not treated as an error.
    if (std::find(seen.begin(), seen.end(), false) != seen.end())
        return notStarted;
    return out;
}

// Passes on only the asset location and the given size, not o.width and o.height; drawPictures
// adds the back end's parts to the result.
driver::DriverOptions quietGame(const Options& o, int width, int height)
{
    driver::DriverOptions d;
    d.assetRoot = o.assets;
    d.width = width;
    d.height = height;
    return d;
}

// The ten levels on one window size, or which one did not start.
engine::Result<std::vector<audit::Layout>> readLevels(const Options& o, int width, int height)
{
    driver::Driver host(quietGame(o, width, height));
    host.trace().setKeep(false);
    std::vector<audit::Layout> layouts;
    for (int n = 1; n <= content::levelCount; ++n) {
        engine::Result<audit::Layout> layout = readLayout(host, n);
        if (!layout.ok())
            return engine::Problem { layout.problem() + " on a " + std::to_string(width) + " x "
                + std::to_string(height) + " window" };
        layouts.push_back(std::move(layout).value());
    }
    return layouts;
}

// The layouts of readLevels, or null once the level that did not start is named on standard error.
std::optional<std::vector<audit::Layout>> levelsOrSay(const Options& o, int width, int height)
{
    engine::Result<std::vector<audit::Layout>> layouts = readLevels(o, width, height);
    if (layouts.ok())
        return std::move(layouts).value();
    std::fprintf(stderr, "letterhunt: %s\n", layouts.problem().c_str());
    return std::nullopt;
}

// Decodes one picture of the pack, or says which cannot be read and why.
engine::Result<engine::DecodedPicture> readPicture(engine::AssetSource& source, const std::string& name)
{
    engine::AssetBytes bytes = source.read(name);
    // Any read error becomes the same short text, while a decoding error keeps its own; both get
    // the file name in front below.
    engine::Result<engine::DecodedPicture> decoded
        = bytes.ok() ? engine::decodePng(bytes.bytes()) : engine::Problem { "cannot be read" };
    if (!decoded.ok())
        return engine::Problem { name + " " + decoded.problem() };
    return decoded;
}

audit::PixelView viewOf(const engine::DecodedPicture& p)
{
    return { int(p.size.width), int(p.size.height), p.rgba };
}

// How far each letter stands out from each level's picture, measured on the pack's own images;
// or the one of them that cannot be read.
engine::Result<audit::Table> hidingTable(const Options& o)
{
    auto source = engine::openAssetLocation(o.assets, nullptr);
    std::array<engine::DecodedPicture, content::levelCount> pictures;
    std::array<engine::DecodedPicture, content::letterCount> letters;
    // Moves the picture into its slot on success and leaves the slot untouched on failure, so the
    // three uses below only have to pass the problem on.
    auto read = [&](const std::string& name, engine::DecodedPicture& out) {
        engine::Result<engine::DecodedPicture> picture = readPicture(*source, name);
        if (picture.ok())
            out = std::move(picture).value();
        return picture.ok() ? engine::Result<>() : engine::Problem { picture.problem() };
    };
    for (int n = 1; n <= content::levelCount; ++n)
        if (engine::Result<> r = read(assets::levelPicture(n), pictures[std::size_t(n - 1)]); !r.ok())
            return engine::Problem { r.problem() };
    for (int i = 0; i < content::letterCount; ++i)
        if (engine::Result<> r = read(assets::hiddenLetter(i), letters[std::size_t(i)]); !r.ok())
            return engine::Problem { r.problem() };
    engine::DecodedPicture frame;
    if (engine::Result<> r = read(std::string(assets::frame), frame); !r.ok())
        return engine::Problem { r.problem() };
    // The decoded pictures are held in this function until the table has been computed from their
    // views.
    std::array<audit::PixelView, content::levelCount> pictureViews;
    std::array<audit::PixelView, content::letterCount> letterViews;
    for (std::size_t l = 0; l < pictures.size(); ++l)
        pictureViews[l] = viewOf(pictures[l]);
    for (std::size_t i = 0; i < letters.size(); ++i)
        letterViews[i] = viewOf(letters[i]);
    return audit::camouflageTable(pictureViews, letterViews, viewOf(frame));
}

#ifdef LETTERHUNT_HAVE_SDL

// A box's colour says how much its place gives the letter away; its label, the letter and its
// place percentile.
engine::Color colourOf(const audit::LetterRow& row)
{
    switch (audit::giveaway(row)) {
    case audit::Giveaway::Plain:
        return { 40, 210, 90 };
    case audit::Giveaway::Noticeable:
        return { 250, 220, 0 };
    case audit::Giveaway::Conspicuous:
        return { 235, 40, 40 };
    case audit::Giveaway::Unmeasured:
        return { 160, 160, 160 };
    }
    // Reached only by a value outside the four cases; it gets the same grey as an unmeasured
    // letter.
    return { 160, 160, 160 };
}

std::string labelOf(const audit::LetterRow& row)
{
    std::string label(1, row.letter);
    // With a percentile of 0.25 the letter K is labelled "K 0.25"; without one the label is the
    // letter alone.
    if (row.placePercentile) {
        char text[16];
        std::snprintf(text, sizeof text, " %.2f", *row.placePercentile);
        label += text;
    }
    return label;
}

// Each level drawn offscreen on the design window with its letters' boxes over it.
bool drawPictures(const Options& o, const std::vector<audit::LevelInput>& levels,
    const std::vector<audit::LevelReport>& reports, const std::filesystem::path& dir)
{
    // At 1024 x 768 both scales in readLayout are 1, so boxes in design units can be used as marks
    // without conversion. The back end is declared before the driver and therefore outlives it,
    // which matters because the driver's options point to its assets, renderer and fonts.
    auto backEnd = desktop::Desktop::start(
        desktop::Display::Offscreen, desktop::Clock::Virtual, { o.assets, 1024, 768 });
    if (!backEnd)
        return false;
    driver::DriverOptions options = quietGame(o, 1024, 768);
    options.assets = &backEnd->assets();
    options.renderer = &backEnd->renderer();
    options.fonts = &backEnd->fonts();
    driver::Driver host(options);
    host.trace().setKeep(false);
    bool ok = true;
    for (std::size_t l = 0; l < levels.size(); ++l) {
        // Called to bring the level up on the back end; the layout itself is dropped, as the boxes
        // come from the report. A level that fails to start ends the drawing, whereas a screenshot
        // that fails below only marks the result and lets the next level go on.
        if (!readLayout(host, levels[l].number).ok())
            return false;
        std::vector<desktop::Mark> marks;
        for (const audit::LetterRow& row : reports[l].rows) {
            const audit::Box& b = row.box;
            marks.push_back(
                { { float(b.x0), float(b.y0), float(b.x1), float(b.y1) }, colourOf(row), labelOf(row) });
        }
        const std::string file = (dir / ("level-" + std::to_string(levels[l].number) + ".png")).string();
        if (engine::Result<> shot = backEnd->screenshot(file, marks); !shot.ok()) {
            std::fprintf(
                stderr, "letterhunt: could not write %s: %s\n", file.c_str(), shot.problem().c_str());
            ok = false;
        }
    }
    return ok;
}

#else

// Returning false makes runLevelAudit exit with 1, although the report has been written by then.
bool drawPictures(const Options&, const std::vector<audit::LevelInput>&,
    const std::vector<audit::LevelReport>&, const std::filesystem::path&)
{
    std::fprintf(stderr, "letterhunt: the desktop front end is not built into this program: no pictures\n");
    return false;
}

#endif

}

// Returns 0 only if every letter can be reached and all pictures were drawn. Layouts that cannot
// be read or a report that cannot be written end it early with 1, while missing camouflage
// measures are only mentioned on standard error.
int runLevelAudit(const Options& o)
{
    const auto devices = audit::standardDevices();
    std::vector<audit::LevelInput> levels(content::levelCount);
    const auto canvas = levelsOrSay(o, 1024, 768);
    if (!canvas)
        return 1;
    for (std::size_t l = 0; l < levels.size(); ++l) {
        levels[l].number = int(l) + 1;
        levels[l].canvas = (*canvas)[l];
    }
    for (const audit::Device& d : devices) {
        const auto onDevice = levelsOrSay(o, d.width, d.height);
        if (!onDevice)
            return 1;
        // Appended in the order of the device list, so entry k of a level's devices belongs to
        // devices[k].
        for (std::size_t l = 0; l < levels.size(); ++l)
            levels[l].devices.push_back((*onDevice)[l]);
    }

    std::vector<audit::LevelReport> reports;
    for (const audit::LevelInput& level : levels)
        reports.push_back(audit::auditLevel(level, devices));
    if (engine::Result<audit::Table> table = hidingTable(o); !table.ok()) {
        std::fprintf(
            stderr, "letterhunt: no camouflage measures in the audit: %s\n", table.problem().c_str());
    } else {
        for (audit::LevelReport& r : reports)
            for (audit::LetterRow& row : r.rows) {
                // Rows are matched by their own level number and letter index, not by their
                // position: level 3 with index 0 reads table[2][0].
                const audit::Measure& m = table.value()[std::size_t(r.number - 1)][std::size_t(row.index)];
                // A missing letter contrast is stored as 0.0, so the row cannot tell it from a
                // measured zero.
                row.letterContrast = m.letterContrast.value_or(0.0);
                row.placeContrast = m.placeContrast;
                row.placePercentile = m.percentile;
                row.places = m.places;
            }
    }

    const std::filesystem::path dir = o.auditDir;
    std::error_code error;
    // The error is not tested here: if the folder cannot be made, opening the report in it fails
    // and the check after the write catches that.
    std::filesystem::create_directories(dir, error);
    const std::filesystem::path report = dir / "audit.md";
    {
        // The inner block closes the report before the pictures are drawn.
        std::ofstream out(report, std::ios::binary);
        out << audit::markdown(reports, devices, audit::standardColumns(devices));
        // A failed open or write leaves the stream in a failed state, so this one test after the
        // flush covers opening, writing and flushing.
        if (!out.flush()) {
            std::fprintf(
                stderr, "letterhunt: cannot write %s (%s)\n", report.string().c_str(), std::strerror(errno));
            return 1;
        }
    }
    // The result is kept rather than acted on, so that the unreachable letters and the summary are
    // still printed when drawing fails.
    bool drawn = drawPictures(o, levels, reports, dir);

    int flagged = 0;
    int unreachable = 0;
    for (const audit::LevelReport& r : reports) {
        flagged += r.flagged();
        unreachable += r.unreachable();
        for (const audit::LetterRow& row : r.rows) {
            if (row.unreachable)
                std::fprintf(stderr, "letterhunt: level %d: the letter %c has no point a tap reaches\n",
                    r.number, row.letter);
        }
    }
    std::printf("level audit: %d levels, %d letters flagged, %d unreachable; report in %s\n",
        int(reports.size()), flagged, unreachable, report.string().c_str());
    // Flagged letters appear in the summary but do not change the exit status.
    return unreachable > 0 || !drawn ? 1 : 0;
}

}
