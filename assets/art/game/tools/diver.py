"""The diver: five pictures of four frames, 100 px wide, stored facing right.

The diver is drawn in its own body frame: x runs from the fin tips (0) to the front of the
helmet (L), y across the body with the back (and the air tank) at negative y. Each pose
lays that frame over the pose's collision quad with a turn and a shift, so the drawn body
and the quad agree; the breath point sits above the tank valve, the gas point behind the
fins.
"""
import math

from svgkit import Sheet, linear, radial, f, rot

SUIT = "#ff8a1e"
SUIT_DARK = "#d9600a"
SUIT_FAR = "#c95a10"
SUIT_LIGHT = "#ffbe6a"
ACCENT = "#ffd23a"
ACCENT_DARK = "#b07800"
INK = "#3a1a06"

# pose: quad centre, body axis angle (degrees, screen y down), body length, body thickness
POSES = {
    "str": dict(c=(51.0, 63.0), ang=0.0, L=76.0, W=42.0),
    "up": dict(c=(59.0, 45.5), ang=-49.8, L=70.0, W=32.0),
    "down": dict(c=(51.5, 53.3), ang=43.4, L=68.0, W=29.0),
    "dance": dict(c=(63.5, 66.0), ang=-54.2, L=68.0, W=35.0),
}


def _limb(x1, y1, x2, y2, w, col, outline=True):
    out = ""
    if outline:
        out += ('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" '
                'stroke-linecap="round"/>' % (f(x1), f(y1), f(x2), f(y2), INK, f(w + 1.6)))
    out += ('<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" '
            'stroke-linecap="round"/>' % (f(x1), f(y1), f(x2), f(y2), col, f(w)))
    return out


def _fin(ax, ay, ang, size, col):
    """A flipper attached at the ankle (ax, ay), pointing along ang (degrees)."""
    p = [(0, -size * 0.22), (-size, -size * 0.45), (-size * 1.05, size * 0.05), (-size * 0.95, size * 0.5),
         (0, size * 0.25)]
    p = [rot(x, y, ang) for x, y in p]
    p = [(ax + x, ay + y) for x, y in p]
    d = "M%s,%s L%s,%s Q%s,%s %s,%s L%s,%s Z" % (
        f(p[0][0]), f(p[0][1]), f(p[1][0]), f(p[1][1]), f(p[2][0]), f(p[2][1]), f(p[3][0]), f(p[3][1]),
        f(p[4][0]), f(p[4][1]))
    return '<path d="%s" fill="%s" stroke="%s" stroke-width="0.9" stroke-linejoin="round"/>' % (d, col, ACCENT_DARK)


def _leg(hip, angle, L, W, col, kick_knee):
    hx, hy = hip
    thigh = 0.14 * L
    shin = 0.12 * L
    a1 = math.radians(180 + angle)
    kx, ky = hx + math.cos(a1) * thigh, hy + math.sin(a1) * thigh
    a2 = math.radians(180 + angle + kick_knee)
    ax, ay = kx + math.cos(a2) * shin, ky + math.sin(a2) * shin
    w = max(6.0, 0.17 * W)
    out = _limb(hx, hy, kx, ky, w, col) + _limb(kx, ky, ax, ay, w * 0.9, col)
    out += _fin(ax, ay, angle + kick_knee, 0.14 * L + 3, ACCENT if col == SUIT else "#e0b020")
    return out


def _arm(shoulder, angle, length, W, col, bend=20.0):
    sx, sy = shoulder
    a1 = math.radians(angle)
    ex, ey = sx + math.cos(a1) * length * 0.52, sy + math.sin(a1) * length * 0.52
    a2 = math.radians(angle - bend)
    hx, hy = ex + math.cos(a2) * length * 0.48, ey + math.sin(a2) * length * 0.48
    w = max(5.0, 0.16 * W)
    out = _limb(sx, sy, ex, ey, w, col) + _limb(ex, ey, hx, hy, w * 0.9, col)
    out += ('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="0.8"/>'
            % (f(hx), f(hy), f(w * 0.62), ACCENT, ACCENT_DARK))
    return out


