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

    def rect(self, c0, r0, c1, r1, ch):
        for r in range(r0, r1 + 1):
            for c in range(c0, c1 + 1):
                self.set(c, r, ch)

    def blob(self, cx, cy, rx, ry, ch="2"):
        """A rounded outcrop of rock: the cells whose centres lie in the ellipse."""
        for r in range(H):
            for c in range(W):
                dx, dy = (c - cx) / max(rx, 0.5), (r - cy) / max(ry, 0.5)
                if dx * dx + dy * dy <= 1.0:
                    self.set(c, r, ch)

    def carve(self, c0, r0, c1, r1):
        for r in range(r0, r1 + 1):
            for c in range(c0, c1 + 1):
                self.set(c, r, ".")

    def cave(self, cx, cy, rx, ry):
        for r in range(H):
            for c in range(W):
                dx, dy = (c - cx) / max(rx, 0.5), (r - cy) / max(ry, 0.5)
                if dx * dx + dy * dy <= 1.0:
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

    def _free(self, c, top, tall):
        return all(not self.solid(cc, r) and not self.paint_used[r][cc] for r in range(top - tall, top) for cc in (c, c + 1))

    def decos(self, spec):
        for c, ch in spec:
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

    def bonus(self, c, r, ch=None):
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
    L.blob(21, 14.5, 2.2, 1.2, "2")
    L.decos([(1, "b"), (6, "c"), (13, "a"), (19, "e"), (25, "d")])
    L.prize(29, "Q")
    L.kinds("$o")
    L.arc(8, 9, 5, 3, 180, 0, 7)
    L.arc(21, 9, 5, 3, 180, 360, 7)
    L.kinds("xy")
    L.trail([(17, 16), (25, 16)], step=2)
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
    L.add_fish(5, 0.6, [(5, 11), (27, 11)])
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
    L.add_fish(1, 0.8, [(3, 5), (28, 5)])
    L.add_fish(5, 0.7, [(23, 10), (29, 14), (24, 16)])
    L.add_fish(2, 0.8, [(6, 8), (8, 15)])
    return L


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for fn in LEVELS:
        L = fn()
        with open(os.path.join(out, f"level{L.number:02d}.txt"), "w") as f:
            f.write(L.text())


if __name__ == "__main__":
    main()
