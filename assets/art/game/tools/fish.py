"""The seven kinds of fish, nine frames each, stored facing left.

Each body is laid over the collision quad of its kind, so what bites is what you see.
"""
import math

from svgkit import Sheet, linear, radial, f, rot

FRAMES = 9


def _phase(i):
    return 2 * math.pi * i / FRAMES


def _eye(x, y, r, look=-0.35):
    """A big friendly eye looking forward (left)."""
    out = ['<circle cx="%s" cy="%s" r="%s" fill="#ffffff" stroke="#1b2a3a" stroke-width="0.7"/>'
           % (f(x), f(y), f(r))]
    out.append('<circle cx="%s" cy="%s" r="%s" fill="#13202e"/>' % (f(x + look * r), f(y + 0.1 * r), f(r * 0.58)))
    out.append('<circle cx="%s" cy="%s" r="%s" fill="#ffffff"/>' % (
        f(x + look * r - r * 0.22), f(y - r * 0.22), f(r * 0.22)))
    return "".join(out)


def _side_body(x0, xt, cy, top, bottom, full=0.62):
    """Closed path of a plump fish body, nose at x0 (left), tail base at xt."""
    h_top = cy - top
    h_bot = bottom - cy
    k = full
    d = ("M%s,%s " % (f(x0), f(cy)) +
         "C%s,%s %s,%s %s,%s " % (f(x0), f(cy - h_top * k * 1.2), f(x0 + (xt - x0) * 0.2), f(top),
                                   f(x0 + (xt - x0) * 0.45), f(top)) +
         "C%s,%s %s,%s %s,%s " % (f(x0 + (xt - x0) * 0.8), f(top), f(xt - 2), f(cy - h_top * 0.35),
                                   f(xt), f(cy - h_top * 0.22)) +
         "L%s,%s " % (f(xt), f(cy + h_bot * 0.22)) +
         "C%s,%s %s,%s %s,%s " % (f(xt - 2), f(cy + h_bot * 0.35), f(x0 + (xt - x0) * 0.8), f(bottom),
                                   f(x0 + (xt - x0) * 0.45), f(bottom)) +
         "C%s,%s %s,%s %s,%s Z" % (f(x0 + (xt - x0) * 0.2), f(bottom), f(x0), f(cy + h_bot * k * 1.2),
                                    f(x0), f(cy)))
    return d


def _tail(xt, cy, x1, spread, angle, notch=3.0, squash=1.0):
    """Tail fin from its base at xt out to x1; it turns by angle and narrows by squash as it beats."""
    p = [(xt - 1, cy - 2.5), (x1, cy - spread), (x1 - notch, cy), (x1, cy + spread), (xt - 1, cy + 2.5)]
    p = [(xt + (x - xt) * squash, y) for x, y in p]
    p = [rot(x, y, angle, xt, cy) for x, y in p]
    return "M%s,%s L%s,%s Q%s,%s %s,%s Q%s,%s %s,%s L%s,%s Z" % (
        f(p[0][0]), f(p[0][1]), f(p[1][0]), f(p[1][1]), f(p[2][0]), f(p[2][1] - spread * 0.1),
        f(p[2][0]), f(p[2][1]), f(p[2][0]), f(p[2][1] + spread * 0.1), f(p[3][0]), f(p[3][1]),
        f(p[4][0]), f(p[4][1]))


