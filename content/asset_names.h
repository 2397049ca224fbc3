// Every asset file the game loads, by its exact name, in one place. Scenes use these constants;
// the asset check and the pack generator walk the catalogue.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace content {

enum class AssetKind { Picture, Music, Effect, ParticleDefinition };

struct AssetEntry {
    std::string name;
    AssetKind kind;
};

namespace assets {

// Title menu.
inline constexpr std::string_view titleBackground = "bg.png";
inline constexpr std::string_view titleLogo = "vexmoor_name.png";
inline constexpr std::string_view titlePlay = "play.png";
inline constexpr std::string_view titleMore = "more.png";
inline constexpr std::string_view titleShare = "new_share_btn.png";
inline constexpr std::string_view titleTwitter = "tw.png";
inline constexpr std::string_view titleSoundOn = "sound_on.png";
inline constexpr std::string_view titleSoundOff = "sound_off.png";
inline constexpr std::string_view titleMusic = "BGM.mp3";

// Level select.
inline constexpr std::string_view selectBackground = "level_bg.png";
inline constexpr std::string_view selectHeading = "level_name.png";
inline constexpr std::string_view selectBack = "back.png";
// "level_1.png" .. "level_10.png".
std::string levelButton(int level);

// Level scene: picture, frame, HUD.
// "level_1_bg.png" .. "level_10_bg.png".
std::string levelPicture(int level);
inline constexpr std::string_view frame = "frm.png";
inline constexpr std::string_view hintButton = "hintbtn.png";
inline constexpr std::string_view homeButton = "homebtn.png";
inline constexpr std::string_view pauseButton = "pausebtn.png";
inline constexpr std::string_view levelSoundOn = "play_ui_sound_on.png";
inline constexpr std::string_view levelSoundOff = "play_ui_sound_off.png";
inline constexpr std::string_view levelMusic = "BGM_Level.mp3";

// Hidden letters "A.png" .. "Z.png" and tray icons "thub_A.png" .. "thub_Z.png", by letter index 0..25.
std::string hiddenLetter(int index);
std::string trayIcon(int index);

// Prompts.
inline constexpr std::string_view popupBackground = "popup_bg.png";
inline constexpr std::string_view pauseMessage = "pause_msg.png";
inline constexpr std::string_view pausePlay = "pause_play.png";
inline constexpr std::string_view pauseHome = "pause_home.png";
inline constexpr std::string_view pauseRestart = "pause_restart.png";
inline constexpr std::string_view homeMessage = "home_msg.png";
inline constexpr std::string_view homeHome = "home_home.png";
inline constexpr std::string_view homePlay = "home_play.png";

// Completion panel.
inline constexpr std::string_view completeMessage = "level_complete_msg.png";
inline constexpr std::string_view completeRestart = "level_complete_restart.png";
inline constexpr std::string_view completeHome = "level_complete_home.png";
inline constexpr std::string_view completeNext = "level_complete_next.png";
inline constexpr std::string_view completeFacebook = "level_complete_fb.png";
inline constexpr std::string_view completeTwitter = "level_complete_tw.png";

// Sounds.
inline constexpr std::string_view buttonTap = "Button Tap.wav";
inline constexpr std::string_view correctTap = "Correct_tap.wav";
inline constexpr std::string_view wrongTap = "Wrong_tap.wav";
inline constexpr std::string_view levelFinish = "Level_Finish.mp3";

// Particle definitions.
inline constexpr std::string_view findEffect = "Right_click.plist";
inline constexpr std::string_view hintEffect = "hideen_obj_hint_partical.plist";

// The system font of every label.
inline constexpr std::string_view labelFont = "Arial";

}

// The whole catalogue: every file above once, grouped by scene.
const std::vector<AssetEntry>& assetCatalogue();

}
