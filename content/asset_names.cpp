/*
 * Builds the numbered and lettered asset file names and lists every asset file with its kind. The
 * catalogue is put together on the first call from the header's constants and the four name
 * functions, and later calls return the same list. A constant added to the header reaches the
 * catalogue only when it is also named here; the label font is left out, being a system font and
 * no file.
 */
#include "content/asset_names.h"

namespace content {

namespace assets {

std::string levelButton(int level)
{
    return "level_" + std::to_string(level) + ".png";
}
std::string levelPicture(int level)
{
    return "level_" + std::to_string(level) + "_bg.png";
}
std::string hiddenLetter(int index)
{
    // Index 0 gives "A.png" and 25 gives "Z.png"; the range is not checked, so callers keep to
    // 0..25.
    return std::string(1, static_cast<char>('A' + index)) + ".png";
}
std::string trayIcon(int index)
{
    return "thub_" + std::string(1, static_cast<char>('A' + index)) + ".png";
}

}

const std::vector<AssetEntry>& assetCatalogue()
{
    static const std::vector<AssetEntry> catalogue = [] {
        using namespace assets;
        std::vector<AssetEntry> all;
        auto picture = [&](std::string_view n) { all.push_back({ std::string(n), AssetKind::Picture }); };
        for (auto n : { titleBackground, titleLogo, titlePlay, titleMore, titleShare, titleTwitter,
                 titleSoundOn, titleSoundOff })
            picture(n);
        all.push_back({ std::string(titleMusic), AssetKind::Music });
        for (auto n : { selectBackground, selectHeading, selectBack })
            picture(n);
        // The counts 10 and 26 in these loops are written out, not taken from content/counts.h, so
        // a change there must be repeated here.
        for (int level = 1; level <= 10; ++level)
            picture(levelButton(level));
        for (int level = 1; level <= 10; ++level)
            picture(levelPicture(level));
        for (auto n : { frame, hintButton, homeButton, pauseButton, levelSoundOn, levelSoundOff })
            picture(n);
        all.push_back({ std::string(levelMusic), AssetKind::Music });
        for (int i = 0; i < 26; ++i)
            picture(hiddenLetter(i));
        for (int i = 0; i < 26; ++i)
            picture(trayIcon(i));
        for (auto n : { popupBackground, pauseMessage, pausePlay, pauseHome, pauseRestart, homeMessage,
                 homeHome, homePlay, completeMessage, completeRestart, completeHome, completeNext,
                 completeFacebook, completeTwitter })
            picture(n);
        for (auto n : { buttonTap, correctTap, wrongTap, levelFinish })
            all.push_back({ std::string(n), AssetKind::Effect });
        for (auto n : { findEffect, hintEffect })
            all.push_back({ std::string(n), AssetKind::ParticleDefinition });
        return all;
    }();
    return catalogue;
}

}