def _classic(kind, body_cols, fin_col, fin_edge, pattern):
    """Kinds 1, 2 and 5: a plump fish filling a 45 x 30 cell (quad x 0-44, y 2-28)."""
    s = Sheet(45, 30, FRAMES)
    x0, xt, x1, cy, top, bottom = 0.5, 33.0, 43.6, 15.0, 3.2, 27.4
    body_d = _side_body(x0, xt, cy, top, bottom)
    grad = linear(s, [(0, body_cols[0]), (0.55, body_cols[1]), (1, body_cols[2])])
    clip = s.uid("clip")
    s.define('<clipPath id="%s"><path d="%s"/></clipPath>' % (clip, body_d))
    for i in range(FRAMES):
        ph = _phase(i)
        tail_a = 7 * math.sin(ph)
        squash = 0.82 + 0.18 * math.cos(ph)
        fin_a = 22 * math.sin(ph + 1.2)
        mouth = 0.5 + 0.5 * math.sin(2 * ph)
        b = []
        # dorsal and belly fins behind the body
        b.append('<path d="M9,6.5 Q16,-0.2 29,2.8 L28,9 Z" fill="%s" stroke="%s" stroke-width="0.6"/>' % (fin_col, fin_edge))
        b.append('<path d="M16,25 Q22,31.5 28,25.5 Z" fill="%s" stroke="%s" stroke-width="0.6"/>' % (fin_col, fin_edge))
        b.append('<path d="%s" fill="%s" stroke="%s" stroke-width="0.7"/>' % (_tail(xt, cy, x1, 11.5, tail_a, squash=squash), fin_col, fin_edge))
        b.append('<path d="%s" fill="%s" stroke="#1b2a3a" stroke-width="0.8"/>' % (body_d, grad))
        b.append('<g clip-path="url(#%s)">%s</g>' % (clip, pattern))
        # belly light and back shade
        b.append('<path d="M5,19 Q18,27 31,19 Q18,24.5 5,19 Z" fill="#ffffff" opacity="0.25"/>')
        # pectoral fin flapping
        pf = [rot(x, y, fin_a, 15, 17) for x, y in [(15, 17), (22, 14), (23.5, 19)]]
        b.append('<path d="M%s,%s Q%s,%s %s,%s Z" fill="%s" stroke="%s" stroke-width="0.5" opacity="0.95"/>' % (
            f(pf[0][0]), f(pf[0][1]), f(pf[1][0]), f(pf[1][1]), f(pf[2][0]), f(pf[2][1]), fin_col, fin_edge))
        b.append(_eye(8.5, 11.5, 3.6))
        b.append('<path d="M2.2,%s Q4.5,%s 6.5,%s" fill="none" stroke="#3a1a10" stroke-width="0.9" '
                 'stroke-linecap="round"/>' % (f(17.5), f(19.5 + mouth), f(18.2)))
        b.append('<ellipse cx="10.5" cy="17.5" rx="2" ry="1.2" fill="#ff6b8a" opacity="0.45"/>')
        s.add_tile("".join(b))
    return s


def fish1():
    # clownfish: orange with white bands
    bands = ""
    for x, w in ((12.5, 4.4), (24.5, 3.8)):
        a, b = x - w / 2, x + w / 2
        bands += ('<path d="M%s,0 Q%s,15 %s,30 L%s,30 Q%s,15 %s,0 Z" fill="#ffffff" stroke="#1b1b1b" '
                  'stroke-width="0.9"/>' % (f(a), f(a - 3.5), f(a), f(b), f(b - 3.5), f(b)))
    return _classic(1, ("#ffb347", "#ff7a1a", "#e85d00"), "#ff8c1a", "#3a1a00", bands)


def fish2():
    # blue tang: royal blue, dark swoosh, yellow tail
    pat = ('<path d="M15,6.5 Q25,5 31,11 Q27,15 29.5,20 Q22,18 16,19.5 Q21,13.5 15,6.5 Z" fill="#0d2a6b" '
           'opacity="0.85"/><path d="M31,12.5 L34,15 L31,17.5 Z" fill="#ffd21f"/>')
    return _classic(2, ("#5fb2ff", "#2b6fe0", "#1d4fb8"), "#ffd21f", "#7a5a00", pat)


def fish5():
    # lime wrasse: green with teal wavy stripes
    pat = ""
    for y in (9, 15, 21):
        pat += ('<path d="M0,%s Q8,%s 16,%s T32,%s T48,%s" fill="none" stroke="#1fb5a0" stroke-width="1.8" '
                'opacity="0.9"/>' % (f(y), f(y - 2.5), f(y), f(y), f(y)))
    return _classic(5, ("#c6f56a", "#7bd43a", "#46a82a"), "#2fc3a8", "#0e5a4a", pat)


