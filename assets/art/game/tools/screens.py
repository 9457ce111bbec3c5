"""Status panel, heart, the panels shown over play, the end picture and their buttons."""
import math
import random

from svgkit import Sheet, linear, radial, blur, f, pts, text, outlined_text, star_points, embed
import diver
import fish

PANEL_FILL = ("#1f6f96", "#0f3f66", "#0a2c4c")
RIM = "#aeeeff"
WARM = "#ffd66e"
INK = "#061a33"
TEXT = "#e9f7ff"


def _rounded(x, y, w, h, r):
    return ("M%s,%s H%s A%s,%s 0 0 1 %s,%s V%s A%s,%s 0 0 1 %s,%s H%s A%s,%s 0 0 1 %s,%s V%s "
            "A%s,%s 0 0 1 %s,%s Z" % (f(x + r), f(y), f(x + w - r), f(r), f(r), f(x + w), f(y + r),
                                      f(y + h - r), f(r), f(r), f(x + w - r), f(y + h), f(x + r),
                                      f(r), f(r), f(x), f(y + h - r), f(y + r), f(r), f(r), f(x + r), f(y)))


def _glass_panel(s, w, h, r=26):
    """Rounded translucent water-glass panel with a light rim, as the menu pages have."""
    r = min(r, h / 2 - 8)
    shadow = blur(s, 5)
    body = linear(s, [(0, "#1b6b94", 0.93), (0.45, "#0f406c", 0.94), (1, "#0a2748", 0.96)])
    gloss = linear(s, [(0, "#ffffff", 0.22), (1, "#ffffff", 0)])
    out = ['<path d="%s" fill="%s" fill-opacity="0.45" filter="%s"/>' % (_rounded(8, 10, w - 14, h - 14, r), INK, shadow),
           '<path d="%s" fill="%s" stroke="%s" stroke-width="2" stroke-opacity="0.7"/>' % (
               _rounded(4, 4, w - 8, h - 8, r), body, INK),
           '<path d="%s" fill="none" stroke="%s" stroke-width="2.4" stroke-opacity="0.9"/>' % (
               _rounded(6, 6, w - 12, h - 12, r - 2), RIM),
           '<path d="%s" fill="none" stroke="#ffffff" stroke-width="1" stroke-opacity="0.16"/>' % (
               _rounded(11, 11, w - 22, h - 22, max(4, r - 7)))]
    gh = min(70, h * 0.42)
    out.append('<path d="M12,%s Q12,12 %s,12 H%s Q%s,12 %s,%s V%s Q%s,%s 12,%s Z" fill="%s"/>' % (
        f(12 + r - 6), f(12 + r - 4), f(w - 12 - r + 4), f(w - 12), f(w - 12), f(12 + r - 6), f(gh),
        f(w / 2), f(gh + 22), f(gh), gloss))
    return "".join(out)


def _bubbles_deco(rng, x0, x1, y0, y1, n, rmax=4.0):
    out = []
    for _ in range(n):
        x, y, r = rng.uniform(x0, x1), rng.uniform(y0, y1), rng.uniform(1.2, rmax)
        out.append('<circle cx="%s" cy="%s" r="%s" fill="#dff8ff" fill-opacity="0.15" stroke="#e8fbff" '
                   'stroke-opacity="0.7" stroke-width="0.8"/>' % (f(x), f(y), f(r)))
        out.append('<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="0.8"/>' % (
            f(x - r * 0.35), f(y - r * 0.35), f(r * 0.28)))
    return "".join(out)


