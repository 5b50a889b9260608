"""The three outfits of every character: 0 their own everyday clothes, 1 a yellow raincoat with
wellies, 2 blue pyjamas with little stars.  Each overlay is drawn in the frame of the body piece
it covers."""
from svg import OUT, f, rr, rr4, capsule, ellipse, circle, star
from body import foot_path, sit_geo

WHITE, WHITE_D = "#ffffff", "#e9e4f0"
YELLOW, YELLOW_D = "#ffd45c", "#f2b53a"
WELLY, WELLY_D = "#f0524f", "#cf3a44"
PJ, PJ_D, PJ_STAR = "#63aeea", "#4f96d8", "#fff1a8"
TOGGLE = "#9a6238"


def everyday(g):
    n = g.name
    if n == "pip":
        return dict(top=dict(c=("#8fdcc2", "#6cc5a8"), collar="round", buttons=2, patch="heart"),
                    sleeve=dict(c=("#8fdcc2", "#6cc5a8")),
                    legs=dict(trousers="knee", c=("#8fdcc2", "#6cc5a8"), socks=WHITE, shoes=(WELLY, WELLY_D)))
    if n == "mia":
        return dict(top=dict(c=("#f0524f", "#d63e45"), collar="round", pattern="dots", hem=14, flare=8, waist=-0.3,
                             lap=True),
                    sleeve=dict(c=("#f0524f", "#d63e45"), pattern="dots"),
                    legs=dict(socks=WHITE, socks_from=0.5, shoes=("#7a6aa6", "#5e5378")))
    if n == "kofi":
        return dict(top=dict(c=("#7ccd62", "#5fb558"), collar="round", pattern="stripe", band=("#4f9be0", "#3f86cc")),
                    sleeve=dict(c=("#7ccd62", "#5fb558")),
                    legs=dict(trousers="shorts", c=("#4f9be0", "#3f86cc"), socks=WHITE, socks_from=0.62,
                              shoes=(WHITE, "#dcd6e6"), sneaker=True))
    if n == "priya":
        return dict(top=dict(c=("#9b7be0", "#8063c8"), collar="round", necklace=True, band=("#3fb5a5", "#2f9a8c")),
                    sleeve=dict(c=("#9b7be0", "#8063c8")),
                    legs=dict(trousers="long", c=("#3fb5a5", "#2f9a8c"), shoes=("#ff9fb0", "#f07f95")))
    if n == "sam":
        return dict(top=dict(c=("#4f9be0", "#3f86cc"), collar="shirt", buttons=3, pocket=True, band=("#4170bf", "#345da3"),
                             belt="#9a6238"),
                    sleeve=dict(c=("#4f9be0", "#3f86cc"), long=True),
                    legs=dict(trousers="long", c=("#4170bf", "#345da3"), seam=True, shoes=("#9a6238", "#7d4d2b")))
    if n == "nana":
        return dict(top=dict(c=("#e8709f", "#cf5888"), collar="cardigan", buttons=3, skirt=("#4fb59c", "#3e9c85"),
                             hem=round(g.L * 0.55), flare=7, waist=0.25, lap=True, lap_c=("#4fb59c", "#3e9c85")),
                    sleeve=dict(c=("#e8709f", "#cf5888"), long=True),
                    legs=dict(shoes=("#6f6690", "#5e5378")))
    raise KeyError(n)


def raincoat(g):
    kid = g.age != "adult"
    return dict(top=dict(c=(YELLOW, YELLOW_D), collar="hood", toggles=3, pockets=True, hem=round(g.L * 0.42), flare=5,
                         waist=-0.35),
                sleeve=dict(c=(YELLOW, YELLOW_D), long=True, cuff_band=YELLOW_D),
                legs=dict(trousers=None if kid else "long", c=("#6f6690", "#5e5378"), welly=True))


def pyjamas(g):
    return dict(top=dict(c=(PJ, PJ_D), collar="pj", buttons=3, pattern="stars", hem=g.tb + 5),
                sleeve=dict(c=(PJ, PJ_D), long=True, pattern="stars", cuff_band=WHITE),
                legs=dict(trousers="long", c=(PJ, PJ_D), pattern="stars", hem_band=WHITE, bare_feet=True))


def for_char(g):
    return [everyday(g), raincoat(g), pyjamas(g)]


# ----------------------------------------------------------------------------- patterns

