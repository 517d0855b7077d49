#!/usr/bin/env python3
"""Writes the playfield's low-poly models to content/Models/ as glTF 2.0 (one .gltf each, its buffer
embedded): the floor, road and wall cells, the loading dock at each of its visual stages, packaging workers,
a plain block (for solid things with no look of their own), crates and raw items, trucks (body, wheel, load box), forklifts (body and forks, apart so the forks can
lift), delivery stations, train engine and wagon, the drop-zone highlight, the coin, the boosters'
mascot, parking assistant and money bag, the glowing ring under an offer, and the scenery that makes the
floor a warehouse (a revealed dock's slab, shelving racks, pallet stacks, barrels, plants, trees, the site
office, fence panels and floor paint).

Every model is one mesh of flat-shaded boxes, wedges and prisms. A vertex colour's alpha says whether the
part takes the colour the game gives the object (0: tinted, the product's or the stage's colour times the
vertex's grey) or keeps its own (1). Units are the grid's: one cell is 1 x 1, y is up, the object's
forward is +z, its origin on the ground at its centre.
Run it again after a change; the models are committed, so the build does not need it."""
import base64
import json
import math
import pathlib
import struct

ROOT = pathlib.Path(__file__).resolve().parent.parent
OUT = ROOT / "content" / "Models"

TINT = None  # a part that takes the object's colour


def rgba(color):
    if color is TINT:
        return (1.0, 1.0, 1.0, 0.0)
    if len(color) == 4:  # a grey that is tinted: (shade, shade, shade, 0)
        return color
    return (color[0], color[1], color[2], 1.0)


class Mesh:
    def __init__(self):
        self.positions, self.normals, self.colors, self.indices = [], [], [], []

    def face(self, corners, color):
        """A flat convex polygon, corners counter-clockwise seen from outside."""
        a, b, c = corners[0], corners[1], corners[2]
        u = [b[i] - a[i] for i in range(3)]
        v = [c[i] - a[i] for i in range(3)]
        n = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
        length = math.sqrt(sum(x * x for x in n)) or 1.0
        n = [x / length for x in n]
        base = len(self.positions)
        for p in corners:
            self.positions.append(tuple(p))
            self.normals.append(tuple(n))
            self.colors.append(rgba(color))
        for i in range(1, len(corners) - 1):
            self.indices += [base, base + i, base + i + 1]

    def box(self, lo, hi, color, top=None, skip_bottom=True):
        x0, y0, z0 = lo
        x1, y1, z1 = hi
        top = color if top is None else top
        self.face([(x0, y1, z0), (x0, y1, z1), (x1, y1, z1), (x1, y1, z0)], top)
        if not skip_bottom:
            self.face([(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)], color)
        self.face([(x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)], color)  # +z
        self.face([(x1, y0, z0), (x0, y0, z0), (x0, y1, z0), (x1, y1, z0)], color)  # -z
        self.face([(x1, y0, z1), (x1, y0, z0), (x1, y1, z0), (x1, y1, z1)], color)  # +x
        self.face([(x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0)], color)  # -x

    def cylinder_x(self, center, radius, width, color, sides=10, hub=None):
        """A wheel: a prism around the x axis."""
        cx, cy, cz = center
        ring = [(cy + radius * math.cos(2 * math.pi * i / sides), cz + radius * math.sin(2 * math.pi * i / sides))
                for i in range(sides)]
        xl, xr = cx - width / 2, cx + width / 2
        for i in range(sides):
            (y0, z0), (y1, z1) = ring[i], ring[(i + 1) % sides]
            self.face([(xl, y0, z0), (xl, y1, z1), (xr, y1, z1), (xr, y0, z0)], color)
        hub = color if hub is None else hub
        self.face([(xr, y, z) for y, z in ring], hub)
        self.face([(xl, y, z) for y, z in reversed(ring)], hub)

    def cylinder_y(self, center, radius, height, color, sides=10, top=None):
        cx, cy, cz = center
        ring = [(cx + radius * math.cos(2 * math.pi * i / sides), cz - radius * math.sin(2 * math.pi * i / sides))
                for i in range(sides)]
        for i in range(sides):
            (x0, z0), (x1, z1) = ring[i], ring[(i + 1) % sides]
            self.face([(x0, cy, z0), (x1, cy, z1), (x1, cy + height, z1), (x0, cy + height, z0)], color)
        self.face([(x, cy + height, z) for x, z in reversed(ring)], color if top is None else top)

    def wedge_roof(self, lo, hi, ridge, color):
        """A gable roof along z from the eaves at lo.y up to the ridge height."""
        x0, y0, z0 = lo
        x1, _, z1 = hi
        xm = (x0 + x1) / 2
        self.face([(x0, y0, z0), (x0, y0, z1), (xm, ridge, z1), (xm, ridge, z0)], color)
        self.face([(x1, y0, z1), (x1, y0, z0), (xm, ridge, z0), (xm, ridge, z1)], color)
        self.face([(x0, y0, z1), (x1, y0, z1), (xm, ridge, z1)], color)
        self.face([(x1, y0, z0), (x0, y0, z0), (xm, ridge, z0)], color)


