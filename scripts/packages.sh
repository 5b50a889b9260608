# The Debian packages the game needs to build and run, those its tests need on top, and the
# compiler with the libFuzzer and sanitizer runtimes that the fuzz targets are built with (llvm-16
# for its symbolizer, so a finding's stack names files and lines).
GAME_PACKAGES=(build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev librsvg2-dev fonts-dejavu-core
  nlohmann-json3-dev libcurl4-openssl-dev libvorbis-dev libgtest-dev libgmock-dev xdg-utils)
TEST_PACKAGES=(mono-mcs mono-runtime libbenchmark-dev libbox2d-dev clang python3)
FUZZ_PACKAGES=(clang-16 libclang-rt-16-dev llvm-16)
# What bench/run needs besides the tests' packages: a virtual display and a scripted pointer.
BENCH_PACKAGES=(xvfb xdotool)