def pattern_items(kind, box, size, color):
    x0, y0, x1, y1 = box
    out = []
    if kind == "dots":
        step = size * 3.2
        row = 0
        y = y0 + step * 0.4
        while y < y1:
            x = x0 + (step / 2 if row % 2 else 0) + step * 0.2
            while x < x1:
                out.append(f'<path d="{circle(x, y, size*0.55)}" fill="#ffffff"/>')
                x += step
            y += step * 0.8
            row += 1
    elif kind == "stars":
        step = size * 4.2
        row = 0
        y = y0 + step * 0.45
        while y < y1:
            x = x0 + (step / 2 if row % 2 else 0) + step * 0.3
            while x < x1:
                out.append(f'<path d="{star(x, y, size)}" fill="{color}"/>')
                x += step
            y += step * 0.75
            row += 1
    return out


# ----------------------------------------------------------------------------- the top

def top(s, g, o):
    t = o["top"]
    light, dark = t["c"]
    T = g.T
    if "skirt" in t:
        sl, sd = t["skirt"]
        d = g.torso_path(2, t["hem"], t["flare"], t["waist"] * T)
        s.shaded(d, sl, sd, off=(-4, -3))
        s.line(f"M{f(-g.bw/2-2)},{f(g.tb*0.2)} H{f(g.bw/2+2)}", sd, 3)
        hem, flare, waist = g.tb + 7, 0, None
    else:
        hem, flare = t.get("hem"), t.get("flare", 0)
        waist = t.get("waist", 0) * T if flare else None
    if t.get("collar") == "hood":
        hw = g.tw * 0.36
        s.shaded(f"M{f(-hw)},{f(-T+6)} Q{f(-hw)},{f(-T-g.R*0.42)} 0,{f(-T-g.R*0.45)} Q{f(hw)},{f(-T-g.R*0.42)} {f(hw)},{f(-T+6)} Z",
                 light, dark, off=(-3, -3))
    d = g.torso_path(2, hem, flare, waist)
    inner = []
    y_bottom = (hem if hem is not None else g.tb) + 2
    box = (-g.tw, -T - 4, g.tw, y_bottom)
    if t.get("pattern") == "dots":
        inner += pattern_items("dots", box, g.R * 0.09, "#ffffff")
    if t.get("pattern") == "stars":
        inner += pattern_items("stars", box, g.R * 0.11, PJ_STAR)
    if t.get("pattern") == "stripe":
        y = -T * 0.55
        inner.append(f'<path d="{rr(-g.tw, y, 2*g.tw, T*0.2, 0)}" fill="#ffd45c"/>')
        inner.append(f'<path d="M{f(-g.tw)},{f(y)} H{f(g.tw)} M{f(-g.tw)},{f(y+T*0.2)} H{f(g.tw)}" fill="none" stroke-width="3" stroke="{OUT}"/>')
    if "band" in t:
        bl, bd = t["band"]
        by = -g.lw * 0.55
        inner.append(f'<path d="{rr(-g.tw, by, 2*g.tw, g.tb+g.lw, 0)}" fill="{bl}"/>')
        inner.append(f'<path d="{rr(-g.tw, g.tb-2, 2*g.tw, 10, 0)}" fill="{bd}"/>')
        inner.append(f'<path d="M{f(-g.tw)},{f(by)} H{f(g.tw)}" fill="none" stroke-width="3.5" stroke="{OUT}"/>')
        if "belt" in t:
            inner.append(f'<path d="{rr(-g.tw, by, 2*g.tw, 6, 0)}" fill="{t["belt"]}" stroke-width="3"/>')
            inner.append(f'<path d="{rr(-5, by - 1, 10, 8, 2)}" fill="#ffd45c" stroke-width="3"/>')
    s.shaded(d, light, dark, off=(-4, -3), inner=inner)
    collar(s, g, t, light, dark)
    if t.get("pockets"):
        for sx in (-1, 1):
            px = sx * g.bw * 0.3
            py = (hem or g.tb) - g.lw * 0.9
            s.shape(rr4(px - g.lw * 0.4, py, g.lw * 0.8, g.lw * 0.28, 3, 3), dark, sw=3)
    if t.get("pocket"):
        px, py = g.tw * 0.2, -T * 0.62
        s.shape(rr4(px - g.R * 0.18, py, g.R * 0.36, g.R * 0.34, 1, 5), dark, sw=3)
    if t.get("patch") == "heart":
        hx, hy, k = 0, -T * 0.35, g.R * 0.16
        s.shape(f"M{f(hx)},{f(hy+k*1.1)} C{f(hx-k*1.6)},{f(hy)} {f(hx-k*1.2)},{f(hy-k*1.3)} {f(hx)},{f(hy-k*0.55)} "
                f"C{f(hx+k*1.2)},{f(hy-k*1.3)} {f(hx+k*1.6)},{f(hy)} {f(hx)},{f(hy+k*1.1)} Z", "#ff9fb0", sw=3)


