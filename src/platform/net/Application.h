#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/ProcessValue.h"

// The application as the operating system sees it: its identifier, leaving it, and handing a
// URL to the system's opener.
class Application {
 public:
  // Starts a program from `argv` (argv[0] is the program, looked up on PATH) without a shell
  // and without waiting for it; false if it could not be started.
  using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

  // Hands an http, https or market URL to the system's opener (xdg-open) as a single argument.
  // Any other scheme, or a URL with spaces or control characters, is refused with a log line.
  // True if the opener was started.
  static bool OpenURL(const std::string& url);
  // Why OpenURL would refuse `url` ("a URL with scheme 'file'"), or empty when it would open it.
  static std::string WhyNotOpenable(const std::string& url);
  // Replaces how the opener is started, until the next process-state reset.
  static void SetLauncher(Launcher launcher);

  // Asks the app loop to end after the current frame.
  static void Quit();
  static bool isQuitRequested();

  // The game is about to close: its window closed, Quit, a termination signal, the end of a
  // headless run. Raised once, by the backend that runs the loop, while the scene still stands.
  static inline ProcessValue<Event<>> OnClosing;
  // The platform is sending the game to the background, where it may be stopped without notice.
  static inline ProcessValue<Event<>> OnEnteringBackground;
  // Raise them; a second NotifyClosing raises nothing.
  static void NotifyClosing();
  static void NotifyEnteringBackground();

  // This application's identifier (application.identifier in the service settings).
  static const std::string& identifier();
};
