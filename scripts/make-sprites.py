#!/usr/bin/env python3
"""Writes the game's generated sprites to content/Sprites/ as PNG: white interface icons (the widgets tint
them), the coloured ones the widgets show as they are (coin, gold key, video, money panel), one icon per
global upgrade (UpgradeIcons/, named by the levels' icon names), the level flags, and one icon per product in
the product's own colour (the colour the window gives it everywhere). Buttons and panels stay plain
rectangles: stretching an image over them costs the software renderer more than its frame budget allows.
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

    header = struct.pack(">IIBBBBB", len(pixels[0]), len(pixels), 8, 6, 0, 0, 0)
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


def paint(layers, width=SIZE, height=SIZE):
    """Shapes in their colours, later ones over earlier ones, each coverage(x, y) over the unit square."""
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            r = g = b = a = 0.0
            for coverage, color in layers:
                c = sum(coverage((px + (i + 0.5) / 4) / width, (py + (j + 0.5) / 4) / height)
                        for i in range(4) for j in range(4)) / 16.0
                if c <= 0.0:
                    continue
                # "over" compositing, kept in premultiplied form
                r, g, b = (color[0] * c + r * (1 - c), color[1] * c + g * (1 - c), color[2] * c + b * (1 - c))
                a = c + a * (1 - c)
            if a > 0.0:
                r, g, b = r / a, g / a, b / a
            row.append((int(r * 255), int(g * 255), int(b * 255), int(max(0.0, min(1.0, a)) * 255)))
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

def star(cx, cy, outer, inner, points=5):
    corners = []
    for k in range(points * 2):
        angle = -math.pi / 2 + k * math.pi / points
        r = outer if k % 2 == 0 else inner
        corners.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    return polygon(corners)


def ring(cx, cy, r, width):
    return minus(circle(cx, cy, r), circle(cx, cy, r - width))


SHAPES.update({
    # The star a dock milestone fills, and its empty frame (the widget tints both).
    "UI/Star": star(0.5, 0.53, 0.46, 0.2),
    "UI/StarEmpty": minus(star(0.5, 0.53, 0.46, 0.2), star(0.5, 0.53, 0.3, 0.12)),
    # Arrows under panels, pointing at what the panel is about (tinted in the panel's colour).
    "UI/Arrow": polygon([(0.05, 0.05), (0.95, 0.05), (0.5, 0.95)]),
    "UI/ArrowDown": polygon([(0.05, 0.05), (0.95, 0.05), (0.5, 0.95)]),
    # The tap ripple: a soft ring.
    "UI/Ripple": union(ring(0.5, 0.5, 0.48, 0.12), lambda x, y: 0.25 if math.hypot(x - 0.5, y - 0.5) < 0.36 else 0.0),
})

for name, shape in SHAPES.items():
    write_png(OUT / f"{name}.png", render(shape))

GOLD = (0.98, 0.78, 0.2)
GOLD_DARK = (0.8, 0.55, 0.1)
WHITE = (1.0, 1.0, 1.0)
# The coin's mark: a dollar sign (drawn like the price icons') at three quarters of its size.
coin_mark = union(
    lambda x, y: 1.0 if abs(math.hypot(x - 0.5, y - 0.41) - 0.09) <= 0.03 and not (0.41 < y < 0.5 and x > 0.5) else 0.0,
    lambda x, y: 1.0 if abs(math.hypot(x - 0.5, y - 0.59) - 0.09) <= 0.03 and not (0.5 < y < 0.59 and x < 0.5) else 0.0,
    thick_line(0.5, 0.24, 0.5, 0.76, 0.05))
coin = [(circle(0.5, 0.5, 0.46), GOLD_DARK), (circle(0.5, 0.5, 0.38), GOLD), (coin_mark, GOLD_DARK)]
# Shown as drawn (their widgets are white): the coin beside prices, the gold key, the video badge and the
# money panel behind the money (wide, so its corners stay round).
write_png(OUT / "UI/Coin.png", paint(coin))
write_png(OUT / "UI/CoinIcon.png", paint(coin))
key = union(minus(circle(0.3, 0.5, 0.2), circle(0.3, 0.5, 0.08)), rounded_rect(0.45, 0.45, 0.9, 0.55, 0.02),
            rounded_rect(0.75, 0.55, 0.82, 0.68, 0.01))
write_png(OUT / "UI/GoldKey.png", render(key, GOLD))
write_png(OUT / "UI/RewardedIcon.png", paint([(rounded_rect(0.06, 0.18, 0.94, 0.82, 0.12), (0.2, 0.7, 0.3)),
                                               (polygon([(0.4, 0.32), (0.7, 0.5), (0.4, 0.68)]), WHITE)]))
panel_w, panel_h = 180, 56
write_png(OUT / "UI/MoneyPanel.png",
          paint([(rounded_rect(0.0, 0.0, 1.0, 1.0, 0.08), (0.05, 0.06, 0.08)),
                 (circle(28 / panel_w, 0.5, 20 / panel_w), GOLD_DARK), (circle(28 / panel_w, 0.5, 16 / panel_w), GOLD)],
                panel_w, panel_h))


def rotated(shape, angle):
    c, s = math.cos(angle), math.sin(angle)
    return lambda x, y: shape(0.5 + (x - 0.5) * c - (y - 0.5) * s, 0.5 + (x - 0.5) * s + (y - 0.5) * c)


truck_shape = union(rounded_rect(0.1, 0.3, 0.62, 0.68, 0.03), rounded_rect(0.64, 0.42, 0.88, 0.68, 0.04),
                    circle(0.28, 0.72, 0.09), circle(0.74, 0.72, 0.09))
box_shape = minus(rounded_rect(0.22, 0.3, 0.78, 0.82, 0.04), union(thick_line(0.22, 0.3, 0.78, 0.82, 0.06),
                                                                  thick_line(0.78, 0.3, 0.22, 0.82, 0.06)))
forklift_shape = union(rounded_rect(0.3, 0.42, 0.7, 0.7, 0.04), rounded_rect(0.36, 0.22, 0.52, 0.44, 0.02),
                       rounded_rect(0.72, 0.14, 0.78, 0.76, 0.01), rounded_rect(0.72, 0.7, 0.94, 0.76, 0.01),
                       circle(0.38, 0.76, 0.08), circle(0.62, 0.76, 0.08))
clock = union(ring(0.5, 0.5, 0.36, 0.08), thick_line(0.5, 0.5, 0.5, 0.28, 0.07), thick_line(0.5, 0.5, 0.66, 0.58, 0.07))
bolt = polygon([(0.56, 0.1), (0.26, 0.56), (0.48, 0.56), (0.42, 0.9), (0.74, 0.42), (0.52, 0.42)])
def arc(cx, cy, r, width, start, end):
    """A ring's part from angle `start` to `end` (degrees, clockwise on screen from 3 o'clock)."""
    def f(x, y):
        if abs(math.hypot(x - cx, y - cy) - r) > width / 2:
            return 0.0
        angle = math.degrees(math.atan2(y - cy, x - cx)) % 360
        return 1.0 if (start <= angle <= end if start <= end else angle >= start or angle <= end) else 0.0
    return f


# An S of two arcs through the middle, and the stroke through it.
dollar = union(arc(0.5, 0.38, 0.12, 0.08, 90, 340), arc(0.5, 0.62, 0.12, 0.08, 270, 160),
               thick_line(0.5, 0.16, 0.5, 0.84, 0.07))
UPGRADE_ICONS = {
    "truck": ((0.3, 0.55, 0.95), truck_shape),
    "delivery": ((0.22, 0.62, 0.34), union(box_shape, polygon([(0.52, 0.12), (0.9, 0.12), (0.9, 0.2), (0.52, 0.2)]))),
    "forklift": ((0.95, 0.6, 0.15), forklift_shape),
    "forklift_capacity": ((0.95, 0.6, 0.15), union(rounded_rect(0.2, 0.56, 0.48, 0.84, 0.03),
                                                   rounded_rect(0.52, 0.56, 0.8, 0.84, 0.03),
                                                   rounded_rect(0.36, 0.24, 0.64, 0.52, 0.03))),
    "global_price": ((0.85, 0.3, 0.3), union(dollar, star(0.8, 0.2, 0.14, 0.06))),
    "price": ((0.85, 0.65, 0.1), dollar),
    "lane": ((0.45, 0.45, 0.5), union(rounded_rect(0.2, 0.12, 0.28, 0.88, 0.02), rounded_rect(0.72, 0.12, 0.8, 0.88, 0.02),
                                      rounded_rect(0.46, 0.14, 0.54, 0.3, 0.02), rounded_rect(0.46, 0.42, 0.54, 0.58, 0.02),
                                      rounded_rect(0.46, 0.7, 0.54, 0.86, 0.02))),
    "loading": ((0.2, 0.45, 0.8), union(minus(rounded_rect(0.14, 0.14, 0.86, 0.86, 0.05),
                                              rounded_rect(0.24, 0.3, 0.76, 0.86, 0.02)),
                                        rounded_rect(0.34, 0.5, 0.66, 0.78, 0.03))),
    "mascot": ((0.6, 0.4, 0.9), minus(circle(0.5, 0.52, 0.36), union(circle(0.38, 0.44, 0.06), circle(0.62, 0.44, 0.06),
                                                                    minus(circle(0.5, 0.58, 0.16), rounded_rect(0.3, 0.4, 0.7, 0.6, 0.0))))),
    "packing": ((0.6, 0.42, 0.25), box_shape),
    "parking": ((0.2, 0.5, 0.85), union(rounded_rect(0.34, 0.18, 0.46, 0.84, 0.02),
                                        minus(rounded_rect(0.34, 0.18, 0.72, 0.58, 0.2), rounded_rect(0.46, 0.3, 0.6, 0.46, 0.08)))),
    "speed": ((0.95, 0.75, 0.15), bolt),
    "train": ((0.55, 0.2, 0.2), union(minus(rounded_rect(0.24, 0.12, 0.76, 0.74, 0.1), rounded_rect(0.32, 0.22, 0.68, 0.44, 0.04)),
                                      thick_line(0.34, 0.76, 0.24, 0.9, 0.07), thick_line(0.66, 0.76, 0.76, 0.9, 0.07))),
    "train_cooldown": ((0.55, 0.2, 0.2), clock),
    "unlock": ((0.35, 0.7, 0.35), union(minus(rounded_rect(0.28, 0.08, 0.72, 0.56, 0.22), rounded_rect(0.38, 0.18, 0.62, 0.56, 0.12)),
                                        rounded_rect(0.2, 0.45, 0.8, 0.9, 0.08))),
    "vip": ((0.85, 0.65, 0.1), star(0.5, 0.53, 0.42, 0.18)),
}
# Every icon the levels name must be drawn here: a missing one is an error, not a blank square.
named = set()
for level in sorted((ROOT / "content" / "Resources" / "Levels").glob("*.json")):
    def icons(node):
        if isinstance(node, dict):
            if isinstance(node.get("_iconName"), str) and node["_iconName"]:
                named.add(node["_iconName"])
            for value in node.values():
                icons(value)
        elif isinstance(node, list):
            for value in node:
                icons(value)
    icons(json.loads(level.read_text()))
missing = sorted(named - UPGRADE_ICONS.keys())
if missing:
    raise SystemExit("no icon drawn for upgrade icon name(s): " + ", ".join(missing))
for name, (color, glyph) in UPGRADE_ICONS.items():
    write_png(OUT / "UpgradeIcons" / f"{name}.png",
              paint([(rounded_rect(0.04, 0.04, 0.96, 0.96, 0.18), color), (glyph, WHITE)]))

# One flag per group of three levels: a pole and a cloth in the group's colour.
flag = union(rounded_rect(0.12, 0.08, 0.2, 0.95, 0.02), polygon([(0.2, 0.1), (0.88, 0.24), (0.2, 0.5)]))
for number, color in enumerate([(0.9, 0.3, 0.25), (0.3, 0.55, 0.95), (0.45, 0.8, 0.3), (0.95, 0.85, 0.25)], 1):
    write_png(OUT / "Flags" / f"flag{number}.png", render(flag, color))

# The splash logo the loader scene shows while the game loads: a wooden crate on a gold-rimmed badge.
WOOD, WOOD_DARK, NIGHT = (0.86, 0.62, 0.32), (0.55, 0.35, 0.16), (0.14, 0.18, 0.27)
write_png(OUT / "Splash/Logo.png",
          paint([(circle(0.5, 0.5, 0.48), GOLD), (circle(0.5, 0.5, 0.43), NIGHT),
                 (rounded_rect(0.25, 0.25, 0.75, 0.75, 0.04), WOOD_DARK), (rounded_rect(0.3, 0.3, 0.7, 0.7, 0.02), WOOD),
                 (thick_line(0.3, 0.3, 0.7, 0.7, 0.07), WOOD_DARK), (thick_line(0.7, 0.3, 0.3, 0.7, 0.07), WOOD_DARK)],
                192, 192))

crate = union(minus(rounded_rect(0.12, 0.12, 0.88, 0.88, 0.06), rounded_rect(0.2, 0.2, 0.8, 0.8, 0.03)),
              thick_line(0.2, 0.2, 0.8, 0.8, 0.1), thick_line(0.8, 0.2, 0.2, 0.8, 0.1))
for definition in sorted((ROOT / "content" / "Resources" / "ProductDefinitions").glob("*.json")):
    data = json.loads(definition.read_text())
    product_id = data["_productData"]["_productId"]
    color = PRODUCT_COLORS[fnv1a(product_id) % len(PRODUCT_COLORS)]
    shape = crate if data.get("_conversionTarget") is None and product_id.endswith("_crate") else circle(0.5, 0.5, 0.4)
    write_png(OUT / f"{data['icon']}.png", render(shape, color))
print("sprites written to", OUT)
