"""Furniture for the cats' room and the equipment cats wear."""
import math
from svg import Icon, PAL, dark, light, mix, star_path
import common_ui as ui
import foods

P = PAL
WOOD = "#d9a066"


# ---- floors and walls ----
def tile(ic, c, pattern):
    d = "M32,8 L60,24 L32,40 L4,24 Z"
    cid = ic.uid("t")
    ic.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d))
    ic.path("M4,24 L32,40 L60,24 L60,30 L32,46 L4,30 Z", dark(c, 0.15), g=False)
    ic.path(d, c, stroke=False)
    ic.add('<g clip-path="url(#%s)">' % cid)
    pattern(ic)
    ic.add("</g>")
    ic.add('<path d="%s" fill="none" stroke="%s" stroke-width="2.2" stroke-linejoin="round"/>' % (
        d, dark(c)))


def floor(kind):
    ic = Icon()
    ic.begin("translate(0 8)")
    if kind == "plain":
        tile(ic, "#e8d4b0", lambda i: None)
    elif kind == "wood":
        tile(ic, WOOD, lambda i: [i.line("M%g,0 L%g,48" % (x, x + 28), dark(WOOD, 0.15), 1.6)
                                  for x in range(-20, 64, 9)])
    elif kind == "tatami":
        def f(i):
            i.line("M18,16 L46,32 M4,24 L32,8", "#6a9a4a", 2)
            for x in range(-20, 64, 4):
                i.line("M%g,0 L%g,48" % (x, x + 28), "#a8c078", 0.8, op=0.6)
        tile(ic, "#cfe09a", f)
    elif kind == "checker":
        def f(i):
            for a in range(4):
                for b in range(4):
                    if (a + b) % 2:
                        x, y = 32 + (a - b) * 7, 8 + (a + b) * 4
                        i.path("M%g,%g l7,4 l-7,4 l-7,-4 Z" % (x, y), P["rose"], g=False,
                               stroke=False)
        tile(ic, P["cream"], f)
    elif kind == "meadow":
        def f(i):
            for x, y in ((20, 20), (36, 16), (44, 26), (28, 30), (14, 26)):
                i.line("M%g,%g l-1,-4 M%g,%g l2,-4" % (x, y, x + 2, y), dark(P["leaf"], 0.2), 1.4)
            i.circle(38, 24, 2, P["white"], g=False, stroke=False)
            i.circle(22, 26, 2, P["gold"], g=False, stroke=False)
        tile(ic, P["leaf"], f)
    ic.end()
    return ic


def wall(kind):
    ic = Icon()
    cols = {"plain": "#f4e6cc", "stripes": P["cream"], "flowers": light(P["rose"], 0.55),
            "brick": "#e0906a", "stars": "#6c7ab8"}
    c = cols[kind]
    d = "M8,8 L56,8 L56,52 L8,52 Z"
    cid = ic.uid("w")
    ic.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d))
    ic.path(d, c, stroke=False)
    ic.add('<g clip-path="url(#%s)">' % cid)
    if kind == "stripes":
        for x in range(8, 56, 12):
            ic.rect(x, 8, 6, 44, 0, P["mint"], g=False, stroke=False)
    elif kind == "flowers":
        for x, y in ((18, 18), (42, 22), (28, 38), (50, 44), (12, 46)):
            for a in range(0, 360, 72):
                ic.circle(x + 3 * math.cos(math.radians(a)), y + 3 * math.sin(math.radians(a)),
                          2.2, P["white"], g=False, stroke=False)
            ic.circle(x, y, 1.8, P["gold"], g=False, stroke=False)
    elif kind == "brick":
        for r in range(6):
            y = 8 + r * 8
            ic.line("M8,%g L56,%g" % (y, y), light(c, 0.5), 1.6)
            for x in range(8 + (r % 2) * 8, 56, 16):
                ic.line("M%g,%g L%g,%g" % (x, y, x, y + 8), light(c, 0.5), 1.6)
    elif kind == "stars":
        for x, y, r in ((18, 18, 4), (40, 14, 3), (30, 32, 5), (48, 40, 4), (14, 44, 3)):
            ic.path(star_path(x, y, r, r * 0.45), P["gold"], g=False, stroke=False)
    ic.add("</g>")
    ic.rect(6, 48, 52, 8, 2, P["brown"])
    ic.add('<path d="%s" fill="none" stroke="%s" stroke-width="2.2"/>' % (d, dark(c)))
    return ic


