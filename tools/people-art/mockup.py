"""Mock-ups: each character composed from its pieces exactly as the README's rig says, in the
rest pose, seated on the bench and with an arm up; and all six beside the bench on the street."""
import json
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
from body import Geo
from chars import CHARS
from rig import nodes, world, ORDER, OVERLAY

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
WORK = os.path.join(REPO, "build", "people-art")
os.makedirs(WORK, exist_ok=True)

ART = os.path.join(REPO, "content", "art")
OUT = os.path.join(WORK, "mockups")
RIG = json.load(open(os.path.join(WORK, "rig.json")))


def piece_images(name, g, pose, outfit, ox, oy, scale=1.0, blink=False):
    """<image> elements of one character with its feet (or seat point) at svg px (ox, oy)."""
    files = RIG[name]["files"]
    mats, active = world(g, pose)
    items = []
    for node, (parent, slot, pos) in nodes(g).items():
        if slot is None or not active[node]:
            continue
        base = slot.rsplit("_", 1)[0] if slot[-2:] in ("_l", "_r") else slot
        layers = [(ORDER[base], slot if slot != "head" or not blink else "head_blink")]
        if outfit is not None:
            for ov, body in OVERLAY.items():
                if body == base:
                    suffix = ov + (slot[-2:] if slot[-2:] in ("_l", "_r") else "")
                    key = f"outfit{outfit}/{suffix}"
                    if key in files:
                        layers.append((ORDER[base] + 1, key))
        for order, key in layers:
            info = files[key]
            w, h = info["size"]
            px, py = info["pivot_px"]
            a, b, c, d, tx, ty = mats[node]
            a, b, c, d = a * scale, b * scale, c * scale, d * scale
            e, f_ = ox + 100 * tx * scale, oy - 100 * ty * scale
            items.append((order, f'<g transform="matrix({a:.5f} {-c:.5f} {-b:.5f} {d:.5f} {e:.2f} {f_:.2f})">'
                                 + inline(f"{ART}/people/{name}/{key}.svg", -px, -py) + "</g>"))
    items.sort(key=lambda t: t[0])
    return [t[1] for t in items]


COUNTER = [0]


def inline(path, x, y):
    """The picture as a nested <svg> at (x, y), its ids made unique."""
    COUNTER[0] += 1
    tag = f"p{COUNTER[0]}_"
    text = open(path).read()
    text = text[text.index("<svg"):]
    text = text.replace('id="', f'id="{tag}').replace('href="#', f'href="#{tag}').replace("url(#", f"url(#{tag}")
    return text.replace("<svg ", f'<svg x="{x}" y="{y}" ', 1)


def hand_marks(g, pose, ox, oy, scale=1.0):
    mats, _ = world(g, pose)
    out = []
    for hnd in ("LeftHand", "RightHand"):
        tx, ty = mats[hnd][4], mats[hnd][5]
        out.append(f'<circle cx="{ox + 100*tx*scale:.1f}" cy="{oy - 100*ty*scale:.1f}" r="2.5" fill="#00c0ff"/>')
    return out


def render(svg_text, path, zoom=1):
    src = path[:-4] + ".svg"
    open(src, "w").write(svg_text)
    subprocess.run(["rsvg-convert", "-z", str(zoom), "-o", path, src], check=True)


def sheet(name, outfit, zoom=2):
    """One character: rest, seated on the bench, arm up, blink."""
    g = Geo(next(p for p in CHARS if p["name"] == name))
    W, H = 900, 300
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}">',
             f'<rect width="{W}" height="{H}" fill="#dff3ff"/>', f'<rect y="250" width="{W}" height="50" fill="#ece6da"/>']
    parts += piece_images(name, g, "rest", outfit, 110, 250)
    parts += hand_marks(g, "rest", 110, 250)
    # bench: its bottom on the ground, seat point 64 px above the bottom at x -85 from its centre
    bx = 400
    parts.append(inline(f"{ART}/bench.svg", bx - 170, 100))
    parts += piece_images(name, g, "sit", outfit, bx - 85, 250 - 64)
    parts += piece_images(name, g, "sit", (outfit + 1) % 3 if outfit is not None else None, bx + 85, 250 - 64)
    parts += piece_images(name, g, "arm_up", outfit, 690, 250)
    parts += hand_marks(g, "arm_up", 690, 250)
    parts += piece_images(name, g, "rest", outfit, 820, 250, blink=True)
    parts.append("</svg>")
    os.makedirs(OUT, exist_ok=True)
    render("\n".join(parts), f"{OUT}/{name}_{'bare' if outfit is None else 'outfit%d' % outfit}.png", zoom)


if __name__ == "__main__" and False:
    which = sys.argv[1:] or [p["name"] for p in CHARS]
    for n in which:
        for o in (None, 0, 1, 2):
            if o is None or f"outfit{o}/top" in RIG[n]["files"]:
                sheet(n, o)


def street(outfit=0, path=f"{OUT}/street_lineup.png"):
    """All six on the pavement beside the bench, at the street's scale (feet at world y -2)."""
    x0, y0, W, H = 900, 250, 1500, 650
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}" viewBox="{x0} {y0} {W} {H}">',
             inline(f"{ART}/street_background.svg", 0, 0)]
    bench_x, ground = 1525, 800
    parts.append(inline(f"{ART}/bench.svg", bench_x - 170, ground - 150))
    seat_y = ground - 64
    xs = {"pip": bench_x - 85, "nana": bench_x + 85}
    order = ["mia", "kofi", "priya", "sam"]
    for name in ("pip", "nana"):
        g = Geo(next(p for p in CHARS if p["name"] == name))
        parts += piece_images(name, g, "sit", outfit, xs[name], seat_y)
    for i, name in enumerate(order):
        g = Geo(next(p for p in CHARS if p["name"] == name))
        x = [1060, 1180, 1790, 1930][i]
        parts += piece_images(name, g, "arm_up" if name == "kofi" else "rest", (outfit + i) % 3, x, ground + 30)
    parts.append("</svg>")
    render("\n".join(parts), path)


if __name__ == "__main__":
    which = sys.argv[1:] or [p["name"] for p in CHARS]
    for n in which:
        for o in (None, 0, 1, 2):
            sheet(n, o)
    street()


def bar_mock(path=f"{OUT}/bar_with_people.png"):
    """The strip with the six standing on it at the bar's scale 0.7, and the button."""
    W, H = 900, 200
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{W}" height="{H}">',
             f'<rect width="{W}" height="{H}" fill="#5e6680"/>', inline(f"{ART}/people/bar.svg", 10, 10)]
    parts.append(inline(f"{ART}/people/bar_button_up.svg", 630, 40))
    parts.append(inline(f"{ART}/people/bar_button_down.svg", 760, 40))
    for i, p in enumerate(CHARS):
        g = Geo(p)
        x = 10 + 60 + i * 96
        parts.append(inline(f"{ART}/people/bar_spot.svg", x - 40, 10 + 146 - 10))
        parts += piece_images(p["name"], g, "rest", i % 3, x, 10 + 146, scale=0.7)
    parts.append("</svg>")
    render("\n".join(parts), path, 2)


if __name__ == "__main__":
    bar_mock()