def collar(s, g, t, light, dark):
    T, R = g.T, g.R
    kind = t.get("collar")
    nw = g.tw * 0.2
    if kind in ("round",):
        s.shape(f"M{f(-nw)},{f(-T)} Q0,{f(-T+nw*1.15)} {f(nw)},{f(-T)} Z", g.skin, sw=3.5)
        s.line(f"M{f(-nw-2)},{f(-T+1)} Q0,{f(-T+nw*1.3+3)} {f(nw+2)},{f(-T+1)}", dark, 3)
    if t.get("necklace"):
        for i in range(-3, 4):
            x = i * nw * 0.3
            y = -T + nw * 0.95 - abs(i) * abs(i) * 0.55
            s.add(f'<path d="{circle(x, y, 2.6)}" fill="#ffd45c" stroke-width="2"/>')
    if kind == "shirt":
        s.shape(f"M{f(-nw)},{f(-T)} L0,{f(-T+nw*1.1)} L{f(nw)},{f(-T)} Z", g.skin, sw=3.5)
        for sx in (-1, 1):
            s.shape(f"M0,{f(-T+nw*1.1)} L{f(sx*nw*1.3)},{f(-T-1)} L{f(sx*nw*1.45)},{f(-T+nw*0.9)} Z", "#8cc3f0", sw=3.5)
        s.line(f"M0,{f(-T+nw*1.1)} V{f(-g.lw*0.55)}", dark, 3)
    if kind == "cardigan":
        vb = -T * 0.35
        s.shape(f"M{f(-nw*1.2)},{f(-T)} L0,{f(vb)} L{f(nw*1.2)},{f(-T)} Z", WHITE, sw=3.5)
        s.shape(f"M{f(-nw*0.6)},{f(-T)} Q0,{f(-T+nw*0.8)} {f(nw*0.6)},{f(-T)} Z", g.skin, sw=3)
        s.line(f"M0,{f(vb)} V{f(g.tb+7)}", dark, 3)
    if kind == "pj":
        vb = -T * 0.55
        s.shape(f"M{f(-nw*1.1)},{f(-T)} L0,{f(vb)} L{f(nw*1.1)},{f(-T)} Z", g.skin, sw=3.5)
        s.line(f"M{f(-nw*1.3)},{f(-T+1)} L0,{f(vb+3)} L{f(nw*1.3)},{f(-T+1)}", WHITE, 4)
        s.line(f"M0,{f(vb+3)} V{f((t.get('hem') or g.tb))}", dark, 3)
    if kind == "hood":
        s.line(f"M0,{f(-T+4)} V{f(t['hem'] - 2)}", YELLOW_D, 3.5)
        s.line(f"M{f(-nw*1.2)},{f(-T+2)} Q0,{f(-T+nw*1.2)} {f(nw*1.2)},{f(-T+2)}", YELLOW_D, 3.5)
        hem = t["hem"]
        for i in range(t["toggles"]):
            y = -T + nw * 1.4 + i * (hem - (-T + nw * 1.4) - 8) / max(1, t["toggles"])
            s.add(f'<path d="{rr(-g.R*0.16, y, g.R*0.32, g.R*0.12, g.R*0.06)}" fill="{TOGGLE}" stroke-width="3"/>')
    if "buttons" in t:
        n = t["buttons"]
        y0 = -T + (nw * 1.6 if kind in ("shirt",) else nw * 1.3 if kind == "round" else T * 0.65 if kind == "cardigan" else T * 0.5)
        y1 = -g.lw * 0.55 - 4 if kind == "shirt" else (t.get("hem") or g.tb) - 2
        if kind == "round":   # a romper: two buttons on the bib
            for sx in (-1, 1):
                s.add(f'<path d="{circle(sx*g.tw*0.22, -T*0.72, g.R*0.07)}" fill="#ffffff" stroke-width="2.5"/>')
            return
        for i in range(n):
            y = y0 + (y1 - y0) * (i + 0.5) / n
            color = "#ffd45c" if kind == "cardigan" else "#ffffff"
            s.add(f'<path d="{circle(0, y, g.R*0.065)}" fill="{color}" stroke-width="2.5"/>')


# ----------------------------------------------------------------------------- arms

