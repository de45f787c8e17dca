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


# ---------------------------------------------------------------- Normal: upright dinosaur
def normal_body(c, k=1.0):
    body, belly, accent, eye = c
    jaw = part("Jaw", [0, -0.36, 0.0], [mesh("Box", belly, [0.78, 0.2, 1.0], offset=[0, 0, 0.48]),
                                        mesh("Box", "#ff6f7d", [0.62, 0.05, 0.85], offset=[0, 0.1, 0.48])]
               + teeth(4, 0.52, 0.1, 1.0, 0.17, down=False),
               [node("BitePoint", position=[0, 0, 1.05])])
    head = part("Head", [0, 0.95 * k, 0.75],
                [mesh("Box", body, [0.92, 0.5, 1.2], offset=[0, 0.05, 0.4]),
                 mesh("Box", "#ff6f7d", [0.7, 0.12, 0.95], offset=[0, -0.22, 0.45]),
                 mesh("Sphere", BLACK, [0.09, 0.06, 0.06], offset=[-0.18, 0.3, 0.98]),
                 mesh("Sphere", BLACK, [0.09, 0.06, 0.06], offset=[0.18, 0.3, 0.98])]
                + teeth(4, 0.6, 0.15, 1.05, -0.25),
                eyes(0.36, 0.2, 0.34, eye, 0.3) + [jaw])
    spikes = [mesh("Cone", accent, [0.28, 0.45, 0.28], offset=[0, 0.9 * k - i * 0.35, -0.35 - i * 0.22],
                   rotation=[-30, 0, 0]) for i in range(4)]
    arms = [part("ArmL", [-0.62, 0.1, 0.55], [mesh("Capsule", body, [0.22, 0.6, 0.22], offset=[0, -0.2, 0.1],
                                                   rotation=[40, 0, 0]),
                                              mesh("Cone", accent, [0.1, 0.18, 0.1], offset=[0, -0.5, 0.3],
                                                   rotation=[120, 0, 0])]),
            part("ArmR", [0.62, 0.1, 0.55], [mesh("Capsule", body, [0.22, 0.6, 0.22], offset=[0, -0.2, 0.1],
                                                  rotation=[40, 0, 0]),
                                             mesh("Cone", accent, [0.1, 0.18, 0.1], offset=[0, -0.5, 0.3],
                                                  rotation=[120, 0, 0])])]
    bodyPart = part("Body", [0, 1.75, 0],
                    [mesh("Sphere", body, [1.45 * k, 1.75 * k, 1.75], rotation=[-20, 0, 0]),
                     mesh("Cylinder", body, [0.7, 0.8, 0.7], offset=[0, 0.75 * k, 0.45], rotation=[35, 0, 0]),
                     mesh("Sphere", belly, [1.05 * k, 1.35 * k, 1.0], offset=[0, -0.1, 0.45], rotation=[-20, 0, 0])]
                    + spikes,
                    [head] + arms)
    tail3 = part("Tail2", [0, 0, -1.05], [mesh("Cone", body, [0.45, 1.3, 0.45], offset=[0, 0, -0.55],
                                               rotation=[-90, 0, 0]),
                                          mesh("Cone", accent, [0.16, 0.3, 0.16], offset=[0, 0.22, -0.2],
                                               rotation=[-40, 0, 0])])
    tail = part("Tail", [0, 1.45, -0.75], [mesh("Cylinder", body, [0.75, 1.2, 0.75], offset=[0, -0.05, -0.5],
                                                rotation=[-80, 0, 0])], [tail3])
    legs = []
    for side, x in (("LegL", -0.5), ("LegR", 0.5)):
        legs.append(part(side, [x, 1.25, -0.1],
                         [mesh("Capsule", body, [0.55, 1.1, 0.6], offset=[0, -0.45, 0]),
                          mesh("Box", accent, [0.55, 0.22, 0.8], offset=[0, -1.12, 0.15]),
                          mesh("Cone", TOOTH, [0.1, 0.18, 0.1], offset=[0, -1.12, 0.6], rotation=[90, 0, 0])]))
    return [bodyPart, tail] + legs


