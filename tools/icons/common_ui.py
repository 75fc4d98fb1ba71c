"""The interface icons of the common atlas: currencies, boxes, buttons, frames and symbols."""
import math
from svg import Icon, PAL, dark, light, mix, star_path

P = PAL


# ---- currencies ----
def coin(ic, cx=32, cy=32, r=22, c=P["gold"], mark="paw"):
    ic.circle(cx, cy + 2, r, dark(c, 0.15), g=False)
    ic.circle(cx, cy, r, c)
    ic.circle(cx, cy, r * 0.72, light(c, 0.25), g=False, stroke=dark(c, 0.12), sw=1.6)
    if mark == "paw":
        paw(ic, cx, cy + r * 0.05, r * 0.42, dark(c, 0.22))
    elif mark == "star":
        ic.path(star_path(cx, cy, r * 0.5, r * 0.22), dark(c, 0.1), g=False, stroke=False)
    ic.shine(cx - r * 0.45, cy - r * 0.5, r * 0.22, r * 0.12)


def paw(ic, cx, cy, s, c):
    ic.ellipse(cx, cy + s * 0.35, s * 0.62, s * 0.5, c, g=False, stroke=False)
    for dx, dy in ((-0.62, -0.35), (-0.22, -0.72), (0.22, -0.72), (0.62, -0.35)):
        ic.ellipse(cx + dx * s, cy + dy * s, s * 0.2, s * 0.25, c, g=False, stroke=False)


def gem(ic, cx=32, cy=33, s=1.0, c=P["sky"]):
    ic.begin("translate(%g %g) scale(%g)" % (cx, cy, s))
    ic.path("M-14,-16 L14,-16 L24,-4 L0,22 L-24,-4 Z", c)
    ic.path("M-14,-16 L-7,-4 L7,-4 L14,-16 Z", light(c, 0.45), g=False, stroke=False)
    ic.path("M-24,-4 L-7,-4 L0,22 Z", light(c, 0.15), g=False, stroke=False)
    ic.path("M24,-4 L7,-4 L0,22 Z", dark(c, 0.12), g=False, stroke=False)
    ic.add('<path d="M-14,-16 L14,-16 L24,-4 L0,22 L-24,-4 Z M-24,-4 L24,-4 M-7,-4 L0,22 '
           'M7,-4 L0,22 M-14,-16 L-7,-4 M14,-16 L7,-4" fill="none" stroke="%s" stroke-width="2" '
           'stroke-linejoin="round"/>' % dark(c))
    ic.shine(-9, -11, 4, 2, 0.8, -20)
    ic.end()


ENERGY = "#5fd08f"  # a deeper mint, so the bolt stands out on light backgrounds


def bolt(ic, cx=32, cy=32, s=1.0, c=ENERGY):
    ic.begin("translate(%g %g) scale(%g)" % (cx, cy, s))
    ic.path("M4,-26 L-16,4 L-2,4 L-6,26 L16,-6 L2,-6 Z", c, sw=2.6)
    ic.shine(-2, -12, 3, 6, 0.6, 30)
    ic.end()


def event_coin(ic, cx=32, cy=32, r=22):
    coin(ic, cx, cy, r, P["rose"], mark="star")


def icon_gold():
    ic = Icon(name="icon_gold")
    coin(ic)
    return ic


def icon_gem():
    ic = Icon()
    gem(ic)
    return ic


def icon_energy():
    ic = Icon()
    ic.circle(32, 32, 25, light(P["sky"], 0.6), g=False, stroke=light(P["sky"], 0.1), sw=2)
    bolt(ic, 32, 32, 0.95, ENERGY)
    return ic


def icon_coin():
    ic = Icon()
    event_coin(ic)
    return ic


def income(ic, sym):
    sym(ic)
    # a rising arrow in the corner
    ic.circle(48, 48, 12, P["green"])
    ic.path("M48,40 L55,48 L51,48 L51,55 L45,55 L45,48 L41,48 Z", P["white"], g=False,
            stroke=False)


def icon_gold_income():
    ic = Icon()
    income(ic, lambda i: coin(i, 28, 28, 20))
    return ic


def icon_energy_income():
    ic = Icon()
    income(ic, lambda i: bolt(i, 27, 29, 0.85))
    return ic