def panel():
    s = Sheet(800, 75, 1)
    base = linear(s, [(0, "#1a4f78"), (0.18, "#0f3558"), (1, "#071d33")])
    slot = linear(s, [(0, "#03101e", 0.85), (1, "#0a2742", 0.85)])
    edge = linear(s, [(0, "#c8f4ff"), (1, "#5fb8d8")])
    rng = random.Random(9)
    b = ['<rect x="0" y="0" width="800" height="75" fill="%s"/>' % base]
    # brass-coloured rim along the top, like the lip of a porthole frame
    b.append('<rect x="0" y="0" width="800" height="4" fill="%s"/>' % edge)
    b.append('<rect x="0" y="4" width="800" height="1.5" fill="#041422" opacity="0.8"/>')
    # rivets
    for x in range(12, 800, 48):
        b.append('<circle cx="%d" cy="12" r="2" fill="#5fa7c8" opacity="0.55"/>' % x)
    # the number boxes are left plain: the game writes level, score and lives into them
    for x0, x1 in ((136, 190), (314, 418), (628, 664)):
        b.append('<rect x="%d" y="541" width="%d" height="30" rx="8" fill="%s" stroke="#5fb8d8" '
                 'stroke-opacity="0.7" stroke-width="1.2" transform="translate(0,-525)"/>' % (x0, x1 - x0, slot))
    # labels
    for x, label in ((128, "Level"), (306, "Score"), (620, "Lives")):
        b.append(outlined_text(x, 562 - 525, label, 17, WARM, anchor="end", sw=3))
    # the socket for the spare heart, at (672, 575) on screen
    b.append('<rect x="668" y="47" width="32" height="28" rx="9" fill="%s" stroke="#5fb8d8" '
             'stroke-opacity="0.7" stroke-width="1.2"/>' % slot)
    b.append('<path d="M684,58 c-2,-4 -8,-4 -8,1 c0,4 6,7 8,9 c2,-2 8,-5 8,-9 c0,-5 -6,-5 -8,-1 Z" '
             'fill="none" stroke="#5fb8d8" stroke-opacity="0.35" stroke-width="1"/>')
    b.append(text(652, 68, "spare", 10, fill="#9fd8ee", anchor="end"))
    # game title and a few bubbles on the free right-hand end
    b.append(outlined_text(754, 41, "Kelvaroon", 15, "#bff1ff", stroke="#041a2e", sw=3))
    b.append(_bubbles_deco(rng, 716, 795, 50, 70, 3, 3.0))
    # a few shells on the left end
    b.append('<g transform="translate(38,40)">%s</g>' % _shell("#ffb3a0", "#d9664a"))
    b.append('<g transform="translate(70,46) scale(0.75)">%s</g>' % _shell("#ffe3a0", "#d99a3a"))
    b.append(_bubbles_deco(rng, 200, 300, 16, 60, 3, 2.5))
    b.append(_bubbles_deco(rng, 440, 600, 16, 60, 4, 2.5))
    s.add_tile("".join(b))
    return s


def _shell(light, dark):
    out = ['<path d="M0,8 L-11,-3 Q-9,-11 0,-12 Q9,-11 11,-3 Z" fill="%s" stroke="%s" stroke-width="1"/>' % (light, dark)]
    for a in (-40, -20, 0, 20, 40):
        x = math.sin(math.radians(a)) * 11
        y = -math.cos(math.radians(a)) * 11
        out.append('<line x1="0" y1="7" x2="%s" y2="%s" stroke="%s" stroke-width="0.9"/>' % (f(x), f(y), dark))
    out.append('<rect x="-3" y="6" width="6" height="4" rx="1.5" fill="%s"/>' % dark)
    return "".join(out)


def heart():
    s = Sheet(24, 22, 1)
    fill = radial(s, [(0, "#ff9aa8"), (0.55, "#ff3550"), (1, "#b0102a")], cx=0.35, cy=0.3, r=0.8)
    d = "M12,20.5 C8,17 1.5,12.5 1.5,7 C1.5,3.5 4.2,1.5 7,1.5 C9.2,1.5 11,2.8 12,4.8 C13,2.8 14.8,1.5 17,1.5 C19.8,1.5 22.5,3.5 22.5,7 C22.5,12.5 16,17 12,20.5 Z"
    b = ['<path d="%s" fill="%s" stroke="#6a0614" stroke-width="1.2" stroke-linejoin="round"/>' % (d, fill),
         '<ellipse cx="7" cy="6.5" rx="3" ry="2" fill="#ffffff" opacity="0.7" transform="rotate(-30 7 6.5)"/>',
         '<circle cx="17.5" cy="6" r="1" fill="#ffffff" opacity="0.5"/>']
    s.add_tile("".join(b))
    return s