# ---- room objects, each drawn in a 64 x 64 box ----
def round_table(ic):
    ic.shadow(32, 58, 20, 3)
    ic.rect(29, 26, 6, 28, 2, P["brown"])
    ic.ellipse(32, 54, 12, 3.5, P["brown"])
    ic.ellipse(32, 24, 26, 9, WOOD)
    ic.ellipse(32, 22, 22, 6, light(WOOD, 0.2), g=False, stroke=False)


def small_bed(ic):
    ic.shadow(32, 58, 28, 3)
    ic.rect(4, 14, 10, 42, 4, P["brown"])
    ic.rect(50, 30, 10, 26, 4, P["brown"])
    ic.rect(8, 34, 48, 14, 4, P["white"], stroke=dark(P["cream2"]))
    ic.rect(22, 32, 34, 16, 4, P["sky"])
    ic.rect(12, 28, 12, 8, 4, P["cream"])


def bookshelf(ic):
    ic.shadow(32, 60, 24, 3)
    ic.rect(10, 4, 44, 54, 4, P["brown"])
    cols = (P["red"], P["sky"], P["mint"], P["gold"], P["rose"], P["purple"])
    for r, y in enumerate((8, 24, 40)):
        ic.rect(14, y, 36, 14, 1, dark(P["brown"], 0.25), g=False, stroke=False)
        x = 15
        for k in range(5):
            w = 5 + (k + r) % 3
            ic.rect(x, y + 2 + (k % 2) * 2, w, 12 - (k % 2) * 2, 1, cols[(k + r * 2) % 6],
                    sw=1.2)
            x += w + 1.5


def cat_tree(ic):
    ic.shadow(32, 59, 24, 3)
    ic.rect(8, 50, 48, 8, 4, P["brown"])
    for x, y0, y1 in ((16, 12, 52), (42, 30, 52)):
        ic.rect(x, y0, 8, y1 - y0, 2, "#e8dcc8")
        for y in range(y0 + 4, y1, 6):
            ic.line("M%g,%g L%g,%g" % (x, y, x + 8, y + 2), dark("#e8dcc8", 0.2), 1.2)
    ic.rect(6, 6, 28, 9, 4.5, P["mint"])
    ic.rect(32, 24, 26, 8, 4, P["rose"])
    ic.path("M20,6 Q20,-2 28,2", "none", g=False, stroke=False)


def round_rug(ic):
    ic.ellipse(32, 38, 28, 14, P["orange"])
    ic.ellipse(32, 38, 20, 9.5, P["cream"], g=False, stroke=dark(P["orange"], 0.1), sw=1.6)
    ic.ellipse(32, 38, 10, 4.5, P["rose"], g=False, stroke=False)


def potted_plant(ic):
    ic.shadow(32, 59, 16, 3)
    for a, l in ((-35, 24), (0, 28), (35, 24), (-70, 18), (70, 18)):
        ic.begin("rotate(%g 32 36)" % a)
        ic.path("M32,36 Q24,%g 32,%g Q40,%g 32,36 Z" % (36 - l * 0.6, 36 - l, 36 - l * 0.6),
                P["leaf"], sw=1.8)
        ic.end()
    ic.path("M18,36 L46,36 L42,58 L22,58 Z", "#e0906a")
    ic.rect(16, 34, 32, 6, 3, light("#e0906a", 0.1))