# ---- boxes ----
def chest(ic, body, trim, size=1.0, content=None, cy=36):
    ic.shadow(32, 57, 24 * size, 3.5)
    ic.begin("translate(32 %g) scale(%g)" % (cy, size))
    ic.rect(-24, -6, 48, 26, 5, body)
    ic.path("M-24,-6 L-24,-10 Q-24,-22 0,-22 Q24,-22 24,-10 L24,-6 Z", light(body, 0.12))
    ic.rect(-26, -8, 52, 6, 2.5, trim)
    ic.rect(-4, -4, 8, 24, 2, trim, g=False)
    ic.rect(-6, -2, 12, 10, 3, trim)
    ic.circle(0, 4, 2, dark(trim, 0.5), g=False, stroke=False)
    if content:
        content(ic)
    ic.end()


def gold_box(level):
    ic = Icon()
    size = (0.8, 0.9, 1.0)[level]
    chest(ic, P["brown"], P["gold"], size)
    for i in range(level + 1):
        coin(ic, 14 + i * 18, 14 - (i % 2) * 4, 8.5)
    return ic


def energy_box(level):
    ic = Icon()
    size = (0.8, 0.9, 1.0)[level]
    chest(ic, P["sky"], P["mint"], size)
    for i in range(level + 1):
        bolt(ic, 14 + i * 18, 14 - (i % 2) * 4, 0.36)
    return ic


def extra_box(i):
    ic = Icon()
    chest(ic, (P["rose"], P["purple"])[i], P["cream"], 0.95)
    ic.path(star_path(32, 13, 9, 4), P["gold"])
    return ic


def icon_equipment_box():
    ic = Icon()
    chest(ic, P["purple"], P["gold"])
    # a little hat peeking out
    ic.ellipse(32, 14, 13, 4, P["orange"])
    ic.path("M23,14 Q24,2 32,2 Q40,2 41,14 Z", P["orange"])
    ic.rect(23, 10, 18, 3.5, 1.5, P["rose"], g=False)
    return ic


# ---- symbols ----
def icon_mail():
    ic = Icon()
    ic.rect(8, 16, 48, 34, 6, P["cream"])
    ic.line("M10,19 L32,36 L54,19", dark(P["cream"]), 2.4)
    ic.circle(32, 37, 6, P["red"])
    ic.path("M32,39.5 l-3,-3 a1.9,1.9 0 0 1 3,-2 a1.9,1.9 0 0 1 3,2 z", P["white"], g=False,
            stroke=False)
    return ic


def icon_quest():
    ic = Icon()
    ic.rect(13, 8, 38, 48, 6, P["cream"])
    ic.rect(22, 4, 20, 9, 3, P["brown"])
    for i, y in enumerate((22, 33, 44)):
        ic.rect(19, y - 4, 8, 8, 2, P["mint"] if i < 2 else P["white"])
        if i < 2:
            ic.line("M20.5,%g l2,2.5 l3.5,-4.5" % y, dark(P["mint"]), 1.8)
        ic.line("M31,%g L45,%g" % (y, y), dark(P["cream"], 0.25), 2.6)
    return ic


def icon_shop():
    ic = Icon()
    ic.rect(10, 26, 44, 30, 4, P["cream"])
    ic.rect(26, 36, 12, 20, 3, P["brown"])
    ic.rect(14, 32, 9, 9, 2, P["sky"])
    ic.rect(41, 32, 9, 9, 2, P["sky"])
    for i in range(5):
        c = P["red"] if i % 2 == 0 else P["white"]
        x = 6 + i * 10.4
        ic.path("M%g,12 L%g,12 L%g,26 Q%g,32 %g,26 Z" % (x + 2, x + 10.4, x + 10.4, x + 5.2, x), c,
                g=False)
    ic.rect(6, 8, 52, 6, 3, P["brown"])
    return ic


def gear(ic, cx, cy, r, c):
    pts = []
    for i in range(8):
        for da, rr in ((-9, r), (9, r), (15, r * 0.76), (30, r * 0.76)):
            a = math.radians(i * 45 + da)
            pts.append("%.2f,%.2f" % (cx + rr * math.cos(a), cy + rr * math.sin(a)))
    ic.path("M" + " L".join(pts) + " Z", c, sw=2.4)
    ic.circle(cx, cy, r * 0.34, P["cream"], g=False)


