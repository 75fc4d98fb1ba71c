"""Workplace icons: stoves, boards, presses, resting places, the special spots and boosters."""
import svg
from svg import Icon, PAL, dark, light, star_path
import common_ui as ui
import foods

P = PAL
WOOD = "#d9a066"


def board(ic, ing):
    ic.shadow(32, 56, 26, 3)
    ic.rect(6, 34, 52, 18, 7, WOOD)
    ic.circle(50, 39, 2.2, dark(WOOD, 0.3), g=False, stroke=False)
    ic.line("M12,46 L40,46", dark(WOOD, 0.15), 1.5, op=0.6)
    foods.ingredient(ic, ing, 28, 34, 1.05)
    # knife
    ic.path("M40,6 L50,4 L48,26 Q44,28 42,26 Z", "#e6ecf0", stroke="#8a98a4", sw=1.8)
    ic.rect(42.5, 24, 6, 12, 2.5, P["brown"])


def slicer(ic, ing):
    ic.shadow(32, 57, 26, 3)
    ic.path("M6,50 L16,22 L58,22 L48,50 Z", "#e6ecf0", stroke="#8a98a4")
    ic.line("M14,36 L52,36", "#8a98a4", 2.5)
    ic.rect(4, 48, 48, 7, 3, P["sky"])
    foods.ingredient(ic, ing, 34, 22, 1.0)


def roller(ic, ing):
    ic.shadow(32, 56, 26, 3)
    ic.rect(6, 36, 52, 16, 7, WOOD)
    ic.ellipse(30, 40, 18, 6, "#f6e2b0", stroke=dark("#f6e2b0", 0.3))
    ic.begin("rotate(-18 32 26)")
    ic.rect(10, 20, 44, 11, 5.5, light(WOOD, 0.2))
    ic.rect(2, 23, 10, 5, 2.5, P["brown"])
    ic.rect(52, 23, 10, 5, 2.5, P["brown"])
    ic.end()


def squeezer(ic, ing):
    ic.shadow(32, 57, 22, 3)
    ic.path("M10,38 L54,38 Q52,56 32,56 Q12,56 10,38 Z", P["mint"])
    ic.path("M20,38 Q32,14 44,38 Z", light(P["mint"], 0.35), stroke=dark(P["mint"]))
    ic.line("M26,36 L30,26 M32,36 L32,24 M38,36 L34,26", dark(P["mint"], 0.1), 1.4)
    ic.path("M54,42 L62,40 L60,46 Z", P["mint"], g=False)
    foods.ingredient(ic, ing, 16, 20, 0.8)


def mortar(ic, ing):
    ic.shadow(32, 57, 20, 3)
    ic.begin("rotate(25 40 20)")
    ic.rect(36, 2, 10, 32, 5, "#d8cfc4")
    ic.end()
    ic.path("M8,32 L56,32 Q56,54 32,54 Q8,54 8,32 Z", "#b9b2aa")
    ic.ellipse(32, 32, 24, 6, dark("#b9b2aa", 0.25), g=False)
    foods.ingredient(ic, ing, 22, 30, 0.7)


def honey_pot(ic, ing):
    ic.shadow(32, 57, 20, 3)
    c = "#f6b93c"
    ic.path("M14,22 Q6,40 14,52 Q32,60 50,52 Q58,40 50,22 Z", "#e8a050")
    ic.path("M14,22 Q20,30 24,24 Q28,34 34,24 Q40,32 44,24 Q48,28 50,22 Z", c, g=False)
    ic.rect(12, 16, 40, 8, 4, "#c98a44")
    ic.begin("rotate(20 40 20)")
    ic.rect(38, 0, 5, 30, 2.5, WOOD)
    ic.ellipse(40.5, 4, 6, 5, light(WOOD, 0.1))
    ic.end()
    ic.shine(20, 34, 3, 6, 0.4, 10)


