#pragma once
#include <functional>

// The engine's Draw phase calls the handler installed here: the window's drawing or an offscreen
// capture. Engine phase hooks stay for the life of the process, so backends swap this one
// handler instead (an empty function draws nothing).
void SetDrawPhaseHandler(std::function<void()> handler);
