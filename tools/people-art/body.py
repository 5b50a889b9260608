"""Bare body pieces and the outfit overlays of one character, each in its own frame
(origin = the piece's joint, y down)."""
import math
from svg import OUT, f, rr, rr4, capsule, ellipse, circle, star

VEST, VEST_D = "#fff6e4", "#f1e2c6"
PANTS, PANTS_D = "#d9cbb4", "#c7b79d"


class Geo:
    """Joint geometry of one character, in px."""

    def __init__(self, p):
        self.__dict__.update(p)
        self.T = self.neckY - self.hipY        # torso height above the hip centre
        self.rc = self.aw / 2 + 1              # shoulder corner radius
        self.shoulder = (self.tw / 2 - self.aw / 2 + 2, -self.T + self.rc)
        self.neck = (0, -self.T + 3)
        self.L = self.hipY                     # standing leg: hip joint to sole
        self.cy = -0.82 * self.R               # face centre in the head frame
        self.sit_hip = round(self.lw * 0.35)   # hip centre above the seat when sitting
        self.knee = round(self.lw * 0.9)       # knee block height in the sitting legs

    # torso outline, grown by g, with the hem at `hem` below the hip and `flare` at the hem
    def torso_path(self, g=0, hem=None, flare=0, waist=None):
        tw, bw, T, rc = self.tw + 2 * g, self.bw + 2 * g, self.T + g, self.rc + g
        y0 = -T
        y1 = (self.tb if hem is None else hem) + g
        rb = min(12 + g, (y1 - y0) / 3)
        bu = self.bulge
        if flare == 0:
            return (f"M{f(-tw/2+rc)},{f(y0)} H{f(tw/2-rc)} A{f(rc)},{f(rc)} 0 0 1 {f(tw/2)},{f(y0+rc)} "
                    f"C{f(tw/2+bu)},{f(y0+rc+(y1-y0)*0.35)} {f(bw/2+bu)},{f(y1-rb-(y1-y0)*0.2)} {f(bw/2)},{f(y1-rb)} "
                    f"Q{f(bw/2)},{f(y1)} {f(bw/2-rb)},{f(y1)} H{f(-bw/2+rb)} Q{f(-bw/2)},{f(y1)} {f(-bw/2)},{f(y1-rb)} "
                    f"C{f(-bw/2-bu)},{f(y1-rb-(y1-y0)*0.2)} {f(-tw/2-bu)},{f(y0+rc+(y1-y0)*0.35)} {f(-tw/2)},{f(y0+rc)} "
                    f"A{f(rc)},{f(rc)} 0 0 1 {f(-tw/2+rc)},{f(y0)} Z")
        # a waist at `waist`, then a skirt or coat flaring out to the hem
        wy = waist
        ww = bw / 2
        hw = bw / 2 + flare
        rb = 8
        return (f"M{f(-tw/2+rc)},{f(y0)} H{f(tw/2-rc)} A{f(rc)},{f(rc)} 0 0 1 {f(tw/2)},{f(y0+rc)} "
                f"C{f(tw/2+bu)},{f(y0+rc+(wy-y0)*0.4)} {f(ww+bu)},{f(wy-(wy-y0)*0.2)} {f(ww)},{f(wy)} "
                f"L{f(hw-rb*0.3)},{f(y1-rb)} Q{f(hw)},{f(y1)} {f(hw-rb)},{f(y1)} "
                f"Q0,{f(y1+3)} {f(-hw+rb)},{f(y1)} Q{f(-hw)},{f(y1)} {f(-hw+rb*0.3)},{f(y1-rb)} "
                f"L{f(-ww)},{f(wy)} C{f(-ww-bu)},{f(wy-(wy-y0)*0.2)} {f(-tw/2-bu)},{f(y0+rc+(wy-y0)*0.4)} {f(-tw/2)},{f(y0+rc)} "
                f"A{f(rc)},{f(rc)} 0 0 1 {f(-tw/2+rc)},{f(y0)} Z")


# ---------------------------------------------------------------------------------- the head

def scallop(cx, cy, rx, ry, a0, a1, n, bump):
    """Points on an ellipse arc from angle a0 to a1 (degrees, SVG y down, 0 = right, -90 = top),
    joined by outward bumps: a curly edge."""
    pts = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    d = f"M{f(pts[0][0])},{f(pts[0][1])}"
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        nx, ny = mx - cx, my - cy
        ln = math.hypot(nx, ny) or 1
        d += f" Q{f(mx + nx / ln * bump * 2)},{f(my + ny / ln * bump * 2)} {f(x1)},{f(y1)}"
    return d


