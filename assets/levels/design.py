#!/usr/bin/env python3
"""The level designer's workbench: composes the 27 level sources from named features.

    python3 assets/levels/design.py [OUTDIR]      writes levelNN.txt (default: beside this file)

The .txt files it writes are the sources the build compiles; this script is only a drawing
aid and the build never runs it. Each level below is a short list of features laid out by
hand: a sea floor profile, hills, caves, rock outcrops, brick ruins, corals and grass that
stand on the floor, prizes, trails and pockets of bonuses, and the fish with their routes.

Sizes the placing relies on (the game pictures): cells 25 x 25; corals 50 x 50 (two cells
wide, two tall), grass 50 x 75 (two wide, three tall) and prizes 25 x 25, all hanging right
and down from their cell, so a coral stands on the floor when its cell is two rows above
the floor's top cell and grass three rows above.
"""
import math
import os
import sys

W, H = 32, 21
CELL = 25
SOLID = set("123ABCDEF")
CRYSTALS = "wxyz"
COINS = "$oO"


class Level:
    def __init__(self, number, name, start, note):
        self.number, self.name, self.start, self.note = number, name, start, note
        self.g = [["."] * W for _ in range(H)]
        self.p = [["."] * W for _ in range(H)]
        self.b = [["."] * W for _ in range(H)]
        self.fish = []
        self.paint_used = [[False] * W for _ in range(H)]
        self.bonus_cycle = 0
        self.bonus_set = CRYSTALS

    # ---- ground ---------------------------------------------------------------------
    def set(self, c, r, ch):
        if 0 <= c < W and 0 <= r < H:
            self.g[r][c] = ch

    def solid(self, c, r):
        return 0 <= c < W and 0 <= r < H and self.g[r][c] in SOLID

    def floor(self, points, top="3", body="1", bed=None):
        """Sea floor: heights (rows of ground counted from the bottom) at control columns,
        linear in between. The top cell of each column is `top`, the rest `body`, and the
        bottom row `bed` when given."""
        pts = sorted(points)
        for c in range(W):
            for i in range(len(pts) - 1):
                (c0, h0), (c1, h1) = pts[i], pts[i + 1]
                if c0 <= c <= c1:
                    h = h0 + (h1 - h0) * (c - c0) / max(1, c1 - c0)
                    break
            else:
                h = pts[0][1] if c < pts[0][0] else pts[-1][1]
            h = int(round(h))
            for k in range(h):
                r = H - 1 - k
                ch = body
                if k == h - 1:
                    ch = top
                if bed and k == 0 and h > 1:
                    ch = bed
                self.set(c, r, ch)

    def ceiling(self, points, ch="2"):
        """Rock hanging from the top: heights in rows at control columns, linear between."""
        pts = sorted(points)
        for c in range(W):
            h = pts[0][1] if c < pts[0][0] else pts[-1][1]
            for (c0, h0), (c1, h1) in zip(pts, pts[1:]):
                if c0 <= c <= c1:
                    h = h0 + (h1 - h0) * (c - c0) / max(1, c1 - c0)
                    break
            for r in range(int(round(h))):
                self.set(c, r, ch)

    def rect(self, c0, r0, c1, r1, ch):
        for r in range(r0, r1 + 1):
            for c in range(c0, c1 + 1):
                self.set(c, r, ch)

    def blob(self, cx, cy, rx, ry, ch="2"):
        """A rounded outcrop of rock: the cells whose centres lie in the ellipse."""
        for r in range(H):
            for c in range(W):
                dx, dy = (c - cx) / (rx + 0.5), (r - cy) / (ry + 0.5)
                if dx * dx + dy * dy <= 1.0:
                    self.set(c, r, ch)

    def carve(self, c0, r0, c1, r1):
        for r in range(r0, r1 + 1):
            for c in range(c0, c1 + 1):
                self.set(c, r, ".")

    def cave(self, cx, cy, rx, ry):
        """A hollow with a vaulted roof and a flat floor (a stepped floor would trap the diver)."""
        for r in range(H):
            for c in range(W):
                dx, dy = (c - cx) / max(rx, 0.5), min(0.0, r - cy) / max(ry, 0.5)
                if dx * dx + dy * dy <= 1.0 and r <= cy + ry:
                    self.set(c, r, ".")

    def stalactite(self, c, width, length, ch="2"):
        """Hangs from the top row, narrowing by one cell every two rows."""
        for k in range(length):
            shrink = k // 2
            lo, hi = c + shrink // 2, c + width - 1 - (shrink + 1) // 2
            if lo > hi:
                break
            for cc in range(lo, hi + 1):
                self.set(cc, k, ch)

    def stalagmite(self, c, width, height, ch="2"):
        base = self.surface(c)
        for k in range(height):
            shrink = k // 2
            lo, hi = c + shrink // 2, c + width - 1 - (shrink + 1) // 2
            if lo > hi:
                break
            for cc in range(lo, hi + 1):
                self.set(cc, base - 1 - k, ch)

    def wall(self, c, r0, r1, ch="A", width=1):
        for cc in range(c, c + width):
            for r in range(r0, r1 + 1):
                self.set(cc, r, ch)

    def pillar(self, c, height, ch="B", cap="F", width=2):
        """A brick pillar standing on the floor, with a cap of another brick."""
        base = max(self.surface(cc) for cc in range(c, c + width))
        for cc in range(c, c + width):
            for r in range(base - height, self.surface(cc)):
                self.set(cc, r, ch)
            self.set(cc, base - height, cap)
        return base - height

    def lintel(self, c0, c1, r, ch="F"):
        for c in range(c0, c1 + 1):
            self.set(c, r, ch)

    def surface(self, c):
        """The row of the floor's top cell under column c (scanning up from the bottom)."""
        r = H - 1
        if not self.solid(c, r):
            return H
        while r - 1 >= 0 and self.solid(c, r - 1):
            r -= 1
        return r

    # ---- paint: corals and grass standing on the floor ---------------------------------
    def deco(self, c, ch, row=None):
        """Coral ('a', 'b': 2 x 2 cells) or grass ('c', 'd', 'e': 2 x 3 cells) standing on
        the floor at column c, or on the solid top at `row` (the cell row it rests on)."""
        tall = 2 if ch in "ab" else 3
        if row is None:
            # The nearest flat two columns of floor.
            for shift in (0, 1, -1, 2, -2, 3, -3):
                cc = c + shift
                if 0 <= cc < W - 1 and self.surface(cc) == self.surface(cc + 1) and self._free(cc, self.surface(cc), tall):
                    c = cc
                    break
            else:
                raise SystemExit(f"level {self.number}: deco '{ch}' at column {c} has no flat floor")
        top = row if row is not None else self.surface(c)
        if not (self.solid(c, top) and self.solid(c + 1, top)):
            raise SystemExit(f"level {self.number}: deco '{ch}' at column {c} row {top} stands on water")
        r0 = top - tall
        for r in range(r0, top):
            for cc in (c, c + 1):
                if self.solid(cc, r) or self.paint_used[r][cc]:
                    raise SystemExit(f"level {self.number}: deco '{ch}' at column {c} overlaps")
        for r in range(r0, top):
            for cc in (c, c + 1):
                self.paint_used[r][cc] = True
        self.p[r0][c] = ch

    def ledge(self, c, ch):
        """Coral or grass on the highest rock top of column c (a ledge or a hill)."""
        top = next(r for r in range(H) if self.solid(c, r))
        self.deco(c, ch, row=top)

    def _free(self, c, top, tall):
        return all(not self.solid(cc, r) and not self.paint_used[r][cc] for r in range(top - tall, top) for cc in (c, c + 1))

    def decos(self, placements):
        for c, ch in placements:
            self.deco(c, ch)

    def prize(self, c, ch="P", row=None):
        top = row if row is not None else self.surface(c)
        if not self.solid(c, top) or self.solid(c, top - 1):
            raise SystemExit(f"level {self.number}: prize at column {c} has no floor")
        self.g[top - 1][c] = ch

    # ---- bonuses -----------------------------------------------------------------------
    def kinds(self, chars):
        self.bonus_set = chars
        self.bonus_cycle = 0

    def at_start(self, c, r):
        """Whether the cell lies under the diver's swim box at the start point."""
        sx, sy = self.start[0] - 50, self.start[1] - 50
        return c * CELL < sx + 87 and sx + 12 < (c + 1) * CELL and r * CELL < sy + 85 and sy + 40 < (r + 1) * CELL

    def bonus(self, c, r, ch=None):
        if self.at_start(c, r):
            return  # a bonus taken in the first frame would only puzzle the player
        if self.solid(c, r) or self.g[r][c] in "PQ":
            raise SystemExit(f"level {self.number}: bonus at column {c} row {r} lies in the ground")
        if ch is None:
            ch = self.bonus_set[self.bonus_cycle % len(self.bonus_set)]
            self.bonus_cycle += 1
        self.b[r][c] = ch

    def trail(self, points, step=2, ch=None):
        """Bonuses every `step` cells along a polyline of cells."""
        cells = []
        for (c0, r0), (c1, r1) in zip(points, points[1:]):
            n = max(abs(c1 - c0), abs(r1 - r0))
            for i in range(n):
                cells.append((round(c0 + (c1 - c0) * i / n), round(r0 + (r1 - r0) * i / n)))
        cells.append(points[-1])
        for i, (c, r) in enumerate(cells):
            if i % step == 0 and self.b[r][c] == ".":
                self.bonus(c, r, ch)

    def arc(self, cx, cy, rx, ry, a0, a1, n, ch=None):
        """n bonuses on an elliptic arc from angle a0 to a1 (degrees, 0 = right, 90 = up)."""
        for i in range(n):
            a = math.radians(a0 + (a1 - a0) * i / max(1, n - 1))
            c, r = round(cx + rx * math.cos(a)), round(cy - ry * math.sin(a))
            if self.b[r][c] == ".":
                self.bonus(c, r, ch)

    def block(self, c0, r0, c1, r1, ch=None):
        for r in range(r0, r1 + 1):
            for c in range(c0, c1 + 1):
                self.bonus(c, r, ch)

    # ---- fish --------------------------------------------------------------------------
    def add_fish(self, kind, speed, route):
        """route in cells (column, row; fractions allowed): the fish starts at the first
        point and loops through the rest."""
        px = [(int(c * CELL), int(r * CELL)) for c, r in route]
        self.fish.append((kind, speed, px[0], px[1:] + [px[0]] if len(px) > 1 else []))

    # ---- output ------------------------------------------------------------------------
    def text(self):
        out = [f"# Level {self.number}: {self.note}", f"name {self.name}", f"start {self.start[0]} {self.start[1]}", ""]
        for title, grid in (("ground", self.g), ("paint", self.p), ("bonus", self.b)):
            out.append(title)
            out += ["".join(row) for row in grid]
            out.append("")
        for kind, speed, (sx, sy), pts in self.fish:
            line = f"fish {kind} {speed:g} at {sx},{sy}"
            if pts:
                line += " route " + " ".join(f"{x},{y}" for x, y in pts)
            out.append(line)
        return "\n".join(out) + "\n"


