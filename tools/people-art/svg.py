"""Small helpers that write the street's SVG style: shapes with one outline colour, a soft
shade made by a lighter copy clipped inside, round joins.  Coordinates are in the piece's own
frame, (0,0) being the pivot, y down (SVG)."""

OUT = "#3a2e4d"


def f(v):
    """A number as short text."""
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def rr(x, y, w, h, r):
    """Rounded rectangle path."""
    r = min(r, w / 2, h / 2)
    return (f"M{f(x + r)},{f(y)} H{f(x + w - r)} A{f(r)},{f(r)} 0 0 1 {f(x + w)},{f(y + r)} "
            f"V{f(y + h - r)} A{f(r)},{f(r)} 0 0 1 {f(x + w - r)},{f(y + h)} H{f(x + r)} "
            f"A{f(r)},{f(r)} 0 0 1 {f(x)},{f(y + h - r)} V{f(y + r)} A{f(r)},{f(r)} 0 0 1 {f(x + r)},{f(y)} Z")


def rr4(x, y, w, h, rt, rb):
    """Rectangle with top corner radius rt and bottom corner radius rb."""
    rt = min(rt, w / 2, h / 2)
    rb = min(rb, w / 2, h / 2)
    p = f"M{f(x + rt)},{f(y)} H{f(x + w - rt)} "
    p += f"A{f(rt)},{f(rt)} 0 0 1 {f(x + w)},{f(y + rt)} " if rt else ""
    p += f"V{f(y + h - rb)} "
    p += f"A{f(rb)},{f(rb)} 0 0 1 {f(x + w - rb)},{f(y + h)} " if rb else ""
    p += f"H{f(x + rb)} "
    p += f"A{f(rb)},{f(rb)} 0 0 1 {f(x)},{f(y + h - rb)} " if rb else ""
    p += f"V{f(y + rt)} "
    p += f"A{f(rt)},{f(rt)} 0 0 1 {f(x + rt)},{f(y)} Z" if rt else "Z"
    return p


def capsule(cx, y0, y1, w):
    """Vertical capsule whose round ends are centred on (cx,y0) and (cx,y1)."""
    return rr(cx - w / 2, y0 - w / 2, w, (y1 - y0) + w, w / 2)


def ellipse(cx, cy, rx, ry):
    return (f"M{f(cx - rx)},{f(cy)} A{f(rx)},{f(ry)} 0 0 1 {f(cx + rx)},{f(cy)} "
            f"A{f(rx)},{f(ry)} 0 0 1 {f(cx - rx)},{f(cy)} Z")


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def star(cx, cy, r):
    """A plump five-pointed star."""
    import math
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        rad = r if i % 2 == 0 else r * 0.5
        pts.append((cx + rad * math.cos(a), cy + rad * math.sin(a)))
    return "M" + " L".join(f"{f(x)},{f(y)}" for x, y in pts) + " Z"


class Svg:
    """One picture.  Body parts are added in drawing order; the frame is fixed at the end."""

    def __init__(self, comment):
        self.comment = comment
        self.defs = []
        self.body = []
        self.n = 0

    def _id(self, stem):
        self.n += 1
        return f"{stem}{self.n}"

    def add(self, text):
        self.body.append(text)

    def comment_line(self, text):
        self.body.append(f"<!-- {text} -->")

    def shape(self, d, fill, sw=5, extra=""):
        self.add(f'<path d="{d}" fill="{fill}" stroke-width="{f(sw)}"{extra}/>' if sw != 5 else
                 f'<path d="{d}" fill="{fill}"{extra}/>')

    def flat(self, d, fill, extra=""):
        self.add(f'<path d="{d}" fill="{fill}" stroke="none"{extra}/>')

    def line(self, d, color=OUT, sw=3.5, extra=""):
        self.add(f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{f(sw)}"{extra}/>')

    def shaded(self, d, light, dark, off=(-4, -4), sw=5, inner=None):
        """The shape in its dark colour, a lighter copy shifted by `off` clipped inside, then the
        outline.  `inner` is more drawing (text) clipped to the shape, drawn before the outline."""
        pid, cid = self._id("s"), self._id("c")
        self.defs.append(f'<path id="{pid}" d="{d}"/>')
        self.defs.append(f'<clipPath id="{cid}"><use href="#{pid}"/></clipPath>')
        self.add(f'<use href="#{pid}" fill="{dark}" stroke="none"/>')
        self.add(f'<g clip-path="url(#{cid})" stroke="none">')
        self.add(f'  <use href="#{pid}" fill="{light}" transform="translate({f(off[0])} {f(off[1])})"/>')
        if inner:
            for t in inner:
                self.add("  " + t)
        self.add("</g>")
        self.add(f'<use href="#{pid}" fill="none" stroke-width="{f(sw)}"/>')
        return cid

    def render(self, x0, y0, w, h):
        out = ['<?xml version="1.0" encoding="UTF-8"?>',
               f"<!-- {self.comment} -->",
               f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{f(x0)} {f(y0)} {w} {h}">']
        if self.defs:
            out.append("  <defs>")
            out += ["    " + d for d in self.defs]
            out.append("  </defs>")
        out.append(f'  <g stroke="{OUT}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round">')
        out += ["    " + b for b in self.body]
        out.append("  </g>")
        out.append("</svg>")
        return "\n".join(out) + "\n"