def write(name, mesh):
    positions = b"".join(struct.pack("<3f", *p) for p in mesh.positions)
    normals = b"".join(struct.pack("<3f", *n) for n in mesh.normals)
    colors = b"".join(struct.pack("<4f", *c) for c in mesh.colors)
    indices = b"".join(struct.pack("<H", i) for i in mesh.indices)
    indices += b"\0" * (-len(indices) % 4)
    blob = positions + normals + colors + indices
    views, offset = [], 0
    for part, target in ((positions, 34962), (normals, 34962), (colors, 34962), (indices, 34963)):
        views.append({"buffer": 0, "byteOffset": offset, "byteLength": len(part), "target": target})
        offset += len(part)
    lo = [min(p[i] for p in mesh.positions) for i in range(3)]
    hi = [max(p[i] for p in mesh.positions) for i in range(3)]
    count = len(mesh.positions)
    doc = {
        "asset": {"version": "2.0", "generator": "crateworks make-models.py"},
        "scene": 0,
        "scenes": [{"nodes": [0]}],
        "nodes": [{"mesh": 0, "name": name}],
        "meshes": [{"name": name, "primitives": [{
            "attributes": {"POSITION": 0, "NORMAL": 1, "COLOR_0": 2}, "indices": 3, "mode": 4}]}],
        "accessors": [
            {"bufferView": 0, "componentType": 5126, "count": count, "type": "VEC3",
             "min": [round(v, 5) for v in lo], "max": [round(v, 5) for v in hi]},
            {"bufferView": 1, "componentType": 5126, "count": count, "type": "VEC3"},
            {"bufferView": 2, "componentType": 5126, "count": count, "type": "VEC4"},
            {"bufferView": 3, "componentType": 5123, "count": len(mesh.indices), "type": "SCALAR"},
        ],
        "bufferViews": views,
        "buffers": [{"byteLength": len(blob),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(blob).decode()}],
    }
    OUT.mkdir(parents=True, exist_ok=True)
    (OUT / f"{name}.gltf").write_text(json.dumps(doc, separators=(",", ":")) + "\n")


CONCRETE = (0.80, 0.78, 0.72)
CONCRETE_DARK = (0.70, 0.68, 0.62)
ASPHALT = (0.30, 0.31, 0.33)
PAINT = (0.96, 0.86, 0.30)
WHITE = (0.95, 0.95, 0.93)
STEEL = (0.55, 0.58, 0.62)
DARK = (0.16, 0.17, 0.19)
RUBBER = (0.12, 0.12, 0.13)
WOOD = (0.72, 0.53, 0.32)
SKIN = (0.96, 0.78, 0.62)
GLASS = (0.55, 0.75, 0.90)
BLUE = (0.22, 0.46, 0.82)
GREEN = (0.24, 0.62, 0.36)
RED = (0.82, 0.24, 0.22)
GOLD = (0.98, 0.78, 0.20)
SLATE = (0.25, 0.28, 0.34)  # the window's truck body colour
DECK = 0.08  # the dock platform's height