def head(s, g, blink=False):
    R, cy = g.R, g.cy
    face = ellipse(0, cy, R, 0.94 * R)
    hair_back, hair_front = HAIR[g.hair_style](g)
    for kind, d in hair_back:
        if kind == "shape":
            s.shaded(d, g.hair, g.hair_d, off=(-3, -3))
        else:
            s.add(d)
    # ears
    for sx in (-1, 1):
        s.shape(circle(sx * 0.97 * R, cy + 0.08 * R, 0.22 * R), g.skin_d, sw=4)
        s.flat(circle(sx * 0.97 * R, cy + 0.08 * R, 0.1 * R), g.cheek, ' opacity="0.6"')
    s.shaded(face, g.skin, g.skin_d, off=(-4, -4))
    for kind, d in hair_front:
        if kind == "shape":
            s.shaded(d, g.hair, g.hair_d, off=(-3, -3))
        else:
            s.add(d)
    # face: dot eyes with a glint, pink cheeks, a small smile
    ex, ey, er = 0.36 * R, cy + 0.02 * R, 0.13 * R
    for sx in (-1, 1):
        s.flat(ellipse(sx * 0.6 * R, cy + 0.3 * R, 0.17 * R, 0.11 * R), g.cheek)
    if g.brows:
        for sx in (-1, 1):
            s.line(f"M{f(sx*ex-0.14*R)},{f(ey-0.3*R)} Q{f(sx*ex)},{f(ey-0.38*R)} {f(sx*ex+0.14*R)},{f(ey-0.3*R)}",
                   g.brow, 3)
    for sx in (-1, 1):
        if blink:
            s.line(f"M{f(sx*ex-er*1.1)},{f(ey-er*0.1)} Q{f(sx*ex)},{f(ey+er*1.1)} {f(sx*ex+er*1.1)},{f(ey-er*0.1)}",
                   OUT, 3.5)
        else:
            s.flat(circle(sx * ex, ey, er), OUT)
            s.flat(circle(sx * ex + er * 0.35, ey - er * 0.38, er * 0.36), "#ffffff")
    if g.freckles:
        for sx in (-1, 1):
            for dx, dy in ((0.48, 0.12), (0.6, 0.2), (0.7, 0.1)):
                s.flat(circle(sx * dx * R, cy + dy * R + 0.05 * R, 1.3), g.skin_dd)
    if g.hair_style == "sam":
        sam_beard(s, g)
    s.line(f"M{f(-0.17*R)},{f(cy+0.3*R)} Q0,{f(cy+0.48*R)} {f(0.17*R)},{f(cy+0.3*R)}", OUT, 3.5)
    if g.glasses:
        for sx in (-1, 1):
            s.add(f'<path d="{circle(sx*ex, ey, 0.25*R)}" fill="#ffffff" fill-opacity="0.5" stroke-width="3"/>')
        s.line(f"M{f(-ex+0.25*R)},{f(ey-0.04*R)} Q0,{f(ey-0.14*R)} {f(ex-0.25*R)},{f(ey-0.04*R)}", OUT, 3)


def hair_pip(g):
    R, cy = g.R, g.cy
    top = cy - 0.94 * R
    tuft = (f"M{f(-0.34*R)},{f(top+0.16*R)} Q{f(-0.3*R)},{f(top-0.16*R)} {f(-0.02*R)},{f(top-0.12*R)} "
            f"Q{f(0.14*R)},{f(top-0.42*R)} {f(0.34*R)},{f(top-0.22*R)} Q{f(0.16*R)},{f(top-0.12*R)} {f(0.2*R)},{f(top+0.02*R)} "
            f"Q{f(0.36*R)},{f(top+0.04*R)} {f(0.4*R)},{f(top+0.2*R)} Q0,{f(top+0.34*R)} {f(-0.34*R)},{f(top+0.16*R)} Z")
    return [], [("shape", tuft)]


