#!/usr/bin/env python3
"""Writes the monster templates of content/Monsters: the 19 player monsters (Dino_0 .. Dino_18, by
roster id), the rival monsters (Rival_0 ..) and the three animator controllers (Anim/<Family>.json).

Run it from anywhere after changing a look:  python3 tools/monstergen/make_monsters.py
Every look is built from primitives; parts are named so that one controller per body family moves
every monster of that family."""
import json
import math
import os

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "Monsters")


def node(name, components=None, children=None, **kw):
    n = {"name": name}
    n.update(kw)
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def mesh(shape, color, size, offset=None, rotation=None, emission=None):
    m = {"type": "MeshRenderer", "Mesh": shape, "Color": color, "Size": size}
    if offset:
        m["Offset"] = offset
    if rotation:
        m["Rotation"] = rotation
    if emission:
        m["Emission"] = emission
    return m


def part(name, position, meshes, children=None, rotation=None):
    kw = {"position": position}
    if rotation:
        kw["rotation"] = rotation
    return node(name, meshes, children, **kw)


# ---------------------------------------------------------------- colour schemes
# body, belly, accent (spikes, horns, claws), eye
SCHEMES = {
    0: ("#5cc84a", "#e9f5a0", "#2f7d2a", "#ffe14d"),   # classic green rex
    1: ("#ff8a2b", "#ffe0a6", "#b4451a", "#ffffff"),   # orange
    2: ("#b98a5a", "#f4dfc0", "#6b4a2e", "#2a2a2a"),   # brown hound
    3: ("#3f8cff", "#c9e4ff", "#1d4fb3", "#ffe14d"),   # blue rex
    4: ("#f0f0f0", "#ffd1dc", "#ff7aa2", "#2a2a2a"),   # white pup
    5: ("#e2403a", "#ffd07a", "#7a1614", "#fff27a"),   # red rex
    6: ("#8c5cff", "#e3d4ff", "#4a24b8", "#ffe14d"),   # violet hound
    7: ("#2fae8e", "#b9f2de", "#103f3c", "#ff5a36"),   # teal kaiju
    8: ("#ffd23a", "#fff6c2", "#c27a00", "#3a2a00"),   # yellow rex
    9: ("#4a4a55", "#c9c9d6", "#ff9f1a", "#ff3b30"),   # black hound
    10: ("#ff5cb8", "#ffd6ef", "#a01c6b", "#ffffff"),  # pink rex
    11: ("#546b7a", "#aebfca", "#4de8ff", "#4de8ff"),  # steel kaiju, glowing spikes
    12: ("#9be23a", "#f2ffc2", "#ff6a00", "#ff6a00"),  # lime rex with orange horns
    13: ("#e0a040", "#fff0c8", "#8a5a10", "#2a2a2a"),  # golden hound
    14: ("#20c0e0", "#d0f6ff", "#ffe14d", "#ffe14d"),  # cyan rex
    15: ("#6a3fa0", "#c8a8f0", "#ff4df0", "#ff4df0"),  # purple kaiju, magenta glow
    16: ("#303030", "#7a7a7a", "#ff3b1f", "#ff3b1f"),  # black kaiju, lava spikes
    17: ("#c03a2a", "#f0b090", "#ffd23a", "#ffd23a"),  # crimson kaiju, gold spikes
    18: ("#7ad0ff", "#ffffff", "#2d6fd6", "#2a2a2a"),  # ice hound
}

# roster id -> body family
FAMILY = {0: "Normal", 1: "Normal", 2: "Dog", 3: "Normal", 4: "Dog", 5: "Normal", 6: "Dog", 7: "Godzilla",
          8: "Normal", 9: "Dog", 10: "Normal", 11: "Godzilla", 12: "Normal", 13: "Dog", 14: "Normal",
          15: "Godzilla", 16: "Godzilla", 17: "Godzilla", 18: "Dog"}

# rivals: roster id of their power track, family, colours
RIVALS = [
    (0, "Normal", ("#a0a0a0", "#e6e6e6", "#5a5a5a", "#ff3b30")),
    (3, "Normal", ("#d67a2a", "#f6d2a0", "#6a2c0a", "#ff3b30")),
    (2, "Dog", ("#8a6a4a", "#d8c0a0", "#3a2a1a", "#ff3b30")),
    (6, "Dog", ("#5a7a3a", "#c0d8a0", "#2a3a1a", "#ff3b30")),
    (7, "Godzilla", ("#4a6a5a", "#a0c0b0", "#9aff4d", "#9aff4d")),
    (11, "Godzilla", ("#6a4a3a", "#c0a090", "#ff8a2b", "#ff8a2b")),
]

# ---------------------------------------------------------------- silhouettes
# What sets each monster apart within its body family: build (width, height), head size, horns,
# crest, back spikes or plates, tail, arms, legs, pattern. Missing keys take the family's plain look.
TRAITS = {
    0: dict(),                                                                     # classic rex
    1: dict(build=(0.82, 1.1), snout=1.3, crest="feathers", spikes=0, arms=1.6, tail=1.3),   # raptor
    3: dict(build=(1.2, 0.92), head=1.15, horns="three", frill=True, spikes=0, tail=0.8),    # horned frill
    5: dict(horns="curved", spikes=7, spike_size=0.6, pattern="stripes"),         # red devil
    8: dict(build=(1.3, 0.8), spikes=0, armour=True, tail_tip="club", legs=1.25, arms=0.6),  # armoured
    10: dict(build=(0.9, 1.05), crest="double", spikes=0, pattern="spots"),       # twin-crest
    12: dict(spikes=0, plates=5, tail_tip="spikes"),                               # plated
    14: dict(build=(0.95, 1.15), crest="tube", spikes=2, tail=1.4, head=0.9),     # tube crest
    7: dict(),                                                                     # classic kaiju
    11: dict(build=(1.1, 1.0), horns="antenna", spikes=0, armour=True, core=True),  # armoured mecha
    15: dict(spikes=9, spike_size=0.55, crest="crystal", arms=1.5),               # crystal
    16: dict(build=(1.2, 1.05), spikes=4, spike_size=1.45, horns="curved", pattern="stripes"),  # volcano
    17: dict(build=(0.92, 1.05), wings=True, horns="one", tail=1.3, tail_tip="spade", spikes=2),  # dragon
    2: dict(),                                                                     # hound
    4: dict(ears="floppy", head=1.25, legs=0.75, tail_tip="curl", pattern="spots"),  # pup
    6: dict(build=(0.9, 1.05), snout=1.4, legs=1.25, mane=True, tail_tip="bushy"),  # wolf
    9: dict(horns="two", collar=True, spikes=5, ears="small"),                     # hellhound
    13: dict(build=(1.2, 1.0), mane=True, big_mane=True, tail_tip="tuft", ears="small"),  # lion
    18: dict(ears="long", tail_tip="bushy", tail=1.5, crystals=True),             # ice fox
}
# Rivals keep the silhouette of the monster whose power track they use and add war gear.
RIVAL_TRAITS = dict(war=True)

