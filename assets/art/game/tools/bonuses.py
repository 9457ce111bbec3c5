"""Crystals, coins, their ring and stars, and the two prizes."""
import math

from svgkit import Sheet, linear, radial, f, pts, star_points

# light, mid, dark, glow
CRYSTAL_COLOURS = {
    1: ("#ffd0c8", "#ff4d5e", "#a3122b", "#ff8a70"),   # ruby
    2: ("#d2ffd9", "#2fd36b", "#0d7a3a", "#8cffb0"),   # emerald
    3: ("#d6f1ff", "#3aa6ff", "#1650b0", "#8fd4ff"),   # sapphire
    4: ("#f2dcff", "#b35cff", "#5e1ea8", "#d7a4ff"),   # amethyst
    5: ("#fff6c4", "#ffc21a", "#b86e00", "#ffe27a"),   # topaz
    6: ("#d9fffb", "#3fe6d2", "#0c8a8a", "#a6fff3"),   # aquamarine
}


def _sparkle(cx, cy, r, op):
    p = star_points(cx, cy, r, r * 0.22, n=4, start=-90)
    return '<polygon points="%s" fill="#ffffff" opacity="%s"/>' % (pts(p), f(op))


def kristal(n):
    light, mid, dark, glow = CRYSTAL_COLOURS[n]
    s = Sheet(25, 25, 6)
    halo = radial(s, [(0, glow, 0.55), (0.55, glow, 0.22), (1, glow, 0)])
    cx, cy = 12.0, 9.5  # the ring circles this point
    # a cut gem: crown on top, pavilion pointing down
    top = cy - 8.5
    girdle = cy - 2.5
    bottom = cy + 9.5
    half = 8.0
    crown_w = 4.5
    outline = [(cx - half, girdle), (cx - crown_w, top), (cx + crown_w, top), (cx + half, girdle), (cx, bottom)]
    clip = s.uid("gem")
    s.define('<clipPath id="%s"><polygon points="%s"/></clipPath>' % (clip, pts(outline)))
    for fr in range(6):
        t = fr / 6.0
        b = ['<circle cx="%s" cy="%s" r="11.5" fill="%s"/>' % (f(cx), f(cy), halo)]
        # pavilion facets
        b.append('<polygon points="%s" fill="%s"/>' % (pts([(cx - half, girdle), (cx, bottom), (cx - half * 0.35, girdle)]), dark))
        b.append('<polygon points="%s" fill="%s"/>' % (pts([(cx - half * 0.35, girdle), (cx, bottom), (cx + half * 0.35, girdle)]), mid))
        b.append('<polygon points="%s" fill="%s"/>' % (pts([(cx + half * 0.35, girdle), (cx, bottom), (cx + half, girdle)]), dark))
        # crown facets
        b.append('<polygon points="%s" fill="%s"/>' % (pts([(cx - half, girdle), (cx - crown_w, top), (cx - half * 0.35, girdle)]), mid))
        b.append('<polygon points="%s" fill="%s"/>' % (pts([(cx - half * 0.35, girdle), (cx - crown_w, top), (cx + crown_w, top), (cx + half * 0.35, girdle)]), light))
        b.append('<polygon points="%s" fill="%s"/>' % (pts([(cx + half * 0.35, girdle), (cx + crown_w, top), (cx + half, girdle)]), mid))
        # a moving gleam across the table and pavilion
        gx = cx - half + 2 * half * t
        b.append('<polygon points="%s" fill="#ffffff" opacity="0.55" clip-path="url(#%s)"/>' % (pts([
            (gx - 1.6, top), (gx + 0.8, top), (gx + 2.2 - (gx - cx) * 0.6, bottom - 3),
            (gx - 0.2 - (gx - cx) * 0.6, bottom - 3)]), clip))
        b.append('<polygon points="%s" fill="none" stroke="%s" stroke-width="0.7" '
                 'stroke-linejoin="round"/>' % (pts([(cx - half, girdle), (cx - crown_w, top),
                                                      (cx + crown_w, top), (cx + half, girdle),
                                                      (cx, bottom)]), dark))
        b.append('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="#ffffff" stroke-width="0.6" '
                 'opacity="0.6"/>' % (f(cx - half + 0.5), f(girdle), f(cx + half - 0.5), f(girdle)))
        # twinkle: one bright star that grows and fades over the cycle
        tw = math.sin(math.pi * t) if fr else 0.0
        sx, sy = (cx + 4.5, top + 2.5) if fr < 3 else (cx - 5.0, girdle + 2.5)
        if fr in (1, 2, 4, 5):
            b.append(_sparkle(sx, sy, 2.5 + 2.5 * tw, 0.95))
        s.add_tile("".join(b))
    return s


COIN_COLOURS = {
    1: ("#fff3b0", "#ffc928", "#c98a00", "#8a5a00"),   # gold
    2: ("#ffffff", "#d9e6f2", "#8fa3b8", "#4f6275"),   # silver
}


