"""Ingredients, the dishes made of them (bowl, smoothie, fritter) and the fish of the pond."""
import math
from svg import Icon, PAL, dark, light, mix, star_path

P = PAL


# ---- ingredients, drawn around (0, 0) about 24 units across ----
def fish_shape(ic, body, belly, fin, length=24, height=10, stripes=None, spots=None, bill=False):
    L, H = length / 2, height / 2
    ic.path("M%g,0 L%g,%g L%g,%g Z" % (L * 0.7, L + 7, -H * 0.9, L + 7, H * 0.9), fin)
    ic.path("M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g" % (-L * 0.2, -H * 0.9, 0, -H - 5, L * 0.4, -H * 0.8,
                                                  L * 0.2, -H * 0.6, -L * 0.2, -H * 0.9), fin)
    cid = ic.uid("f")
    body_d = "M%g,0 Q%g,%g %g,%g Q%g,%g %g,0 Q%g,%g %g,%g Q%g,%g %g,0 Z" % (
        -L, -L * 0.8, -H * 1.1, 0, -H, L * 0.6, -H, L * 0.95, L * 0.6, H, 0, H, -L * 0.8, H * 1.1,
        -L)
    ic.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, body_d))
    ic.path(body_d, body, stroke=False)
    ic.add('<g clip-path="url(#%s)">' % cid)
    ic.add('<rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>' % (-L, H * 0.15, L * 2, H,
                                                                       belly))
    if stripes:
        for i in range(3):
            x = -L * 0.2 + i * L * 0.35
            ic.line("M%g,%g L%g,%g" % (x, -H, x - 2, H * 0.3), stripes, 2.2, op=0.8)
    if spots:
        for i, (sx, sy) in enumerate(((-0.1, -0.4), (0.25, -0.5), (0.5, -0.2), (0.1, 0.0))):
            ic.circle(sx * L, sy * H, 1.6, spots, g=False, stroke=False)
    ic.add("</g>")
    ic.add('<path d="%s" fill="none" stroke="%s" stroke-width="2" stroke-linejoin="round"/>' % (
        body_d, dark(body, 0.4)))
    if bill:
        ic.path("M%g,-1.5 L%g,0 L%g,1.5 Z" % (-L + 1, -L - 12, -L + 1), dark(body, 0.1), sw=1.4)
    ic.circle(-L * 0.6, -H * 0.15, 1.8, "#2e2622", g=False, stroke=False)
    ic.circle(-L * 0.63, -H * 0.25, 0.6, "#ffffff", g=False, stroke=False)
    ic.line("M%g,%g Q%g,0 %g,%g" % (-L * 0.35, -H * 0.6, -L * 0.25, -L * 0.35, H * 0.6),
            dark(body, 0.3), 1.2, op=0.7)


def ing_fish(ic):
    fish_shape(ic, P["sky"], light(P["sky"], 0.6), P["blue"])


def ing_tuna(ic):
    fish_shape(ic, "#5c78a8", "#d8e0ec", "#f2c84a", 26, 11)


def ing_salmon(ic):
    ic.path("M-12,4 Q-12,-8 0,-8 L12,-6 Q14,4 8,8 L-8,8 Q-12,8 -12,4 Z", "#f59a6a", sw=2)
    for x in (-6, 0, 6):
        ic.line("M%g,-6 Q%g,0 %g,6" % (x - 2, x + 2, x - 1), "#ffe2cc", 1.6)


def ing_radish(ic):
    ic.path("M-3,-8 Q-8,-18 -4,-20 Q0,-14 0,-9 Q0,-14 4,-20 Q8,-18 3,-8 Z", P["leaf"], sw=1.8)
    ic.path("M0,14 Q-10,4 -9,-2 Q-8,-9 0,-9 Q8,-9 9,-2 Q10,4 0,14 Z", "#f6f0ea", sw=2)
    ic.ellipse(-3, -4, 2, 1.2, "#ffffff", g=False, stroke=False, op=0.8)


def ing_noodle(ic):
    ic.ellipse(0, 0, 12, 8, "#f6d68a", sw=2)
    for r in (3, 6, 9):
        ic.line("M%g,0 A%g,%g 0 1 1 %g,0.1" % (-r, r, r * 0.6, -r), dark("#f6d68a", 0.2), 1.3)


