#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/reflect/FieldCodec.h"

class ContentCheck;

// One designer field of a component type: its name and how it is read and written.
struct FieldInfo {
  std::string name;
  std::function<bool(Component&, const nlohmann::json&, const FieldContext&, std::string& error)> read;
  std::function<nlohmann::json(const Component&, const FieldContext&)> write;
};

// The designer fields of T, listed once beside the class:
//   static void Fields(FieldList<Interactable>& f);               // in Interactable.h (reflect/Fields.h)
//   REGISTER_COMPONENT(Interactable);                              // in Interactable.cpp, and below it
//   void Interactable::Fields(FieldList<Interactable>& f) { f.Add("isAllowToDrag", &Interactable::isAllowToDrag); }
template <class T>
class FieldList {
 public:
  explicit FieldList(std::vector<FieldInfo>& out) : out_(out) {}

  template <class M, class Owner>
  FieldList& Add(const char* name, M Owner::*member) {
    static_assert(std::is_base_of_v<Owner, T>);
    out_.push_back({name,
                    [member](Component& c, const nlohmann::json& j, const FieldContext& ctx, std::string& error) {
                      return FieldCodec<M>::Read(j, static_cast<T&>(c).*member, ctx, error);
                    },
                    [member](const Component& c, const FieldContext& ctx) {
                      return FieldCodec<M>::Write(static_cast<const T&>(c).*member, ctx);
                    }});
    return *this;
  }

  // A whole number the designer may set only within [min, max], because the game computes with
  // it: f.AddInRange("sortingOrder", &Renderer::sortingOrder, -100000, 100000).
  template <class M, class Owner>
  FieldList& AddInRange(const char* name, M Owner::*member, M min, M max) {
    static_assert(std::is_base_of_v<Owner, T> && std::is_integral_v<M>);
    out_.push_back({name,
                    [member, min, max](Component& c, const nlohmann::json& j, const FieldContext& ctx,
                                       std::string& error) {
                      M value{};
                      if (!FieldCodec<M>::Read(j, value, ctx, error)) return false;
                      if (value < min || value > max) {
                        error = "expected a whole number from " + std::to_string(min) + " to " + std::to_string(max);
                        return false;
                      }
                      static_cast<T&>(c).*member = value;
                      return true;
                    },
                    [member](const Component& c, const FieldContext& ctx) {
                      return FieldCodec<M>::Write(static_cast<const T&>(c).*member, ctx);
                    }});
    return *this;
  }

  // A field kept behind a getter and a setter, so the type sees every write:
  //   f.Add("size", &BoxCollider2D::size, &BoxCollider2D::SetSize).
  template <class G, class S, class Owner>
  FieldList& Add(const char* name, G (Owner::*get)() const, void (Owner::*set)(S)) {
    static_assert(std::is_base_of_v<Owner, T>);
    using M = std::remove_cvref_t<G>;
    out_.push_back({name,
                    [get, set](Component& c, const nlohmann::json& j, const FieldContext& ctx, std::string& error) {
                      T& owner = static_cast<T&>(c);
                      M value = (owner.*get)();
                      if (!FieldCodec<M>::Read(j, value, ctx, error)) return false;
                      (owner.*set)(std::move(value));
                      return true;
                    },
                    [get](const Component& c, const FieldContext& ctx) {
                      return FieldCodec<M>::Write((static_cast<const T&>(c).*get)(), ctx);
                    }});
    return *this;
  }

  // An enum written by name: AddEnum("drawMode", &SpriteRenderer::drawMode, {{"Simple", DrawMode::Simple}, ...}).
  template <class E, class Owner>
  FieldList& AddEnum(const char* name, E Owner::*member, std::vector<std::pair<std::string, E>> names) {
    static_assert(std::is_enum_v<E>);
    out_.push_back({name,
                    [member, names](Component& c, const nlohmann::json& j, const FieldContext&, std::string& error) {
                      if (j.is_string())
                        for (auto& [n, v] : names)
                          if (n == j.get<std::string>()) {
                            static_cast<T&>(c).*member = v;
                            return true;
                          }
                      error = "expected one of";
                      for (auto& [n, v] : names) error += " \"" + n + "\"";
                      return false;
                    },
                    [member, names](const Component& c, const FieldContext&) -> nlohmann::json {
                      for (auto& [n, v] : names)
                        if (v == static_cast<const T&>(c).*member) return n;
                      return nullptr;
                    }});
    return *this;
  }

  // The fields of a base class that is itself registered.
  template <class Base>
  FieldList& Inherit() {
    static_assert(std::is_base_of_v<Base, T>);
    FieldList<Base> base(out_);
    Base::Fields(base);
    return *this;
  }

 private:
  std::vector<FieldInfo>& out_;
};

struct ComponentType {
  std::string name;
  const std::type_info* type = nullptr;  // the class, when registered through Registration
  std::function<std::unique_ptr<Component>()> create;
  std::function<bool(const Component&)> isInstance;
  std::vector<FieldInfo> fields;
  // The type's check of its designer data, when it declares one,
  //   void CheckDesign(std::vector<std::string>& problems) const;
  // which adds one sentence per problem. `playtown --validate` runs it on every component built
  // from content; the type may run it again before its first frame.
  std::function<void(const Component&, std::vector<std::string>& problems)> checkDesign;
  // The type's rule about whole scenes (platform/reflect/ContentCheck.h), or null. A subclass that
  // declares none inherits its base's, which the content check then runs once, not per type.
  void (*checkContent)(ContentCheck& check) = nullptr;
  const FieldInfo* Field(const std::string& fieldName) const;
};

// Every component type that scene files can name, by its class name.
class ComponentRegistry {
 public:
  static void Add(ComponentType type);
  static const ComponentType* Find(const std::string& name);
  // The most derived registered type of a component, or nullptr.
  static const ComponentType* TypeOf(const Component& component);
  static const std::deque<ComponentType>& All();

  template <class T>
  struct Registration {
    explicit Registration(const char* name) {
      ComponentType type;
      type.name = name;
      type.type = &typeid(T);
      type.create = [] { return std::make_unique<T>(); };
      type.isInstance = [](const Component& c) { return typeid(c) == typeid(T); };
      FieldList<T> list(type.fields);
      T::Fields(list);
      if constexpr (requires(const T& t, std::vector<std::string>& p) { t.CheckDesign(p); })
        type.checkDesign = [](const Component& c, std::vector<std::string>& p) { static_cast<const T&>(c).CheckDesign(p); };
      if constexpr (requires(ContentCheck& check) { T::CheckContent(check); }) type.checkContent = &T::CheckContent;
      ComponentRegistry::Add(std::move(type));
    }
  };
};

// Registers a component type under its class name; put it in the type's .cpp file, with the
// type's Fields right below it.
#define REGISTER_COMPONENT(Type) static const ComponentRegistry::Registration<Type> registration_##Type(#Type)