def icon_settings():
    ic = Icon()
    gear(ic, 32, 32, 25, P["grey"])
    return ic


def icon_build():
    ic = Icon()
    ic.begin("rotate(-40 32 32)")
    ic.rect(28, 20, 8, 40, 3, P["brown"])
    ic.rect(14, 8, 36, 14, 4, P["grey"])
    ic.rect(44, 10, 8, 10, 3, dark(P["grey"], 0.1))
    ic.end()
    return ic


def round_badge(ic, c, r=26):
    ic.circle(32, 34, r, dark(c, 0.15), g=False, stroke=False)
    ic.circle(32, 32, r, c)
    ic.shine(22, 18, 7, 3.5, 0.5)


# The backing of the HUD's round icon buttons.
def btn_round():
    ic = Icon()
    round_badge(ic, P["cream2"], r=29)
    return ic


def icon_close():
    ic = Icon()
    round_badge(ic, P["red"])
    ic.line("M22,22 L42,42 M42,22 L22,42", P["white"], 6)
    return ic


def icon_back():
    ic = Icon()
    round_badge(ic, P["sky"])
    ic.path("M18,32 L32,19 L32,26 L46,26 L46,38 L32,38 L32,45 Z", P["white"], g=False,
            stroke=dark(P["sky"]), sw=2)
    return ic


def icon_plus():
    ic = Icon()
    round_badge(ic, P["green"])
    ic.line("M32,19 L32,45 M19,32 L45,32", P["white"], 7)
    return ic


def icon_pencil():
    ic = Icon()
    round_badge(ic, P["cream2"])
    # A pencil lying from lower left to upper right: tip, wooden body, eraser.
    ic.path("M17,47 L21,36 L39,18 L46,25 L28,43 Z", P["gold"], sw=2.4)
    ic.path("M17,47 L21,36 L28,43 Z", P["cream"], sw=2)
    ic.path("M17,47 L19,41 L23,45 Z", dark(P["grey"]), g=False, stroke=False)
    ic.path("M39,18 L43,14 L50,21 L46,25 Z", P["rose"], sw=2.4)
    return ic


def icon_minus():
    ic = Icon()
    round_badge(ic, P["orange"])
    ic.line("M19,32 L45,32", P["white"], 7)
    return ic


def icon_check():
    ic = Icon()
    round_badge(ic, P["green"])
    ic.line("M19,33 L28,42 L45,23", P["white"], 7)
    return ic


def icon_lock():
    ic = Icon()
    ic.line("M21,28 L21,20 A11,11 0 0 1 43,20 L43,28", dark(P["grey"]), 9)
    ic.line("M21,28 L21,20 A11,11 0 0 1 43,20 L43,28", P["grey"], 5)
    ic.rect(12, 26, 40, 30, 7, P["gold"])
    ic.circle(32, 38, 4, dark(P["gold"], 0.4), g=False, stroke=False)
    ic.rect(30.5, 39, 3, 8, 1.5, dark(P["gold"], 0.4), g=False, stroke=False)
    return ic


def icon_star():
    ic = Icon()
    ic.path(star_path(32, 34, 27, 12.5), P["gold"], sw=2.8)
    ic.shine(24, 24, 4, 2, 0.6)
    return ic


def heart(ic, cx, cy, s, c):
    ic.path("M%g,%g C%g,%g %g,%g %g,%g C%g,%g %g,%g %g,%g Z" % (
        cx, cy + 20 * s, cx - 30 * s, cy + 2 * s, cx - 14 * s, cy - 24 * s, cx, cy - 10 * s,
        cx + 14 * s, cy - 24 * s, cx + 30 * s, cy + 2 * s, cx, cy + 20 * s), c, sw=2.6)


def icon_heart():
    ic = Icon()
    heart(ic, 32, 32, 1.0, P["rose"])
    ic.shine(21, 22, 5, 3, 0.6)
    return ic


