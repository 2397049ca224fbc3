// Records what the frame-time session draws, frame by frame, for the minimal SDL program that
// replays it (replay_sdl.cpp): the same session as the game probe's `frames` job, stepped without
// drawing, at the same size, each frame's draw list turned into plain copies and particle squares
// the way the desktop back end places them. Not timed.
//   letterhunt_probe_record FOLDER N   writes FOLDER/pictures.txt, FOLDER/frames.bin and the
//                                      label and particle pictures, for N frames
#include "bench/support/frame_record.h"
#include "bench/support/draw_list.h"
#include "bench/support/frame_session.h"
#include "bench/support/level_driver.h"
#include "bench/support/sdl_scene.h"
#include "engine/engine.h"
#include "engine/label.h"
#include "engine/menu.h"
#include "engine/particle_system.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace {

// As the back end maps a particle definition's blend factors.
SDL_BlendMode blendModeFor(engine::BlendFactor source, engine::BlendFactor destination)
{
    using engine::BlendFactor;
    if (destination == BlendFactor::One)
        return SDL_BLENDMODE_ADD;
    // This pair expects a source colour already multiplied by its alpha; SDL's plain blend mode
    // would multiply it again. Other pairs fall through to that mode.
    if (source == BlendFactor::One && destination == BlendFactor::OneMinusSourceAlpha)
        return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
            SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
            SDL_BLENDOPERATION_ADD);
    return SDL_BLENDMODE_BLEND;
}

