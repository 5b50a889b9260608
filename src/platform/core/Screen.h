#pragma once

// The size of the game's screen in pixels.
struct Screen {
  static inline int width = 1280;
  static inline int height = 720;
};
