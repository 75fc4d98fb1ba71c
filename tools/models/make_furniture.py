#!/usr/bin/env python3
"""Writes the cat room's models: one template per placeable furniture row, and the room shell.

Every piece stands on its root's origin (the point the room editor moves), with what it draws
under a child named "Model", leaning towards the room camera by the child's rotation. The root
carries a box collider for picking, and pieces that others can stand on a FurnitureArea. Sizes
are in world units: the showcase cat in the room is about 0.47 tall, the view 0.72 x 0.9.

Run from the repository root: python3 tools/models/make_furniture.py
Only the standard library is used.
"""
import csv
import json
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "templates", "furniture")
LEAN = -20  # degrees about x: the top towards the camera

LIT = {"name": "room", "shader": "lit"}
GLOW = {"name": "glow", "shader": "unlit"}
GLASS = {"name": "glass", "shader": "lit", "transparent": True, "color": [255, 255, 255, 120]}
WATER = {"name": "water", "shader": "lit", "transparent": True, "color": [255, 255, 255, 150]}

WOOD = "#d9a066"
WOOD_LIGHT = "#e8b87e"
WOOD_DARK = "#a86a3c"
BROWN = "#b07a4f"
DBROWN = "#7a5238"
CREAM = "#fff3d6"
WHITE = "#fffdf8"
SKY = "#7cc4ee"
ROSE = "#f49aae"
MINT = "#8fd9b6"
GOLD = "#ffcf4d"
RED = "#e8675a"
LEAF = "#79c26a"
PURPLE = "#b49ae6"
ORANGE = "#f5a04a"
TERRACOTTA = "#e0906a"
SISAL = "#e8dcc8"
GREY = "#c8c0c8"


def r2(v):
    return [r2(x) if isinstance(x, (list, tuple)) else round(x, 4) for x in v]


def part(name, primitive, pos, color, rot=None, scale=None, material=LIT, **dims):
    mesh = {"primitive": primitive, "color": color, "flat": True}
    for k, v in dims.items():
        mesh[k] = r2(v) if isinstance(v, (list, tuple)) else v
    node = {"name": name, "position": r2(pos)}
    if rot:
        node["rotation"] = r2(rot)
    if scale:
        node["scale"] = r2(scale) if isinstance(scale, (list, tuple)) else scale
    node["components"] = [{"type": "MeshRenderer", "mesh": mesh, "material": material}]
    return node


def box(name, pos, size, color, radius=0.006, **kw):
    return part(name, "roundedBox", pos, color, size=size, radius=radius, segments=1, **kw)


def cyl(name, pos, radius, height, color, segments=12, **kw):
    return part(name, "cylinder", pos, color, radius=radius, height=height, segments=segments, **kw)


def sphere(name, pos, radius, color, segments=10, rings=6, **kw):
    return part(name, "sphere", pos, color, radius=radius, segments=segments, rings=rings, **kw)


def cone(name, pos, radius, height, color, segments=10, **kw):
    return part(name, "cone", pos, color, radius=radius, height=height, segments=segments, **kw)


def piece(name, parts, collider, area=None, lean=LEAN):
    """collider: (width, height, depth) of the box the editor picks, standing on the origin."""
    w, h, d = collider
    components = [{"type": "BoxCollider", "center": r2([0, h / 2, 0]), "size": r2([w, h, d])}]
    if area:
        components.append(dict(type="FurnitureArea", **{k: round(v, 4) for k, v in area.items()}))
    return {"name": name, "components": components,
            "children": [{"name": "Model", "rotation": [lean, 0, 0], "children": parts}]}


# ---- the big pieces ----
def round_table():
    top = 0.17
    return piece("furniture_round_table", [
        cyl("foot", [0, 0.008, 0], 0.065, 0.016, BROWN, 10),
        cyl("leg", [0, top / 2, 0], 0.018, top - 0.01, BROWN, 8),
        cyl("apron", [0, top - 0.012, 0], 0.12, 0.02, WOOD_DARK, 14),
        cyl("top", [0, top + 0.006, 0], 0.145, 0.022, WOOD, 16),
        cyl("inlay", [0, top + 0.018, 0], 0.11, 0.004, WOOD_LIGHT, 16),
    ], (0.3, 0.2, 0.3), area={"minX": -0.12, "maxX": 0.12, "minY": 0.12, "maxY": 0.24})


