#!/usr/bin/env python3
"""Paints the cat room's floors and walls: one picture per floor (type 1) and wall (type 2) row.

Each picture covers its whole surface of the room shell. The room camera looks straight at the
room, so the floor pictures carry their own perspective: boards, mats and squares run into the
distance towards the wall and shrink as they go. Walls are seen flat, with a soft shadow above
the skirting board.

Run from the repository root: python3 tools/textures/make_room_textures.py
Only the standard library is used.
"""
import csv
import math
import os

from make_cat_textures import hexc, mix, smooth, write_png

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "assets", "textures", "room")
FLOOR_W, FLOOR_H = 512, 256
WALL_W, WALL_H = 448, 320
SAMPLES = 2  # per pixel side


def hash2(x, y, seed):
    h = (x * 374761393 + y * 668265263 + seed * 144269) & 0xFFFFFFFF
    h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0


def noise(x, y, seed):
    ix, iy = math.floor(x), math.floor(y)
    fx, fy = x - ix, y - iy
    fx, fy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
    a = hash2(ix, iy, seed) + (hash2(ix + 1, iy, seed) - hash2(ix, iy, seed)) * fx
    b = hash2(ix, iy + 1, seed) + (hash2(ix + 1, iy + 1, seed) - hash2(ix, iy + 1, seed)) * fx
    return a + (b - a) * fy


def shade(c, f):
    return tuple(v * f for v in c)


def star(dx, dy, outer, inner):
    """True inside a five-pointed star with a point upwards."""
    r = math.hypot(dx, dy)
    if r > outer:
        return False
    if r < inner:
        return True
    a = (math.atan2(dx, dy) + math.pi) % (2 * math.pi / 5) / (2 * math.pi / 5)
    t = abs(a * 2 - 1)  # 1 at a tip, 0 between two tips
    return r < inner + (outer - inner) * t ** 1.6


# ---- floors: (across, depth) in floor units, depth 1 at the front ----
def floor_plain(x, d):
    base = hexc("#ead7b4")
    band = noise(x * 1.2, d * 0.6, 3)
    grain = noise(x * 40, d * 3, 4)
    return shade(base, 0.96 + band * 0.06 + grain * 0.03)


WOOD = hexc("#d9a066")


def floor_wood(x, d):
    width = 0.24
    i = math.floor(x / width)
    fx = x / width - i
    tone = 0.88 + hash2(i, 0, 11) * 0.16
    length = 1.1
    offset = hash2(i, 1, 12) * length
    j = math.floor((d + offset) / length)
    fd = (d + offset) / length - j
    tone *= 0.95 + hash2(i, j, 13) * 0.08
    grain = math.sin((x * 90 + noise(x * 8, d * 2, 14) * 6)) * 0.5 + 0.5
    c = shade(WOOD, tone * (0.95 + grain * 0.06))
    if fx < 0.05 or fx > 0.97:
        c = shade(c, 0.72)
    if fd < 0.015:
        c = shade(c, 0.8)
    return c


def floor_tatami(x, d):
    straw = hexc("#cfe09a")
    border = hexc("#6a9a4a")
    mat_w, mat_d = 0.55, 1.1
    i = math.floor(x / mat_w)
    shift = (i % 2) * mat_d / 2
    fx = x / mat_w - i
    fd = (d + shift) / mat_d - math.floor((d + shift) / mat_d)
    if fx < 0.06 or fx > 0.94:
        return shade(border, 0.95 + noise(x * 30, d * 30, 21) * 0.08)
    if fd < 0.02 or fd > 0.98:
        return shade(straw, 0.78)
    weave = math.sin(d * 260) * 0.5 + 0.5
    return shade(straw, 0.93 + weave * 0.07 + noise(x * 6, d * 6, 22) * 0.04)


def floor_checker(x, d):
    cream = hexc("#fff3d6")
    rose = hexc("#f49aae")
    size = 0.22
    odd = (math.floor(x / size) + math.floor(d / size)) % 2
    c = rose if odd else cream
    fx, fd = x / size % 1, d / size % 1
    if min(fx, 1 - fx) < 0.025 or min(fd, 1 - fd) < 0.025:
        c = mix(c, hexc("#c8a48a"), 0.5)
    return shade(c, 0.97 + noise(x * 10, d * 10, 31) * 0.05)


