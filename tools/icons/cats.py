"""Cat faces, one per cat type, from a fur palette and a pattern."""
from svg import Icon, PAL, dark, light, mix

P = PAL
EYES = ["#f0b43c", "#7cc46a", "#6fb6ea", "#e08a3c", "#b8a04a"]  # amber, green, blue, copper, hazel

# type -> base fur, second colour, pattern, third colour
FUR = {
    "tabby": ("#c9a27a", "#8a6446", "tabby", None),
    "ginger": ("#f2a45a", "#c96f2e", "tabby", None),
    "black": ("#4d4440", "#36302d", "plain", None),
    "white": ("#fffaf0", "#eadfce", "plain", None),
    "grey": ("#a9a6a4", "#7e7a78", "plain", None),
    "calico": ("#fffaf0", "#f09a4a", "patches", "#4d4440"),
    "tuxedo": ("#4d4440", "#fffaf0", "tuxedo", None),
    "siamese": ("#f6e8d2", "#7a5a48", "points", None),
    "cream": ("#f8e1b8", "#e6c28e", "tabby_soft", None),
    "tortoiseshell": ("#5a463c", "#e08a3c", "mottle", None),
    "silver": ("#dcdde0", "#8e9096", "tabby", None),
    "bengal": ("#e7b56c", "#8a5a30", "rosettes", None),
    "spotted": ("#efe2cc", "#8a7460", "spots", None),
    "smoke": ("#6e6a6c", "#b8b4b6", "smoke", None),
    "blue": ("#8f9fb4", "#74849a", "plain", None),
    "chocolate": ("#8a5a3e", "#6e4530", "plain", None),
    "lilac": ("#cdbfc8", "#b0a0ac", "plain", None),
    "cinnamon": ("#c27a4e", "#9a5a36", "plain", None),
    "fawn": ("#ecd2b4", "#d4b08c", "plain", None),
    "bicolor": ("#e69a52", "#fffaf0", "bicolor", None),
    "van": ("#fffaf0", "#e69a52", "van", None),
    "harlequin": ("#fffaf0", "#4d4440", "harlequin", None),
    "mackerel": ("#b4a48e", "#5e5244", "mackerel", None),
    "marble": ("#d9b489", "#8a6446", "marble", None),
    "point": ("#f4ece2", "#8e9fb8", "points", None),
    "golden": ("#f2c46a", "#c99440", "shaded", None),
    "shaded": ("#e6e0da", "#9a928c", "shaded", None),
    "chinchilla": ("#fbf8f4", "#bdb8b4", "shaded", None),
    "caramel": ("#cf9a66", "#a8724a", "tabby_soft", None),
    "snow": ("#ffffff", "#e8eef6", "plain", None),
}

HEAD = "M32,14 C50,14 57,24 57,37 C57,50 46,57 32,57 C18,57 7,50 7,37 C7,24 14,14 32,14 Z"


def cat_face(ic, fur, second, pattern, third, eye):
    outline = dark(fur, 0.45) if fur not in ("#4d4440", "#5a463c") else "#2e2622"
    ic.shadow(32, 60, 20, 2.5)
    # ears
    ear_c = second if pattern in ("points", "van") else fur
    for side in (1, -1):
        x = lambda v: 32 + side * (v - 32)
        ic.path("M%g,30 L%g,5 Q%g,3 %g,7 L%g,22 Z" % (x(9), x(13), x(15), x(17), x(29)), ear_c,
                stroke=outline)
        ic.path("M%g,24 L%g,11 L%g,21 Z" % (x(14), x(15), x(24)), P["rose"], g=False,
                stroke=False, op=0.8)
    cid = ic.uid("c")
    ic.defs.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, HEAD))
    ic.path(HEAD, fur, stroke=False)
    ic.add('<g clip-path="url(#%s)">' % cid)
    pat(ic, pattern, fur, second, third)
    ic.add("</g>")
    ic.add('<path d="%s" fill="none" stroke="%s" stroke-width="2.4"/>' % (HEAD, outline))
    # face
    for x in (22, 42):
        ic.ellipse(x, 37, 4.6, 5.4, eye, g=False, stroke=dark(eye, 0.5), sw=1.4)
        ic.ellipse(x, 37.5, 2, 4, "#2e2622", g=False, stroke=False)
        ic.circle(x - 1.5, 35, 1.4, "#ffffff", g=False, stroke=False)
    ic.ellipse(32, 46, 8, 5.5, light(fur, 0.35) if pattern != "tuxedo" else "#fffaf0",
               g=False, stroke=False, op=0.9)
    ic.path("M29.5,43.5 L34.5,43.5 L32,46.5 Z", P["rose"], g=False, stroke=dark(P["rose"], 0.3),
            sw=1.2)
    ic.line("M32,46.5 L32,48 M28.5,48.5 Q30.5,50.5 32,48 Q33.5,50.5 35.5,48.5", outline, 1.4)
    for y, dy in ((44, -1.5), (47, 1)):
        ic.line("M16,%g L7,%g M48,%g L57,%g" % (y, y + dy, y, y + dy), outline, 1.1, op=0.7)
    for x in (16, 48):
        ic.circle(x, 45, 3.4, P["rose"], g=False, stroke=False, op=0.45)