def clock(ic, cx, cy, r):
    ic.circle(cx, cy, r, P["cream"], stroke=dark(P["orange"]), sw=r * 0.16)
    for i in range(12):
        a = math.radians(i * 30)
        ic.circle(cx + r * 0.72 * math.cos(a), cy + r * 0.72 * math.sin(a), r * 0.05,
                  dark(P["cream"], 0.4), g=False, stroke=False)
    ic.line("M%g,%g L%g,%g L%g,%g" % (cx, cy - r * 0.55, cx, cy, cx + r * 0.4, cy + r * 0.2),
            P["dbrown"], r * 0.14)


def icon_clock():
    ic = Icon()
    clock(ic, 32, 32, 25)
    return ic


def icon_arrow():
    ic = Icon()
    ic.path("M10,24 L34,24 L34,12 L56,32 L34,52 L34,40 L10,40 Z", P["orange"], sw=2.8)
    return ic


# The quick menu's fold arrow: up while folded, flipped down while open.
def icon_arrow_up():
    ic = Icon()
    ic.path("M24,54 L24,30 L12,30 L32,8 L52,30 L40,30 L40,54 Z", P["orange"], sw=2.8)
    return ic


def badge_dot():
    ic = Icon(24, 24)
    ic.circle(12, 12, 9.5, P["red"], sw=2.2)
    ic.shine(9, 8, 3, 1.6, 0.7)
    return ic


def icon_exclamation():
    ic = Icon()
    round_badge(ic, P["orange"])
    ic.line("M32,17 L32,36", P["white"], 8)
    ic.circle(32, 46, 4.5, P["white"], g=False, stroke=False)
    return ic


def icon_speech():
    ic = Icon()
    ic.path("M12,10 L52,10 Q58,10 58,16 L58,40 Q58,46 52,46 L30,46 L18,56 L20,46 L12,46 "
            "Q6,46 6,40 L6,16 Q6,10 12,10 Z", P["white"], sw=2.6)
    for x in (20, 32, 44):
        ic.circle(x, 28, 3.5, P["brown"], g=False, stroke=False)
    return ic


# ---- 9-sliced frames (borders are listed in atlas.json) ----
BUTTONS = {"green": P["green"], "orange": P["orange"], "blue": P["sky"], "grey": P["grey"],
           "rose": P["rose"]}


def button(c, pressed=False):
    ic = Icon(64, 64)
    d = 2 if pressed else 5
    ic.rect(3, 3 + d, 58, 56 - d, 16, dark(c, 0.18), g=False)
    top = 3 + (3 if pressed else 0)
    ic.rect(3, top, 58, 53 - (3 if pressed else 0) - (0 if pressed else 3) + 0, 16, c,
            stroke=dark(c))
    ic.add('<rect x="10" y="%g" width="44" height="12" rx="6" fill="#ffffff" opacity="0.3"/>'
           % (top + 4))
    return ic


def panel_cream():
    ic = Icon(96, 96)
    ic.rect(3, 5, 90, 88, 22, dark(P["cream2"], 0.2), g=False, stroke=False)
    ic.rect(3, 3, 90, 86, 22, P["cream"], g=False, stroke=dark(P["cream2"], 0.3), sw=3)
    ic.rect(10, 10, 76, 72, 16, "none", g=False, stroke=P["cream2"], sw=2)
    return ic


def panel_inner():
    ic = Icon(64, 64)
    ic.rect(2, 2, 60, 60, 14, P["cream2"], g=False, stroke=dark(P["cream2"], 0.15), sw=2)
    return ic


def panel_title():
    ic = Icon(128, 48)
    c = P["orange"]
    ic.path("M4,14 L22,14 L22,40 L4,40 L12,27 Z", dark(c, 0.1), g=False)
    ic.path("M124,14 L106,14 L106,40 L124,40 L116,27 Z", dark(c, 0.1), g=False)
    ic.rect(16, 6, 96, 32, 10, c)
    ic.add('<rect x="24" y="10" width="80" height="8" rx="4" fill="#ffffff" opacity="0.3"/>')
    return ic


def tab(selected):
    ic = Icon(64, 48)
    c = P["cream"] if selected else P["cream2"]
    ic.path("M2,48 L2,16 Q2,4 14,4 L50,4 Q62,4 62,16 L62,48 Z", c, g=not selected,
            stroke=dark(P["cream2"], 0.3), sw=2.6)
    if selected:
        ic.rect(18, 8, 28, 5, 2.5, P["orange"], g=False, stroke=False)
    return ic