def hair_cap(g, fringe_y, wide=0, depth=0.0):
    """A smooth cap over the crown ending at the temples, with a soft fringe edge."""
    R, cy = g.R, g.cy
    rx, ry = R + 3 + wide, 0.94 * R + 4 + wide
    ty = cy + depth * R
    return (f"M{f(-rx)},{f(ty)} A{f(rx)},{f(ry)} 0 0 1 {f(rx)},{f(ty)} "
            f"Q{f(rx*0.9)},{f(fringe_y+0.1*R)} {f(0.55*R)},{f(fringe_y)} "
            f"Q{f(0.1*R)},{f(fringe_y-0.18*R)} {f(-0.2*R)},{f(fringe_y+0.02*R)} "
            f"Q{f(-0.55*R)},{f(fringe_y+0.18*R)} {f(-0.82*R)},{f(fringe_y+0.2*R)} "
            f"Q{f(-rx+1)},{f(fringe_y+0.35*R)} {f(-rx)},{f(ty)} Z")


def hair_mia(g):
    R, cy = g.R, g.cy
    back = []
    for sx in (-1, 1):
        bx, by = sx * 1.12 * R, cy - 0.42 * R
        back.append(("shape", f"M{f(sx*0.8*R)},{f(by-0.25*R)} Q{f(bx+sx*0.55*R)},{f(by-0.6*R)} {f(bx+sx*0.42*R)},{f(by+0.25*R)} "
                              f"Q{f(bx+sx*0.3*R)},{f(by+0.7*R)} {f(bx-sx*0.05*R)},{f(by+0.5*R)} "
                              f"Q{f(sx*0.85*R)},{f(by+0.3*R)} {f(sx*0.8*R)},{f(by-0.25*R)} Z"))
    front = [("shape", hair_cap(g, cy - 0.42 * R, wide=1, depth=0.05))]
    for sx in (-1, 1):
        front.append(("raw", f'<path d="{circle(sx*0.93*R, cy-0.5*R, 0.13*R)}" fill="#ff6f91" stroke-width="3"/>'))
    front.append(("raw", f'<path d="M{f(-0.5*R)},{f(cy-0.95*R)} Q{f(-0.2*R)},{f(cy-1.12*R)} {f(0.15*R)},{f(cy-1.05*R)}" '
                         f'fill="none" stroke="{g.hair_hi}" stroke-width="4"/>'))
    return back, front


def hair_kofi(g):
    R, cy = g.R, g.cy
    rx, ry = R + 2, 0.94 * R + 3
    d = scallop(0, cy - 0.02 * R, rx, ry, 188, 352, 7, 0.09 * R)
    # fringe edge: small curls across the forehead
    fy = cy - 0.5 * R
    xs = [rx * math.cos(math.radians(352)), 0.6 * R, 0.2 * R, -0.2 * R, -0.6 * R, rx * math.cos(math.radians(188))]
    ys = [cy - 0.02 * R + ry * math.sin(math.radians(352)), fy, fy - 0.04 * R, fy - 0.04 * R, fy,
          cy - 0.02 * R + ry * math.sin(math.radians(188))]
    for (x0, y0), (x1, y1) in zip(zip(xs, ys), list(zip(xs, ys))[1:]):
        d += f" Q{f((x0+x1)/2)},{f((y0+y1)/2+0.16*R)} {f(x1)},{f(y1)}"
    d += " Z"
    hi = "".join(f'<path d="M{f(x-0.09*R)},{f(y)} Q{f(x)},{f(y-0.1*R)} {f(x+0.09*R)},{f(y)}" fill="none" '
                 f'stroke="{g.hair_hi}" stroke-width="3"/>'
                 for x, y in ((-0.45 * R, cy - 0.8 * R), (0.05 * R, cy - 0.95 * R), (0.5 * R, cy - 0.78 * R)))
    return [], [("shape", d), ("raw", hi)]


