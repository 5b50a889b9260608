// playtown-save: look into and make save files.
//   playtown-save dump FILE         prints the save record in FILE as JSON, members in file order
//   playtown-save write JSON FILE   writes the save record described by JSON to FILE
#include <fstream>
#include <iostream>
#include <string>

#include "persistence/MyLevelData.h"
#include "persistence/MyLevelDataJson.h"

namespace {
int Usage() {
  std::cerr << "usage: playtown-save dump FILE\n"
               "       playtown-save write JSON FILE\n";
  return 2;
}

int Dump(const std::string& path) {
  auto data = MyLevelData::ReadFile(path);
  if (!data) return 1;  // the reason is already on standard error
  std::cout << MyLevelDataJson::ToJson(data.value()).dump(2) << "\n";
  return 0;
}

int Write(const std::string& jsonPath, const std::string& path) {
  std::ifstream in(jsonPath, std::ios::binary);
  if (!in) {
    std::cerr << "Cannot open " << jsonPath << "\n";
    return 1;
  }
  auto json = nlohmann::ordered_json::parse(in, nullptr, false);
  if (json.is_discarded()) {
    std::cerr << jsonPath << " is not valid JSON\n";
    return 1;
  }
  auto data = MyLevelDataJson::FromJson(json);
  if (!data) {
    std::cerr << jsonPath << ": " << data.error() << "\n";
    return 1;
  }
  return data->WriteFile(path) ? 0 : 1;
}
}  // namespace

int main(int argc, char** argv) {
  std::string command = argc > 1 ? argv[1] : "";
  if (command == "dump" && argc == 3) return Dump(argv[2]);
  if (command == "write" && argc == 4) return Write(argv[2], argv[3]);
  return Usage();
}
