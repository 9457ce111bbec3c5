"""Level scenery: backdrop, ground and brick cells, corals, grass and bubbles."""
import math
import random

from svgkit import Sheet, linear, radial, blur, f, pts


# ---------------------------------------------------------------- background

def background():
    s = Sheet(800, 600, 1)
    water = linear(s, [(0, "#2a8fbf"), (0.35, "#16628f"), (0.75, "#0b3b66"), (1, "#072649")])
    ray = linear(s, [(0, "#e8fbff", 0.32), (0.6, "#bff0ff", 0.08), (1, "#bff0ff", 0)])
    soft = blur(s, 6)
    soft2 = blur(s, 2.5)
    far = linear(s, [(0, "#0f4f74"), (1, "#0a3354")])
    near = linear(s, [(0, "#0d4365"), (1, "#072a47")])
    glow = radial(s, [(0, "#9be8ff", 0.35), (1, "#9be8ff", 0)])
    b = ['<rect width="800" height="600" fill="%s"/>' % water]
    # sunlit glow under the surface
    b.append('<ellipse cx="380" cy="-40" rx="520" ry="200" fill="%s"/>' % glow)
    # light rays fanning down from the surface
    rng = random.Random(7)
    b.append('<g filter="%s">' % soft)
    for x0 in (40, 150, 230, 360, 470, 560, 690, 770):
        w0 = rng.uniform(25, 55)
        lean = rng.uniform(60, 140)
        w1 = w0 * rng.uniform(2.2, 3.2)
        b.append('<polygon points="%s" fill="%s"/>' % (pts([
            (x0, -10), (x0 + w0, -10), (x0 + w0 + lean + w1 / 2, 470), (x0 + lean - w1 / 2, 470)]),
            ray))
    b.append("</g>")
    # surface ripples
    b.append('<g fill="#dff8ff" opacity="0.22" filter="%s">' % soft2)
    for i in range(26):
        x = rng.uniform(0, 800)
        y = rng.uniform(4, 40)
        b.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"/>' % (f(x), f(y), f(rng.uniform(12, 40)),
                                                                  f(rng.uniform(1.5, 3.5))))
    b.append("</g>")
    # far reef silhouettes, low contrast so cells and sprites read on top
    far_path = "M0,600 L0,430 "
    x = 0
    while x < 800:
        x2 = x + rng.uniform(30, 70)
        far_path += "Q%s,%s %s,%s " % (f((x + x2) / 2), f(rng.uniform(380, 440)), f(x2),
                                       f(rng.uniform(420, 455)))
        x = x2
    far_path += "L800,600 Z"
    b.append('<path d="%s" fill="%s" opacity="0.55"/>' % (far_path, far))
    # tall distant kelp shapes
    b.append('<g fill="none" stroke="#0c4a6c" stroke-linecap="round" opacity="0.6">')
    for x0 in (30, 95, 610, 700, 760):
        hgt = rng.uniform(170, 260)
        d = "M%s,600 " % f(x0)
        y = 600
        xx = x0
        while y > 600 - hgt:
            y2 = y - 40
            xx2 = x0 + rng.uniform(-14, 14)
            d += "Q%s,%s %s,%s " % (f(xx + rng.uniform(-18, 18)), f(y - 20), f(xx2), f(y2))
            xx, y = xx2, y2
        b.append('<path d="%s" stroke-width="%s"/>' % (d, f(rng.uniform(5, 9))))
    b.append("</g>")
    near_path = "M0,600 L0,500 "
    x = 0
    while x < 800:
        x2 = x + rng.uniform(40, 90)
        near_path += "Q%s,%s %s,%s " % (f((x + x2) / 2), f(rng.uniform(470, 500)), f(x2),
                                        f(rng.uniform(495, 515)))
        x = x2
    near_path += "L800,600 Z"
    b.append('<path d="%s" fill="%s" opacity="0.7"/>' % (near_path, near))
    # drifting motes
    b.append('<g fill="#cdf4ff">')
    for i in range(90):
        x = rng.uniform(0, 800)
        y = rng.uniform(40, 560)
        if 280 < x < 500 and 235 < y < 305:
            continue
        b.append('<circle cx="%s" cy="%s" r="%s" opacity="%s"/>' % (
            f(x), f(y), f(rng.uniform(0.6, 1.8)), f(rng.uniform(0.12, 0.4))))
    b.append("</g>")
    # a few far bubbles trails
    b.append('<g fill="none" stroke="#d9f6ff" stroke-width="1">')
    for x0, y0 in ((120, 380), (655, 330), (540, 430)):
        for k in range(6):
            r = 1.5 + k * 0.5
            b.append('<circle cx="%s" cy="%s" r="%s" opacity="%s"/>' % (
                f(x0 + math.sin(k) * 6), f(y0 - k * 26), f(r), f(0.35 - k * 0.04)))
    b.append("</g>")
    s.add_tile("\n".join(b))
    return s


