#pragma once

class GameObject;

// What GameObject::Instantiate does (installed by InstallEngine): copies the subtree of `original`
// (a scene object or a prefab template) into the world, at the root with the original's world
// position and rotation, or under `parent` with its local values. Every registered component is
// copied with its enabled flag and designer fields; references to objects inside the subtree
// point to the copies, references outside it keep their targets. Awake and OnEnable of the
// copies run after all fields are bound, in hierarchy order. Unregistered components are left
// out with a log line.
GameObject* CloneObject(const GameObject* original, GameObject* parent);
