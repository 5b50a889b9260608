/*
 * Turns scene and prefab JSON into descriptions, gathering faults as it goes. Both kinds of file
 * end in ParseObject, which calls itself for children and LoadPrefab for a placed prefab;
 * LoadPrefab in turn parses that file with ParseObject and caches the result. An instance starts
 * as a copy of the cached root, and its own entry is then laid over it. A returned description
 * doesn't mean a clean parse: the fault list has to be looked at too. The cache, the stack of
 * prefabs being loaded and the object count are shared by these calls.
 */
#include "platform/content/SceneParser.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/LayerMask.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/reflect/ContentPaths.h"
#include "platform/reflect/ContentSettings.h"
#include "platform/reflect/FieldCodec.h"
#include "platform/reflect/JsonFile.h"

namespace {
std::string Join(const std::string& base, const char* key) { return base.empty() ? key : base + "." + key; }
std::string Item(const std::string& base, const char* key, size_t i) {
  return Join(base, key) + "[" + std::to_string(i) + "]";
}

// Levels below the object: 0 for a leaf, 2 for an object whose child has a child.
int Height(const ObjectDescription& o) {
  int h = 0;
  for (auto& c : o.children) h = std::max(h, 1 + Height(c));
  return h;
}
size_t Count(const ObjectDescription& o) {
  size_t n = 1;
  for (auto& c : o.children) n += Count(c);
  return n;
}

// Prefab names become file names, so they may not climb out of the prefab folder.
bool IsSafeFileName(const std::string& name) {
  if (name.empty() || name.front() == '.' || name.size() > 200) return false;
  return std::none_of(name.begin(), name.end(),
                      [](char c) { return c == '/' || c == '\\' || static_cast<unsigned char>(c) < 0x20; });
}

// Null only when the key is absent. A key holding JSON null gives a pointer, so it is reported as
// a wrong kind and not taken for a missing key.
nlohmann::json* Member(nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

const char* const kObjectKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale",
                                   "components", "children", "prefab"};
}  // namespace

void SceneParser::Fault(const Scope& scope, const std::string& path, const std::string& reason) {
  faults_.push_back(scope.file + ": " + (path.empty() ? "" : path + ": ") + reason);
}

std::shared_ptr<SceneDescription> SceneParser::ParseScene(nlohmann::json& j, const std::string& file) {
  Scope scope{file, true, ""};
  auto scene = std::make_shared<SceneDescription>();
  if (!j.is_object()) {
    Fault(scope, "", "expected a scene object {\"name\": ..., \"objects\": [...]}, found " + fieldcodec::Kind(j));
    return scene;
  }
  for (auto& [key, value] : j.items())
    if (key != "name" && key != "objects") Fault(scope, key, "unknown key");
  const nlohmann::json* name = Member(j, "name");
  if (!name || !name->is_string()) Fault(scope, "name", "expected the scene's name as a string");
  else scene->name = name->get<std::string>();
  nlohmann::json* objects = Member(j, "objects");
  if (!objects || !objects->is_array()) {
    Fault(scope, "objects", "expected a list of objects");
    return scene;
  }
  scene->objects.reserve(objects->size());
  for (size_t i = 0; i < objects->size(); ++i) {
    ObjectDescription o;
    // A refused entry is left out, but `i` still counts it, so later faults name the index the
    // file shows.
    if (ParseObject((*objects)[i], Item("", "objects", i), scope, 0, 0, o)) scene->objects.push_back(std::move(o));
  }
  return scene;
}

std::shared_ptr<SceneDescription> SceneParser::ParseSceneText(const std::string& text, const std::string& file,
                                                              std::string& error) {
  // Entry faults are listed after the scene's own, as ParseScene lists them.
  struct Entries final : JsonFile::ListReader {
    SceneParser& parser;
    Scope scope;
    size_t faultsBefore;
    std::vector<ObjectDescription> objects;
    Entries(SceneParser& p, const std::string& f) : parser(p), scope{f, true, ""}, faultsBefore(p.faults_.size()) {}
    // Starts the list afresh, dropping whatever an earlier start had gathered. The cache has to go
    // as well: LoadPrefab returns a cached prefab without reading it again, so the faults just
    // removed would never be listed a second time.
    void Begin() override {
      objects.clear();
      parser.faults_.resize(faultsBefore);
      parser.objects_ = 0;
      parser.tooMany_ = false;
      parser.prefabs_.clear();  // their faults went with the list's
      index = 0;
    }
    void Entry(nlohmann::json& entry) override {
      ObjectDescription o;
      if (parser.ParseObject(entry, Item("", "objects", index++), scope, 0, 0, o)) objects.push_back(std::move(o));
    }
    size_t index = 0;
  };
  Entries entries(*this, file);
  nlohmann::json j;
  // Text that fails to parse is reported through `error` alone, so faults from entries already
  // read are taken back.
  if (!JsonFile::ParseList(text, "objects", entries, j, error)) {
    faults_.resize(entries.faultsBefore);
    return nullptr;
  }
  size_t sceneFaults = faults_.size();
  auto scene = ParseScene(j, file);
  // Moves the scene's own faults ahead of the entries'. With 2 faults from before, 3 from entries
  // and 1 from the scene, the range from index 2 is turned about index 5: the scene's fault lands
  // at 2 and the entries' at 3 to 5.
  std::rotate(faults_.begin() + static_cast<std::ptrdiff_t>(entries.faultsBefore),
              faults_.begin() + static_cast<std::ptrdiff_t>(sceneFaults), faults_.end());
  scene->objects = std::move(entries.objects);
  return scene;
}