# Motion of each monster: tempo (cycle length factor), stride (swing factor), the idle habit
# ("breathe", "look", "sway", "wag"), the bite ("snap", "lunge", "shake") and the fall ("side",
# "back", "spin").
MOTION = {
    0: dict(), 1: dict(tempo=0.8, stride=1.25, idle="look", bite="lunge", death="spin"),
    3: dict(tempo=1.15, stride=0.8, idle="sway", bite="shake", death="back"),
    5: dict(tempo=0.95, idle="look", bite="shake"), 8: dict(tempo=1.3, stride=0.7, idle="sway", death="back"),
    10: dict(tempo=0.85, stride=1.15, idle="look", bite="lunge"), 12: dict(tempo=1.2, stride=0.85, idle="sway", bite="shake", death="back"),
    14: dict(tempo=0.9, stride=1.1, idle="look", death="spin"),
    7: dict(), 11: dict(tempo=1.1, stride=0.8, idle="look", bite="lunge", death="back"),
    15: dict(tempo=0.9, stride=1.1, idle="sway", bite="shake", death="side"),
    16: dict(tempo=1.25, stride=0.85, idle="breathe", bite="shake", death="spin"),
    17: dict(tempo=0.85, stride=1.2, idle="look", bite="lunge", death="side"),
    2: dict(), 4: dict(tempo=0.8, stride=1.2, idle="wag", bite="shake", death="spin"),
    6: dict(tempo=0.9, stride=1.3, idle="look", bite="lunge", death="side"),
    9: dict(tempo=1.0, idle="breathe", bite="shake", death="back"),
    13: dict(tempo=1.15, stride=0.9, idle="sway", bite="lunge", death="side"),
    18: dict(tempo=0.85, stride=1.15, idle="wag", bite="snap", death="spin"),
}
RIVAL_MOTION = [dict(tempo=1.05, idle="breathe", bite="shake", death="back"), dict(tempo=0.95, idle="look", bite="lunge"),
                dict(tempo=0.9, idle="breathe", bite="shake"), dict(tempo=1.1, stride=1.1, idle="look", bite="lunge", death="back"),
                dict(tempo=1.1, idle="breathe", bite="lunge", death="spin"), dict(tempo=0.95, idle="sway", bite="shake", death="back")]


WHITE = "#ffffff"
BLACK = "#1a1a1a"
TOOTH = "#fffbe8"


def eyes(y, z, x, eye, size=0.22):
    return [
        part("EyeL", [-x, y, z], [mesh("Sphere", WHITE, [size, size, size]),
                                  mesh("Sphere", BLACK, [size * 0.55] * 3, offset=[-size * 0.1, size * 0.05, size * 0.3]),
                                  mesh("Box", eye, [size * 0.9, size * 0.18, size * 0.5], offset=[0, size * 0.5, 0.0],
                                       rotation=[0, 0, 12])]),
        part("EyeR", [x, y, z], [mesh("Sphere", WHITE, [size, size, size]),
                                 mesh("Sphere", BLACK, [size * 0.55] * 3, offset=[size * 0.1, size * 0.05, size * 0.3]),
                                 mesh("Box", eye, [size * 0.9, size * 0.18, size * 0.5], offset=[0, size * 0.5, 0.0],
                                      rotation=[0, 0, -12])]),
    ]


def teeth(count, width, z0, length, y, down=True):
    out = []
    for i in range(count):
        x = -width / 2 + width * i / max(1, count - 1)
        out.append(mesh("Cone", TOOTH, [0.11, 0.2, 0.11], offset=[x, y, z0 + length * 0.85],
                        rotation=[180 if down else 0, 0, 0]))
    return out


# ---------------------------------------------------------------- trait pieces
DARK = "#2a2226"
METAL = "#9aa4ad"


def head_horns(kind, accent, y, z, w):
    """Horns on a head whose top is at y, front of the brow at z, half width w."""
    if kind == "two":
        return [mesh("Cone", accent, [0.16, 0.5, 0.16], offset=[-w * 0.6, y + 0.2, z], rotation=[-25, 0, 20]),
                mesh("Cone", accent, [0.16, 0.5, 0.16], offset=[w * 0.6, y + 0.2, z], rotation=[-25, 0, -20])]
    if kind == "curved":
        out = []
        for sx in (-1, 1):
            out += [mesh("Cone", TOOTH, [0.22, 0.45, 0.22], offset=[sx * w * 0.85, y + 0.1, z - 0.05], rotation=[0, 0, -sx * 60]),
                    mesh("Cone", TOOTH, [0.15, 0.4, 0.15], offset=[sx * w * 1.25, y + 0.38, z - 0.05], rotation=[-15, 0, -sx * 10])]
        return out
    if kind == "three":
        return [mesh("Cone", TOOTH, [0.2, 0.7, 0.2], offset=[-w * 0.5, y + 0.25, z + 0.1], rotation=[-50, 0, 12]),
                mesh("Cone", TOOTH, [0.2, 0.7, 0.2], offset=[w * 0.5, y + 0.25, z + 0.1], rotation=[-50, 0, -12]),
                mesh("Cone", TOOTH, [0.18, 0.4, 0.18], offset=[0, y - 0.05, z + 0.75], rotation=[-30, 0, 0])]
    if kind == "one":
        return [mesh("Cone", TOOTH, [0.24, 0.6, 0.24], offset=[0, y + 0.05, z + 0.55], rotation=[-35, 0, 0])]
    if kind == "antenna":
        return [mesh("Cylinder", METAL, [0.06, 0.7, 0.06], offset=[sx * w * 0.5, y + 0.35, z - 0.1], rotation=[-20, 0, -sx * 15])
                for sx in (-1, 1)] + [mesh("Sphere", accent, [0.16, 0.16, 0.16], offset=[sx * w * 0.68, y + 0.68, z - 0.22],
                                           emission=accent) for sx in (-1, 1)]
    return []


def head_crest(kind, accent, y, z):
    if kind == "feathers":
        return [mesh("Cone", accent, [0.12, 0.5, 0.3], offset=[0, y + 0.15 - i * 0.06, z - i * 0.22], rotation=[-60, 0, 0])
                for i in range(4)]
    if kind == "double":
        return [mesh("Box", accent, [0.06, 0.45, 0.9], offset=[sx * 0.2, y + 0.2, z + 0.1], rotation=[0, 0, -sx * 10])
                for sx in (-1, 1)]
    if kind == "tube":
        return [mesh("Capsule", accent, [0.2, 1.5, 0.2], offset=[0, y + 0.35, z - 0.55], rotation=[-60, 0, 0])]
    if kind == "crystal":
        return [mesh("Cone", accent, [0.2, 0.8, 0.2], offset=[x, y + 0.35, z - 0.1], rotation=[-15, 0, -x * 30], emission=accent)
                for x in (-0.3, 0.0, 0.3)]
    return []


def back_row(n, size, accent, y0, z0, dy, dz, tilt=-30, flat=False, emission=None):
    """A row of n cones down the back, from (y0, z0) in steps (dy, dz); flat ones are plates."""
    out = []
    for i in range(n):
        k = size * (1.0 - 0.35 * abs(i - (n - 1) / 2) / max(1, n))
        dims = [k * 0.14, k * 0.8, k * 0.7] if flat else [k * 0.4, k * 0.65, k * 0.4]
        out.append(mesh("Cone", accent, dims, offset=[0, y0 + i * dy, z0 + i * dz], rotation=[tilt, 0, 0], emission=emission))
    return out


def pattern(kind, accent, w, h, y, z):
    """Stripes across the back or spots over it, on a body of half width w and height h centred at y."""
    if kind == "stripes":
        return [mesh("Box", accent, [w * 2.05, 0.12, 0.5], offset=[0, y + h * 0.3 - i * h * 0.22, z - 0.35 - i * 0.15],
                     rotation=[-20, 0, 0]) for i in range(3)]
    if kind == "spots":
        spots = [(-0.6, 0.35), (0.55, 0.1), (-0.35, -0.25), (0.3, 0.5), (0.65, -0.35), (-0.7, -0.05)]
        return [mesh("Sphere", accent, [0.28, 0.28, 0.18], offset=[sx * w, y + sy * h, z]) for sx, sy in spots]
    return []


