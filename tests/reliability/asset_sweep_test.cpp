// Every file of the asset catalogue in turn is removed from a copy of the pack, and then replaced
// by bytes that are no such file. Each time a level is played to its completion panel: the game
// must not crash, must name the file in exactly one log line, and must stay completable. The
// driver plays no sound but reads each one, so a missing sound is named in its audio's line; a
// sound of garbage bytes is only ever noticed by the asset check, which decodes it.
#include "content/asset_names.h"
#include "reliability/play.h"
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

enum class Damage { Removed, Garbage };

// A scratch copy of the generated asset pack, removed at the end.
class PackCopy {
public:
    PackCopy()
        : m_dir(fs::temp_directory_path() / ("letterhunt-asset-sweep-" + std::to_string(::getpid())))
    {
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // The whole pack: beside the catalogue it holds the textures that definitions name.
        for (const auto& file : fs::directory_iterator(LETTERHUNT_TEST_ASSETS))
            fs::copy_file(file.path(), m_dir / file.path().filename());
    }
    ~PackCopy() { fs::remove_all(m_dir); }
    [[nodiscard]] std::string dir() const { return m_dir.string(); }

    // Damages one file for the life of the returned guard.
    class Harm {
    public:
        Harm(const fs::path& file, Damage how)
            : m_file(file)
            , m_saved(file.string() + ".saved")
        {
            fs::rename(m_file, m_saved);
            if (how == Damage::Garbage) {
                std::ofstream out(m_file, std::ios::binary);
                for (int i = 0; i < 700; ++i)
                    out.put(char((i * 37 + 11) % 251)); // no signature of any kind
            }
        }
        ~Harm()
        {
            fs::remove(m_file);
            fs::rename(m_saved, m_file);
        }

    private:
        fs::path m_file;
        fs::path m_saved;
    };
    [[nodiscard]] Harm harm(const std::string& name, Damage how) const { return Harm(m_dir / name, how); }

private:
    fs::path m_dir;
};

// The level that loads a file: a level picture belongs to its own level, all else shows in level 1.
int levelFor(const std::string& name)
{
    for (int n = 1; n <= content::levelCount; ++n)
        if (name == content::assets::levelPicture(n))
            return n;
    return 1;
}

// Output of `letterhunt --check-assets DIR`, and its exit status.
std::pair<std::string, int> checkAssets(const std::string& dir)
{
    std::string command = std::string("'") + LETTERHUNT_PROGRAM + "' --check-assets '" + dir + "' 2>&1";
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe)
        return { {}, -1 };
    std::string out;
    char buf[512];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe))
        out.append(buf, n);
    int status = ::pclose(pipe);
    return { out, WIFEXITED(status) ? WEXITSTATUS(status) : -1 };
}

// Plays `level` through its prompts and buttons to the completion panel.
std::unique_ptr<reliability::Play> playToPanel(const std::string& dir, int level)
{
    auto play = std::make_unique<reliability::Play>(dir);
    play->enterLevel(level);
    play->visitPromptsAndButtons();
    // On no letter of levels 1 and 7: the first miss after a button is forgiven, the second
    // one sounds.
    play->host.tap(420, 200);
    play->host.tap(420, 200);
    play->findAll();
    play->host.wait(1);
    return play;
}

TEST(AssetSweep, TheWholePackPlaysWithoutComplaint)
{
    PackCopy pack;
    for (int level : { 1, 7 }) {
        auto play = playToPanel(pack.dir(), level);
        EXPECT_TRUE(play->completed()) << "level " << level;
        EXPECT_TRUE(play->linesNaming("missing asset:").empty());
        for (const auto& entry : content::assetCatalogue()) {
            EXPECT_TRUE(play->linesNaming(entry.name).empty()) << entry.name;
        }
    }
    auto [out, status] = checkAssets(pack.dir());
    EXPECT_EQ(status, 0) << out;
}

TEST(AssetSweep, EachMissingOrBrokenFileIsNamedOnceAndTheLevelStillEnds)
{
    PackCopy pack;
    int swept = 0;
    for (const auto& entry : content::assetCatalogue()) {
        for (Damage how : { Damage::Removed, Damage::Garbage }) {
            const char* damage = how == Damage::Removed ? "removed" : "garbage";
            SCOPED_TRACE(entry.name + " " + damage);
            auto harm = pack.harm(entry.name, how);
            auto play = playToPanel(pack.dir(), levelFor(entry.name));
            EXPECT_TRUE(play->completed()) << play->host.stateText();

            std::vector<std::string> named = play->linesNaming(entry.name);
            bool sound = entry.kind == content::AssetKind::Music || entry.kind == content::AssetKind::Effect;
            if (sound && how == Damage::Garbage) {
                EXPECT_TRUE(named.empty()) << "the driver decodes no sound, yet: " << named.front();
            } else if (sound) {
                const char* use = entry.kind == content::AssetKind::Music ? "music " : "effect ";
                EXPECT_EQ(named,
                    (std::vector<std::string> {
                        "audio: cannot read the " + std::string(use) + entry.name + " (missing)" }));
            } else {
                ASSERT_EQ(named.size(), 1u) << (named.empty() ? std::string("no line") : named[1]);
                if (entry.kind == content::AssetKind::Picture) {
                    EXPECT_EQ(named.front(), "missing asset: " + entry.name);
                }
            }
            // Nothing else is reported: one damaged file is one problem.
            for (const auto& other : content::assetCatalogue()) {
                if (other.name != entry.name) {
                    EXPECT_TRUE(play->linesNaming(other.name).empty()) << "also named: " << other.name;
                }
            }

            auto [out, status] = checkAssets(pack.dir());
            EXPECT_EQ(status, 1) << out;
            EXPECT_NE(out.find(entry.name), std::string::npos) << out;
            ++swept;
        }
    }
    RecordProperty("cases", swept);
    std::printf("asset sweep: %d cases over %zu files\n", swept, content::assetCatalogue().size());
}

// The pack also holds the particle textures that definitions name, outside the catalogue. They
// are swept the same way, but the asset check does not follow a definition to its texture, so
// it is not asked about them.
TEST(AssetSweep, ATextureThatADefinitionNamesIsNamedOnceToo)
{
    PackCopy pack;
    std::vector<std::string> extra;
    for (const auto& file : fs::directory_iterator(pack.dir())) {
        std::string name = file.path().filename().string();
        bool listed = false;
        for (const auto& entry : content::assetCatalogue())
            listed = listed || entry.name == name;
        if (!listed)
            extra.push_back(name);
    }
    ASSERT_FALSE(extra.empty()) << "the pack holds no texture beside the catalogue any more";
    for (const std::string& name : extra) {
        for (Damage how : { Damage::Removed, Damage::Garbage }) {
            SCOPED_TRACE(name + (how == Damage::Removed ? " removed" : " garbage"));
            auto harm = pack.harm(name, how);
            auto play = playToPanel(pack.dir(), 1);
            EXPECT_TRUE(play->completed()) << play->host.stateText();
            EXPECT_EQ(play->linesNaming(name), std::vector<std::string> { "missing asset: " + name });
        }
    }
}

}