def flat(m, x0, z0, x1, z1, y, color):
    """A face looking up: cells meet edge to edge without sides that could show between them."""
    m.face([(x0, y, z0), (x0, y, z1), (x1, y, z1), (x1, y, z0)], color)


def floor():
    m = Mesh()
    flat(m, -0.5, -0.5, 0.5, 0.5, 0.0, CONCRETE)
    # A seam along two edges reads as tiles.
    flat(m, -0.5, -0.5, 0.5, -0.47, 0.002, CONCRETE_DARK)
    flat(m, -0.5, -0.47, -0.47, 0.5, 0.002, CONCRETE_DARK)
    return m


def floor_marked():
    """A floor tile with a painted safety line across it: the walkway in front of the docks."""
    m = floor()
    flat(m, -0.5, -0.08, 0.5, 0.08, 0.003, PAINT)
    return m


def road():
    m = Mesh()
    flat(m, -0.5, -0.5, 0.5, 0.5, 0.0, ASPHALT)
    flat(m, -0.04, -0.3, 0.04, 0.3, 0.003, WHITE)  # a dash of the lane line
    return m


def road_edge():
    m = road()
    flat(m, -0.5, -0.5, -0.42, 0.5, 0.003, PAINT)
    return m


def wall():
    m = Mesh()
    m.box((-0.5, 0.0, -0.5), (0.5, 0.9, 0.5), (0.42, 0.44, 0.48), top=(0.58, 0.60, 0.64))
    m.box((-0.52, 0.9, -0.52), (0.52, 1.0, 0.52), (0.50, 0.52, 0.56), top=(0.66, 0.68, 0.72))
    return m


def block():
    """A unit box around its centre, the size of a collider once scaled."""
    m = Mesh()
    m.box((-0.5, -0.5, -0.5), (0.5, 0.5, 0.5), (0.8, 0.8, 0.8, 0), top=(1.0, 1.0, 1.0, 0), skip_bottom=False)
    return m


def dock(stage):
    """A 2 x 2 dock around its origin, its loading edge at +z where the truck parks; the crates stack at
    the back (-z), the workers stand at their tables in front. Each stage adds something: posts and a
    canopy, then a roof with lamps, then gold trim and a beacon."""
    m = Mesh()
    # Low, so the workers and crates the game stands on the ground stand on it.
    m.box((-0.95, 0.0, -0.95), (0.95, DECK, 0.95), (0.45, 0.47, 0.52, 0), top=(0.85, 0.87, 0.92, 0))
    m.box((-0.95, DECK, 0.82), (0.95, DECK + 0.02, 0.95), PAINT)  # the loading edge
    for x in (-0.95, 0.87):  # rails along the sides
        m.box((x, DECK, -0.95), (x + 0.08, DECK + 0.3, 0.2), (0.55, 0.57, 0.62, 0))
    for x in (-0.55, 0.0, 0.55):  # a table per worker, behind where they stand
        m.box((x - 0.2, DECK, -0.1), (x + 0.2, DECK + 0.25, 0.2), WOOD)
    if stage >= 1:
        # A striped awning over the back half: the workers in front stay in sight.
        for x in (-0.88, 0.88):
            for z in (-0.85, 0.1):
                m.box((x - 0.05, DECK, z - 0.05), (x + 0.05, 1.35, z + 0.05), STEEL)
        for i in range(8):
            x0 = -1.0 + i * 0.25
            m.box((x0, 1.35, -1.0), (x0 + 0.25, 1.42, 0.25), TINT if i % 2 == 0 else WHITE)
    if stage >= 2:
        m.wedge_roof((-1.0, 1.42, -1.0), (1.0, 1.42, 0.25), 1.75, (0.70, 0.30, 0.26))
        for x in (-0.7, 0.7):
            m.box((x - 0.08, 1.15, 0.2), (x + 0.08, 1.25, 0.28), GOLD)
    if stage >= 3:
        m.box((-1.0, DECK + 0.02, 0.94), (1.0, DECK + 0.06, 1.0), GOLD)
        m.box((-0.12, 1.75, -0.5), (0.12, 1.95, -0.26), GOLD)
    return m