def tail_tip(kind, body, accent, at):
    if kind == "club":
        return [mesh("Sphere", accent, [0.75, 0.55, 0.75], offset=at),
                mesh("Cone", TOOTH, [0.15, 0.3, 0.15], offset=[at[0] - 0.38, at[1], at[2]], rotation=[0, 0, 90]),
                mesh("Cone", TOOTH, [0.15, 0.3, 0.15], offset=[at[0] + 0.38, at[1], at[2]], rotation=[0, 0, -90])]
    if kind == "spikes":
        return [mesh("Cone", TOOTH, [0.14, 0.6, 0.14], offset=[at[0] + sx * 0.2, at[1] + 0.15, at[2] + dz], rotation=[0, 0, -sx * 60])
                for sx in (-1, 1) for dz in (0.0, 0.35)]
    if kind == "spade":
        return [mesh("Cone", accent, [0.7, 0.7, 0.12], offset=at, rotation=[-90, 0, 0])]
    if kind == "bushy":
        return [mesh("Sphere", body, [0.7, 0.7, 1.0], offset=at), mesh("Sphere", WHITE, [0.45, 0.45, 0.5],
                                                                       offset=[at[0], at[1] + 0.1, at[2] - 0.35])]
    if kind == "curl":
        return [mesh("Sphere", body, [0.45, 0.45, 0.45], offset=at)]
    if kind == "tuft":
        return [mesh("Sphere", accent, [0.4, 0.5, 0.4], offset=at)]
    return []


def war_gear(accent, w, y, z):
    """Rivals: dark shoulder guards with spikes and a scar."""
    out = []
    for sx in (-1, 1):
        out += [mesh("Box", DARK, [0.5, 0.3, 0.7], offset=[sx * w, y, z], rotation=[0, 0, -sx * 25]),
                mesh("Cone", METAL, [0.14, 0.4, 0.14], offset=[sx * (w + 0.1), y + 0.25, z - 0.1], rotation=[0, 0, -sx * 30]),
                mesh("Cone", METAL, [0.14, 0.4, 0.14], offset=[sx * (w + 0.1), y + 0.25, z + 0.2], rotation=[0, 0, -sx * 30])]
    return out


# ---------------------------------------------------------------- Normal: upright dinosaur
def normal_body(c, t):
    body, belly, accent, eye = c
    bw, bh = t.get("build", (1.0, 1.0))
    hk, snout = t.get("head", 1.0), t.get("snout", 1.0)
    jaw = part("Jaw", [0, -0.36, 0.0], [mesh("Box", belly, [0.78, 0.2, 1.0 * snout], offset=[0, 0, 0.48 * snout]),
                                        mesh("Box", "#ff6f7d", [0.62, 0.05, 0.85 * snout], offset=[0, 0.1, 0.48 * snout])]
               + teeth(4, 0.52, 0.1, 1.0 * snout, 0.17, down=False),
               [node("BitePoint", position=[0, 0, 1.05 * snout])])
    head_meshes = [mesh("Box", body, [0.92, 0.5, 1.2 * snout], offset=[0, 0.05, 0.4 * snout]),
                   mesh("Box", "#ff6f7d", [0.7, 0.12, 0.95 * snout], offset=[0, -0.22, 0.45 * snout]),
                   mesh("Sphere", BLACK, [0.09, 0.06, 0.06], offset=[-0.18, 0.3, 0.98 * snout]),
                   mesh("Sphere", BLACK, [0.09, 0.06, 0.06], offset=[0.18, 0.3, 0.98 * snout])]
    head_meshes += teeth(4, 0.6, 0.15, 1.05 * snout, -0.25)
    head_meshes += head_horns(t.get("horns"), accent, 0.3, 0.1, 0.46) + head_crest(t.get("crest"), accent, 0.3, 0.1)
    if t.get("frill"):
        head_meshes.append(mesh("Cylinder", accent, [1.6, 0.12, 1.3], offset=[0, 0.45, -0.2], rotation=[-65, 0, 0]))
        head_meshes += [mesh("Cone", TOOTH, [0.14, 0.25, 0.14], offset=[x, 0.95, -0.45 + abs(x) * 0.2], rotation=[-20, 0, -x * 40])
                        for x in (-0.6, -0.2, 0.2, 0.6)]
    head = part("Head", [0, 0.95 * bh, 0.75], head_meshes, eyes(0.36, 0.2, 0.34, eye, 0.3) + [jaw],
                rotation=None)
    if hk != 1.0:
        head["scale"] = [hk, hk, hk]
    spikes = back_row(t.get("spikes", 4), t.get("spike_size", 1.0) * 0.7, accent, 0.9 * bh, -0.35, -0.3, -0.22)
    if t.get("plates"):
        spikes += back_row(t["plates"], 1.5, accent, 0.95 * bh, -0.25, -0.32, -0.25, tilt=-20, flat=True)
    if t.get("armour"):
        spikes += [mesh("Box", accent, [1.1 * bw, 0.22, 0.5], offset=[0, 0.75 * bh - i * 0.28, -0.45 - i * 0.18],
                        rotation=[-25, 0, 0]) for i in range(4)]
        spikes += [mesh("Cone", TOOTH, [0.16, 0.35, 0.16], offset=[sx * 0.75 * bw, 0.5 * bh - i * 0.4, -0.5 - i * 0.12],
                        rotation=[0, 0, -sx * 70]) for sx in (-1, 1) for i in range(3)]
    if t.get("war"):
        spikes += war_gear(accent, 0.7 * bw, 0.6 * bh, 0.3)
    arm = t.get("arms", 1.0)
    arms = [part(name, [sx * 0.62 * bw, 0.1, 0.55],
                 [mesh("Capsule", body, [0.22, 0.6 * arm, 0.22], offset=[0, -0.2 * arm, 0.1], rotation=[40, 0, 0]),
                  mesh("Cone", accent, [0.1 * arm, 0.18 * arm, 0.1], offset=[0, -0.5 * arm, 0.3 * arm], rotation=[120, 0, 0])])
            for name, sx in (("ArmL", -1), ("ArmR", 1))]
    bodyPart = part("Body", [0, 1.75, 0],
                    [mesh("Sphere", body, [1.45 * bw, 1.75 * bh, 1.75], rotation=[-20, 0, 0]),
                     mesh("Cylinder", body, [0.7, 0.8, 0.7], offset=[0, 0.75 * bh, 0.45], rotation=[35, 0, 0]),
                     mesh("Sphere", belly, [1.05 * bw, 1.35 * bh, 1.0], offset=[0, -0.1, 0.45], rotation=[-20, 0, 0])]
                    + spikes + pattern(t.get("pattern"), accent, 0.7 * bw, 0.85 * bh, 0.1, -0.3),
                    [head] + arms)
    tl = t.get("tail", 1.0)
    tail3 = part("Tail2", [0, 0, -1.05 * tl], [mesh("Cone", body, [0.45, 1.3 * tl, 0.45], offset=[0, 0, -0.55 * tl],
                                                    rotation=[-90, 0, 0]),
                                               mesh("Cone", accent, [0.16, 0.3, 0.16], offset=[0, 0.22, -0.2],
                                                    rotation=[-40, 0, 0])]
                 + tail_tip(t.get("tail_tip"), body, accent, [0, 0.05, -1.15 * tl]))
    tail = part("Tail", [0, 1.45, -0.75], [mesh("Cylinder", body, [0.75, 1.2 * tl, 0.75], offset=[0, -0.05, -0.5 * tl],
                                                rotation=[-80, 0, 0])], [tail3])
    lg = t.get("legs", 1.0)
    legs = []
    for side, x in (("LegL", -0.5), ("LegR", 0.5)):
        legs.append(part(side, [x * bw, 1.25, -0.1],
                         [mesh("Capsule", body, [0.55 * lg, 1.1, 0.6 * lg], offset=[0, -0.45, 0]),
                          mesh("Box", accent, [0.55 * lg, 0.22, 0.8], offset=[0, -1.12, 0.15]),
                          mesh("Cone", TOOTH, [0.1, 0.18, 0.1], offset=[0, -1.12, 0.6], rotation=[90, 0, 0])]))
    return [bodyPart, tail] + legs


