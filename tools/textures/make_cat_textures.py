#!/usr/bin/env python3
"""Paints the cat textures: one coat per cat type, the skins, the eyes and the shared faces.

Every part of the cat's body is a sphere or capsule with its own 0..1 uvs: u goes round the part
(0.25 faces the part's +z: the front of head and legs, the underside of the torso), v runs from the
bottom (0) to the top (1). Coats are painted on that layout, so one picture dresses every part.
The eyes are flattened spheres facing +z; their pictures are painted on the same layout.

Run from the repository root: python3 tools/textures/make_cat_textures.py
Only the standard library is used.
"""
import csv
import math
import os
import struct
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
TEX = os.path.join(ROOT, "assets", "textures")
COAT_W, COAT_H = 128, 64
EYE_W, EYE_H = 128, 64


def write_png(path, width, height, pixels):
    """pixels: rows from the top, each a list of (r, g, b, a) tuples."""
    raw = bytearray()
    for row in pixels:
        raw.append(0)
        for r, g, b, a in row:
            raw += bytes((r, g, b, a))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


def hexc(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


def mix(a, b, t):
    t = max(0.0, min(1.0, t))
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def smooth(e0, e1, x):
    t = max(0.0, min(1.0, (x - e0) / (e1 - e0)))
    return t * t * (3 - 2 * t)


def direction(u, v):
    """The outward direction of a part's surface at (u, v)."""
    polar = math.pi * (1.0 - v)
    s = math.sin(polar)
    return (math.cos(2 * math.pi * u) * s, math.cos(polar), math.sin(2 * math.pi * u) * s)


def hash3(x, y, z, seed):
    h = (x * 374761393 + y * 668265263 + z * 2147483647 + seed * 144269) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def noise(p, scale, seed):
    """Smooth value noise on the surface direction, so the seam at u = 0 never shows."""
    x, y, z = (c * scale for c in p)
    ix, iy, iz = math.floor(x), math.floor(y), math.floor(z)
    fx, fy, fz = x - ix, y - iy, z - iz
    fx, fy, fz = (f * f * (3 - 2 * f) for f in (fx, fy, fz))
    total = 0.0
    for dx in (0, 1):
        for dy in (0, 1):
            for dz in (0, 1):
                w = (fx if dx else 1 - fx) * (fy if dy else 1 - fy) * (fz if dz else 1 - fz)
                total += w * hash3(ix + dx, iy + dy, iz + dz, seed)
    return total


def dorsal(u):
    """1 on the side opposite the light side (the back of the torso), 0 on the light side."""
    return 0.5 - 0.5 * math.cos(2 * math.pi * (u - 0.25))


def light_side(u, v, width):
    """How much of the pale side (belly, chin, paws) a texel is; width 0 gives none."""
    if width <= 0:
        return 0.0
    du = abs(((u - 0.25 + 0.5) % 1.0) - 0.5)
    # Widest low down (chin, belly, paws), gone towards the top so the forehead keeps its coat.
    reach = width * (0.35 + 0.65 * (1.0 - v)) * (1.0 - smooth(0.6, 0.85, v))
    return 1.0 - smooth(reach - 0.03, reach + 0.03, du)


# Each coat: base colour, pale colour, pale-side width, pattern, pattern colour(s).
COATS = {
    "tabby": ("#b38c62", "#f1e2c8", 0.14, "stripes", "#5e4330"),
    "ginger": ("#e8954a", "#fbe6cc", 0.13, "stripes", "#c2652a"),
    "black": ("#35302f", "#4a4342", 0.10, "solid", None),
    "white": ("#f6f2ec", "#ffffff", 0.18, "solid", None),
    "grey": ("#979aa1", "#d2d4d8", 0.12, "solid", None),
    "calico": ("#f7f1e8", "#ffffff", 0.20, "patches", ("#e58d45", "#3c3431")),
    "tuxedo": ("#2f2a2c", "#fbfaf6", 0.24, "solid", None),
    "siamese": ("#f0e3cc", "#f7efe0", 0.10, "points", "#5a3f31"),
    "cream": ("#f0d6aa", "#fbf0dc", 0.14, "stripes_faint", "#dfbd88"),
    "tortoiseshell": ("#3b2e2a", "#4f3d35", 0.06, "mottle", ("#c9733a", "#8c4a26")),
    "silver": ("#c9cdd3", "#eef0f2", 0.14, "stripes", "#4f545c"),
    "bengal": ("#d9a256", "#f6dfb4", 0.14, "rosettes", "#4e321e"),
    "spotted": ("#ccb18b", "#f2e6d2", 0.14, "spots", "#5e4733"),
    "smoke": ("#4f4c54", "#a7a4ac", 0.12, "shade", "#2a2830"),
    "blue": ("#7d8ba1", "#a9b4c4", 0.10, "solid", None),
    "chocolate": ("#6c442e", "#93664a", 0.10, "solid", None),
    "lilac": ("#b7a6b5", "#ddd2da", 0.12, "solid", None),
    "cinnamon": ("#b0683a", "#dca67e", 0.12, "solid", None),
    "fawn": ("#dab89a", "#f0e1d2", 0.14, "solid", None),
    "bicolor": ("#6d676c", "#fbfaf6", 0.32, "solid", None),
    "van": ("#fbf8f2", "#ffffff", 0.2, "van", "#d9803c"),
    "harlequin": ("#faf7f1", "#ffffff", 0.2, "patches_big", ("#2f2a2c", "#2f2a2c")),
    "mackerel": ("#9f9584", "#e9e2d4", 0.13, "stripes_dense", "#3f3a33"),
    "marble": ("#c29a6a", "#f2e3c9", 0.13, "marble", "#5a3e28"),
    "point": ("#ebe8e4", "#f7f5f2", 0.10, "points", "#66718a"),
    "golden": ("#e6b363", "#f8e6bd", 0.15, "ticked", "#b27f38"),
    "shaded": ("#eef0f2", "#ffffff", 0.16, "shade", "#7e828b"),
    "chinchilla": ("#f2f1ee", "#ffffff", 0.16, "ticked", "#b9b8b5"),
    "caramel": ("#c78c58", "#ecc9a2", 0.13, "solid", None),
    "snow": ("#fbfbfd", "#ffffff", 0.14, "spots_pale", "#d6cfc3"),
}


def pattern_amount(kind, u, v, p, seed):
    """0..1, how much of the pattern colour a texel takes (and, for two-colour kinds, which)."""
    back = dorsal(u)
    if kind in ("stripes", "stripes_faint", "stripes_dense"):
        count = 9 if kind == "stripes_dense" else 6
        wobble = 0.6 * math.sin(2 * math.pi * u * 2 + 1.3) + 0.8 * (noise(p, 3.0, seed) - 0.5)
        band = 0.5 + 0.5 * math.sin(2 * math.pi * v * count + wobble)
        edge = 0.72 if kind == "stripes_dense" else 0.62
        amount = smooth(edge, edge + 0.08, band) * smooth(0.15, 0.55, back)
        return amount * (0.45 if kind == "stripes_faint" else 1.0), 0
    if kind in ("patches", "patches_big"):
        scale = 1.6 if kind == "patches_big" else 2.4
        n = noise(p, scale, seed)
        which = 0 if noise(p, 1.7, seed + 7) > 0.5 else 1
        return smooth(0.54, 0.6, n) * (0.3 + 0.7 * smooth(0.1, 0.5, back)), which
    if kind == "mottle":
        n = noise(p, 4.0, seed) * 0.6 + noise(p, 9.0, seed + 3) * 0.4
        return smooth(0.5, 0.6, n), 0 if noise(p, 3.0, seed + 5) > 0.45 else 1
    if kind in ("spots", "spots_pale", "rosettes"):
        n = noise(p, 6.0, seed)
        amount = smooth(0.62, 0.68, n)
        if kind == "rosettes":
            amount *= 1.0 - 0.7 * smooth(0.74, 0.78, n)  # a paler heart in each spot
        return amount * smooth(0.1, 0.45, back), 0
    if kind == "marble":
        swirl = math.sin(5.0 * p[1] + 3.0 * math.sin(3.0 * p[0] + 2.0 * p[2]) + 4.0 * noise(p, 2.0, seed))
        return smooth(0.35, 0.55, swirl) * smooth(0.15, 0.55, back), 0
    if kind == "points":
        ends = max(smooth(0.66, 0.9, v), smooth(0.34, 0.1, v))
        return 0.85 * ends, 0
    if kind == "van":
        return smooth(0.68, 0.8, v) * smooth(0.2, 0.6, back), 0
    if kind == "shade":
        return 0.8 * smooth(0.35, 0.95, back) * (0.6 + 0.4 * v), 0
    if kind == "ticked":
        return 0.55 * smooth(0.4, 0.9, back) * noise(p, 14.0, seed), 0
    return 0.0, 0


def coat_pixels(coat, seed):
    base, pale, width, kind, colours = coat
    base, pale = hexc(base), hexc(pale)
    if isinstance(colours, tuple):
        colours = [hexc(c) for c in colours]
    elif colours:
        colours = [hexc(colours)] * 2
    rows = []
    for y in range(COAT_H):
        v = 1.0 - (y + 0.5) / COAT_H
        row = []
        for x in range(COAT_W):
            u = (x + 0.5) / COAT_W
            p = direction(u, v)
            colour = base
            if colours:
                amount, which = pattern_amount(kind, u, v, p, seed)
                colour = mix(colour, colours[which], amount)
            pale_amount = light_side(u, v, width)
            if kind == "points":
                pale_amount *= 0.0  # the mask stays dark on the muzzle
                colour = mix(colour, mix(base, colours[0], 0.9), light_side(u, v, 0.12) * 0.8)
            colour = mix(colour, pale, pale_amount)
            # A soft shade towards the bottom of each part keeps the shapes round.
            colour = mix(colour, (0, 0, 0), 0.06 * (1.0 - v))
            row.append(tuple(int(round(c)) for c in colour) + (255,))
        rows.append(row)
    return rows


def skin_pixels(name, seed):
    """A worn coat: opaque where it covers, clear (alpha 0) where the cat's own coat shows."""
    rows = []
    clear = (0, 0, 0, 0)
    for y in range(COAT_H):
        v = 1.0 - (y + 0.5) / COAT_H
        row = []
        for x in range(COAT_W):
            u = (x + 0.5) / COAT_W
            p = direction(u, v)
            back = dorsal(u)
            pale = light_side(u, v, 0.16)
            px = clear
            if name == "tabby_coat":
                a, _ = pattern_amount("stripes", u, v, p, seed)
                if a > 0.5:
                    px = hexc("#4a3626") + (255,)
            elif name == "calico_coat":
                a, which = pattern_amount("patches", u, v, p, seed)
                if a > 0.5:
                    px = hexc(("#e58d45", "#3c3431")[which]) + (255,)
            elif name == "tuxedo_coat":
                if pale < 0.5:
                    px = hexc("#2c2830") + (255,)
                    if abs(((u - 0.25 + 0.5) % 1.0) - 0.5) < 0.2 and 0.35 < v < 0.75:
                        px = hexc("#3a3440") + (255,)  # a darker lapel line
            elif name == "star_coat":
                n = noise(p, 7.0, seed)
                if n > 0.66:
                    px = hexc("#f5d048") + (255,)
                elif pale < 0.5:
                    px = hexc("#5b79c9") + (255,)
            elif name == "cow_coat":
                n = noise(p, 2.6, seed)
                px = (hexc("#2b2627") if n > 0.56 else hexc("#fbfaf6")) + (255,)
            elif name == "tiger_coat":
                wobble = 0.9 * (noise(p, 3.0, seed) - 0.5)
                band = 0.5 + 0.5 * math.sin(2 * math.pi * v * 7 + wobble + math.sin(4 * math.pi * u))
                if pale > 0.5:
                    px = hexc("#fbf3e4") + (255,)
                elif band > 0.68 and back > 0.15:
                    px = hexc("#2a211c") + (255,)
                else:
                    px = hexc("#ec8a2c") + (255,)
            elif name == "galaxy_coat":
                if pale < 0.5:
                    n = noise(p, 2.0, seed)
                    colour = mix(hexc("#2a2466"), hexc("#7a3c9c"), smooth(0.4, 0.7, n))
                    if hash3(x, y, 1, seed) > 0.97:
                        colour = hexc("#fff6c8")
                    px = tuple(int(c) for c in colour) + (255,)
            row.append(px)
        rows.append(row)
    return rows


EYE_COLOURS = ["#e3b23c", "#6fb35a", "#5aa0d8", "#d9823b", "#4fb8a8"]
DARK = hexc("#2e2422")


def eye_front(u, v):
    """Right and up on the eye's front face, and how far round from the front (degrees)."""
    d = direction(u, v)
    return d[0], d[1], math.degrees(math.acos(max(-1.0, min(1.0, d[2]))))


def eye_pixels(iris):
    iris = hexc(iris)
    rows = []
    for y in range(EYE_H):
        v = 1.0 - (y + 0.5) / EYE_H
        row = []
        for x in range(EYE_W):
            u = (x + 0.5) / EYE_W
            rx, ry, off = eye_front(u, v)
            px = (0, 0, 0, 0)
            if off < 68:
                colour = mix(iris, mix(iris, (255, 255, 255), 0.35), smooth(0.2, -0.6, ry))
                if off > 58:
                    colour = DARK
                pupil = (rx / 0.32) ** 2 + (ry / 0.62) ** 2
                if pupil < 1.0:
                    colour = DARK
                shine = ((rx + 0.28) / 0.2) ** 2 + ((ry - 0.38) / 0.2) ** 2
                if shine < 1.0:
                    colour = (255, 255, 255)
                px = tuple(int(round(c)) for c in colour) + (255,)
            row.append(px)
        rows.append(row)
    return rows


def arc_pixels(curve):
    """A dark stroke across the eye's front along ry = curve(rx); clear elsewhere."""
    rows = []
    for y in range(EYE_H):
        v = 1.0 - (y + 0.5) / EYE_H
        row = []
        for x in range(EYE_W):
            u = (x + 0.5) / EYE_W
            rx, ry, off = eye_front(u, v)
            px = (0, 0, 0, 0)
            if off < 66 and abs(rx) < 0.85 and abs(ry - curve(rx)) < 0.27:
                px = DARK + (255,)
            row.append(px)
        rows.append(row)
    return rows


def main():
    with open(os.path.join(ROOT, "assets", "sheets", "Entity_CatType.csv"), newline="") as f:
        cats = list(csv.DictReader(f))
    eye_colours = set()
    for seed, row in enumerate(cats):
        coat = COATS[row["type"]]
        write_png(os.path.join(TEX, "cats", row["resName"] + ".png"), COAT_W, COAT_H,
                  coat_pixels(coat, seed + 1))
        eye_colours.add(int(row["eyeColor"]))
    with open(os.path.join(ROOT, "assets", "sheets", "Entity_Equip.csv"), newline="") as f:
        skins = [r for r in csv.DictReader(f) if r["type"] == "1" and r["resName"]]
    for seed, row in enumerate(skins):
        write_png(os.path.join(TEX, "skins", row["resName"] + ".png"), COAT_W, COAT_H,
                  skin_pixels(row["resName"], 100 + seed))
    for index in sorted(eye_colours):
        write_png(os.path.join(TEX, "eyes", "eye_%d.png" % index), EYE_W, EYE_H,
                  eye_pixels(EYE_COLOURS[index]))
    # Closed eyes: a soft downward arc; the third face: a happy upward squint.
    write_png(os.path.join(TEX, "eyes", "face_1.png"), EYE_W, EYE_H,
              arc_pixels(lambda rx: -0.1 - 0.35 * rx * rx))
    write_png(os.path.join(TEX, "eyes", "face_2.png"), EYE_W, EYE_H,
              arc_pixels(lambda rx: 0.25 - 0.75 * abs(rx)))


if __name__ == "__main__":
    main()