def bar(kind):
    ic = Icon(48, 24)
    if kind == "back":
        ic.rect(1.5, 1.5, 45, 21, 10.5, dark(P["cream2"], 0.25), g=False, stroke=INK_SOFT, sw=2)
    else:
        c = {"fill": P["green"], "fill_orange": P["orange"], "fill_blue": P["sky"]}[kind]
        ic.rect(3, 3, 42, 18, 9, c, stroke=dark(c, 0.2), sw=1.5)
        ic.add('<rect x="8" y="5" width="32" height="5" rx="2.5" fill="#ffffff" opacity="0.4"/>')
    return ic


INK_SOFT = "#8a6448"


def slider_knob():
    ic = Icon(40, 40)
    ic.circle(20, 21.5, 16, dark(P["cream2"], 0.2), g=False, stroke=False)
    ic.circle(20, 20, 16, P["white"], stroke=dark(P["cream2"], 0.3), sw=2.4)
    ic.circle(20, 20, 6, P["orange"], g=False, stroke=False)
    return ic


def toggle(on):
    ic = Icon(80, 44)
    c = P["green"] if on else P["grey"]
    ic.rect(3, 3, 74, 38, 19, c, stroke=dark(c))
    kx = 58 if on else 22
    ic.circle(kx, 22, 15, P["white"], stroke=dark(P["cream2"], 0.3))
    return ic


def frame_portrait():
    ic = Icon(80, 80)
    ic.rect(3, 4, 74, 74, 20, dark(P["orange"], 0.2), g=False, stroke=False)
    ic.rect(3, 3, 74, 72, 20, P["orange"])
    ic.rect(10, 10, 60, 58, 14, P["cream"], g=False, stroke=dark(P["orange"], 0.2), sw=2)
    return ic


def frame_item(c):
    ic = Icon(64, 64)
    ic.rect(3, 4, 58, 58, 14, dark(c, 0.2), g=False, stroke=False)
    ic.rect(3, 3, 58, 56, 14, c, stroke=dark(c))
    ic.rect(8, 8, 48, 46, 10, light(c, 0.55), g=False, stroke=False)
    return ic


# ---- things ----
def icon_camera():
    ic = Icon()
    ic.rect(20, 12, 16, 8, 3, P["grey"])
    ic.rect(6, 18, 52, 36, 9, P["sky"])
    ic.circle(32, 36, 13, P["cream"], g=False)
    ic.circle(32, 36, 8, P["dbrown"], g=True)
    ic.shine(29, 33, 2.5, 1.5, 0.8)
    ic.circle(49, 25, 3, P["gold"], g=False, stroke=False)
    return ic


def icon_fishing_rod():
    ic = Icon()
    ic.line("M12,56 Q30,20 54,8", dark(P["brown"]), 5.5)
    ic.line("M12,56 Q30,20 54,8", P["brown"], 3)
    ic.line("M54,8 L54,40", "#8a8a8a", 1.2)
    ic.circle(54, 42, 4, P["red"], g=False)
    ic.circle(18, 46, 5, P["grey"])
    return ic


def icon_claw():
    ic = Icon()
    ic.rect(28, 2, 8, 20, 2, P["grey"])
    ic.rect(18, 18, 28, 12, 5, P["rose"])
    ic.line("M22,28 Q10,40 20,54", dark(P["grey"]), 6)
    ic.line("M22,28 Q10,40 20,54", P["grey"], 3)
    ic.line("M42,28 Q54,40 44,54", dark(P["grey"]), 6)
    ic.line("M42,28 Q54,40 44,54", P["grey"], 3)
    ic.circle(32, 50, 8, P["gold"])
    return ic


def frog(ic, cx=32, cy=36, s=1.0):
    c = P["green"]
    ic.begin("translate(%g %g) scale(%g)" % (cx, cy, s))
    ic.ellipse(0, 6, 24, 16, c)
    ic.circle(-12, -10, 9, c)
    ic.circle(12, -10, 9, c)
    for x in (-12, 12):
        ic.circle(x, -10, 5, P["white"], g=False, stroke=False)
        ic.circle(x, -9, 2.8, P["dbrown"], g=False, stroke=False)
    ic.line("M-8,8 Q0,14 8,8", dark(c), 2.2)
    ic.circle(-15, 5, 3, P["rose"], g=False, stroke=False, op=0.7)
    ic.circle(15, 5, 3, P["rose"], g=False, stroke=False, op=0.7)
    ic.end()