def small_bed():
    return piece("furniture_small_bed", [
        box("head", [-0.165, 0.115, 0], [0.03, 0.23, 0.2], BROWN, 0.012),
        sphere("headKnob", [-0.165, 0.235, 0], 0.02, WOOD_LIGHT, 8, 5),
        box("foot", [0.165, 0.08, 0], [0.03, 0.16, 0.2], BROWN, 0.012),
        box("frame", [0, 0.06, 0], [0.32, 0.05, 0.19], WOOD_DARK),
        box("legL", [-0.13, 0.02, -0.08], [0.025, 0.04, 0.025], DBROWN),
        box("legR", [0.13, 0.02, -0.08], [0.025, 0.04, 0.025], DBROWN),
        box("mattress", [0, 0.1, 0], [0.3, 0.045, 0.18], WHITE, 0.015),
        box("blanket", [0.045, 0.11, 0], [0.21, 0.05, 0.186], SKY, 0.015),
        box("hem", [-0.058, 0.112, 0], [0.02, 0.052, 0.188], "#5aa8e0", 0.008),
        box("pillow", [-0.11, 0.14, 0], [0.075, 0.035, 0.12], CREAM, 0.015),
        sphere("pawPrint", [0.09, 0.137, -0.04], 0.012, WHITE, 8, 4, scale=[1, 0.3, 1]),
    ], (0.36, 0.25, 0.22))


def bookshelf():
    w, h, d = 0.24, 0.42, 0.13
    parts = [
        box("back", [0, h / 2, d / 2 - 0.006], [w, h, 0.012], DBROWN, 0.004),
        box("sideL", [-w / 2 + 0.01, h / 2, 0], [0.02, h, d], BROWN, 0.005),
        box("sideR", [w / 2 - 0.01, h / 2, 0], [0.02, h, d], BROWN, 0.005),
        box("top", [0, h - 0.01, 0], [w + 0.02, 0.022, d + 0.01], WOOD, 0.006),
        box("base", [0, 0.015, 0], [w, 0.03, d], WOOD_DARK, 0.005),
    ]
    colours = [RED, SKY, MINT, GOLD, ROSE, PURPLE, ORANGE]
    shelves = [0.03, 0.155, 0.28]
    for s, y in enumerate(shelves):
        if s > 0:
            parts.append(box("shelf%d" % s, [0, y - 0.008, 0], [w - 0.03, 0.016, d - 0.01], WOOD, 0.004))
        x = -w / 2 + 0.03
        k = 0
        while x < w / 2 - 0.05:
            bw = 0.022 + ((k + s) % 3) * 0.006
            bh = 0.085 + ((k * 7 + s * 3) % 4) * 0.008
            lean = 12 if (k + s) % 5 == 3 else 0
            parts.append(box("book%d_%d" % (s, k), [x + bw / 2, y + bh / 2, 0.0],
                             [bw, bh, d - 0.035], colours[(k + s * 2) % len(colours)], 0.003,
                             rot=[0, 0, lean] if lean else None))
            x += bw + 0.004
            k += 1
    parts.append(sphere("globe", [0.07, 0.32, 0], 0.025, SKY, 8, 5))
    return piece("furniture_bookshelf", parts, (w, h, d),
                 area={"minX": -0.11, "maxX": 0.11, "minY": 0.38, "maxY": 0.46})


def cat_tree():
    parts = [
        box("base", [0, 0.015, 0], [0.3, 0.03, 0.2], BROWN, 0.01),
        cyl("postA", [-0.06, 0.22, 0], 0.024, 0.4, SISAL, 8),
        cyl("postB", [0.08, 0.14, 0], 0.024, 0.24, SISAL, 8),
        box("high", [-0.05, 0.43, 0], [0.17, 0.03, 0.15], MINT, 0.012),
        box("highPad", [-0.05, 0.448, 0], [0.15, 0.012, 0.13], "#b4ead0", 0.005),
        box("low", [0.07, 0.265, 0], [0.14, 0.03, 0.13], ROSE, 0.012),
        box("lowPad", [0.07, 0.283, 0], [0.12, 0.012, 0.11], "#f9c4d0", 0.005),
        cyl("string", [0.12, 0.225, -0.05], 0.002, 0.06, DBROWN, 4),
        sphere("toy", [0.12, 0.19, -0.05], 0.017, GOLD, 8, 5),
    ]
    for i, y in enumerate([0.08, 0.14, 0.2, 0.26, 0.32, 0.38]):
        parts.append(cyl("wrapA%d" % i, [-0.06, y, 0], 0.026, 0.006, "#d4c4a8", 8))
    for i, y in enumerate([0.06, 0.12, 0.18, 0.24]):
        parts.append(cyl("wrapB%d" % i, [0.08, y, 0], 0.026, 0.006, "#d4c4a8", 8))
    return piece("furniture_cat_tree", parts, (0.3, 0.46, 0.2))


