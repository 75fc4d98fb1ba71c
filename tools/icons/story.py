"""The three pictures of the town's beginning that the first stage shows: a cat arrives at an empty
meadow, it opens a little kitchen, friends come and the town grows. Each is a framed scene in the
splash picture's flat style, portrait so it fills a phone screen above its line of text."""
from svg import Icon, PAL, dark, light

W, H = 480, 600
LINE = "#684e3a"
FUR = {
    "ginger": ("#f6b46a", "#e4924a", "#fff3d6"),
    "grey": ("#c4c0bc", "#9e9894", "#f4efe8"),
    "black": ("#5e5450", "#463e3a", "#f4efe8"),
    "cream": ("#fff6e6", "#efdcc0", "#fffdf8"),
}


def frame_begin(ic, sky_top, sky_bottom):
    sky = ic.uid("sky")
    ic.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" '
                   'stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
                   % (sky, sky_top, sky_bottom))
    clip = ic.uid("frame")
    ic.defs.append('<clipPath id="%s"><rect x="6" y="6" width="%d" height="%d" rx="40"/>'
                   "</clipPath>" % (clip, W - 12, H - 12))
    ic.add('<rect x="6" y="10" width="%d" height="%d" rx="40" fill="#a0886a"/>' % (W - 12, H - 12))
    ic.add('<g clip-path="url(#%s)">' % clip)
    ic.add('<rect x="0" y="0" width="%d" height="%d" fill="url(#%s)"/>' % (W, H, sky))


def frame_end(ic):
    ic.add("</g>")
    ic.add('<rect x="6" y="6" width="%d" height="%d" rx="40" fill="none" stroke="#8f7a5e" '
           'stroke-width="5"/>' % (W - 12, H - 12))
    ic.add('<rect x="16" y="16" width="%d" height="%d" rx="32" fill="none" stroke="#ffffff" '
           'stroke-width="2" opacity="0.5"/>' % (W - 32, H - 32))


def gradient(ic, top, bottom):
    gid = ic.uid("g")
    ic.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" '
                   'stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
                   % (gid, top, bottom))
    return "url(#%s)" % gid


def sun(ic, x, y, r=34, c="#ffe08a"):
    ic.add('<circle cx="%g" cy="%g" r="%g" fill="%s" opacity="0.35"/>' % (x, y, r * 1.4, c))
    ic.add('<circle cx="%g" cy="%g" r="%g" fill="%s"/>' % (x, y, r, c))


def cloud(ic, x, y, s=1.0):
    ic.add('<g fill="#ffffff" opacity="0.9" transform="translate(%g %g) scale(%g)">'
           '<ellipse cx="0" cy="0" rx="38" ry="14"/><ellipse cx="26" cy="-10" rx="24" ry="14"/>'
           '<ellipse cx="-20" cy="-8" rx="18" ry="11"/></g>' % (x, y, s))


def hills(ic, back_y, front_y):
    ic.add('<path d="M0,%g Q90,%g 200,%g T420,%g T480,%g L480,600 L0,600 Z" fill="%s"/>'
           % (back_y, back_y - 60, back_y - 22, back_y - 40, back_y - 30,
              gradient(ic, "#b5dc98", "#94c77c")))
    ic.add('<path d="M0,%g Q120,%g 240,%g T480,%g L480,600 L0,600 Z" fill="%s"/>'
           % (front_y, front_y - 44, front_y - 14, front_y - 24,
              gradient(ic, "#9fd27f", "#78b865")))


def tree(ic, x, y, s=1.0):
    ic.add('<g transform="translate(%g %g) scale(%g)" stroke="%s" stroke-width="3" '
           'stroke-linejoin="round">' % (x, y, s, LINE))
    ic.add('<rect x="-6" y="-8" width="12" height="26" rx="3" fill="#a86a3c"/>')
    ic.add('<path d="M0,-78 L30,-30 L18,-30 L38,4 L-38,4 L-18,-30 L-30,-30 Z" fill="%s"/>'
           % gradient(ic, "#8fd080", "#5f9f55"))
    ic.add("</g>")