def icon_frog():
    ic = Icon()
    frog(ic)
    return ic


def bird(ic, cx=32, cy=34, s=1.0, c=P["sky"]):
    ic.begin("translate(%g %g) scale(%g)" % (cx, cy, s))
    ic.path("M18,2 L30,-4 L26,8 Z", dark(c, 0.1))
    ic.ellipse(0, 4, 22, 18, c)
    ic.path("M-4,2 Q8,-2 14,8 Q4,16 -6,10 Z", light(c, 0.3), g=False)
    ic.path("M-22,-2 L-32,2 L-22,6 Z", P["orange"], g=False)
    ic.circle(-12, -4, 3, P["dbrown"], g=False, stroke=False)
    ic.circle(-11, -5, 1, P["white"], g=False, stroke=False)
    ic.circle(-12, 4, 3, P["rose"], g=False, stroke=False, op=0.6)
    ic.end()


def icon_bird():
    ic = Icon()
    bird(ic)
    return ic


def icon_ad():
    ic = Icon()
    ic.rect(6, 12, 52, 40, 10, P["rose"])
    ic.path("M26,22 L42,32 L26,42 Z", P["white"], g=False, stroke=P["white"], sw=3)
    return ic


def gift(ic, cx=32, cy=34, s=1.0, c=P["rose"], ribbon=P["gold"]):
    ic.begin("translate(%g %g) scale(%g)" % (cx, cy, s))
    ic.rect(-20, -6, 40, 28, 4, c)
    ic.rect(-23, -14, 46, 10, 3, light(c, 0.1))
    ic.rect(-4, -14, 8, 36, 1.5, ribbon, g=False)
    ic.path("M0,-14 Q-16,-30 -14,-16 Q-12,-12 0,-14 Z", ribbon)
    ic.path("M0,-14 Q16,-30 14,-16 Q12,-12 0,-14 Z", ribbon)
    ic.end()


def icon_gift():
    ic = Icon()
    gift(ic)
    return ic


def icon_outfit():
    """The cats' outfits: a wide-brimmed hat with its ribbon and a bow tie below."""
    ic = Icon()
    ic.path("M8,34 Q32,44 56,34 Q52,42 32,44 Q12,42 8,34 Z", P["purple"], sw=2.4)
    ic.path("M18,34 Q18,14 32,14 Q46,14 46,34 Q32,38 18,34 Z", P["purple"], sw=2.4)
    ic.path("M18,30 Q32,35 46,30 L46,34 Q32,38 18,34 Z", P["gold"], sw=2)
    ic.shine(26, 20, 4, 2, 0.5)
    ic.path("M20,50 L30,46 L30,56 Z", P["red"], sw=2.2)
    ic.path("M44,50 L34,46 L34,56 Z", P["red"], sw=2.2)
    ic.circle(32, 51, 3.2, P["red"], sw=2)
    return ic


def icon_calendar():
    ic = Icon()
    ic.rect(8, 12, 48, 44, 8, P["white"])
    ic.path("M8,24 L8,20 Q8,12 16,12 L48,12 Q56,12 56,20 L56,24 Z", P["red"])
    for x in (20, 44):
        ic.rect(x - 2.5, 6, 5, 12, 2.5, P["grey"])
    for r in range(3):
        for col in range(4):
            c = P["orange"] if (r, col) == (1, 2) else P["cream2"]
            ic.rect(14 + col * 9.5, 29 + r * 8.5, 6, 5.5, 1.5, c, g=False, stroke=False)
    return ic


def trophy(ic, c=P["gold"]):
    ic.path("M18,14 Q4,14 8,26 Q11,34 22,34", "none", g=False, stroke=dark(c), sw=4)
    ic.path("M46,14 Q60,14 56,26 Q53,34 42,34", "none", g=False, stroke=dark(c), sw=4)
    ic.path("M16,8 L48,8 L46,28 Q44,40 32,40 Q20,40 18,28 Z", c)
    ic.rect(28, 38, 8, 8, 1, dark(c, 0.1), g=False)
    ic.rect(18, 46, 28, 10, 3, P["brown"])
    ic.path(star_path(32, 22, 8, 3.5), light(c, 0.5), g=False, stroke=False)