def sleeve(s, g, o, side):
    sl = o["sleeve"]
    light, dark = sl["c"]
    w = g.aw + 3
    if sl.get("long"):
        d = capsule(0, 0, g.ua, w)
    else:
        d = rr4(-w / 2, -w / 2, w, g.ua * 0.55 + w / 2, w / 2, 5)
    inner = []
    if sl.get("pattern") == "dots":
        inner += pattern_items("dots", (-w, -w, w, g.ua + w), g.R * 0.09, "#ffffff")
    if sl.get("pattern") == "stars":
        inner.append(f'<path d="{star(side*1.5, g.ua*0.45, g.R*0.11)}" fill="{PJ_STAR}"/>')
    s.shaded(d, light, dark, off=(-side * 3, 0), inner=inner)


def cuff(s, g, o, side):
    sl = o["sleeve"]
    light, dark = sl["c"]
    w = g.aw + 1
    bottom = g.fa - g.hr * 0.85
    d = rr4(-w / 2, -w / 2, w, bottom + w / 2, w / 2, 4)
    inner = []
    if sl.get("cuff_band"):
        inner.append(f'<path d="{rr(-w, bottom - 5, 2*w, 8, 0)}" fill="{sl["cuff_band"]}"/>')
        inner.append(f'<path d="M{f(-w)},{f(bottom-5)} H{f(w)}" fill="none" stroke="{OUT}" stroke-width="3"/>')
    if sl.get("pattern") == "stars":
        inner.append(f'<path d="{star(-side*1, bottom*0.4, g.R*0.1)}" fill="{PJ_STAR}"/>')
    s.shaded(d, light, dark, off=(-side * 3, 0), inner=inner)


# ----------------------------------------------------------------------------- legs

def leg_cover(g, kind):
    """Bottom of the trouser leg, below the hip joint, for a kind of trousers."""
    return {"shorts": g.L * 0.38, "knee": g.L * 0.5, "long": g.L - g.fh + 3}[kind]


def bottom(s, g, o, side):
    lg = o["legs"]
    L, fh, lw = g.L, g.fh, g.lw
    if lg.get("socks"):
        top_y = L * lg.get("socks_from", 0.6)
        s.shaded(rr4(-(lw + 2) / 2, top_y, lw + 2, L - fh - top_y + 2, 4, 2), lg["socks"], WHITE_D, off=(-side * 2, 0), sw=4)
    if lg.get("welly"):
        top_y = L * 0.5
        ww = lw + 8
        s.shaded(foot_path(g, side, grow=3, lift=3), WELLY, WELLY_D, off=(0, -2))
        s.shaded(rr4(-ww / 2, top_y, ww, L - top_y - fh * 0.6, 5, 3), WELLY, WELLY_D, off=(-side * 3, 0))
        s.shape(rr(-ww / 2 - 1, top_y - 1, ww + 2, 7, 3.5), WELLY_D, sw=4)
        s.flat(rr(-side * ww * 0.2 - 2, top_y + 9, 4, (L - top_y) * 0.45, 2), "#ff8a80")
    if lg.get("trousers"):
        light, dark = lg["c"]
        yb = leg_cover(g, lg["trousers"])
        if lg.get("welly"):
            yb = L * 0.5 + 2
        tw = lw + 5
        inner = []
        if lg.get("pattern") == "stars":
            inner += pattern_items("stars", (-tw, -8, tw, yb), g.R * 0.1, PJ_STAR)
        if lg.get("hem_band"):
            inner.append(f'<path d="{rr(-tw, yb - 5, 2*tw, 8, 0)}" fill="{lg["hem_band"]}"/>')
            inner.append(f'<path d="M{f(-tw)},{f(yb-5)} H{f(tw)}" fill="none" stroke="{OUT}" stroke-width="3"/>')
        s.shaded(rr4(-tw / 2, -8, tw, yb + 8, 4, 5), light, dark, off=(-side * 3, 0), inner=inner)
        if lg.get("seam"):
            s.line(f"M{f(side*tw*0.18)},0 V{f(yb-3)}", dark, 3)
    if lg.get("shoes") and not lg.get("welly"):
        light, dark = lg["shoes"]
        s.shaded(foot_path(g, side, grow=2, lift=2), light, dark, off=(0, -2), sw=4.5)
        if lg.get("sneaker"):
            s.line(f"M{f(side*4-3)},{f(L-fh*0.55)} h6", WELLY, 3)
            s.line(f"M{f(-(lw+9)/2+side*4+2)},{f(L-1.5)} H{f((lw+9)/2+side*4-2)}", "#f0524f", 3)
        else:
            s.flat(ellipse(side * 5, L - fh * 0.65, 4, 2), "#ffffff", ' opacity="0.45"')