LEVELS = []


def level(fn):
    LEVELS.append(fn)
    return fn


# =========================================================================================
# Group 1: open water, a few slow fish.
# =========================================================================================
@level
def l01():
    L = Level(1, "First Dive", (110, 150), "open water, a gentle floor, one slow fish")
    L.floor([(0, 2), (6, 2), (10, 3), (14, 2), (20, 2), (25, 3), (28, 4), (31, 4)])
    L.decos([(2, "c"), (7, "a"), (16, "d"), (22, "b"), (29, "e")])
    L.prize(12, "P")
    L.kinds("wxyz")
    L.arc(10, 12, 6, 5, 160, 20, 7)
    L.trail([(18, 6), (26, 6)], step=2)
    L.trail([(20, 15), (26, 15)], step=3, ch="$")
    L.bonus(5, 16, "$")
    L.add_fish(1, 0.5, [(24, 11), (12, 11)])
    return L


@level
def l02():
    L = Level(2, "Sandy Shallows", (100, 120), "low dunes and a lone rock; coins sketch two waves")
    L.floor([(0, 3), (4, 2), (9, 2), (12, 4), (15, 4), (18, 2), (24, 2), (27, 3), (31, 2)])
    L.blob(21, 14.5, 2.2, 0.8, "2")
    L.decos([(1, "b"), (6, "c"), (13, "a"), (19, "e"), (25, "d")])
    L.prize(29, "Q")
    L.kinds("$o")
    L.arc(8, 9, 5, 3, 180, 0, 7)
    L.arc(21, 9, 5, 3, 180, 360, 7)
    L.kinds("xy")
    L.trail([(18, 18), (24, 18)], step=2)
    L.bonus(21, 12, "z")
    L.add_fish(1, 0.5, [(26, 5), (14, 5)])
    L.add_fish(2, 0.55, [(6, 14), (14, 12)])
    return L


