#!/usr/bin/env python3
"""Writes the game's generated sprites to content/Sprites/ as PNG: white interface icons (the widgets tint
them), the level flags, and one icon per product in the product's own colour (the colour the window gives it
everywhere). Buttons and panels stay plain rectangles: stretching an image over them costs the software
renderer more than its frame budget allows.
Run it again after a change; the sprites are committed, so the build does not need it."""
import json
import math
import pathlib
import struct
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "content" / "Sprites"
SIZE = 64

# The window's product palette, picked by the FNV-1a hash of the product id (frontend/sdl/palette.cpp).
PRODUCT_COLORS = [(0.90, 0.30, 0.25), (0.98, 0.62, 0.18), (0.95, 0.85, 0.25), (0.45, 0.80, 0.30),
                  (0.20, 0.75, 0.75), (0.30, 0.55, 0.95), (0.60, 0.40, 0.90), (0.92, 0.45, 0.75),
                  (0.60, 0.42, 0.25), (0.85, 0.85, 0.88)]


def fnv1a(text):
    h = 2166136261
    for byte in text.encode():
        h = ((h ^ byte) * 16777619) & 0xFFFFFFFF
    return h


def write_png(path, pixels):
    path.parent.mkdir(parents=True, exist_ok=True)
    raw = b"".join(b"\0" + bytes(v for px in row for v in px) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                     chunk(b"IEND", b""))


def render(coverage, color=(1.0, 1.0, 1.0)):
    """coverage(x, y) -> 0..1 over the unit square (y down); 4x4 samples per pixel smooth the edges."""
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            a = sum(coverage((px + (i + 0.5) / 4) / SIZE, (py + (j + 0.5) / 4) / SIZE)
                    for i in range(4) for j in range(4)) / 16.0
            row.append(tuple(int(c * 255) for c in color) + (int(max(0.0, min(1.0, a)) * 255),))
        rows.append(row)
    return rows


def rounded_rect(x0, y0, x1, y1, r):
    def f(x, y):
        cx, cy = min(max(x, x0 + r), x1 - r), min(max(y, y0 + r), y1 - r)
        return 1.0 if (x - cx) ** 2 + (y - cy) ** 2 <= r * r and x0 <= x <= x1 and y0 <= y <= y1 else 0.0
    return f


def circle(cx, cy, r):
    return lambda x, y: 1.0 if (x - cx) ** 2 + (y - cy) ** 2 <= r * r else 0.0


def union(*shapes):
    return lambda x, y: max(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: a(x, y) * (1.0 - b(x, y))


def polygon(points):
    def f(x, y):
        inside = False
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                inside = not inside
        return 1.0 if inside else 0.0
    return f


def thick_line(x0, y0, x1, y1, w):
    def f(x, y):
        dx, dy = x1 - x0, y1 - y0
        t = max(0.0, min(1.0, ((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy)))
        return 1.0 if math.hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= w / 2 else 0.0
    return f


def gear():
    teeth = [rounded_rect(0.42, 0.06, 0.58, 0.3, 0.03)]
    def rotated(shape, angle):
        c, s = math.cos(angle), math.sin(angle)
        return lambda x, y: shape(0.5 + (x - 0.5) * c - (y - 0.5) * s, 0.5 + (x - 0.5) * s + (y - 0.5) * c)
    ring = union(circle(0.5, 0.5, 0.3), *[rotated(teeth[0], k * math.pi / 4) for k in range(8)])
    return minus(ring, circle(0.5, 0.5, 0.13))


SHAPES = {
    "UI/Settings": gear(),
    "UI/Map": polygon([(0.1, 0.2), (0.37, 0.1), (0.63, 0.2), (0.9, 0.1), (0.9, 0.8), (0.63, 0.9), (0.37, 0.8),
                       (0.1, 0.9)]),
    "UI/Lock": union(minus(rounded_rect(0.28, 0.12, 0.72, 0.6, 0.22), rounded_rect(0.38, 0.22, 0.62, 0.6, 0.12)),
                     rounded_rect(0.2, 0.45, 0.8, 0.9, 0.08)),
    "UI/Check": union(thick_line(0.18, 0.52, 0.42, 0.76, 0.14), thick_line(0.42, 0.76, 0.84, 0.26, 0.14)),
    "UI/UpArrow": union(polygon([(0.5, 0.1), (0.88, 0.5), (0.64, 0.5), (0.64, 0.9), (0.36, 0.9), (0.36, 0.5),
                                 (0.12, 0.5)])),
    "UI/Gift": union(rounded_rect(0.15, 0.4, 0.85, 0.9, 0.05), rounded_rect(0.1, 0.28, 0.9, 0.42, 0.04)),
    "UI/GiftIcon": union(rounded_rect(0.15, 0.4, 0.85, 0.9, 0.05), rounded_rect(0.1, 0.28, 0.9, 0.42, 0.04)),
    "UI/SilverKey": union(minus(circle(0.3, 0.5, 0.2), circle(0.3, 0.5, 0.08)), rounded_rect(0.45, 0.45, 0.9, 0.55, 0.02),
                          rounded_rect(0.75, 0.55, 0.82, 0.68, 0.01)),
    "UI/Pin": union(circle(0.5, 0.38, 0.26), polygon([(0.3, 0.52), (0.7, 0.52), (0.5, 0.92)])),
    "UI/City": union(rounded_rect(0.1, 0.45, 0.35, 0.9, 0.02), rounded_rect(0.38, 0.15, 0.62, 0.9, 0.02),
                     rounded_rect(0.65, 0.35, 0.9, 0.9, 0.02)),
    "UI/Hand": union(rounded_rect(0.3, 0.42, 0.8, 0.9, 0.12), rounded_rect(0.3, 0.08, 0.44, 0.6, 0.07)),
}

for name, shape in SHAPES.items():
    write_png(OUT / f"{name}.png", render(shape))

# One flag per group of three levels: a pole and a cloth in the group's colour.
flag = union(rounded_rect(0.12, 0.08, 0.2, 0.95, 0.02), polygon([(0.2, 0.1), (0.88, 0.24), (0.2, 0.5)]))
for number, color in enumerate([(0.9, 0.3, 0.25), (0.3, 0.55, 0.95), (0.45, 0.8, 0.3), (0.95, 0.85, 0.25)], 1):
    write_png(OUT / "Flags" / f"flag{number}.png", render(flag, color))

crate = union(minus(rounded_rect(0.12, 0.12, 0.88, 0.88, 0.06), rounded_rect(0.2, 0.2, 0.8, 0.8, 0.03)),
              thick_line(0.2, 0.2, 0.8, 0.8, 0.1), thick_line(0.8, 0.2, 0.2, 0.8, 0.1))
for definition in sorted((ROOT / "content" / "Resources" / "ProductDefinitions").glob("*.json")):
    data = json.loads(definition.read_text())
    product_id = data["_productData"]["_productId"]
    color = PRODUCT_COLORS[fnv1a(product_id) % len(PRODUCT_COLORS)]
    shape = crate if data.get("_conversionTarget") is None and product_id.endswith("_crate") else circle(0.5, 0.5, 0.4)
    write_png(OUT / f"{data['icon']}.png", render(shape, color))
print("sprites written to", OUT)