def ing_veggie(ic):
    ic.circle(-4, 2, 8, P["green"], sw=2)
    ic.circle(5, -2, 7, light(P["green"], 0.1), sw=2)
    ic.line("M-4,2 L-8,-3 M5,-2 L9,-6", dark(P["green"], 0.2), 1.4)


def ing_herb(ic):
    for a in (-40, 0, 40):
        ic.begin("rotate(%g)" % a)
        ic.path("M0,10 Q-7,-2 0,-14 Q7,-2 0,10 Z", P["leaf"], sw=1.8)
        ic.line("M0,8 L0,-10", dark(P["leaf"], 0.2), 1)
        ic.end()


def ing_orange(ic, c=P["orange"]):
    ic.circle(0, 2, 11, c, sw=2)
    ic.path("M0,-9 Q6,-15 10,-12 Q6,-7 0,-9 Z", P["leaf"], sw=1.5)
    ic.shine(-4, -3, 3, 1.8, 0.6)


def ing_lemon(ic):
    ic.ellipse(0, 2, 12, 9, "#ffe066", sw=2)
    ic.path("M10,-2 L14,0 L10,3 Z", "#ffe066", g=False, sw=1.4)
    ic.path("M0,-7 Q5,-13 9,-10 Q5,-5 0,-7 Z", P["leaf"], sw=1.5)
    ic.shine(-4, -2, 3, 1.5, 0.6)


def ing_honey(ic):
    ic.path("M-8,-6 L8,-6 Q12,4 8,10 Q0,14 -8,10 Q-12,4 -8,-6 Z", "#f6b93c", sw=2)
    ic.rect(-9, -10, 18, 5, 2, "#f4e2b8", sw=1.6)
    ic.path("M-6,-5 Q-6,2 -3,2 Q0,2 0,-5 Z", "#ffe08a", g=False, stroke=False)


def ing_spice(ic):
    ic.ellipse(0, 6, 12, 5, "#c96f2e", sw=2)
    ic.path("M-10,5 Q0,-10 10,5 Z", "#e4884a", sw=2)
    for x, y in ((-4, 0), (2, -3), (5, 2), (-1, 3)):
        ic.circle(x, y, 1, "#8a3e1a", g=False, stroke=False)


def ing_cucumber(ic):
    ic.circle(0, 0, 11, "#5aa64e", sw=2)
    ic.circle(0, 0, 8.5, "#d8f0b0", g=False, stroke=False)
    for a in range(0, 360, 60):
        x, y = 4 * math.cos(math.radians(a)), 4 * math.sin(math.radians(a))
        ic.ellipse(x, y, 1.2, 0.8, "#f6fae8", g=False, stroke=False)


def ing_mushroom(ic):
    ic.rect(-4, -2, 8, 14, 3, "#f4e6d0", sw=1.8)
    ic.path("M-13,0 Q-13,-13 0,-13 Q13,-13 13,0 Z", P["red"], sw=2)
    for x, y in ((-6, -6), (2, -9), (6, -4)):
        ic.circle(x, y, 1.8, "#fff6ea", g=False, stroke=False)


def ing_berry(ic):
    for x, y in ((-5, 3), (5, 3), (0, -5)):
        ic.circle(x, y, 6.5, P["rose"] if y > 0 else "#d9608a", sw=1.8)
        ic.circle(x - 2, y - 2, 1.4, "#ffffff", g=False, stroke=False, op=0.7)
    ic.path("M0,-11 Q3,-15 6,-13", "none", g=False, stroke=P["leaf"], sw=2)


def ing_coconut(ic):
    ic.circle(0, 0, 11, "#8a5a3e", sw=2)
    ic.path("M-11,0 A11,11 0 0 0 11,0 Z", "#fffaf0", g=False, stroke=dark("#8a5a3e"), sw=2)
    ic.path("M-8,1 A8,7 0 0 0 8,1 Z", "#f6f0e6", g=False, stroke=False)


