/*
 * Builds detached objects from descriptions in three steps. Flatten lays the description trees out
 * as one list of nodes, Build creates the objects and components in that order, and a last pass
 * binds the field values. References in those values are looked up by NodeContext, which walks a
 * path step by step through an index of parent and name. Nodes point into the descriptions, so
 * these must stay unchanged during the build. Faults are collected and the work goes on.
 */
#include "platform/content/SceneBuilder.h"

#include <exception>
#include <string_view>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/reflect/FieldContext.h"

namespace {
struct Node {
  const ObjectDescription* description;
  int parent;
  GameObject* object = nullptr;
  std::vector<Component*> components;  // parallel to description->components
};

// Lists a parent before its children: A with children B and D, and B with child C, gives A 0, B 1,
// C 2, D 3 with parents -1, 0, 1, 0.
void Flatten(const ObjectDescription& o, int parent, std::vector<Node>& nodes) {
  int index = static_cast<int>(nodes.size());
  nodes.push_back({&o, parent, nullptr, {}});
  for (auto& child : o.children) Flatten(child, index, nodes);
}

// Resolves the paths of one field value among the described objects, in the value's scope.
class NodeContext final : public FieldContext {
 public:
  explicit NodeContext(const std::vector<Node>& nodes) : nodes_(nodes) {
    for (size_t i = 0; i < nodes.size(); ++i) {
      // Siblings of the same name share an entry. The first position and the count are kept, so a
      // name used twice is reported as ambiguous rather than settled by order.
      Entry& e = index_[{nodes[i].parent, nodes[i].description->name}];
      if (e.count++ == 0) e.first = static_cast<int>(i);
    }
  }
  // Must be called before a lookup: Resolve reads the scope from this value and counts ancestors
  // from this node.
  void SetValue(int node, const FieldValue& value) {
    node_ = node;
    value_ = &value;
  }

  GameObject* FindObject(const std::string& path) const override {
    int found = Resolve(path);
    return found >= 0 ? nodes_[found].object : nullptr;
  }
  std::string PathOf(const GameObject* object) const override { return object->path(); }
  std::string WhyNotFound(const std::string& path) const override {
    // Walks the path a second time, now with somewhere to put the reason.
    std::string why;
    Resolve(path, &why);
    return why;
  }

 private:
  struct Key {
    int parent;
    std::string_view name;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      return std::hash<std::string_view>()(k.name) ^ (static_cast<size_t>(k.parent) * 0x9e3779b97f4a7c15ull);
    }
  };
  struct Entry {
    int first = -1;
    int count = 0;
  };

  int Resolve(const std::string& path, std::string* why = nullptr) const {
    std::string_view rest = path;
    std::string_view walked;
    int current = -1;
    bool first = true;
    while (true) {
      size_t slash = rest.find('/');
      std::string_view step = rest.substr(0, slash);
      // Also catches an empty path, a doubled slash and a slash at the end.
      if (step.empty()) return Fail(why, "'" + path + "' is not a scene path");
      // Inside a prefab the first step is compared with the root's name in its own file, so the
      // name the instance bears plays no part. For "Car/Door" with scopeUp 2, "Car" must match
      // scopeName, the walk starts two parents up from the node, and "Door" is then looked up
      // among that object's children.
      if (first && value_->scopeUp >= 0) {
        if (step != value_->scopeName)
          return Fail(why, "'" + path + "' must start with '" + value_->scopeName + "', the prefab's root");
        current = node_;
        for (int k = 0; k < value_->scopeUp && current >= 0; ++k) current = nodes_[current].parent;
        if (current < 0) return Fail(why, "'" + path + "' has no prefab root to start from");
      } else {
        auto it = index_.find({current, step});
        int count = it == index_.end() ? 0 : it->second.count;
        std::string name(step);
        if (count == 0)
          return Fail(why, "'" + path + "' resolves to no object: " +
                               (first ? "no root object is named '" + name + "'"
                                      : "'" + std::string(walked) + "' has no child '" + name + "'"));
        if (count > 1)
          return Fail(why, "'" + path + "' is ambiguous: " + std::to_string(count) + " " +
                               (first ? "root objects are named '" + name + "'"
                                      : "objects named '" + name + "' are under '" + std::string(walked) + "'"));
        current = it->second.first;
      }
      first = false;
      // The part already resolved, for the messages: after the steps "Car" and "Door" it is
      // "Car/Door".
      walked = std::string_view(path).substr(0, walked.size() + (walked.empty() ? 0 : 1) + step.size());
      if (slash == std::string_view::npos) return current;
      rest = rest.substr(slash + 1);
    }
  }

  static int Fail(std::string* why, const std::string& reason) {
    if (why) *why = reason;
    return -1;
  }

  const std::vector<Node>& nodes_;
  std::unordered_map<Key, Entry, KeyHash> index_;
  int node_ = -1;
  const FieldValue* value_ = nullptr;
};

GameObject* CreateObject(const ObjectDescription& d, GameObject* parent,
                         std::vector<std::unique_ptr<GameObject>>& objects) {
  objects.push_back(GameObject::CreateDetached(d.name, parent));
  GameObject* o = objects.back().get();
  o->tag = d.tag;
  o->layer = d.layer;
  o->SetActive(d.active);
  o->transform.SetLocalPosition(d.position);
  o->transform.SetLocalRotation(Quaternion::Euler(d.rotation));
  o->transform.SetLocalScale(d.scale);
  return o;
}

void Fault(std::vector<std::string>& faults, const std::string& where, const std::exception* e) {
  faults.push_back(where + ": exception: " + (e ? e->what() : "unknown"));
}
}  // namespace

std::vector<std::unique_ptr<GameObject>> SceneBuilder::Build(const std::vector<ObjectDescription>& roots,
                                                             std::vector<std::string>& faults) {
  std::vector<Node> nodes;
  for (auto& root : roots) Flatten(root, -1, nodes);

  std::vector<std::unique_ptr<GameObject>> objects;
  objects.reserve(nodes.size());
  for (Node& node : nodes) {
    // The parent's index is lower than the child's, so its object is already set.
    node.object = CreateObject(*node.description, node.parent >= 0 ? nodes[node.parent].object : nullptr, objects);
    node.components.reserve(node.description->components.size());
    for (auto& c : node.description->components) {
      Component* created = nullptr;
      try {
        auto component = c.type->create();
        component->SetEnabled(c.enabled);
        created = node.object->Attach(std::move(component));
      } catch (const std::exception& e) {
        Fault(faults, node.object->path() + " (" + c.type->name + ")", &e);
      }
      // Pushed even when creation failed and it is null, because position i must match the
      // description in the binding pass.
      node.components.push_back(created);
    }
  }

  // Bound after the last object is created, so a reference may point to an object that stands
  // later in the file.
  NodeContext context(nodes);
  for (size_t n = 0; n < nodes.size(); ++n) {
    const Node& node = nodes[n];
    for (size_t i = 0; i < node.components.size(); ++i) {
      if (!node.components[i]) continue;
      for (const FieldValue& value : node.description->components[i].fields) {
        context.SetValue(static_cast<int>(n), value);
        std::string error;
        try {
          // read gives false with a reason or throws a std::exception; either way the remaining
          // fields are still bound.
          if (!value.field->read(*node.components[i], value.value, context, error))
            faults.push_back(*value.where + "." + value.field->name + ": " + error);
        } catch (const std::exception& e) {
          Fault(faults, *value.where + "." + value.field->name, &e);
        }
      }
    }
  }
  return objects;
}