@level
def l03():
    L = Level(3, "Coral Garden", (90, 130), "a garden of corals around a central mound")
    L.floor([(0, 2), (8, 2), (12, 5), (16, 6), (20, 5), (24, 2), (31, 2)])
    L.decos([(0, "a"), (3, "c"), (6, "b"), (14, "a"), (16, "d"), (25, "e"), (27, "a"), (29, "c")])
    L.prize(10, "P")
    L.prize(22, "Q")
    L.kinds("wz$")
    L.arc(16, 14, 7, 7, 170, 10, 9)
    L.trail([(2, 17), (8, 17)], step=2)
    L.trail([(24, 17), (30, 17)], step=2)
    L.trail([(28, 3), (28, 9)], step=2, ch="o")
    L.add_fish(2, 0.6, [(26, 4), (6, 4)])
    L.add_fish(5, 0.6, [(8, 13), (27, 11)])
    return L


# =========================================================================================
# Group 2: rock outcrops, more fish.
# =========================================================================================
@level
def l04():
    L = Level(4, "Rocky Ledge", (90, 120), "three floating ledges, bonuses above and below")
    L.floor([(0, 2), (10, 3), (18, 2), (31, 3)])
    L.rect(7, 8, 12, 9, "2")
    L.set(7, 9, ".")
    L.set(12, 9, ".")
    L.rect(17, 12, 23, 13, "2")
    L.set(17, 13, ".")
    L.set(23, 13, ".")
    L.rect(25, 5, 29, 6, "2")
    L.set(29, 6, ".")
    L.decos([(2, "d"), (14, "b"), (27, "c")])
    L.deco(9, "a", row=8)
    L.deco(19, "e", row=12)
    L.kinds("xw")
    L.trail([(7, 11), (12, 11)], step=1)
    L.trail([(17, 15), (23, 15)], step=2, ch="o")
    L.trail([(25, 3), (29, 3)], step=2, ch="$")
    L.trail([(25, 8), (30, 8)], step=1)
    L.bonus(20, 9, "z")
    L.add_fish(1, 0.7, [(3, 15), (14, 15)])
    L.add_fish(5, 0.6, [(16, 6), (22, 3), (30, 10), (21, 9)])
    L.add_fish(2, 0.7, [(30, 17), (20, 17)])
    return L


@level
def l05():
    L = Level(5, "Twin Hills", (90, 110), "two tall hills and the valley between them")
    L.floor([(0, 2), (4, 2), (7, 10), (10, 10), (13, 3), (18, 3), (21, 11), (24, 11), (27, 3), (31, 2)])
    L.blob(8.5, 9.5, 2.2, 1.2, "2")
    L.blob(22.5, 8.5, 2.2, 1.2, "2")
    L.decos([(0, "c"), (14, "a"), (16, "e"), (28, "b")])
    L.kinds("yz$")
    L.arc(8.5, 6, 3, 3, 180, 0, 5)
    L.arc(22.5, 5, 3, 3, 180, 0, 5)
    L.trail([(15, 9), (15, 16)], step=2, ch="o")
    L.trail([(2, 16), (4, 11)], step=2)
    L.trail([(28, 11), (30, 16)], step=2)
    L.add_fish(5, 0.8, [(12, 14), (19, 14), (19, 8), (12, 8)])
    L.add_fish(1, 0.7, [(26, 2), (6, 2)])
    L.add_fish(2, 0.6, [(29, 9), (29, 16)])
    return L


@level
def l06():
    L = Level(6, "Stone Arch", (90, 150), "a broken stone arch; the trail runs in under it and over it")
    L.floor([(0, 3), (8, 2), (24, 2), (31, 3)])
    L.rect(11, 9, 20, 11, "2")
    L.rect(11, 12, 13, 13, "2")
    L.set(11, 13, ".")
    L.rect(18, 12, 20, 18, "2")
    L.set(11, 9, ".")
    L.set(20, 9, ".")
    L.rect(12, 8, 19, 8, "2")
    L.set(12, 8, ".")
    L.set(19, 8, ".")
    L.decos([(1, "e"), (5, "b"), (14, "a"), (22, "d"), (27, "c")])
    L.kinds("wy")
    L.trail([(6, 17), (10, 16), (16, 14)], step=2)
    L.bonus(16, 17, "$")
    L.bonus(17, 13, "$")
    L.arc(15.5, 8, 7, 5, 170, 10, 8)
    L.trail([(24, 16), (30, 16)], step=3, ch="o")
    L.add_fish(1, 0.8, [(28, 5), (3, 5)])
    L.add_fish(5, 0.7, [(23, 10), (29, 14), (24, 16)])
    L.add_fish(2, 0.8, [(7, 15), (9, 11)])
    return L


# =========================================================================================
# Group 3: caves and hanging rock; the darting kind-3 fish arrives.
# =========================================================================================
@level
def l07():
    L = Level(7, "Hollow Hill", (90, 130), "a great hill with a cave inside, its mouth to the east")
    L.floor([(0, 2), (8, 2), (10, 10), (13, 12), (19, 12), (22, 9), (24, 3), (31, 2)])
    L.cave(15.5, 15, 4.6, 2.4)
    L.carve(19, 13, 23, 16)
    L.stalagmite(30, 2, 3)
    L.decos([(1, "d"), (5, "b"), (25, "a"), (28, "e")])
    L.deco(14, "c", row=9)
    L.kinds("yw")
    L.trail([(12, 15), (19, 15)], step=1)
    L.bonus(15, 14, "O")
    L.bonus(16, 16, "O")
    L.arc(16, 8, 7, 4, 170, 10, 8, ch="$")
    L.trail([(2, 16), (7, 14)], step=2)
    L.trail([(24, 17), (28, 17)], step=2)
    L.trail([(24, 4), (28, 4)], step=2, ch="o")
    L.add_fish(3, 0.8, [(28, 2), (4, 2)])
    L.add_fish(1, 0.7, [(3, 16), (8, 14)])
    L.add_fish(2, 0.8, [(30, 14), (25, 10)])
    return L