def ing_cheese(ic):
    ic.path("M-12,8 L-12,-2 L12,-10 L12,8 Z", "#ffd35c", sw=2)
    ic.path("M-12,-2 L12,-10 L12,-6 L-12,2 Z", light("#ffd35c", 0.3), g=False, stroke=False)
    for x, y, r in ((-5, 4, 2), (4, 2, 1.6), (7, -4, 1.2)):
        ic.circle(x, y, r, dark("#ffd35c", 0.15), g=False, stroke=False)


def ing_shrimp(ic):
    ic.path("M10,-8 Q-12,-12 -10,4 Q-8,12 2,10 Q-2,6 -2,2 Q0,-4 10,-2 Z", "#f7936a", sw=2)
    for x in (-6, -2, 2):
        ic.line("M%g,-7 Q%g,0 %g,7" % (x, x - 3, x - 1), "#ffd0b8", 1.2)
    ic.path("M2,10 L8,13 L4,6 Z", "#f7936a", g=False, sw=1.4)
    ic.circle(7, -6, 1.2, "#2e2622", g=False, stroke=False)


def ing_pepper(ic):
    ic.path("M-8,-6 Q-12,6 -4,12 Q0,14 4,12 Q12,6 8,-6 Q0,-10 -8,-6 Z", P["red"], sw=2)
    ic.path("M0,-8 L0,-12 Q2,-15 6,-15", "none", g=False, stroke="#5aa64e", sw=2.6)
    ic.shine(-4, -1, 1.8, 4, 0.5, 10)


def ing_crab(ic):
    c = "#f0725a"
    for s in (1, -1):
        ic.line("M%g,2 L%g,8 M%g,4 L%g,10" % (s * 8, s * 13, s * 6, s * 10), dark(c), 2)
        ic.circle(s * 12, -8, 4, c, sw=1.6)
    ic.ellipse(0, 2, 11, 7.5, c, sw=2)
    for x in (-3, 3):
        ic.circle(x, -3, 2, "#ffffff", g=False, stroke=dark(c), sw=1)
        ic.circle(x, -3, 0.9, "#2e2622", g=False, stroke=False)


def ing_apple(ic):
    ic.path("M0,-6 Q-12,-12 -11,2 Q-9,12 0,10 Q9,12 11,2 Q12,-12 0,-6 Z", P["red"], sw=2)
    ic.path("M0,-6 L1,-12", "none", g=False, stroke=P["dbrown"], sw=2)
    ic.path("M1,-10 Q7,-14 9,-10 Q5,-7 1,-10 Z", P["leaf"], sw=1.4)
    ic.shine(-5, -2, 2, 3.5, 0.5, 20)


def ing_rice(ic):
    ic.path("M0,-12 Q4,-12 12,4 Q14,10 8,10 L-8,10 Q-14,10 -12,4 Q-4,-12 0,-12 Z", "#fffdf6", sw=2)
    ic.rect(-6, 2, 12, 9, 1.5, "#3f5a3a", g=False, stroke=False)


INGREDIENTS = {
    "fish": (ing_fish, P["sky"]), "radish": (ing_radish, "#f6dce0"),
    "noodle": (ing_noodle, "#f6d68a"), "veggie": (ing_veggie, P["green"]),
    "herb": (ing_herb, P["leaf"]), "orange": (ing_orange, P["orange"]),
    "honey": (ing_honey, "#f6b93c"), "spice": (ing_spice, "#e4884a"),
    "tuna": (ing_tuna, "#e8828a"), "cucumber": (ing_cucumber, "#a8dc8a"),
    "mushroom": (ing_mushroom, "#c9a27a"), "berry": (ing_berry, P["rose"]),
    "coconut": (ing_coconut, "#f6f0e6"), "salmon": (ing_salmon, "#f59a6a"),
    "cheese": (ing_cheese, "#ffd35c"), "shrimp": (ing_shrimp, "#f7936a"),
    "lemon": (ing_lemon, "#ffe066"), "pepper": (ing_pepper, P["red"]),
    "crab": (ing_crab, "#f0725a"), "apple": (ing_apple, P["red"]), "rice": (ing_rice, "#fffdf6"),
}


def ingredient(ic, name, cx, cy, s=1.0):
    ic.begin("translate(%g %g) scale(%g)" % (cx, cy, s))
    INGREDIENTS[name][0](ic)
    ic.end()