def dock_for_sale():
    m = Mesh()
    m.box((-0.95, 0.0, -0.95), (0.95, 0.08, 0.95), (0.45, 0.47, 0.52), top=(0.62, 0.64, 0.68))
    for x, z in ((-0.8, -0.8), (0.8, -0.8), (-0.8, 0.8), (0.8, 0.8)):  # cones at the corners
        m.box((x - 0.1, 0.08, z - 0.1), (x + 0.1, 0.12, z + 0.1), (0.95, 0.5, 0.15))
        m.box((x - 0.05, 0.12, z - 0.05), (x + 0.05, 0.35, z + 0.05), (0.95, 0.5, 0.15))
    m.box((-0.05, 0.08, 0.0), (0.05, 0.9, 0.08), STEEL)  # a sign post with a board
    m.box((-0.4, 0.6, -0.02), (0.4, 1.0, 0.0), GOLD)
    return m


def worker():
    m = Mesh()
    for x in (-0.07, 0.07):
        m.box((x - 0.05, 0.0, -0.05), (x + 0.05, 0.3, 0.05), (0.22, 0.28, 0.45))
    m.box((-0.14, 0.3, -0.08), (0.14, 0.62, 0.08), TINT)  # the vest in the dock's colour
    for x in (-0.18, 0.18):
        m.box((x - 0.04, 0.34, -0.04), (x + 0.04, 0.6, 0.04), TINT)
    m.box((-0.09, 0.62, -0.09), (0.09, 0.8, 0.09), SKIN)
    m.box((-0.11, 0.78, -0.11), (0.11, 0.86, 0.13), GOLD)  # the hard hat
    return m


def crate():
    m = Mesh()
    m.box((-0.5, 0.0, -0.5), (0.5, 1.0, 0.5), (0.85, 0.85, 0.85, 0), top=(1.0, 1.0, 1.0, 0))
    for y in (0.0, 0.9):  # slats
        m.box((-0.52, y, -0.52), (0.52, y + 0.1, 0.52), (0.62, 0.62, 0.62, 0), top=(0.75, 0.75, 0.75, 0))
    m.box((-0.2, 0.35, 0.5), (0.2, 0.65, 0.52), WHITE)  # the label
    return m


def raw_item():
    m = Mesh()
    m.cylinder_y((0.0, 0.0, 0.0), 0.45, 0.9, (0.9, 0.9, 0.9, 0), sides=8, top=(1.0, 1.0, 1.0, 0))
    m.box((-0.47, 0.4, -0.47), (0.47, 0.5, 0.47), (0.7, 0.7, 0.7, 0))
    return m


def truck_body():
    """Without wheels (they turn apart): the chassis, the cab in front (+z) and an open load bed."""
    m = Mesh()
    m.box((-0.5, 0.25, -1.0), (0.5, 0.4, 1.05), DARK)
    m.box((-0.5, 0.4, 0.45), (0.5, 1.15, 1.05), TINT, top=(1.1, 1.1, 1.1, 0))  # the cab, product colour
    m.box((-0.42, 0.75, 1.05), (0.42, 1.05, 1.07), GLASS)
    for x in (-0.5, 0.48):
        m.box((x, 0.75, 0.55), (x + 0.02, 1.05, 0.9), GLASS)
    m.box((-0.5, 0.4, -1.0), (0.5, 0.45, 0.4), SLATE)  # the bed's floor and walls
    m.box((-0.5, 0.45, -1.0), (-0.44, 0.85, 0.4), SLATE)
    m.box((0.44, 0.45, -1.0), (0.5, 0.85, 0.4), SLATE)
    m.box((-0.44, 0.45, -1.0), (0.44, 0.85, -0.94), SLATE)
    m.box((-0.44, 0.45, 0.34), (0.44, 0.85, 0.4), SLATE)
    m.box((-0.5, 0.25, 1.05), (0.5, 0.4, 1.12), STEEL)  # the bumper
    return m