def bush(ic, x, y, s=1.0):
    ic.add('<g fill="#5f9f55" transform="translate(%g %g) scale(%g)"><circle cx="0" cy="0" '
           'r="18"/><circle cx="18" cy="-8" r="14"/><circle cx="-14" cy="4" r="12"/></g>'
           % (x, y, s))


def flowers(ic, spots):
    for x, y, c in spots:
        ic.add('<circle cx="%g" cy="%g" r="5" fill="%s"/>' % (x, y, c))
        ic.add('<circle cx="%g" cy="%g" r="1.8" fill="#fff3d6"/>' % (x, y))


def house(ic, x, y, body, roof, s=1.0, window=True):
    """A cottage standing on (x, y), 66 wide at scale 1."""
    ic.add('<g transform="translate(%g %g) scale(%g)" stroke="%s" stroke-width="3" '
           'stroke-linejoin="round">' % (x, y, s, LINE))
    ic.add('<rect x="-33" y="-52" width="66" height="52" rx="6" fill="%s"/>' % body)
    ic.add('<path d="M-42,-48 L0,-86 L42,-48 Z" fill="%s"/>' % roof)
    ic.add('<rect x="4" y="-30" width="16" height="30" rx="4" fill="#a86a3c"/>')
    if window:
        ic.add('<rect x="-22" y="-38" width="16" height="16" rx="3" fill="#bfe6f2"/>')
    ic.add("</g>")


def cat(ic, x, y, s=1.0, fur="ginger", hat=None, flip=False, walk=False, blink=False):
    """A cat sitting (or stepping) on (x, y), about 100 wide and 150 high at scale 1."""
    top, bottom, belly = FUR[fur]
    gid = gradient(ic, top, bottom)
    ic.add('<g transform="translate(%g %g) scale(%g %g)">' % (x, y, -s if flip else s, s))
    ic.add('<ellipse cx="0" cy="0" rx="46" ry="7" fill="#5a3a28" opacity="0.18"/>')
    ic.add('<g stroke="%s" stroke-width="3.5" stroke-linejoin="round" stroke-linecap="round">'
           % LINE)
    tail = "M40,-14 Q80,-6 74,-40 Q70,-56 84,-66"
    ic.add('<path d="%s" fill="none" stroke="%s" stroke-width="12"/>' % (tail, LINE))
    ic.add('<path d="%s" fill="none" stroke="%s" stroke-width="6"/>' % (tail, bottom))
    ic.add('<ellipse cx="0" cy="-38" rx="48" ry="40" fill="%s"/>' % gid)
    ic.add('<path d="M-42,-102 L-36,-138 L-12,-116 Z" fill="%s"/>' % gid)
    ic.add('<path d="M42,-102 L36,-138 L12,-116 Z" fill="%s"/>' % gid)
    ic.add('<ellipse cx="0" cy="-92" rx="46" ry="38" fill="%s"/>' % gid)
    ic.add("</g>")
    ic.add('<path d="M-34,-110 L-32,-128 L-20,-116 Z" fill="#f49aae" opacity="0.85"/>')
    ic.add('<path d="M34,-110 L32,-128 L20,-116 Z" fill="#f49aae" opacity="0.85"/>')
    ic.add('<ellipse cx="0" cy="-76" rx="24" ry="15" fill="%s"/>' % belly)
    ic.add('<ellipse cx="0" cy="-22" rx="26" ry="20" fill="%s"/>' % belly)
    if blink:
        ic.line("M-24,-94 Q-18,-88 -12,-94 M12,-94 Q18,-88 24,-94", "#3b2a20", 3)
    else:
        ic.add('<g fill="#3b2a20"><ellipse cx="-18" cy="-94" rx="5" ry="6.5"/>'
               '<ellipse cx="18" cy="-94" rx="5" ry="6.5"/></g>')
        ic.add('<g fill="#ffffff"><circle cx="-16" cy="-96" r="1.8"/>'
               '<circle cx="20" cy="-96" r="1.8"/></g>')
    ic.add('<path d="M-5,-83 L5,-83 L0,-77 Z" fill="#e07a8f"/>')
    ic.line("M0,-77 Q-6,-70 -12,-74 M0,-77 Q6,-70 12,-74", LINE, 2.2)
    ic.add('<g stroke="%s" stroke-width="1.8" stroke-linecap="round" opacity="0.7">'
           '<path d="M-30,-80 L-50,-84 M-30,-74 L-49,-72 M30,-80 L50,-84 M30,-74 L49,-72"/></g>'
           % LINE)
    ic.add('<g fill="#f49aae" opacity="0.5"><ellipse cx="-28" cy="-76" rx="7" ry="4"/>'
           '<ellipse cx="28" cy="-76" rx="7" ry="4"/></g>')
    if walk:
        ic.add('<g stroke="%s" stroke-width="3" fill="%s"><ellipse cx="-24" cy="-4" rx="14" '
               'ry="9" transform="rotate(-18 -24 -4)"/><ellipse cx="22" cy="-1" rx="14" ry="9"/>'
               "</g>" % (LINE, belly))
    else:
        ic.add('<g stroke="%s" stroke-width="3" fill="%s"><ellipse cx="-20" cy="-2" rx="14" '
               'ry="9"/><ellipse cx="20" cy="-2" rx="14" ry="9"/></g>' % (LINE, belly))
    if hat == "chef":
        ic.add('<g stroke="%s" stroke-width="3" stroke-linejoin="round" fill="#ffffff">'
               '<rect x="-26" y="-136" width="52" height="18" rx="4"/>'
               '<path d="M-26,-134 Q-44,-150 -30,-166 Q-20,-184 0,-176 Q20,-186 30,-166 '
               'Q44,-150 26,-134 Z"/></g>' % LINE)
    elif hat == "scarf":
        ic.add('<g stroke="%s" stroke-width="3" stroke-linejoin="round" fill="#e8675a">'
               '<path d="M-36,-62 Q0,-48 36,-62 L34,-50 Q0,-38 -34,-50 Z"/>'
               '<path d="M14,-52 L28,-22 L14,-20 L6,-48 Z"/></g>' % LINE)
    ic.add("</g>")


