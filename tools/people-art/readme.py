"""Writes content/art/people/README.md from the rig data."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from body import Geo
from chars import CHARS
from rig import nodes, poses, ORDER, u
import outfits

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
WORK = os.path.join(REPO, "build", "people-art")
os.makedirs(WORK, exist_ok=True)

PEOPLE = os.path.join(REPO, "content", "art", "people")
RIG = json.load(open(os.path.join(WORK, "rig.json")))


def n(v):
    v = round(v, 2)
    return str(int(v)) if v == int(v) else f"{v:g}"


def px_on(frame, x, y):
    """A point of a piece's frame (pivot = 0,0, y down) in that picture's pixels."""
    x0, y0, w, h = frame
    return f"({n(x - x0)}, {n(y - y0)})"


def pivot_text(info):
    w, h = info["size"]
    px, py = info["pivot_px"]
    return f"({n(px)}, {n(py)}) = [{round(px / w, 4):g}, {round((h - py) / h, 4):g}]"


def char_section(p):
    g = Geo(p)
    name = g.name
    r = RIG[name]
    fr, files = r["frames"], r["files"]
    head_top = g.neckY - 3 + (-fr["head"][1] - 2)
    shx, shy = g.shoulder
    L = []
    L.append(f"### {p['title']}: `people/{name}/`")
    L.append("")
    L.append(f"Overall height standing {n(head_top)} px (feet to the top of the hair); hip joints {g.hipY} px above the "
             f"feet; seated, the hip centre is {g.sit_hip} px above the seat point.")
    L.append("")
    L.append("| Piece (sprite `people/" + name + "/...`) | Size (px) | Pivot (px from left, from top) = sprites.json |")
    L.append("|---|---|---|")
    for suffix, info in files.items():
        if "/" in suffix:
            continue
        L.append(f"| `{suffix}` | {info['size'][0]} x {info['size'][1]} | {pivot_text(info)} |")
    L.append("")
    L.append("Joints: where each child's pivot sits on its parent piece, in the parent picture's pixels, and the "
             "child's local position in units (y up) at rest.")
    L.append("")
    L.append("| Object | Sprite | Parent object | Joint on the parent picture (px) | Local position at rest (units) |")
    L.append("|---|---|---|---|---|")
    tf = fr["torso"]
    rows = [
        ("LeftLeg", "leg_l", "SpriteMeshes", f"left hip {px_on(tf, -g.hx, 0)} on `torso`"),
        ("RightLeg", "leg_r", "SpriteMeshes", f"right hip {px_on(tf, g.hx, 0)} on `torso`"),
        ("SitLegs", "legs_sit", "SpriteMeshes", f"hip centre {px_on(tf, 0, 0)} on `torso` (its pivot)"),
        ("Torso", "torso", "SpriteMeshes", "hip centre, above the feet"),
        ("Head", "head", "Torso", f"neck {px_on(tf, *g.neck)} on `torso`"),
        ("LeftArm_2", "upper_arm_l", "SpriteMeshes", f"left shoulder {px_on(tf, -shx, shy)} on `torso`"),
        ("LeftArm_3", "forearm_l", "LeftArm_2", f"elbow {px_on(fr['upper_arm_l'], 0, g.ua)} on `upper_arm_l`"),
        ("LeftHand", "(none)", "LeftArm_3", f"hand centre {px_on(fr['forearm_l'], 0, g.fa)} on `forearm_l`"),
        ("RightArm_2", "upper_arm_r", "SpriteMeshes", f"right shoulder {px_on(tf, shx, shy)} on `torso`"),
        ("RightArm_3", "forearm_r", "RightArm_2", f"elbow {px_on(fr['upper_arm_r'], 0, g.ua)} on `upper_arm_r`"),
        ("RightHand", "(none)", "RightArm_3", f"hand centre {px_on(fr['forearm_r'], 0, g.fa)} on `forearm_r`"),
    ]
    nd = nodes(g)
    for obj, sprite, parent, joint in rows:
        pos = nd[obj][2]
        sp = f"`{sprite}`" if sprite != "(none)" else "none"
        L.append(f"| {obj} | {sp} | {parent} | {joint} | ({n4(pos[0])}, {n4(pos[1])}) |")
    L.append("")
    sit = poses(g)["sit"][0]
    L.append(f"Seated (root on the seat point): Torso at {tuple_text(sit['Torso'][0])}, SitLegs at (0, {n4(u(g.sit_hip))}), "
             f"LeftArm_2 at {tuple_text(sit['LeftArm_2'][0])}, RightArm_2 at {tuple_text(sit['RightArm_2'][0])}; "
             f"the feet reach {g.sitS - g.sit_hip} px below the seat.")
    L.append("")
    L.append(f"Holding points: the hand centres, {px_on(fr['forearm_l'], 0, g.fa)} on `forearm_l` and "
             f"{px_on(fr['forearm_r'], 0, g.fa)} on `forearm_r`, {n4(u(g.fa))} units below the elbow; hand radius {n(g.hr)} px.")
    L.append("")
    L.append("Outfits (overlay sprites `people/" + name + "/outfitK/...`, each the size and pivot of the body piece it covers):")
    L.append("")
    for k, o in enumerate(outfits.for_char(g)):
        names = sorted({s.split("/")[1] for s in files if s.startswith(f"outfit{k}/")}, key=piece_rank)
        L.append(f"- outfit{k} ({OUTFIT_TEXT[k](name)}): " + ", ".join(f"`{x}`" for x in names))
    L.append("")
    return L


def n4(v):
    v = round(v, 4)
    return str(int(v)) if v == int(v) else f"{v:g}"


def tuple_text(t):
    return f"({n4(t[0])}, {n4(t[1])})"


RANK = ["top", "sleeve_l", "sleeve_r", "cuff_l", "cuff_r", "bottom_l", "bottom_r", "bottom_sit"]


def piece_rank(x):
    return RANK.index(x)


EVERYDAY = {
    "pip": "mint romper with a pink heart, white socks, red shoes",
    "mia": "red dress with white dots, white socks, purple shoes",
    "kofi": "green T-shirt with a yellow stripe, blue shorts, white trainers",
    "priya": "purple top with a bead necklace, teal trousers, pink shoes",
    "sam": "blue shirt with a pocket and belt, jeans, brown shoes",
    "nana": "pink cardigan over a white blouse, green skirt, purple-grey shoes",
}
OUTFIT_TEXT = {0: lambda nm: "everyday: " + EVERYDAY[nm],
               1: lambda nm: "yellow raincoat, red wellies" + ("" if nm in ("pip", "mia", "kofi") else ", purple-grey trousers"),
               2: lambda nm: "blue pyjamas with stars, bare feet"}


HEAD = """# People, clothes and the character bar