def hair_priya(g):
    R, cy = g.R, g.cy
    back = [("shape", circle(0.1 * R, cy - 1.12 * R, 0.4 * R)),
            # side hair down to the jaw, behind the face
            ("shape", f"M{f(-1.08*R)},{f(cy-0.2*R)} Q{f(-1.22*R)},{f(cy+0.5*R)} {f(-0.86*R)},{f(cy+0.62*R)} "
                      f"L{f(0.86*R)},{f(cy+0.62*R)} Q{f(1.22*R)},{f(cy+0.5*R)} {f(1.08*R)},{f(cy-0.2*R)} Z")]
    fy = cy - 0.4 * R
    rx, ry = R + 4, 0.94 * R + 4
    front = [("raw", f'<path d="M{f(-0.22*R)},{f(cy-1.0*R)} Q{f(0.1*R)},{f(cy-0.9*R)} {f(0.42*R)},{f(cy-1.0*R)}" '
                     f'fill="none" stroke="#ff9fb0" stroke-width="6"/>'),
             ("shape", f"M{f(-rx)},{f(cy+0.35*R)} A{f(rx)},{f(ry)} 0 0 1 {f(rx)},{f(cy+0.1*R)} "
                       f"Q{f(0.96*R)},{f(fy+0.3*R)} {f(0.8*R)},{f(fy+0.25*R)} "
                       f"Q{f(0.2*R)},{f(fy+0.05*R)} {f(-0.3*R)},{f(fy-0.28*R)} "
                       f"Q{f(-0.75*R)},{f(fy+0.12*R)} {f(-0.86*R)},{f(cy+0.3*R)} Q{f(-0.95*R)},{f(cy+0.45*R)} {f(-rx)},{f(cy+0.35*R)} Z"),
             ("raw", f'<path d="M{f(0.25*R)},{f(cy-0.82*R)} Q{f(0.6*R)},{f(cy-0.78*R)} {f(0.78*R)},{f(cy-0.5*R)}" '
                     f'fill="none" stroke="{g.hair_hi}" stroke-width="4"/>')]
    return back, front


def hair_sam(g):
    R, cy = g.R, g.cy
    fy = cy - 0.52 * R
    rx, ry = R + 2, 0.94 * R + 5
    d = (f"M{f(-rx)},{f(cy-0.05*R)} Q{f(-rx-1)},{f(cy-0.9*R)} {f(-0.45*R)},{f(cy-ry)} "
         f"Q{f(0.05*R)},{f(cy-ry-0.22*R)} {f(0.5*R)},{f(cy-ry+0.02*R)} Q{f(rx+1)},{f(cy-0.85*R)} {f(rx)},{f(cy-0.05*R)} "
         f"L{f(0.9*R)},{f(cy-0.05*R)} Q{f(0.85*R)},{f(fy)} {f(0.55*R)},{f(fy)} "
         f"Q{f(0.05*R)},{f(fy-0.12*R)} {f(-0.3*R)},{f(fy+0.02*R)} Q{f(-0.78*R)},{f(fy+0.05*R)} {f(-0.9*R)},{f(cy-0.05*R)} Z")
    hi = (f'<path d="M{f(-0.35*R)},{f(cy-0.92*R)} Q{f(0.0*R)},{f(cy-1.08*R)} {f(0.3*R)},{f(cy-0.98*R)}" '
          f'fill="none" stroke="{g.hair_hi}" stroke-width="4"/>')
    return [], [("shape", d), ("raw", hi)]


def sam_beard(s, g):
    R, cy = g.R, g.cy
    d = (f"M{f(-0.9*R)},{f(cy+0.38*R)} Q{f(-0.8*R)},{f(cy+1.0*R)} 0,{f(cy+1.02*R)} "
         f"Q{f(0.8*R)},{f(cy+1.0*R)} {f(0.9*R)},{f(cy+0.38*R)} Q{f(0.7*R)},{f(cy+0.6*R)} {f(0.4*R)},{f(cy+0.66*R)} "
         f"Q0,{f(cy+0.76*R)} {f(-0.4*R)},{f(cy+0.66*R)} Q{f(-0.7*R)},{f(cy+0.6*R)} {f(-0.9*R)},{f(cy+0.38*R)} Z")
    s.shaded(d, g.hair, g.hair_d, off=(-3, -3), sw=4)


def hair_nana(g):
    R, cy = g.R, g.cy
    d = scallop(0, cy - 0.05 * R, R + 6, 0.94 * R + 6, 165, 375, 9, 0.1 * R)
    fy = cy - 0.48 * R
    d += (f" Q{f(1.0*R)},{f(cy+0.0*R)} {f(0.85*R)},{f(cy-0.15*R)} Q{f(0.7*R)},{f(fy)} {f(0.35*R)},{f(fy)} "
          f"Q{f(0.0)},{f(fy-0.16*R)} {f(-0.35*R)},{f(fy)} Q{f(-0.7*R)},{f(fy)} {f(-0.85*R)},{f(cy-0.15*R)} Z")
    hi = "".join(f'<path d="M{f(x-0.1*R)},{f(y)} Q{f(x)},{f(y-0.1*R)} {f(x+0.1*R)},{f(y)}" fill="none" '
                 f'stroke="#ffffff" stroke-width="3"/>'
                 for x, y in ((-0.55 * R, cy - 0.85 * R), (0.0, cy - 1.02 * R), (0.55 * R, cy - 0.85 * R)))
    bun = circle(0, cy - 1.12 * R, 0.3 * R)
    return [("shape", bun)], [("shape", d), ("raw", hi)]