def truck_load():
    """The bed's load as one block under the rim, scaled by how full the truck is."""
    m = Mesh()
    m.box((-0.42, 0.0, -0.45), (0.42, 1.0, 0.45), (0.8, 0.8, 0.8, 0), top=(1.0, 1.0, 1.0, 0))
    return m


def wheel():
    m = Mesh()
    m.cylinder_x((0.0, 0.0, 0.0), 0.22, 0.14, RUBBER, sides=10, hub=STEEL)
    m.box((0.071, -0.04, -0.16), (0.075, 0.04, 0.16), WHITE)  # a spoke mark shows it turning
    return m


def forklift_body():
    m = Mesh()
    m.box((-0.3, 0.1, -0.45), (0.3, 0.45, 0.3), GOLD)
    m.box((-0.3, 0.45, -0.45), (0.3, 0.6, -0.2), DARK)  # counterweight
    m.box((-0.05, 0.45, -0.15), (0.2, 0.62, 0.1), DARK)  # the seat
    for x in (-0.28, 0.24):
        m.box((x, 0.45, -0.2), (x + 0.04, 1.0, -0.16), DARK)
        m.box((x, 0.45, 0.22), (x + 0.04, 1.0, 0.26), DARK)
    m.box((-0.3, 1.0, -0.22), (0.3, 1.04, 0.28), DARK)  # the guard
    for x in (-0.2, 0.2):
        m.box((x - 0.02, 0.45, 0.3), (x + 0.02, 1.2, 0.34), STEEL)  # the mast
    for x in (-0.32, 0.32):
        for z in (-0.3, 0.2):
            m.cylinder_x((x, 0.12, z), 0.12, 0.08, RUBBER, sides=8, hub=STEEL)
    return m


def forks():
    """The carriage and two tines, at the height zero of their travel up the mast."""
    m = Mesh()
    m.box((-0.25, 0.05, 0.34), (0.25, 0.35, 0.38), DARK)
    for x in (-0.15, 0.15):
        m.box((x - 0.04, 0.05, 0.38), (x + 0.04, 0.08, 0.85), STEEL)
    return m


def delivery_station():
    m = Mesh()
    m.box((-0.95, 0.0, -0.95), (0.95, 0.3, 0.95), (0.35, 0.5, 0.38), top=(0.55, 0.72, 0.55))
    m.box((-0.95, 0.3, -0.95), (0.95, 0.32, -0.85), PAINT)
    for x in (-0.85, 0.85):
        m.box((x - 0.05, 0.3, -0.05), (x + 0.05, 1.3, 0.05), STEEL)
    m.box((-0.95, 1.3, -0.6), (0.95, 1.38, 0.6), GREEN, top=(0.4, 0.8, 0.5))
    m.box((-0.35, 1.0, -0.02), (0.35, 1.28, 0.02), WHITE)  # the station sign
    return m


def rails():
    """One unit of track along x: two steel rails on wooden sleepers."""
    m = Mesh()
    for x in (-0.33, 0.17):
        m.box((x, 0.0, -0.42), (x + 0.16, 0.03, 0.42), WOOD, top=(0.62, 0.45, 0.28))
    for z in (-0.28, 0.24):
        m.box((-0.5, 0.03, z), (0.5, 0.07, z + 0.04), STEEL, top=(0.75, 0.77, 0.8))
    return m


def train_engine():
    m = Mesh()
    m.box((-0.35, 0.1, -0.7), (0.35, 0.2, 0.7), DARK)
    m.box((-0.32, 0.2, -0.1), (0.32, 0.6, 0.7), RED, top=(0.9, 0.35, 0.3))
    m.box((-0.32, 0.2, -0.7), (0.32, 0.85, -0.1), RED, top=DARK)
    m.box((-0.26, 0.55, -0.72), (0.26, 0.78, -0.7), GLASS)
    m.cylinder_y((0.0, 0.6, 0.45), 0.08, 0.3, DARK, sides=6)
    for z in (-0.45, 0.45):
        m.cylinder_x((0.0, 0.1, z), 0.1, 0.72, RUBBER, sides=8)
    return m