def _body(sheet, L, W, frame, mode):
    """The diver in its body frame, origin at the middle of the body."""
    ph = frame * math.pi / 2
    x0 = -L / 2
    X = lambda t: x0 + t * L  # noqa: E731  position along the body
    hr = min(15.0, max(11.5, 0.28 * W + 4))
    torso_top, torso_bot = -0.2 * W, 0.27 * W
    out = []
    tank = linear(sheet, [(0, "#ffffff"), (0.45, "#c9d6e2"), (1, "#7f93a8")])
    suit = linear(sheet, [(0, SUIT_LIGHT), (0.45, SUIT), (1, SUIT_DARK)])
    glass = radial(sheet, [(0, "#e9fbff"), (0.7, "#9fe3f5"), (1, "#55b8d8")], cx=0.4, cy=0.35, r=0.7)

    if mode == "dance":
        kick = 28 * math.sin(ph)
        leg_far, leg_near = 16 + kick * 0.3, -16 + kick * 0.3
        knee_far, knee_near = -25 + 10 * math.cos(ph), 20 - 10 * math.cos(ph)
    elif mode == "dead":
        # limp: arms and legs trail towards the back, which hangs below the rising body
        leg_far, leg_near = 24 + 3 * math.sin(ph), 14 - 3 * math.sin(ph)
        knee_far, knee_near = 10, 14
    else:
        kick = 14 * math.sin(ph)
        leg_far, leg_near = -kick - 2, kick + 3
        knee_far, knee_near = 8 + 6 * math.cos(ph), 8 - 6 * math.cos(ph)
    hip_far = (X(0.34), -0.02 * W)
    hip_near = (X(0.34), 0.12 * W)
    shoulder_far = (X(0.66), 0.02 * W)
    shoulder_near = (X(0.64), 0.14 * W)
    arm_len = 0.34 * L

    if mode == "dance":
        arm_far_ang = -70 + 25 * math.sin(ph)      # waving above the back
        arm_near_ang = 60 - 30 * math.sin(ph + 1)  # swinging under the belly
        arm_far_bend, arm_near_bend = 40, -35
    elif mode == "dead":
        arm_far_ang = -120 + 6 * math.sin(ph)
        arm_near_ang = -100 - 6 * math.sin(ph)
        arm_far_bend, arm_near_bend = -15, -20
    else:
        stroke = 22 * math.sin(ph)
        arm_far_ang = 22 + stroke
        arm_near_ang = 30 - stroke
        arm_far_bend, arm_near_bend = 12, 18

    out.append(_leg(hip_far, leg_far, L, W, SUIT_FAR, knee_far))
    out.append(_arm(shoulder_far, arm_far_ang, arm_len, W, SUIT_FAR, arm_far_bend))
    # air tank on the back, valve at its front end
    tx0, tx1 = X(0.25), X(0.7)
    ty0, ty1 = -0.47 * W, -0.16 * W
    out.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" stroke="%s" stroke-width="1"/>' % (
        f(tx0), f(ty0), f(tx1 - tx0), f(ty1 - ty0), f((ty1 - ty0) / 2), tank, "#3b4a5a"))
    out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="#e8413a" opacity="0.95"/>' % (
        f(tx0 + (tx1 - tx0) * 0.22), f(ty0 + 0.6), f((tx1 - tx0) * 0.14), f(ty1 - ty0 - 1.2)))
    out.append('<rect x="%s" y="%s" width="3.5" height="%s" rx="1" fill="#5b6b7b" stroke="#2b3540" stroke-width="0.6"/>' % (
        f(tx1 - 0.5), f((ty0 + ty1) / 2 - 2.2), f(4.4)))
    out.append('<rect x="%s" y="%s" width="3" height="3.5" rx="1" fill="#e8413a" stroke="#2b3540" stroke-width="0.5"/>' % (
        f(tx1 - (ty1 - ty0) / 2 - 2.5), f(ty0 - 2.8)))
    # torso
    out.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="%s" stroke="%s" stroke-width="1.1"/>' % (
        f(X(0.26)), f(torso_top), f(X(0.76) - X(0.26)), f(torso_bot - torso_top),
        f((torso_bot - torso_top) * 0.48), suit, INK))
    # suit stripe and belt
    out.append('<path d="M%s,%s L%s,%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>' % (
        f(X(0.3)), f(torso_top + (torso_bot - torso_top) * 0.55), f(X(0.72)),
        f(torso_top + (torso_bot - torso_top) * 0.55), ACCENT, f(max(2.0, 0.07 * W))))
    out.append('<rect x="%s" y="%s" width="%s" height="%s" rx="1" fill="#2e3a48"/>' % (
        f(X(0.355)), f(torso_top + 0.5), f(max(3.0, 0.05 * L)), f(torso_bot - torso_top - 1)))
    out.append('<rect x="%s" y="%s" width="%s" height="%s" fill="%s"/>' % (
        f(X(0.355) + 0.6), f((torso_top + torso_bot) / 2 - 1.6), f(max(1.8, 0.05 * L - 1.2)), f(3.2), ACCENT))
    out.append(_leg(hip_near, leg_near, L, W, SUIT, knee_near))
    # helmet: hood with a big round mask facing forward; the hose runs behind it
    hx, hy = X(1.0) - hr, -0.02 * W
    out.append('<path d="M%s,%s Q%s,%s %s,%s" fill="none" stroke="#2b3540" stroke-width="2.4" stroke-linecap="round"/>' % (
        f(tx1 + 2), f((ty0 + ty1) / 2), f(hx - hr * 0.2), f(hy - hr * 0.2), f(hx), f(hy + hr * 0.3)))
    out.append('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="1.1"/>' % (
        f(hx), f(hy), f(hr), suit, INK))
    out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" opacity="0.35"/>' % (
        f(hx - hr * 0.35), f(hy - hr * 0.55), f(hr * 0.35), f(hr * 0.2)))
    mx, my, mr = hx + hr * 0.32, hy + hr * 0.08, hr * 0.66
    out.append('<circle cx="%s" cy="%s" r="%s" fill="#2b3540"/>' % (f(mx), f(my), f(mr + 1.4)))
    out.append('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(mx), f(my), f(mr), glass))
    # face behind the glass
    out.append('<circle cx="%s" cy="%s" r="%s" fill="#ffd7b0"/>' % (f(mx + mr * 0.05), f(my + mr * 0.12), f(mr * 0.72)))
    if mode == "dead":
        for ex in (mx - mr * 0.05, mx + mr * 0.42):
            ey = my - mr * 0.1
            d = mr * 0.17
            out.append('<path d="M%s,%s L%s,%s M%s,%s L%s,%s" stroke="#2b1a10" stroke-width="1.2" stroke-linecap="round"/>' % (
                f(ex - d), f(ey - d), f(ex + d), f(ey + d), f(ex - d), f(ey + d), f(ex + d), f(ey - d)))
        out.append('<path d="M%s,%s q%s,%s %s,0" fill="none" stroke="#2b1a10" stroke-width="1" stroke-linecap="round"/>' % (
            f(mx), f(my + mr * 0.42), f(mr * 0.2), f(-mr * 0.18), f(mr * 0.4)))
    else:
        for ex in (mx - mr * 0.02, mx + mr * 0.44):
            ey = my - mr * 0.12
            out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" stroke="#2b1a10" stroke-width="0.5"/>' % (
                f(ex), f(ey), f(mr * 0.17), f(mr * 0.22)))
            out.append('<circle cx="%s" cy="%s" r="%s" fill="#1a2a3a"/>' % (f(ex + mr * 0.06), f(ey), f(mr * 0.11)))
        out.append('<path d="M%s,%s q%s,%s %s,0" fill="none" stroke="#a0401a" stroke-width="1" stroke-linecap="round"/>' % (
            f(mx - mr * 0.05), f(my + mr * 0.38), f(mr * 0.25), f(mr * 0.22), f(mr * 0.5)))
    out.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" opacity="0.75" transform="rotate(-30 %s %s)"/>' % (
        f(mx - mr * 0.45), f(my - mr * 0.45), f(mr * 0.28), f(mr * 0.13), f(mx - mr * 0.45), f(my - mr * 0.45)))
    # the regulator's mouthpiece below the mask
    out.append('<rect x="%s" y="%s" width="%s" height="%s" rx="1.5" fill="#2b3540" stroke="#10161c" stroke-width="0.6"/>' % (
        f(mx + mr * 0.35), f(my + mr * 0.78), f(mr * 0.55), f(mr * 0.42)))
    out.append(_arm(shoulder_near, arm_near_ang, arm_len, W, SUIT, arm_near_bend))
    return "".join(out)


def _pose_sheet(name):
    p = POSES[name]
    s = Sheet(100, 120 if name == "dance" else 100, 4)
    for fr in range(4):
        ang = p["ang"]
        if name == "dance":
            ang += 4 * math.sin(fr * math.pi / 2)
        body = _body(s, p["L"], p["W"], fr, name if name == "dance" else "swim")
        s.add_tile('<g transform="translate(%s,%s) rotate(%s)">%s</g>' % (
            f(p["c"][0]), f(p["c"][1]), f(ang), body))
    return s


def vodolaz(name):
    if name == "dead":
        s = Sheet(100, 100, 4)
        for fr in range(4):
            body = _body(s, 72.0, 40.0, fr, "dead")
            tilt = -6 + 3 * math.sin(fr * math.pi / 2)
            # belly up: the body frame turned over, rising limp
            s.add_tile('<g transform="translate(51,60) rotate(%s) scale(1,-1)">%s</g>' % (f(tilt), body))
        return s
    return _pose_sheet(name)