def fish_tank(ic):
    ic.shadow(32, 59, 26, 3)
    ic.rect(6, 12, 52, 40, 5, light(P["sky"], 0.45), stroke=dark(P["sky"], 0.2))
    ic.rect(6, 44, 52, 8, 3, "#e8d4b0", g=False, stroke=False)
    ic.line("M16,44 Q12,34 16,26 M20,44 Q24,36 20,30", P["leaf"], 2.4)
    foods.fish_small(ic, "fish_golden_koi", 38, 28, 0.5)
    ic.circle(46, 18, 1.6, P["white"], g=False, stroke=False)
    ic.circle(44, 22, 1, P["white"], g=False, stroke=False)
    ic.rect(4, 50, 56, 8, 3, P["brown"])


def desk_lamp(ic):
    ic.shadow(32, 59, 16, 3)
    ic.ellipse(32, 54, 14, 4.5, P["mint"])
    ic.line("M32,52 L24,30 L36,18", dark(P["mint"], 0.2), 3)
    ic.path("M30,10 L50,10 L56,26 L24,26 Z", P["mint"])
    ic.ellipse(40, 26, 14, 3, P["gold"], g=False, stroke=False, op=0.8)


def flower_vase(ic):
    ic.shadow(32, 59, 12, 3)
    for x, y, c in ((22, 14, P["rose"]), (40, 12, P["gold"]), (31, 6, P["red"])):
        ic.line("M32,36 Q%g,%g %g,%g" % ((x + 32) / 2, y + 12, x, y), P["leaf"], 2)
        for a in range(0, 360, 72):
            ic.circle(x + 4 * math.cos(math.radians(a)), y + 4 * math.sin(math.radians(a)), 3.2,
                      c, g=False, stroke=dark(c, 0.2), sw=1)
        ic.circle(x, y, 2, P["cream"], g=False, stroke=False)
    ic.path("M26,32 L38,32 Q48,44 40,58 L24,58 Q16,44 26,32 Z", P["sky"])


def tea_cup(ic):
    ic.shadow(32, 57, 22, 3)
    ic.ellipse(32, 50, 24, 6, P["white"], stroke=dark(P["cream2"]))
    ic.path("M46,30 Q58,30 56,40 Q54,46 44,44", "none", g=False, stroke=dark(P["rose"]), sw=5)
    ic.path("M46,30 Q58,30 56,40 Q54,46 44,44", "none", g=False, stroke=P["rose"], sw=2.4)
    ic.path("M12,26 L50,26 Q50,48 31,48 Q12,48 12,26 Z", P["rose"])
    ic.ellipse(31, 26, 19, 4, "#c98a54", g=False, stroke=dark(P["rose"]), sw=2)
    ic.line("M24,18 Q20,12 24,6 M36,18 Q32,12 36,6", "#c9b8a0", 2, op=0.7)


def yarn_ball(ic):
    ic.shadow(32, 58, 20, 3)
    c = P["rose"]
    ic.line("M50,48 Q58,56 62,50", dark(c, 0.1), 2)
    ic.circle(32, 34, 22, c)
    for d in ("M14,26 Q32,36 48,18", "M12,36 Q32,46 52,26", "M18,48 Q34,50 54,38",
              "M24,14 Q18,34 26,54"):
        ic.line(d, dark(c, 0.2), 1.8, op=0.8)
    ic.shine(24, 22, 5, 3, 0.4)


def cuckoo_clock(ic):
    ic.path("M8,24 L32,4 L56,24 Z", P["brown"])
    ic.rect(14, 22, 36, 30, 4, WOOD)
    ui.clock(ic, 32, 36, 10)
    ic.rect(27, 12, 10, 8, 3, P["dbrown"], g=False)
    ui.bird(ic, 32, 14, 0.18, P["gold"])
    ic.line("M24,52 L24,60 M40,52 L40,58", "#8a8a8a", 1.4)
    ic.rect(21, 58, 6, 5, 2, P["gold"])
    ic.rect(37, 56, 6, 5, 2, P["gold"])


def picture_frame(ic):
    ic.rect(8, 10, 48, 42, 4, P["gold"])
    ic.rect(14, 16, 36, 30, 2, light(P["sky"], 0.4), g=False, stroke=dark(P["gold"], 0.2), sw=1.6)
    ic.path("M14,46 L26,30 L34,40 L40,34 L50,46 Z", P["leaf"], g=False, stroke=False)
    ic.circle(42, 24, 4, P["gold"], g=False, stroke=False)


