#!/usr/bin/env python3
"""Builds content/prefabs/City.json: the city every mission scene instances.

    scripts/content/build_city.py            writes the prefab
    scripts/content/build_city.py --check    exits 1 when the checked-in prefab differs

The output is deterministic (a fixed seed per block), so the prefab can be edited here and
regenerated. The hand-placed core around the fire station (scripts/content/city_core.json) is
placed unchanged; around it the tool lays the road grid, the river with its two bridges, the two
roundabouts, the districts and the traffic loops. Fixed coordinates (metres, y up, ground top at
y = 0): roads every 80 m from -400 to 400 in x and z, 12 m wide; river between z = 250 and 310;
bridges on x = -240 and x = 160; roundabouts at (-160, -160) and (240, 80); the ten objective
lots are left as pavement only.

Everything but the traffic stands below "Static", drawn through a StaticRenderGrid. Every
block is two groups: "Look" (renderers only, merged into a few meshes by StaticMeshGroup)
and "Solids" (colliders and navigation obstacles without renderers), so a city of thousands of
parts draws as a few hundred meshes.
"""
import argparse
import json
import math
import os
import random
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT = os.path.join(ROOT, "content", "prefabs", "City.json")
CORE = os.path.join(ROOT, "scripts", "content", "city_core.json")

EXTENT = 440          # the ground spans -EXTENT .. EXTENT
LINES = [80 * k for k in range(-5, 6)]
ROAD_END = 406        # roads run to the outermost junctions and 6 m beyond
CORE_HALF = 130       # the hand-placed core
RIVER_S, RIVER_N = 250, 310
BANK_S, BANK_N = 246, 314
BRIDGES = (-240, 160)
ROUNDABOUTS = ((-160, -160), (240, 80))
ISLAND_R, RING_R = 8, 20
CORNER_CUT = 15       # block corners next to a roundabout stay free this far
LOTS = {(120, -200), (-200, -200), (-280, -40), (280, -280), (-200, 360),
        (200, 120), (-360, -200), (360, 120), (200, 360), (-40, -360)}
HOSPITAL = (-200, 120)
PARK = (200, 200)
LANE = 3.0            # traffic drives this far right of the centre line


# ------------------------------------------------------------------ materials

def mat(name, color, texture=None, tile=None, scale=None):
    m = {"name": name, "colors": {"_Color": [color[0], color[1], color[2], 1.0]}}
    if texture:
        slot = {"texture": texture}
        if scale:
            slot["scale"] = scale
        m["textures"] = {"_MainTex": slot}
    if tile:
        m["floats"] = {"_WorldTile": tile}
    return m


FACADES = [(0.66, 0.5, 0.42), (0.58, 0.64, 0.6), (0.75, 0.72, 0.66), (0.45, 0.42, 0.4), (0.7, 0.62, 0.5)]
TOWER_FACADES = [(0.55, 0.6, 0.68), (0.62, 0.6, 0.56), (0.48, 0.52, 0.58)]
M = {
    "asphalt": mat("Asphalt", (0.16, 0.16, 0.17), "Asphalt", 5.0),
    "line": mat("RoadMarking", (0.95, 0.9, 0.6), "LaneDash", 6.0),
    "crossing": mat("Crossing", (1.0, 1.0, 1.0), "Crossing", scale=[2, 1]),
    "sidewalk": mat("Sidewalk", (0.55, 0.55, 0.52), "Paving", 2.5),
    "grass": mat("Ground", (0.33, 0.42, 0.28), "Grass", 5.0),
    "roof": mat("Roof", (0.36, 0.35, 0.36), "Roof", 4.0),
    "door": mat("Door", (0.35, 0.24, 0.16), "Metal", scale=[1, 2]),
    "balcony": mat("Balcony", (0.82, 0.82, 0.8), "Concrete", 2.0),
    "rail": mat("Railing", (0.25, 0.27, 0.3), "Metal", scale=[4, 1]),
    "glass": mat("ShopGlass", (0.55, 0.65, 0.72), "Glass", 3.0),
    "concrete": mat("Concrete", (0.6, 0.6, 0.58), "Concrete", 3.0),
    "metal": mat("Warehouse", (0.55, 0.58, 0.6), "Metal", 4.0),
    "fence": mat("Fence", (0.42, 0.44, 0.46), "Metal", scale=[8, 1]),
    "water": mat("River", (0.2, 0.36, 0.5), "Glass", 8.0),
    "hospital": mat("Facade", (0.9, 0.9, 0.88), "Facade", 3.5),
    "redcross": mat("RedCross", (0.85, 0.1, 0.1)),
    "baymark": mat("BayMarking", (0.95, 0.8, 0.1)),
}
AWNINGS = [(0.75, 0.2, 0.18), (0.2, 0.45, 0.7)]
CONTAINERS = [(0.7, 0.25, 0.2), (0.2, 0.4, 0.65), (0.3, 0.55, 0.35), (0.8, 0.65, 0.2)]


def r2(v):
    """Rounds to centimetres, written as an int when whole, so the file stays small and stable."""
    v = round(float(v), 3)
    return int(v) if v == int(v) else v


def vec(*v):
    return [r2(x) for x in v]