# ---------------------------------------------------------------- solid cells

def _wrapped(items, size=25):
    """Draw each element together with its copies one tile away, element after element, so
    the texture tiles seamlessly and overlaps stack the same way on both sides of a joint."""
    out = []
    for item in items:
        for dx in (-size, 0, size):
            for dy in (-size, 0, size):
                out.append('<g transform="translate(%d,%d)">%s</g>' % (dx, dy, item))
    return "".join(out)


GROUND_KINDS = [
    # crevice, base, light, speck  -- sandy rock, blue-grey stone, dark mossy rock
    ("#6e4c2c", "#a77b4c", "#d2ab74", "#4f351e"),
    ("#3b4656", "#65758a", "#93a5ba", "#2a333f"),
    ("#2a3a28", "#4a6444", "#76935f", "#1c271b"),
]


def _rock(cx, cy, rx, ry, a, base, light, crevice):
    """A rounded stone: dark rim, body, and a soft lit top-left."""
    return ('<g transform="translate(%s,%s) rotate(%s)">' % (f(cx), f(cy), f(a)) +
            '<ellipse rx="%s" ry="%s" fill="%s"/>' % (f(rx + 0.9), f(ry + 0.9), crevice) +
            '<ellipse rx="%s" ry="%s" fill="%s"/>' % (f(rx), f(ry), base) +
            '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.6"/>' % (
                f(-rx * 0.25), f(-ry * 0.3), f(rx * 0.62), f(ry * 0.5), light) +
            "</g>")


def ground():
    s = Sheet(25, 25, 3)
    for k, (crevice, base, light, speck) in enumerate(GROUND_KINDS):
        rng = random.Random(100 + k)
        inner = []
        # big stones on a staggered lattice, wrapped round the cell so it tiles seamlessly
        spots = [(3, 4), (15, 2), (9, 13), (21, 12), (3, 21), (15, 22)]
        rng.shuffle(spots)
        for sx, sy in spots:
            cx = sx + rng.uniform(-2.5, 2.5)
            cy = sy + rng.uniform(-2.0, 2.0)
            rx = rng.uniform(4.2, 7.0)
            ry = rng.uniform(3.2, 5.2)
            tone = base if rng.random() < 0.7 else light if k != 2 else "#5a7a4e"
            inner.append(_rock(cx, cy, rx, ry, rng.uniform(-25, 25), tone, light, crevice))
        for i in range(9):
            inner.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.7"/>' % (
                f(rng.uniform(0, 25)), f(rng.uniform(0, 25)), f(rng.uniform(0.4, 0.8)), speck))
        if k == 0:  # sand grains in the cracks
            for i in range(8):
                inner.append('<circle cx="%s" cy="%s" r="0.5" fill="#f0d49a" opacity="0.8"/>' % (
                    f(rng.uniform(0, 25)), f(rng.uniform(0, 25))))
        if k == 2:  # moss patches
            for i in range(5):
                inner.append('<circle cx="%s" cy="%s" r="%s" fill="#8fc35a" opacity="0.45"/>' % (
                    f(rng.uniform(0, 25)), f(rng.uniform(0, 25)), f(rng.uniform(1.2, 2.4))))
        body = '<rect width="25" height="25" fill="%s"/>' % crevice + _wrapped(inner)
        s.add_tile(body)
    return s


BRICK_KINDS = [
    # brick, light edge, dark edge, mortar
    ("#b5523b", "#e58a6a", "#7a2e20", "#4a2a22"),   # red clay
    ("#d4b06a", "#f3dca0", "#9c7a3c", "#5e4a2a"),   # sandstone
    ("#5f86a8", "#9cc3e0", "#3a5a78", "#23364a"),   # blue stone
    ("#6d8a5a", "#a2c07e", "#445a36", "#2c3a24"),   # mossy stone
    ("#55606e", "#8792a2", "#333b46", "#1d232b"),   # basalt
    ("#c9962e", "#ffd86a", "#8a6216", "#4e3610"),   # temple gold
]


