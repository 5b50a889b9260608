"""The rig of a character as the README gives it: the hierarchy, local positions (units, y up,
relative to the parent object), the poses and the sorting-order offsets."""
import math

# sorting-order offsets of the body pieces; an outfit overlay goes one above its body piece
ORDER = {"leg": 0, "torso": 2, "legs_sit": 4, "head": 6, "forearm": 8, "upper_arm": 10}
OVERLAY = {"top": "torso", "sleeve": "upper_arm", "cuff": "forearm", "bottom": "leg", "bottom_sit": "legs_sit"}


def u(v):
    return round(v / 100, 4)


def nodes(g):
    """name -> (parent, body slot or None, local position (units, y up))."""
    shx, shy = g.shoulder
    arm_y = g.hipY - shy          # shoulder height above the feet
    n = {
        "SpriteMeshes": (None, None, (0, 0)),
        "LeftLeg": ("SpriteMeshes", "leg_l", (u(-g.hx), u(g.hipY))),
        "RightLeg": ("SpriteMeshes", "leg_r", (u(g.hx), u(g.hipY))),
        "SitLegs": ("SpriteMeshes", "legs_sit", (0, u(g.sit_hip))),
        "Torso": ("SpriteMeshes", "torso", (0, u(g.hipY))),
        "Head": ("Torso", "head", (0, u(-g.neck[1]))),
        "LeftArm_2": ("SpriteMeshes", "upper_arm_l", (u(-shx), u(arm_y))),
        "LeftArm_3": ("LeftArm_2", "forearm_l", (0, u(-g.ua))),
        "LeftHand": ("LeftArm_3", None, (0, u(-g.fa))),
        "RightArm_2": ("SpriteMeshes", "upper_arm_r", (u(shx), u(arm_y))),
        "RightArm_3": ("RightArm_2", "forearm_r", (0, u(-g.ua))),
        "RightHand": ("RightArm_3", None, (0, u(-g.fa))),
    }
    return n


def poses(g):
    """pose -> {node: (position override or None, rotation degrees, active)}."""
    shx, shy = g.shoulder
    sit_dy = g.sit_hip - g.hipY
    arm_y = g.hipY - shy
    rest = {"LeftArm_2": (None, -7), "LeftArm_3": (None, 5), "RightArm_2": (None, 7), "RightArm_3": (None, -5)}
    sit = {"Torso": ((0, u(g.sit_hip)), 0),
           "LeftArm_2": ((u(-shx), u(arm_y + sit_dy)), -12), "LeftArm_3": (None, 10),
           "RightArm_2": ((u(shx), u(arm_y + sit_dy)), 12), "RightArm_3": (None, -10)}
    up = dict(rest)
    up["RightArm_2"] = (None, 150)
    up["RightArm_3"] = (None, 20)
    return {"rest": (rest, False), "sit": (sit, True), "arm_up": (up, False)}


def world(g, pose):
    """node -> 2x3 affine matrix (units, y up) in the root's frame."""
    n = nodes(g)
    over, seated = poses(g)[pose]
    out = {}

    def get(name):
        if name in out:
            return out[name]
        parent, slot, pos = n[name]
        rot = 0
        if name in over:
            p, rot = over[name]
            pos = p or pos
        c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
        local = (c, -s, s, c, pos[0], pos[1])
        if parent is None:
            m = local
        else:
            a, b, cc, d, tx, ty = get(parent)
            la, lb, lc, ld, ltx, lty = local
            m = (a * la + b * lc, a * lb + b * ld, cc * la + d * lc, cc * lb + d * ld,
                 a * ltx + b * lty + tx, cc * ltx + d * lty + ty)
        out[name] = m
        return m

    for name in n:
        get(name)
    active = {name: True for name in n}
    active["SitLegs"] = seated
    active["LeftLeg"] = active["RightLeg"] = not seated
    return out, active
