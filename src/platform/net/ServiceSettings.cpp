/*
 * Reads the service settings from a JSON file of sections and keys and keeps one set in force for
 * the process. Load parses the file, looks up each key in kFields and has Assign check its type
 * and store it in a fresh object, which replaces the current settings only when the whole file was
 * accepted. Current loads the default file when nothing is in force yet.
 */
#include "platform/net/ServiceSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

#include "platform/core/Debug.h"
#include "platform/core/ProcessValue.h"
#include "platform/reflect/ContentPaths.h"

namespace {
ProcessValue<std::optional<ServiceSettings>> current;

using Member = std::variant<std::string ServiceSettings::*, bool ServiceSettings::*,
                            std::vector<std::string> ServiceSettings::*>;

// Ties a place in the file, written "/section/key", to the member that receives its value. The
// type of the member pointer decides which JSON type Assign accepts.
struct Field {
  const char* pointer;
  Member member;
};

// The complete list of accepted keys: a key not listed here makes Load reject the whole file, so a
// new setting needs a row as well as a member.
const Field kFields[] = {
    {"/application/identifier", &ServiceSettings::applicationIdentifier},
    {"/application/storePackage", &ServiceSettings::storePackage},
    {"/application/storeWebsite", &ServiceSettings::storeWebsite},
    {"/promotion/server", &ServiceSettings::promotionServer},
    {"/lumo/gameId", &ServiceSettings::lumoGameId},
    {"/vungle/appId", &ServiceSettings::vungleAppId},
    {"/vungle/placementId", &ServiceSettings::vunglePlacementId},
    {"/testAdverts/show", &ServiceSettings::testAdvertsShown},
    {"/testAdverts/lumoSupported", &ServiceSettings::lumoSupported},
    {"/testAdverts/lumoReady", &ServiceSettings::lumoReady},
    {"/testAdverts/vungleFill", &ServiceSettings::vungleFill},
    {"/testAdverts/facebookFill", &ServiceSettings::facebookFill},
};

// Compares the whole path, case included; nullptr means the key is unknown.
const Field* FieldAt(const std::string& pointer) {
  for (const Field& field : kFields)
    if (pointer == field.pointer) return &field;
  return nullptr;
}

// Stores `value` in the field; the reason when it has the wrong type, else empty.
std::string Assign(ServiceSettings& settings, const Member& member, const nlohmann::json& value) {
  if (auto* text = std::get_if<std::string ServiceSettings::*>(&member)) {
    if (!value.is_string()) return "expected a string";
    settings.*(*text) = value.get<std::string>();
  } else if (auto* flag = std::get_if<bool ServiceSettings::*>(&member)) {
    if (!value.is_boolean()) return "expected true or false";
    settings.*(*flag) = value.get<bool>();
  } else {
    auto list = std::get<std::vector<std::string> ServiceSettings::*>(member);
    if (!value.is_array()) return "expected a list of strings";
    // Gathered aside, so the member is set only once every item has proved to be a string. An
    // empty list is accepted.
    std::vector<std::string> items;
    for (const nlohmann::json& item : value) {
      if (!item.is_string()) return "expected a list of strings";
      items.push_back(item.get<std::string>());
    }
    settings.*list = std::move(items);
  }
  return "";
}
}  // namespace

const ServiceSettings& ServiceSettings::Current() {
  if (!current) {
    // The defaults are put in force before loading. If the file is missing or bad they stay, and
    // later calls do not try to read it again.
    current.emplace();
    Load(DefaultPath());
  }
  return *current;
}

bool ServiceSettings::Load(const std::string& path) {
  // Logs the reason and returns false, so each check below can report and leave in one statement.
  // An empty `where` means the fault concerns the file as a whole.
  auto reject = [&](const std::string& where, const std::string& reason) {
    Debug::Log("Service settings " + path + (where.empty() ? "" : " at " + where) + ": " + reason);
    return false;
  };
  std::ifstream file(path);
  if (!file) return reject("", "cannot be read");
  // With exceptions off, a syntax error gives a discarded value, which is tested next.
  const nlohmann::json document = nlohmann::json::parse(file, nullptr, /*allow_exceptions=*/false);
  if (document.is_discarded()) return reject("", "not valid JSON");
  if (!document.is_object()) return reject("", "expected an object");

  // Starts from the defaults, not from the settings in force, so a key absent from the file
  // returns to its default on a reload.
  ServiceSettings loaded;
  for (const auto& [sectionName, section] : document.items()) {
    if (!section.is_object()) return reject("/" + sectionName, "expected an object");
    for (const auto& [key, value] : section.items()) {
      // For {"lumo": {"gameId": "7"}} this gives "/lumo/gameId", and Assign stores "7" in
      // lumoGameId.
      const std::string pointer = "/" + sectionName + "/" + key;
      const Field* field = FieldAt(pointer);
      if (!field) return reject(pointer, "unknown key");
      if (std::string reason = Assign(loaded, field->member, value); !reason.empty()) return reject(pointer, reason);
    }
  }
  // Reached only when every key was accepted, so a rejected file leaves no half-applied settings.
  current = std::move(loaded);
  return true;
}

std::string ServiceSettings::DefaultPath() { return ContentPath("settings/services.json"); }