def icon_trophy():
    ic = Icon()
    trophy(ic)
    return ic


def crown(ic, cx=32, cy=34, s=1.0, c=P["gold"]):
    ic.begin("translate(%g %g) scale(%g)" % (cx, cy, s))
    ic.path("M-24,14 L-26,-12 L-12,0 L0,-18 L12,0 L26,-12 L24,14 Z", c, sw=2.6)
    ic.rect(-24, 10, 48, 8, 3, dark(c, 0.08))
    for x, col in ((-13, P["sky"]), (0, P["rose"]), (13, P["mint"])):
        ic.circle(x, 14, 3, col, g=False, stroke=False)
    for x, y in ((-26, -12), (0, -18), (26, -12)):
        ic.circle(x, y, 3.5, light(c, 0.3))
    ic.end()


def icon_vip():
    ic = Icon()
    crown(ic, 32, 28, 0.9)
    ic.rect(12, 42, 40, 16, 8, P["purple"])
    ic.text(32, 55, "VIP", 12, P["white"])
    return ic


def icon_language():
    ic = Icon()
    c = P["sky"]
    ic.circle(32, 32, 25, c)
    land = P["green"]
    ic.path("M14,20 Q20,14 28,18 Q30,26 22,28 Q20,36 14,34 Q9,28 14,20 Z", land, g=False,
            stroke=dark(land, 0.2), sw=1.5)
    ic.path("M36,30 Q46,26 50,34 Q48,46 40,50 Q36,42 36,30 Z", land, g=False,
            stroke=dark(land, 0.2), sw=1.5)
    ic.add('<ellipse cx="32" cy="32" rx="11" ry="25" fill="none" stroke="%s" stroke-width="1.6" '
           'opacity="0.6"/>' % dark(c))
    ic.add('<path d="M7,32 L57,32" stroke="%s" stroke-width="1.6" opacity="0.6"/>' % dark(c))
    ic.shine(22, 16, 6, 3, 0.5)
    return ic


def speaker(ic, on):
    ic.path("M8,24 L20,24 L34,12 L34,52 L20,40 L8,40 Z", P["orange"], sw=2.6)
    if on:
        ic.line("M42,24 Q48,32 42,40", P["dbrown"], 3.5)
        ic.line("M48,16 Q60,32 48,48", P["dbrown"], 3.5)
    else:
        ic.line("M42,24 L56,40 M56,24 L42,40", P["red"], 4.5)


def note(ic, on):
    ic.path("M22,46 L22,14 L50,8 L50,40", "none", g=False, stroke=P["dbrown"], sw=4)
    ic.ellipse(17, 46, 8, 6, P["sky"])
    ic.ellipse(45, 40, 8, 6, P["sky"])
    ic.path("M22,14 L50,8 L50,16 L22,22 Z", P["sky"])
    if not on:
        ic.line("M8,8 L56,56", P["white"], 7)
        ic.line("M8,8 L56,56", P["red"], 4.5)


def icon_sound(on):
    ic = Icon()
    speaker(ic, on)
    return ic


def icon_music(on):
    ic = Icon()
    note(ic, on)
    return ic


def balloon(ic, c, inner=None, cx=32):
    ic.line("M%g,48 Q%g,54 %g,62" % (cx, cx - 4, cx + 2), INK_SOFT, 1.6)
    ic.path("M%g,50 L%g,46 L%g,50 Z" % (cx - 3, cx, cx + 3), dark(c, 0.1), g=False)
    ic.ellipse(cx, 26, 20, 22, c)
    ic.shine(cx - 8, 15, 5, 3, 0.6)
    if inner:
        inner(ic)


def ball(kind):
    ic = Icon()
    if kind == "gold":
        balloon(ic, P["gold"], lambda i: coin(i, 32, 27, 10))
    elif kind == "energy":
        balloon(ic, P["mint"], lambda i: bolt(i, 32, 27, 0.45, P["sky"]))
    else:
        balloon(ic, P["sky"], lambda i: gem(i, 32, 27, 0.45, P["rose"]))
    return ic