# ---------------------------------------------------------------- Godzilla: bulky, spiked back, long tail
def godzilla_body(c):
    body, belly, accent, eye = c
    glow = accent
    jaw = part("Jaw", [0, -0.42, 0.0], [mesh("Box", belly, [0.95, 0.24, 1.05], offset=[0, 0, 0.5]),
                                        mesh("Box", "#ff6f7d", [0.75, 0.05, 0.9], offset=[0, 0.12, 0.5])]
               + teeth(5, 0.7, 0.05, 1.05, 0.2, down=False),
               [node("BitePoint", position=[0, 0, 1.15])])
    head = part("Head", [0, 1.35, 0.55],
                [mesh("Box", body, [1.05, 0.6, 1.25], offset=[0, 0.05, 0.4]),
                 mesh("Box", "#ff6f7d", [0.8, 0.14, 1.0], offset=[0, -0.26, 0.45])]
                + teeth(5, 0.75, 0.1, 1.1, -0.3),
                eyes(0.38, 0.25, 0.38, eye, 0.26) + [jaw])
    spikes = []
    for i, (y, z, s) in enumerate([(1.2, -0.45, 0.7), (0.75, -0.75, 0.9), (0.2, -0.95, 0.85), (-0.35, -1.0, 0.7)]):
        spikes.append(mesh("Cone", glow, [s * 0.7, s * 1.3, s * 0.28], offset=[0, y, z], rotation=[-35, 0, 0],
                           emission=glow))
    arms = [part("ArmL", [-0.95, 0.35, 0.55], [mesh("Capsule", body, [0.35, 0.9, 0.35], offset=[0, -0.3, 0.15],
                                                    rotation=[35, 0, 0])]),
            part("ArmR", [0.95, 0.35, 0.55], [mesh("Capsule", body, [0.35, 0.9, 0.35], offset=[0, -0.3, 0.15],
                                                   rotation=[35, 0, 0])])]
    bodyPart = part("Body", [0, 2.1, 0],
                    [mesh("Sphere", body, [2.1, 2.6, 1.9], rotation=[-10, 0, 0]),
                     mesh("Cylinder", body, [1.0, 0.8, 1.0], offset=[0, 1.1, 0.35], rotation=[25, 0, 0]),
                     mesh("Sphere", belly, [1.5, 2.0, 1.0], offset=[0, -0.15, 0.5], rotation=[-10, 0, 0])] + spikes,
                    [head] + arms)
    tail3 = part("Tail3", [0, -0.1, -1.1], [mesh("Cone", body, [0.55, 1.5, 0.55], offset=[0, 0, -0.65],
                                                 rotation=[-90, 0, 0]),
                                            mesh("Cone", glow, [0.3, 0.45, 0.15], offset=[0, 0.3, -0.3],
                                                 rotation=[-45, 0, 0], emission=glow)])
    tail2 = part("Tail2", [0, -0.1, -1.2], [mesh("Cylinder", body, [0.8, 1.25, 0.8], offset=[0, 0, -0.55],
                                                 rotation=[-90, 0, 0]),
                                            mesh("Cone", glow, [0.38, 0.55, 0.18], offset=[0, 0.42, -0.45],
                                                 rotation=[-45, 0, 0], emission=glow)], [tail3])
    tail = part("Tail", [0, 1.3, -0.8], [mesh("Cylinder", body, [1.15, 1.4, 1.15], offset=[0, -0.1, -0.6],
                                              rotation=[-80, 0, 0]),
                                         mesh("Cone", glow, [0.45, 0.65, 0.2], offset=[0, 0.5, -0.5],
                                              rotation=[-45, 0, 0], emission=glow)], [tail2])
    legs = []
    for side, x in (("LegL", -0.7), ("LegR", 0.7)):
        legs.append(part(side, [x, 1.35, -0.1],
                         [mesh("Capsule", body, [0.85, 1.3, 0.9], offset=[0, -0.5, 0]),
                          mesh("Box", body, [0.85, 0.3, 1.05], offset=[0, -1.2, 0.15]),
                          mesh("Cone", TOOTH, [0.14, 0.2, 0.14], offset=[-0.25, -1.2, 0.7], rotation=[90, 0, 0]),
                          mesh("Cone", TOOTH, [0.14, 0.2, 0.14], offset=[0.25, -1.2, 0.7], rotation=[90, 0, 0])]))
    return [bodyPart, tail] + legs