@level
def l08():
    L = Level(8, "Stalactite Hall", (80, 190), "stalactites overhead, stalagmites below; the trail weaves between them")
    L.floor([(0, 2), (6, 3), (12, 2), (20, 3), (26, 2), (31, 3)])
    L.stalactite(4, 4, 6)
    L.stalactite(13, 4, 8)
    L.stalactite(22, 4, 6)
    L.stalagmite(9, 3, 5)
    L.stalagmite(18, 3, 6)
    L.stalagmite(27, 3, 5)
    L.decos([(1, "e"), (14, "a"), (23, "c"), (30, "b")])
    L.kinds("zx$")
    L.trail([(3, 11), (6, 11), (9, 10), (13, 11), (16, 11), (18, 10), (22, 11), (25, 11), (27, 10), (30, 10)], step=2)
    L.trail([(10, 2), (10, 5)], step=3, ch="o")
    L.trail([(19, 2), (19, 6)], step=2, ch="o")
    L.trail([(13, 17), (15, 17)], step=1)
    L.bonus(24, 17, "O")
    L.bonus(29, 4, "w")
    L.add_fish(3, 0.9, [(14.5, 15), (14.5, 10)])
    L.add_fish(1, 0.8, [(30, 12), (23.5, 12.5)])
    L.add_fish(5, 0.7, [(7, 16), (7, 13)])
    return L


@level
def l09():
    L = Level(9, "The Grotto", (90, 140), "a roofed grotto to the east with a rock pillar inside")
    L.floor([(0, 2), (9, 2), (14, 3), (31, 4)])
    L.ceiling([(0, 0), (11, 0), (13, 5), (17, 6), (24, 6), (31, 7)])
    L.stalagmite(20, 3, 4)
    L.decos([(2, "c"), (6, "a"), (15, "e"), (26, "b"), (29, "d")])
    L.kinds("wy")
    L.arc(6, 9, 4, 5, 200, -20, 7, ch="$")
    L.trail([(13, 10), (19, 10)], step=2)
    L.trail([(18, 12), (18, 16)], step=2)
    L.trail([(24, 10), (29, 10)], step=1)
    L.trail([(24, 14), (29, 15)], step=2, ch="o")
    L.bonus(21, 11, "O")
    L.add_fish(3, 0.9, [(27, 12), (24, 12)])
    L.add_fish(3, 0.8, [(16, 16), (13, 11)])
    L.add_fish(2, 0.8, [(14, 8), (28, 8.5)])
    L.add_fish(5, 0.7, [(5, 16), (10, 14)])
    return L


# =========================================================================================
# Group 4: brick ruins; the wide kind-4 fish arrives.
# =========================================================================================
@level
def l10():
    L = Level(10, "Sunken Wall", (90, 160), "an old wall of red brick with a window; over it or through it")
    L.floor([(0, 2), (10, 3), (22, 3), (31, 2)])
    L.wall(15, 6, 17, "A", width=2)
    L.carve(15, 10, 16, 13)
    L.set(15, 6, ".")
    L.wall(16, 5, 5, "D")
    L.wall(7, 14, 17, "A")
    L.wall(8, 16, 17, "A")
    L.wall(24, 13, 17, "A")
    L.wall(25, 15, 17, "D")
    L.decos([(2, "d"), (10, "a"), (19, "e"), (27, "b")])
    L.prize(12, "Q")
    L.kinds("xz")
    L.trail([(11, 12), (20, 12)], step=1)
    L.arc(15.5, 5, 5, 3, 170, 10, 6, ch="o")
    L.trail([(3, 16), (5, 13)], step=2)
    L.trail([(26, 11), (30, 15)], step=2, ch="$")
    L.bonus(9, 15, "O")
    L.bonus(21, 16, "O")
    L.add_fish(4, 0.8, [(11, 8), (11, 16)])
    L.add_fish(1, 0.9, [(29, 3), (19, 8)])
    L.add_fish(2, 0.8, [(20, 16), (28, 9)])
    return L


@level
def l11():
    L = Level(11, "Old Temple", (70, 100), "sand-brick pillars of a fallen temple; treasure between them")
    L.floor([(0, 2), (31, 2)])
    L.rect(5, 17, 25, 18, "B")
    L.rect(6, 16, 24, 16, "B")
    L.pillar(7, 9, "B", "F")
    L.lintel(4, 9, 7, "F")
    L.pillar(14, 7, "B", "F")
    L.pillar(21, 5, "B", "F")
    L.lintel(16, 19, 15, "F")
    L.decos([(1, "c"), (26, "e"), (29, "a")])
    L.kinds("$oy")
    L.trail([(11, 9), (11, 14)], step=2)
    L.trail([(17, 10), (19, 10)], step=2)
    L.trail([(18, 12), (18, 14)], step=2)
    L.arc(14, 7, 7, 3, 170, 10, 7, ch="w")
    L.trail([(1, 12), (5, 10)], step=2)
    L.trail([(24, 14), (30, 14)], step=2)
    L.bonus(5, 8, "O")
    L.bonus(24, 9, "O")
    L.add_fish(4, 0.8, [(27, 5), (27, 12)])
    L.add_fish(4, 0.7, [(3, 17), (3, 14)])
    L.add_fish(5, 0.9, [(24, 3), (8, 3)])
    L.add_fish(3, 0.8, [(17.5, 13), (17.5, 9)])
    return L


@level
def l12():
    L = Level(12, "Fallen Tower", (90, 120), "a hollow tower of grey brick with a door below and a breach on top")
    L.floor([(0, 2), (12, 3), (31, 2)])
    L.rect(19, 4, 25, 18, "E")
    L.carve(20, 5, 24, 17)
    L.carve(19, 14, 19, 17)
    L.carve(21, 4, 23, 4)
    L.set(25, 4, ".")
    L.set(19, 4, "C")
    L.rect(5, 16, 6, 17, "C")
    L.rect(9, 17, 11, 17, "C")
    L.set(10, 16, "C")
    L.rect(28, 16, 29, 18, "E")
    L.decos([(1, "a"), (13, "d"), (16, "b"), (26, "e")])
    L.kinds("zw")
    L.trail([(22, 6), (22, 16)], step=2)
    L.trail([(21, 7), (21, 15)], step=4, ch="o")
    L.trail([(23, 9), (23, 15)], step=3, ch="$")
    L.arc(22, 4, 4, 2, 170, 10, 5, ch="o")
    L.trail([(3, 13), (16, 9)], step=2)
    L.trail([(27, 12), (30, 14)], step=1)
    L.add_fish(4, 0.9, [(15, 16), (15, 6)])
    L.add_fish(3, 0.9, [(28, 3), (28, 10)])
    L.add_fish(1, 0.9, [(3, 17), (10, 14)])
    L.add_fish(5, 0.8, [(17, 3), (11, 8)])
    return L