def floor_meadow(x, d):
    leaf = hexc("#79c26a")
    c = shade(leaf, 0.88 + noise(x * 4, d * 4, 41) * 0.16)
    blade = noise(x * 60, d * 14, 42)
    c = mix(c, hexc("#9fd88a"), smooth(0.6, 0.9, blade) * 0.5)
    cell = 0.16
    i, j = math.floor(x / cell), math.floor(d / cell)
    for a in (0, 1):
        for b in (0, 1):
            ci, cj = i + a - 1 + 1, j + b - 1 + 1
            if hash2(ci, cj, 43) > 0.55:
                continue
            cx = (ci + 0.2 + hash2(ci, cj, 44) * 0.6) * cell
            cy = (cj + 0.2 + hash2(ci, cj, 45) * 0.6) * cell
            r = math.hypot(x - cx, (d - cy) * 1.6)
            if r < 0.02:
                petal = hexc("#fffdf8") if hash2(ci, cj, 46) > 0.4 else hexc("#ffcf4d")
                return hexc("#ffcf4d") if r < 0.007 else petal
    return c


FLOORS = {"plain": floor_plain, "wood": floor_wood, "tatami": floor_tatami,
          "checker": floor_checker, "meadow": floor_meadow}


def paint_floor(pattern):
    rows = []
    k = 0.58  # how far the back lies: depth 1 / (1 - k) there
    for py in range(FLOOR_H):
        row = []
        for px in range(FLOOR_W):
            acc = [0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    u = (px + (sx + 0.5) / SAMPLES) / FLOOR_W
                    s = 1.0 - (py + (sy + 0.5) / SAMPLES) / FLOOR_H  # 0 front, 1 back
                    depth = 1.0 / (1.0 - k * s)
                    c = pattern((u - 0.5) * 2.2 * depth, depth)
                    for i in range(3):
                        acc[i] += c[i]
            n = SAMPLES * SAMPLES
            s = 1.0 - (py + 0.5) / FLOOR_H
            u = (px + 0.5) / FLOOR_W
            # Darker towards the wall and the sides, as the room's light falls off.
            f = (1.0 - 0.16 * smooth(0.55, 1.0, s)) * (1.0 - 0.08 * smooth(0.3, 0.5, abs(u - 0.5)))
            f *= 1.0 - 0.18 * smooth(0.955, 1.0, s)
            row.append(tuple(max(0, min(255, int(round(v / n * f)))) for v in acc) + (255,))
        rows.append(row)
    return rows


# ---- walls: (x, y) in world units from the lower left ----
def wall_plain(x, y):
    base = hexc("#f4e6cc")
    return shade(base, 0.97 + noise(x * 30, y * 4, 51) * 0.04 + noise(x * 3, y * 3, 52) * 0.03)


def wall_stripes(x, y):
    cream = hexc("#fff3d6")
    mint = hexc("#a8e2c6")
    period = 0.12
    f = x / period % 1
    c = mint if 0.2 < f < 0.55 else cream
    if abs(f - 0.78) < 0.015:
        c = hexc("#f2c86a")
    return shade(c, 0.97 + noise(x * 20, y * 20, 61) * 0.04)


def wall_flowers(x, y):
    base = mix(hexc("#f49aae"), (255, 255, 255), 0.6)
    c = shade(base, 0.97 + noise(x * 8, y * 8, 71) * 0.04)
    cell = 0.11
    for j in range(math.floor(y / cell) - 1, math.floor(y / cell) + 2):
        shift = (j % 2) * cell / 2
        for i in range(math.floor((x - shift) / cell) - 1, math.floor((x - shift) / cell) + 2):
            cx = i * cell + shift + cell / 2 + (hash2(i, j, 72) - 0.5) * 0.02
            cy = j * cell + cell / 2 + (hash2(i, j, 73) - 0.5) * 0.02
            dx, dy = x - cx, y - cy
            r = math.hypot(dx, dy)
            if r > 0.026:
                continue
            if r < 0.007:
                return hexc("#ffcf4d")
            turn = hash2(i, j, 74) * math.pi
            for p in range(5):
                a = turn + p * 2 * math.pi / 5
                if math.hypot(dx - 0.012 * math.cos(a), dy - 0.012 * math.sin(a)) < 0.0095:
                    return hexc("#fffdf8")
            if j % 2 == 0 and abs(dy + 0.02) < 0.003 and abs(dx) < 0.01:
                return hexc("#8fd07a")
    return c


def wall_brick(x, y):
    brick = hexc("#e0906a")
    mortar = hexc("#f6dfc4")
    bh, bw = 0.05, 0.12
    j = math.floor(y / bh)
    shift = (j % 2) * bw / 2
    i = math.floor((x + shift) / bw)
    fx = (x + shift) / bw - i
    fy = y / bh - j
    if fy < 0.12 or fx < 0.05:
        return shade(mortar, 0.97 + noise(x * 40, y * 40, 81) * 0.05)
    tone = 0.9 + hash2(i, j, 82) * 0.14
    return shade(brick, tone * (0.96 + noise(x * 30, y * 30, 83) * 0.06))


def wall_stars(x, y):
    base = hexc("#6c7ab8")
    c = mix(base, hexc("#8f9ad0"), smooth(0.0, 0.62, y) * 0.35)
    cell = 0.13
    j = math.floor(y / cell)
    shift = (j % 2) * cell / 2
    i = math.floor((x - shift) / cell)
    for dj in (-1, 0, 1):
        for di in (-1, 0, 1):
            ci, cj = i + di, j + dj
            cs = (cj % 2) * cell / 2
            cx = ci * cell + cs + cell * (0.3 + hash2(ci, cj, 91) * 0.4)
            cy = cj * cell + cell * (0.3 + hash2(ci, cj, 92) * 0.4)
            size = 0.016 + hash2(ci, cj, 93) * 0.012
            if star(x - cx, y - cy, size, size * 0.45):
                return hexc("#ffcf4d")
            if math.hypot(x - cx - 0.05, y - cy + 0.03) < 0.004:
                return hexc("#fff3d6")
    return c


WALLS = {"plain": wall_plain, "stripes": wall_stripes, "flowers": wall_flowers,
         "brick": wall_brick, "stars": wall_stars}


def paint_wall(pattern):
    width, height = 0.9, 0.62  # the wall surface of the room shell, in world units
    rows = []
    for py in range(WALL_H):
        row = []
        for px in range(WALL_W):
            acc = [0.0, 0.0, 0.0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = (px + (sx + 0.5) / SAMPLES) / WALL_W * width
                    y = (1.0 - (py + (sy + 0.5) / SAMPLES) / WALL_H) * height
                    c = pattern(x, y)
                    for i in range(3):
                        acc[i] += c[i]
            n = SAMPLES * SAMPLES
            y = (1.0 - (py + 0.5) / WALL_H) * height
            x = (px + 0.5) / WALL_W * width
            # Shadow above the skirting board and towards the corners.
            f = (1.0 - 0.2 * (1.0 - smooth(0.0, 0.06, y))) * \
                (1.0 - 0.07 * smooth(0.3, 0.45, abs(x - width / 2)))
            row.append(tuple(max(0, min(255, int(round(v / n * f)))) for v in acc) + (255,))
        rows.append(row)
    return rows


def main():
    with open(os.path.join(ROOT, "assets", "sheets", "Entity_Furniture.csv")) as f:
        rows = list(csv.DictReader(f))
    count = 0
    for r in rows:
        name, kind = r["resName"], int(r["type"])
        if kind == 1:
            pattern = FLOORS[name.rsplit("_", 1)[1]]
            write_png(os.path.join(OUT, name + ".png"), FLOOR_W, FLOOR_H, paint_floor(pattern))
        elif kind == 2:
            pattern = WALLS[name.rsplit("_", 1)[1]]
            write_png(os.path.join(OUT, name + ".png"), WALL_W, WALL_H, paint_wall(pattern))
        else:
            continue
        count += 1
    print("room: %d floors and walls" % count)


if __name__ == "__main__":
    main()