def bindle(ic, x, y, s=1.0):
    """A stick over the shoulder with a spotted bundle, as a traveller carries it."""
    ic.add('<g transform="translate(%g %g) scale(%g)" stroke="%s" stroke-width="3" '
           'stroke-linecap="round" stroke-linejoin="round">' % (x, y, s, LINE))
    ic.add('<path d="M0,0 L46,-58" fill="none" stroke="%s" stroke-width="7"/>' % LINE)
    ic.add('<path d="M0,0 L46,-58" fill="none" stroke="#c98a52" stroke-width="3"/>')
    ic.add('<path d="M36,-62 Q30,-92 56,-94 Q84,-92 76,-62 Q58,-48 36,-62 Z" fill="#e8675a"/>')
    ic.add("</g>")
    for dx, dy in ((52, -80), (64, -70), (60, -86)):
        ic.add('<circle cx="%g" cy="%g" r="%g" fill="#fff3d6"/>' % (x + dx * s, y + dy * s, 3 * s))


def butterfly(ic, x, y, c):
    ic.add('<g transform="translate(%g %g)" stroke="%s" stroke-width="1.5">'
           '<ellipse cx="-6" cy="0" rx="7" ry="9" fill="%s" transform="rotate(-20 -6 0)"/>'
           '<ellipse cx="6" cy="0" rx="7" ry="9" fill="%s" transform="rotate(20 6 0)"/>'
           '<path d="M0,-6 L0,8" stroke-width="2.5"/></g>' % (x, y, LINE, c, c))


def sparkle(ic, x, y, r, c="#ffffff"):
    ic.add('<path d="M%g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Q%g,%g %g,%g Z" fill="%s"/>'
           % (x, y - r, x, y, x + r, y, x, y, x, y + r, x, y, x - r, y, x, y, x, y - r, c))


