#pragma once

/// A tune's number; `Music{n}` for one that comes from data.
enum class Music : int { None = -1, Title = 0 };

/// The tune of a map.
Music mapMusic(int mapId);

/// Names for `Vekdisp::playEffect`.
namespace sfx {
inline constexpr const char* kClick = "95.mp3";
inline constexpr const char* kEnemyDown = "96.mp3";
inline constexpr const char* kHero0Voice = "97.mp3";
inline constexpr const char* kHero1Voice = "98.mp3";
inline constexpr const char* kConfirm = "99.mp3";
inline constexpr const char* kDialog = "100.mp3";
inline constexpr const char* kPickUp = "101.mp3";
inline constexpr const char* kStageClear = "111.mp3";
inline constexpr const char* kGrade = "112.mp3";
}  // namespace sfx
