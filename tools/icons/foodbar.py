"""The ready-food bar: a frame per food category behind each dish, a golden frame for a bonus
dish, the sparkle of a collected dish and the mole (its hole and its body, tinted per category)
that carries surplus dishes away."""
from svg import Icon, PAL, dark, light, mix, star_path

P = PAL

# Category 0 bowls and rice, 1 drinks, 2 fried dishes.
CATEGORY = {0: P["orange"], 1: P["mint"], 2: P["rose"]}


def food_frame(c):
    ic = Icon(64, 64)
    ic.rect(4, 5, 56, 56, 16, dark(c, 0.25), g=False, stroke=False)
    ic.rect(4, 4, 56, 54, 16, c, stroke=dark(c))
    ic.rect(9, 9, 46, 44, 12, light(c, 0.7), g=False, stroke=light(c, 0.2), sw=1.6)
    ic.shine(16, 13, 6, 2.6, 0.55)
    return ic


def food_frame_bonus(c):
    gold = P["gold"]
    ic = Icon(64, 64)
    ic.rect(3, 4, 58, 58, 17, dark(gold, 0.25), g=False, stroke=False)
    ic.rect(3, 3, 58, 56, 17, gold, stroke=dark(gold))
    ic.rect(8, 8, 48, 46, 12, mix(light(c, 0.75), "#fff6c8", 0.6), g=False,
            stroke=light(gold, 0.3), sw=1.6)
    for x, y, r in ((10, 10, 5), (54, 12, 3.6), (52, 52, 4.4), (11, 50, 3)):
        ic.path(star_path(x, y, r, r * 0.4, n=4), "#fffdf0", g=False, stroke=False)
    return ic


def food_sparkle():
    ic = Icon(64, 64)
    ic.circle(32, 32, 22, "#fff6c8", g=False, stroke=False, op=0.45)
    ic.path(star_path(32, 32, 26, 7, n=4), P["gold"], g=False, stroke=False)
    ic.path(star_path(32, 32, 15, 4, n=4, rot=-45), "#fffdf0", g=False, stroke=False)
    return ic


def mole_hole(c):
    ic = Icon(64, 64)
    ic.ellipse(32, 50, 27, 10, dark(c, 0.2), g=False, stroke=False)
    ic.ellipse(32, 48, 25, 8.5, "#5a3a28", g=False, stroke=False)
    ic.ellipse(32, 50, 19, 5, "#3b2619", g=False, stroke=False)
    for x in (10, 22, 42, 54):
        ic.circle(x, 55 if x in (22, 42) else 51, 3.2, P["brown"], stroke=dark(P["brown"]), sw=1.2)
    return ic


def mole_body(c):
    fur = "#8a6a55"
    ic = Icon(64, 64)
    ic.path("M12,58 Q10,24 32,20 Q54,24 52,58 Z", fur, stroke=dark(fur))
    ic.ellipse(32, 44, 13, 12, light(fur, 0.45), g=False, stroke=False)
    # Paws raised to hold the dish above its head.
    ic.ellipse(14, 24, 6, 5, P["rose"], stroke=dark(P["rose"]), sw=1.6)
    ic.ellipse(50, 24, 6, 5, P["rose"], stroke=dark(P["rose"]), sw=1.6)
    ic.circle(25, 33, 2.6, "#2e2622", g=False, stroke=False)
    ic.circle(39, 33, 2.6, "#2e2622", g=False, stroke=False)
    ic.circle(25.8, 32.2, 0.8, "#ffffff", g=False, stroke=False)
    ic.circle(39.8, 32.2, 0.8, "#ffffff", g=False, stroke=False)
    ic.ellipse(32, 38, 5, 3.6, P["rose"], stroke=dark(P["rose"]), sw=1.4)
    ic.ellipse(22, 40, 3, 1.6, P["rose"], g=False, stroke=False, op=0.6)
    ic.ellipse(42, 40, 3, 1.6, P["rose"], g=False, stroke=False, op=0.6)
    # A hard hat in the category's colour.
    ic.path("M18,24 Q20,10 32,10 Q44,10 46,24 Z", c, stroke=dark(c))
    ic.rect(14, 22, 36, 5, 2.5, dark(c, 0.1), stroke=dark(c), sw=1.6)
    return ic


def food_touch():
    # The dish's tap area: nothing to see, so the dish's own colours stay as they are.
    ic = Icon(16, 16)
    ic.add('<rect x="0" y="0" width="16" height="16" fill="#ffffff" opacity="0"/>')
    return ic


def foodbar_icons():
    icons = {"food_sparkle": food_sparkle(), "food_touch": food_touch()}
    for category, c in CATEGORY.items():
        icons["food_frame_%d" % category] = food_frame(c)
        icons["food_frame_bonus_%d" % category] = food_frame_bonus(c)
        # The mole's two pictures are named after the frame of the dish it carries.
        icons["mole_hole_food_frame_%d" % category] = mole_hole(c)
        icons["mole_body_food_frame_%d" % category] = mole_body(c)
    return icons
