# The Debian packages the game needs to build and run, and those its tests need on top.
GAME_PACKAGES=(build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev librsvg2-dev fonts-dejavu-core
  nlohmann-json3-dev libcurl4-openssl-dev libvorbis-dev libgtest-dev libgmock-dev xdg-utils)
TEST_PACKAGES=(mono-mcs mono-runtime libbenchmark-dev libbox2d-dev clang python3)
# What bench/run needs besides the tests' packages: a virtual display and a scripted pointer.
BENCH_PACKAGES=(xvfb xdotool)