def toy_mouse(ic):
    ic.shadow(32, 54, 22, 3)
    c = "#c8c0c8"
    ic.line("M50,44 Q62,40 58,28", P["rose"], 2.2)
    ic.path("M8,46 Q12,26 32,26 Q52,28 52,46 Z", c)
    ic.circle(20, 28, 7, c)
    ic.circle(20, 28, 4, P["rose"], g=False, stroke=False)
    ic.circle(12, 42, 2, P["rose"], g=False, stroke=False)
    ic.circle(18, 38, 1.8, "#2e2622", g=False, stroke=False)


def music_box(ic):
    ic.shadow(32, 58, 24, 3)
    ic.rect(8, 30, 48, 26, 5, P["purple"])
    ic.path("M8,32 L14,16 L58,16 L56,32 Z", light(P["purple"], 0.2))
    ic.rect(8, 40, 48, 4, 1, P["gold"], g=False, stroke=False)
    ic.line("M58,40 L62,40 M62,36 L62,44", P["gold"], 2)
    ic.path("M30,16 L30,6 L40,4 L40,12", "none", g=False, stroke=P["dbrown"], sw=2)
    ic.ellipse(28, 16, 3, 2, P["dbrown"], g=False, stroke=False)


def festive_tree(ic):
    ic.shadow(32, 60, 16, 3)
    ic.rect(28, 48, 8, 10, 2, P["brown"])
    g = "#5aa64e"
    for y, w in ((46, 24), (34, 19), (22, 14)):
        ic.path("M%g,%g L32,%g L%g,%g Z" % (32 - w, y + 4, y - 16, 32 + w, y + 4), g)
    for x, y, c in ((24, 44, P["red"]), (40, 42, P["sky"]), (30, 32, P["gold"]),
                    (38, 28, P["rose"]), (28, 22, P["sky"])):
        ic.circle(x, y, 2.6, c, g=False, stroke=dark(c), sw=1)
    ic.path(star_path(32, 6, 6, 2.6), P["gold"], sw=1.6)


OBJECTS = {
    "round_table": round_table, "small_bed": small_bed, "bookshelf": bookshelf,
    "cat_tree": cat_tree, "round_rug": round_rug, "potted_plant": potted_plant,
    "fish_tank": fish_tank, "desk_lamp": desk_lamp, "flower_vase": flower_vase,
    "tea_cup": tea_cup, "yarn_ball": yarn_ball, "cuckoo_clock": cuckoo_clock,
    "picture_frame": picture_frame, "toy_mouse": toy_mouse, "music_box": music_box,
    "festive_tree": festive_tree,
}


def furniture_icon(res):
    kind = res[len("furniture_"):]
    if kind.startswith("floor_"):
        return floor(kind[len("floor_"):])
    if kind.startswith("wall_"):
        return wall(kind[len("wall_"):])
    ic = Icon()
    OBJECTS[kind](ic)
    return ic


# ---- equipment ----
def hat_brim(ic, c, y=44, rx=26, ry=7):
    ic.ellipse(32, y, rx, ry, c)


def straw_hat(ic):
    c = "#f2d488"
    hat_brim(ic, c, 42, 28, 9)
    ic.path("M16,42 Q16,18 32,18 Q48,18 48,42 Z", c)
    ic.path("M16,38 Q32,44 48,38 L48,33 Q32,39 16,33 Z", P["red"], g=False, stroke=dark(P["red"]),
            sw=1.6)
    for x in range(10, 56, 8):
        ic.line("M%g,40 L%g,46" % (x, x + 2), dark(c, 0.15), 1, op=0.6)


def beret(ic):
    c = P["red"]
    ic.path("M6,36 Q8,16 32,16 Q58,18 58,34 Q52,42 32,42 Q12,42 6,36 Z", c)
    ic.rect(18, 38, 28, 6, 3, dark(c, 0.1))
    ic.line("M32,16 L34,10", dark(c), 3)


