#!/usr/bin/env bash
# scripts/check-sources on a small tree: it names every forbidden include, install and static,
# and passes the allowed ones.
set -euo pipefail
checker="$1/scripts/check-sources"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/src/platform/core/internal" "$root/src/platform/ui" "$root/src/input" "$root/src/interaction"
cat > "$root/src/layers.txt" <<'LAYERS'
platform/core
platform/ui     platform/core
input           platform
interaction     platform input
monetisation    platform
LAYERS
touch "$root/src/platform/core/internal/Hooks.h"
printf '#include "platform/core/internal/Hooks.h"\n#include "platform/ui/Button.h"\n' > "$root/src/platform/core/World.cpp"
printf '#include "platform/core/internal/Hooks.h"\n#include "platform/ui/Button.h"\n' > "$root/src/platform/ui/Button.cpp"
printf '#include "interaction/Mover.h"\nvoid F() { SceneManager::SetLoader(nullptr); }\nvoid G() { Application::OpenURL("x"); }\n' > "$root/src/input/Hub.cpp"
mkdir -p "$root/src/monetisation"
printf 'void Open() { Application::OpenURL("x"); }\n' > "$root/src/monetisation/ParentalGate.cpp"
printf 'bool Application::OpenURL(const std::string& url) { return Application::OpenURL(url); }\n' > "$root/src/platform/ui/Button.h"
printf '#include "input/Hub.h"\n#include "platform/core/internal/Hooks.h"\n' > "$root/src/interaction/Mover.cpp"
printf 'struct Mover {\n  static inline bool stop = false;\n  static inline ProcessValue<bool> fine{false};\n  static inline constexpr int kAlsoFine = 1;\n};\n' > "$root/src/interaction/Mover.h"
touch "$root/src/input/Hub.h"
set +e
output=$("$checker" "$root" 2>/dev/null)
status=$?
set -e
expected='src/input/Hub.cpp:1: #include "interaction/Mover.h": input may not include interaction (src/layers.txt)
src/input/Hub.cpp:2: installs part of the engine; only InstallEngine() does that
src/input/Hub.cpp:3: opens a URL; game code opens links only through ParentalGate::OpenURL
src/interaction/Mover.cpp:2: #include "platform/core/internal/Hooks.h": internal/ headers are the engine'"'"'s own
src/interaction/Mover.h:2: a static that does not reset itself; make it a ProcessValue or a SceneInstance (docs/architecture.md)
src/platform/core/World.cpp:2: #include "platform/ui/Button.h": platform/core may not include platform/ui (src/layers.txt)'
if [ "$status" -ne 1 ] || [ "$output" != "$expected" ]; then
  echo "exit status $status, output:"
  echo "$output"
  exit 1
fi