def festive_tree():
    green = "#5aa64e"
    parts = [
        cyl("pot", [0, 0.03, 0], 0.05, 0.06, RED, 10),
        cyl("potRim", [0, 0.062, 0], 0.056, 0.012, GOLD, 10),
        cyl("trunk", [0, 0.08, 0], 0.014, 0.04, DBROWN, 6),
        cone("low", [0, 0.15, 0], 0.13, 0.14, green, 9),
        cone("mid", [0, 0.24, 0], 0.1, 0.13, "#66b45a", 9),
        cone("high", [0, 0.33, 0], 0.07, 0.12, "#74c066", 9),
        part("star", "extrusion", [0, 0.405, 0], GOLD, material=GLOW, depth=0.012,
             outline=star_outline(0.035, 0.015)),
    ]
    balls = [(-0.07, 0.12, RED), (0.06, 0.11, SKY), (0.0, 0.2, GOLD), (-0.05, 0.23, ROSE),
             (0.05, 0.27, "#5aa8e0"), (-0.02, 0.31, RED), (0.085, 0.16, GOLD)]
    for i, (x, y, c) in enumerate(balls):
        parts.append(sphere("ball%d" % i, [x, y, -0.09 + abs(x) * 0.3 + (y - 0.1) * 0.25], 0.012,
                            c, 8, 5))
    return piece("furniture_festive_tree", parts, (0.26, 0.44, 0.26))


def star_outline(outer, inner):
    pts = []
    for i in range(10):
        a = math.pi / 2 + i * math.pi / 5
        rr = outer if i % 2 == 0 else inner
        pts.append([round(rr * math.cos(a), 4), round(rr * math.sin(a), 4)])
    return pts


# ---- the middle pieces ----
def round_rug():
    return piece("furniture_round_rug", [
        cyl("edge", [0, 0.004, 0], 0.16, 0.008, ORANGE, 20),
        cyl("ring", [0, 0.009, 0], 0.12, 0.004, CREAM, 20),
        cyl("middle", [0, 0.012, 0], 0.065, 0.004, ROSE, 16),
        cyl("dot", [0, 0.015, 0], 0.025, 0.003, ORANGE, 10),
    ], (0.32, 0.04, 0.32), lean=-25)


def potted_plant():
    parts = [
        cyl("potFoot", [0, 0.008, 0], 0.036, 0.016, "#c87a58", 10),
        cyl("pot", [0, 0.05, 0], 0.046, 0.07, TERRACOTTA, 10),
        cyl("potRim", [0, 0.088, 0], 0.058, 0.018, "#e8a07e", 10),
        cyl("soil", [0, 0.096, 0], 0.05, 0.004, DBROWN, 10),
    ]
    leaves = [(-45, 0.09, 0), (0, 0.11, 10), (45, 0.09, -10), (-75, 0.07, 20), (75, 0.07, -20),
              (-20, 0.1, -30), (20, 0.1, 30)]
    for i, (a, length, turn) in enumerate(leaves):
        ra = math.radians(a)
        x = math.sin(ra) * length * 0.5
        y = 0.1 + math.cos(ra) * length * 0.5
        parts.append(sphere("leaf%d" % i, [x, y, math.sin(math.radians(turn)) * 0.02],
                            0.5, LEAF if i % 2 == 0 else "#8fd07a", 8, 4,
                            rot=[turn, 0, -a], scale=[0.045, length, 0.016]))
    return piece("furniture_potted_plant", parts, (0.18, 0.22, 0.12))