def train_wagon():
    m = Mesh()
    m.box((-0.35, 0.1, -0.7), (0.35, 0.2, 0.7), DARK)
    m.box((-0.33, 0.2, -0.65), (0.33, 0.55, 0.65), WOOD, top=(0.6, 0.42, 0.25))
    for z in (-0.45, 0.45):
        m.cylinder_x((0.0, 0.1, z), 0.1, 0.72, RUBBER, sides=8)
    return m


def drop_zone():
    """A flat frame with an arrow, lit by the game's highlight colour; the renderer draws it glowing."""
    m = Mesh()
    y0, y1 = 0.01, 0.03
    shade = (1.0, 1.0, 1.0, 0)
    m.box((-0.4, 0.0, -0.4), (0.4, 0.012, 0.4), (0.9, 0.9, 0.9, 0))  # the pad inside the frame
    m.box((-0.5, y0, -0.5), (0.5, y1, -0.4), shade)
    m.box((-0.5, y0, 0.4), (0.5, y1, 0.5), shade)
    m.box((-0.5, y0, -0.4), (-0.4, y1, 0.4), shade)
    m.box((0.4, y0, -0.4), (0.5, y1, 0.4), shade)
    m.face([(-0.25, y1, -0.05), (0.0, y1, 0.25), (0.25, y1, -0.05)], shade)
    m.box((-0.08, y0, -0.3), (0.08, y1, -0.05), shade)
    return m


def coin():
    m = Mesh()
    m.cylinder_x((0.0, 0.0, 0.0), 0.3, 0.08, (0.85, 0.62, 0.1), sides=12, hub=GOLD)
    return m


def mascot():
    """A round-bodied bear in overalls (in the colour of the product it boosts), waving."""
    m = Mesh()
    m.box((-0.22, 0.0, -0.15), (0.22, 0.5, 0.15), TINT)
    m.box((-0.26, 0.5, -0.2), (0.26, 0.9, 0.2), (0.72, 0.48, 0.28))
    m.box((-0.2, 0.9, -0.18), (0.2, 1.25, 0.18), (0.72, 0.48, 0.28))
    m.box((-0.1, 0.95, 0.18), (0.1, 1.08, 0.24), (0.9, 0.75, 0.55))
    for x in (-0.16, 0.16):
        m.box((x - 0.06, 1.25, -0.04), (x + 0.06, 1.35, 0.04), (0.62, 0.4, 0.22))
        m.box((x - 0.03, 1.12, 0.18), (x + 0.03, 1.16, 0.19), DARK)
    m.box((0.26, 0.75, -0.05), (0.36, 1.2, 0.05), (0.72, 0.48, 0.28))
    m.box((-0.24, 1.25, -0.2), (0.24, 1.3, 0.24), GOLD)
    return m


def parking_assistant():
    """A small robot with a flag that waves trucks in."""
    m = Mesh()
    m.cylinder_y((0.0, 0.0, 0.0), 0.22, 0.5, WHITE, sides=10, top=STEEL)
    m.box((-0.16, 0.5, -0.14), (0.16, 0.8, 0.14), WHITE)
    m.box((-0.12, 0.62, 0.14), (0.12, 0.72, 0.15), GLASS)
    m.box((0.2, 0.4, -0.02), (0.24, 1.1, 0.02), STEEL)
    m.box((0.24, 0.85, -0.01), (0.5, 1.05, 0.01), (0.3, 0.85, 0.35))
    m.box((-0.02, 0.8, -0.02), (0.02, 0.95, 0.02), RED)
    return m