# =========================================================================================
# Group 5: tighter passages; the kind-6 fish arrives.
# =========================================================================================
@level
def l13():
    L = Level(13, "Narrow Pass", (70, 230), "a channel winds between a rock ceiling and the floor")
    L.floor([(0, 5), (6, 6), (10, 7), (14, 6), (18, 5), (22, 6), (26, 7), (31, 6)])
    L.ceiling([(0, 4), (6, 4), (10, 5), (14, 7), (18, 8), (22, 7), (26, 5), (31, 4)])
    L.decos([(1, "a"), (17, "c"), (29, "b")])
    L.kinds("xy$")
    L.trail([(2, 10), (6, 10), (10, 10), (14, 11), (18, 12), (22, 11), (26, 10), (30, 10)], step=2)
    L.bonus(18, 14, "O")
    L.bonus(30, 6, "O")
    L.add_fish(6, 0.9, [(13, 8), (13, 12)])
    L.add_fish(1, 1.0, [(24, 12), (19, 13), (24, 10)])
    L.add_fish(5, 0.9, [(30, 10), (27, 8)])
    L.add_fish(2, 0.8, [(10, 9), (12, 10)])
    return L


@level
def l14():
    L = Level(14, "Brick Maze", (80, 130), "walls of brick open at the bottom and the top by turns")
    L.floor([(0, 2), (31, 2)], top="1", bed="2")
    L.wall(6, 0, 13, "C", width=2)
    L.wall(13, 6, 18, "A", width=2)
    L.wall(20, 0, 13, "C", width=2)
    L.wall(26, 6, 18, "A", width=2)
    L.set(6, 13, "D")
    L.set(7, 13, "D")
    L.set(20, 13, "D")
    L.set(21, 13, "D")
    L.set(13, 6, "F")
    L.set(14, 6, "F")
    L.set(26, 6, "F")
    L.set(27, 6, "F")
    L.decos([(1, "c"), (9, "a"), (17, "e"), (23, "b"), (29, "d")])
    L.kinds("wz$")
    L.trail([(2, 9), (4, 15)], step=2)
    L.trail([(6, 17), (8, 16), (11, 11), (11, 4)], step=2)
    L.trail([(13, 3), (16, 4), (18, 10), (18, 17)], step=2)
    L.trail([(21, 17), (24, 14), (24, 4)], step=2)
    L.trail([(26, 3), (30, 5), (30, 16)], step=2)
    L.add_fish(6, 0.9, [(10.5, 4), (10.5, 16)])
    L.add_fish(4, 0.9, [(17, 16), (17, 8)])
    L.add_fish(1, 1.0, [(23, 5), (23, 15)])
    L.add_fish(5, 1.0, [(29, 8), (29, 17)])
    L.add_fish(2, 0.9, [(12, 2), (19, 2)])
    return L


@level
def l15():
    L = Level(15, "Deep Trench", (90, 110), "high shelves on either side of a trench with overhangs")
    L.floor([(0, 9), (9, 9), (10, 2), (21, 2), (22, 10), (31, 10)])
    L.rect(10, 11, 12, 12, "2")
    L.rect(19, 14, 21, 15, "2")
    L.decos([(1, "b"), (6, "e"), (14, "a"), (23, "c"), (28, "a")])
    L.kinds("xyo")
    L.trail([(3, 9), (8, 9)], step=1)
    L.trail([(13, 7), (13, 10), (13, 14), (13, 17)], step=2)
    L.trail([(18, 17), (18, 11), (20, 10)], step=2)
    L.trail([(23, 8), (30, 8)], step=2, ch="$")
    L.bonus(11, 16, "O")
    L.bonus(20, 17, "O")
    L.add_fish(6, 1.0, [(14, 9), (14, 17)])
    L.add_fish(3, 0.9, [(19, 18), (11, 18)])
    L.add_fish(4, 0.8, [(30, 3), (22, 6)])
    L.add_fish(5, 1.0, [(26, 9), (30, 9)])
    L.add_fish(2, 0.8, [(17, 4), (17, 12)])
    return L


# =========================================================================================
# Group 6: more fish, quicker, among spires, caves and a walled gate.
# =========================================================================================
@level
def l16():
    L = Level(16, "Pillar Forest", (80, 110), "rock spires rise and hang by turns across the sea")
    L.floor([(0, 2), (10, 3), (20, 2), (31, 3)])
    for c, h in ((3, 6), (9, 10), (15, 7), (21, 11), (27, 6)):
        L.stalagmite(c, 2, h)
    L.stalactite(12, 2, 6)
    L.stalactite(18, 2, 5)
    L.stalactite(24, 2, 7)
    L.decos([(0, "a"), (6, "d"), (12, "b"), (18, "e"), (24, "c"), (29, "a")])
    L.kinds("xw$")
    L.trail([(6, 16), (6, 9)], step=2)
    L.trail([(12, 16), (12, 10), (14, 8)], step=2)
    L.trail([(18, 16), (18, 9)], step=2)
    L.trail([(24, 16), (24, 11)], step=2)
    L.trail([(29, 14), (29, 8)], step=2, ch="o")
    L.arc(15, 6, 12, 3, 170, 10, 9, ch="z")
    L.add_fish(1, 1.0, [(7.5, 17), (7.5, 9)])
    L.add_fish(6, 1.0, [(13.5, 9), (13.5, 17)])
    L.add_fish(5, 1.1, [(19.5, 17), (19.5, 11)])
    L.add_fish(4, 0.9, [(25.5, 9), (25.5, 17)])
    L.add_fish(2, 1.1, [(30.5, 2), (30.5, 9)])
    return L