std::shared_ptr<SceneDescription> SceneParser::ParsePrefab(const std::string& name) {
  const Prefab* prefab = LoadPrefab(name, "", 0);
  // The root is also null when the file was read but its top entry was refused. Lesser faults
  // still give a scene.
  if (!prefab || !prefab->root) return nullptr;
  auto scene = std::make_shared<SceneDescription>();
  scene->name = name;
  scene->objects.push_back(*prefab->root);
  return scene;
}

// Null means the name was refused, closes a cycle or is nested too deep. An unreadable file gives
// an entry with a null root instead, so callers test both.
const SceneParser::Prefab* SceneParser::LoadPrefab(const std::string& name, const std::string& where, int depth) {
  if (!IsSafeFileName(name)) {
    faults_.push_back(where + "'" + name + "' is not a prefab name");
    return nullptr;
  }
  // This has to come before the cache lookup: a prefab still being parsed is already in the cache
  // with a null root, and would be returned with no word of the cycle. If Ball places Net and Net
  // places Ball, the message ends "Ball -> Net -> Ball".
  if (std::find(loading_.begin(), loading_.end(), name) != loading_.end()) {
    std::string chain;
    for (auto it = std::find(loading_.begin(), loading_.end(), name); it != loading_.end(); ++it) chain += *it + " -> ";
    faults_.push_back(where + "prefab cycle: " + chain + name);
    return nullptr;
  }
  if (auto it = prefabs_.find(name); it != prefabs_.end()) return &it->second;
  // Checked before descending: each file read within another costs stack.
  if (loading_.size() >= kMaxPrefabNesting) {
    faults_.push_back(where + "prefabs placed within one another more than " + std::to_string(kMaxPrefabNesting) +
                      " files deep");
    return nullptr;
  }

  Scope scope{ContentPath("prefabs/" + name + ".json"), false, ""};
  // The entry is made before the file is read, so a failure is remembered too and its fault is
  // listed once. The reference stays valid while nested prefabs are added, since std::map doesn't
  // move its elements.
  Prefab& prefab = prefabs_[name];
  nlohmann::json j;
  std::string error;
  if (!JsonFile::Read(scope.file, j, error)) {
    faults_.push_back(where + "prefab '" + name + "': " + scope.file + " " + error);
    return &prefab;
  }
  loading_.push_back(name);
  // Parsing adds the prefab's objects to the running count, which is then put back. With 100
  // objects so far and a prefab of 5, the count goes to 105, returns to 100, and each placement
  // adds 5.
  size_t countBefore = objects_;
  auto root = std::make_shared<ObjectDescription>();
  bool ok = ParseObject(j, "", scope, 0, depth, *root);
  loading_.pop_back();
  objects_ = countBefore;  // counted again where it is placed
  if (!ok) return &prefab;
  prefab.height = Height(*root);
  prefab.count = Count(*root);
  prefab.root = std::move(root);
  return &prefab;
}