# ---- dishes ----
def bowl(ic, name):
    draw, c = INGREDIENTS[name]
    ic.shadow(32, 57, 22, 3)
    ic.path("M8,30 Q32,26 56,30 Q56,40 50,34 Z", c, g=False, stroke=False)
    ic.ellipse(32, 31, 23, 7, c, stroke=dark(c, 0.3))
    ingredient(ic, name, 32, 24, 0.9)
    bc = P["sky"]
    ic.path("M6,32 Q6,54 32,54 Q58,54 58,32 Q32,40 6,32 Z", P["cream"], stroke=dark(P["cream2"]))
    ic.line("M12,42 Q32,48 52,42", bc, 3)
    ic.rect(24, 53, 16, 4, 2, P["cream2"], g=False)


def smoothie(ic, name):
    draw, c = INGREDIENTS[name]
    ic.shadow(32, 58, 14, 2.5)
    ic.line("M36,20 L44,4 L50,4", P["rose"], 3.5)
    ic.path("M16,18 L48,18 L44,54 Q44,57 41,57 L23,57 Q20,57 20,54 Z", "#eef8fc",
            stroke=dark(P["sky"], 0.2))
    ic.path("M18,28 L46,28 L44,53 Q44,55 41,55 L23,55 Q20,55 20,53 Z", c, stroke=False)
    ic.add('<path d="M22,30 L26,30 L25,52 L22,52 Z" fill="#ffffff" opacity="0.35"/>')
    ic.ellipse(32, 20, 17, 4, light(c, 0.5), g=False, stroke=dark(P["sky"], 0.2), sw=2)
    ingredient(ic, name, 18, 18, 0.6)


def fritter(ic, name):
    draw, c = INGREDIENTS[name]
    ic.shadow(32, 56, 24, 3)
    ic.ellipse(32, 46, 27, 9, P["white"], stroke=dark(P["cream2"], 0.2))
    ic.ellipse(32, 45, 21, 6, P["cream"], g=False, stroke=False)
    gold = mix("#f2b64a", c, 0.2)  # the batter takes a hint of what is inside
    for x, y, r in ((20, 38, 9), (44, 38, 9), (32, 34, 10)):
        ic.circle(x, y, r, gold, stroke=dark(gold, 0.3))
        for dx, dy in ((-3, -2), (2, 1), (-1, 3)):
            ic.circle(x + dx, y + dy, 1, dark(gold, 0.15), g=False, stroke=False)
    ingredient(ic, name, 46, 18, 0.7)


def dish(name, form):
    ic = Icon()
    {"bowl": bowl, "smoothie": smoothie, "fritter": fritter}[form](ic, name)
    return ic


def onigiri():
    ic = Icon()
    ic.shadow(32, 57, 20, 3)
    ic.begin("translate(32 34) scale(1.9)")
    ing_rice(ic)
    ic.end()
    ingredient(ic, "fish", 32, 20, 0.6)
    return ic


def apple_juice():
    ic = Icon()
    smoothie(ic, "apple")
    return ic


def fried_fish():
    ic = Icon()
    ic.shadow(32, 56, 24, 3)
    ic.ellipse(32, 44, 27, 10, P["white"], stroke=dark(P["cream2"], 0.2))
    ic.begin("translate(32 34) scale(1.5)")
    fish_shape(ic, "#f2b64a", "#f6cc6a", "#d8943a", 26, 11)
    ic.end()
    ic.ellipse(48, 46, 6, 3, "#ffe066", g=False)
    return ic


def foods(sheet_rows):
    """sheet_rows: (name, resName) from Entity_Food."""
    icons = {}
    for name, res in sheet_rows:
        if name == "fish_onigiri":
            icons[res] = onigiri()
        elif name == "apple_juice":
            icons[res] = apple_juice()
        elif name == "fried_fish":
            icons[res] = fried_fish()
        else:
            ing, form = name.rsplit("_", 1)
            icons[res] = dish(ing, form)
    return icons


