/*
 * Checks and opens URLs through a replaceable launcher and keeps the flags for quitting and
 * closing. OpenURL asks WhyNotOpenable first and calls the launcher only when the reason comes
 * back empty. Quit only records the request; acting on it is left to whoever reads
 * isQuitRequested.
 */
#include "platform/net/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "platform/core/Debug.h"
#include "platform/core/ProcessValue.h"
#include "platform/net/ServiceSettings.h"
#include "platform/net/UrlScheme.h"

extern char** environ;

namespace {
// The pointers in args borrow from argv's strings, which outlive the spawn call; the null at the
// end marks where the list stops. argv must hold at least the program name.
bool SpawnDetached(const std::vector<std::string>& argv) {
  std::vector<char*> args;
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t child = 0;
  const int failure = posix_spawnp(&child, args[0], nullptr, nullptr, args.data(), environ);
  // posix_spawnp returns the error number itself and does not report through errno.
  if (failure != 0) {
    Debug::Log("Could not start " + argv[0] + ": " + std::strerror(failure));
    return false;
  }
  // Reaped in the background so the opener never lingers as a zombie.
  std::thread([child] { waitpid(child, nullptr, 0); }).detach();
  return true;
}

ProcessValue<Application::Launcher> launcher{SpawnDetached};
ProcessValue<bool> quitRequested{false};
ProcessValue<bool> closingRaised{false};

bool HasSpaceOrControl(const std::string& text) {
  // Read as unsigned char, so UTF-8 bytes from 0x80 up are not taken for negative values below
  // 0x20.
  for (unsigned char c : text)
    if (c <= 0x20 || c == 0x7f) return true;
  return false;
}
}  // namespace

std::string Application::WhyNotOpenable(const std::string& url) {
  const std::string scheme = UrlScheme(url);
  if (scheme != "http" && scheme != "https" && scheme != "market") return "a URL with scheme '" + scheme + "'";
  if (HasSpaceOrControl(url)) return "a URL with spaces or control characters";
  return "";
}

bool Application::OpenURL(const std::string& url) {
  if (const std::string why = WhyNotOpenable(url); !why.empty()) {
    Debug::Log("OpenURL refused " + why);
    return false;
  }
  return launcher({"xdg-open", url});
}

void Application::SetLauncher(Launcher newLauncher) { launcher = std::move(newLauncher); }

void Application::Quit() { quitRequested = true; }

bool Application::isQuitRequested() { return quitRequested; }

void Application::NotifyClosing() {
  if (closingRaised) return;
  // Set before raising, so a handler that calls NotifyClosing again returns at once.
  closingRaised = true;
  OnClosing.Raise();
}

void Application::NotifyEnteringBackground() { OnEnteringBackground.Raise(); }

const std::string& Application::identifier() { return ServiceSettings::Current().applicationIdentifier; }
