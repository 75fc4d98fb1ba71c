"""Small helpers for drawing the game's icons as SVG: warm fills, outlines a darker shade of the
fill, round joins, a gentle top-to-bottom gradient."""
import os

INK = "#5a3a28"  # the warm brown every outline leans towards

PAL = {
    "cream": "#fff3d6", "cream2": "#f6dfb0", "orange": "#f5a04a", "brown": "#b07a4f",
    "dbrown": "#7a5238", "mint": "#8fd9b6", "sky": "#7cc4ee", "rose": "#f49aae",
    "gold": "#ffcf4d", "red": "#e8675a", "grey": "#b9b2aa", "white": "#fffdf8",
    "green": "#7ccf6e", "purple": "#b49ae6", "leaf": "#79c26a", "blue": "#5aa8e0",
}


def hx(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def tohex(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def mix(a, b, t):
    a, b = hx(a), hx(b)
    return tohex([a[i] + (b[i] - a[i]) * t for i in range(3)])


def light(c, t=0.35):
    return mix(c, "#ffffff", t)


def dark(c, t=0.38):
    return mix(mix(c, "#000000", t), INK, 0.35)


class Icon:
    def __init__(self, w=64, h=64, name="icon"):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.n = 0
        self.name = name
        self.sw = 2.4

    def uid(self, kind):
        self.n += 1
        return "%s%d" % (kind, self.n)

    def grad(self, c, t=0.3, top=None):
        gid = self.uid("g")
        self.defs.append(
            '<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
            % (gid, top or light(c, t), c))
        return "url(#%s)" % gid

    def radial(self, inner, outer):
        gid = self.uid("r")
        self.defs.append(
            '<radialGradient id="%s" cx="0.4" cy="0.35" r="0.7">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></radialGradient>'
            % (gid, inner, outer))
        return "url(#%s)" % gid

    def style(self, c, g=True, stroke=True, sw=None, op=None):
        fill = self.grad(c) if g else c
        s = 'fill="%s"' % fill
        if stroke:
            s += ' stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"' % (
                stroke if isinstance(stroke, str) else dark(c), sw or self.sw)
        if op is not None:
            s += ' opacity="%s"' % op
        return s

    def add(self, s):
        self.body.append(s)

    def circle(self, cx, cy, r, c, **k):
        self.add('<circle cx="%g" cy="%g" r="%g" %s/>' % (cx, cy, r, self.style(c, **k)))

    def ellipse(self, cx, cy, rx, ry, c, **k):
        self.add('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" %s/>' % (cx, cy, rx, ry, self.style(c, **k)))

    def rect(self, x, y, w, h, r, c, **k):
        self.add('<rect x="%g" y="%g" width="%g" height="%g" rx="%g" %s/>' % (x, y, w, h, r,
                                                                              self.style(c, **k)))

    def path(self, d, c, **k):
        self.add('<path d="%s" %s/>' % (d, self.style(c, **k)))

    def line(self, d, c, sw=2.4, op=None):
        o = ' opacity="%s"' % op if op is not None else ""
        self.add('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" '
                 'stroke-linejoin="round"%s/>' % (d, c, sw, o))

    def shine(self, cx, cy, rx, ry, op=0.7, rot=-30):
        self.add('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="#ffffff" opacity="%s" '
                 'transform="rotate(%g %g %g)"/>' % (cx, cy, rx, ry, op, rot, cx, cy))

    def shadow(self, cx=32, cy=58, rx=20, ry=3.5):
        self.add('<ellipse cx="%g" cy="%g" rx="%g" ry="%g" fill="%s" opacity="0.18"/>' % (
            cx, cy, rx, ry, INK))

    def begin(self, transform):
        self.add('<g transform="%s">' % transform)

    def end(self):
        self.add("</g>")

    def text(self, x, y, s, size, c, weight="bold"):
        self.add('<text x="%g" y="%g" font-family="DejaVu Sans" font-size="%g" font-weight="%s" '
                 'text-anchor="middle" fill="%s" stroke="%s" stroke-width="1.2" '
                 'paint-order="stroke">%s</text>' % (x, y, size, weight, c, dark(c), s))

    def svg(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%g" height="%g" viewBox="0 0 %g %g">'
                "\n<defs>%s</defs>\n%s\n</svg>\n" % (self.w, self.h, self.w, self.h,
                                                    "".join(self.defs), "\n".join(self.body)))


def star_path(cx, cy, r1, r2, n=5, rot=-90):
    import math
    pts = []
    for i in range(n * 2):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + i * 180 / n)
        pts.append("%.2f,%.2f" % (cx + r * math.cos(a), cy + r * math.sin(a)))
    return "M" + " L".join(pts) + " Z"


def write(folder, name, icon):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name + ".svg"), "w") as f:
        f.write(icon.svg())


def nested(ic, icon, cx, cy, s):
    """Draws a finished 64 x 64 icon into another around (cx, cy) at scale s, keeping their
    gradient and clip ids apart."""
    import re
    tag = ic.uid("n")
    text = "".join(icon.defs) + "\0" + "\n".join(icon.body)
    text = re.sub(r'id="([a-z]+\d+)"', lambda m: 'id="%s%s"' % (tag, m.group(1)), text)
    text = re.sub(r"url\(#([a-z]+\d+)\)", lambda m: "url(#%s%s)" % (tag, m.group(1)), text)
    defs, body = text.split("\0")
    ic.defs.append(defs)
    ic.begin("translate(%g %g) scale(%g) translate(-32 -32)" % (cx, cy, s))
    ic.add(body)
    ic.end()