def scr_pause():
    w, h = 348, 88
    s = Sheet(w, h, 1)
    b = [_glass_panel(s, w, h, r=20)]
    # two pause bars as the emblem
    b.append('<rect x="30" y="24" width="10" height="38" rx="4" fill="%s" stroke="#7a5200" stroke-width="1"/>' % WARM)
    b.append('<rect x="46" y="24" width="10" height="38" rx="4" fill="%s" stroke="#7a5200" stroke-width="1"/>' % WARM)
    b.append(_title(200, 45, "Paused", 28))
    b.append(shadow_text(200, 68, "Press P, F1 or Esc to continue", 13))
    s.add_tile("".join(b))
    return s


def shadow_text(x, y, s_, size, fill=TEXT, anchor="middle"):
    """Text with a soft dark offset copy under it, legible on water."""
    d = max(1, round(size / 14))
    return (text(x + d * 0.6, y + d, s_, size, fill=INK, anchor=anchor, extra='fill-opacity="0.55"') +
            text(x, y, s_, size, fill=fill, anchor=anchor))


def _title(x, y, s_, size=30, fill=WARM):
    return outlined_text(x, y, s_, size, fill, stroke=INK, sw=5)


def _lines(x, y, rows, size, fill=TEXT, gap=None):
    gap = gap or size * 1.4
    return "".join(shadow_text(x, y + i * gap, r, size, fill) for i, r in enumerate(rows))


W_, H_ = 350, 240


def scr_exitgame():
    s = Sheet(W_, H_, 1)
    b = [_glass_panel(s, W_, H_)]
    b.append(_title(175, 52, "Quit this game?"))
    b.append(_lines(175, 90, ["Quit this game and return", "to the menu? The score of", "this game will be lost."], 15))
    # buttons go at y 155..195 of the panel; keep that row plain
    s.add_tile("".join(b))
    return s


def scr_levcompl():
    s = Sheet(W_, H_, 1)
    rng = random.Random(5)
    glow = radial(s, [(0, "#fff3b0", 0.7), (1, "#fff3b0", 0)])
    gold = linear(s, [(0, "#fff3a0"), (0.5, "#ffc928"), (1, "#c98a00")])
    b = [_glass_panel(s, W_, H_)]
    b.append('<circle cx="175" cy="150" r="70" fill="%s"/>' % glow)
    # a star medal
    b.append('<polygon points="%s" fill="%s" stroke="#8a5a00" stroke-width="2" stroke-linejoin="round"/>' % (
        pts(star_points(175, 150, 44, 20)), gold))
    b.append('<polygon points="%s" fill="#ffffff" opacity="0.35"/>' % pts(star_points(170, 145, 20, 9)))
    for x, y, r in ((95, 120, 6), (258, 112, 8), (110, 190, 5), (245, 188, 6), (70, 160, 4), (282, 150, 4)):
        b.append('<polygon points="%s" fill="#fffbe0" opacity="0.9"/>' % pts(star_points(x, y, r, r * 0.3, n=4)))
    b.append(_title(175, 62, "Level complete!", 32))
    b.append(_bubbles_deco(rng, 30, 320, 85, 225, 6, 4))
    s.add_tile("".join(b))
    return s


def scr_gameover():
    s = Sheet(W_, H_, 1)
    rng = random.Random(6)
    b = [_glass_panel(s, W_, H_)]
    b.append(_title(175, 70, "Game over", 40, "#ffb0a0"))
    b.append(_lines(175, 112, ["The fish win this time..."], 16))
    # an anchor resting on the sand
    b.append('<ellipse cx="175" cy="212" rx="110" ry="10" fill="#e0bd86" opacity="0.55"/>')
    b.append('<g transform="translate(175,165)" fill="none" stroke="#c9d6e2" stroke-width="5" stroke-linecap="round">'
             '<line x1="0" y1="-30" x2="0" y2="38"/><line x1="-14" y1="-18" x2="14" y2="-18"/>'
             '<circle cx="0" cy="-36" r="6"/><path d="M-26,20 Q-20,42 0,42 Q20,42 26,20"/>'
             '<path d="M-30,24 L-26,16 L-20,24" /><path d="M30,24 L26,16 L20,24"/></g>')
    b.append(_bubbles_deco(rng, 210, 300, 120, 200, 5, 4))
    s.add_tile("".join(b))
    return s