HAIR = {"pip": hair_pip, "mia": hair_mia, "kofi": hair_kofi, "priya": hair_priya, "sam": hair_sam,
        "nana": hair_nana}


# ---------------------------------------------------------------------------------- the body

def torso(s, g):
    T = g.T
    d = g.torso_path()
    band = rr(-g.bw, -g.lw * 0.55, 2 * g.bw, g.tb + g.lw, 0)
    s.shaded(d, VEST, VEST_D, off=(-4, -3),
             inner=[f'<path d="{band}" fill="{PANTS}"/>',
                    f'<path d="M{f(-g.bw)},{f(-g.lw*0.55)} H{f(g.bw)}" stroke="{PANTS_D}" stroke-width="4"/>'])
    s.line(f"M{f(-g.bw)},{f(-g.lw*0.55)} H{f(g.bw)}", OUT, 3, f' clip-path="url(#c{s.n})"')
    # neckline: a little skin below the chin
    nw = g.tw * 0.2
    s.shape(f"M{f(-nw)},{f(-T+1)} Q0,{f(-T+nw*1.1)} {f(nw)},{f(-T+1)} Z", g.skin, sw=3.5)


def upper_arm(s, g, side):
    s.shaded(capsule(0, 0, g.ua, g.aw), g.skin, g.skin_d, off=(-side * 3, 0))


def forearm(s, g, side):
    w = g.aw - 2
    s.shaded(capsule(0, 0, g.fa - g.hr * 0.5, w), g.skin, g.skin_d, off=(-side * 3, 0))
    hand(s, g, side)


def hand(s, g, side):
    # thumb towards the body, then the round hand
    s.shape(ellipse(-side * g.hr * 0.72, g.fa - g.hr * 0.35, g.hr * 0.42, g.hr * 0.55), g.skin, sw=4)
    s.shaded(circle(0, g.fa, g.hr), g.skin, g.skin_d, off=(-side * 2, -2), sw=4.5)


def foot_path(g, side, grow=0, lift=0):
    """Standing foot seen from the front-side: a bean pointing outward."""
    w = g.lw + 9 + 2 * grow
    h = g.fh + grow + lift
    x = -w / 2 + side * 4
    return rr(x, g.L - h + grow, w, h, h / 2)


def leg(s, g, side):
    s.shaded(capsule(0, -4, g.L - g.fh, g.lw), g.skin, g.skin_d, off=(-side * 3, 0))
    s.shaded(foot_path(g, side), g.skin, g.skin_d, off=(0, -2), sw=4.5)


def sit_geo(g):
    """Sitting legs as seen from the front: (knee block rect, shin capsule, foot) per side."""
    out = []
    S = g.sitS
    for side in (-1, 1):
        x = side * g.hx
        kw = g.lw + 3
        knee = (x - kw / 2, -4, kw, g.knee + 4)
        shin = (x, g.knee - 2, S - g.fh * 0.9, g.lw - 2)
        foot = (x, S - g.fh * 0.55, (g.lw + 5) / 2, g.fh * 0.6)
        out.append((side, knee, shin, foot))
    return out


def legs_sit(s, g):
    for side, knee, shin, foot in sit_geo(g):
        s.shaded(capsule(*shin), g.skin, g.skin_d, off=(-side * 3, 0))
        s.shaded(ellipse(*foot), g.skin, g.skin_d, off=(0, -2), sw=4.5)
        for tx in (-0.45, 0, 0.45):
            pass
    for side, knee, shin, foot in sit_geo(g):
        s.shaded(rr(*knee, knee[2] / 2), g.skin, g.skin_d, off=(-side * 2, -3))
    # shorts over the lap
    kx = g.hx + (g.lw + 3) / 2
    s.shaded(rr(-kx - 1, -5, 2 * kx + 2, g.knee * 0.55 + 5, 8), PANTS, PANTS_D, off=(0, -3))
