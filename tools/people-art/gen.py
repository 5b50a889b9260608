"""Writes the people's SVG pieces into the worktree and the rig data the README and the mock-ups
are made from."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svg import Svg
from body import Geo, head, torso, upper_arm, forearm, leg, legs_sit
import outfits
from chars import CHARS
from frame import ink_box, union, frame_for

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
WORK = os.path.join(REPO, "build", "people-art")
os.makedirs(WORK, exist_ok=True)

ART = os.path.join(REPO, "content", "art")
PEOPLE = os.path.join(ART, "people")
SIDES = {"l": -1, "r": 1}


def body_slots(g):
    """slot -> {sprite name suffix: drawer}.  All drawers of a slot share one canvas."""
    n = g.name
    slots = {
        "head": {"head": lambda s: head(s, g), "head_blink": lambda s: head(s, g, blink=True)},
        "torso": {"torso": lambda s: torso(s, g)},
        "legs_sit": {"legs_sit": lambda s: legs_sit(s, g)},
    }
    for k, side in SIDES.items():
        slots[f"upper_arm_{k}"] = {f"upper_arm_{k}": (lambda side: lambda s: upper_arm(s, g, side))(side)}
        slots[f"forearm_{k}"] = {f"forearm_{k}": (lambda side: lambda s: forearm(s, g, side))(side)}
        slots[f"leg_{k}"] = {f"leg_{k}": (lambda side: lambda s: leg(s, g, side))(side)}
    for i, o in enumerate(outfits.for_char(g)):
        for slot, piece, drawer in outfits.pieces(g, o):
            slots[slot][f"outfit{i}/{piece}"] = drawer
    return slots


COMMENT = {
    "head": "head with hair, pivot at the neck",
    "head_blink": "head with the eyes closed (blink), same frame as head",
    "torso": "bare torso (vest and shorts), pivot at the hip centre",
    "legs_sit": "both legs bent forward as seen from the front when seated, pivot at the hip centre",
}


def comment(name, suffix, frame):
    x0, y0, w, h = frame
    base = suffix.split("/")[-1]
    what = COMMENT.get(base)
    if what is None:
        for key, text in (("upper_arm", "upper arm, round shoulder cap, pivot at the shoulder"),
                          ("forearm", "forearm with hand, pivot at the elbow"),
                          ("leg", "standing leg, pivot at the hip joint"),
                          ("top", "outfit overlay over the torso, same frame as torso"),
                          ("sleeve", "outfit overlay over the upper arm, same frame as upper_arm"),
                          ("cuff", "outfit overlay over the forearm, same frame as forearm"),
                          ("bottom_sit", "outfit overlay over the sitting legs, same frame as legs_sit"),
                          ("bottom", "outfit overlay over the standing leg, same frame as leg")):
            if base.startswith(key):
                what = text
                break
        side = {"_l": " (left in the picture)", "_r": " (right in the picture)"}
        what += next((v for k, v in side.items() if base.endswith(k)), "")
    return f"{name}: {what}. {w} x {h} px; the point (0,0) of the drawing is the pivot."


def main():
    os.makedirs(PEOPLE, exist_ok=True)
    rig = {}
    sprites = {}
    for p in CHARS:
        g = Geo(p)
        frames = {}
        files = {}
        for slot, drawers in body_slots(g).items():
            svgs = {}
            for suffix, drawer in drawers.items():
                s = Svg("")
                drawer(s)
                svgs[suffix] = s
            fr = frame_for(union([ink_box(s) for s in svgs.values()]))
            frames[slot] = fr
            for suffix, s in svgs.items():
                s.comment = comment(g.name.capitalize(), suffix, fr)
                path = os.path.join(PEOPLE, g.name, suffix + ".svg")
                os.makedirs(os.path.dirname(path), exist_ok=True)
                open(path, "w").write(s.render(*fr))
                x0, y0, w, h = fr
                name = f"people/{g.name}/{suffix}"
                sprites[name] = {"pivot": [round(-x0 / w, 4), round((y0 + h) / h, 4)]}
                files[suffix] = {"slot": slot, "size": [w, h], "pivot_px": [-x0, -y0]}
        rig[g.name] = {"params": p, "frames": frames, "files": files}
    json.dump(rig, open(os.path.join(WORK, "rig.json"), "w"), indent=1)
    json.dump(sprites, open(os.path.join(WORK, "sprites_people.json"), "w"), indent=1)
    write_sprites_json(sprites)


SHARED = {
    "people/dog_head": {"pivot": [0.3, 0.2059]},
    "people/dog_tail": {"pivot": [0.75, 0.1304]},
    "people/bar": {"pivot": [0.5, 0.5], "border": [50, 44, 50, 40]},
    "people/bar_spot": {"pivot": [0.5, 0.5]},
    "people/bar_button_up": {"pivot": [0.5, 0.5]},
    "people/bar_button_down": {"pivot": [0.5, 0.5]},
    "people/lead_handle": {"pivot": [0.5, 0.9063]},
}


def write_sprites_json(people):
    """Keeps every other entry and replaces the people's, one entry a line."""
    path = os.path.join(ART, "sprites.json")
    entries = {k: v for k, v in json.load(open(path)).items() if not k.startswith("people/")}
    entries.update(people)
    entries.update(SHARED)
    lines = [f'  "{k}": {json.dumps(v, separators=(", ", ": "))}' for k, v in entries.items()]
    open(path, "w").write("{\n" + ",\n".join(lines) + "\n}\n")


if __name__ == "__main__":
    main()