// False means the entry is to be dropped; true can still come with faults. `depthInFile` starts at
// 0 in each file, while `depth` runs on across files: the root of a prefab placed at depth 3 has
// depthInFile 0 and depth 3.
bool SceneParser::ParseObject(nlohmann::json& j, const std::string& path, Scope& scope, int depthInFile, int depth,
                              ObjectDescription& out) {
  if (!j.is_object()) {
    Fault(scope, path, "expected an object entry, found " + fieldcodec::Kind(j));
    return false;
  }
  // Roots are at depth 0, so depth 64 is the last one accepted.
  if (depth > kMaxHierarchyDepth) {
    Fault(scope, path, "objects nested deeper than " + std::to_string(kMaxHierarchyDepth) + " levels");
    return false;
  }
  for (auto& [key, value] : j.items())
    if (std::find(std::begin(kObjectKeys), std::end(kObjectKeys), key) == std::end(kObjectKeys))
      Fault(scope, Join(path, key.c_str()), "unknown key");

  const nlohmann::json* prefabName = Member(j, "prefab");
  const Prefab* prefab = nullptr;
  if (prefabName) {
    if (!prefabName->is_string()) {
      Fault(scope, Join(path, "prefab"), "expected a prefab name, found " + fieldcodec::Kind(*prefabName));
      return false;
    }
    prefab = LoadPrefab(prefabName->get<std::string>(), scope.file + ": " + Join(path, "prefab") + ": ", depth);
    // LoadPrefab has listed the reason, now or when the prefab was first placed.
    if (!prefab || !prefab->root) return false;
    // A cached prefab was checked only against the depth of its first placement. One of height 5
    // that fitted at depth 2 is refused at depth 60, as 65 is over the limit.
    if (depth + prefab->height > kMaxHierarchyDepth) {
      Fault(scope, path, "objects nested deeper than " + std::to_string(kMaxHierarchyDepth) + " levels");
      return false;
    }
  }
  objects_ += prefab ? prefab->count : 1;
  if (objects_ > kMaxObjects) {
    // Later objects over the cap are refused silently, so one huge file doesn't repeat this fault
    // for each of them.
    if (!tooMany_) Fault(scope, path, "more than " + std::to_string(kMaxObjects) + " objects");
    tooMany_ = true;
    return false;
  }
  // A copy, so that the name, overrides and children added below leave the cached root as it is
  // for other placements.
  if (prefab) out = *prefab->root;

  if (const nlohmann::json* name = Member(j, "name")) {
    if (!name->is_string()) Fault(scope, Join(path, "name"), "expected a string, found " + fieldcodec::Kind(*name));
    else if (name->get_ref<const std::string&>().find_first_of("/#") != std::string::npos)
      Fault(scope, Join(path, "name"), "a name may not hold '/' or '#', which scene paths use");
    else out.name = name->get<std::string>();
  } else if (!prefab) {
    Fault(scope, path, "missing name");
  }
  // Must be set before the components are parsed, because AddFields copies it into each field
  // value. Deeper objects don't change it, and in a scene file it stays empty.
  if (depthInFile == 0 && !scope.scene) scope.rootName = out.name;
  ParseProperties(j, path, scope, out);

  if (nlohmann::json* components = Member(j, "components")) {
    if (!components->is_array()) {
      Fault(scope, Join(path, "components"), "expected a list of components, found " + fieldcodec::Kind(*components));
    } else {
      out.components.reserve(out.components.size() + components->size());
      for (size_t i = 0; i < components->size(); ++i) {
        std::string at = Item(path, "components", i);
        if (prefab) {
          // An instance's entries only alter components the prefab's root already has; they don't
          // add new ones.
          ApplyOverride((*components)[i], at, scope, depthInFile, out);
          continue;
        }
        ComponentDescription c;
        if (ParseComponent((*components)[i], at, scope, depthInFile, c)) out.components.push_back(std::move(c));
      }
    }
  }
  if (nlohmann::json* children = Member(j, "children")) {
    if (!children->is_array()) {
      Fault(scope, Join(path, "children"), "expected a list of objects, found " + fieldcodec::Kind(*children));
    } else {
      // An instance already holds the prefab's children here, and its own are appended after them.
      out.children.reserve(out.children.size() + children->size());
      for (size_t i = 0; i < children->size(); ++i) {
        ObjectDescription child;
        if (ParseObject((*children)[i], Item(path, "children", i), scope, depthInFile + 1, depth + 1, child))
          out.children.push_back(std::move(child));
      }
    }
  }
  return true;
}

