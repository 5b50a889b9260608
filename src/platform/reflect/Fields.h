#pragma once

// All a component's header needs for its designer fields: the declaration
//   static void Fields(FieldList<Interactable>& f);
// The list itself goes in the .cpp beside REGISTER_COMPONENT (platform/reflect/ComponentRegistry.h),
// so headers stay free of the JSON library.
template <class T>
class FieldList;