def beanie(ic):
    c = P["mint"]
    ic.path("M12,44 Q10,14 32,14 Q54,14 52,44 Z", c)
    for x in (20, 26, 32, 38, 44):
        ic.line("M%g,20 L%g,42" % (x, x), dark(c, 0.12), 1.4, op=0.7)
    ic.rect(8, 40, 48, 10, 5, P["cream"])
    ic.circle(32, 12, 6, P["cream"])


def flower_crown(ic):
    ic.path("M6,40 Q32,30 58,40", "none", g=False, stroke=P["leaf"], sw=4)
    for i, c in enumerate((P["rose"], P["gold"], P["sky"], P["rose"], P["purple"])):
        x = 10 + i * 11
        y = 38 - math.sin(i / 4 * math.pi) * 5
        for a in range(0, 360, 72):
            ic.circle(x + 4 * math.cos(math.radians(a)), y + 4 * math.sin(math.radians(a)), 3.4,
                      c, g=False, stroke=dark(c, 0.25), sw=1)
        ic.circle(x, y, 2.4, P["cream"], g=False, stroke=False)


def sailor_cap(ic):
    ic.path("M10,38 Q10,20 32,20 Q54,20 54,38 Z", P["white"], stroke=dark(P["cream2"]))
    ic.rect(10, 34, 44, 10, 4, P["blue"])
    ic.path("M20,44 Q32,54 44,44 Z", P["dbrown"], g=False)
    ic.path(star_path(32, 29, 4, 1.8), P["gold"], g=False, stroke=False)


def chef_hat(ic):
    c = P["white"]
    ic.rect(16, 34, 32, 16, 4, c, stroke=dark(P["cream2"]))
    ic.path("M16,36 Q4,34 8,22 Q12,12 22,16 Q26,4 36,8 Q44,4 48,14 Q60,14 56,26 Q54,34 48,36 Z",
            c, stroke=dark(P["cream2"]))
    ic.line("M26,38 L26,48 M38,38 L38,48", P["cream2"], 1.6)


def top_hat(ic):
    c = "#4d4440"
    hat_brim(ic, c, 48, 26, 6)
    ic.rect(16, 10, 32, 38, 4, c, stroke="#2e2622")
    ic.rect(16, 36, 32, 7, 1, P["red"], g=False, stroke=False)
    ic.shine(22, 20, 2, 7, 0.3, 0)


def witch_hat(ic):
    c = P["purple"]
    hat_brim(ic, c, 48, 28, 7)
    ic.path("M14,48 Q24,30 28,8 Q44,4 52,16 Q40,14 40,24 Q44,38 50,48 Z", c)
    ic.rect(16, 40, 32, 6, 2, P["gold"], g=False, stroke=dark(P["gold"]), sw=1.4)
    ic.path(star_path(36, 30, 4, 1.8), P["gold"], g=False, stroke=False)


def helmet(ic):
    c = P["orange"]
    ic.path("M8,44 Q8,12 32,12 Q56,12 56,44 Z", c)
    ic.rect(4, 40, 56, 8, 4, dark(c, 0.1))
    ic.path("M28,12 L36,12 L36,40 L28,40 Z", light(c, 0.35), g=False, stroke=False)
    ic.shine(18, 22, 3, 6, 0.45, 30)


def crown_equip(ic):
    ui.crown(ic, 32, 34, 1.0)


def santa_hat(ic):
    c = P["red"]
    ic.path("M10,42 Q14,12 36,10 Q54,12 56,30 L50,30 Q46,20 40,22 Q50,30 52,42 Z", c)
    ic.rect(6, 38, 50, 12, 6, P["white"], stroke=dark(P["cream2"]))
    ic.circle(54, 32, 6, P["white"], stroke=dark(P["cream2"]))