# ---- the fish of the pond ----
FISH = {
    "fish_sardine": dict(body="#9cc6e4", belly="#eef6fb", fin="#6ea6d0", length=28, height=9),
    "fish_anchovy": dict(body="#b4c8d8", belly="#f2f6fa", fin="#8aa8c0", length=26, height=7),
    "fish_mackerel": dict(body="#5f9cc0", belly="#e8f2f6", fin="#4a7ea0", length=30, height=10,
                          stripes="#2f5a78"),
    "fish_trout": dict(body="#a8b87a", belly="#f6d8c8", fin="#8a9a5e", length=30, height=11,
                       spots="#5a5a3a"),
    "fish_sea_bream": dict(body="#f49aae", belly="#fbe2e8", fin="#e0788e", length=28, height=16),
    "fish_flounder": dict(body="#c9a27a", belly="#e8d4b8", fin="#a8845e", length=28, height=18,
                          spots="#8a6446"),
    "fish_salmon": dict(body="#8ea8c0", belly="#f8b898", fin="#6e88a2", length=32, height=12,
                        spots="#4a5a6a"),
    "fish_tuna": dict(body="#4f6c9a", belly="#dfe6f0", fin="#f2c84a", length=34, height=14),
    "fish_swordfish": dict(body="#6a86b8", belly="#e4ebf4", fin="#4c689a", length=30, height=11,
                           bill=True),
    "fish_golden_koi": dict(body="#ffcf4d", belly="#fff6dc", fin="#f5a04a", length=30, height=13,
                            spots="#f07a3a"),
}


def squid(ic):
    c = "#f6c2b8"
    for x in (-8, -3, 2, 7):
        ic.line("M%g,8 Q%g,18 %g,24" % (x, x - 3, x + 1), dark(c, 0.1), 3.5)
    ic.path("M0,-24 Q12,-10 10,8 L-10,8 Q-12,-10 0,-24 Z", c, sw=2.2)
    ic.path("M-10,-8 L-16,-2 L-10,0 Z M10,-8 L16,-2 L10,0 Z", c, g=False, sw=1.8)
    for x in (-4, 4):
        ic.circle(x, 2, 2.2, "#2e2622", g=False, stroke=False)
        ic.circle(x - 0.7, 1.2, 0.7, "#ffffff", g=False, stroke=False)


def octopus(ic):
    c = "#f0826a"
    for i in range(5):
        x = -12 + i * 6
        ic.line("M%g,2 Q%g,14 %g,18" % (x, x + (i - 2) * 2, x + (i - 2) * 4), dark(c, 0.1), 4)
    ic.path("M-14,4 Q-16,-20 0,-20 Q16,-20 14,4 Q0,8 -14,4 Z", c, sw=2.2)
    for x in (-5, 5):
        ic.circle(x, -4, 3, "#ffffff", g=False, stroke=dark(c), sw=1)
        ic.circle(x, -3.5, 1.5, "#2e2622", g=False, stroke=False)
    ic.line("M-3,3 Q0,5 3,3", dark(c), 1.4)
    ic.shine(-6, -14, 3, 1.6, 0.6)


def fish_icons():
    icons = {}
    for name, kw in FISH.items():
        ic = Icon()
        ic.shadow(32, 54, 20, 2.5)
        kw = dict(kw, height=kw["height"] + 3)
        # fit the body, the tail (7 units) and a bill (12 units) inside 56 units
        left = kw["length"] / 2 + (12 if kw.get("bill") else 0)
        right = kw["length"] / 2 + 7
        s = min(1.5, 56.0 / (left + right))
        ic.begin("translate(%g 31) scale(%g)" % (32 + (left - right) * s / 2, s))
        fish_shape(ic, **kw)
        ic.end()
        icons[name] = ic
    for name, draw in (("fish_squid", squid), ("fish_octopus", octopus)):
        ic = Icon()
        ic.shadow(32, 58, 16, 2.5)
        ic.begin("translate(32 32) scale(1.15)")
        draw(ic)
        ic.end()
        icons[name] = ic
    return icons


def fish_small(ic, name, cx, cy, s):
    ic.begin("translate(%g %g) scale(%g)" % (cx, cy, s))
    if name in FISH:
        fish_shape(ic, **FISH[name])
    else:
        {"fish_squid": squid, "fish_octopus": octopus}[name](ic)
    ic.end()