@level
def l17():
    L = Level(17, "Twin Caves", (80, 110), "two hills, each hollow: one opens to the side, one from above")
    L.floor([(0, 2), (1, 2), (3, 11), (11, 11), (13, 2), (16, 2), (18, 12), (28, 12), (30, 2), (31, 2)])
    L.cave(7, 15, 3.6, 2.3)
    L.carve(10, 14, 13, 17)
    L.cave(23.5, 15.5, 4.2, 2.6)
    L.carve(22, 8, 25, 13)
    L.blob(7, 11, 1.8, 0.8, "2")
    L.decos([(4, "b"), (14, "c"), (19, "a"), (27, "e")])
    L.kinds("yz")
    L.trail([(4, 15), (12, 15)], step=1)
    L.trail([(20, 17), (27, 17)], step=1)
    L.trail([(23, 8), (23, 14)], step=3, ch="O")
    L.trail([(14, 6), (14, 17)], step=2, ch="$")
    L.arc(7, 7, 4, 2, 170, 10, 5, ch="o")
    L.arc(28, 7, 3, 3, 150, 30, 4, ch="o")
    L.add_fish(3, 1.0, [(15, 4), (15, 16)])
    L.add_fish(6, 1.0, [(29, 3), (19, 3)])
    L.add_fish(1, 1.1, [(12, 8), (9, 8)])
    L.add_fish(5, 1.0, [(30, 9), (30, 16)])
    L.add_fish(2, 1.0, [(18, 6), (26, 6)])
    return L


@level
def l18():
    L = Level(18, "Sunken Gate", (80, 130), "a fortress wall with a gate through it and a watch tower on top")
    L.floor([(0, 2), (31, 2)], top="1", bed="2")
    L.wall(14, 5, 18, "E", width=4)
    L.carve(14, 13, 17, 16)
    L.wall(14, 4, 4, "F")
    L.wall(17, 4, 4, "F")
    L.wall(24, 10, 18, "C", width=2)
    L.carve(24, 13, 25, 15)
    L.wall(24, 9, 9, "D", width=2)
    L.rect(5, 16, 7, 18, "A")
    L.set(7, 16, ".")
    L.rect(9, 17, 10, 18, "A")
    L.decos([(1, "e"), (11, "a"), (19, "c"), (21, "b"), (27, "d")])
    L.kinds("wx$")
    L.trail([(3, 12), (12, 14)], step=2)
    L.trail([(14, 14), (17, 14)], step=1, ch="O")
    L.trail([(19, 17), (22, 11)], step=2)
    L.trail([(14, 2), (18, 2)], step=2, ch="o")
    L.trail([(24, 14), (25, 14)], step=1)
    L.trail([(27, 12), (30, 16)], step=1)
    L.bonus(6, 15, "O")
    L.add_fish(4, 1.0, [(12, 6), (12, 15)])
    L.add_fish(6, 1.1, [(20, 16), (20, 6)])
    L.add_fish(3, 1.0, [(29, 4), (22, 2)])
    L.add_fish(1, 1.1, [(28, 17), (28, 10)])
    L.add_fish(5, 1.0, [(9, 9), (6, 14)])
    return L


# =========================================================================================
# Group 7: the great kind-7 fish patrols the open lanes.
# =========================================================================================
@level
def l19():
    L = Level(19, "Giant's Lane", (80, 110), "a great fish cruises the open lane above hollows in the floor")
    L.floor([(0, 3), (31, 3)], bed="2")
    for c0, c1 in ((4, 7), (13, 16), (23, 26)):
        L.rect(c0 - 1, 14, c1 + 1, 17, "1")
        L.carve(c0, 14, c1, 17)
        L.set(c0 - 1, 14, "3")
        L.set(c1 + 1, 14, "3")
    L.rect(9, 16, 11, 17, "1")
    L.rect(18, 15, 21, 17, "1")
    L.set(9, 16, "3")
    L.rect(18, 15, 21, 15, "3")
    L.stalactite(8, 3, 4)
    L.stalactite(20, 4, 5)
    L.decos([(0, "c"), (28, "a")])
    L.deco(18, "d", row=15)
    L.kinds("yzo")
    L.trail([(5, 16), (6, 16)], step=1)
    L.trail([(14, 16), (15, 16)], step=1)
    L.trail([(24, 16), (25, 16)], step=1)
    L.trail([(3, 9), (29, 9)], step=3, ch="$")
    L.trail([(12, 3), (17, 3)], step=2)
    L.trail([(25, 3), (30, 6)], step=2)
    L.add_fish(7, 0.7, [(24, 8), (7, 8)])
    L.add_fish(3, 1.0, [(11, 13), (11, 4)])
    L.add_fish(6, 1.1, [(19, 12), (27, 12)])
    L.add_fish(1, 1.2, [(30, 16), (30, 10)])
    L.add_fish(4, 1.0, [(12, 2), (17, 6)])
    return L


@level
def l20():
    L = Level(20, "Shadow Reef", (80, 100), "a reef of rock splits the sea; a great fish prowls beneath it")
    L.floor([(0, 2), (8, 3), (16, 2), (24, 3), (31, 2)])
    L.blob(5, 9, 1.8, 1.2, "2")
    L.blob(15, 8.5, 2.5, 1.4, "2")
    L.blob(25, 9.5, 2, 1.2, "2")
    L.set(15, 10, "3")
    L.decos([(2, "b"), (10, "e"), (18, "a"), (26, "c")])
    L.ledge(14, "a")
    L.kinds("xw$")
    L.trail([(1, 12), (30, 12)], step=3)
    L.trail([(2, 16), (30, 16)], step=4, ch="O")
    L.trail([(9, 6), (10, 3), (18, 3), (19, 6)], step=2, ch="o")
    L.trail([(26, 5), (26, 7)], step=1)
    L.bonus(5, 7, "z")
    L.bonus(25, 7, "z")
    L.add_fish(7, 0.8, [(26, 14), (6, 14)])
    L.add_fish(6, 1.1, [(10.5, 5), (10.5, 13)])
    L.add_fish(3, 1.0, [(20.5, 12), (20.5, 5)])
    L.add_fish(2, 1.2, [(30, 3), (22, 3), (22, 6)])
    L.add_fish(5, 1.1, [(27, 17), (20, 17)])
    L.add_fish(1, 1.0, [(12, 17), (4, 17)])
    return L