Hand-written SVGs in the street's style, 100 px = 1 world unit, outline #3a2e4d. Every pivot that is
not "bottom centre" is in content/art/sprites.json under `people/...`.

Conventions used throughout this file:

- Picture pixels are (x from the left, y from the top) of the picture itself.
- Local positions are in world units, y up, relative to the parent object, as a scene file writes them.
- Rotations are the engine's local z rotation in degrees, counter-clockwise positive.
- **Left and right mean left and right in the picture** (the viewer's left and right): `_l` pieces and
  the objects LeftArm_2, LeftLeg ... are on the side of negative x.
- Every body piece's canvas is symmetric about its pivot in x (pivot x = 0.5). Each SVG's viewBox
  has its origin at the pivot, so "the point (0,0) of the drawing" is the joint.

## Shared pictures

| File | Size (px) | Pivot | Notes |
|---|---|---|---|
| folded_0.svg | 90 x 70 | bottom centre | folded clothes of outfit 0: a red T-shirt on jeans |
| folded_1.svg | 90 x 70 | bottom centre | folded yellow raincoat (outfit 1) |
| folded_2.svg | 90 x 70 | bottom centre | folded blue pyjamas with stars (outfit 2) |
| rack.svg | 320 x 240 | bottom centre | open wardrobe for the folded clothes. Resting spots (spot bottoms): upper shelf (68, 118) (160, 118) (252, 118), lower shelf (68, 214) (160, 214) (252, 214). As local positions from the pivot (units): (-0.92, 1.22) (0, 1.22) (0.92, 1.22), (-0.92, 0.26) (0, 0.26) (0.92, 0.26) |
| dog_body.svg | 120 x 74 | bottom centre | dog seen from the side, facing right. Joints on it: head (92, 22), tail (18, 24); the lead's end is the collar ring's centre (99, 44), local (0.39, 0.3) from the pivot |
| dog_head.svg | 80 x 68 | (24, 54) = [0.3, 0.2059] | neck pivot; turns about -20..+20 degrees. Local position on the body: (0.32, 0.52) |
| dog_tail.svg | 40 x 46 | (30, 40) = [0.75, 0.1304] | tail base; wags between about -20 and +15 degrees. Local position on the body: (-0.42, 0.5) |
| lead_post.svg | 56 x 110 | bottom centre | wooden post with a ring; the lead's handle hangs on the bottom of the ring (28, 62), local (0, 0.48) from the pivot; a balloon's string can be tied to its top (28, 8), local (0, 1.02) |
| lead_handle.svg | 84 x 64 | (42, 6) = [0.5, 0.9063] | the handle of the dog's lead: a red strap loop and a brass clip. The pivot is the top of the loop, where a hand (or the post's ring) holds it; the lead leaves from the bottom of the clip (42, 58), local (0, -0.52) |
| balloon.svg | 90 x 126 | bottom centre | the street's balloon redrawn without its string, so the string can be drawn as a thread; the knot's end is the pivot (the string's top end) |
| bar.svg | 600 x 180 | centre | the character bar's strip, drawn sliced: border [left 50, bottom 44, right 50, top 40]. The standing plank's top surface is 34 px above the bottom edge: standing points at local y -0.56 from the pivot (with the strip's height 180 px); a grown-up at the bar's scale 0.7 (134 px) fits under the top edge |
| bar_spot.svg | 80 x 20 | centre | optional standing-spot mark, laid on the plank under each standing point (order below the characters) |
| bar_button_up.svg | 120 x 120 | centre | the bar's round button while the bar is closed (chevron up: pressing opens) |
| bar_button_down.svg | 120 x 120 | centre | the same button while the bar is open (chevron down: pressing closes) |

Dog assembly, as the table says: an object with `dog_body` (sorting order 0) whose children are the
tail (order -1, behind the body) and the head (order 1). The head's ear and the collar are drawn so
the head may turn without a gap at the neck.

## The rig of a character (the same for all six)

Each character is a set of pieces, every piece its own SVG with its pivot at its joint. The root of
the character stands on its feet: its origin is the point between the soles.

```
Root (feet; tag "Character", collider, animator)
└─ SpriteMeshes                (0, 0)
   ├─ LeftLeg    leg_l         at the left hip joint
   ├─ RightLeg   leg_r         at the right hip joint
   ├─ SitLegs    legs_sit      at the hip centre; inactive except when seated
   ├─ Torso      torso         at the hip centre
   │  └─ Head    head          at the neck (sprite swaps to head_blink for a blink)
   ├─ LeftArm_2  upper_arm_l   at the left shoulder
   │  └─ LeftArm_3  forearm_l  at the elbow
   │     └─ LeftHand           hand area at the hand centre; its first child is the holding point at (0, 0)
   └─ RightArm_2 upper_arm_r   at the right shoulder
      └─ RightArm_3 forearm_r  at the elbow
         └─ RightHand          hand area at the hand centre; holding point at (0, 0)
```

The arms and legs are children of SpriteMeshes, not of the torso, so the arm-depth events find
"LeftArm_2" and "RightArm_2" directly under "SpriteMeshes"; a clip that moves the torso (sitting,
breathing) moves the arms by the same amount. The joints are nevertheless given on the torso's
picture below, so the pieces meet exactly.

Sorting-order offsets (added to the character's base order); an outfit overlay is one above the
piece it covers:

| Piece | Order | Its overlay | Order |
|---|---|---|---|
| leg_l, leg_r | 0 | bottom_l, bottom_r | 1 |
| torso | 2 | top | 3 |
| legs_sit | 4 | bottom_sit | 5 |
| head / head_blink | 6 | | |
| forearm_l, forearm_r | 8 | cuff_l, cuff_r | 9 |
| upper_arm_l, upper_arm_r | 10 | sleeve_l, sleeve_r | 11 |
| an item held in a hand | 12 or more | | |

Standing, the legs are behind the torso (its hem covers their tops). Seated, the legs bent forward
are in front of the lap (order 4 and 5), and the arms still in front of everything. The upper arm is
drawn over the forearm so the elbow reads as the sleeve's end. When an arm-depth event moves
LeftArm_2 or RightArm_2, its sleeve and the forearm with its cuff should move with it (keep the
differences 1, -2 and -1), for example by giving them the same depth change in the same frame.

### Joints and ranges

- Shoulders: the upper arm's top is a round cap centred on its pivot, and the torso's shoulder corner
  is rounded about the same point, so every rotation from -160 to +160 degrees looks joined. Raising
  the right arm out and up is positive rotation, raising the left arm is negative; -30..+160 outward
  (right) and +30..-160 (left) are the designed range.
- Elbows: round at both ends; the forearm turns about -10..+120 degrees towards the body side of the
  upper arm (right forearm: positive bends it up and inward when the arm is raised; mirror for the
  left).
- Hips: the legs' tops are hidden under the torso's hem in every rotation from -25 to +25 degrees,
  enough for walking (swing the legs about +/-15 degrees in opposite phase, bob the torso by 2-3 px).
- Neck: the chin overlaps the torso top; the head may tilt about -12..+12 degrees.
- Rest pose: LeftArm_2 -7, LeftArm_3 +5, RightArm_2 +7, RightArm_3 -5 degrees (the arms hang relaxed
  a little away from the body); everything else 0.
- Breathing: Torso local y +1 px and back over about 3 s; the head and arms follow (the arms by the
  same 1 px key). Blinking: Head's sprite to `head_blink` for 0.12 s every 3-5 s.
- Arm up (waving): RightArm_2 +150, RightArm_3 +20, then swing RightArm_3 between +5 and +35.
- Seated: the root stands on the seat point (the bench's seat top, 64 px above its bottom). LeftLeg
  and RightLeg inactive, SitLegs active (and the outfit's bottom_sit shown instead of bottom_l /
  bottom_r), Torso and the two upper arms lowered by the same amount (each character's table gives
  the values), LeftArm_2 -12, LeftArm_3 +10, RightArm_2 +12, RightArm_3 -10 degrees.

### Outfits

Outfit numbers mean the same for every character: 0 the character's own everyday clothes, 1 a yellow
raincoat with wellies, 2 blue pyjamas with little stars. An outfit is a set of overlay pictures in
`people/<name>/outfit<k>/`, each the same size and pivot as the body piece it covers, so it sits at
the same local position (as a child of that piece: at (0, 0)):

| Overlay | Covers | Notes |
|---|---|---|
| top | torso | the garment, including any waistband, skirt or coat hem below the hip |
| sleeve_l, sleeve_r | upper_arm_l, upper_arm_r | short or long sleeve |
| cuff_l, cuff_r | forearm_l, forearm_r | only for long sleeves (listed per character) |
| bottom_l, bottom_r | leg_l, leg_r | trouser leg, socks, shoes or wellies |
| bottom_sit | legs_sit | the same clothes on the bent legs |

The bare body under them wears a cream vest and beige shorts and has bare feet, so a missing overlay
never shows skin where it should not.

## In the street ("2. OutsideScene")

Places in background pixels (world units in brackets), where the street's plan leaves room:

| Object | Stands at | Notes |
|---|---|---|
| Character bar | under the view | a child of the camera, just below the view's bottom edge; `bar` drawn sliced across the view's width, eight standing points 1.8 units apart (six people, two free), a `bar_spot` under each |
| Bar button | bottom centre of the screen | `bar_button_up` while the bar is closed, `bar_button_down` while it is open; it rises with the bar |
| Clothes rack | (2330, 955) [7.3, -3.55] | front row at the right, scale 0.9; three raincoats on the upper shelf, three pyjamas on the lower |
| Lead post | (1330, 855) [-2.7, -2.55] | between the office door and the bench; the lead's handle hangs on its ring, the balloon's string is tied to its top |
| Dog | (1300, 955) [-3.0, -3.55] | front row, in front of the post, facing right; its lead runs from its collar to the handle |
| Balloon | (1330, 751) [-2.7, -1.51] | the street's balloon (with its own string), its string's end tied to the post's top |

## The six characters

"""


def main():
    L = HEAD.splitlines()
    for p in CHARS:
        L += char_section(p)
    open(os.path.join(PEOPLE, "README.md"), "w").write("\n".join(L).rstrip() + "\n")


if __name__ == "__main__":
    main()