// A key that is absent or faulty leaves `out` as it was, so an instance keeps the prefab's value
// and a new object its default.
void SceneParser::ParseProperties(nlohmann::json& j, const std::string& path, const Scope& scope,
                                  ObjectDescription& out) {
  if (const nlohmann::json* tag = Member(j, "tag")) {
    if (!tag->is_string()) Fault(scope, Join(path, "tag"), "expected a tag name, found " + fieldcodec::Kind(*tag));
    else if (!ContentSettings::IsTag(tag->get_ref<const std::string&>()))
      Fault(scope, Join(path, "tag"), "unknown tag '" + tag->get<std::string>() + "'");
    else out.tag = tag->get<std::string>();
  }
  if (const nlohmann::json* layer = Member(j, "layer")) {
    int index = layer->is_string() ? LayerMask::NameToLayer(layer->get<std::string>()) : -1;
    if (!layer->is_string())
      Fault(scope, Join(path, "layer"), "expected a layer name, found " + fieldcodec::Kind(*layer));
    else if (index < 0) Fault(scope, Join(path, "layer"), "unknown layer '" + layer->get<std::string>() + "'");
    else out.layer = index;
  }
  if (const nlohmann::json* active = Member(j, "active")) {
    if (!active->is_boolean())
      Fault(scope, Join(path, "active"), "expected true or false, found " + fieldcodec::Kind(*active));
    else out.active = active->get<bool>();
  }
  struct VectorKey {
    const char* key;
    Vector3* target;
    size_t required;
    float limit;
  };
  for (auto [key, target, required, limit] :
       {VectorKey{"position", &out.position, 2, kMaxPosition}, VectorKey{"rotation", &out.rotation, 3, kMaxRotation},
        VectorKey{"scale", &out.scale, 2, kMaxScale}}) {
    const nlohmann::json* value = Member(j, key);
    if (!value) continue;
    // Starts from the current values, because position and scale require only two numbers: an
    // omitted z has the target's own to fall back on.
    float v[3] = {target->x, target->y, target->z};
    std::string error;
    if (!fieldcodec::ReadFloats(*value, v, 3, required, error)) {
      Fault(scope, Join(path, key), error);
    } else if (std::any_of(v, v + 3, [limit](float x) { return std::abs(x) > limit; })) {
      // The limits are whole numbers, and the cast makes the message read 3600 and not
      // 3600.000000. The limit itself is accepted.
      std::string bound = std::to_string(static_cast<int>(limit));
      Fault(scope, Join(path, key), "expected numbers from -" + bound + " to " + bound);
    } else {
      *target = {v[0], v[1], v[2]};
    }
  }
}

// Fails only when the type can't be settled, since fields mean nothing without it. Faulty fields
// are listed and the component is kept.
bool SceneParser::ParseComponent(nlohmann::json& j, const std::string& path, const Scope& scope, int depthInFile,
                                 ComponentDescription& out) {
  if (!j.is_object()) {
    Fault(scope, path, "expected a component {\"type\": ...}, found " + fieldcodec::Kind(j));
    return false;
  }
  const nlohmann::json* type = Member(j, "type");
  if (!type || !type->is_string()) {
    Fault(scope, Join(path, "type"), "expected the component's type name");
    return false;
  }
  out.type = ComponentRegistry::Find(type->get_ref<const std::string&>());
  if (!out.type) {
    Fault(scope, Join(path, "type"), "unknown component type '" + type->get<std::string>() + "'");
    return false;
  }
  AddFields(j, path, scope, depthInFile, out);
  return true;
}

void SceneParser::ApplyOverride(nlohmann::json& j, const std::string& path, const Scope& scope, int depthInFile,
                                ObjectDescription& instance) {
  const nlohmann::json* type = j.is_object() ? Member(j, "type") : nullptr;
  if (!type || !type->is_string()) {
    Fault(scope, path, "expected an override {\"type\": ..., fields}");
    return;
  }
  const std::string& typeName = type->get_ref<const std::string&>();
  // The first component of that type takes the override.
  auto it = std::find_if(instance.components.begin(), instance.components.end(),
                         [&](const ComponentDescription& c) { return c.type->name == typeName; });
  if (it == instance.components.end()) {
    Fault(scope, Join(path, "type"), "the prefab's root has no " + typeName + " to override");
    return;
  }
  AddFields(j, path, scope, depthInFile, *it);
}

void SceneParser::AddFields(nlohmann::json& j, const std::string& path, const Scope& scope, int depthInFile,
                            ComponentDescription& out) {
  // One string shared by all of the component's fields, as each carries the place it came from.
  auto where = std::make_shared<const std::string>(scope.file + ": " + path);
  out.fields.reserve(out.fields.size() + j.size());
  for (auto& [key, value] : j.items()) {
    if (key == "type") continue;
    if (key == "enabled") {
      if (!value.is_boolean())
        Fault(scope, Join(path, key.c_str()), "expected true or false, found " + fieldcodec::Kind(value));
      else out.enabled = value.get<bool>();
      continue;
    }
    const FieldInfo* field = out.type->Field(key);
    if (!field) {
      Fault(scope, Join(path, key.c_str()), "unknown field of " + out.type->name);
      continue;
    }
    // A depth of -1 marks a value from a scene file; in a prefab file it is the number of levels
    // below that file's root.
    FieldValue v{field, std::move(value), where, scope.scene ? -1 : depthInFile, scope.rootName};
    auto existing = std::find_if(out.fields.begin(), out.fields.end(), [&](auto& f) { return f.field == field; });
    // An override replaces the whole record and not just the value, so its place, depth and root
    // name are those of the file that wrote it. The field keeps its position in the list.
    if (existing != out.fields.end()) *existing = std::move(v);
    else out.fields.push_back(std::move(v));
  }
}
