"""Pictures of the workplace menu: the cat-info and facility-info faces of its round buttons, the
skill-level badges, and the add-cat marker that floats over a workplace waiting for its cat."""
import cats
import common_ui as ui
from svg import Icon, PAL, dark, star_path

P = PAL
SKILL_LEVELS = 10


def info_dot(ic, cx, cy, r, c):
    ic.circle(cx, cy, r, c, sw=2)
    ic.line("M%g,%g L%g,%g" % (cx, cy - r * 0.05, cx, cy + r * 0.5), P["white"], r * 0.34)
    ic.circle(cx, cy - r * 0.45, r * 0.19, P["white"], g=False, stroke=False)


def workmenu_cat_info():
    ic = Icon()
    cats.cat_face_small(ic, "ginger", 30, 30, 0.78)
    info_dot(ic, 48, 48, 11, P["blue"])
    return ic


def workmenu_facility():
    ic = Icon()
    ui.round_badge(ic, P["sky"], r=25)
    ic.line("M32,29 L32,46", P["white"], 7)
    ic.circle(32, 19.5, 4.5, P["white"], g=False, stroke=False)
    return ic


def workmenu_skill(level):
    ic = Icon()
    ic.path(star_path(32, 34, 29, 15), P["gold"], sw=2.8)
    ic.shine(23, 22, 4, 2, 0.6)
    size = 26 if level < 10 else 21
    ic.text(32, 43, str(level), size, P["white"])
    return ic


# A marker over the workplace: a white bubble with a waiting cat and a green plus.
def workmenu_add_unit():
    ic = Icon()
    ic.shadow(32, 60, 12, 2.5)
    ic.path("M32,58 L24,48 L14,48 Q6,48 6,40 L6,14 Q6,6 14,6 L50,6 Q58,6 58,14 L58,40 "
            "Q58,48 50,48 L40,48 Z", P["white"], sw=2.6)
    cats.cat_face_small(ic, "grey", 27, 28, 0.5)
    ic.circle(46, 36, 9, P["green"], sw=2)
    ic.line("M46,31 L46,41 M41,36 L51,36", P["white"], 3.4)
    return ic


def workmenu_icons():
    icons = {
        "workmenu_cat_info": workmenu_cat_info(),
        "workmenu_facility": workmenu_facility(),
        "workmenu_add_unit": workmenu_add_unit(),
    }
    for level in range(1, SKILL_LEVELS + 1):
        icons["workmenu_skill_%d" % level] = workmenu_skill(level)
    return icons
