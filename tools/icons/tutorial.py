"""The pictures of the guide that teaches the first steps: a ginger cat's paw reaching in from the
upper right to point at what the player should touch, the soft ring under its tip, and the two
icons of the goal panel (saving up, and ready to build)."""
from svg import Icon, PAL, dark, light

P = PAL
FUR = "#f6b46a"
STRIPE = "#d9853e"
PAD = "#f49aae"


def guide_paw():
    # The tip of the toes sits near (14, 82) of 96 x 96: the widget's pivot puts it on the target.
    ic = Icon(96, 96)
    ic.begin("rotate(45 48 48)")
    # The foreleg, wide and soft, its far end rounded off inside the picture.
    ic.path("M34,22 Q34,6 48,6 Q62,6 62,22 L62,54 Q62,66 48,66 Q34,66 34,54 Z", FUR, sw=3)
    for y in (22, 36):
        ic.line("M36,%d Q48,%d 60,%d" % (y, y + 5, y), STRIPE, 4)
    ic.shine(41, 16, 3, 6, 0.45, 0)
    # The paw itself: a round cream mitten with four toes pointing down.
    ic.ellipse(48, 76, 19, 17, P["cream"], sw=3)
    for dx in (-12, -4, 4, 12):
        ic.ellipse(48 + dx, 90, 5.2, 6.4, P["cream"], sw=2.4)
    ic.ellipse(48, 77, 8, 6.5, PAD, g=False, stroke=dark(PAD, 0.2), sw=1.6)
    for dx in (-11, -3.7, 3.7, 11):
        ic.ellipse(48 + dx, 89.5, 2.6, 3.2, PAD, g=False, stroke=False)
    ic.shine(40, 68, 6, 3, 0.75, -20)
    ic.end()
    return ic


def guide_ring():
    ic = Icon(64, 64)
    ic.add('<circle cx="32" cy="32" r="26" fill="%s" opacity="0.35"/>' % P["white"])
    ic.add('<circle cx="32" cy="32" r="24" fill="none" stroke="%s" stroke-width="5"/>'
           % P["gold"])
    ic.add('<circle cx="32" cy="32" r="24" fill="none" stroke="%s" stroke-width="1.6" '
           'opacity="0.8"/>' % light(P["gold"], 0.6))
    return ic


def goal_saving():
    # Three coins stacked and one rolling in: gold still being put aside.
    ic = Icon()
    c = P["gold"]
    for i, y in enumerate((48, 40, 32)):
        ic.ellipse(26, y + 3, 17, 6, dark(c, 0.15), g=False, stroke=False)
        ic.ellipse(26, y, 17, 6, c, sw=2)
        if i == 2:
            ic.ellipse(26, y, 10, 3.2, light(c, 0.3), g=False, stroke=dark(c, 0.12), sw=1.2)
    ic.circle(46, 22, 11, c, sw=2)
    ic.circle(46, 22, 7, light(c, 0.3), g=False, stroke=dark(c, 0.12), sw=1.2)
    ic.shine(42, 17, 3, 1.6, 0.8)
    return ic


def goal_ready():
    # A little shop with an awning and a star: the next workplace can be built.
    ic = Icon()
    ic.shadow(32, 58, 22, 3.5)
    ic.rect(14, 28, 36, 28, 4, P["cream"], sw=2.4)
    ic.rect(27, 38, 10, 18, 2, P["brown"], sw=2)
    ic.path("M10,30 L16,16 L48,16 L54,30 Z", P["red"], sw=2.4)
    ic.line("M22,16 L20,30 M32,16 L32,30 M42,16 L44,30", P["white"], 3)
    from svg import star_path
    ic.path(star_path(50, 12, 9, 4), P["gold"], sw=1.8)
    return ic


def tutorial_icons():
    return {
        "guide_paw": guide_paw(),
        "guide_ring": guide_ring(),
        "goal_saving": goal_saving(),
        "goal_ready": goal_ready(),
    }
