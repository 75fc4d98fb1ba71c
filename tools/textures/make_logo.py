#!/usr/bin/python3
"""Paints the game's logo: the name in four scripts, one stacked row each, beside a sitting cat's
silhouette, into assets/textures/ui/logo.png (512 x 512, rows of 512 x 128).

The interface shows one row by its texture rectangle (0, y, 1, 0.25), v counted up from the
bottom: y = 0.75 (the top row) for every language but two, 0.5 for Korean, 0.25 for Japanese.
The bottom row holds the Chinese name. The names are the game_title texts of assets/lang.

The lettering is drawn as SVG and rasterised with librsvg, as the icon atlases are, here through
its GObject bindings: run with the system Python, which has them (python3-gi, gir1.2-rsvg-2.0):
  /usr/bin/python3 tools/textures/make_logo.py
"""
import csv
import os
import sys

try:
    import gi
    gi.require_version("Rsvg", "2.0")
    gi.require_version("GdkPixbuf", "2.0")
    from gi.repository import GdkPixbuf, Rsvg  # noqa: E402
except (ImportError, ValueError) as error:
    sys.exit("make_logo: librsvg's Python bindings are missing (%s); install python3-gi and "
             "gir1.2-rsvg-2.0 and run with /usr/bin/python3" % error)

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "textures", "ui", "logo.png")
SIDE = 512
ROW = SIDE // 4
INK = "#5a3a28"
# Top row first: (text table, font family).
ROWS = [("en", "DejaVu Sans"), ("ko", "Noto Sans CJK KR"), ("ja", "Noto Sans CJK JP"),
        ("zh-Hans", "Noto Sans CJK SC")]
TEXT_LEFT, TEXT_RIGHT = 128, SIDE - 10
TEXT_HEIGHT = 84
NOMINAL = 100  # font size the lettering is measured at


def title(table):
    with open(os.path.join(ROOT, "assets", "lang", table + ".csv"), newline="",
              encoding="utf-8") as f:
        for row in csv.DictReader(f):
            if row["key"] == "game_title":
                return row["text"]
    sys.exit("make_logo: %s.csv has no game_title" % table)


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def lettering(text, family):
    """The name at the nominal size, baseline at 0: a thick brown outline, a cream rim and a warm
    orange face."""
    base = ('font-family="%s" font-weight="bold" font-size="%d" stroke-linejoin="round" '
            'stroke-linecap="round"' % (family, NOMINAL))
    body = escape(text)
    return (
        '<defs><linearGradient id="face" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0.15" stop-color="#ffc76a"/><stop offset="0.9" stop-color="#f08a3c"/>'
        "</linearGradient></defs>"
        '<text x="0" y="0" %s fill="%s" stroke="%s" stroke-width="22">%s</text>'
        '<text x="0" y="0" %s fill="#fff6e0" stroke="#fff6e0" stroke-width="10">%s</text>'
        '<text x="0" y="0" %s fill="url(#face)" stroke="#e07a3a" stroke-width="1.5">%s</text>'
        % (base, INK, INK, body, base, body, base, body))


def render(svg, width, height):
    handle = Rsvg.Handle.new_from_data(svg.encode("utf-8"))
    pixbuf = handle.get_pixbuf()
    if pixbuf.get_width() != width or pixbuf.get_height() != height:
        sys.exit("make_logo: librsvg drew %dx%d, not %dx%d" % (pixbuf.get_width(),
                                                                 pixbuf.get_height(), width,
                                                                 height))
    return pixbuf


def ink_box(pixbuf):
    """The rectangle of pixels that are not transparent: (left, top, right, bottom)."""
    data = pixbuf.get_pixels()
    stride, width, height = pixbuf.get_rowstride(), pixbuf.get_width(), pixbuf.get_height()
    left, top, right, bottom = width, height, -1, -1
    for y in range(height):
        row = data[y * stride:y * stride + width * 4]
        xs = [x for x in range(width) if row[x * 4 + 3] > 8]
        if xs:
            left, right = min(left, xs[0]), max(right, xs[-1])
            top, bottom = min(top, y), max(bottom, y)
    if right < 0:
        sys.exit("make_logo: a row drew nothing; is its font installed?")
    return left, top, right + 1, bottom + 1


def placed_lettering(text, family, row_top):
    """The lettering scaled into the row's text area and centred there."""
    w, h, x0, y0 = 2400, 400, 100, 260
    probe = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d">'
             '<g transform="translate(%d %d)">%s</g></svg>' % (w, h, x0, y0,
                                                              lettering(text, family)))
    left, top, right, bottom = ink_box(render(probe, w, h))
    scale = min((TEXT_RIGHT - TEXT_LEFT) / (right - left), TEXT_HEIGHT / (bottom - top))
    cx = (TEXT_LEFT + TEXT_RIGHT) / 2.0
    cy = row_top + ROW / 2.0
    # Ink centre, relative to the lettering's origin, lands on the area's centre.
    ix = (left + right) / 2.0 - x0
    iy = (top + bottom) / 2.0 - y0
    return '<g transform="translate(%g %g) scale(%g) translate(%g %g)">%s</g>' % (
        cx, cy, scale, -ix, -iy, lettering(text, family).replace('id="face"', 'id="face%d"'
                                                                  % row_top).replace(
            "url(#face)", "url(#face%d)" % row_top))


def cat(row_top):
    """A sitting cat's silhouette: pear body, round head, two ears and a curled tail, in one cream
    rim (every shape stroked first, then every shape filled), with two light eyes."""
    shapes = ('<ellipse cx="0" cy="22" rx="30" ry="30"/><circle cx="2" cy="-16" r="23"/>'
              '<path d="M-17,-26 L-20,-52 L-2,-36 Z"/><path d="M8,-37 L24,-50 L24,-24 Z"/>')
    tail = '<path d="M24,44 C52,50 60,26 48,16 C42,10 46,2 54,4" fill="none"/>'
    return (
        '<g transform="translate(60 %g)" stroke-linejoin="round" stroke-linecap="round">'
        '<g fill="#fff6e0" stroke="#fff6e0" stroke-width="8">%s</g>'
        '<g stroke="#fff6e0" stroke-width="17">%s</g>'
        '<g fill="%s">%s</g><g stroke="%s" stroke-width="9">%s</g>'
        '<g fill="#fff6e0"><ellipse cx="-7" cy="-16" rx="3.2" ry="4.4"/>'
        '<ellipse cx="11" cy="-16" rx="3.2" ry="4.4"/></g></g>'
        % (row_top + ROW / 2.0 + 6, shapes, tail, INK, shapes, INK, tail))


def main():
    parts = []
    for i, (table, family) in enumerate(ROWS):
        top = i * ROW
        parts.append(cat(top))
        parts.append(placed_lettering(title(table), family, top))
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
           "%s</svg>" % (SIDE, SIDE, SIDE, SIDE, "".join(parts)))
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    render(svg, SIDE, SIDE).savev(OUT, "png", [], [])
    print("logo: %s (%s)" % (os.path.relpath(OUT, ROOT),
                             ", ".join(title(t) for t, _ in ROWS)))


if __name__ == "__main__":
    main()