# ---------------------------------------------------------------- Godzilla: bulky, spiked back, long tail
def godzilla_body(c, t):
    body, belly, accent, eye = c
    glow = accent
    bw, bh = t.get("build", (1.0, 1.0))
    jaw = part("Jaw", [0, -0.42, 0.0], [mesh("Box", belly, [0.95, 0.24, 1.05], offset=[0, 0, 0.5]),
                                        mesh("Box", "#ff6f7d", [0.75, 0.05, 0.9], offset=[0, 0.12, 0.5])]
               + teeth(5, 0.7, 0.05, 1.05, 0.2, down=False),
               [node("BitePoint", position=[0, 0, 1.15])])
    head = part("Head", [0, 1.35 * bh, 0.55],
                [mesh("Box", body, [1.05, 0.6, 1.25], offset=[0, 0.05, 0.4]),
                 mesh("Box", "#ff6f7d", [0.8, 0.14, 1.0], offset=[0, -0.26, 0.45])]
                + teeth(5, 0.75, 0.1, 1.1, -0.3)
                + head_horns(t.get("horns"), accent, 0.35, 0.1, 0.52) + head_crest(t.get("crest"), accent, 0.35, 0.1),
                eyes(0.38, 0.25, 0.38, eye, 0.26) + [jaw])
    n, size = t.get("spikes", 4), t.get("spike_size", 1.0)
    spikes = []
    if n:
        for i in range(n):
            f = i / max(1, n - 1)
            y, z = 1.2 - f * 1.55, -0.45 - f * 0.55
            k = size * (0.7 + 0.2 * (1 - abs(f - 0.35)))
            spikes.append(mesh("Cone", glow, [k * 0.7, k * 1.3, k * 0.28], offset=[0, y * bh, z], rotation=[-35, 0, 0],
                               emission=glow))
    if t.get("armour"):
        spikes += [mesh("Box", METAL, [1.7 * bw, 0.3, 0.35], offset=[0, 0.9 - i * 0.55, 0.85 - abs(i - 1) * 0.1])
                   for i in range(3)]
    if t.get("core"):
        spikes.append(mesh("Sphere", glow, [0.55, 0.55, 0.3], offset=[0, 0.5, 0.95], emission=glow))
    if t.get("wings"):
        for sx in (-1, 1):
            spikes += [mesh("Box", accent, [1.9, 0.08, 1.1], offset=[sx * 1.4, 1.0, -0.55], rotation=[-20, sx * 20, sx * 35]),
                       mesh("Cylinder", body, [0.12, 2.0, 0.12], offset=[sx * 1.35, 1.35, -0.3], rotation=[0, 0, -sx * 55])]
    if t.get("war"):
        spikes += war_gear(accent, 1.05 * bw, 1.0 * bh, 0.2)
    arm = t.get("arms", 1.0)
    arms = [part(name, [sx * 0.95 * bw, 0.35, 0.55], [mesh("Capsule", body, [0.35, 0.9 * arm, 0.35], offset=[0, -0.3 * arm, 0.15],
                                                           rotation=[35, 0, 0]),
                                                      mesh("Cone", TOOTH, [0.12, 0.22, 0.12], offset=[0, -0.75 * arm, 0.45 * arm],
                                                           rotation=[120, 0, 0])])
            for name, sx in (("ArmL", -1), ("ArmR", 1))]
    bodyPart = part("Body", [0, 2.1, 0],
                    [mesh("Sphere", body, [2.1 * bw, 2.6 * bh, 1.9], rotation=[-10, 0, 0]),
                     mesh("Cylinder", body, [1.0, 0.8, 1.0], offset=[0, 1.1 * bh, 0.35], rotation=[25, 0, 0]),
                     mesh("Sphere", belly, [1.5 * bw, 2.0 * bh, 1.0], offset=[0, -0.15, 0.5], rotation=[-10, 0, 0])]
                    + spikes + pattern(t.get("pattern"), glow, 1.0 * bw, 1.2 * bh, 0.1, -0.55),
                    [head] + arms)
    tl = t.get("tail", 1.0)
    tail3 = part("Tail3", [0, -0.1, -1.1 * tl], [mesh("Cone", body, [0.55, 1.5 * tl, 0.55], offset=[0, 0, -0.65 * tl],
                                                      rotation=[-90, 0, 0]),
                                                 mesh("Cone", glow, [0.3, 0.45, 0.15], offset=[0, 0.3, -0.3],
                                                      rotation=[-45, 0, 0], emission=glow)]
                 + tail_tip(t.get("tail_tip"), body, accent, [0, 0.0, -1.4 * tl]))
    tail2 = part("Tail2", [0, -0.1, -1.2 * tl], [mesh("Cylinder", body, [0.8, 1.25 * tl, 0.8], offset=[0, 0, -0.55 * tl],
                                                      rotation=[-90, 0, 0]),
                                                 mesh("Cone", glow, [0.38, 0.55, 0.18], offset=[0, 0.42, -0.45],
                                                      rotation=[-45, 0, 0], emission=glow)], [tail3])
    tail = part("Tail", [0, 1.3, -0.8], [mesh("Cylinder", body, [1.15, 1.4 * tl, 1.15], offset=[0, -0.1, -0.6 * tl],
                                              rotation=[-80, 0, 0]),
                                         mesh("Cone", glow, [0.45, 0.65, 0.2], offset=[0, 0.5, -0.5],
                                              rotation=[-45, 0, 0], emission=glow)], [tail2])
    legs = []
    for side, x in (("LegL", -0.7), ("LegR", 0.7)):
        legs.append(part(side, [x * bw, 1.35, -0.1],
                         [mesh("Capsule", body, [0.85, 1.3, 0.9], offset=[0, -0.5, 0]),
                          mesh("Box", body, [0.85, 0.3, 1.05], offset=[0, -1.2, 0.15]),
                          mesh("Cone", TOOTH, [0.14, 0.2, 0.14], offset=[-0.25, -1.2, 0.7], rotation=[90, 0, 0]),
                          mesh("Cone", TOOTH, [0.14, 0.2, 0.14], offset=[0.25, -1.2, 0.7], rotation=[90, 0, 0])]))
    return [bodyPart, tail] + legs


# ---------------------------------------------------------------- Dog: four legs, snout
def dog_ears(kind, accent, body):
    if kind == "floppy":
        return [mesh("Capsule", accent, [0.3, 0.7, 0.15], offset=[sx * 0.55, 0.05, -0.05], rotation=[0, 0, sx * 25])
                for sx in (-1, 1)]
    if kind == "long":
        return [mesh("Cone", accent, [0.32, 1.0, 0.16], offset=[sx * 0.38, 0.85, -0.15], rotation=[-10, 0, -sx * 15])
                for sx in (-1, 1)]
    if kind == "small":
        return [mesh("Cone", accent, [0.26, 0.3, 0.18], offset=[sx * 0.42, 0.52, -0.1], rotation=[0, 0, -sx * 30])
                for sx in (-1, 1)]
    return [mesh("Cone", accent, [0.36, 0.55, 0.22], offset=[sx * 0.42, 0.6, -0.1], rotation=[0, 0, -sx * 22])
            for sx in (-1, 1)]


def dog_rest(t):
    """Resting heights of a dog's body and head: short legs carry it lower."""
    dy = (t.get("legs", 1.0) - 1.0) * 0.92
    return {"body": round(1.35 + dy, 3), "head": round(2.05 + dy, 3)}