def fish3():
    """Angelfish, tilted nose-up: quad (1,12) (21,43) (50,29) (29,2)."""
    s = Sheet(51, 45, FRAMES)
    cx, cy, tilt = 25.25, 21.5, 19.1
    body = ("M-25,0 C-22,-8 -12,-15 -2,-16 C8,-16 18,-9 24,-2 L24,2 C18,9 8,16 -2,16 "
            "C-12,15 -22,8 -25,0 Z")
    grad = linear(s, [(0, "#fff27a"), (0.5, "#ffd21f"), (1, "#f0a800")])
    clip = s.uid("clip")
    s.define('<clipPath id="%s"><path d="%s"/></clipPath>' % (clip, body))
    for i in range(FRAMES):
        ph = _phase(i)
        tail_a = 12 * math.sin(ph)
        fin_a = 6 * math.sin(ph + 0.8)
        b = ['<g transform="translate(%s,%s) rotate(%s)">' % (f(cx), f(cy), f(tilt))]
        # long dorsal and anal fins swept back
        b.append('<g transform="rotate(%s,2,-12)"><path d="M-8,-13 Q-2,-23 4,-21.5 Q12,-19 20,-6 L10,-8 Z" '
                 'fill="#ffe45c" stroke="#7a5200" stroke-width="0.6"/></g>' % f(fin_a))
        b.append('<g transform="rotate(%s,2,12)"><path d="M-8,13 Q-4,23 2,21.5 Q12,19 20,6 L10,8 Z" '
                 'fill="#ffe45c" stroke="#7a5200" stroke-width="0.6"/></g>' % f(-fin_a))
        b.append('<path d="%s" fill="#ffd21f" stroke="#7a5200" stroke-width="0.6"/>' % _tail(23, 0, 26.5, 7, tail_a, 1.5))
        b.append('<path d="%s" fill="%s" stroke="#4a3300" stroke-width="0.8"/>' % (body, grad))
        stripes = "".join('<rect x="%s" y="-20" width="3.2" height="40" fill="#1b3f9e" opacity="0.9"/>' % f(x)
                          for x in (-12, -1, 10))
        b.append('<g clip-path="url(#%s)">%s</g>' % (clip, stripes))
        b.append('<path d="M-20,5 Q-5,14 14,7 Q-4,11 -20,5 Z" fill="#ffffff" opacity="0.3"/>')
        b.append(_eye(-16.5, -3, 3.4))
        b.append('<path d="M-23.5,2.5 Q-21.5,4.5 -19.5,3" fill="none" stroke="#3a1a10" stroke-width="0.9" stroke-linecap="round"/>')
        b.append('</g>')
        s.add_tile("".join(b))
    return s


def fish4():
    """Squid swimming mantle first: quad (0,7) (4,24) (44,43) (51,7)."""
    s = Sheet(52, 45, FRAMES)
    mantle = linear(s, [(0, "#ffb3e6"), (0.6, "#d45bd0"), (1, "#9b2fa6")], 0, 0, 1, 0)
    for i in range(FRAMES):
        ph = _phase(i)
        b = []
        # arms trailing back and down from the head
        arms = []
        for k in range(6):
            a0 = -8 + k * 11.0            # fan from right to down-right
            wave = 6 * math.sin(ph + k * 0.9)
            sx, sy = 33, 18 + k * 1.2
            length = 19 + (k % 2) * 3
            ex = sx + math.cos(math.radians(a0)) * length
            ey = sy + math.sin(math.radians(a0)) * length
            ex = min(ex, 51)
            mx = (sx + ex) / 2 - math.sin(math.radians(a0)) * wave
            my = (sy + ey) / 2 + math.cos(math.radians(a0)) * wave
            arms.append('<path d="M%s,%s Q%s,%s %s,%s" fill="none" stroke="%s" stroke-width="%s" '
                        'stroke-linecap="round"/>' % (f(sx), f(sy), f(mx), f(my), f(ex), f(min(ey, 43.5)),
                                                      "#c248c0" if k % 2 else "#e07ad8", f(3.6 - k * 0.25)))
        b.append("".join(arms))
        # head
        b.append('<ellipse cx="32" cy="17" rx="8.5" ry="8.8" fill="#e37fdc" stroke="#5a1466" stroke-width="0.8"/>')
        # mantle, pointing left, with its fins along the top and bottom
        fin = 2.5 * math.sin(ph)
        b.append('<path d="M1,12 L12,%s L16,11 Z" fill="#f2a1ea" stroke="#5a1466" stroke-width="0.6"/>' % f(7.2 - fin * 0.2))
        b.append('<path d="M2.5,17 L11,%s L15,19 Z" fill="#f2a1ea" stroke="#5a1466" stroke-width="0.6"/>' % f(24 + fin))
        b.append('<path d="M0.8,14.5 C4,9 14,7.5 28,8 C34,8.5 36,20 30,25 C20,25 8,21 0.8,14.5 Z" '
                 'fill="%s" stroke="#5a1466" stroke-width="0.8"/>' % mantle)
        for x, y, r in ((10, 12.5, 1.1), (16, 15, 1.3), (21, 11, 1.0), (24, 18, 1.2), (14, 19, 0.9)):
            b.append('<circle cx="%s" cy="%s" r="%s" fill="#8a2a9a" opacity="0.6"/>' % (f(x), f(y), f(r)))
        b.append('<path d="M5,12 Q15,9 26,10" fill="none" stroke="#ffffff" stroke-width="1.2" opacity="0.45" stroke-linecap="round"/>')
        b.append(_eye(32.5, 15, 4.2, look=-0.3))
        s.add_tile("".join(b))
    return s