def money_bag():
    """A tied sack of money, a gold dollar plate on its front and coins at its neck."""
    m = Mesh()
    sack, tie = (0.66, 0.47, 0.24), (0.48, 0.32, 0.15)
    m.cylinder_y((0.0, 0.0, 0.0), 0.35, 0.45, sack, sides=10, top=(0.6, 0.42, 0.2))
    m.cylinder_y((0.0, 0.45, 0.0), 0.15, 0.15, tie, sides=8)
    m.box((-0.2, 0.6, -0.06), (0.2, 0.7, 0.06), sack)
    for side in (1, -1):  # the dollar plate, front and back
        m.box((-0.14, 0.1, min(0.33 * side, 0.37 * side)), (0.14, 0.38, max(0.33 * side, 0.37 * side)), GOLD)
        m.box((-0.03, 0.14, min(0.37 * side, 0.38 * side)), (0.03, 0.34, max(0.37 * side, 0.38 * side)),
              (0.7, 0.5, 0.08))
    return m


def aura():
    """A flat ring on the ground, radius 1 (0.78 inside), that glows in the colour it is given: the ring
    under an offer that calls to be tapped or dragged."""
    m = Mesh()
    sides, inner, y = 28, 0.78, 0.02
    for i in range(sides):
        a0, a1 = 2 * math.pi * i / sides, 2 * math.pi * (i + 1) / sides
        p = [(math.cos(a), -math.sin(a)) for a in (a0, a1)]
        m.face([(inner * p[0][0], y, inner * p[0][1]), (p[0][0], y, p[0][1]), (p[1][0], y, p[1][1]),
                (inner * p[1][0], y, inner * p[1][1])], TINT)
    return m


def dock_slab():
    """A dock's place before it is revealed: a plain concrete slab, 2 x 2 around its origin."""
    m = Mesh()
    m.box((-0.95, 0.0, -0.95), (0.95, 0.05, 0.95), CONCRETE_DARK, top=(0.74, 0.72, 0.67))
    return m


CARDBOARD = (0.78, 0.6, 0.38)
ORANGE = (0.95, 0.5, 0.15)
LEAF = (0.3, 0.6, 0.3)


def shelf_rack():
    """A one-cell rack of orange uprights with blue beams, cartons on its shelves: it stands in a wall cell."""
    m = Mesh()
    for x in (-0.45, 0.39):
        for z in (-0.4, 0.34):
            m.box((x, 0.0, z), (x + 0.06, 1.7, z + 0.06), ORANGE)
    for y in (0.05, 0.6, 1.15, 1.65):
        m.box((-0.45, y, -0.4), (0.45, y + 0.05, 0.4), BLUE, top=(0.3, 0.55, 0.9))
    for i, y in enumerate((0.1, 0.65, 1.2)):
        for j, x in enumerate((-0.36, 0.04)):
            h = 0.3 + 0.12 * ((i + j) % 2)
            m.box((x, y, -0.3), (x + 0.32, y + h, 0.28), CARDBOARD, top=(0.86, 0.7, 0.48))
    return m


def pallet_stack():
    """Cartons shrink-wrapped on a wooden pallet."""
    m = Mesh()
    m.box((-0.42, 0.0, -0.42), (0.42, 0.12, 0.42), WOOD, top=(0.8, 0.62, 0.4))
    for (x0, z0, y0, h) in ((-0.4, -0.4, 0.12, 0.35), (0.0, -0.4, 0.12, 0.35), (-0.4, 0.0, 0.12, 0.35),
                            (0.0, 0.0, 0.12, 0.35), (-0.4, -0.4, 0.47, 0.3), (0.0, 0.0, 0.47, 0.3)):
        m.box((x0 + 0.01, y0, z0 + 0.01), (x0 + 0.39, y0 + h, z0 + 0.39), CARDBOARD, top=(0.88, 0.72, 0.5))
    return m


def barrels():
    """Three oil drums, two blue and a red one."""
    m = Mesh()
    for (x, z, color) in ((-0.2, -0.18, BLUE), (0.2, -0.15, BLUE), (0.0, 0.2, RED)):
        m.cylinder_y((x, 0.0, z), 0.18, 0.55, color, sides=10, top=STEEL)
        m.cylinder_y((x, 0.2, z), 0.185, 0.04, DARK, sides=10)
    return m