def pat(ic, pattern, fur, c2, c3):
    d = c2
    if pattern in ("tabby", "mackerel", "tabby_soft"):
        w = 2.4 if pattern == "mackerel" else 3.2
        op = 0.55 if pattern == "tabby_soft" else 0.9
        ic.line("M26,16 L28,24 M32,15 L32,25 M38,16 L36,24", d, w, op=op)
        for y in (30, 38) if pattern != "mackerel" else (28, 34, 40):
            ic.line("M6,%g L14,%g M58,%g L50,%g" % (y, y + 2, y, y + 2), d, w, op=op)
    elif pattern == "patches":
        ic.ellipse(15, 24, 13, 11, c2, g=False, stroke=False)
        ic.ellipse(50, 22, 11, 10, c3, g=False, stroke=False)
        ic.ellipse(54, 48, 8, 7, c2, g=False, stroke=False)
    elif pattern == "tuxedo":
        ic.path("M32,30 C26,36 20,42 18,58 L46,58 C44,42 38,36 32,30 Z", c2, g=False, stroke=False)
    elif pattern == "points":
        ic.ellipse(32, 44, 14, 12, c2, g=False, stroke=False, op=0.8)
        ic.ellipse(32, 40, 9, 6, c2, g=False, stroke=False, op=0.5)
    elif pattern == "mottle":
        for cx, cy, r in ((14, 26, 8), (46, 20, 7), (52, 40, 6), (22, 52, 6), (38, 30, 4)):
            ic.circle(cx, cy, r, c2, g=False, stroke=False, op=0.85)
    elif pattern == "rosettes":
        for cx, cy in ((16, 26), (26, 20), (40, 20), (50, 28), (12, 40), (52, 42)):
            ic.circle(cx, cy, 3, "none", g=False, stroke=d, sw=1.8)
    elif pattern == "spots":
        for cx, cy in ((16, 26), (28, 20), (40, 22), (50, 30), (12, 42), (52, 44), (34, 26)):
            ic.circle(cx, cy, 2.6, d, g=False, stroke=False)
    elif pattern == "smoke":
        ic.ellipse(32, 44, 16, 12, c2, g=False, stroke=False, op=0.55)
    elif pattern == "bicolor":
        ic.path("M32,32 C24,36 12,40 6,58 L58,58 C52,40 40,36 32,32 Z", c2, g=False, stroke=False)
    elif pattern == "van":
        ic.ellipse(18, 18, 12, 8, c2, g=False, stroke=False)
        ic.ellipse(46, 18, 12, 8, c2, g=False, stroke=False)
    elif pattern == "harlequin":
        ic.ellipse(16, 22, 10, 9, c2, g=False, stroke=False)
        ic.ellipse(50, 50, 9, 8, c2, g=False, stroke=False)
    elif pattern == "marble":
        ic.line("M8,24 C18,18 22,30 30,24 C38,18 44,30 56,22", d, 3, op=0.8)
        ic.line("M6,36 C14,30 18,40 12,44 M58,36 C50,30 46,40 52,44", d, 3, op=0.8)
    elif pattern == "shaded":
        gid = ic.uid("s")
        ic.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" '
                       'stop-color="%s"/><stop offset="0.6" stop-color="%s" stop-opacity="0"/>'
                       '</linearGradient>' % (gid, c2, c2))
        ic.add('<rect x="0" y="10" width="64" height="50" fill="url(#%s)"/>' % gid)


def cat_types(sheet_rows):
    """sheet_rows: (resName, type, eyeColor) from Entity_CatType."""
    icons = {}
    for name, kind, eye in sheet_rows:
        fur, second, pattern, third = FUR[kind]
        ic = Icon()
        cat_face(ic, fur, second, pattern, third, EYES[eye % len(EYES)])
        icons[name] = ic
    return icons


def cat_face_small(ic, kind, cx, cy, s):
    fur, second, pattern, third = FUR[kind]
    ic.begin("translate(%g %g) scale(%g) translate(-32 -34)" % (cx, cy, s))
    cat_face(ic, fur, second, pattern, third, EYES[0])
    ic.end()