def bottom_sit(s, g, o):
    lg, t = o["legs"], o["top"]
    S, fh, lw = g.sitS, g.fh, g.lw
    legs = sit_geo(g)
    for side, knee, shin, foot in legs:
        x = shin[0]
        if lg.get("socks"):
            y0 = g.knee + (S - g.knee) * (lg.get("socks_from", 0.6) - 0.3)
            s.shaded(rr4(x - (lw + 1) / 2, y0, lw + 1, shin[2] - y0 + 3, 4, 3), lg["socks"], WHITE_D, off=(-side * 2, 0), sw=4)
        if lg.get("welly"):
            y0 = g.knee + 2
            ww = lw + 7
            s.shaded(rr4(x - ww / 2, y0, ww, shin[2] - y0 + 2, 5, 3), WELLY, WELLY_D, off=(-side * 3, 0))
            s.shape(rr(x - ww / 2 - 1, y0 - 1, ww + 2, 7, 3.5), WELLY_D, sw=4)
            s.shaded(ellipse(foot[0], foot[1] + 1, foot[2] + 3, foot[3] + 3), WELLY, WELLY_D, off=(0, -2))
        if lg.get("trousers") == "long" and not lg.get("welly"):
            light, dark = lg["c"]
            tw = lw + 3
            inner = []
            if lg.get("pattern") == "stars":
                inner.append(f'<path d="{star(x, (g.knee + shin[2]) / 2, g.R*0.1)}" fill="{PJ_STAR}"/>')
            yb = shin[2] + 1
            if lg.get("hem_band"):
                inner.append(f'<path d="{rr(x-tw, yb - 5, 2*tw, 8, 0)}" fill="{lg["hem_band"]}"/>')
                inner.append(f'<path d="M{f(x-tw)},{f(yb-5)} H{f(x+tw)}" fill="none" stroke="{OUT}" stroke-width="3"/>')
            s.shaded(rr4(x - tw / 2, g.knee - 4, tw, yb - g.knee + 4, 4, 5), light, dark, off=(-side * 3, 0), inner=inner)
        if lg.get("shoes") and not lg.get("welly"):
            light, dark = lg["shoes"]
            s.shaded(ellipse(foot[0], foot[1] + 1, foot[2] + 2, foot[3] + 2), light, dark, off=(0, -2), sw=4.5)
            if lg.get("sneaker"):
                s.line(f"M{f(x-foot[2])},{f(foot[1]+foot[3]+1)} H{f(x+foot[2])}", WELLY, 3)
    # the lap: knee blocks and the band across them
    cover = None
    if lg.get("trousers") in ("long", "knee") or (lg.get("trousers") == "long" and lg.get("welly")):
        cover = lg["c"]
    if t.get("lap"):
        cover = t.get("lap_c", t["c"])
    for side, knee, shin, foot in legs:
        if cover or lg.get("trousers") == "shorts":
            c = cover or lg["c"]
            kx, ky, kw, kh = knee
            h = kh if cover else kh * 0.6
            s.shaded(rr4(kx - 2, ky - 1, kw + 4, h + 3, (kw + 4) / 2, (kw + 4) / 2 if cover else 4), c[0], c[1],
                     off=(-side * 2, -3))
    if cover or lg.get("trousers") == "shorts":
        c = cover or lg["c"]
        kx = g.hx + (lw + 3) / 2
        inner = []
        if t.get("lap") and t.get("pattern") == "dots":
            inner += pattern_items("dots", (-kx - 4, -8, kx + 4, g.knee), g.R * 0.09, "#ffffff")
        if lg.get("pattern") == "stars":
            inner.append(f'<path d="{star(0, g.knee*0.25, g.R*0.1)}" fill="{PJ_STAR}"/>')
        hgt = g.knee * (0.95 if t.get("lap") else 0.55) + 6
        s.shaded(rr(-kx - 3, -6, 2 * kx + 6, hgt, 8), c[0], c[1], off=(0, -3), inner=inner)


def pieces(g, o):
    """(slot, piece file name, drawer) of one outfit."""
    out = [("torso", "top", lambda s: top(s, g, o))]
    for k, side in (("l", -1), ("r", 1)):
        out.append((f"upper_arm_{k}", f"sleeve_{k}", (lambda side: lambda s: sleeve(s, g, o, side))(side)))
        if o["sleeve"].get("long"):
            out.append((f"forearm_{k}", f"cuff_{k}", (lambda side: lambda s: cuff(s, g, o, side))(side)))
        out.append((f"leg_{k}", f"bottom_{k}", (lambda side: lambda s: bottom(s, g, o, side))(side)))
    out.append(("legs_sit", "bottom_sit", lambda s: bottom_sit(s, g, o)))
    return out