def fish6():
    """Octopus: quad (12,1) (2,41) (48,43) (40,1)."""
    s = Sheet(50, 45, FRAMES)
    head = radial(s, [(0, "#ffb0a0"), (0.6, "#ff5a4a"), (1, "#c42a2a")], cx=0.4, cy=0.35, r=0.75)
    for i in range(FRAMES):
        ph = _phase(i)
        b = []
        for k in range(6):
            base_x = 13 + k * 4.8
            end_x = 3 + k * 8.8
            wig = 3.2 * math.sin(ph + k * 1.1)
            end_y = 42.5 - abs(k - 2.5) * 0.6
            d = "M%s,22 C%s,32 %s,%s %s,%s" % (f(base_x), f(base_x + wig), f(end_x - wig), f(end_y - 8),
                                               f(end_x), f(end_y))
            b.append('<path d="%s" fill="none" stroke="#d8383a" stroke-width="%s" stroke-linecap="round"/>'
                     % (d, f(5.2)))
            b.append('<path d="%s" fill="none" stroke="#ffc0b0" stroke-width="1.4" stroke-dasharray="1.2 2.2" '
                     'stroke-linecap="round"/>' % d)
        b.append('<ellipse cx="26" cy="13.5" rx="15" ry="13" fill="%s" stroke="#7a1414" stroke-width="0.8"/>' % head)
        b.append('<ellipse cx="26" cy="23" rx="14.5" ry="4.5" fill="#e8403e"/>')
        b.append('<ellipse cx="22" cy="6.5" rx="5" ry="2.5" fill="#ffffff" opacity="0.4"/>')
        for x, y in ((31, 9), (35, 14), (29, 4.5)):
            b.append('<circle cx="%s" cy="%s" r="1.1" fill="#b01e28" opacity="0.7"/>' % (f(x), f(y)))
        b.append(_eye(16.5, 14, 3.6, look=-0.3))
        b.append(_eye(25, 14, 3.6, look=-0.3))
        mouth = 0.8 + 0.8 * math.sin(ph)
        b.append('<ellipse cx="18.5" cy="21" rx="2" ry="%s" fill="#7a1414"/>' % f(0.6 + mouth * 0.6))
        b.append('<ellipse cx="12.5" cy="19" rx="2" ry="1.1" fill="#ff8fa3" opacity="0.7"/>')
        s.add_tile("".join(b))
    return s