std::uint8_t channel(float v)
{
    // Clamping comes before the narrowing cast: 1.2 gives 255 instead of wrapping, and 0.5 gives
    // 127.5, rounded to 128.
    return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

// Writes one record per frame() call to frames.bin and names pictures by number, the line of
// pictures.txt counted from 0. That list is written only by finish(), so call it once, after the
// last frame. The folder must exist, as std::ofstream does not create it.
class Recorder {
public:
    Recorder(bench::OffscreenGame& game, std::string folder)
        : m_game(game)
        , m_folder(std::move(folder))
        , m_frames(m_folder + "/frames.bin", std::ios::binary)
    {
    }

    void frame()
    {
        engine::Engine& e = m_game.host->engine();
        m_items.clear();
        if (const engine::Scene* outgoing = e.outgoingScene())
            bench::collectDrawList(*outgoing, m_items);
        if (const engine::Scene* running = e.runningScene())
            bench::collectDrawList(*running, m_items);
        std::vector<bench::RecordedCopy> copies;
        // Held back as bytes because the header in front of them needs their number, known only
        // after the loop.
        std::vector<char> systems;
        std::uint32_t systemCount = 0;
        const desktop::Viewport view = m_game.renderer->viewport();
        for (const bench::DrawItem& item : m_items) {
            if (item.kind == engine::NodeKind::Particles) {
                // A system without visible particles writes nothing and must not be counted, or a
                // reader would run past its data.
                systemCount += addSystem(item, view, systems) ? 1 : 0;
                continue;
            }
            bench::RecordedCopy copy {};
            copy.r = copy.g = copy.b = 255;
            if (item.kind == engine::NodeKind::Label) {
                auto* label = static_cast<const engine::Label*>(item.node);
                if (label->text().empty())
                    continue;
                copy.picture = labelPicture(*label, view);
                copy.r = label->color().r;
                copy.g = label->color().g;
                copy.b = label->color().b;
            } else {
                // Whatever is neither particles, label nor sprite is cast to MenuItem unchecked,
                // so a new kind in the draw list needs its own branch here.
                const engine::Texture& t = item.kind == engine::NodeKind::Sprite
                    ? static_cast<const engine::Sprite*>(item.node)->texture()
                    : static_cast<const engine::MenuItem*>(item.node)->shownTexture();
                if (t.placeholder)
                    continue;
                copy.picture = picture(bench::assetRoot() + "/" + t.name);
            }
            const bench::PixelPlace place = bench::placeOnPixels(view, item);
            copy.x = place.x;
            copy.y = place.y;
            copy.w = place.w;
            copy.h = place.h;
            copy.flip |= place.flip;
            copy.alpha = std::uint8_t(std::lround(item.opacity * 255));
            copies.push_back(copy);
        }
        bench::RecordedFrame header { std::uint32_t(copies.size()), systemCount };
        // Raw structs follow one another: header, copies, then each system's header and particles.
        // A reader needs the same struct layouts and takes the counts from the headers.
        m_frames.write(reinterpret_cast<const char*>(&header), sizeof header);
        m_frames.write(
            reinterpret_cast<const char*>(copies.data()), std::streamsize(copies.size() * sizeof copies[0]));
        m_frames.write(systems.data(), std::streamsize(systems.size()));
    }

    [[nodiscard]] bool finish()
    {
        std::ofstream list(m_folder + "/pictures.txt");
        for (const std::string& file : m_pictures)
            list << file << "\n";
        // Buffered bytes may fail only when written out, so the flush comes before the test of the
        // stream.
        m_frames.flush();
        return bool(list) && bool(m_frames) && m_failed.empty();
    }
    [[nodiscard]] const std::string& failed() const { return m_failed; }

private:
    std::uint32_t picture(const std::string& file)
    {
        // emplace adds a file only when it is new, numbered by the list's length before the push;
        // both containers must grow together to keep number and line equal.
        auto [at, added] = m_ids.emplace(file, std::uint32_t(m_pictures.size()));
        if (added)
            m_pictures.push_back(file);
        return at->second;
    }

    // A label's white pixels as the back end renders them, one file for each text, font and size.
    std::uint32_t labelPicture(const engine::Label& label, const desktop::Viewport& view)
    {
        // A scale below 1 does not shrink the font: size 24 gives 24 pixels at scale 0.5 and 48 at
        // scale 2.
        int pixels = std::max(1, int(std::lround(label.fontSize() * std::max(view.pixelScale(), 1.0f))));
        // Colour is left out of the key: the pixels are white and the tint travels in the copy, so
        // one file serves every colour.
        std::string key = label.fontName() + "/" + std::to_string(pixels) + "/" + label.text();
        auto found = m_labels.find(key);
        if (found != m_labels.end())
            return found->second;
        std::string file = m_folder + "/label_" + std::to_string(m_labels.size()) + ".png";
        TTF_Font* font = m_game.fonts.font(label.fontName(), pixels);
        desktop::SurfacePtr white(font
                ? TTF_RenderUTF8_Blended(font, label.text().c_str(), SDL_Color { 255, 255, 255, 255 })
                : nullptr);
        // A failure does not stop the recording; it stays in m_failed and makes finish() return
        // false, a later one replacing the message.
        if (!white || IMG_SavePNG(white.get(), file.c_str()) != 0)
            m_failed = "cannot render the label \"" + label.text() + "\"";
        return m_labels[key] = picture(file);
    }

    std::uint32_t particlePicture(const engine::ParticleSystem& system)
    {
        const auto& texture = system.texture();
        if (texture && texture->origin == engine::TextureOrigin::AssetFile)
            return picture(bench::assetRoot() + "/" + texture->name);
        std::string file = m_folder + "/particle_" + (texture ? std::to_string(texture->id) : "dot") + ".png";
        // The number is given out only after the writing step below, so a hit here means later
        // frames need not write the file again.
        if (m_ids.count(file))
            return m_ids[file];
        if (texture) {
            auto png = system.embeddedPng();
            std::ofstream(file, std::ios::binary)
                .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size()));
        } else {
            // A soft white dot, as the back end draws a system without a picture.
            desktop::SurfacePtr dot(SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_RGBA32));
            auto* px = static_cast<std::uint32_t*>(dot->pixels);
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x) {
                    // 15.5 is the middle of pixels 0 to 31. Pixel (15, 15) lies 0.71 away, giving
                    // alpha 244; the corner, at 21.9, is beyond 16, so the clamp makes it 0.
                    float d = std::hypot(x - 15.5f, y - 15.5f) / 16;
                    auto a = std::uint32_t(std::lround(std::clamp(1 - d, 0.0f, 1.0f) * 255));
                    px[y * 32 + x] = SDL_MapRGBA(dot->format, 255, 255, 255, std::uint8_t(a));
                }
            if (IMG_SavePNG(dot.get(), file.c_str()) != 0)
                m_failed = "cannot write the particle dot";
        }
        return picture(file);
    }

    bool addSystem(const bench::DrawItem& item, const desktop::Viewport& view, std::vector<char>& out)
    {
        auto& system = static_cast<const engine::ParticleSystem&>(*item.node);
        std::vector<bench::RecordedParticle> particles;
        // One scale serves both sides of the square, the mean of the two; fabs keeps a mirrored
        // system from cancelling out: -1 and 1 give 1, not 0.
        float pixelScale = view.pixelScale() * (std::fabs(item.scaleX) + std::fabs(item.scaleY)) * 0.5f;
        for (const engine::ParticleLook& p : system.particles()) {
            if (p.size <= 0 || p.color.a <= 0)
                continue;
            engine::Vec2 centre = view.toPixels(
                { item.scaleX * p.position.x + item.x0, item.scaleY * p.position.y + item.y0 });
            // The third value is half the side in pixels: size 8 at scale 2 gives 8. The item's
            // opacity fades alpha only: 0.5 of 0.5 gives 64.
            particles.push_back({ centre.x, centre.y, p.size * 0.5f * pixelScale,
                p.rotation * float(M_PI) / 180.0f, channel(p.color.r), channel(p.color.g), channel(p.color.b),
                channel(p.color.a * item.opacity) });
        }
        // Leaving before particlePicture is called means a system that never shows adds no
        // picture.
        if (particles.empty())
            return false;
        bench::RecordedSystem header { particlePicture(system),
            std::uint32_t(blendModeFor(system.blendSource(), system.blendDestination())),
            std::uint32_t(particles.size()) };
        const char* h = reinterpret_cast<const char*>(&header);
        out.insert(out.end(), h, h + sizeof header);
        const char* p = reinterpret_cast<const char*>(particles.data());
        out.insert(out.end(), p, p + particles.size() * sizeof particles[0]);
        return true;
    }

    bench::OffscreenGame& m_game;
    std::string m_folder;
    std::ofstream m_frames;
    std::vector<bench::DrawItem> m_items;
    std::vector<std::string> m_pictures;
    std::map<std::string, std::uint32_t> m_ids;
    std::map<std::string, std::uint32_t> m_labels;
    std::string m_failed;
};

}

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s FOLDER FRAMES\n", argv[0]);
        return 2;
    }
    // At least 100 frames are recorded: 20 gives 100, and so does text that is not a number, since
    // atoi returns 0.
    int count = std::max(100, std::atoi(argv[2]));
    bench::OffscreenGame game(nullptr, bench::sessionWidth, bench::sessionHeight);
    bench::FrameSession session;
    if (!session.open(*game.host)) {
        std::fprintf(stderr, "could not open the level\n");
        return 1;
    }
    // Made only once the level is open, because its constructor opens frames.bin for writing and
    // so empties an earlier one. It refers to `game`, which must outlive it.
    Recorder recorder(game, argv[1]);
    for (int frame = 0; frame < count; ++frame) {
        // Stepping comes first, so record 0 shows the state after the first step.
        session.step(*game.host, frame);
        recorder.frame();
    }
    if (!recorder.finish()) {
        // The text after the colon is empty when only the list or frames.bin failed, since
        // m_failed is filled by picture failures alone.
        std::fprintf(stderr, "could not record the session: %s\n", recorder.failed().c_str());
        return 1;
    }
    return 0;
}
