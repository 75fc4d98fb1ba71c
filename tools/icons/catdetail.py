"""The pictures of a cat's own screen: the empty heart of the affection bar, a badge per skill (a
paw for the skills that speed a workplace, a star for the town-wide ones) with its level badges,
and the faint outlines of the three equipment slots while nothing is worn in them."""
from svg import Icon, PAL, dark, light, star_path

P = PAL


def heart_path(cx, cy, s):
    return "M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (
        cx, cy + 20 * s, cx - 30 * s, cy + 2 * s, cx - 14 * s, cy - 24 * s, cx, cy - 10 * s,
        cx + 14 * s, cy - 24 * s, cx + 30 * s, cy + 2 * s, cx, cy + 20 * s)


def heart_empty():
    ic = Icon()
    ic.path(heart_path(32, 32, 1.0), "#efe3cf", g=False, stroke="#cdb8a0", sw=2.6)
    return ic


def paw(ic, cx, cy, s, c):
    ic.ellipse(cx, cy + 5 * s, 9 * s, 7.5 * s, c, g=False, stroke=False)
    for dx, dy in ((-10, -5), (-3.6, -11), (3.6, -11), (10, -5)):
        ic.ellipse(cx + dx * s, cy + dy * s, 3.4 * s, 4.2 * s, c, g=False, stroke=False)


def skill_icon(kind):
    ic = Icon()
    base = P["orange"] if kind == 101 else P["blue"]
    ic.circle(32, 32, 27, base, sw=3)
    ic.circle(32, 32, 20, light(base, 0.25), g=False, stroke=False)
    if kind == 101:
        paw(ic, 32, 34, 1.25, P["white"])
    else:
        ic.path(star_path(32, 33, 15, 6.5), P["white"], g=False, stroke=dark(base, 0.2), sw=1.4)
    ic.shine(22, 17, 6, 3, 0.55)
    return ic


def skill_level(level):
    ic = Icon(48, 48)
    ic.circle(24, 24, 19, P["gold"], sw=2.6)
    ic.text(24, 32, str(level), 24, P["white"])
    return ic


def hat(ic, c):
    ic.path("M14,42 Q32,34 50,42 L50,46 Q32,40 14,46 Z", c, g=False, stroke=False)
    ic.path("M21,41 Q21,20 32,20 Q43,20 43,41 Z", c, g=False, stroke=False)


def coat(ic, c):
    ic.path("M20,18 L27,14 Q32,20 37,14 L44,18 L52,28 L45,33 L44,50 L20,50 L19,33 L12,28 Z",
            c, g=False, stroke=False)


def bow(ic, c):
    ic.path("M32,32 L14,22 L14,42 Z", c, g=False, stroke=False)
    ic.path("M32,32 L50,22 L50,42 Z", c, g=False, stroke=False)
    ic.circle(32, 32, 5, c, g=False, stroke=False)


def slot_empty(slot):
    ic = Icon()
    ic.add('<rect x="6" y="6" width="52" height="52" rx="12" fill="#f3e7d3" stroke="#d6c1a6" '
           'stroke-width="2.4" stroke-dasharray="6 4"/>')
    (hat, coat, bow)[slot](ic, "#dccab2")
    return ic


def slot_unknown(slot):
    ic = slot_empty(slot)
    ic.text(32, 41, "?", 26, "#c9b08f")
    return ic


def catdetail_icons(ability_rows):
    """ability_rows: the Entity_Ability sheet; a badge for each of its skills (names skill_...)."""
    icons = {"catinfo_heart_empty": heart_empty()}
    for row in ability_rows:
        if row["name"].startswith("skill_"):
            icons["catinfo_skill_%d" % int(row["index"])] = skill_icon(int(row["type"]))
    for level in range(1, 10):
        icons["catinfo_skill_lv_%d" % level] = skill_level(level)
    for slot in range(3):
        icons["equip_slot_empty_%d" % slot] = slot_empty(slot)
        icons["equip_slot_unknown_%d" % slot] = slot_unknown(slot)
    return icons