def dog_body(c, t):
    body, belly, accent, eye = c
    bw, bh = t.get("build", (1.0, 1.0))
    hk, snout, lg = t.get("head", 1.0), t.get("snout", 1.0), t.get("legs", 1.0)
    jaw = part("Jaw", [0, -0.36, 0.4 * snout], [mesh("Box", belly, [0.5, 0.16, 0.6 * snout], offset=[0, 0, 0.28 * snout])],
               [node("BitePoint", position=[0, 0, 0.75 * snout])])
    head_meshes = [mesh("Sphere", body, [1.2, 1.1, 1.1]),
                   mesh("Capsule", belly, [0.6, 0.85 * snout, 0.55], offset=[0, -0.15, 0.6 * snout], rotation=[90, 0, 0]),
                   mesh("Sphere", BLACK, [0.26, 0.2, 0.2], offset=[0, 0.0, 1.02 * snout]),
                   mesh("Box", "#ff6f7d", [0.18, 0.05, 0.32], offset=[0.12, -0.42, 0.8 * snout], rotation=[25, 0, 0])]
    head_meshes += dog_ears(t.get("ears"), accent, body) + teeth(3, 0.3, 0.3, 0.6 * snout, -0.38)
    head_meshes += head_horns(t.get("horns"), accent, 0.35, 0.0, 0.45)
    if t.get("mane"):
        m = 1.5 if t.get("big_mane") else 1.15
        head_meshes.append(mesh("Sphere", accent, [1.6 * m, 1.5 * m, 0.8 * m], offset=[0, 0.0, -0.3]))
    rest = dog_rest(t)
    head = part("Head", [0, rest["head"], 1.05], head_meshes, eyes(0.22, 0.42, 0.28, eye, 0.24) + [jaw])
    if hk != 1.0:
        head["scale"] = [hk, hk, hk]
    extras = []
    if t.get("spikes"):
        extras += back_row(t["spikes"], 0.7, accent, 0.55, 0.7, -0.02, -0.35, tilt=-10)
    if t.get("crystals"):
        extras += [mesh("Cone", "#dff6ff", [0.2, 0.6, 0.2], offset=[x, 0.6, z], rotation=[-10, 0, -x * 40], emission="#4a7a9a")
                   for x, z in ((-0.25, 0.4), (0.2, 0.0), (-0.15, -0.4), (0.25, -0.7))]
    if t.get("collar"):
        extras += [mesh("Cylinder", DARK, [1.0, 0.22, 1.0], offset=[0, 0.35, 0.9], rotation=[-60, 0, 0])]
        extras += [mesh("Cone", METAL, [0.12, 0.3, 0.12], offset=[sx * 0.5, 0.4, 0.9], rotation=[0, 0, -sx * 90]) for sx in (-1, 1)]
        extras.append(mesh("Cone", METAL, [0.12, 0.3, 0.12], offset=[0, 0.85, 0.7], rotation=[-30, 0, 0]))
    if t.get("war"):
        extras += war_gear(accent, 0.6 * bw, 0.3, 0.6)
    extras += pattern(t.get("pattern"), accent, 0.6 * bw, 0.55, 0.1, -0.1)
    bodyPart = part("Body", [0, rest["body"], 0],
                    [mesh("Capsule", body, [1.2 * bw, 2.0, 1.15 * bh], rotation=[90, 0, 0]),
                     mesh("Capsule", belly, [0.85 * bw, 1.5, 0.6], offset=[0, -0.32, 0.05], rotation=[90, 0, 0]),
                     mesh("Cylinder", accent, [0.95, 0.22, 0.95], offset=[0, 0.35, 0.8], rotation=[-60, 0, 0])] + extras)
    tl = t.get("tail", 1.0)
    tail = part("Tail", [0, rest["body"] + 0.25, -0.95], [mesh("Cone", body, [0.28, 0.9 * tl, 0.28], offset=[0, 0.3 * tl, -0.25 * tl],
                                                     rotation=[-45, 0, 0]),
                                                mesh("Sphere", belly, [0.25, 0.25, 0.25], offset=[0, 0.65 * tl, -0.55 * tl])]
                + tail_tip(t.get("tail_tip"), body, accent, [0, 0.7 * tl, -0.6 * tl]))
    legs = []
    for name, x, z in (("LegFL", -0.4, 0.6), ("LegFR", 0.4, 0.6), ("LegBL", -0.4, -0.6), ("LegBR", 0.4, -0.6)):
        legs.append(part(name, [x * bw, rest["body"] - 0.35, z],
                         [mesh("Cylinder", body, [0.34, 0.9 * lg, 0.34], offset=[0, -0.45 * lg, 0]),
                          mesh("Sphere", belly, [0.4, 0.26, 0.5], offset=[0, -0.92 * lg, 0.08])]))
    return [bodyPart, head, tail] + legs


# ---------------------------------------------------------------- animation
def keys(*pairs):
    return [list(p) for p in pairs]


def anim_normal():
    leg_run = lambda a: keys((0, a), (0.25, -a), (0.5, a))
    idle = [
        {"Path": "Component/Body", "Position": {"Y": keys((0, 1.75), (0.8, 1.83), (1.6, 1.75))}},
        {"Path": "Component/Body/Head", "Rotation": {"X": keys((0, 0), (0.8, -5), (1.6, 0))}},
        {"Path": "Component/Tail", "Rotation": {"Y": keys((0, -8), (0.8, 8), (1.6, -8))}},
        {"Path": "Component/Tail/Tail2", "Rotation": {"Y": keys((0, -10), (0.8, 10), (1.6, -10))}},
    ]
    run_tracks = [
        {"Path": "Component/LegL", "Rotation": {"X": leg_run(35)}},
        {"Path": "Component/LegR", "Rotation": {"X": leg_run(-35)}},
        {"Path": "Component/Body", "Position": {"Y": keys((0, 1.75), (0.125, 1.9), (0.25, 1.75), (0.375, 1.9), (0.5, 1.75))},
         "Rotation": {"Z": keys((0, -4), (0.25, 4), (0.5, -4)), "X": keys((0, 8), (0.5, 8))}},
        {"Path": "Component/Tail", "Rotation": {"Y": keys((0, -14), (0.25, 14), (0.5, -14))}},
        {"Path": "Component/Tail/Tail2", "Rotation": {"Y": keys((0, -18), (0.25, 18), (0.5, -18))}},
        {"Path": "Component/Body/ArmL", "Rotation": {"X": leg_run(-25)}},
        {"Path": "Component/Body/ArmR", "Rotation": {"X": leg_run(25)}},
    ]
    bite = [t for t in run_tracks if "Leg" in t["Path"]] + [
        {"Path": "Component/Body/Head", "Rotation": {"X": keys((0, 0), (0.12, -22), (0.3, 8), (0.4, 0))}},
        {"Path": "Component/Body/Head/Jaw", "Rotation": {"X": keys((0, 0), (0.12, 40), (0.28, 0), (0.4, 0))}},
        {"Path": "Component/Body", "Rotation": {"X": keys((0, 0), (0.12, -6), (0.3, 14), (0.4, 0))}},
    ]
    death = [
        {"Path": "Component", "Rotation": {"Z": keys((0, 0), (0.2, 20), (0.7, 90))},
         "Position": {"Y": keys((0, 0), (0.7, -0.4))}},
        {"Path": "Component/Body/Head/Jaw", "Rotation": {"X": keys((0, 0), (0.4, 35))}},
        {"Path": "Component/LegL", "Rotation": {"X": keys((0, 0), (0.7, 40))}},
        {"Path": "Component/LegR", "Rotation": {"X": keys((0, 0), (0.7, -30))}},
        {"Path": "Component/Tail", "Rotation": {"Y": keys((0, 0), (0.7, 25))}},
    ]
    return idle, run_tracks, bite, death