# ---------------------------------------------------------------- Dog: four legs, snout
def dog_body(c):
    body, belly, accent, eye = c
    jaw = part("Jaw", [0, -0.36, 0.4], [mesh("Box", belly, [0.5, 0.16, 0.6], offset=[0, 0, 0.28])],
               [node("BitePoint", position=[0, 0, 0.75])])
    head = part("Head", [0, 2.05, 1.05],
                [mesh("Sphere", body, [1.2, 1.1, 1.1]),
                 mesh("Capsule", belly, [0.6, 0.85, 0.55], offset=[0, -0.15, 0.6], rotation=[90, 0, 0]),
                 mesh("Sphere", BLACK, [0.26, 0.2, 0.2], offset=[0, 0.0, 1.02]),
                 mesh("Cone", accent, [0.36, 0.55, 0.22], offset=[-0.42, 0.6, -0.1], rotation=[0, 0, 22]),
                 mesh("Cone", accent, [0.36, 0.55, 0.22], offset=[0.42, 0.6, -0.1], rotation=[0, 0, -22]),
                 mesh("Box", "#ff6f7d", [0.18, 0.05, 0.32], offset=[0.12, -0.42, 0.8], rotation=[25, 0, 0])]
                + teeth(3, 0.3, 0.3, 0.6, -0.38),
                eyes(0.22, 0.42, 0.28, eye, 0.24) + [jaw])
    bodyPart = part("Body", [0, 1.35, 0],
                    [mesh("Capsule", body, [1.2, 2.0, 1.15], rotation=[90, 0, 0]),
                     mesh("Capsule", belly, [0.85, 1.5, 0.6], offset=[0, -0.32, 0.05], rotation=[90, 0, 0]),
                     mesh("Cylinder", accent, [0.95, 0.22, 0.95], offset=[0, 0.35, 0.8], rotation=[-60, 0, 0])])
    tail = part("Tail", [0, 1.6, -0.95], [mesh("Cone", body, [0.28, 0.9, 0.28], offset=[0, 0.3, -0.25],
                                                rotation=[-45, 0, 0]),
                                           mesh("Sphere", belly, [0.25, 0.25, 0.25], offset=[0, 0.65, -0.55])])
    legs = []
    for name, x, z in (("LegFL", -0.4, 0.6), ("LegFR", 0.4, 0.6), ("LegBL", -0.4, -0.6), ("LegBR", 0.4, -0.6)):
        legs.append(part(name, [x, 1.0, z],
                         [mesh("Cylinder", body, [0.34, 0.9, 0.34], offset=[0, -0.45, 0]),
                          mesh("Sphere", belly, [0.4, 0.26, 0.5], offset=[0, -0.92, 0.08])]))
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