def kitchen(ic):
    ic.shadow(32, 58, 26, 3)
    ic.rect(8, 30, 48, 26, 6, P["cream"], stroke=dark(P["cream2"]))
    ic.rect(14, 38, 36, 14, 3, P["dbrown"], g=False)
    ic.rect(16, 40, 32, 4, 2, light(P["orange"], 0.2), g=False, stroke=False)
    ic.rect(6, 26, 52, 6, 3, P["grey"])
    ic.path("M16,26 L16,14 Q16,10 20,10 L44,10 Q48,10 48,14 L48,26 Z", P["red"])
    ic.rect(12, 8, 40, 5, 2.5, dark(P["red"], 0.1))
    ic.rect(28, 3, 8, 6, 3, P["grey"])
    ic.line("M24,4 Q22,0 24,-4 M40,4 Q42,0 40,-4", "#ffffff", 2, op=0.7)


def juice_press(ic):
    ic.shadow(32, 58, 24, 3)
    ic.rect(10, 8, 44, 22, 8, P["orange"])
    foods.ingredient(ic, "orange", 32, 18, 0.7)
    ic.rect(28, 28, 8, 8, 2, P["grey"])
    ic.rect(8, 48, 48, 8, 4, P["grey"])
    ic.path("M22,34 L42,34 L40,50 L24,50 Z", "#eef8fc", stroke=dark(P["sky"], 0.2), sw=2)
    ic.path("M23,40 L41,40 L40,49 L24,49 Z", P["orange"], g=False, stroke=False)


def fryer(ic):
    ic.shadow(32, 58, 26, 3)
    ic.rect(8, 26, 48, 30, 7, "#c8d0d6", stroke="#7c8890")
    ic.rect(12, 24, 40, 8, 3, "#f2b64a", g=False, stroke=dark("#f2b64a", 0.3), sw=1.6)
    for x, y in ((20, 26), (32, 24), (44, 27)):
        ic.circle(x, y, 2, light("#f2b64a", 0.5), g=False, stroke=False)
    ic.rect(18, 8, 28, 16, 3, "none", g=False, stroke="#7c8890", sw=2)
    ic.line("M18,12 L46,12 M18,18 L46,18 M25,8 L25,24 M32,8 L32,24 M39,8 L39,24", "#9aa6ae", 1.2)
    ic.line("M46,14 L58,8", P["dbrown"], 4)
    ic.circle(24, 42, 4, P["red"], g=False)
    ic.circle(40, 42, 4, P["mint"], g=False)


# ---- resting places ----
def cushion(ic, c=P["rose"]):
    ic.shadow(32, 54, 26, 3)
    ic.path("M8,40 Q4,28 14,26 Q32,20 50,26 Q60,28 56,40 Q58,52 46,52 L18,52 Q6,52 8,40 Z", c)
    ic.circle(32, 38, 3, dark(c, 0.15), g=False, stroke=False)
    ic.shine(20, 30, 6, 2.5, 0.4, -10)


def basket_bed(ic):
    ic.shadow(32, 56, 26, 3)
    ic.ellipse(32, 32, 26, 9, "#e8c48e", stroke=dark(WOOD))
    ic.ellipse(32, 33, 20, 6, P["sky"], g=False)
    ic.path("M6,32 Q8,54 32,54 Q56,54 58,32 Q32,44 6,32 Z", WOOD)
    for x in (14, 22, 32, 42, 50):
        ic.line("M%g,%g L%g,%g" % (x, 38, x, 50), dark(WOOD, 0.2), 1.4, op=0.7)


def hammock(ic):
    ic.line("M6,8 L6,56 M58,8 L58,56", P["brown"], 5)
    ic.line("M6,14 L14,30 M58,14 L50,30", "#e8dcc8", 1.6)
    ic.path("M12,28 Q32,52 52,28 Q32,40 12,28 Z", P["mint"])
    ic.line("M18,34 Q32,44 46,34", light(P["mint"], 0.5), 2)