def _brick(x0, x1, y0, y1, col, left_edge, right_edge, rng, k):
    brick, light, dark, _ = col
    out = ['<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
        f(x0), f(y0), f(x1 - x0), f(y1 - y0), brick)]
    out.append('<rect x="%s" y="%s" width="%s" height="1.2" fill="%s"/>' % (
        f(x0), f(y0), f(x1 - x0), light))
    out.append('<rect x="%s" y="%s" width="%s" height="1.2" fill="%s"/>' % (
        f(x0), f(y1 - 1.2), f(x1 - x0), dark))
    if left_edge:
        out.append('<rect x="%s" y="%s" width="1.2" height="%s" fill="%s" opacity="0.8"/>' % (
            f(x0), f(y0), f(y1 - y0), light))
    if right_edge:
        out.append('<rect x="%s" y="%s" width="1.2" height="%s" fill="%s" opacity="0.8"/>' % (
            f(x1 - 1.2), f(y0), f(y1 - y0), dark))
    for i in range(4):
        cx = rng.uniform(x0 + 2, x1 - 2)
        cy = rng.uniform(y0 + 2.5, y1 - 2.5)
        out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.45"/>' % (
            f(cx), f(cy), f(rng.uniform(0.4, 0.9)), rng.choice([light, dark])))
    if k == 3:  # moss along the top of the block
        for i in range(3):
            cx = rng.uniform(x0 + 1.5, x1 - 1.5)
            out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="1.3" fill="#9fd36a" opacity="0.8"/>'
                       % (f(cx), f(y0 + 1.3), f(rng.uniform(1.2, 2.4))))
    if k == 5 and (x1 - x0) > 20:  # a carved wave in the full temple block
        mx = (x0 + x1) / 2
        my = (y0 + y1) / 2
        out.append('<path d="M%s,%s q2,-3 4,0 t4,0" fill="none" stroke="%s" stroke-width="1" '
                   'stroke-linecap="round"/>' % (f(mx - 4), f(my + 0.5), dark))
    return "".join(out)


def kirpichi():
    s = Sheet(25, 25, 6)
    for k, col in enumerate(BRICK_KINDS):
        rng = random.Random(200 + k)
        mortar = col[3]
        b = ['<rect width="25" height="25" fill="%s"/>' % mortar]
        # top course: one whole block (mortar joint on the tile's left edge)
        b.append(_brick(1, 25, 1, 12, col, True, True, rng, k))
        # lower course: the joint in the middle, halves meet the neighbours' halves
        b.append(_brick(0, 12, 13, 25, col, False, True, rng, k))
        b.append(_brick(13, 25, 13, 25, col, True, False, rng, k))
        s.add_tile("".join(b))
    return s


# ---------------------------------------------------------------- corals and grass

def koral(kind):
    s = Sheet(50, 50, 1)
    rng = random.Random(300 + kind)
    if kind == 1:
        # branching coral, warm pink
        main = "#ff6f91"
        tip = "#ffc2d1"
        branches = []

        def grow(x, y, ang, length, width, depth):
            x2 = x + math.cos(math.radians(ang)) * length
            y2 = y + math.sin(math.radians(ang)) * length
            branches.append((x, y, x2, y2, width))
            if depth > 0:
                grow(x2, y2, ang - rng.uniform(18, 32), length * 0.75, width * 0.72, depth - 1)
                grow(x2, y2, ang + rng.uniform(18, 32), length * 0.75, width * 0.72, depth - 1)
            else:
                branches.append((x2, y2, None, None, width))
        grow(25, 50, -90, 15, 6.5, 3)
        b = []
        for x, y, x2, y2, w in branches:
            if x2 is None:
                b.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(x), f(y), f(w * 0.8), tip))
            else:
                b.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" '
                         'stroke-linecap="round"/>' % (f(x), f(y), f(x2), f(y2), main, f(w)))
        for x, y, x2, y2, w in branches:
            if x2 is not None:
                b.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#ffd0dc" stroke-width="%s" '
                         'stroke-linecap="round" opacity="0.5" transform="translate(-0.8,-0.3)"/>'
                         % (f(x), f(y), f(x2), f(y2), f(w * 0.3)))
        s.add_tile("".join(b))
    else:
        # fan coral, orange-violet lattice
        fan = radial(s, [(0, "#ffd8f0"), (0.5, "#c77dff"), (1, "#7b2cbf")], cx=0.5, cy=1, r=1)
        edge = []
        for i in range(19):
            a = math.radians(-62 + i * (124 / 18.0))
            r = 43 + rng.uniform(-3.5, 2)
            edge.append((25 + math.sin(a) * r * 0.62, 47 - math.cos(a) * r))
        fan_d = "M25,48 L%s Z" % " L".join("%s,%s" % (f(x), f(max(2.0, y))) for x, y in edge)
        clip = s.uid("fan")
        s.define('<clipPath id="%s"><path d="%s"/></clipPath>' % (clip, fan_d))
        b = ['<path d="%s" fill="%s" stroke="#5a189a" stroke-width="0.8"/>' % (fan_d, fan)]
        b.append('<g stroke="#f3d9ff" stroke-width="1" fill="none" opacity="0.8" clip-path="url(#%s)">' % clip)
        for a in range(-70, 71, 14):
            x2 = 25 + math.sin(math.radians(a)) * 24
            y2 = 49 - math.cos(math.radians(a)) * 42
            b.append('<path d="M25,49 Q%s,%s %s,%s"/>' % (f(25 + (x2 - 25) * 0.4), f(30), f(x2), f(max(y2, 5))))
        for r in (12, 22, 32):
            b.append('<path d="M%s,%s Q25,%s %s,%s"/>' % (f(25 - r * 0.62), f(49 - r * 0.8), f(49 - r * 1.45),
                                                          f(25 + r * 0.62), f(49 - r * 0.8)))
        b.append("</g>")
        b.append('<rect x="22.5" y="41" width="5" height="9" rx="2" fill="#5a189a"/>')
        s.add_tile("".join(b))
    return s