def field_plot(ic, cx, cy):
    """The empty build plot of the town: sandy tiles in a fence of round posts, seen from above."""
    w, h = 300, 120
    ic.add('<path d="M%g,%g L%g,%g L%g,%g L%g,%g Z" fill="#f1dcae" stroke="#d9b47e" '
           'stroke-width="3" stroke-linejoin="round"/>'
           % (cx - w / 2 + 30, cy - h / 2, cx + w / 2 - 30, cy - h / 2, cx + w / 2, cy + h / 2,
              cx - w / 2, cy + h / 2))
    for i in (1, 2):
        t = i / 3.0
        ic.line("M%g,%g L%g,%g" % (cx - w / 2 + 30 + (w - 60) * t, cy - h / 2,
                                   cx - w / 2 + w * t, cy + h / 2), "#e2c48e", 2.5)
    ic.line("M%g,%g L%g,%g" % (cx - w / 2 + 15, cy, cx + w / 2 - 15, cy), "#e2c48e", 2.5)
    posts = [(cx - w / 2 + 30 + (w - 60) * k / 4.0, cy - h / 2) for k in range(5)]
    posts += [(cx - w / 2 + w * k / 4.0, cy + h / 2) for k in range(5)]
    ic.line("M%g,%g L%g,%g L%g,%g L%g,%g Z" % (cx - w / 2 + 30, cy - h / 2, cx + w / 2 - 30,
                                                cy - h / 2, cx + w / 2, cy + h / 2, cx - w / 2,
                                                cy + h / 2), "#c98a52", 5)
    for px, py in posts:
        ic.add('<ellipse cx="%g" cy="%g" rx="7" ry="5" fill="#c98a52" stroke="%s" '
               'stroke-width="2"/>' % (px, py, LINE))


def kitchen(ic, x, y, s=1.0):
    """A little brick kitchen standing on (x, y): oven, counter, striped awning and chimney."""
    ic.add('<g transform="translate(%g %g) scale(%g)" stroke="%s" stroke-width="3" '
           'stroke-linejoin="round" stroke-linecap="round">' % (x, y, s, LINE))
    ic.add('<rect x="36" y="-190" width="22" height="70" rx="3" fill="#6e5a50"/>')
    ic.add('<rect x="-100" y="-130" width="200" height="130" rx="8" fill="%s"/>'
           % gradient(ic, "#c9684a", "#a9503a"))
    for row in range(4):
        yy = -104 + row * 26
        ic.line("M-96,%g L96,%g" % (yy, yy), "#8f4030", 2)
    ic.add('<rect x="-78" y="-96" width="70" height="62" rx="10" fill="#4d3a32"/>')
    ic.add('<path d="M-70,-44 Q-60,-70 -43,-56 Q-30,-78 -16,-44 Z" fill="#ffb347" '
           'stroke="#e8675a" stroke-width="2"/>')
    ic.add('<rect x="8" y="-96" width="78" height="40" rx="6" fill="#fffaf0"/>')
    ic.add('<rect x="-110" y="-24" width="220" height="24" rx="6" fill="#fff3d6"/>')
    # the awning: red and cream stripes ending in scallops
    ic.add('<path d="M-116,-128 L-100,-168 L100,-168 L116,-128 Z" fill="#fff3d6"/>')
    for k in range(0, 8, 2):
        ic.add('<path d="M%g,-168 L%g,-168 L%g,-128 L%g,-128 Z" fill="#e8675a" stroke="none"/>'
               % (-100 + 25 * k, -75 + 25 * k, -87 + 29 * k, -116 + 29 * k))
    ic.add('<path d="M-116,-128 L-100,-168 L100,-168 L116,-128 Z" fill="none"/>')
    scallops = "M-116,-128 " + " ".join(
        "Q%g,-110 %g,-128" % (-116 + 14.5 * (2 * k + 1), -116 + 29 * (k + 1)) for k in range(8))
    ic.add('<path d="%s" fill="#e8675a"/>' % scallops)
    # a pot on the counter, its steam rising
    ic.add('<path d="M30,-24 L32,-56 L84,-56 L86,-24 Z" fill="#9aa6b0"/>')
    ic.add('<rect x="26" y="-62" width="64" height="8" rx="4" fill="#b9c4cc"/>')
    ic.add("</g>")
    for k, (dx, dy) in enumerate(((50, -84), (64, -100), (52, -118))):
        ic.add('<circle cx="%g" cy="%g" r="%g" fill="#ffffff" opacity="0.8"/>'
               % (x + dx * s, y + dy * s, (9 - k) * s))
    for k, (dx, dy) in enumerate(((47, -206), (56, -230), (44, -256))):
        ic.add('<circle cx="%g" cy="%g" r="%g" fill="#ffffff" opacity="0.75"/>'
               % (x + dx * s, y + dy * s, (12 + 3 * k) * s))