def fish_tank():
    w, h, d = 0.22, 0.14, 0.11
    parts = [
        box("stand", [0, 0.012, 0], [w + 0.02, 0.024, d + 0.01], BROWN, 0.006),
        box("sand", [0, 0.034, 0], [w - 0.01, 0.02, d - 0.01], "#e8d4b0", 0.004),
        cyl("weedA", [-0.07, 0.07, 0.01], 0.006, 0.06, LEAF, 5),
        cyl("weedB", [-0.055, 0.06, 0.0], 0.006, 0.045, "#5aa64e", 5),
        sphere("stone", [0.07, 0.05, 0.01], 0.018, GREY, 7, 4, scale=[1.3, 0.7, 1]),
        part("fish", "capsule", [0.02, 0.1, -0.01], ORANGE, rot=[0, 0, 90], radius=0.012,
             height=0.045, segments=8, rings=2),
        cone("tail", [0.05, 0.1, -0.01], 0.012, 0.022, "#f7b86e", 6, rot=[0, 0, 90]),
        sphere("eye", [-0.005, 0.104, -0.02], 0.003, DBROWN, 6, 3),
        sphere("bubbleA", [-0.01, 0.13, -0.02], 0.005, WHITE, 6, 3),
        sphere("bubbleB", [-0.018, 0.148, -0.02], 0.0035, WHITE, 6, 3),
        box("water", [0, 0.09, 0], [w - 0.012, 0.11, d - 0.012], "#a8dcf4", 0.004, material=WATER),
        box("glass", [0, 0.095, 0], [w, h - 0.02, d], "#e8f6ff", 0.008, material=GLASS),
        box("lid", [0, h + 0.02, 0], [w + 0.014, 0.014, d + 0.006], BROWN, 0.005),
    ]
    return piece("furniture_fish_tank", parts, (w, h + 0.03, d),
                 area={"minX": -0.1, "maxX": 0.1, "minY": 0.15, "maxY": 0.2})


# ---- the small things (they may stand on tables) ----
def desk_lamp():
    return piece("furniture_desk_lamp", [
        cyl("base", [0, 0.006, 0], 0.035, 0.012, MINT, 12),
        cyl("armLow", [-0.012, 0.05, 0], 0.004, 0.08, "#6cb898", 6, rot=[0, 0, 18]),
        sphere("joint", [-0.025, 0.09, 0], 0.007, "#6cb898", 6, 4),
        cyl("armHigh", [0.0, 0.11, 0], 0.004, 0.06, "#6cb898", 6, rot=[0, 0, -55]),
        cone("shade", [0.03, 0.118, 0], 0.035, 0.04, MINT, 10, rot=[0, 0, -30]),
        sphere("bulb", [0.038, 0.1, 0], 0.012, "#fff2b0", 8, 5, material=GLOW),
    ], (0.1, 0.15, 0.07))


def flower_vase():
    parts = [
        sphere("belly", [0, 0.035, 0], 0.035, SKY, 10, 6, scale=[1, 1.05, 1]),
        cyl("neck", [0, 0.075, 0], 0.016, 0.025, "#6ab4e0", 8),
    ]
    for i, (x, y, c) in enumerate([(-0.03, 0.15, ROSE), (0.028, 0.145, GOLD), (0.0, 0.17, RED)]):
        length = math.hypot(x, y - 0.08)
        parts.append(cyl("stem%d" % i, [x / 2, (y + 0.08) / 2, 0], 0.003, length, LEAF, 5,
                         rot=[0, 0, -math.degrees(math.atan2(x, y - 0.08))]))
        for k in range(5):
            a = k * 2 * math.pi / 5
            parts.append(sphere("petal%d_%d" % (i, k), [x + 0.011 * math.cos(a),
                                                        y + 0.011 * math.sin(a), -0.004],
                                0.009, c, 6, 4, scale=[1, 1, 0.5]))
        parts.append(sphere("heart%d" % i, [x, y, -0.008], 0.006, CREAM, 6, 4))
    parts.append(sphere("leafA", [-0.018, 0.1, 0], 0.5, LEAF, 6, 3, rot=[0, 0, 50],
                        scale=[0.01, 0.03, 0.006]))
    return piece("furniture_flower_vase", parts, (0.08, 0.19, 0.07))