GRASS_STYLES = {
    1: dict(colors=(("#2f9e44", "#1c6e2e"), ("#51c765", "#2f8a40")), blades=5, width=7.0, curl=1.0),  # kelp
    2: dict(colors=(("#8bbd2a", "#5a8a14"), ("#c4e85a", "#86b02a")), blades=8, width=3.4, curl=0.7),  # sea grass
    3: dict(colors=(("#c2477c", "#7e1f4c"), ("#e56a9c", "#a8325f")), blades=4, width=5.0, curl=1.2),  # red weed
}


def _bezier(p0, p1, p2, p3, t):
    u = 1 - t
    return (u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
            u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1])


def _blade(p0, p1, p2, p3, width, steps=14):
    """A leaf tapering from `width` at its foot to a point at its tip, as a closed polygon."""
    centre = [_bezier(p0, p1, p2, p3, i / steps) for i in range(steps + 1)]
    left, right = [], []
    for i, (x, y) in enumerate(centre):
        a = centre[max(0, i - 1)]
        b = centre[min(steps, i + 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        n = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / n, dx / n
        t = i / steps
        w = width * 0.5 * (1 - t) ** 0.6 * (0.75 + 0.5 * math.sin(math.pi * min(1.0, t * 1.4)))
        left.append((x + nx * w, y + ny * w))
        right.append((x - nx * w, y - ny * w))
    return left + right[::-1], centre


def grass(kind):
    st = GRASS_STYLES[kind]
    s = Sheet(50, 75, 3)
    rng = random.Random(400 + kind)
    blades = []
    for i in range(st["blades"]):
        x0 = 11 + (28.0 * i / max(1, st["blades"] - 1)) + rng.uniform(-1.5, 1.5)
        hgt = rng.uniform(50, 72)
        blades.append((x0, hgt, rng.uniform(-1, 1), rng.choice(st["colors"])))
    blades.sort(key=lambda b: -b[1])  # tall ones at the back
    for frame in range(3):
        sway = (0, 1, -1)[frame] * 4.0
        b = []
        for x0, hgt, wob, (col, dark) in blades:
            top = 75 - hgt
            bend = sway * (hgt / 60.0)
            p0 = (x0, 75.5)
            p1 = (x0 + wob * 5 * st["curl"] + bend * 0.2, 75 - hgt * 0.35)
            p2 = (x0 - wob * 5 * st["curl"] + bend * 0.7, 75 - hgt * 0.7)
            p3 = (x0 + bend + wob * 2, top)
            poly, centre = _blade(p0, p1, p2, p3, st["width"])
            b.append('<polygon points="%s" fill="%s" stroke="%s" stroke-width="0.7" stroke-linejoin="round"/>'
                     % (pts(poly), col, dark))
            b.append('<polyline points="%s" fill="none" stroke="#ffffff" stroke-width="0.8" opacity="0.3"/>'
                     % pts(centre[:-3]))
            if kind == 3:
                for t in (0.4, 0.7, 0.97):
                    bx, by = _bezier(p0, p1, p2, p3, t)
                    b.append('<circle cx="%s" cy="%s" r="2.5" fill="#ffb3d4" stroke="#a8325f" stroke-width="0.6"/>'
                             % (f(bx + 1.5), f(by)))
                    b.append('<circle cx="%s" cy="%s" r="0.9" fill="#ffffff" opacity="0.8"/>' % (
                        f(bx + 0.8), f(by - 0.8)))
        s.add_tile("".join(b))
    return s


# ---------------------------------------------------------------- bubbles

def bubble(size):
    s = Sheet(size, size, 1)
    c = size / 2.0
    fill = radial(s, [(0, "#e8fbff", 0.15), (0.7, "#bdefff", 0.35), (1, "#ffffff", 0.9)])
    r = c - 0.6
    b = ['<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(c), f(c), f(r), fill),
         '<circle cx="%s" cy="%s" r="%s" fill="none" stroke="#ffffff" stroke-opacity="0.75" '
         'stroke-width="%s"/>' % (f(c), f(c), f(r - 0.4), f(max(0.7, size / 12.0))),
         '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" opacity="0.95"/>' % (
             f(c - r * 0.35), f(c - r * 0.38), f(r * 0.3), f(r * 0.22))]
    s.add_tile("".join(b))
    return s