def box(name, pos, size, material, shadows=True, rot=None):
    """A renderer-only box part."""
    r = {"type": "MeshRenderer", "primitive": "Box", "size": vec(*size), "sharedMaterial": material}
    if not shadows:
        r["castShadows"] = False
    t = {"position": vec(*pos)}
    if rot is not None:
        t["rotation"] = vec(*rot)
    return {"name": name, "transform": t, "components": [r]}


def cylinder(name, pos, size, material, shadows=False):
    r = {"type": "MeshRenderer", "primitive": "Cylinder", "size": vec(*size), "sharedMaterial": material}
    if not shadows:
        r["castShadows"] = False
    return {"name": name, "transform": {"position": vec(*pos)}, "components": [r]}


def solid(name, pos, size, rot=None, walkable=False):
    """A collider with its navigation footprint, without a renderer."""
    t = {"position": vec(*pos)}
    if rot is not None:
        t["rotation"] = vec(*rot)
    nav = {"type": "NavWalkable", "size": vec(*size)}
    if not walkable:
        nav["obstacle"] = True
    return {"name": name, "transform": t,
            "components": [{"type": "BoxCollider", "size": vec(*size)}, nav]}


def instance(prefab, name, pos, rot=None):
    t = {"position": vec(*pos)}
    if rot:
        t["rotation"] = vec(0, rot, 0)
    return {"prefab": prefab, "name": name, "transform": t}


def group(name, children, merged=False):
    g = {"name": name}
    if merged:
        g["components"] = [{"type": "StaticMeshGroup"}]
    g["children"] = children
    return g


# ------------------------------------------------------------------ roads

def at_roundabout(x, z):
    return any(abs(x - cx) < 1 and abs(z - cz) < 1 for cx, cz in ROUNDABOUTS)


def ns_spans(x):
    """z ranges a north-south road at x covers, without the core part and cut at roundabouts."""
    spans = [(-ROAD_END, ROAD_END)] if x in BRIDGES else [(-ROAD_END, BANK_S), (BANK_N, ROAD_END)]
    if abs(x) < CORE_HALF:  # the core keeps its own road between -130 and 130
        spans = [(a, b) for a, b in cut(spans, -CORE_HALF, CORE_HALF)]
    for cx, cz in ROUNDABOUTS:
        if cx == x:
            spans = cut(spans, cz - RING_R, cz + RING_R)
    return spans


def ew_spans(z):
    spans = [(-ROAD_END, ROAD_END)]
    if abs(z) < CORE_HALF:
        spans = cut(spans, -CORE_HALF, CORE_HALF)
    for cx, cz in ROUNDABOUTS:
        if cz == z:
            spans = cut(spans, cx - RING_R, cx + RING_R)
    return spans


def cut(spans, lo, hi):
    out = []
    for a, b in spans:
        if b <= lo or a >= hi:
            out.append((a, b))
            continue
        if a < lo:
            out.append((a, lo))
        if b > hi:
            out.append((hi, b))
    return out


def road_pieces():
    """Asphalt and centre lines of every road outside the core, one group per road line."""
    groups = []
    for x in LINES:
        parts = []
        for n, (a, b) in enumerate(ns_spans(x)):
            mid, length = (a + b) / 2, b - a
            parts.append(box("Road%d" % n, (x, 0.01, mid), (12, 0.02, length), M["asphalt"], False))
            parts.append(box("CentreLine%d" % n, (x, 0.025, mid), (0.2, 0.02, length), M["line"], False))
        groups.append(group("RoadX%d" % x, parts))
    for z in LINES:
        parts = []
        for n, (a, b) in enumerate(ew_spans(z)):
            mid, length = (a + b) / 2, b - a
            parts.append(box("Road%d" % n, (mid, 0.011, z), (length, 0.02, 12), M["asphalt"], False))
            parts.append(box("CentreLine%d" % n, (mid, 0.026, z), (length, 0.02, 0.2), M["line"], False))
        groups.append(group("RoadZ%d" % z, parts))
    return groups


def junction_arms(x, z):
    """Directions (dx, dz) in which roads leave the junction (x, z)."""
    arms = []
    for dz in (-1, 1):
        zz = z + dz * 10
        if any(a <= zz <= b for a, b in base_ns(x)):
            arms.append((0, dz))
    for dx in (-1, 1):
        if -ROAD_END <= x + dx * 10 <= ROAD_END:
            arms.append((dx, 0))
    return arms


def base_ns(x):
    return [(-ROAD_END, ROAD_END)] if x in BRIDGES else [(-ROAD_END, BANK_S), (BANK_N, ROAD_END)]


def crossings():
    """Zebra stripes on every arm of the junctions within 240 m outside the core (which has its own)."""
    cells = {}
    for x in LINES:
        for z in LINES:
            if abs(x) < CORE_HALF and abs(z) < CORE_HALF:
                continue
            if abs(x) > 240 or abs(z) > 240:
                continue  # the outer junctions go without
            if at_roundabout(x, z) or BANK_S < z < BANK_N:
                continue
            for dx, dz in junction_arms(x, z):
                pos = (x + dx * 8.6, 0.03, z + dz * 8.6)
                size = (11.6, 0.02, 3.2) if dx == 0 else (3.2, 0.02, 11.6)
                key = cell_of(x, z)
                cells.setdefault(key, []).append(
                    box("Crossing", pos, size, M["crossing"], False))
    return [group("Crossings_%d_%d" % k, v) for k, v in sorted(cells.items())]