def scr_youlose():
    s = Sheet(W_, H_, 1)
    slot = linear(s, [(0, "#03101e", 0.7), (1, "#0a2742", 0.7)])
    b = [_glass_panel(s, W_, H_)]
    b.append(_title(175, 40, "Your score:", 24))
    # the score is written at y 230-252 of the screen, centred on x 397: keep it plain
    b.append('<rect x="72" y="47" width="200" height="28" rx="10" fill="%s" stroke="#5fb8d8" '
             'stroke-opacity="0.7" stroke-width="1.2"/>' % slot)
    b.append(_lines(175, 104, ["Send your score to the", "world high-score table?"], 16, gap=24))
    s.add_tile("".join(b))
    return s


def _button(label, top, bot, htop, hbot, w=100, h=40):
    """Tile 0 normal, tile 1 under the pointer: brighter with a warm rim."""
    s = Sheet(w, h, 2)
    r = min(h / 2 - 2, 16)
    for state in range(2):
        b = []
        if state:
            glow = blur(s, 2.2)
            b.append('<path d="%s" fill="none" stroke="#ffe9a0" stroke-width="3" stroke-opacity="0.9" filter="%s"/>' % (
                _rounded(2, 2, w - 4, h - 4, r), glow))
        fill = linear(s, [(0, htop if state else top), (1, hbot if state else bot)])
        rim = "#ffe9a0" if state else RIM
        b.append('<path d="%s" fill="%s" fill-opacity="0.96" stroke="%s" stroke-opacity="0.55" stroke-width="2"/>' % (
            _rounded(2.5, 2.5, w - 5, h - 5, r), fill, INK))
        b.append('<path d="%s" fill="none" stroke="%s" stroke-opacity="0.95" stroke-width="1.6"/>' % (
            _rounded(3.5, 3.5, w - 7, h - 7, r - 1), rim))
        gloss = linear(s, [(0, "#ffffff", 0.55), (1, "#ffffff", 0)])
        gh = (h - 8) * 0.48
        b.append('<path d="%s" fill="%s"/>' % (_rounded(6, 5, w - 12, gh, min(r - 3, gh / 2)), gloss))
        b.append(shadow_text(w / 2, h / 2 + 18 * 0.36, label, 18, "#ffffff"))
        s.add_tile("".join(b))
    return s


def b_yes1():
    return _button("Yes", "#6fdc8a", "#1b8150", "#a6f7b4", "#2aa866")


def b_no1():
    return _button("No", "#ff9a7a", "#b8403c", "#ffc2a4", "#dc5e4f")


