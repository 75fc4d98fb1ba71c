"""The cat lists and the equipment screens: a badge per cat skill, its level plate, the strips of
affection hearts (one picture per count, so a strip is never stretched) and the empty slot of
each equipment kind."""
from svg import Icon, PAL, dark, light, star_path
from common_ui import heart

try:
    # The cat detail screen's drawings hold the empty slots too; one drawing of each name.
    import catdetail  # noqa: F401
    SLOTS_DRAWN_ELSEWHERE = True
except ImportError:
    SLOTS_DRAWN_ELSEWHERE = False

P = PAL

# Production skills are warm, the town-wide bonuses cool.
PRODUCTION_TINTS = [P["orange"], P["rose"], P["gold"], P["mint"], P["green"], P["sky"]]
BONUS_TINTS = [P["purple"], P["blue"], P["sky"], P["mint"], P["rose"]]


def paw(ic, cx, cy, s, c):
    ic.ellipse(cx, cy + 6 * s, 10 * s, 8.5 * s, c, g=False, stroke=False)
    for dx, dy in ((-11, -5), (-4, -11), (4, -11), (11, -5)):
        ic.ellipse(cx + dx * s, cy + dy * s, 3.6 * s, 4.4 * s, c, g=False, stroke=False)


def skill_badge(tint, bonus):
    ic = Icon(64, 64)
    ic.circle(32, 33, 27, dark(tint, 0.2), g=False, stroke=False)
    ic.circle(32, 31, 27, tint, stroke=dark(tint))
    ic.circle(32, 31, 20, light(tint, 0.5), g=False, stroke=False)
    if bonus:
        ic.path(star_path(32, 32, 15, 6.5), P["white"], g=False, stroke=dark(tint), sw=1.8)
    else:
        paw(ic, 32, 33, 1.1, P["white"])
    ic.shine(21, 18, 6, 3, 0.55)
    return ic


def level_plate(level):
    ic = Icon(48, 48)
    ic.circle(24, 25, 19, dark(P["brown"], 0.2), g=False, stroke=False)
    ic.circle(24, 23, 19, P["cream"], stroke=dark(P["orange"]), sw=2.2)
    ic.text(24, 31, str(level), 22, P["orange"])
    return ic


def hearts(count):
    ic = Icon(50 * count, 48)
    for i in range(count):
        heart(ic, 25 + 50 * i, 25, 0.72, P["rose"])
        ic.shine(17 + 50 * i, 17, 3.6, 2.2, 0.6)
    return ic


def empty_slot(kind):
    ic = Icon(64, 64)
    ic.rect(4, 4, 56, 56, 14, light(P["cream2"], 0.2), g=False, stroke=dark(P["cream2"], 0.1),
            sw=2.2)
    faint = dark(P["cream2"], 0.05)
    if kind == 0:  # a hat
        ic.path("M18,40 C18,24 46,24 46,40 Z", faint, g=False, stroke=False)
        ic.rect(12, 38, 40, 6, 3, faint, g=False, stroke=False)
    elif kind == 1:  # a coat
        ic.path("M22,18 L42,18 L50,28 L44,32 L44,48 L20,48 L20,32 L14,28 Z", faint, g=False,
                stroke=False)
    else:  # something to carry or wear beside
        ic.path(star_path(32, 32, 17, 7.5), faint, g=False, stroke=False)
    ic.text(47, 52, "+", 18, P["white"])
    return ic


def catlists_icons(ability_rows):
    """ability_rows: (index, type, maxLv) of the abilities a cat can hold as a skill."""
    icons = {}
    production = [r for r in ability_rows if r[1] == 101]
    bonus = [r for r in ability_rows if r[1] == 102]
    for i, (index, _, _) in enumerate(production):
        icons["catlist_skill_%d" % index] = skill_badge(
            PRODUCTION_TINTS[i % len(PRODUCTION_TINTS)], False)
    for i, (index, _, _) in enumerate(bonus):
        icons["catlist_skill_%d" % index] = skill_badge(BONUS_TINTS[i % len(BONUS_TINTS)], True)
    top = max([r[2] for r in ability_rows] + [1])
    for level in range(1, top + 1):
        icons["catlist_skill_lv_%d" % level] = level_plate(level)
    for count in range(1, 11):
        icons["catlist_hearts_%d" % count] = hearts(count)
    for kind in range(3):
        if not SLOTS_DRAWN_ELSEWHERE:
            icons["equip_slot_empty_%d" % kind] = empty_slot(kind)
    return icons