def cell_of(x, z, size=160):
    return (int(math.floor((x + EXTENT) / size)), int(math.floor((z + EXTENT) / size)))


# ------------------------------------------------------------------ river, bridges, edges

def ground():
    south_depth = RIVER_S + EXTENT
    north_depth = EXTENT - RIVER_N
    grass = M["grass"]

    def piece(id_, name, zc, depth):
        return {"id": id_, "name": name, "tag": "Ground", "transform": {"position": vec(0, -0.5, zc)},
                "components": [
                    {"type": "MeshRenderer", "primitive": "Box", "size": vec(2 * EXTENT, 1, depth),
                     "sharedMaterial": grass, "castShadows": False},
                    {"type": "BoxCollider", "size": vec(2 * EXTENT, 1, depth)},
                    {"type": "NavWalkable", "size": vec(2 * EXTENT, 1, depth)}]}
    return [piece("Ground", "Ground", (RIVER_S - EXTENT) / 2, south_depth),
            piece("GroundNorth", "GroundNorth", (RIVER_N + EXTENT) / 2, north_depth)]


def river():
    width = RIVER_N - RIVER_S
    mid = (RIVER_S + RIVER_N) / 2
    look = [box("Water", (0, -1.6, mid), (2 * EXTENT, 0.1, width), M["water"], False),
            box("QuaySouth", (0, -1.5, RIVER_S + 0.5), (2 * EXTENT, 3, 1), M["concrete"], False),
            box("QuayNorth", (0, -1.5, RIVER_N - 0.5), (2 * EXTENT, 3, 1), M["concrete"], False)]
    solids = [{"name": "RiverBed", "transform": {"position": vec(0, -3.5, mid)},
               "components": [{"type": "BoxCollider", "size": vec(2 * EXTENT, 1, width)}]}]
    # Railings along both banks with gaps for the bridges; the other roads end at them.
    for side, z in (("South", RIVER_S - 1.2), ("North", RIVER_N + 1.2)):
        edges = [-EXTENT]
        for bx in BRIDGES:
            edges += [bx - 8, bx + 8]
        edges.append(EXTENT)
        for n in range(0, len(edges), 2):
            a, b = edges[n], edges[n + 1]
            c, length = (a + b) / 2, b - a
            look.append(box("Rail%s%d" % (side, n // 2), (c, 0.55, z), (length, 1.1, 0.1), M["rail"], False))
            solids.append(solid("Rail%s%d" % (side, n // 2), (c, 0.55, z), (length, 1.1, 0.3)))
    bridges = [instance("prefabs/Bridge.json", "Bridge%d" % n, (x, 0, mid)) for n, x in enumerate(BRIDGES)]
    # Trees on the banks, clear of the bridges and the road ends.
    trees = []
    for z in (BANK_S + 1, BANK_N - 1):
        for x in range(-420, 421, 40):
            if any(abs(x - l) < 12 for l in LINES):
                continue
            trees.append(instance("prefabs/Tree.json", "BankTree", (x, 0, z)))
    return group("River", [group("Look", look, merged=True), group("Solids", solids),
                           group("BankTrees", trees, merged=True)] + bridges)


def roundabouts():
    return [instance("prefabs/Roundabout.json", "Roundabout%d" % n, (x, 0, z))
            for n, (x, z) in enumerate(ROUNDABOUTS)]


def boundary():
    look, solids = [], []
    for n, (pos, size) in enumerate([((0, 0.25, -EXTENT + 1), (2 * EXTENT, 3.5, 1)),
                                     ((0, 0.25, EXTENT - 1), (2 * EXTENT, 3.5, 1)),
                                     ((-EXTENT + 1, 0.25, 0), (1, 3.5, 2 * EXTENT)),
                                     ((EXTENT - 1, 0.25, 0), (1, 3.5, 2 * EXTENT))]):
        look.append(box("Wall%d" % n, pos, size, M["concrete"], False))
        solids.append(solid("Wall%d" % n, pos, size))
    return group("Boundary", [group("Look", look, merged=True), group("Solids", solids)])


# ------------------------------------------------------------------ buildings

class Block:
    """What one block puts in its Look and Solids groups."""

    def __init__(self, x0, z0, x1, z1, seed):
        self.x0, self.z0, self.x1, self.z1 = x0, z0, x1, z1
        self.rng = random.Random(seed)
        self.look, self.solids, self.props = [], [], []
        self.count = 0
        # Two facade colours per 160 m cell: a merged cell draws one mesh per colour.
        cx, cz = cell_of((x0 + x1) / 2, (z0 + z1) / 2)
        self.facades = [FACADES[(cx * 3 + cz) % len(FACADES)], FACADES[(cx + cz * 2 + 1) % len(FACADES)]]
        self.tower = TOWER_FACADES[(cx + cz) % len(TOWER_FACADES)]
        self.awning = AWNINGS[(cx + cz) % len(AWNINGS)]

    def facade(self):
        return mat("Facade", self.facades[self.rng.randrange(2)], "Facade", 3.5)

    def name(self, base):
        self.count += 1
        return "%s%d" % (base, self.count)

    def pavement(self, rects=None, material=None):
        for (a, b, c, d) in rects or [(self.x0, self.z0, self.x1, self.z1)]:
            self.look.append(box("Sidewalk", ((a + c) / 2, 0.07, (b + d) / 2), (c - a, 0.14, d - b),
                                 material or M["sidewalk"], False))

    def building(self, cx, cz, w, d, h, facing, facade, kind="house"):
        """A building standing on the pavement; `facing` (dx, dz) is the side with its door."""
        name = self.name(kind.capitalize())
        base = 0.14
        self.look.append(box(name, (cx, base + h / 2, cz), (w, h, d), facade))
        self.look.append(box(name + "Roof", (cx, base + h + 0.01, cz), (w + 0.2, 0.02, d + 0.2), M["roof"], False))
        self.solids.append(solid(name, (cx, base + h / 2, cz), (w, h, d)))
        fx, fz = facing
        front = d / 2 if fz else w / 2
        along = w if fz else d            # width of the front face
        def on_front(offset, height, depth_out, width, size_y, material, shadows=False):
            px = cx + fx * (front + depth_out / 2) + (offset if fz else 0)
            pz = cz + fz * (front + depth_out / 2) + (0 if fz else offset)
            size = (width, size_y, depth_out) if fz else (depth_out, size_y, width)
            return box(name, (px, base + height, pz), size, material, shadows)
        door_at = self.rng.uniform(-along / 4, along / 4)
        if kind == "shop":
            self.look.append(on_front(0, 1.6, 0.3, along - 1.5, 3.0, M["glass"]))
            self.look.append(on_front(0, 3.4, 1.6, along - 1.0, 0.25, mat("Awning", self.awning, "Metal", scale=[4, 1]), True))
        else:
            self.look.append(on_front(door_at, 1.1, 0.12, 1.4, 2.2, M["door"]))
        if kind == "tower":
            self.look.append(on_front(door_at, 3.0, 2.0, 5.0, 0.3, M["concrete"], True))
            self.look.append(box(name + "Plant", (cx, base + h + 1.5, cz), (w * 0.4, 3, d * 0.4), M["concrete"]))
        floors = int(h // 3.2)
        if kind in ("flats", "tower", "shop") and floors >= 3:
            # A balcony is one box: its slab with a solid parapet.
            columns = [-along / 4, along / 4] if along > 16 else [along / 5]
            step = 2 if kind == "tower" else 1
            for f in range(1 if kind != "shop" else 2, floors, step):
                for off in columns:
                    self.look.append(on_front(off, f * 3.2 + 0.5, 1.2, 3.2, 1.0, M["balcony"], True))
        return name

    def tree(self, x, z):
        self.props.append(instance("prefabs/Tree.json", "Tree", (x, 0.14, z)))

    def lamp(self, x, z, rot):
        self.props.append(instance("prefabs/StreetLamp.json", "Lamp", (x, 0.14, z), rot))

    def parked_car(self, x, z, rot):
        self.props.append(instance("prefabs/ParkedCar.json", "ParkedCar", (x, 0.14, z), rot))

    def node(self, name):
        """The block's look (merged with its neighbours' by the cell it stands in) and its colliders."""
        return group(name, self.look + self.props), group(name, self.solids)


def facing_for(cx, cz, b):
    """The block side nearest to (cx, cz): its door faces that road."""
    sides = [(cz - b.z0, (0, -1)), (b.z1 - cz, (0, 1)), (cx - b.x0, (-1, 0)), (b.x1 - cx, (1, 0))]
    return min(sides)[1]


def near_roundabout_corner(b, x, z, margin=0):
    for cx, cz in ROUNDABOUTS:
        if abs(x - cx) < 6 + CORNER_CUT + margin and abs(z - cz) < 6 + CORNER_CUT + margin:
            return True
    return False


def pavement_rects(b):
    """The block's pavement without the corner next to a roundabout."""
    for cx, cz in ROUNDABOUTS:
        for (px, pz) in ((b.x0, b.z0), (b.x0, b.z1), (b.x1, b.z0), (b.x1, b.z1)):
            if abs(px - cx) <= 6.01 and abs(pz - cz) <= 6.01:
                sx = 1 if px == b.x0 else -1
                sz = 1 if pz == b.z0 else -1
                cut_x = px + sx * CORNER_CUT
                cut_z = pz + sz * CORNER_CUT
                # Two rectangles: the far part in z over the whole width, the near part beside the cut.
                if sz == 1:
                    far = (b.x0, cut_z, b.x1, b.z1)
                    near_z = (b.z0, cut_z)
                else:
                    far = (b.x0, b.z0, b.x1, cut_z)
                    near_z = (cut_z, b.z1)
                near = (cut_x, near_z[0], b.x1, near_z[1]) if sx == 1 else (b.x0, near_z[0], cut_x, near_z[1])
                return [far, near]
    return None


def quadrant_buildings(b, kinds, height_range, facades, footprint=(14, 24), seed_shift=0):
    """Four buildings in the block's corners, each facing its nearer road."""
    q = 34
    for n, (qx, qz) in enumerate(((0, 0), (1, 0), (0, 1), (1, 1))):
        ax, az = b.x0 + qx * q, b.z0 + qz * q
        w = b.rng.uniform(*footprint)
        d = b.rng.uniform(*footprint)
        cx = ax + (3 + w / 2 if qx == 0 else q - 3 - w / 2)
        cz = az + (3 + d / 2 if qz == 0 else q - 3 - d / 2)
        if near_roundabout_corner(b, cx, cz, margin=max(w, d) / 2):
            b.tree(ax + q / 2, az + q / 2)
            continue
        kind = kinds[b.rng.randrange(len(kinds))]
        h = b.rng.uniform(*height_range)
        facade = b.facade()
        b.building(cx, cz, w, d, h, facing_for(cx, cz, b), facade, kind)
    b.tree((b.x0 + b.x1) / 2, (b.z0 + b.z1) / 2)


def street_props(b, lamps=True):
    """A lamp and now and then a parked car along the block's edges."""
    mx, mz = (b.x0 + b.x1) / 2, (b.z0 + b.z1) / 2
    if lamps:
        b.lamp(b.x0 + 2, mz, 270)


def residential(b):
    b.pavement(pavement_rects(b))
    quadrant_buildings(b, ["house", "house", "flats"], (6.5, 19), FACADES)
    street_props(b)


def high_rise(b, shops_on=None):
    b.pavement(pavement_rects(b))
    # Two towers of 8-14 floors on a diagonal (at the back when shops line the front), and low
    # buildings in the other corners (shops on the street side).
    corners = ((0, 0), (1, 1))
    if shops_on is not None:
        back = 0 if shops_on > 0 else 1
        corners = ((0, back), (1, back))
    for n, (qx, qz) in enumerate(corners):
        w = b.rng.uniform(18, 24)
        cx = b.x0 + (4 + w / 2 if qx == 0 else 68 - 4 - w / 2)
        cz = b.z0 + (4 + w / 2 if qz == 0 else 68 - 4 - w / 2)
        floors = b.rng.randint(8, 14)
        facade = mat("Facade", b.tower, "Facade", 3.5)
        b.building(cx, cz, w, w, floors * 3.5, facing_for(cx, cz, b), facade, "tower")
    for (qx, qz) in ((1, 0), (0, 1)):
        cx = b.x0 + (12 if qx == 0 else 56)
        cz = b.z0 + (12 if qz == 0 else 56)
        if shops_on is not None:
            cz = (b.z1 - 7) if shops_on > 0 else (b.z0 + 7)
            cx = b.x0 + (16 if qx == 0 else 52)
            b.building(cx, cz, 18, 10, b.rng.uniform(7, 10), (0, shops_on), b.facade(), "shop")
        else:
            b.building(cx, cz, 14, 14, b.rng.uniform(7, 12), facing_for(cx, cz, b),
                       b.facade(), "flats")
    street_props(b)


def shopping(b, street_side):
    """Shops along the shopping street (`street_side` +1: the street is north, -1: south) and flats behind."""
    b.pavement(pavement_rects(b))
    front = b.z1 if street_side > 0 else b.z0
    x = b.x0 + 3
    while x < b.x1 - 12:
        w = b.rng.uniform(12, 16)
        if x + w > b.x1 - 3:
            break
        d = b.rng.uniform(10, 14)
        cx, cz = x + w / 2, front - street_side * (3 + d / 2)
        if not near_roundabout_corner(b, cx, cz, margin=w / 2):
            facade = b.facade()
            b.building(cx, cz, w, d, b.rng.uniform(7, 13), (0, street_side), facade, "shop")
        x += w + 1
    back = b.z0 if street_side > 0 else b.z1
    for cx in (b.x0 + 17, b.x1 - 17):
        cz = back + street_side * 12
        if near_roundabout_corner(b, cx, cz, margin=12):
            continue
        b.building(cx, cz, 22, 16, b.rng.uniform(10, 16), (0, -street_side),
                   b.facade(), "flats")
    mx = (b.x0 + b.x1) / 2
    for k in (-22, 22):
        b.tree(mx + k, front - street_side * 1.5)
    b.lamp(mx, front - street_side * 1.5, 0 if street_side > 0 else 180)


def industrial(b, lane=False):
    """Warehouses and container stacks behind a fence; with `lane` a 4 m yard lane runs in from the north road."""
    b.pavement(material=M["concrete"])
    fence_h = 2.4
    gate = (b.x0 + 30, b.x0 + 38) if not lane else (b.x0 + 32, b.x0 + 36)
    fence_runs = [((b.x0 + 1, b.z0 + 1), (b.x1 - 1, b.z0 + 1)), ((b.x0 + 1, b.z0 + 1), (b.x0 + 1, b.z1 - 1)),
                  ((b.x1 - 1, b.z0 + 1), (b.x1 - 1, b.z1 - 1)),
                  ((b.x0 + 1, b.z1 - 1), (gate[0], b.z1 - 1)), ((gate[1], b.z1 - 1), (b.x1 - 1, b.z1 - 1))]
    for (ax, az), (cx, cz) in fence_runs:
        mx, mz = (ax + cx) / 2, (az + cz) / 2
        size = (abs(cx - ax) + 0.1, fence_h, 0.1) if az == cz else (0.1, fence_h, abs(cz - az) + 0.1)
        name = b.name("Fence")
        b.look.append(box(name, (mx, 0.14 + fence_h / 2, mz), size, M["fence"], False))
        b.solids.append(solid(name, (mx, 0.14 + fence_h / 2, mz), (max(size[0], 0.3), fence_h, max(size[2], 0.3))))
    if lane:
        # The narrow lane: container walls on both sides from the gate to the yard at the back.
        for side in (gate[0] - 1.3, gate[1] + 1.3):
            for k in range(4):
                z = b.z1 - 9 - k * 12.4
                col = CONTAINERS[(k + int(side)) % len(CONTAINERS)]
                b.props.append(container(b, side, z, col, 90))
        b.look.append(box(b.name("Lane"), ((gate[0] + gate[1]) / 2, 0.15, b.z1 - 27), (4, 0.02, 50), M["asphalt"], False))
        b.building(b.x0 + 14, b.z0 + 16, 20, 24, 9, (0, -1), M["metal"], "warehouse")
        b.building(b.x1 - 14, b.z0 + 16, 20, 24, 9, (0, -1), M["metal"], "warehouse")
    else:
        b.building(b.x0 + 18, (b.z0 + b.z1) / 2, 26, 40, b.rng.uniform(8, 11), (0, 1), M["metal"], "warehouse")
        for k in range(3):
            for level in range(b.rng.randint(1, 2)):
                col = CONTAINERS[b.rng.randrange(len(CONTAINERS))]
                b.props.append(container(b, b.x1 - 14, b.z0 + 12 + k * 15, col, 0, level))


def container(b, x, z, color, rot, level=0):
    node = instance("prefabs/Container.json", "Container", (x, 0.14 + level * 2.6, z), rot)
    node["overrides"] = {"Box": {"components": {"MeshRenderer": {"sharedMaterial": mat("Container", color, "Metal", scale=[6, 1])}}}}
    b.solids.append(solid(b.name("Container"), (x, 0.14 + level * 2.6 + 1.3, z),
                          (12, 2.6, 2.44) if rot == 0 else (2.44, 2.6, 12)))
    return node


def park(b):
    b.pavement(material=M["grass"])
    # Paving paths across the park, a pond, trees and benches.
    b.look.append(box("PathX", ((b.x0 + b.x1) / 2, 0.15, (b.z0 + b.z1) / 2), (68, 0.02, 4), M["sidewalk"], False))
    b.look.append(box("PathZ", ((b.x0 + b.x1) / 2, 0.15, (b.z0 + b.z1) / 2), (4, 0.02, 68), M["sidewalk"], False))
    b.look.append(cylinder("Pond", (b.x0 + 50, 0.16, b.z0 + 50), (16, 0.04, 12), M["water"]))
    for k in range(14):
        x = b.x0 + 6 + b.rng.uniform(0, 56)
        z = b.z0 + 6 + b.rng.uniform(0, 56)
        if abs(x - (b.x0 + b.x1) / 2) < 4 or abs(z - (b.z0 + b.z1) / 2) < 4 or math.hypot(x - b.x0 - 50, z - b.z0 - 50) < 10:
            continue
        b.tree(x, z)
    for k, (dx, dz, rot) in enumerate(((-10, 3, 180), (10, 3, 180), (-10, -3, 0), (10, -3, 0))):
        b.props.append(instance("prefabs/Bench.json", "Bench", ((b.x0 + b.x1) / 2 + dx, 0.14, (b.z0 + b.z1) / 2 + dz), rot))
    street_props(b)


def hospital(b):
    """The hospital with its ambulance bay on the east side, off the road x = -160."""
    b.pavement()
    white = M["hospital"]
    b.building(b.x0 + 26, (b.z0 + b.z1) / 2, 36, 56, 18, (1, 0), white, "flats")
    # A red cross on the front and the roof.
    fx = b.x0 + 26 + 18 + 0.1
    b.look.append(box("CrossBar", (fx, 14, (b.z0 + b.z1) / 2), (0.1, 1.5, 5), M["redcross"], False))
    b.look.append(box("CrossPost", (fx, 14, (b.z0 + b.z1) / 2), (0.1, 5, 1.5), M["redcross"], False))
    b.look.append(box("RoofCross1", (b.x0 + 26, 18.2, (b.z0 + b.z1) / 2), (10, 0.05, 3), M["redcross"], False))
    b.look.append(box("RoofCross2", (b.x0 + 26, 18.2, (b.z0 + b.z1) / 2), (3, 0.05, 10), M["redcross"], False))
    # The ambulance bay: asphalt from the road edge to the entrance, markings and a canopy.
    bay_x0, bay_x1, bay_z = b.x0 + 44, b.x1, 120
    b.look.append(box("AmbulanceBay", ((bay_x0 + bay_x1) / 2, 0.15, bay_z), (bay_x1 - bay_x0, 0.02, 16), M["asphalt"], False))
    for dz in (-7.5, 7.5):
        b.look.append(box("BayLine", ((bay_x0 + bay_x1) / 2, 0.17, bay_z + dz), (bay_x1 - bay_x0, 0.02, 0.3), M["baymark"], False))
    b.look.append(box("BayCross", (bay_x0 + 6, 0.17, bay_z), (5, 0.02, 1.2), M["baymark"], False))
    b.look.append(box("BayCanopy", (bay_x0 + 5, 4.2, bay_z), (10, 0.3, 14), M["concrete"]))
    for dz in (-6.5, 6.5):
        b.look.append(box("CanopyPost", (bay_x0 + 9.5, 2.1, bay_z + dz), (0.3, 4.0, 0.3), M["concrete"]))
        b.solids.append(solid(b.name("CanopyPost"), (bay_x0 + 9.5, 2.1, bay_z + dz), (0.4, 4.0, 0.4)))
    b.tree(b.x1 - 5, b.z0 + 8)
    b.tree(b.x1 - 5, b.z1 - 8)


def rim(b, core):
    """The strip of a block beyond the core: pavement and a row of small buildings."""
    b.pavement(pavement_rects(b))
    x0, z0, x1, z1 = b.x0, b.z0, b.x1, b.z1
    for n in range(3):
        # Along x when the strip is wide in x, else along z.
        if x1 - x0 >= z1 - z0:
            w = (x1 - x0 - 8) / 3 - 2
            cx, cz = x0 + 4 + w / 2 + n * (w + 2), (z0 + z1) / 2
            size = (w, min(14, z1 - z0 - 8))
        else:
            d = (z1 - z0 - 8) / 3 - 2
            cx, cz = (x0 + x1) / 2, z0 + 4 + d / 2 + n * (d + 2)
            size = (min(14, x1 - x0 - 8), d)
        if near_roundabout_corner(b, cx, cz, margin=max(size) / 2):
            continue
        kind = "shop" if b.shop_side else "house"
        facing = (0, b.shop_side) if b.shop_side else facing_for(cx, cz, b)
        b.building(cx, cz, size[0], size[1], b.rng.uniform(6.5, 11), facing,
                   b.facade(), kind)


def blocks():
    """The districts: looks merged per 160 m cell (lamps carry their own component, so the merge
    leaves them as they are), colliders and navigation obstacles beside them."""
    looks, solids = {}, []

    def add(b, name):
        look, solid_group = b.node(name)
        looks.setdefault(cell_of((b.x0 + b.x1) / 2, (b.z0 + b.z1) / 2), []).append(look)
        if solid_group["children"]:
            solids.append(solid_group)

    for i in range(-5, 5):
        for j in range(-5, 5):
            x0, z0 = 80 * i + 6, 80 * j + 6
            x1, z1 = x0 + 68, z0 + 68
            centre = (x0 + 34, z0 + 34)
            if j == 3:
                continue  # the river and its banks
            seed = (i + 10) * 100 + (j + 10)
            name = "Block_%d_%d" % (i, j)
            if centre in LOTS:
                b = Block(x0, z0, x1, z1, seed)
                b.pavement(pavement_rects(b))
                add(b, "Lot_%d_%d" % centre)
                continue
            core = not (x1 <= -CORE_HALF or x0 >= CORE_HALF or z1 <= -CORE_HALF or z0 >= CORE_HALF)
            if core:
                # Rim strips of blocks the core covers in part.
                strips = []
                if x0 < -CORE_HALF:
                    strips.append((x0, z0, -CORE_HALF, z1))
                if x1 > CORE_HALF:
                    strips.append((CORE_HALF, z0, x1, z1))
                ix0, ix1 = max(x0, -CORE_HALF), min(x1, CORE_HALF)
                if z0 < -CORE_HALF:
                    strips.append((ix0, z0, ix1, -CORE_HALF))
                if z1 > CORE_HALF:
                    strips.append((ix0, CORE_HALF, ix1, z1))
                for k, (a, c, e, f) in enumerate(strips):
                    b = Block(a, c, e, f, seed * 10 + k)
                    b.shop_side = 0
                    if c == -CORE_HALF - 24 and f == -CORE_HALF and x1 <= 0:
                        b.shop_side = -1  # faces the shopping street z = -160
                    rim(b, True)
                    add(b, "%s_Rim%d" % (name, k))
                continue
            b = Block(x0, z0, x1, z1, seed)
            shopping_row = i <= -1 and j in (-2, -3)
            towers = i in (-5, -4) and j in (-3, -2, -1)
            if centre == HOSPITAL:
                hospital(b)
            elif centre == PARK:
                park(b)
            elif i in (3, 4) and j in (-5, -4):
                industrial(b, lane=(i, j) == (4, -4))
            elif towers:
                high_rise(b, shops_on=(1 if j == -3 else -1) if shopping_row else None)
            elif shopping_row:
                shopping(b, 1 if j == -3 else -1)
            else:
                residential(b)
            add(b, name)
    cells = [group("Cell_%d_%d" % key, looks[key], merged=True) for key in sorted(looks)]
    return [group("Looks", cells), group("Solids", solids)]


# ------------------------------------------------------------------ traffic

def right_of(d):
    return (d[1], -d[0])


def direction(a, b):
    dx, dz = b[0] - a[0], b[1] - a[1]
    n = math.hypot(dx, dz)
    return (dx / n, dz / n)


def ring_points(centre, d_in, d_out):
    """Waypoints round a roundabout, anticlockwise seen from above, from the entry lane to the exit lane."""
    cx, cz = centre
    radius = ISLAND_R + 6
    a_in = math.atan2(-d_in[1], -d_in[0]) + 0.25
    a_out = math.atan2(d_out[1], d_out[0]) - 0.25
    while a_out <= a_in + 0.3:
        a_out += 2 * math.pi
    steps = max(2, int((a_out - a_in) / 0.7) + 1)
    return [(cx + radius * math.cos(a_in + (a_out - a_in) * k / steps),
             cz + radius * math.sin(a_in + (a_out - a_in) * k / steps)) for k in range(steps + 1)]


def loop_points(corners):
    """Lane points of a loop through road junctions: turns on the right lane, rings at roundabouts."""
    pts = []
    n = len(corners)
    for k in range(n):
        prev, here, nxt = corners[k - 1], corners[k], corners[(k + 1) % n]
        d_in, d_out = direction(prev, here), direction(here, nxt)
        # Roundabouts passed straight through between two corners count as well.
        if at_roundabout(*here):
            pts += ring_points(here, d_in, d_out)
        else:
            r_in, r_out = right_of(d_in), right_of(d_out)
            if abs(d_in[0] * d_out[0] + d_in[1] * d_out[1]) > 0.99:
                pts.append((here[0] + r_in[0] * LANE, here[1] + r_in[1] * LANE))
            else:
                pts.append((here[0] + (r_in[0] + r_out[0]) * LANE, here[1] + (r_in[1] + r_out[1]) * LANE))
    return pts


TRAFFIC_LOOPS = [
    # West: along x = -400 and x = -160 (round the roundabout at (-160, -160)).
    [(-400, -400), (-400, 240), (-160, 240), (-160, -160), (-160, -400)],
    # East: along x = 240, round the roundabout at (240, 80).
    [(240, -400), (400, -400), (400, 240), (240, 240), (240, 80)],
    # North: over both bridges.
    [(-240, 240), (-240, 400), (160, 400), (160, 240)],
    # South: the z = -160 road from x = 160 westward through the roundabout.
    [(-320, -320), (160, -320), (160, -160), (-160, -160), (-320, -160)],
]


def traffic():
    children = []
    for n, corners in enumerate(TRAFFIC_LOOPS):
        pts = loop_points(corners)
        ids = ["wp%d_%d" % (n, k) for k in range(len(pts))]
        for k, (x, z) in enumerate(pts):
            children.append({"id": ids[k], "name": "Waypoint", "transform": {"position": vec(x, 0, z)},
                             "components": [{"type": "TrafficWaypoint", "next": ["#" + ids[(k + 1) % len(pts)]]}]})
        for c in range(3):
            start = (c * len(pts)) // 3
            a, b = pts[start], pts[(start + 1) % len(pts)]
            x, z = a[0] + (b[0] - a[0]) * 0.3, a[1] + (b[1] - a[1]) * 0.3
            car = instance("prefabs/TrafficCar.json", "TrafficCar%d_%d" % (n, c), (x, 0, z))
            car["overrides"] = {"": {"components": {
                "TrafficCar": {"target": "#" + ids[(start + 1) % len(pts)], "routeSeed": n * 10 + c + 1},
            }}, "Body": {"components": {
                "MeshRenderer": {"sharedMaterial": mat("CarPaint", CONTAINERS[(n + c) % 4], "Metal")}}}}
            children.append(car)
    return {"name": "Traffic", "active": False, "children": children}


# ------------------------------------------------------------------ output

def dump(node, indent=0):
    """One object per line (its fields compact), children indented below it."""
    pad = "  " * indent
    fields = {k: v for k, v in node.items() if k != "children"}
    text = json.dumps(fields, separators=(", ", ": "))
    if "children" not in node:
        return pad + text
    head = text[:-1] + (", " if fields else "") + '"children": [\n'
    inner = ",\n".join(dump(c, indent + 1) for c in node["children"])
    return pad + head + inner + "\n" + pad + "]}"


def build():
    with open(CORE) as f:
        core = json.load(f)["children"]
    # The core's roads and street furniture draw as a few merged meshes (lamps stay as they are).
    for node in core:
        if node["name"] in ("Roads", "Streets"):
            node["components"] = [{"type": "StaticMeshGroup"}]
    still = ground() + core + [
        # Thin and long: every road piece of the city merges into one mesh per look.
        group("CityRoads", road_pieces() + crossings(), merged=True),
        river(),
        group("Roundabouts", roundabouts()),
        group("Districts", blocks()),
        boundary(),
    ]
    # Everything that stands still is drawn through the grid; the traffic moves, so it is not.
    static = {"name": "Static", "components": [{"type": "StaticRenderGrid", "drawDistance": 260, "propDistance": 90}], "children": still}
    city = {"name": "City", "children": [static, traffic()]}
    return dump(city) + "\n"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the checked-in prefab instead of writing it")
    args = parser.parse_args()
    text = build()
    if args.check:
        with open(OUT) as f:
            same = f.read() == text
        print("City.json is up to date" if same else "City.json differs from what build_city.py makes")
        return 0 if same else 1
    with open(OUT, "w") as f:
        f.write(text)
    print("wrote %s (%d bytes)" % (os.path.relpath(OUT, ROOT), len(text)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
