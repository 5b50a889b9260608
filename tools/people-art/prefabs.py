"""Writes the six characters' prefabs (content/prefabs/<Name>.json) and their clips
(content/anim/people/<name>/Rest, Sit and ArmUp) from the rig: the body pieces at their joints
with the sorting offsets of the README, each outfit's overlays as children of the pieces they
cover, the hand areas with their holding points, and poses that breathe and blink. Also the
dog's clips (content/anim/people/dog/Idle and Wag) and the balloon's (people/balloon/Sway).

    python3 tools/people-art/gen.py        # first: the rig data in build/people-art/rig.json
    python3 tools/people-art/prefabs.py
"""
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from body import Geo
from chars import CHARS
from rig import nodes, poses, ORDER, u

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
RIG = json.load(open(os.path.join(REPO, "build", "people-art", "rig.json")))
PREFABS = os.path.join(REPO, "content", "prefabs")
ANIM = os.path.join(REPO, "content", "anim", "people")

BASE = 10                 # the lowest order of a character standing in the bar
LAYER = "Character_Layer"
STEP = 0.05               # seconds between sampled keys
HELD = 0.55               # the holding point's scale
LEAN = 22                 # degrees a held thing leans outwards
BREATH = 0.02             # how far the chest rises, units
# each person breathes at a pace of their own, so the six never move in step
LOOP = {"pip": 3.2, "mia": 3.8, "kofi": 4.2, "priya": 4.6, "sam": 4.4, "nana": 5.0}
BLINKS = {"pip": [1.9], "mia": [2.3], "kofi": [1.4], "priya": [2.9], "sam": [2.1], "nana": [2.6, 2.95]}

# body piece object -> (parent object, the piece its depth follows, offset); legs and the seated
# legs follow the torso (they come and go with the poses), the forearm its upper arm
FOLLOW = {"LeftLeg": ("Torso", -2), "RightLeg": ("Torso", -2), "SitLegs": ("Torso", 2),
          "LeftArm_3": ("LeftArm_2", -2), "RightArm_3": ("RightArm_2", -2)}
# overlay file -> (its object's name, the piece it follows, offset)
OVERLAYS = {"top": ("Top", "Torso", 1), "bottom_sit": ("Bottom sit", "Torso", 3),
            "bottom_l": ("Bottom", "Torso", -1), "bottom_r": ("Bottom", "Torso", -1),
            "sleeve_l": ("Sleeve", "LeftArm_2", 1), "sleeve_r": ("Sleeve", "RightArm_2", 1),
            "cuff_l": ("Cuff", "LeftArm_2", -1), "cuff_r": ("Cuff", "RightArm_2", -1)}
SLOT_OF = {"top": "torso", "bottom_sit": "legs_sit", "bottom_l": "leg_l", "bottom_r": "leg_r",
           "sleeve_l": "upper_arm_l", "sleeve_r": "upper_arm_r", "cuff_l": "forearm_l", "cuff_r": "forearm_r"}


def r4(v):
    return round(v + 0.0, 4)


def piece_order(slot):
    base = slot[:-2] if slot[-2:] in ("_l", "_r") else slot
    return BASE + ORDER[base]


