"""The pictures of the town's comings and goings on the HUD: the ghost, the double-speed offer,
Bolu's jar button, the photo-mission marker and the special order's category frames."""
from svg import Icon, PAL, dark, light, star_path

P = PAL


def icon_ghost():
    ic = Icon()
    ic.shadow(32, 58, 16, 3)
    c = P["white"]
    ic.path("M14,30 Q14,8 32,8 Q50,8 50,30 L50,50 Q46,46 42,50 Q38,54 34,50 Q30,46 26,50 "
            "Q22,54 18,50 Q15,47 14,50 Z", c, stroke=dark(P["purple"], 0.2), sw=2.6)
    for x in (25, 39):
        ic.ellipse(x, 27, 3.2, 4.2, P["dbrown"], g=False, stroke=False)
        ic.circle(x + 1, 25.5, 1.1, P["white"], g=False, stroke=False)
    ic.ellipse(32, 37, 3.5, 2.6, P["dbrown"], g=False, stroke=False)
    ic.circle(20, 34, 3, P["rose"], g=False, stroke=False, op=0.6)
    ic.circle(44, 34, 3, P["rose"], g=False, stroke=False, op=0.6)
    ic.shine(22, 16, 5, 2.5, 0.8)
    return ic


# Two forward chevrons on an orange disc: the kitchens cook twice as fast.
def icon_double_speed():
    ic = Icon()
    ic.circle(32, 34, 27, dark(P["orange"], 0.15), g=False, stroke=False)
    ic.circle(32, 32, 27, P["orange"])
    for x in (14, 30):
        ic.path("M%g,18 L%g,32 L%g,46 L%g,46 L%g,32 L%g,18 Z" % (x, x + 14, x, x + 8, x + 22,
                                                               x + 8), P["white"], g=False,
                stroke=dark(P["orange"], 0.3), sw=1.8)
    ic.shine(20, 16, 7, 3, 0.5)
    return ic


# Bolu: a round, sleepy-eyed jar spirit hugging a gold coin.
def icon_bolu():
    ic = Icon()
    ic.shadow(32, 59, 20, 3.5)
    body = P["brown"]
    ic.path("M18,12 Q32,6 46,12 L44,18 Q56,28 54,42 Q52,56 32,57 Q12,56 10,42 Q8,28 20,18 Z",
            body)
    ic.rect(17, 9, 30, 8, 3.5, light(body, 0.25))
    for x in (24, 40):
        ic.line("M%g,31 Q%g,34 %g,31" % (x - 4, x, x + 4), P["dbrown"], 2.4)
    ic.circle(17, 37, 3, P["rose"], g=False, stroke=False, op=0.7)
    ic.circle(47, 37, 3, P["rose"], g=False, stroke=False, op=0.7)
    ic.circle(32, 46, 9, P["gold"])
    ic.path(star_path(32, 46, 5, 2.2), dark(P["gold"], 0.2), g=False, stroke=False)
    ic.shine(22, 22, 5, 2.5, 0.5)
    return ic


# The pin over the cat a photo is asked of: a speech drop holding a camera.
def event_photo_marker():
    ic = Icon()
    ic.path("M32,60 L24,48 Q6,44 6,28 Q6,8 32,8 Q58,8 58,28 Q58,44 40,48 Z", P["white"],
            stroke=dark(P["sky"], 0.2), sw=2.6)
    ic.rect(26, 17, 12, 6, 2, P["grey"])
    ic.rect(15, 21, 34, 22, 6, P["sky"])
    ic.circle(32, 32, 8, P["cream"], g=False)
    ic.circle(32, 32, 4.5, P["dbrown"])
    ic.circle(43, 26, 2, P["gold"], g=False, stroke=False)
    return ic


# A rounded frame per food category, the colours of its kitchen's dishes.
ORDER_FRAMES = (P["orange"], P["sky"], P["rose"])


def order_frame(c):
    ic = Icon()
    ic.rect(4, 5, 56, 56, 13, dark(c, 0.2), g=False, stroke=False)
    ic.rect(4, 3, 56, 56, 13, c, sw=2.6)
    ic.rect(10, 9, 44, 44, 9, P["cream"], g=False, stroke=light(c, 0.1), sw=2)
    ic.shine(16, 10, 6, 2, 0.6, rot=0)
    return ic


def event_icons():
    icons = {
        "icon_ghost": icon_ghost(),
        "icon_double_speed": icon_double_speed(),
        "icon_bolu": icon_bolu(),
        "event_photo_marker": event_photo_marker(),
    }
    for i, c in enumerate(ORDER_FRAMES):
        icons["order_frame_%d" % i] = order_frame(c)
    return icons
