#pragma once
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

// The reference reader and writer of the save format (the runtime's own serializer, run by
// mono), built into <build>/peer by the build when mono's compiler is installed.
class SavePeer {
 public:
  struct Run {
    int exitCode = -1;
    std::string out, err;
  };

  // The build folder: $PLAYTOWN_BUILD_DIR, else the folder of the running program.
  static std::string BuildDir() {
    if (const char* dir = std::getenv("PLAYTOWN_BUILD_DIR"); dir && *dir) return dir;
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
  }
  static std::string ExePath() { return BuildDir() + "/peer/SavePeer.exe"; }

  static bool MonoInstalled() {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    for (std::string folder; std::getline(folders, folder, ':');)
      if (!folder.empty() && ::access((folder + "/mono").c_str(), X_OK) == 0) return true;
    return false;
  }

  // Runs `mono SavePeer.exe args...` to completion; its output goes through files in `scratch`.
  static Run Start(const std::vector<std::string>& args, const std::string& scratch) {
    std::vector<std::string> all{"mono", ExePath()};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    std::string outPath = scratch + "/peer.out", errPath = scratch + "/peer.err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    Run run;
    pid_t pid;
    int spawned = posix_spawnp(&pid, "mono", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
      run.err = "cannot start mono";
      return run;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = Slurp(outPath);
    run.err = Slurp(errPath);
    return run;
  }

 private:
  static std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};