class Prefab:
    def __init__(self, g):
        self.g = g
        self.name = g.name.capitalize()
        self.nodes = nodes(g)
        self.paths = {}
        for node in self.nodes:
            self.paths[node] = self.path_of(node)

    def path_of(self, node):
        parent = self.nodes[node][0]
        return node if parent is None else self.path_of(parent) + "/" + node

    def ref(self, node):
        return f"{self.name}/{self.paths[node]}"

    def mesh(self, sprite, order, follow=None):
        comps = [{"type": "SkinnedSpriteMesh", "sprite": sprite, "sortingLayerName": LAYER, "sortingOrder": order}]
        if follow:
            leader, offset = follow
            comps.append({"type": "SortingFollower", "leader": f"{self.ref(leader)}#SkinnedSpriteMesh",
                          "orderOffset": offset})
        return comps

    def overlays_of(self, slot):
        """(outfit number, overlay file) of every outfit that covers this slot."""
        out = []
        for key, info in RIG[self.g.name]["files"].items():
            if "/" in key and info["slot"] == slot:
                outfit, piece = key.split("/")
                out.append((int(outfit[len("outfit"):]), piece))
        return sorted(out)

    def build(self):
        g, name = self.g, self.name
        pieces_of = {0: [], 1: [], 2: []}

        def node_object(node):
            parent, slot, pos = self.nodes[node]
            o = {"name": node}
            if pos != (0, 0):
                o["position"] = [r4(pos[0]), r4(pos[1]), 0]
            if node == "SitLegs":
                o["active"] = False
            if slot:
                follow = FOLLOW.get(node)
                o["components"] = self.mesh(f"people/{g.name}/{slot}", piece_order(slot), follow)
            children = []
            if node in ("LeftHand", "RightHand"):
                arm = node.replace("Hand", "Arm_2")
                me = f"{self.ref(node)}"
                o["components"] = [
                    {"type": "BoxCollider2D", "size": [0.5, 0.5]},
                    {"type": "PlacingObjectData", "arrayOfPoints": [me + "/Point"], "objectForReference_SMI": me},
                    # an invisible piece one above the upper arm: held things are drawn one above that
                    {"type": "SkinnedSpriteMesh", "sortingLayerName": LAYER, "sortingOrder": BASE + ORDER["upper_arm"] + 1},
                    {"type": "SortingFollower", "leader": f"{self.ref(arm)}#SkinnedSpriteMesh", "orderOffset": 1}]
                # things held look their size in a hand, not the size they are drawn to be picked up
                children.append({"name": "Point", "scale": [HELD, HELD, 1]})
            for child, (p, _, _) in self.nodes.items():
                if p == node:
                    children.append(node_object(child))
            if slot:
                for k, piece in self.overlays_of(slot):
                    title, leader, offset = OVERLAYS[piece]
                    overlay = {"name": f"{title} {k}", "active": False,
                               "components": self.mesh(f"people/{g.name}/outfit{k}/{piece}", piece_order(slot) + 1,
                                                       (leader, offset))}
                    children.append(overlay)
                    pieces_of[k].append(f"{self.ref(node)}/{title} {k}")
            if children:
                o["children"] = children
            return o

        meshes = node_object("SpriteMeshes")
        w, h = self.collider()
        clips = [f"people/{g.name}/{state}" for state in ("Rest", "Sit", "ArmUp")]
        return {
            "name": name, "tag": "Character", "layer": "InteractableObject",
            "components": [
                {"type": "BoxCollider2D", "size": [w, h], "offset": [0, r4(h / 2)]},
                {"type": "Animator", "clips": clips},
                {"type": "CharacterManager", "tappingSound": "person_pickup",
                 "arrayOfObjectPlacedSounds": ["person_place"], "AutoGetParts": True,
                 "arrayOfDress": [f"{name}/Outfit {k}" for k in range(3)]}],
            "children": [meshes] + [
                {"name": f"Outfit {k}", **({} if k == 0 else {"active": False}),
                 "components": [{"type": "Outfit", "pieces": pieces_of[k]}]} for k in range(3)]}

    def height(self):
        fr = RIG[self.g.name]["frames"]
        return (self.g.neckY - 3 - fr["head"][1]) / 100

    def collider(self):
        fr = RIG[self.g.name]["frames"]
        return max(0.8, r4(fr["torso"][2] / 100 + 0.1)), r4(self.height())


# ------------------------------------------------------------------------------------ clips

def ease(a, b, t):
    s = t * t * (3 - 2 * t)
    return a + (b - a) * s


def through(points, t):
    """The value at t of a path through (time, value) points, eased between each pair."""
    if t <= points[0][0]:
        return points[0][1]
    for (t0, v0), (t1, v1) in zip(points, points[1:]):
        if t <= t1:
            return ease(v0, v1, (t - t0) / (t1 - t0)) if t1 > t0 else v1
    return points[-1][1]


def times(length):
    n = int(round(length / STEP))
    return [r4(i * length / n) for i in range(n + 1)]


def breath(length, t):
    return BREATH * (1 - math.cos(2 * math.pi * t / length)) / 2


# how far a dropped key may lie from the line between the keys kept around it: a twentieth of a
# pixel, a twentieth of a degree; the game interpolates linearly between keys, so the motion stays
# as drawn while a clip holds a few keys a second rather than twenty
TOLERANCE = {"localPosition": 0.0005, "localRotation": 0.05}


def between(a, b, f):
    if isinstance(a, list):
        return [x + (y - x) * f for x, y in zip(a, b)]
    return a + (b - a) * f