@level
def l21():
    L = Level(21, "Long Tunnel", (80, 100), "a tunnel through a rock shelf, side rooms off it, and a great fish above")
    L.floor([(0, 2), (31, 2)], bed="2")
    L.rect(4, 8, 27, 17, "2")
    L.rect(4, 18, 27, 18, "1")
    for c in range(4, 28):
        L.set(c, 8, "3")
    L.carve(4, 11, 27, 14)
    L.carve(9, 15, 12, 17)
    L.carve(19, 9, 22, 10)
    L.carve(19, 8, 22, 8)
    L.carve(24, 15, 27, 17)
    L.decos([(0, "c"), (29, "a")])
    L.deco(6, "e", row=8)
    L.deco(14, "b", row=8)
    L.deco(25, "a", row=8)
    L.kinds("yz$")
    L.trail([(5, 12), (27, 12)], step=2)
    L.trail([(10, 16), (11, 16)], step=1, ch="O")
    L.trail([(25, 16), (26, 16)], step=1, ch="O")
    L.trail([(20, 9), (21, 9)], step=1)
    L.trail([(8, 4), (28, 4)], step=4, ch="o")
    L.trail([(30, 10), (30, 17)], step=2)
    L.bonus(1, 17, "w")
    L.add_fish(7, 0.7, [(24, 5), (9, 5)])
    L.add_fish(5, 1.1, [(20.5, 5), (20.5, 13)])
    L.add_fish(6, 1.0, [(30, 8), (30, 17)])
    L.add_fish(1, 1.1, [(28, 7), (4, 7)])
    L.add_fish(3, 1.0, [(1.5, 18), (1.5, 13)])
    L.add_fish(2, 1.2, [(14, 2), (28, 2)])
    return L


# =========================================================================================
# Group 8: vaults, labyrinths and steps; many fish.
# =========================================================================================
@level
def l22():
    L = Level(22, "Crystal Vault", (80, 100), "a vault of golden brick, open from above, rooms below")
    L.floor([(0, 2), (31, 2)], top="1", bed="2")
    L.wall(7, 6, 18, "F", width=1)
    L.wall(24, 6, 18, "F", width=1)
    L.lintel(7, 10, 6, "F")
    L.lintel(21, 24, 6, "F")
    L.wall(15, 10, 18, "B", width=2)
    L.lintel(8, 9, 12, "B")
    L.lintel(22, 23, 12, "B")
    L.set(15, 10, "F")
    L.set(16, 10, "F")
    L.rect(2, 17, 3, 18, "C")
    L.rect(28, 16, 29, 18, "C")
    L.decos([(0, "e"), (4, "a"), (25, "c"), (30, "b")])
    L.kinds("wxyz")
    L.block(13, 8, 18, 9)
    L.trail([(10, 14), (13, 17)], step=1)
    L.trail([(18, 17), (21, 14)], step=1)
    L.trail([(8, 16), (9, 17)], step=1, ch="O")
    L.trail([(22, 17), (23, 16)], step=1, ch="O")
    L.trail([(2, 8), (5, 14)], step=2, ch="$")
    L.trail([(26, 8), (29, 14)], step=2, ch="$")
    L.add_fish(6, 1.1, [(15.5, 2), (15.5, 8)])
    L.add_fish(4, 1.0, [(6.5, 16), (6.5, 12)])
    L.add_fish(4, 1.0, [(26.5, 9), (26.5, 16)])
    L.add_fish(3, 1.2, [(28, 3), (18, 3)])
    L.add_fish(1, 1.2, [(12.5, 13), (12.5, 17)])
    L.add_fish(5, 1.2, [(19.5, 17), (19.5, 13)])
    return L


@level
def l23():
    L = Level(23, "The Labyrinth", (70, 75), "corridors of rock wind down from the open sea to the floor")
    L.floor([(0, 2), (31, 2)], top="2", body="2")
    L.rect(4, 5, 31, 5, "2")
    L.rect(0, 10, 27, 10, "2")
    L.rect(4, 15, 31, 15, "2")
    for c, r in ((4, 5), (27, 10), (4, 15)):
        L.set(c, r, "3")
    L.rect(12, 16, 13, 16, "2")
    L.decos([(6, "b"), (18, "a"), (24, "e")])
    L.deco(9, "c", row=10)
    L.deco(22, "a", row=15)
    L.kinds("xy$o")
    L.trail([(2, 6), (2, 8)], step=2)
    L.trail([(6, 9), (26, 9)], step=3)
    L.trail([(29, 9), (29, 14)], step=2, ch="w")
    L.trail([(25, 14), (5, 14)], step=3)
    L.trail([(1, 13), (1, 17)], step=2, ch="O")
    L.trail([(4, 18), (30, 18)], step=3)
    L.trail([(30, 17), (31, 17)], step=1, ch="O")
    L.trail([(12, 2), (24, 2)], step=4, ch="z")
    L.add_fish(7, 0.8, [(22, 2.5), (9, 2.5)])
    L.add_fish(1, 1.1, [(25, 6.7), (7, 6.7)])
    L.add_fish(5, 1.1, [(6, 11.7), (24, 11.7)])
    L.add_fish(6, 1.1, [(29.8, 8), (29.8, 13)])
    L.add_fish(4, 1.0, [(1.8, 12), (1.8, 17)])
    L.add_fish(3, 1.2, [(28, 1.5), (18, 3.5)])
    L.add_fish(2, 1.1, [(30, 3.5), (25, 1)])
    return L


@level
def l24():
    L = Level(24, "Abyss Steps", (80, 90), "terraces step down into the deep, each with an overhang")
    L.floor([(0, 14), (5, 14), (6, 11), (11, 11), (12, 8), (17, 8), (18, 5), (23, 5), (24, 2), (31, 2)])
    L.rect(6, 7, 7, 7, "2")
    L.rect(12, 10, 13, 10, "2")
    L.rect(18, 13, 19, 13, "2")
    L.rect(24, 16, 25, 16, "2")
    L.stalactite(9, 3, 4)
    L.stalactite(16, 3, 5)
    L.stalactite(23, 3, 7)
    L.blob(26, 11, 1.2, 1, "2")
    L.decos([(1, "c"), (8, "a"), (14, "e"), (20, "b"), (26, "d"), (29, "a")])
    L.kinds("zw$")
    L.trail([(1, 4), (5, 4)], step=2)
    L.trail([(6, 9), (11, 9)], step=2)
    L.trail([(12, 12), (17, 12)], step=2)
    L.trail([(18, 15), (23, 15)], step=2)
    L.trail([(24, 18), (31, 18)], step=2, ch="O")
    L.arc(26, 11, 3, 3, 180, 0, 5, ch="o")
    L.trail([(11, 5), (21, 5)], step=5, ch="o")
    L.add_fish(7, 0.8, [(21, 9), (9, 4)])
    L.add_fish(6, 1.2, [(10, 5), (10, 8)])
    L.add_fish(4, 1.1, [(15, 9), (15, 11)])
    L.add_fish(3, 1.2, [(20, 12), (21, 14)])
    L.add_fish(1, 1.2, [(31, 15), (25, 15)])
    L.add_fish(5, 1.2, [(28, 5), (28, 9)])
    L.add_fish(2, 1.3, [(20.5, 1), (20.5, 8)])
    return L


