#include "platform/net/ServiceSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/Debug.h"
#include "platform/core/ProcessValue.h"
#include "platform/reflect/ContentPaths.h"

namespace {
ProcessValue<std::optional<ServiceSettings>> current;

struct Field {
  const char* pointer;
  std::string ServiceSettings::*member;
};

constexpr Field kFields[] = {
    {"/application/identifier", &ServiceSettings::applicationIdentifier},
    {"/application/storePackage", &ServiceSettings::storePackage},
    {"/promotion/server", &ServiceSettings::promotionServer},
    {"/lumo/gameId", &ServiceSettings::lumoGameId},
    {"/vungle/appId", &ServiceSettings::vungleAppId},
    {"/vungle/placementId", &ServiceSettings::vunglePlacementId},
};

std::string* FieldAt(ServiceSettings& settings, const std::string& pointer) {
  for (const Field& field : kFields)
    if (pointer == field.pointer) return &(settings.*field.member);
  return nullptr;
}
}  // namespace

const ServiceSettings& ServiceSettings::Current() {
  if (!current) {
    current.emplace();
    Load(DefaultPath());
  }
  return *current;
}

bool ServiceSettings::Load(const std::string& path) {
  auto reject = [&](const std::string& where, const std::string& reason) {
    Debug::Log("Service settings " + path + (where.empty() ? "" : " at " + where) + ": " + reason);
    return false;
  };
  std::ifstream file(path);
  if (!file) return reject("", "cannot be read");
  const nlohmann::json document = nlohmann::json::parse(file, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) return reject("", "not valid JSON");
  if (!document.is_object()) return reject("", "expected an object");

  ServiceSettings loaded;
  for (const auto& [sectionName, section] : document.items()) {
    if (!section.is_object()) return reject("/" + sectionName, "expected an object");
    for (const auto& [key, value] : section.items()) {
      const std::string pointer = "/" + sectionName + "/" + key;
      std::string* field = FieldAt(loaded, pointer);
      if (!field) return reject(pointer, "unknown key");
      if (!value.is_string()) return reject(pointer, "expected a string");
      *field = value.get<std::string>();
    }
  }
  current = std::move(loaded);
  return true;
}

std::string ServiceSettings::DefaultPath() { return ContentPath("settings/services.json"); }