def coat(ic, base, pattern):
    d = ("M20,10 L26,14 Q32,18 38,14 L44,10 L58,22 L50,32 L46,28 L46,56 Q32,60 18,56 L18,28 "
         "L14,32 L6,22 Z")
    cid = ic.uid("k")
    ic.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, d))
    ic.path(d, base, stroke=False)
    ic.add('<g clip-path="url(#%s)">' % cid)
    pattern(ic)
    ic.add("</g>")
    ic.add('<path d="%s" fill="none" stroke="%s" stroke-width="2.4" stroke-linejoin="round"/>' % (
        d, dark(base) if base not in ("#4d4440", "#2e3a6a") else "#1e1a1a"))
    ic.line("M26,14 Q32,20 38,14", dark(base, 0.2), 1.6)
    for y in (30, 40, 50):
        ic.circle(32, y, 1.8, P["gold"], g=False, stroke=dark(P["gold"]), sw=0.8)


def stripes_p(c, w=3):
    return lambda ic: [ic.line("M0,%g L64,%g" % (y, y + 6), c, w) for y in range(12, 60, 9)]


def patches_p(cols):
    def f(ic):
        for (x, y, r), c in zip(((14, 22, 9), (44, 34, 10), (24, 50, 8), (50, 14, 7)), cols):
            ic.circle(x, y, r, c, g=False, stroke=False)
    return f


def tux_p(ic):
    ic.path("M24,10 L32,58 L40,10 Z", P["white"], g=False, stroke=False)
    ic.path("M26,20 L32,24 L38,20 L38,28 L32,24 L26,28 Z", P["red"], g=False, stroke=False)


def star_p(ic):
    for x, y, r in ((22, 26, 5), (40, 22, 4), (32, 42, 6), (14, 46, 3.5), (48, 48, 4)):
        ic.path(star_path(x, y, r, r * 0.45), P["gold"], g=False, stroke=False)


def galaxy_p(ic):
    ic.circle(24, 30, 14, "#6c5aa8", g=False, stroke=False, op=0.7)
    ic.circle(42, 46, 12, "#3f6ab8", g=False, stroke=False, op=0.7)
    for x, y in ((20, 24), (38, 30), (28, 46), (46, 40), (16, 52), (34, 20)):
        ic.circle(x, y, 1.2, P["white"], g=False, stroke=False)
    ic.path(star_path(40, 22, 4, 1.6), P["gold"], g=False, stroke=False)


COATS = {
    "tabby_coat": ("#c9a27a", stripes_p("#8a6446")),
    "calico_coat": (P["white"], patches_p((P["orange"], "#4d4440", P["orange"], "#4d4440"))),
    "tuxedo_coat": ("#4d4440", tux_p),
    "star_coat": (P["sky"], star_p),
    "cow_coat": (P["white"], patches_p(("#4d4440",) * 4)),
    "tiger_coat": (P["orange"], stripes_p("#5a3a28", 3.5)),
    "galaxy_coat": ("#2e3a6a", galaxy_p),
}


def round_glasses(ic):
    for x in (18, 46):
        ic.circle(x, 32, 12, light(P["sky"], 0.6), g=False, stroke=P["dbrown"], sw=3.5)
        ic.shine(x - 4, 27, 3, 1.6, 0.7)
    ic.line("M30,30 Q32,27 34,30", P["dbrown"], 3)


def bow_tie(ic):
    c = P["red"]
    ic.path("M32,32 L8,18 Q4,32 8,46 Z", c)
    ic.path("M32,32 L56,18 Q60,32 56,46 Z", c)
    ic.rect(26, 25, 12, 14, 4, dark(c, 0.1))
    for x, y in ((14, 28), (50, 36), (16, 38), (48, 26)):
        ic.circle(x, y, 1.8, P["white"], g=False, stroke=False)


def knit_scarf(ic):
    c = P["orange"]
    ic.path("M8,22 Q32,34 56,22 L56,32 Q32,44 8,32 Z", c)
    ic.path("M38,34 L46,58 L36,58 L30,36 Z", c)
    for x in (37, 40, 43):
        ic.line("M%g,58 L%g,62" % (x, x), dark(c), 1.6)
    ic.line("M12,27 Q32,38 52,27", P["cream"], 2.4)