def ui_icons():
    """Every interface sprite of the common atlas: name -> Icon."""
    icons = {
        "icon_gold": icon_gold(), "icon_gem": icon_gem(), "icon_energy": icon_energy(),
        "icon_coin": icon_coin(), "icon_gold_income": icon_gold_income(),
        "icon_energy_income": icon_energy_income(), "icon_equipment_box": icon_equipment_box(),
        "icon_mail": icon_mail(), "icon_quest": icon_quest(), "icon_shop": icon_shop(),
        "icon_settings": icon_settings(), "icon_build": icon_build(), "icon_close": icon_close(),
        "btn_round": btn_round(),
        "icon_back": icon_back(), "icon_plus": icon_plus(), "icon_minus": icon_minus(),
        "icon_pencil": icon_pencil(), "icon_outfit": icon_outfit(),
        "icon_check": icon_check(), "icon_lock": icon_lock(), "icon_star": icon_star(),
        "icon_heart": icon_heart(), "icon_clock": icon_clock(), "icon_arrow": icon_arrow(),
        "icon_arrow_up": icon_arrow_up(),
        "badge_dot": badge_dot(), "icon_exclamation": icon_exclamation(),
        "icon_speech": icon_speech(), "panel_cream": panel_cream(), "panel_inner": panel_inner(),
        "panel_title": panel_title(), "tab_normal": tab(False), "tab_selected": tab(True),
        "bar_back": bar("back"), "bar_fill": bar("fill"), "bar_fill_orange": bar("fill_orange"),
        "bar_fill_blue": bar("fill_blue"), "slider_knob": slider_knob(),
        "toggle_on": toggle(True), "toggle_off": toggle(False),
        "frame_portrait": frame_portrait(), "frame_item": frame_item(P["cream2"]),
        "frame_item_rare": frame_item(P["sky"]), "frame_item_epic": frame_item(P["purple"]),
        "frame_item_legend": frame_item(P["gold"]),
        "icon_camera": icon_camera(), "icon_fishing_rod": icon_fishing_rod(),
        "icon_claw": icon_claw(), "icon_frog": icon_frog(), "icon_bird": icon_bird(),
        "icon_ad": icon_ad(), "icon_gift": icon_gift(), "icon_calendar": icon_calendar(),
        "icon_trophy": icon_trophy(), "icon_vip": icon_vip(), "icon_language": icon_language(),
        "icon_sound_on": icon_sound(True), "icon_sound_off": icon_sound(False),
        "icon_music_on": icon_music(True), "icon_music_off": icon_music(False),
        "ball_gold": ball("gold"), "ball_energy": ball("energy"), "ball_gems": ball("gems"),
    }
    for i in range(3):
        icons["icon_gold_box_%d" % (i + 1)] = gold_box(i)
        icons["icon_energy_box_%d" % (i + 1)] = energy_box(i)
    for i in range(2):
        icons["icon_extra_box_%d" % (i + 1)] = extra_box(i)
    for name, c in BUTTONS.items():
        icons["btn_" + name] = button(c)
        icons["btn_%s_pressed" % name] = button(c, True)
    return icons


# Borders of the 9-sliced sprites, in SVG units: left, bottom, right, top.
BORDERS = {"panel_cream": [30, 30, 30, 30], "panel_inner": [18, 18, 18, 18],
           "panel_title": [40, 16, 40, 16], "tab_normal": [18, 8, 18, 20],
           "tab_selected": [18, 8, 18, 20], "bar_back": [12, 10, 12, 10],
           "bar_fill": [12, 10, 12, 10], "bar_fill_orange": [12, 10, 12, 10],
           "bar_fill_blue": [12, 10, 12, 10], "frame_portrait": [26, 26, 26, 26],
           "frame_item": [18, 18, 18, 18], "frame_item_rare": [18, 18, 18, 18],
           "frame_item_epic": [18, 18, 18, 18], "frame_item_legend": [18, 18, 18, 18]}
for _n in BUTTONS:
    BORDERS["btn_" + _n] = [20, 22, 20, 20]
    BORDERS["btn_%s_pressed" % _n] = [20, 22, 20, 20]
