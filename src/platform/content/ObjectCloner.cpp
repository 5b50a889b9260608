/*
 * Copies a subtree in two passes within one World batch. The first creates the objects and
 * components in hierarchy order; the second carries field values over by writing them from the
 * original and reading them into the copy. Both halves of that exchange use one CopyContext, whose
 * path strings turn a reference inside the subtree into one to the matching copy. The list of
 * copies links the passes: its positions are the numbers in those paths.
 */
#include "platform/content/ObjectCloner.h"

#include <exception>
#include <unordered_map>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/reflect/ComponentRegistry.h"
#include "platform/reflect/FieldContext.h"

namespace {
struct Copy {
  const GameObject* original;
  // Position of the parent in the list of copies, -1 for the top object.
  int parent;
  GameObject* object = nullptr;
};

void Collect(const GameObject* o, int parent, std::vector<Copy>& out) {
  // Leaves out the whole subtree below an object that is being destroyed.
  if (o->isDestroying()) return;
  int index = static_cast<int>(out.size());
  out.push_back({o, parent});
  for (Transform* child : o->transform.children()) Collect(child->gameObject(), index, out);
}

// Paths written while copying: "~N" is the N-th object of the copied subtree (hierarchy order),
// "@I:G" an object outside it by its id, so neither depends on names being unique.
class CopyContext final : public FieldContext {
 public:
  explicit CopyContext(const std::vector<Copy>& copies) : copies_(copies) {
    for (size_t i = 0; i < copies.size(); ++i) index_[copies[i].original] = static_cast<int>(i);
  }
  // In a subtree of Car, Door and Handle, Door is written as "~1"; an outside object with index 7
  // and generation 3 is written as "@7:3".
  std::string PathOf(const GameObject* object) const override {
    auto it = index_.find(object);
    bool inside = it != index_.end();
    std::string path(1, inside ? '~' : '@');  // appended piecewise: GCC 12 misreports "~" + ... at -O3
    if (inside) {
      path += std::to_string(it->second);
    } else {
      path += std::to_string(object->id().index);
      path += ':';
      path += std::to_string(object->id().generation);
    }
    return path;
  }
  GameObject* FindObject(const std::string& path) const override {
    try {
      if (path.size() > 1 && path[0] == '~') {
        // stoul throws on text that isn't a number; the handler below turns that into null, the
        // same answer as for an index past the end.
        size_t i = std::stoul(path.substr(1));
        return i < copies_.size() ? copies_[i].object : nullptr;
      }
      if (path.size() > 1 && path[0] == '@') {
        size_t colon = path.find(':');
        ObjectId id{static_cast<uint32_t>(std::stoul(path.substr(1, colon - 1))),
                    static_cast<uint32_t>(std::stoul(path.substr(colon + 1)))};
        return dynamic_cast<GameObject*>(Object::Find(id));
      }
    } catch (const std::exception&) {
    }
    return nullptr;
  }

 private:
  const std::vector<Copy>& copies_;
  std::unordered_map<const GameObject*, int> index_;
};

struct ComponentPair {
  const Component* original;
  Component* copy;
  const ComponentType* type;
};

void CopyObject(Copy& c, GameObject* parent, bool isRoot) {
  const GameObject* o = c.original;
  GameObject* copy = GameObject::Create(o->name, parent);
  copy->tag = o->tag;
  copy->layer = o->layer;
  copy->SetActive(o->activeSelf());
  // Without a parent the local values act as world values. An original at local x 1 under an
  // unscaled, unrotated parent at x 5 gives a copy at x 6. The scale stays local either way.
  if (isRoot && !parent) {
    copy->transform.SetLocalPosition(o->transform.position());
    copy->transform.SetLocalRotation(o->transform.rotation());
  } else {
    copy->transform.SetLocalPosition(o->transform.localPosition());
    copy->transform.SetLocalRotation(o->transform.localRotation());
  }
  copy->transform.SetLocalScale(o->transform.localScale());
  c.object = copy;
}
}  // namespace

GameObject* CloneObject(const GameObject* original, GameObject* parent) {
  if (parent && parent->isDetached()) {
    Debug::Log("Instantiate: the parent of a copy must be in the scene");
    return nullptr;
  }
  std::vector<Copy> copies;
  Collect(original, -1, copies);
  if (copies.empty()) {
    Debug::Log("Instantiate: the template is being destroyed");
    return nullptr;
  }

  // Both early returns lie before this line, so they leave no batch open.
  World::BeginBatch();
  std::vector<ComponentPair> pairs;
  for (size_t i = 0; i < copies.size(); ++i) {
    Copy& c = copies[i];
    // Parents precede children in the list, so the parent's copy exists by now.
    CopyObject(c, c.parent >= 0 ? copies[c.parent].object : parent, i == 0);
    for (auto& component : c.original->components()) {
      if (component->isDestroying()) continue;
      const ComponentType* type = ComponentRegistry::TypeOf(*component);
      if (!type) {
        Debug::Log("Instantiate: " + c.original->path() + " has a " + component->TypeName() +
                   ", which is not registered; it is not copied");
        continue;
      }
      auto fresh = type->create();
      fresh->SetEnabled(component->enabled());
      pairs.push_back({component.get(), c.object->Attach(std::move(fresh)), type});
    }
  }

  CopyContext context(copies);
  // Starts only after the last object and component exist, since a field may refer to one that
  // comes later in the hierarchy. A field that fails is logged and the others still get their
  // values.
  for (auto& [from, to, type] : pairs)
    for (const FieldInfo& field : type->fields) {
      std::string error;
      try {
        if (!field.read(*to, field.write(*from, context), context, error))
          Debug::Log("Instantiate: " + to->gameObject()->path() + " (" + type->name + ")." + field.name + ": " + error);
      } catch (const std::exception& e) {
        Debug::Log("Instantiate: " + to->gameObject()->path() + " (" + type->name + ")." + field.name +
                   ": exception: " + e.what());
      }
    }
  World::EndBatch();
  return copies.front().object;
}