def backpack(ic):
    c = P["mint"]
    ic.rect(14, 12, 36, 46, 10, c)
    ic.path("M22,12 Q22,4 32,4 Q42,4 42,12", "none", g=False, stroke=dark(c), sw=3)
    ic.rect(18, 34, 28, 18, 5, light(c, 0.2))
    ic.line("M18,40 L46,40", dark(c, 0.15), 1.6)
    ic.circle(32, 40, 2, P["gold"], g=False, stroke=False)


def pet_bird(ic):
    ui.bird(ic, 32, 34, 1.0, P["gold"])


def pet_goldfish(ic):
    ic.shadow(32, 60, 16, 2.5)
    ic.circle(32, 34, 24, light(P["sky"], 0.55), stroke=dark(P["sky"], 0.2))
    ic.path("M10,40 Q32,48 54,40 Q52,54 32,58 Q12,54 10,40 Z", light(P["sky"], 0.2), g=False,
            stroke=False)
    ic.ellipse(32, 12, 14, 4, "#eef8fc", stroke=dark(P["sky"], 0.2), sw=1.8)
    foods.fish_small(ic, "fish_golden_koi", 32, 38, 0.55)
    ic.circle(40, 24, 1.6, P["white"], g=False, stroke=False)


def flying_cloud(ic):
    ic.path("M12,46 Q0,44 4,34 Q8,26 18,28 Q20,16 32,18 Q42,10 50,20 Q62,22 60,34 Q64,44 52,46 Z",
            "#f6f2ff", stroke="#a8a4c8")
    ic.line("M6,52 Q20,56 30,52 M34,56 Q46,60 58,54", "#c8c4e8", 2)


def skateboard(ic):
    ic.path("M4,30 Q4,24 12,24 L52,24 Q60,24 60,30 Q60,36 52,36 L12,36 Q4,36 4,30 Z", P["orange"])
    ic.line("M14,30 L50,30", P["cream"], 3)
    for x in (16, 48):
        ic.rect(x - 5, 36, 10, 4, 1, P["grey"], g=False)
        ic.circle(x - 4, 44, 5, P["sky"])
        ic.circle(x + 4, 44, 5, P["sky"])


def star_aura(ic):
    ic.circle(32, 32, 26, "none", g=False, stroke=light(P["gold"], 0.3), sw=3)
    for i in range(6):
        a = math.radians(i * 60 - 90)
        x, y = 32 + 24 * math.cos(a), 32 + 24 * math.sin(a)
        ic.path(star_path(x, y, 7, 3), P["gold"], sw=1.6)
    ic.path(star_path(32, 33, 10, 4.5), light(P["gold"], 0.3), sw=1.6)


def pumpkin_mask(ic):
    c = P["orange"]
    ic.path("M32,12 Q34,6 40,4", "none", g=False, stroke="#5aa64e", sw=3)
    for x, rx in ((18, 14), (46, 14), (32, 16)):
        ic.ellipse(x, 36, rx, 22, c)
    for x in (22, 42):
        ic.path("M%g,28 L%g,36 L%g,36 Z" % (x, x - 5, x + 5), P["dbrown"], g=False, stroke=False)
    ic.path("M18,44 L24,48 L28,44 L32,48 L36,44 L40,48 L46,44 Q40,54 32,54 Q24,54 18,44 Z",
            P["dbrown"], g=False, stroke=False)


EQUIP = {
    "straw_hat": straw_hat, "beret": beret, "beanie": beanie, "flower_crown": flower_crown,
    "sailor_cap": sailor_cap, "chef_hat": chef_hat, "top_hat": top_hat, "witch_hat": witch_hat,
    "helmet": helmet, "crown": crown_equip, "santa_hat": santa_hat,
    "round_glasses": round_glasses, "bow_tie": bow_tie, "knit_scarf": knit_scarf,
    "backpack": backpack, "pet_bird": pet_bird, "pet_goldfish": pet_goldfish,
    "flying_cloud": flying_cloud, "skateboard": skateboard, "star_aura": star_aura,
    "pumpkin_mask": pumpkin_mask,
}


def draw_equip(ic, res):
    if res in COATS:
        coat(ic, *COATS[res])
    else:
        EQUIP[res](ic)


def equip_icon(res):
    ic = Icon()
    draw_equip(ic, res)
    return ic