def sofa(ic, c=P["sky"], arms=True):
    ic.shadow(32, 57, 26, 3)
    ic.rect(12, 14, 40, 24, 8, c)
    ic.rect(10, 32, 44, 16, 5, light(c, 0.15))
    if arms:
        ic.rect(4, 24, 12, 26, 6, c)
        ic.rect(48, 24, 12, 26, 6, c)
    ic.rect(12, 48, 5, 7, 2, P["dbrown"], g=False)
    ic.rect(47, 48, 5, 7, 2, P["dbrown"], g=False)


def bath_tub(ic):
    ic.shadow(32, 58, 26, 3)
    for x, y, r in ((18, 20, 5), (28, 16, 6), (40, 18, 5), (48, 24, 4)):
        ic.circle(x, y, r, "#f2fbff", g=False, stroke=light(P["sky"], 0.1), sw=1.5)
    ic.rect(4, 26, 56, 6, 3, P["white"])
    ic.path("M6,30 L58,30 L54,48 Q52,52 46,52 L18,52 Q12,52 10,48 Z", P["white"],
            stroke=dark(P["cream2"]))
    ic.rect(14, 50, 6, 7, 3, P["gold"])
    ic.rect(44, 50, 6, 7, 3, P["gold"])


def cat_tower(ic):
    ic.shadow(32, 59, 24, 3)
    ic.rect(10, 50, 44, 8, 4, P["brown"])
    ic.rect(18, 14, 8, 38, 2, "#e8dcc8")
    ic.rect(38, 28, 8, 24, 2, "#e8dcc8")
    for y in (20, 28, 36, 44):
        ic.line("M18,%g L26,%g" % (y, y + 2), dark("#e8dcc8", 0.2), 1.2)
    ic.rect(8, 8, 26, 8, 4, P["rose"])
    ic.rect(32, 24, 24, 7, 3.5, P["mint"])
    ic.line("M48,31 L48,40", P["dbrown"], 1.2)
    ic.circle(48, 42, 3, P["gold"], g=False)


def sun_mat(ic):
    ic.circle(50, 12, 8, P["gold"])
    for i in range(8):
        import math
        a = math.radians(i * 45)
        ic.line("M%g,%g L%g,%g" % (50 + 11 * math.cos(a), 12 + 11 * math.sin(a),
                                   50 + 14 * math.cos(a), 12 + 14 * math.sin(a)), P["gold"], 2)
    ic.path("M4,46 L16,30 L60,30 L48,46 Z", P["orange"], sw=2.4)
    ic.line("M10,38 L54,38", P["cream"], 3)
    ic.line("M14,33 L56,33", light(P["orange"], 0.4), 1.6)


def armchair(ic):
    sofa(ic, P["orange"])
    ic.rect(22, 18, 20, 4, 2, light(P["orange"], 0.4), g=False, stroke=False)


def bean_bag(ic):
    ic.shadow(32, 57, 26, 3)
    c = P["purple"]
    ic.path("M8,46 Q6,22 26,14 Q44,8 54,26 Q62,42 54,52 Q32,58 12,54 Q6,52 8,46 Z", c)
    ic.path("M18,40 Q30,30 46,38", "none", g=False, stroke=dark(c, 0.15), sw=2)
    ic.shine(24, 22, 6, 3, 0.4)


def kotatsu(ic):
    ic.shadow(32, 58, 28, 3)
    ic.path("M6,30 L58,30 L60,54 Q32,58 4,54 Z", P["rose"])
    ic.line("M8,42 Q32,46 56,42", light(P["rose"], 0.4), 2)
    ic.rect(4, 24, 56, 8, 3, WOOD)
    foods.ingredient(ic, "orange", 40, 18, 0.5)
    ic.rect(16, 16, 10, 8, 2, "#f6f0e6", sw=1.6)


def window_perch(ic):
    ic.rect(8, 4, 48, 40, 5, light(P["sky"], 0.4), stroke=dark(P["cream2"]))
    ic.line("M32,6 L32,42 M10,24 L54,24", P["white"], 3)
    ic.rect(6, 42, 52, 8, 3, WOOD)
    ic.rect(10, 48, 44, 8, 4, P["rose"])
    ic.add('<path d="M12,8 L20,8 L12,18 Z" fill="#ffffff" opacity="0.6"/>')