def dish(ic, x, y, s=1.0):
    """A bowl of rice and fish, steaming."""
    ic.add('<g transform="translate(%g %g) scale(%g)" stroke="%s" stroke-width="3" '
           'stroke-linejoin="round" stroke-linecap="round">' % (x, y, s, LINE))
    ic.add('<path d="M-30,-20 Q-20,-40 0,-38 Q20,-40 30,-20 Z" fill="#fffdf8"/>')
    ic.add('<path d="M-14,-30 Q0,-46 16,-30 Q0,-24 -14,-30 Z" fill="#f49a6a"/>')
    ic.add('<path d="M-34,-20 L34,-20 Q30,4 0,4 Q-30,4 -34,-20 Z" fill="#7cc4ee"/>')
    ic.add("</g>")
    ic.line("M%g,%g q-6,-10 0,-20 q6,-10 0,-20" % (x - 10 * s, y - 50 * s), "#ffffff", 3, 0.8)
    ic.line("M%g,%g q-6,-10 0,-20 q6,-10 0,-20" % (x + 10 * s, y - 54 * s), "#ffffff", 3, 0.8)


def bunting(ic, y, colours):
    ic.line("M0,%g Q240,%g 480,%g" % (y, y + 36, y), LINE, 2.5)
    for k in range(11):
        t = (k + 0.5) / 11.0
        px = 480 * t
        py = y + 36 * 2 * t * (1 - t) * 1.0 * 2
        c = colours[k % len(colours)]
        ic.add('<path d="M%g,%g L%g,%g L%g,%g Z" fill="%s" stroke="%s" stroke-width="2" '
               'stroke-linejoin="round"/>' % (px - 14, py - 2, px + 14, py - 2, px, py + 26, c,
                                               LINE))


def balloon(ic, x, y, c, s=1.0):
    ic.line("M%g,%g q-8,30 4,60" % (x, y + 30 * s), LINE, 2)
    ic.add('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" stroke="%s" stroke-width="2.5"/>'
           % (x, y, 22 * s, 28 * s, c, LINE))
    ic.add('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#ffffff" opacity="0.6"/>'
           % (x - 8 * s, y - 10 * s, 5 * s, 8 * s))


def story_meadow():
    """A cat with a bundle on its shoulder walks up to an empty meadow at sunrise."""
    ic = Icon(W, H, "story_meadow")
    frame_begin(ic, "#ffd9b0", "#fdf3dc")
    sun(ic, 110, 150, 40, "#ffcf6a")
    cloud(ic, 340, 110, 1.2)
    cloud(ic, 190, 70, 0.8)
    hills(ic, 300, 360)
    tree(ic, 60, 360, 1.0)
    tree(ic, 420, 350, 0.9)
    bush(ic, 110, 380, 1.0)
    bush(ic, 380, 384, 0.9)
    field_plot(ic, 240, 430)
    # the path it came along
    ic.add('<path d="M130,600 Q170,540 228,500 L262,500 Q240,540 250,600 Z" fill="#f1dcae" '
           'opacity="0.9"/>')
    flowers(ic, [(60, 470, "#f49aae"), (420, 480, "#ffe08a"), (400, 540, "#f49aae"),
                 (80, 560, "#ffe08a"), (440, 580, "#b49ae6")])
    bindle(ic, 236, 540, 0.95)
    cat(ic, 206, 574, 0.95, "ginger", hat="scarf", walk=True)
    butterfly(ic, 330, 300, "#b49ae6")
    sparkle(ic, 300, 410, 10)
    sparkle(ic, 350, 446, 7)
    frame_end(ic)
    return ic


