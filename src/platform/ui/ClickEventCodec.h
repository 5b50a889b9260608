#pragma once
#include "platform/reflect/FieldCodec.h"
#include "platform/ui/ClickEvent.h"

// Scene form: [{"target": "Canvas/Menu#MainMenu", "method": "OnClickPlay"}, ...]. Without
// "#Type" the first component of the object that has the operation is taken.
template <>
struct FieldCodec<ClickEvent> {
  static bool Read(const nlohmann::json& j, ClickEvent& out, const FieldContext& ctx, std::string& error);
  static nlohmann::json Write(const ClickEvent& v, const FieldContext& ctx);
};