def money(n):
    light, mid, dark, deep = COIN_COLOURS[n]
    s = Sheet(25, 25, 6)
    halo = radial(s, [(0, light, 0.5), (0.6, mid, 0.2), (1, mid, 0)])
    face = radial(s, [(0, light), (0.65, mid), (1, dark)], cx=0.35, cy=0.3, r=0.8)
    cx, cy, r = 12.0, 14.0, 8.5  # the ring circles this point
    for fr in range(6):
        k = abs(math.cos(math.radians(fr * 30)))
        rx = max(1.6, r * k)
        b = ['<circle cx="%s" cy="%s" r="11" fill="%s"/>' % (f(cx), f(cy), halo)]
        # coin rim (its thickness shows while it turns)
        edge = 1.6 * (1 - k) + 0.4
        b.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>' % (f(cx + edge), f(cy), f(rx), f(r), deep))
        b.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>' % (f(cx), f(cy), f(rx), f(r), face))
        if k > 0.3:
            b.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="none" stroke="%s" stroke-width="1"/>'
                     % (f(cx), f(cy), f(rx * 0.74), f(r * 0.74), dark))
            if n == 1:
                st = [(cx + (x - cx) * k, y) for x, y in star_points(cx, cy + 0.3, 4.4, 1.9)]
                b.append('<polygon points="%s" fill="%s" stroke="%s" stroke-width="0.5"/>' % (pts(st), light, dark))
            else:
                # a pearl set in the silver coin
                b.append('<ellipse cx="%s" cy="%s" rx="%s" ry="3.4" fill="#7fd8ff" stroke="%s" stroke-width="0.6"/>'
                         % (f(cx), f(cy), f(3.4 * k), dark))
                b.append('<ellipse cx="%s" cy="%s" rx="%s" ry="1.1" fill="#ffffff"/>' % (
                    f(cx - 1.0 * k), f(cy - 1.2), f(1.1 * k)))
        b.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" opacity="0.6"/>' % (
            f(cx - rx * 0.4), f(cy - r * 0.5), f(max(0.6, rx * 0.25)), f(r * 0.18)))
        if fr == 0:
            b.append(_sparkle(cx + 5.5, cy - 6, 3.2, 0.95))
        s.add_tile("".join(b))
    return s


def ring():
    s = Sheet(40, 40, 1)
    soft = radial(s, [(0, "#fff6c8", 0), (0.62, "#fff6c8", 0), (0.78, "#ffe9a0", 0.85),
                      (0.88, "#fff3c4", 0.55), (1, "#fff3c4", 0)])
    b = ['<circle cx="20" cy="20" r="19.5" fill="%s"/>' % soft]
    for i in range(4):
        a = math.radians(i * 90 + 20)
        x = 20 + math.cos(a) * 15.5
        y = 20 + math.sin(a) * 15.5
        b.append(_sparkle(x, y, 3.6 if i % 2 == 0 else 2.6, 0.95))
    s.add_tile("".join(b))
    return s


def bonusstar():
    s = Sheet(10, 10, 1)
    glow = radial(s, [(0, "#fff7c0", 0.9), (1, "#ffd23a", 0)])
    b = ['<circle cx="5" cy="5" r="5" fill="%s"/>' % glow,
         '<polygon points="%s" fill="#fffbe0"/>' % pts(star_points(5, 5, 4.6, 1.3, n=4))]
    s.add_tile("".join(b))
    return s


def prizi():
    s = Sheet(25, 25, 2)
    wood = linear(s, [(0, "#b5712e"), (1, "#6e3d14")])
    lid = linear(s, [(0, "#d08a3e"), (1, "#8a4c1a")])
    gold = linear(s, [(0, "#fff0a0"), (1, "#d99a10")])
    # treasure chest
    b = ['<path d="M2.5,11 Q12.5,3 22.5,11 Z" fill="%s" stroke="#4a2608" stroke-width="0.8"/>' % lid,
         '<rect x="2.5" y="11" width="20" height="12" rx="1.2" fill="%s" stroke="#4a2608" stroke-width="0.8"/>' % wood,
         '<rect x="2.5" y="10" width="20" height="2.4" fill="%s"/>' % gold,
         '<rect x="6" y="11" width="2" height="12" fill="%s" opacity="0.9"/>' % gold,
         '<rect x="17" y="11" width="2" height="12" fill="%s" opacity="0.9"/>' % gold,
         '<rect x="10.5" y="11.5" width="4" height="5" rx="0.8" fill="%s" stroke="#5a3a00" stroke-width="0.5"/>' % gold,
         '<circle cx="12.5" cy="13.8" r="0.8" fill="#4a2608"/>',
         '<circle cx="7" cy="7.5" r="1.2" fill="#ffffff" opacity="0.7"/>']
    s.add_tile("".join(b))
    # starfish
    body = radial(s, [(0, "#ffd1a3"), (0.6, "#ff8a4c"), (1, "#d9482a")])
    star = star_points(12.5, 13.5, 11.5, 4.6, n=5)
    b = ['<polygon points="%s" fill="%s" stroke="#a8321a" stroke-width="0.8" stroke-linejoin="round"/>'
         % (pts(star), body)]
    for i, (x, y) in enumerate(star):
        if i % 2 == 0:
            for t in (0.35, 0.6):
                b.append('<circle cx="%s" cy="%s" r="0.8" fill="#fff0d8"/>' % (
                    f(12.5 + (x - 12.5) * t), f(13.5 + (y - 13.5) * t)))
    b.append('<circle cx="12.5" cy="13.5" r="1.5" fill="#fff0d8"/>')
    s.add_tile("".join(b))
    return s