def scr_endgame():
    s = Sheet(800, 600, 1)
    rng = random.Random(11)
    water = linear(s, [(0, "#3bb3d8"), (0.45, "#1b7fb0"), (1, "#0b3f6e")])
    ray = linear(s, [(0, "#fffbe0", 0.4), (1, "#fffbe0", 0)])
    sand = linear(s, [(0, "#f0d49a"), (1, "#c89a5a")])
    gold = linear(s, [(0, "#fff3a0"), (0.5, "#ffc928"), (1, "#c98a00")])
    wood = linear(s, [(0, "#b5712e"), (1, "#6e3d14")])
    soft = blur(s, 8)
    glow = radial(s, [(0, "#fff6c0", 0.85), (0.5, "#ffe27a", 0.35), (1, "#ffe27a", 0)])
    b = ['<rect width="800" height="600" fill="%s"/>' % water]
    b.append('<g filter="%s">' % soft)
    for i in range(9):
        x = 400 + (i - 4) * 95
        b.append('<polygon points="%s" fill="%s"/>' % (pts([(400 + (i - 4) * 20, -20), (400 + (i - 4) * 20 + 30, -20),
                                                            (x + 60, 620), (x - 30, 620)]), ray))
    b.append("</g>")
    # sea floor with treasure
    b.append('<path d="M0,480 Q120,450 260,472 Q400,496 540,468 Q680,442 800,472 L800,600 L0,600 Z" fill="%s"/>' % sand)
    for i in range(40):
        b.append('<circle cx="%s" cy="%s" r="%s" fill="#a87a44" opacity="0.45"/>' % (
            f(rng.uniform(0, 800)), f(rng.uniform(480, 600)), f(rng.uniform(1, 3))))
    b.append('<ellipse cx="400" cy="490" rx="150" ry="70" fill="%s"/>' % glow)
    # open chest overflowing with coins
    b.append('<g transform="translate(400,528)">'
             '<path d="M-62,-40 L-58,-92 Q0,-112 58,-92 L62,-40 Z" fill="%s" stroke="#4a2608" stroke-width="3"/>'
             '<rect x="-66" y="-42" width="132" height="70" rx="6" fill="%s" stroke="#4a2608" stroke-width="3"/>'
             '<rect x="-66" y="-42" width="132" height="10" fill="%s"/>'
             '<rect x="-8" y="-36" width="16" height="20" rx="3" fill="%s" stroke="#5a3a00" stroke-width="1.5"/>'
             '</g>' % (wood, wood, gold, gold))
    for i in range(26):
        x = 400 + rng.uniform(-60, 60)
        y = 486 - rng.uniform(0, 22) + abs(x - 400) * 0.25
        b.append('<ellipse cx="%s" cy="%s" rx="7" ry="5" fill="%s" stroke="#8a5a00" stroke-width="1"/>' % (f(x), f(y), gold))
    for x, y, c in ((330, 476, "#ff4d5e"), (470, 474, "#3aa6ff"), (420, 468, "#2fd36b")):
        b.append('<polygon points="%s" fill="%s" stroke="#ffffff" stroke-width="1"/>' % (
            pts([(x - 7, y), (x, y - 9), (x + 7, y), (x, y + 10)]), c))
    for x, y, r in ((300, 450, 9), (510, 440, 11), (345, 432, 6), (462, 428, 7), (560, 470, 6), (240, 475, 5)):
        b.append('<polygon points="%s" fill="#fffbe0"/>' % pts(star_points(x, y, r, r * 0.28, n=4)))
    # corals on both sides
    for x, col in ((70, "#ff6f91"), (140, "#ffb347"), (660, "#b35cff"), (735, "#ff6f91")):
        for k in range(5):
            a = -90 + (k - 2) * 22
            x2 = x + math.cos(math.radians(a)) * 60
            y2 = 500 + math.sin(math.radians(a)) * 60
            b.append('<path d="M%s,500 Q%s,%s %s,%s" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round"/>' % (
                f(x), f(x + (x2 - x) * 0.2), f(470), f(x2), f(y2), col))
            b.append('<circle cx="%s" cy="%s" r="6" fill="#ffe0ea"/>' % (f(x2), f(y2)))
    b.append(_bubbles_deco(rng, 20, 780, 200, 440, 28, 7))
    # the diver dancing on the left and the fish joining in on the right, clear of the
    # score panel that appears over the middle
    dance = diver.vodolaz("dance")
    d, body = embed(dance, 1, "dv")
    s.defs.extend(d)
    b.append('<g transform="translate(18,215) scale(1.9)">%s</g>' % body)
    for k, (x, y, sc, fr, flip) in ((1, (640, 230, 2.0, 2, False)), (3, (690, 300, 1.6, 5, False)),
                                     (2, (610, 350, 1.8, 7, False)), (6, (20, 95, 1.3, 3, False))):
        d, body = embed(fish.FISH[k](), fr, "f%d" % k)
        s.defs.extend(d)
        b.append('<g transform="translate(%s,%s) scale(%s)">%s</g>' % (f(x), f(y), f(sc), body))
    # the message, kept above y 180 and below y 420 so the score panel can sit between
    b.append(outlined_text(400, 78, "Well done!", 56, WARM, sw=7))
    b.append(outlined_text(400, 128, "You finished all 27 levels", 26, "#ffffff", sw=5))
    b.append(outlined_text(400, 162, "and found the treasure of the deep", 20, "#e8fbff", sw=4))
    b.append(outlined_text(400, 585, "Thanks for playing Kelvaroon", 18, "#fff3c4", stroke="#4a2608", sw=4))
    s.add_tile("".join(b))
    return s