def tea_cup():
    return piece("furniture_tea_cup", [
        cyl("saucer", [0, 0.003, 0], 0.04, 0.006, WHITE, 14),
        cyl("cupFoot", [0, 0.01, 0], 0.016, 0.008, ROSE, 10),
        cyl("cup", [0, 0.028, 0], 0.025, 0.03, ROSE, 12),
        cyl("rim", [0, 0.044, 0], 0.026, 0.004, "#f7b6c4", 12),
        cyl("tea", [0, 0.0465, 0], 0.022, 0.002, "#c98a54", 12),
        part("handle", "capsule", [0.029, 0.028, 0], ROSE, rot=[0, 0, 0], radius=0.005,
             height=0.026, segments=6, rings=2),
        sphere("steamA", [-0.008, 0.066, 0], 0.006, "#f4ece0", 6, 3, material=GLASS),
        sphere("steamB", [0.004, 0.08, 0], 0.005, "#f4ece0", 6, 3, material=GLASS),
    ], (0.08, 0.06, 0.08))


def yarn_ball():
    c = ROSE
    parts = [sphere("ball", [0, 0.032, 0], 0.032, c, 10, 7)]
    for i, (rx, rz) in enumerate([(30, 0), (-20, 40), (70, -30), (10, 80)]):
        parts.append(part("strand%d" % i, "cylinder", [0, 0.032, 0], "#e37f96", rot=[rx, 0, rz],
                          radius=0.0335, height=0.004, segments=12))
    parts.append(cyl("loose", [0.045, 0.004, -0.01], 0.0025, 0.04, "#e37f96", 5, rot=[0, 30, 80]))
    return piece("furniture_yarn_ball", parts, (0.08, 0.065, 0.07))


def toy_mouse():
    return piece("furniture_toy_mouse", [
        sphere("body", [0, 0.02, 0], 0.02, GREY, 10, 6, scale=[1.6, 1, 1]),
        sphere("earL", [-0.02, 0.04, -0.008], 0.01, GREY, 8, 4, scale=[1, 1, 0.4]),
        sphere("earInL", [-0.02, 0.04, -0.011], 0.006, ROSE, 6, 3, scale=[1, 1, 0.4]),
        sphere("earR", [-0.02, 0.04, 0.008], 0.01, GREY, 8, 4, scale=[1, 1, 0.4]),
        sphere("nose", [-0.034, 0.018, 0], 0.004, ROSE, 6, 3),
        sphere("eye", [-0.026, 0.027, -0.012], 0.0028, DBROWN, 6, 3),
        cyl("tailA", [0.038, 0.018, 0], 0.002, 0.025, ROSE, 5, rot=[0, 0, 70]),
        cyl("tailB", [0.055, 0.03, 0], 0.002, 0.022, ROSE, 5, rot=[0, 0, 10]),
        cyl("key", [0.005, 0.045, 0], 0.002, 0.012, GOLD, 5),
        box("keyHead", [0.005, 0.053, 0], [0.014, 0.008, 0.003], GOLD, 0.001),
    ], (0.1, 0.06, 0.05))


def music_box():
    return piece("furniture_music_box", [
        box("chest", [0, 0.025, 0], [0.1, 0.05, 0.07], PURPLE, 0.006),
        box("band", [0, 0.03, 0], [0.102, 0.008, 0.072], GOLD, 0.002),
        box("lid", [0, 0.062, 0.028], [0.1, 0.006, 0.07], "#c8b4f0", 0.003, rot=[-70, 0, 0]),
        box("inside", [0, 0.05, 0], [0.09, 0.004, 0.06], "#e8567a", 0.002),
        cyl("stand", [0, 0.058, 0], 0.006, 0.012, GOLD, 6),
        cone("dancer", [0, 0.075, 0], 0.012, 0.025, ROSE, 8),
        sphere("dancerHead", [0, 0.092, 0], 0.006, CREAM, 6, 4),
        cyl("crank", [0.056, 0.025, 0], 0.003, 0.014, GOLD, 5, rot=[0, 0, 90]),
        box("crankHandle", [0.063, 0.033, 0], [0.004, 0.018, 0.004], GOLD, 0.001),
        sphere("note", [-0.03, 0.09, 0], 0.006, DBROWN, 6, 3),
        cyl("noteStem", [-0.025, 0.1, 0], 0.0015, 0.02, DBROWN, 4),
    ], (0.12, 0.1, 0.08))