def near(a, b, tolerance):
    if isinstance(a, list):
        return all(abs(x - y) <= tolerance for x, y in zip(a, b))
    return abs(a - b) <= tolerance


def reduced(keys, tolerance):
    """The fewest keys, first and last kept, whose lines pass within `tolerance` of every key."""
    kept = [keys[0]]
    start = 0
    while start < len(keys) - 1:
        end = start + 1
        while end + 1 < len(keys):
            (t0, v0), (t1, v1) = keys[start], keys[end + 1]
            if not all(near(v, between(v0, v1, (t - t0) / (t1 - t0)), tolerance) for t, v in keys[start + 1:end + 1]):
                break
            end += 1
        kept.append(keys[end])
        start = end
    return kept


def track(path, prop, keys):
    if prop in TOLERANCE and len(keys) > 2:
        keys = reduced(keys, TOLERANCE[prop])
    return {"path": path, "property": prop, "keys": [{"time": t, "value": v} for t, v in keys]}


class Clips:
    def __init__(self, p):
        self.p = p
        self.g = p.g
        self.paths = p.paths
        self.rest_pos = {node: pos for node, (_, _, pos) in p.nodes.items()}

    def pose(self, pose_name, length, arm_angles, extra_events=(), head=None, loop=True):
        """A clip of the named pose (rest or sit), breathing, blinking and swaying a little;
        `arm_angles(t)` gives the four arm joints' angles."""
        over, seated = poses(self.g)[pose_name]
        ts = times(length)
        pos = dict(self.rest_pos)
        for node, (p, _) in over.items():
            if p:
                pos[node] = p
        tracks = []
        # the chest and the shoulders rise together as the person breathes
        for node in ("Torso", "LeftArm_2", "RightArm_2"):
            x, y = pos[node]
            tracks.append(track(self.paths[node], "localPosition",
                                [(t, [r4(x), r4(y + breath(length, t)), 0]) for t in ts]))
        for node in ("LeftLeg", "RightLeg", "SitLegs"):
            x, y = pos[node]
            tracks.append(track(self.paths[node], "localPosition", [(0, [r4(x), r4(y), 0])]))
            tracks.append(track(self.paths[node], "localRotation", [(0, 0)]))
        tracks.append(track(self.paths["SitLegs"], "active", [(0, seated)]))
        for node in ("LeftLeg", "RightLeg"):
            tracks.append(track(self.paths[node], "active", [(0, not seated)]))
        angles = {t: arm_angles(t) for t in ts}
        for i, node in enumerate(("LeftArm_2", "LeftArm_3", "RightArm_2", "RightArm_3")):
            tracks.append(track(self.paths[node], "localRotation", [(t, r4(angles[t][i])) for t in ts]))
        # held things lean a little away from the body however the arm turns, so a balloon
        # floats beside the head rather than in front of the face
        for hand, (upper, fore), lean in (("LeftHand", (0, 1), LEAN), ("RightHand", (2, 3), -LEAN)):
            tracks.append(track(self.paths[hand] + "/Point", "localRotation",
                                [(t, r4(lean - (angles[t][upper] + angles[t][fore]))) for t in ts]))
        head = head or (lambda t: 1.5 * math.sin(2 * math.pi * t / length))
        tracks.append(track(self.paths["Head"], "localRotation", [(t, r4(head(t))) for t in ts]))
        blink = [(0, f"people/{self.g.name}/head")]
        for b in BLINKS[self.g.name]:
            at = b * length / LOOP[self.g.name]
            blink += [(r4(at), f"people/{self.g.name}/head_blink"), (r4(at + 0.12), f"people/{self.g.name}/head")]
        tracks.append(track(self.paths["Head"], "sprite", blink))
        return {"length": length, "loop": loop, "tracks": tracks, "events": list(extra_events)}

    def rest(self):
        L = LOOP[self.g.name]
        sway = lambda t: 1.2 * math.sin(2 * math.pi * t / L + 0.6)
        return self.pose("rest", L, lambda t: (-7 - sway(t), 5, 7 + sway(t), -5),
                         [{"time": 0, "function": "ResetMyAnimatorEventValues"}])

    def sit(self):
        L = LOOP[self.g.name]
        sway = lambda t: 1.0 * math.sin(2 * math.pi * t / L + 0.6)
        return self.pose("sit", L, lambda t: (-12 - sway(t), 10, 12 + sway(t), -10))

    def arm_up(self):
        """The right arm raised out and up and a wave of the hand, in front of the body, then
        lowered again, and back to resting."""
        L = 3.2
        upper = [(0, 7), (0.5, 150), (2.6, 150), (3.1, 7)]
        fore = [(0, -5), (0.5, 20), (0.8, 38), (1.1, 6), (1.4, 38), (1.7, 6), (2.0, 38), (2.3, 6), (2.6, 20),
                (3.1, -5)]
        head = [(0, 0), (0.5, -4), (2.6, -4), (3.1, 0)]
        clip = self.pose("rest", L, lambda t: (-7, 5, through(upper, t), through(fore, t)),
                         [{"time": 0, "function": "ChangeRightHandSorting", "int": 1},
                          {"time": L, "function": "ResetMyAnimatorEventValues"},
                          {"time": L, "function": "Play", "string": "Rest"}],
                         head=lambda t: through(head, t), loop=False)
        return clip