def anim_godzilla():
    leg_run = lambda a: keys((0, a), (0.35, -a), (0.7, a))
    idle = [
        {"Path": "Component/Body", "Position": {"Y": keys((0, 2.1), (1.0, 2.18), (2.0, 2.1))},
         "Rotation": {"X": keys((0, 0), (1.0, -3), (2.0, 0))}},
        {"Path": "Component/Tail", "Rotation": {"Y": keys((0, -6), (1.0, 6), (2.0, -6))}},
        {"Path": "Component/Tail/Tail2", "Rotation": {"Y": keys((0, -9), (1.0, 9), (2.0, -9))}},
        {"Path": "Component/Tail/Tail2/Tail3", "Rotation": {"Y": keys((0, -12), (1.0, 12), (2.0, -12))}},
    ]
    run_tracks = [
        {"Path": "Component/LegL", "Rotation": {"X": leg_run(28)}},
        {"Path": "Component/LegR", "Rotation": {"X": leg_run(-28)}},
        {"Path": "Component/Body", "Position": {"Y": keys((0, 2.1), (0.175, 2.25), (0.35, 2.1), (0.525, 2.25), (0.7, 2.1))},
         "Rotation": {"Z": keys((0, -5), (0.35, 5), (0.7, -5)), "X": keys((0, 6), (0.7, 6))}},
        {"Path": "Component/Tail", "Rotation": {"Y": keys((0, -12), (0.35, 12), (0.7, -12))}},
        {"Path": "Component/Tail/Tail2", "Rotation": {"Y": keys((0, -14), (0.35, 14), (0.7, -14))}},
        {"Path": "Component/Tail/Tail2/Tail3", "Rotation": {"Y": keys((0, -18), (0.35, 18), (0.7, -18))}},
        {"Path": "Component/Body/ArmL", "Rotation": {"X": leg_run(-20)}},
        {"Path": "Component/Body/ArmR", "Rotation": {"X": leg_run(20)}},
    ]
    bite = [t for t in run_tracks if "Leg" in t["Path"]] + [
        {"Path": "Component/Body/Head", "Rotation": {"X": keys((0, 0), (0.15, -25), (0.35, 10), (0.45, 0))}},
        {"Path": "Component/Body/Head/Jaw", "Rotation": {"X": keys((0, 0), (0.15, 42), (0.32, 0), (0.45, 0))}},
        {"Path": "Component/Body/ArmL", "Rotation": {"X": keys((0, 0), (0.15, -50), (0.45, 0))}},
        {"Path": "Component/Body/ArmR", "Rotation": {"X": keys((0, 0), (0.15, -50), (0.45, 0))}},
    ]
    death = [
        {"Path": "Component", "Rotation": {"X": keys((0, 0), (0.8, -80))}, "Position": {"Y": keys((0, 0), (0.8, -0.6))}},
        {"Path": "Component/Body/Head/Jaw", "Rotation": {"X": keys((0, 0), (0.4, 40))}},
    ]
    return idle, run_tracks, bite, death


def anim_dog():
    swing = lambda a: keys((0, a), (0.2, -a), (0.4, a))
    idle = [
        {"Path": "Component/Body", "Scale": {"Y": keys((0, 1), (0.6, 1.05), (1.2, 1))}},
        {"Path": "Component/Head", "Rotation": {"X": keys((0, 0), (0.6, 6), (1.2, 0)),
                                                "Z": keys((0, -4), (0.6, 4), (1.2, -4))}},
        {"Path": "Component/Tail", "Rotation": {"Z": keys((0, -25), (0.15, 25), (0.3, -25))}},
    ]
    run_tracks = [
        {"Path": "Component/LegFL", "Rotation": {"X": swing(40)}},
        {"Path": "Component/LegBR", "Rotation": {"X": swing(40)}},
        {"Path": "Component/LegFR", "Rotation": {"X": swing(-40)}},
        {"Path": "Component/LegBL", "Rotation": {"X": swing(-40)}},
        {"Path": "Component/Body", "Position": {"Y": keys((0, 1.35), (0.1, 1.5), (0.2, 1.35), (0.3, 1.5), (0.4, 1.35))},
         "Rotation": {"X": keys((0, -4), (0.2, 4), (0.4, -4))}},
        {"Path": "Component/Head", "Position": {"Y": keys((0, 2.05), (0.1, 2.15), (0.2, 2.05), (0.3, 2.15), (0.4, 2.05))}},
        {"Path": "Component/Tail", "Rotation": {"Z": keys((0, -30), (0.1, 30), (0.2, -30), (0.3, 30), (0.4, -30))}},
    ]
    bite = [t for t in run_tracks if "Leg" in t["Path"]] + [
        {"Path": "Component/Head", "Rotation": {"X": keys((0, 0), (0.1, -18), (0.25, 16), (0.35, 0))},
         "Position": {"Z": keys((0, 1.05), (0.1, 0.95), (0.25, 1.3), (0.35, 1.05))}},
        {"Path": "Component/Head/Jaw", "Rotation": {"X": keys((0, 0), (0.1, 40), (0.24, 0), (0.35, 0))}},
    ]
    death = [
        {"Path": "Component", "Rotation": {"Z": keys((0, 0), (0.2, 15), (0.6, 90))},
         "Position": {"Y": keys((0, 0), (0.6, -0.3))}},
        {"Path": "Component/Head/Jaw", "Rotation": {"X": keys((0, 0), (0.3, 35))}},
        {"Path": "Component/LegFL", "Rotation": {"X": keys((0, 0), (0.6, 30))}},
        {"Path": "Component/LegBR", "Rotation": {"X": keys((0, 0), (0.6, -30))}},
    ]
    return idle, run_tracks, bite, death


HEAD_PATH = {"Normal": "Component/Body/Head", "Godzilla": "Component/Body/Head", "Dog": "Component/Head"}
LENGTHS = {"Normal": (1.6, 0.5, 0.4, 0.7), "Godzilla": (2.0, 0.7, 0.45, 0.8), "Dog": (1.2, 0.4, 0.35, 0.6)}


def merge_track(tracks, path, prop, axis, curve):
    """Sets one curve of a track, adding the track or the property when missing."""
    for t in tracks:
        if t["Path"] == path:
            t.setdefault(prop, {})[axis] = curve
            return
    tracks.append({"Path": path, prop: {axis: curve}})


def scaled(tracks, time=1.0, angle=1.0):
    out = []
    for t in tracks:
        n = {"Path": t["Path"]}
        for prop, axes in t.items():
            if prop == "Path":
                continue
            n[prop] = {ax: [[round(k * time, 4), round(v * angle, 3) if prop == "Rotation" else v] for k, v in curve]
                       for ax, curve in axes.items()}
        out.append(n)
    return out


def lifted(tracks, path, dy):
    """Moves the Position Y keys of one part by dy (a dog on short legs stands lower)."""
    for t in tracks:
        if t["Path"] == path and "Y" in t.get("Position", {}):
            t["Position"]["Y"] = [[k, round(v + dy, 3)] for k, v in t["Position"]["Y"]]