def controller(family):
    idle, run, bite, death = {"Normal": anim_normal, "Godzilla": anim_godzilla, "Dog": anim_dog}[family]()
    lengths = {"Normal": (1.6, 0.5, 0.4, 0.7), "Godzilla": (2.0, 0.7, 0.45, 0.8), "Dog": (1.2, 0.4, 0.35, 0.6)}[family]
    return {
        "Parameters": [{"Name": "IsRun", "Type": "Bool"}, {"Name": "IsBite", "Type": "Bool"},
                       {"Name": "Death", "Type": "Trigger"}],
        "States": [
            {"Name": "Idle", "Length": lengths[0], "Loop": True, "Tracks": idle},
            {"Name": "Run", "Length": lengths[1], "Loop": True, "Tracks": run},
            {"Name": "Bite", "Length": lengths[2], "Loop": True, "Tracks": bite},
            {"Name": "Death", "Length": lengths[3], "Loop": False, "Tracks": death},
        ],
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
    # box collider size, centre; controller radius, height; trigger radius; label height; bite ratio
    # (all before LOOK_SCALE)
    "Normal": dict(box=[1.6, 3.2, 2.4], center=[0, 1.6, 0.1], radius=0.8, height=3.2, trigger=1.45, label=4.3, bite=1.6),
    "Godzilla": dict(box=[2.2, 3.8, 2.6], center=[0, 1.9, 0], radius=1.0, height=3.8, trigger=1.7, label=5.0, bite=1.8),
    "Dog": dict(box=[1.3, 2.3, 2.8], center=[0, 1.15, 0.2], radius=0.7, height=2.3, trigger=1.4, label=3.3, bite=1.5),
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
        {"type": "Canvas", "Mode": "WorldSpace", "WorldUnitsPerUnit": 0.012},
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


def monster(name, dino_id, family, colours, player):
    shape = scaled_shape(family)
    body = {"Normal": lambda: normal_body(colours), "Godzilla": lambda: godzilla_body(colours),
            "Dog": lambda: dog_body(colours)}[family]()
    jaw_path = {"Normal": "@Component/Body/Head/Jaw/BitePoint", "Godzilla": "@Component/Body/Head/Jaw/BitePoint",
                "Dog": "@Component/Head/Jaw/BitePoint"}[family]
    components = [
        {"type": "DinoController", "Id": dino_id, "DinoType": family, "InfoHead": "@InfoHead", "DinoProfile": "@",
         "LevelUpParticle": "@LevelUpParticle", "Immortal": "@Immortal"},
        {"type": "DinoProfile"},
        {"type": "DinoAttack", "PointBite": jaw_path, "ScaleRatio": shape["bite"],
         "Mask": ["Citizen", "Aircraft", "Player", "Rival"]},
        {"type": "Animator", "Controller": "Monsters/Anim/" + family},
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
    # Above the name label (and above a rival's pointer), in the scaled Component's units.
    crown_y = round((shape["label"] + (1.2 if player else 1.95)) / k, 3)
    children = [node("Component", children=body + [crown(crown_y)], scale=[k, k, k]), immortal_shield(shape["height"], colours[2]),
                level_up_particle(), info_head(shape["label"], player)]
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
    body = {"Normal": lambda: normal_body(SCHEMES[dino_id]), "Godzilla": lambda: godzilla_body(SCHEMES[dino_id]),
            "Dog": lambda: dog_body(SCHEMES[dino_id])}[family]()
    k = LOOK_SCALE[family]
    return node(name, [{"type": "Animator", "Controller": "Monsters/Anim/" + family}],
                [node("Component", children=body, scale=[k, k, k])])


def write(path, data):
    full = os.path.join(HERE, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "w", encoding="utf-8") as f:
        json.dump(data, f, ensure_ascii=False, indent=1)
        f.write("\n")


def main():
    for family in ("Normal", "Godzilla", "Dog"):
        write("Anim/%s.json" % family, controller(family))
    for dino_id in range(19):
        write("Dino_%d.json" % dino_id, monster("Dino_%d" % dino_id, dino_id, FAMILY[dino_id], SCHEMES[dino_id], True))
        write("Display/Dino_%d.json" % dino_id, display("Dino_%d" % dino_id, dino_id))
    for i, (dino_id, family, colours) in enumerate(RIVALS):
        write("Rival_%d.json" % i, monster("Rival_%d" % i, dino_id, family, colours, False))


if __name__ == "__main__":
    main()