def dog_idle():
    """A wag of the tail, a slow tilt of the head, then eight seconds sitting still, as dogs do:
    the street then looks the same from one frame to the next and nothing is drawn again."""
    L = 12.0
    ts = times(L)
    wag = lambda t: 17.5 * math.sin(2 * math.pi * t / 0.4) * (1 if t < 1.2 else 0) - 2.5
    tilt = lambda t: 6 * math.sin(2 * math.pi * (t - 1.4) / 2.4) if 1.4 <= t <= 3.8 else 0
    return {"length": L, "loop": True, "tracks": [
        track("Tail", "localRotation", [(t, r4(wag(t))) for t in ts]),
        track("Head", "localRotation", [(t, r4(tilt(t))) for t in ts])]}


def dog_wag():
    """Tapped, the dog wags hard with its head up, then goes back to its idle."""
    L = 1.2
    ts = times(L)
    return {"length": L, "loop": False, "tracks": [
        track("Tail", "localRotation", [(t, r4(20 * math.sin(2 * math.pi * t / 0.24) - 2.5)) for t in ts]),
        track("Head", "localRotation", [(t, r4(10 * math.sin(math.pi * t / L))) for t in ts])],
        "events": [{"time": L, "function": "Play", "string": "Idle"}]}


def balloon_sway():
    """The balloon rocks gently about its knot and settles, and hangs still with the dog."""
    L = 12.0
    sway = lambda t: 4 * math.sin(2 * math.pi * t / 4.0) if t <= 4.0 else 0
    return {"length": L, "loop": True,
            "tracks": [track("", "localRotation", [(t, r4(sway(t))) for t in times(L)])]}


def compact(value, indent=0):
    """JSON as the content's files are written: a list or object on one line when it fits."""
    line = json.dumps(value, separators=(", ", ": "))
    if len(line) + indent <= 116 or not isinstance(value, (list, dict)):
        return line
    pad = " " * (indent + 2)
    if isinstance(value, list):
        return "[\n" + ",\n".join(pad + compact(v, indent + 2) for v in value) + "\n" + " " * indent + "]"
    return "{\n" + ",\n".join(f"{pad}{json.dumps(k)}: {compact(v, indent + 2)}" for k, v in value.items()) + \
        "\n" + " " * indent + "}"


def main():
    os.makedirs(PREFABS, exist_ok=True)
    for p in CHARS:
        g = Geo(p)
        prefab = Prefab(g)
        with open(os.path.join(PREFABS, prefab.name + ".json"), "w") as f:
            f.write(compact(prefab.build()) + "\n")
        clips = Clips(prefab)
        folder = os.path.join(ANIM, g.name)
        os.makedirs(folder, exist_ok=True)
        for state, clip in (("Rest", clips.rest()), ("Sit", clips.sit()), ("ArmUp", clips.arm_up())):
            with open(os.path.join(folder, state + ".json"), "w") as f:
                f.write(json.dumps(clip, separators=(",", ":")) + "\n")
    for folder, state, clip in (("dog", "Idle", dog_idle()), ("dog", "Wag", dog_wag()), ("balloon", "Sway", balloon_sway())):
        os.makedirs(os.path.join(ANIM, folder), exist_ok=True)
        with open(os.path.join(ANIM, folder, state + ".json"), "w") as f:
            f.write(json.dumps(clip, separators=(",", ":")) + "\n")


if __name__ == "__main__":
    main()
