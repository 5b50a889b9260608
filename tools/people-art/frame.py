"""Fits a picture's canvas: renders it on a big canvas, trims, and gives a frame symmetric about
the pivot in x (so every piece's pivot x is exactly 0.5)."""
import math
import os
import subprocess
import tempfile

BIG = 400


def ink_box(svg):
    """(x0, y0, x1, y1) of the drawn pixels, in the piece's frame."""
    text = svg.render(-BIG, -BIG, 2 * BIG, 2 * BIG)
    with tempfile.TemporaryDirectory() as d:
        src, png = os.path.join(d, "a.svg"), os.path.join(d, "a.png")
        open(src, "w").write(text)
        subprocess.run(["rsvg-convert", "-o", png, src], check=True)
        out = subprocess.run(["/usr/bin/convert", png, "-alpha", "extract", "-threshold", "1%", "-format", "%@", "info:"],
                             check=True, capture_output=True, text=True).stdout.strip()
    wh, x, y = out.split("+")
    w, h = (int(v) for v in wh.split("x"))
    return (int(x) - BIG, int(y) - BIG, int(x) + w - BIG, int(y) + h - BIG)


def union(boxes):
    return (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes))


def frame_for(box, pad=2):
    """(x0, y0, w, h) with integer size, x symmetric about 0."""
    half = math.ceil(max(-box[0], box[2]) + pad)
    y0 = math.floor(box[1] - pad)
    y1 = math.ceil(box[3] + pad)
    return (-half, y0, 2 * half, y1 - y0)