def fish7():
    """The big whale shark: quad (3,15) (44,57) (175,57) (189,21)."""
    s = Sheet(192, 60, FRAMES)
    skin = linear(s, [(0, "#3f6e9e"), (0.55, "#2c527c"), (1, "#1f3c5e")])
    belly = linear(s, [(0, "#e9f4ff"), (1, "#b9d4ec")])
    body = ("M2,16 C2,12 10,11 30,11.5 C70,11 120,13 150,16.5 C165,18.5 176,24 184,29 "
            "L184,39 C176,47 166,57 146,57.5 L46,57.5 C30,57.5 14,46 6,34 C3,28 2,22 2,16 Z")
    clip = s.uid("clip")
    s.define('<clipPath id="%s"><path d="%s"/></clipPath>' % (clip, body))
    for i in range(FRAMES):
        ph = _phase(i)
        tail_a = 9 * math.sin(ph)
        fin_a = 10 * math.sin(ph + 1.3)
        b = []
        # dorsal fin
        b.append('<path d="M96,13 Q104,-0.5 118,1 Q116,8 126,14 Z" fill="#2a4f78" stroke="#14273d" stroke-width="0.8"/>')
        # tail fin, upper lobe long, lower lobe short
        tp = [rot(x, y, tail_a * 0.6, 182, 34) for x, y in [(176, 27), (191, 4), (187, 34), (191, 56), (176, 41)]]
        b.append('<path d="M%s,%s L%s,%s Q%s,%s %s,%s Q%s,%s %s,%s L%s,%s Z" fill="#3a6694" stroke="#14273d" '
                 'stroke-width="0.8"/>' % (f(tp[0][0]), f(tp[0][1]), f(tp[1][0]), f(tp[1][1]), f(tp[2][0]),
                                            f(tp[2][1] - 6), f(tp[2][0]), f(tp[2][1]), f(tp[2][0]),
                                            f(tp[2][1] + 6), f(tp[3][0]), f(tp[3][1]), f(tp[4][0]), f(tp[4][1])))
        b.append('<path d="%s" fill="%s" stroke="#14273d" stroke-width="1"/>' % (body, skin))
        # white belly, spots and stripes, clipped to the body
        pat = ['<path d="M0,40 C30,44 60,46 100,46 C140,46 160,44 182,40 L182,60 L0,60 Z" fill="%s"/>' % belly]
        for r_ in range(3):
            for c_ in range(14):
                x = 58 + c_ * 8.5 + (r_ % 2) * 4
                y = 20 + r_ * 7
                if x > 172:
                    continue
                pat.append('<circle cx="%s" cy="%s" r="1.5" fill="#d8ecff" opacity="0.85"/>' % (f(x), f(y)))
        for x in (70, 95, 120, 145):
            pat.append('<path d="M%s,14 Q%s,26 %s,38" fill="none" stroke="#d8ecff" stroke-width="1" opacity="0.5"/>'
                       % (f(x), f(x - 3), f(x)))
        for x, y in ((20, 20), (28, 16), (36, 22), (44, 17), (26, 27), (40, 29)):
            pat.append('<circle cx="%s" cy="%s" r="1.2" fill="#d8ecff" opacity="0.85"/>' % (f(x), f(y)))
        b.append('<g clip-path="url(#%s)">%s</g>' % (clip, "".join(pat)))
        # gills
        for k in range(4):
            b.append('<path d="M%s,24 Q%s,33 %s,42" fill="none" stroke="#14273d" stroke-width="1.1" opacity="0.8"/>'
                     % (f(50 + k * 4), f(47 + k * 4), f(50 + k * 4)))
        # pectoral fin
        pf = [rot(x, y, fin_a, 66, 46) for x, y in [(62, 45), (86, 56.5), (76, 46)]]
        b.append('<path d="M%s,%s Q%s,%s %s,%s Q%s,%s %s,%s Z" fill="#24476d" stroke="#14273d" stroke-width="0.8"/>' % (
            f(pf[0][0]), f(pf[0][1]), f((pf[0][0] + pf[1][0]) / 2 - 2), f(pf[1][1]), f(pf[1][0]), f(pf[1][1]),
            f(pf[2][0]), f(pf[2][1] + 3), f(pf[2][0]), f(pf[2][1])))
        # broad friendly mouth across the front
        m = 1.5 + 1.5 * math.sin(2 * ph)
        b.append('<path d="M4,31 Q14,%s 30,37 Q16,%s 4,31 Z" fill="#5a1f2e"/>' % (f(38 + m), f(33 + m * 0.3)))
        b.append('<path d="M4,31 Q14,36 30,37" fill="none" stroke="#14273d" stroke-width="1.2" stroke-linecap="round"/>')
        b.append(_eye(22, 23, 4.3, look=-0.3))
        b.append('<ellipse cx="33" cy="33" rx="3" ry="1.6" fill="#ff8fa3" opacity="0.35"/>')
        b.append('<path d="M20,14 C60,12 110,14 150,18" fill="none" stroke="#ffffff" stroke-width="2" opacity="0.18"/>')
        s.add_tile("".join(b))
    return s


FISH = {1: fish1, 2: fish2, 3: fish3, 4: fish4, 5: fish5, 6: fish6, 7: fish7}