# =========================================================================================
# Group 9: the deep: two great fish, the castle and the last treasure.
# =========================================================================================
@level
def l25():
    L = Level(25, "Leviathan Deep", (80, 95), "two great fish cross the deep above a cratered floor")
    L.floor([(0, 3), (5, 4), (9, 2), (12, 6), (19, 6), (22, 2), (26, 4), (31, 3)], bed="2")
    L.carve(14, 15, 17, 17)
    L.blob(7, 6, 2, 1, "2")
    L.blob(24, 5, 2.5, 1, "2")
    L.decos([(0, "a"), (10, "c"), (19, "d"), (28, "b")])
    L.kinds("xyz$")
    L.trail([(2, 9), (30, 9)], step=3)
    L.trail([(3, 14), (29, 14)], step=3, ch="o")
    L.trail([(14, 17), (17, 17)], step=1, ch="O")
    L.trail([(9, 17), (10, 17)], step=1)
    L.trail([(22, 16), (24, 16)], step=2)
    L.trail([(5, 3), (9, 3)], step=2)
    L.trail([(22, 2), (27, 2)], step=2)
    L.add_fish(7, 0.8, [(24, 8), (6, 8)])
    L.add_fish(7, 0.7, [(8, 13.5), (24, 13.5)])
    L.add_fish(6, 1.2, [(15.5, 3), (15.5, 11)])
    L.add_fish(3, 1.2, [(30, 4), (30, 15)])
    L.add_fish(4, 1.1, [(2, 17), (7, 16)])
    L.add_fish(1, 1.3, [(28, 15), (20, 15)])
    L.add_fish(5, 1.3, [(12, 2), (19, 5)])
    return L


@level
def l26():
    L = Level(26, "Castle Below", (70, 90), "a sunken castle: towers, halls and a treasury behind the keep")
    L.floor([(0, 2), (31, 2)], top="1", bed="2")
    L.wall(6, 8, 18, "E", width=2)
    L.wall(25, 8, 18, "E", width=2)
    for c in (6, 7, 25, 26):
        L.set(c, 7, "F")
    L.wall(12, 11, 18, "C", width=1)
    L.wall(19, 11, 18, "C", width=1)
    L.lintel(8, 12, 11, "A")
    L.lintel(19, 24, 11, "A")
    L.carve(12, 14, 12, 17)
    L.carve(19, 14, 19, 17)
    L.carve(6, 14, 7, 17)
    L.rect(13, 18, 18, 18, "F")
    L.prize(15, "P", row=18)
    L.prize(16, "Q", row=18)
    L.decos([(0, "e"), (3, "a"), (28, "c")])
    L.kinds("wxyz$")
    L.trail([(8, 13), (11, 17)], step=1)
    L.trail([(20, 17), (23, 13)], step=1)
    L.trail([(13, 12), (18, 12)], step=2, ch="O")
    L.trail([(14, 16), (17, 16)], step=1)
    L.trail([(3, 9), (3, 14)], step=2)
    L.trail([(29, 9), (29, 16)], step=2)
    L.arc(15.5, 8, 7, 4, 170, 10, 7, ch="o")
    L.add_fish(7, 0.8, [(22, 3), (9, 3)])
    L.add_fish(6, 1.2, [(15.5, 8), (15.5, 14)])
    L.add_fish(4, 1.1, [(10, 17), (10, 13)])
    L.add_fish(4, 1.1, [(21.5, 13), (21.5, 17)])
    L.add_fish(3, 1.2, [(2.5, 17), (2.5, 10)])
    L.add_fish(1, 1.3, [(29.5, 10), (29.5, 17)])
    L.add_fish(5, 1.3, [(30, 3), (27, 5)])
    L.add_fish(2, 1.2, [(17, 17), (14, 17)])
    return L


@level
def l27():
    L = Level(27, "The Last Treasure", (70, 90), "the deepest cave: a treasure hall under guard of every fish")
    L.floor([(0, 3), (31, 3)], bed="2")
    L.ceiling([(0, 1), (8, 2), (12, 4), (20, 4), (24, 2), (31, 1)])
    L.rect(4, 9, 27, 10, "2")
    L.carve(13, 9, 18, 10)
    L.rect(4, 11, 5, 14, "2")
    L.rect(26, 11, 27, 14, "2")
    L.rect(10, 13, 21, 13, "F")
    L.rect(10, 14, 10, 17, "F")
    L.rect(21, 14, 21, 17, "F")
    L.carve(10, 16, 10, 17)
    L.carve(21, 16, 21, 17)
    L.prize(14, "P")
    L.prize(17, "Q")
    for c in range(4, 28):
        if L.solid(c, 9):
            L.set(c, 9, "3")
    L.decos([(0, "c"), (6, "a"), (24, "b"), (29, "e")])
    L.deco(7, "d", row=9)
    L.deco(22, "c", row=9)
    L.kinds("wxyz")
    L.trail([(12, 15), (19, 15)], step=1)
    L.trail([(7, 12), (9, 16)], step=2, ch="O")
    L.trail([(22, 16), (24, 12)], step=2, ch="O")
    L.trail([(13, 11), (18, 11)], step=1, ch="$")
    L.trail([(3, 6), (28, 6)], step=3, ch="o")
    L.trail([(1, 9), (1, 16)], step=3)
    L.trail([(30, 9), (30, 16)], step=3)
    L.add_fish(7, 0.8, [(21, 6.5), (8, 6.5)])
    L.add_fish(7, 0.7, [(8, 16.8), (21, 16.8)])
    L.add_fish(6, 1.2, [(15.5, 5), (15.5, 12)])
    L.add_fish(4, 1.2, [(2.5, 17), (2.5, 12)])
    L.add_fish(4, 1.2, [(29.5, 9), (29.5, 17)])
    L.add_fish(3, 1.3, [(12, 12), (19, 12)])
    L.add_fish(1, 1.3, [(25, 4), (30, 4)])
    L.add_fish(5, 1.4, [(7, 13), (9, 15)])
    L.add_fish(2, 1.4, [(24, 15), (22, 12)])
    return L


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for fn in LEVELS:
        L = fn()
        with open(os.path.join(out, f"level{L.number:02d}.txt"), "w") as f:
            f.write(L.text())


if __name__ == "__main__":
    main()