def rocking_chair(ic):
    ic.line("M6,52 Q32,62 58,48", P["brown"], 5)
    ic.line("M14,52 L18,36 M44,54 L42,36", P["brown"], 4)
    ic.line("M18,36 L14,8 M18,14 L36,14 M16,24 L36,24", P["brown"], 4)
    ic.rect(14, 32, 34, 7, 3, WOOD)
    ic.rect(16, 8, 20, 26, 4, P["mint"], op=0.85)


def tree_house(ic):
    ic.rect(28, 34, 8, 24, 2, P["brown"])
    ic.circle(18, 22, 14, P["leaf"])
    ic.circle(46, 22, 14, P["leaf"])
    ic.circle(32, 14, 14, light(P["leaf"], 0.1))
    ic.rect(20, 26, 24, 16, 3, WOOD)
    ic.path("M16,28 L32,16 L48,28 Z", P["red"])
    ic.rect(28, 32, 8, 10, 3, P["dbrown"], g=False)
    ic.line("M24,42 L24,58 M28,46 L24,46 M28,52 L24,52", "#e8c48e", 2)


def hot_spring(ic):
    ic.ellipse(32, 42, 28, 14, "#b9b2aa")
    ic.ellipse(32, 40, 22, 9, P["sky"], stroke=dark(P["sky"], 0.2))
    for x, y in ((8, 38), (54, 36), (18, 52), (44, 52)):
        ic.circle(x, y, 5, "#a49c94", g=False)
    ic.line("M22,30 Q18,22 22,14 M32,28 Q28,18 32,8 M42,30 Q38,22 42,14", "#ffffff", 3, op=0.8)


def canopy_bed(ic):
    ic.shadow(32, 59, 28, 3)
    ic.line("M8,10 L8,56 M56,10 L56,56", P["brown"], 4)
    ic.path("M4,8 Q32,0 60,8 L60,14 Q46,22 32,14 Q18,22 4,14 Z", P["rose"])
    ic.rect(8, 36, 48, 14, 4, P["white"], stroke=dark(P["cream2"]))
    ic.rect(8, 42, 48, 10, 3, P["purple"])
    ic.rect(12, 32, 16, 8, 4, P["cream"])


def cloud_pillow(ic):
    ic.shadow(32, 56, 24, 3)
    ic.path("M14,50 Q2,50 4,40 Q6,30 16,32 Q16,18 30,20 Q38,10 48,20 Q60,20 58,34 Q64,44 54,50 Z",
            "#f4f8ff", stroke=light(P["sky"], 0.0))
    ic.circle(24, 38, 2, P["dbrown"], g=False, stroke=False)
    ic.circle(40, 38, 2, P["dbrown"], g=False, stroke=False)
    ic.line("M29,42 Q32,45 35,42", P["dbrown"], 1.5)


def moon_swing(ic):
    ic.line("M20,2 L22,26 M46,2 L44,40", "#c9b8a0", 1.6)
    c = P["gold"]
    ic.path("M40,8 A24,24 0 1 0 52,48 A18,18 0 1 1 40,8 Z", c, sw=2.6)
    for x, y in ((52, 14), (58, 26)):
        ic.path(star_path(x, y, 4, 1.8), P["cream"], g=False, stroke=dark(c, 0.1), sw=1)


def royal_throne(ic):
    ic.shadow(32, 59, 24, 3)
    ic.path("M14,40 L14,12 Q14,4 22,6 L32,2 L42,6 Q50,4 50,12 L50,40 Z", P["gold"])
    ic.rect(18, 12, 28, 26, 6, P["red"], g=False, stroke=dark(P["red"]))
    ic.rect(8, 36, 48, 12, 5, P["red"])
    ic.rect(10, 46, 6, 10, 2, P["gold"])
    ic.rect(48, 46, 6, 10, 2, P["gold"])
    ic.circle(32, 8, 3, P["sky"], g=False)