def plant():
    """A potted shrub."""
    m = Mesh()
    m.cylinder_y((0.0, 0.0, 0.0), 0.2, 0.3, (0.62, 0.36, 0.24), sides=8, top=(0.35, 0.25, 0.18))
    m.box((-0.25, 0.3, -0.25), (0.25, 0.7, 0.25), LEAF, top=(0.4, 0.72, 0.38))
    m.box((-0.15, 0.7, -0.15), (0.15, 0.9, 0.15), LEAF, top=(0.45, 0.78, 0.42))
    return m


def tree():
    m = Mesh()
    m.box((-0.1, 0.0, -0.1), (0.1, 0.8, 0.1), (0.45, 0.3, 0.18))
    m.box((-0.55, 0.8, -0.55), (0.55, 1.5, 0.55), (0.25, 0.52, 0.27), top=(0.33, 0.62, 0.33))
    m.box((-0.35, 1.5, -0.35), (0.35, 1.9, 0.35), (0.28, 0.58, 0.3), top=(0.38, 0.7, 0.38))
    return m


def office():
    """The yard's site office: a 3 x 2 cabin with windows, a door and a flat roof."""
    m = Mesh()
    m.box((-1.5, 0.0, -1.0), (1.5, 1.3, 1.0), (0.88, 0.88, 0.84), top=(0.6, 0.62, 0.66))
    m.box((-1.6, 1.3, -1.1), (1.6, 1.4, 1.1), SLATE, top=(0.42, 0.45, 0.5))
    for x in (-1.1, -0.3, 0.7):
        m.box((x, 0.6, 1.0), (x + 0.5, 1.05, 1.02), GLASS)
    m.box((1.3 - 0.05, 0.0, 1.0), (1.3 + 0.05, 0.0 + 0.01, 1.02), DARK)
    m.box((-0.05 + 1.25, 0.0, -1.02), (0.35 + 1.05, 0.95, -1.0), BLUE)  # the door at the back
    m.box((-0.35, 1.4, -0.3), (0.35, 1.6, 0.3), STEEL)  # the air conditioner
    return m


def fence():
    """One unit of wire fence along x: a post at its start, two rails and a mesh panel."""
    m = Mesh()
    m.box((-0.5, 0.0, -0.03), (-0.44, 0.9, 0.03), STEEL)
    for y in (0.1, 0.85):
        m.box((-0.5, y, -0.02), (0.5, y + 0.04, 0.02), STEEL)
    m.box((-0.44, 0.12, -0.005), (0.5, 0.85, 0.005), (0.62, 0.66, 0.7))
    return m


def paint():
    """A unit square of floor paint, in the colour it is given; scaled into lines, bays and zones."""
    m = Mesh()
    flat(m, -0.5, -0.5, 0.5, 0.5, 0.004, TINT)
    return m


MODELS = {
    "floor": floor, "floor_marked": floor_marked, "road": road, "road_edge": road_edge, "wall": wall, "block": block,
    "dock_stage0": lambda: dock(0), "dock_stage1": lambda: dock(1), "dock_stage2": lambda: dock(2),
    "dock_stage3": lambda: dock(3), "dock_for_sale": dock_for_sale,
    "worker": worker, "crate": crate, "raw_item": raw_item,
    "truck_body": truck_body, "truck_load": truck_load, "wheel": wheel,
    "forklift_body": forklift_body, "forks": forks,
    "delivery_station": delivery_station, "rails": rails, "train_engine": train_engine, "train_wagon": train_wagon,
    "drop_zone": drop_zone, "coin": coin,
    "mascot": mascot, "parking_assistant": parking_assistant, "money_bag": money_bag, "aura": aura,
    "dock_slab": dock_slab, "shelf_rack": shelf_rack, "pallet_stack": pallet_stack, "barrels": barrels,
    "plant": plant, "tree": tree, "office": office, "fence": fence, "paint": paint,
}

if __name__ == "__main__":
    for name, build in MODELS.items():
        write(name, build())
    print(f"wrote {len(MODELS)} models to {OUT.relative_to(ROOT)}")