def motion_states(family, m, t):
    """The four states of one monster: its family's motion, at its own tempo and stride, with its own
    idle habit, bite and fall."""
    idle, run, bite, death = {"Normal": anim_normal, "Godzilla": anim_godzilla, "Dog": anim_dog}[family]()
    tempo, stride = m.get("tempo", 1.0), m.get("stride", 1.0)
    li, lr, lb, ld = LENGTHS[family]
    head = HEAD_PATH[family]
    run = scaled(run, tempo, stride)
    bite = scaled(bite, tempo)
    lr, lb = lr * tempo, lb * tempo
    if family == "Dog":
        rest = dog_rest(t)
        for tracks in (idle, run, bite):
            lifted(tracks, "Component/Body", rest["body"] - 1.35)
            lifted(tracks, "Component/Head", rest["head"] - 2.05)
    habit = m.get("idle", "breathe")
    if habit == "look":
        merge_track(idle, head, "Rotation", "Y", keys((0, 0), (li * 0.3, 28), (li * 0.5, 28), (li * 0.8, -22), (li, 0)))
    elif habit == "sway":
        merge_track(idle, "Component/Body", "Rotation", "Z", keys((0, -5), (li * 0.5, 5), (li, -5)))
    elif habit == "wag":
        merge_track(idle, "Component/Tail", "Rotation", "Y", keys((0, -35), (li * 0.125, 35), (li * 0.25, -35), (li * 0.375, 35),
                                                                  (li * 0.5, -35), (li * 0.625, 35), (li * 0.75, -35),
                                                                  (li * 0.875, 35), (li, -35)))
    style = m.get("bite", "snap")
    if style == "lunge":
        merge_track(bite, "Component", "Position", "Z", keys((0, 0), (lb * 0.3, 0.45), (lb * 0.7, 0.0), (lb, 0)))
    elif style == "shake":
        merge_track(bite, head, "Rotation", "Z", keys((0, 0), (lb * 0.3, -18), (lb * 0.5, 18), (lb * 0.7, -12), (lb, 0)))
    fall = m.get("death", "side")
    if fall == "back":
        death = [d for d in death if d["Path"] != "Component"] + [
            {"Path": "Component", "Rotation": {"X": keys((0, 0), (ld * 0.3, 12), (ld, -85))},
             "Position": {"Y": keys((0, 0), (ld, -0.4))}}]
    elif fall == "spin":
        death = [d for d in death if d["Path"] != "Component"] + [
            {"Path": "Component", "Rotation": {"Y": keys((0, 0), (ld, 220)), "Z": keys((0, 0), (ld * 0.4, 10), (ld, 90))},
             "Position": {"Y": keys((0, 0), (ld, -0.4))}}]
    return [
        {"Name": "Idle", "Length": li, "Loop": True, "Tracks": idle},
        {"Name": "Run", "Length": round(lr, 4), "Loop": True, "Tracks": run},
        {"Name": "Bite", "Length": round(lb, 4), "Loop": True, "Tracks": bite},
        {"Name": "Death", "Length": ld, "Loop": False, "Tracks": death},
    ]


def controller(family, m=None, t=None):
    return {
        "Parameters": [{"Name": "IsRun", "Type": "Bool"}, {"Name": "IsBite", "Type": "Bool"},
                       {"Name": "Death", "Type": "Trigger"}],
        "States": motion_states(family, m or {}, t or {}),
        "Transitions": [
            {"From": "Any", "To": "Death", "When": ["Death"], "Duration": 0.05},
            {"From": "Idle", "To": "Bite", "When": ["IsBite"], "Duration": 0.05},
            {"From": "Run", "To": "Bite", "When": ["IsBite"], "Duration": 0.05},
            {"From": "Bite", "To": "Run", "When": ["!IsBite", "IsRun"], "Duration": 0.1},
            {"From": "Bite", "To": "Idle", "When": ["!IsBite", "!IsRun"], "Duration": 0.1},
            {"From": "Idle", "To": "Run", "When": ["IsRun"], "Duration": 0.12},
            {"From": "Run", "To": "Idle", "When": ["!IsRun"], "Duration": 0.15},
        ],
        "DefaultState": "Idle",
    }


# ---------------------------------------------------------------- whole monsters
# At level 1 a monster stands about twice a citizen's height: the body is modelled at a handy size
# and the "Component" child scales it up; everything on the root is given at the scaled size.
LOOK_SCALE = {"Normal": 1.5, "Godzilla": 1.6, "Dog": 1.45}

FAMILY_SHAPE = {
    # box collider size, centre; controller radius, height; trigger radius; label height; bite reach
    # centre (low and in front of the chest) and bite ratio (all before LOOK_SCALE). The bite sphere
    # grows with the monster and always reaches the ground around its front feet, so a monster of any
    # size eats what stands at its feet.
    "Normal": dict(box=[1.6, 3.2, 2.4], center=[0, 1.6, 0.1], radius=0.8, height=3.2, trigger=1.45, label=4.3,
                   bite_at=[0, 0.8, 1.0], bite=1.75),
    "Godzilla": dict(box=[2.2, 3.8, 2.6], center=[0, 1.9, 0], radius=1.0, height=3.8, trigger=1.7, label=5.0,
                     bite_at=[0, 0.8, 1.0], bite=1.85),
    "Dog": dict(box=[1.3, 2.3, 2.8], center=[0, 1.15, 0.2], radius=0.7, height=2.3, trigger=1.4, label=3.3,
                bite_at=[0, 0.7, 1.2], bite=1.7),
}


def scaled_shape(family):
    k = LOOK_SCALE[family]
    base = FAMILY_SHAPE[family]
    out = {}
    for key, v in base.items():
        out[key] = [round(x * k, 3) for x in v] if isinstance(v, list) else round(v * k, 3)
    return out