# ---- the special spots ----
def treasure_box(ic):
    ui.chest(ic, P["brown"], P["gold"], 1.0)
    ui.gem(ic, 32, 16, 0.35)


def bolu_jar(ic):
    ic.shadow(32, 58, 20, 3)
    ic.rect(18, 6, 28, 8, 3, P["rose"])
    ic.path("M16,14 L48,14 Q54,18 54,30 L54,48 Q54,56 46,56 L18,56 Q10,56 10,48 L10,30 Q10,18 16,14 Z",
            "#eef8fc", stroke=dark(P["sky"], 0.25))
    for x, y, c in ((22, 46, "#e8a850"), (38, 46, "#d88a40"), (30, 34, "#e8a850"),
                    (42, 32, "#d88a40"), (20, 30, "#f2c46a")):
        ic.circle(x, y, 7, c, stroke=dark(c, 0.3), sw=1.6)
        ic.circle(x - 1, y - 1, 1.2, dark(c, 0.4), g=False, stroke=False)
    ic.add('<path d="M14,22 L18,22 L18,50 L14,50 Z" fill="#ffffff" opacity="0.5"/>')


def order_stand(ic):
    ic.shadow(32, 58, 24, 3)
    ic.rect(10, 30, 44, 26, 4, WOOD)
    ic.rect(10, 30, 44, 6, 2, dark(WOOD, 0.1))
    ic.rect(14, 4, 36, 22, 5, P["cream"])
    ic.line("M20,12 L44,12 M20,18 L36,18", P["brown"], 2.4)
    ic.line("M22,26 L22,30 M42,26 L42,30", P["brown"], 2.4)
    ui.coin(ic, 46, 44, 6)


def fishing_pond(ic):
    ic.ellipse(32, 44, 28, 14, P["sky"], stroke=dark(P["sky"], 0.2))
    ic.ellipse(22, 42, 8, 2, "#ffffff", g=False, stroke=False, op=0.5)
    ic.ellipse(14, 34, 6, 4, P["leaf"], g=False)
    ic.line("M14,6 Q34,2 50,20", P["brown"], 3)
    ic.line("M50,20 L46,42", "#8a8a8a", 1)
    ic.circle(46, 42, 3, P["red"], g=False)
    foods.ingredient(ic, "fish", 28, 48, 0.5)


def balloon_post(ic):
    ic.rect(29, 28, 6, 30, 2, P["brown"])
    for x, y, c in ((20, 16, P["rose"]), (44, 16, P["sky"]), (32, 10, P["gold"])):
        ic.line("M%g,%g L32,30" % (x, y + 10), "#9a8a78", 1.2)
        ic.ellipse(x, y, 9, 10, c)
        ic.shine(x - 3, y - 4, 2.5, 1.5, 0.6)


def claw_machine(ic):
    ic.shadow(32, 59, 22, 3)
    ic.rect(10, 4, 44, 52, 7, P["rose"])
    ic.rect(15, 10, 34, 26, 4, light(P["sky"], 0.55), stroke=dark(P["rose"], 0.2), sw=1.6)
    ic.line("M32,10 L32,20", "#8a8a8a", 1.4)
    ic.line("M28,24 L32,20 L36,24", "#8a8a8a", 2)
    for x, c in ((22, P["gold"]), (30, P["mint"]), (40, P["orange"])):
        ic.circle(x, 32, 4, c, g=False, stroke=dark(c), sw=1.2)
    ic.rect(16, 40, 14, 8, 3, P["cream"])
    ic.circle(40, 44, 4, P["red"])


# ---- boosters ----
def up_badge(ic, c=P["green"]):
    ic.circle(48, 48, 12, c)
    ic.path("M48,40 L55,48 L51,48 L51,55 L45,55 L45,48 L41,48 Z", P["white"], g=False,
            stroke=False)


def energy_booster(ic):
    ic.circle(28, 28, 22, light(P["sky"], 0.6), g=False, stroke=light(P["sky"], 0.1), sw=2)
    ui.bolt(ic, 28, 28, 0.8)
    up_badge(ic)