def story_kitchen():
    """The cat in a chef's hat at its first little kitchen, a steaming dish on the counter."""
    ic = Icon(W, H, "story_kitchen")
    frame_begin(ic, "#bfe6f2", "#fdf3dc")
    sun(ic, 392, 100, 34)
    cloud(ic, 110, 96, 1.1)
    hills(ic, 290, 340)
    tree(ic, 48, 352, 1.0)
    tree(ic, 440, 356, 1.0)
    ic.add('<path d="M0,600 L0,430 Q240,400 480,430 L480,600 Z" fill="#f1dcae" opacity="0.95"/>')
    kitchen(ic, 240, 440, 1.25)
    dish(ic, 150, 448, 1.0)
    cat(ic, 290, 588, 0.95, "ginger", hat="chef")
    flowers(ic, [(50, 470, "#f49aae"), (440, 480, "#ffe08a"), (30, 560, "#ffe08a")])
    sparkle(ic, 120, 372, 10)
    sparkle(ic, 180, 350, 7)
    ic.add('<g transform="translate(410 190)">')
    ic.add('<path d="M0,14 C-22,-4 -14,-22 0,-10 C14,-22 22,-4 0,14 Z" fill="#f49aae" '
           'stroke="%s" stroke-width="2.5"/>' % LINE)
    ic.add("</g>")
    frame_end(ic)
    return ic


def story_town():
    """Friends have come: cottages and stalls under bunting, three cats together."""
    ic = Icon(W, H, "story_town")
    frame_begin(ic, "#ffd2a0", "#fff1d8")
    sun(ic, 240, 200, 46, "#ffd36a")
    cloud(ic, 90, 90, 1.0)
    cloud(ic, 380, 70, 0.9)
    balloon(ic, 418, 110, "#7cc4ee", 1.0)
    balloon(ic, 62, 140, "#f49aae", 0.8)
    hills(ic, 300, 350)
    house(ic, 166, 290, "#fff3d6", "#f2b45a", 0.6, window=False)
    house(ic, 322, 286, "#fff3d6", "#b49ae6", 0.65)
    house(ic, 84, 334, "#fff3d6", "#e07a5f", 1.0)
    house(ic, 398, 330, "#fbe7c0", "#7aa6c8", 1.1)
    tree(ic, 30, 372, 0.9)
    tree(ic, 456, 380, 0.9)
    ic.add('<path d="M0,600 L0,420 Q240,388 480,420 L480,600 Z" fill="#f1dcae" opacity="0.95"/>')
    kitchen(ic, 240, 430, 0.8)
    bunting(ic, 176, ["#e8675a", "#ffcf4d", "#7cc4ee", "#8fd9b6", "#f49aae"])
    cat(ic, 110, 560, 0.8, "grey", flip=True)
    cat(ic, 370, 566, 0.8, "black", hat="scarf")
    cat(ic, 240, 584, 0.9, "ginger", hat="chef", blink=True)
    flowers(ic, [(40, 470, "#f49aae"), (450, 480, "#ffe08a"), (20, 590, "#b49ae6"),
                 (460, 590, "#f49aae")])
    for x, y, r in ((170, 380, 9), (320, 372, 8), (60, 270, 7), (430, 250, 7)):
        sparkle(ic, x, y, r)
    frame_end(ic)
    return ic


def story_pictures():
    return {"story_meadow": story_meadow(), "story_kitchen": story_kitchen(),
            "story_town": story_town()}


if __name__ == "__main__":
    import os
    import sys
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    for name, icon in story_pictures().items():
        with open(os.path.join(out, name + ".svg"), "w") as f:
            f.write(icon.svg())
