#pragma once
// What the player hears of every source together: one volume over all of them, and a pause that
// holds them all (the game's pause menu, the app going to the background).
namespace engine {

class AudioListener {
 public:
  // 0..1, times each source's own volume.
  static float volume();
  static void SetVolume(float volume);
  // While paused, sources keep their place and new sounds wait, paused, until it ends.
  static bool pause();
  static void SetPause(bool paused);
};

}  // namespace engine