# ---- for the wall (they hang flat) ----
def cuckoo_clock():
    parts = [
        box("house", [0, 0.06, 0], [0.1, 0.11, 0.035], WOOD, 0.005),
        box("roofL", [-0.03, 0.128, -0.002], [0.075, 0.012, 0.045], BROWN, 0.004, rot=[0, 0, 35]),
        box("roofR", [0.03, 0.128, -0.002], [0.075, 0.012, 0.045], BROWN, 0.004, rot=[0, 0, -35]),
        box("door", [0, 0.107, -0.018], [0.022, 0.02, 0.004], DBROWN, 0.002),
        sphere("bird", [0, 0.107, -0.024], 0.008, GOLD, 6, 4),
        cyl("face", [0, 0.06, -0.019], 0.03, 0.005, WHITE, 14, rot=[-90, 0, 0]),
        cyl("ring", [0, 0.06, -0.0175], 0.034, 0.004, GOLD, 14, rot=[-90, 0, 0]),
        box("hour", [0.006, 0.066, -0.023], [0.004, 0.018, 0.002], DBROWN, 0.001, rot=[0, 0, -35]),
        box("minute", [0, 0.07, -0.024], [0.003, 0.024, 0.002], DBROWN, 0.001),
        cyl("chainL", [-0.02, -0.01, 0], 0.0015, 0.05, "#8a8a8a", 4),
        cyl("chainR", [0.02, -0.02, 0], 0.0015, 0.07, "#8a8a8a", 4),
        cone("weightL", [-0.02, -0.045, 0], 0.008, 0.025, GOLD, 6, rot=[180, 0, 0]),
        cone("weightR", [0.02, -0.065, 0], 0.008, 0.025, GOLD, 6, rot=[180, 0, 0]),
        cyl("pendulum", [0, -0.005, -0.004], 0.0015, 0.04, GOLD, 4),
        cyl("bob", [0, -0.027, -0.004], 0.009, 0.003, GOLD, 10, rot=[-90, 0, 0]),
    ]
    return piece("furniture_cuckoo_clock", parts, (0.11, 0.15, 0.04), lean=0)


def picture_frame():
    return piece("furniture_picture_frame", [
        box("frame", [0, 0.055, 0], [0.15, 0.11, 0.014], GOLD, 0.005),
        box("mat", [0, 0.055, -0.006], [0.126, 0.086, 0.004], "#fff3d6", 0.001),
        box("sky", [0, 0.058, -0.008], [0.112, 0.07, 0.004], "#bfe4f7", 0.001),
        part("hills", "extrusion", [0, 0.024, -0.0105], LEAF, depth=0.002,
             outline=[[-0.056, 0], [-0.056, 0.02], [-0.03, 0.04], [-0.005, 0.022],
                      [0.02, 0.045], [0.056, 0.018], [0.056, 0]]),
        cyl("sun", [0.03, 0.075, -0.0105], 0.01, 0.002, GOLD, 10, rot=[-90, 0, 0]),
        cyl("nail", [0, 0.118, -0.004], 0.003, 0.004, DBROWN, 6, rot=[-90, 0, 0]),
    ], (0.15, 0.12, 0.02), lean=0)


PIECES = {
    "furniture_round_table": round_table, "furniture_small_bed": small_bed,
    "furniture_bookshelf": bookshelf, "furniture_cat_tree": cat_tree,
    "furniture_festive_tree": festive_tree, "furniture_round_rug": round_rug,
    "furniture_potted_plant": potted_plant, "furniture_fish_tank": fish_tank,
    "furniture_desk_lamp": desk_lamp, "furniture_flower_vase": flower_vase,
    "furniture_tea_cup": tea_cup, "furniture_yarn_ball": yarn_ball,
    "furniture_cuckoo_clock": cuckoo_clock, "furniture_picture_frame": picture_frame,
    "furniture_toy_mouse": toy_mouse, "furniture_music_box": music_box,
}


# ---- the room itself ----
FLOOR_TOP = -0.08  # where the floor meets the wall, in the camera's view
BACK = 2.6  # depth of the floor and wall: behind every piece
# The room's light falls on the surfaces almost head on: toned down, they show their pictures.
SURFACE = "#d8d8d8"