def info_head(height, player):
    bar = node("BarGroup", [{"type": "RectTransform", "AnchoredPosition": [0, -38], "Size": [220, 26]}], [
        node("BarBack", [{"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "Size": [0, 0]},
                         {"type": "Image", "Color": "#1a1a1acc"}], [
            node("Bar", [{"type": "RectTransform", "AnchorMin": [0, 0], "AnchorMax": [1, 1], "Size": [-6, -6]},
                         {"type": "Image", "Color": "#7dff6b", "Type": "Filled", "FillMethod": "Horizontal",
                          "FillAmount": 0}])])])
    return node("InfoHead", [
        {"type": "DinoInfoHead", "TxtName": "@InfoHead/TxtName", "TxtLevel": "@InfoHead/TxtLevel",
         "Bar": "@InfoHead/BarGroup/BarBack/Bar"},
        {"type": "Canvas", "Mode": "WorldSpace", "WorldUnitsPerUnit": 0.03},
        {"type": "RectTransform", "Size": [300, 120]},
    ], [
        node("TxtName", [{"type": "RectTransform", "AnchoredPosition": [0, 30], "Size": [300, 50]},
                         {"type": "Text", "Text": "", "FontSize": 40, "Bold": True, "Wrap": False,
                          "Color": "#ffffff" if player else "#ffd0c8", "OutlineColor": "#1a1a1a", "OutlineWidth": 4}]),
        node("TxtLevel", [{"type": "RectTransform", "AnchoredPosition": [0, -5], "Size": [300, 40]},
                          {"type": "Text", "Text": "LV.1", "FontSize": 32, "Bold": True, "Wrap": False,
                           "Color": "#ffe14d", "OutlineColor": "#1a1a1a", "OutlineWidth": 4}]),
        bar,
    ], position=[0, height, 0])


def immortal_shield(height, color):
    return node("Immortal", [
        mesh("Sphere", color + "55", [height * 1.25, height * 1.25, height * 1.25], offset=[0, height * 0.5, 0],
             emission=color),
    ], active=False)


def level_up_particle():
    return node("LevelUpParticle", [{"type": "Particle", "Effect": "@LevelUpParticle"}, {
        "type": "ParticleSystem", "Duration": 0.6, "PlayOnEnable": False, "Bursts": [{"Time": 0, "Count": 40}], "Lifetime": [0.6, 1.1],
        "Speed": [3, 6], "Size": [0.3, 0.7], "Colors": ["#7dff6b", "#fff27a", "#ffffff"], "Gravity": -0.4,
        "Shape": "Hemisphere", "Radius": 1.2, "Billboard": "Disc", "Blend": "Additive",
        "SizeOverLife": [[0, 1], [1, 0]]}], position=[0, 0.3, 0], active=False)


def crown(height):
    # Worn by the leader of a multiplayer match (DinoProfile finds Component/Crown); hidden otherwise.
    gold, glow = "#ffd23a", "#b07a00"
    spikes = []
    for i in range(5):
        a = math.radians(i * 72)
        spikes.append(mesh("Cone", gold, [0.2, 0.34, 0.2], offset=[round(0.42 * math.sin(a), 3), 0.36, round(0.42 * math.cos(a), 3)],
                           emission=glow))
    return node("Crown", [
        mesh("Cylinder", gold, [1.0, 0.4, 1.0], emission=glow),
        mesh("Cylinder", "#fff0a0", [1.04, 0.08, 1.04], offset=[0, 0.16, 0], emission=glow),
        mesh("Sphere", "#e2403a", [0.22, 0.22, 0.14], offset=[0, 0.0, 0.5], emission="#7a1614"),
    ] + spikes, position=[0, height, 0], active=False)


def way_point(shape):
    # Ring at the feet and a pointer over the head; coloured in the room colour at match start.
    return node("WayPoint", [
        {"type": "DinoRivalWayPoint", "WayPoint": ["@WayPoint/Ring", "@WayPoint/Pointer"]},
    ], [
        node("Ring", [mesh("Cylinder", "#ffffffaa", [shape["radius"] * 3.2, 0.04, shape["radius"] * 3.2],
                           emission="#808080")], position=[0, 0.03, 0]),
        node("Pointer", [mesh("Cone", "#ffffff", [0.7, 0.9, 0.7], rotation=[180, 0, 0], emission="#808080")],
             position=[0, shape["label"] + 1.0, 0]),
    ])


def monster(name, dino_id, family, colours, player, traits):
    shape = scaled_shape(family)
    body = {"Normal": normal_body, "Godzilla": godzilla_body, "Dog": dog_body}[family](colours, traits)
    components = [
        {"type": "DinoController", "Id": dino_id, "DinoType": family, "InfoHead": "@InfoHead", "DinoProfile": "@",
         "LevelUpParticle": "@LevelUpParticle", "Immortal": "@Immortal"},
        {"type": "DinoProfile"},
        {"type": "DinoAttack", "PointBite": "@BiteReach", "ScaleRatio": shape["bite"],
         "Mask": ["Citizen", "Aircraft", "Player", "Rival"]},
        {"type": "Animator", "Controller": "Monsters/Anim/" + name},
        {"type": "BoxCollider", "Size": shape["box"], "Center": shape["center"]},
        {"type": "SphereCollider", "IsTrigger": True, "Radius": shape["trigger"],
         "Center": [0, shape["center"][1], 0.3]},
    ]
    if player:
        components += [
            {"type": "CharacterController", "Radius": shape["radius"], "Height": shape["height"],
             "Center": [0, shape["height"] / 2 + 0.02, 0]},
            {"type": "DinoPlayerMovement", "SpeedMovement": 6, "Controller": "@", "Gravity": 60},
        ]
    else:
        components += [
            {"type": "NavMeshAgent", "Speed": 4, "Radius": shape["radius"], "Height": shape["height"]},
            {"type": "DinoRivalMovement", "SpeedMovement": 4, "MultiplierFlee": -1.5, "DistanceForFlee": 9},
            {"type": "DinoRivalLevelUp", "TimeEats": [6, 12], "Meats": [1, 3]},
        ]
    k = LOOK_SCALE[family]
    # Over the top of the name label (and a rival's pointer), so the labels never cover it; in the
    # scaled Component's units.
    label_y = round(shape["label"] * 1.15, 3)
    crown_y = round((label_y + (2.4 if player else 3.15)) / k, 3)
    children = [node("Component", children=body + [crown(crown_y)], scale=[k, k, k]), node("BiteReach", position=shape["bite_at"]),
                immortal_shield(shape["height"], colours[2]),
                level_up_particle(), info_head(label_y, player)]
    if not player:
        children.append(way_point(shape))
    m = node(name, components, children, tag="Player" if player else "Rival", layer="Player" if player else "Rival")
    add_effects(m, family, player, shape)
    return m


def add_effects(m, family, player, shape):
    """The monster effects: footsteps and roars with the roar burst (player), silent roar bursts
    (rivals), the Godzilla beam and the dog bark on entrance (player), and the rivals' target
    indicator on the WayPoint child, which the way point colours and shapes per rival."""
    mouth = [0, round(shape["label"] * 0.72, 3), round(shape["box"][2] * 0.55, 3)]
    roar = node("Roar", [{
        "type": "ParticleSystem", "Duration": 0.5, "Bursts": [{"Time": 0, "Count": 5, "Cycles": 3, "Interval": 0.15}],
        "Lifetime": [0.45, 0.7], "Speed": [7, 11], "Size": [0.9, 1.5], "Colors": ["#ffffffb0", "#fff3b0a0"],
        "Shape": "Cone", "ConeAngle": 18, "Radius": 0.3, "Billboard": "SoftDisc", "Drag": 1.5,
        "SizeOverLife": [[0, 0.5], [1, 2.4]],
        "ColorOverLife": [{"Time": 0, "Color": "#ffffffff"}, {"Time": 1, "Color": "#ffffff00"}]}],
        position=mouth, active=False)
    m["children"].append(roar)
    if player:
        m["components"] += [{"type": "DinoFootStep", "Time": 0.38, "TimeScreams": [5, 8]},
                            {"type": "DinoPlayerScreamEffect", "Effect": "@Roar", "TimeHideEffect": 1.2}]
        if family == "Godzilla":
            m["components"].append({"type": "GodzillaUI", "Laser": "@Beam", "TimeToHide": 1.6})
            m["children"].append(node("Beam", [
                mesh("Cylinder", "#bff0ff", [0.55, 16, 0.55], offset=[0, 0, 8], rotation=[90, 0, 0], emission="#3aa0ff"),
                mesh("Cylinder", "#7fd8ff66", [1.3, 16, 1.3], offset=[0, 0, 8], rotation=[90, 0, 0], emission="#1f6fd0"),
                mesh("Sphere", "#e6fbff", [1.4, 1.4, 1.4], emission="#3aa0ff")], position=mouth, active=False))
        elif family == "Dog":
            m["components"].append({"type": "DogUI"})
    else:
        m["components"].append({"type": "DinoRivalScreamEffect", "Effect": "@Roar", "TimeHideEffect": 1.2,
                                "TimeScreams": [6, 12]})
        for child in m["children"]:
            if child["name"] != "WayPoint":
                continue
            way = child["components"][0]
            way["Markers"] = way.pop("WayPoint")
            way["WayPoint"] = "@WayPoint"
            child["components"].append({"type": "TargetIndicator", "Offset": [0, round(shape["label"] + 1.6, 3), 0],
                                        "Size": 44})


def display(name, dino_id):
    """The monster lab's display model: the looks and the animator only, no match behaviour."""
    family = FAMILY[dino_id]
    body = {"Normal": normal_body, "Godzilla": godzilla_body, "Dog": dog_body}[family](SCHEMES[dino_id], TRAITS[dino_id])
    k = LOOK_SCALE[family]
    # Its own animator, so the lab shows the monster's own idle.
    return node(name, [{"type": "Animator", "Controller": "Monsters/Anim/" + name}],
                [node("Component", children=body, scale=[k, k, k])])


def write(path, data):
    full = os.path.join(HERE, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    # The family controllers serve the menu and loading scenes; each monster moves by its own.
    for family in ("Normal", "Godzilla", "Dog"):
        write("Anim/%s.json" % family, controller(family))
    for dino_id in range(19):
        name, traits = "Dino_%d" % dino_id, TRAITS[dino_id]
        write("Anim/%s.json" % name, controller(FAMILY[dino_id], MOTION[dino_id], traits))
        write(name + ".json", monster(name, dino_id, FAMILY[dino_id], SCHEMES[dino_id], True, traits))
        write("Display/%s.json" % name, display(name, dino_id))
    for i, (dino_id, family, colours) in enumerate(RIVALS):
        name, traits = "Rival_%d" % i, dict(TRAITS[dino_id], **RIVAL_TRAITS)
        write("Anim/%s.json" % name, controller(family, RIVAL_MOTION[i], traits))
        write(name + ".json", monster(name, dino_id, family, colours, False, traits))


if __name__ == "__main__":
    main()