def offline_extender(ic):
    ui.clock(ic, 28, 30, 22)
    ic.path("M56,8 A10,10 0 1 0 58,24 A8,8 0 1 1 56,8 Z", P["gold"], sw=1.8)
    up_badge(ic, P["sky"])


def ghost_house(ic):
    ic.shadow(32, 58, 24, 3)
    ic.rect(12, 28, 40, 28, 4, P["purple"])
    ic.path("M6,30 L32,8 L58,30 Z", dark(P["purple"], 0.2))
    ic.rect(26, 40, 12, 16, 5, P["dbrown"], g=False)
    g = "#fbf8ff"
    ic.path("M40,40 Q40,24 50,24 Q60,24 60,40 L60,50 L56,47 L53,50 L50,47 L47,50 L44,47 L40,50 Z",
            g, stroke="#9a8ab8", sw=1.8)
    ic.circle(47, 34, 1.6, P["dbrown"], g=False, stroke=False)
    ic.circle(53, 34, 1.6, P["dbrown"], g=False, stroke=False)


def price_booster_icon(make):
    def f(ic):
        svg.nested(ic, make(), 28, 30, 0.85)
        ui.coin(ic, 47, 47, 11)
        ic.path("M56,28 L62,36 L58,36 L58,42 L54,42 L54,36 L50,36 Z", P["green"], sw=1.5)
    return f


CUT = {"Fish": "fish", "Veggie": "veggie", "Herb": "herb", "Tuna": "tuna", "Mushroom": "mushroom",
       "Salmon": "salmon", "Cheese": "cheese", "Shrimp": "shrimp", "Crab": "crab",
       "Radish": "radish", "Cucumber": "cucumber", "Dough": "noodle", "Orange": "orange",
       "Berry": "berry", "Coconut": "coconut", "Lemon": "lemon", "Spice": "spice",
       "Pepper": "pepper", "Honey": "honey"}
BY_ANIM = {"work_cut": board, "work_slice": slicer, "work_roll": roller,
           "work_squeeze": squeezer, "work_grind": mortar, "work_dip": honey_pot}
SPECIAL = {
    "Kitchen": kitchen, "Juice Press": juice_press, "Fryer": fryer, "Cushion": cushion,
    "Basket Bed": basket_bed, "Hammock": hammock, "Sofa": sofa, "Bath Tub": bath_tub,
    "Cat Tower": cat_tower, "Sun Mat": sun_mat, "Armchair": armchair, "Bean Bag": bean_bag,
    "Kotatsu": kotatsu, "Window Perch": window_perch, "Rocking Chair": rocking_chair,
    "Tree House": tree_house, "Hot Spring": hot_spring, "Canopy Bed": canopy_bed,
    "Cloud Pillow": cloud_pillow, "Moon Swing": moon_swing, "Royal Throne": royal_throne,
    "Treasure Box": treasure_box, "Bolu Jar": bolu_jar, "Order Stand": order_stand,
    "Fishing Pond": fishing_pond, "Balloon Post": balloon_post, "Claw Machine": claw_machine,
    "Energy Booster": energy_booster, "Offline Extender": offline_extender,
    "Ghost House": ghost_house,
    "Rice Price Booster": price_booster_icon(foods.onigiri),
    "Juice Price Booster": price_booster_icon(foods.apple_juice),
    "Fry Price Booster": price_booster_icon(foods.fried_fish),
}


def work_name(name):
    return "work_" + name.lower().replace(" ", "_")


def work_icons(rows):
    """rows: (index, name, workAnim) from Entity_Work. Returns icons and index aliases."""
    icons, aliases = {}, {}
    for index, name, anim in rows:
        ic = Icon()
        if name in SPECIAL:
            SPECIAL[name](ic)
        else:
            BY_ANIM[anim](ic, CUT[name.split()[0]])
        sprite = work_name(name)
        icons[sprite] = ic
        aliases["work_%s" % index] = sprite
    return icons, aliases