def room_shell():
    """Child 1 the floor, child 2 the wall (the surfaces the room textures cover)."""
    floor_h = FLOOR_TOP + 0.52
    wall_h = 0.62
    trim = [
        box("skirting", [0, FLOOR_TOP + 0.012, BACK - 0.03], [0.86, 0.028, 0.02], BROWN, 0.004),
        box("skirtingTop", [0, FLOOR_TOP + 0.028, BACK - 0.035], [0.86, 0.006, 0.02], WOOD_LIGHT,
            0.002),
        # A window at the upper left with a view of the sky and light curtains.
        box("windowFrame", [-0.2, 0.25, BACK - 0.02], [0.2, 0.18, 0.02], WHITE, 0.006),
        part("windowSky", "quad", [-0.2, 0.25, BACK - 0.032], "#bfe4f7", material=GLOW,
             size=[0.17, 0.15]),
        part("windowCloud", "sphere", [-0.24, 0.28, BACK - 0.034], WHITE, material=GLOW,
             radius=0.5, segments=10, rings=5, scale=[0.05, 0.018, 0.001]),
        part("windowHill", "sphere", [-0.16, 0.175, BACK - 0.034], "#a6d88a", material=GLOW,
             radius=0.5, segments=14, rings=6, scale=[0.14, 0.05, 0.001]),
        box("windowBarV", [-0.2, 0.25, BACK - 0.036], [0.01, 0.15, 0.006], WHITE, 0.002),
        box("windowBarH", [-0.2, 0.25, BACK - 0.036], [0.17, 0.01, 0.006], WHITE, 0.002),
        box("sill", [-0.2, 0.155, BACK - 0.04], [0.23, 0.014, 0.05], WOOD, 0.004),
        box("curtainL", [-0.3, 0.26, BACK - 0.05], [0.035, 0.2, 0.01], ROSE, 0.008),
        box("curtainR", [-0.1, 0.26, BACK - 0.05], [0.035, 0.2, 0.01], ROSE, 0.008),
        cyl("rod", [-0.2, 0.365, BACK - 0.052], 0.005, 0.27, GOLD, 6, rot=[0, 0, 90]),
        # A warm lamp hanging from above, on the right.
        cyl("cord", [0.22, 0.43, BACK - 0.3], 0.002, 0.08, DBROWN, 4),
        cone("lampShade", [0.22, 0.375, BACK - 0.3], 0.045, 0.04, ORANGE, 10),
        sphere("lampBulb", [0.22, 0.35, BACK - 0.3], 0.014, "#fff2b0", 8, 5, material=GLOW),
        # A little shelf on the right with a plant.
        box("shelf", [0.22, 0.14, BACK - 0.04], [0.16, 0.014, 0.05], WOOD, 0.004),
        box("bracketL", [0.17, 0.125, BACK - 0.03], [0.008, 0.02, 0.02], BROWN, 0.002),
        box("bracketR", [0.27, 0.125, BACK - 0.03], [0.008, 0.02, 0.02], BROWN, 0.002),
        cyl("jar", [0.2, 0.168, BACK - 0.05], 0.016, 0.04, "#e0906a", 8),
        sphere("jarLeaves", [0.2, 0.2, BACK - 0.05], 0.022, LEAF, 8, 5),
        box("bookA", [0.25, 0.172, BACK - 0.05], [0.012, 0.05, 0.03], SKY, 0.002),
        box("bookB", [0.265, 0.17, BACK - 0.05], [0.012, 0.045, 0.03], GOLD, 0.002),
    ]
    return {"name": "room_shell", "children": [
        {"name": "Trim", "children": trim},
        part("Floor", "quad", [0, FLOOR_TOP - floor_h / 2, BACK], "#ffffff",
             material={"name": "floor", "shader": "lit", "color": SURFACE}, size=[0.9, floor_h]),
        part("Wall", "quad", [0, FLOOR_TOP + wall_h / 2, BACK + 0.01], "#ffffff",
             material={"name": "wall", "shader": "lit", "color": SURFACE}, size=[0.9, wall_h]),
    ]}


def placeable_rows():
    with open(os.path.join(ROOT, "assets", "sheets", "Entity_Furniture.csv")) as f:
        return [r["resName"] for r in csv.DictReader(f) if 3 <= int(r["type"]) <= 6]


def write(name, tree):
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        json.dump(tree, f, separators=(", ", ": "))
        f.write("\n")


def main():
    os.makedirs(OUT, exist_ok=True)
    names = placeable_rows()
    missing = [n for n in names if n not in PIECES]
    assert not missing, "no model for %s" % missing
    for name in names:
        write(name, PIECES[name]())
    write("room_shell", room_shell())
    print("furniture: %d models and the room shell" % len(names))


if __name__ == "__main__":
    main()
