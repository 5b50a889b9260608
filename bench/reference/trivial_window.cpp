// The reference of the whole-process figures: the least an SDL2 program does to show frames.
//   trivial_window [--frames N]      opens a 1280 x 720 window, clears and presents frames at
//                                    60 Hz (vsync where the renderer has it) until N frames
//                                    were presented or the window is closed; reads its events.
//   trivial_window --headless        draws one frame into a 1280 x 720 picture in memory.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

namespace {
int Headless() {
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 40, 120, 200, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  return 0;
}

int Window(long frames) {
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("reference", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC) : nullptr;
  if (!renderer) return 1;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  const bool vsync = info.flags & SDL_RENDERER_PRESENTVSYNC;
  for (long presented = 0; frames < 0 || presented < frames; ++presented) {
    Uint64 start = SDL_GetTicks64();
    for (SDL_Event event; SDL_PollEvent(&event);)
      if (event.type == SDL_QUIT) frames = presented;
    SDL_SetRenderDrawColor(renderer, 40, 120, 200, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    Uint64 spent = SDL_GetTicks64() - start;
    if (!vsync && spent < 16) SDL_Delay(static_cast<Uint32>(16 - spent));
  }
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}
}  // namespace

int main(int argc, char** argv) {
  long frames = -1;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--headless") == 0) return Headless();
    if (std::strcmp(argv[i], "--frames") == 0 && i + 1 < argc) frames = std::atol(argv[++i]);
  }
  return Window(frames);
}
