#!/usr/bin/env python3
"""Writes the menu pictures (assets/art/menu/*.svg) and their manifest.

Run it after changing the look; commit the SVGs it writes. The build renders the SVGs
and never needs this script.
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svgkit import (  # noqa: E402
    CREAM, FONT, GOLD, INK, RIM, TEXT, Ids, blur, bubble, esc, fit_size, lin, outlined, padlock, rad,
    rounded_path, sheet, star_points, text, text_width)

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "menu")
MANIFEST = []  # (key, tile_w, tile_h, count, file, columns)


def write(key, tw, th, tiles, defs, columns=None, filename=None):
    filename = filename or f"{key}.svg"
    with open(os.path.join(OUT, filename), "w") as f:
        f.write(sheet(tw, th, tiles, columns, defs))
    MANIFEST.append((key, tw, th, len(tiles), filename, columns))


# --------------------------------------------------------------------------- buttons

PALETTES = {
    # name: (normal top, normal bottom, hover top, hover bottom, label)
    "teal": ("#3cc6d8", "#0d5c88", "#7ff0fa", "#1c8cbc", "#ffffff"),
    "gold": ("#ffe08a", "#e7861c", "#fff2bf", "#f9a53a", "#4a2604"),
    "coral": ("#ff9a7a", "#b8403c", "#ffc2a4", "#dc5e4f", "#ffffff"),
    "green": ("#6fdc8a", "#1b8150", "#a6f7b4", "#2aa866", "#ffffff"),
}
LOCKED = ("#9aa4ad", "#545d66", "#c9d0d6")


def button_tile(ids, defs, w, h, label, pal, state, size=None, icon=None):
    """state 0 normal, 1 hover (brighter, warm rim), 2 locked (grey with a padlock)."""
    top, bot, htop, hbot, ink = PALETTES[pal]
    r = min(h / 2 - 2, 16)
    out = []
    if state == 2:
        top, bot, ink = LOCKED[0], LOCKED[1], LOCKED[2]
    elif state == 1:
        top, bot = htop, hbot
        glow = blur(ids, defs, 2.2)
        out.append(f'<path d="{rounded_path(2, 2, w - 4, h - 4, r)}" fill="none" stroke="#ffe9a0" '
                   f'stroke-width="3" stroke-opacity="0.9" filter="{glow}"/>')
    fill = lin(ids, defs, [(0, top, 1), (1, bot, 1)])
    rim = "#ffe9a0" if state == 1 else ("#d6dde3" if state == 2 else RIM)
    out.append(f'<path d="{rounded_path(2.5, 2.5, w - 5, h - 5, r)}" fill="{fill}" fill-opacity="0.96" '
               f'stroke="{INK}" stroke-opacity="0.55" stroke-width="2"/>')
    out.append(f'<path d="{rounded_path(3.5, 3.5, w - 7, h - 7, r - 1)}" fill="none" stroke="{rim}" '
               f'stroke-opacity="0.95" stroke-width="1.6"/>')
    gloss = lin(ids, defs, [(0, "#ffffff", 0.55 if state != 2 else 0.3), (1, "#ffffff", 0)])
    gh = (h - 8) * 0.48
    out.append(f'<path d="{rounded_path(6, 5, w - 12, gh, min(r - 3, gh / 2))}" fill="{gloss}"/>')
    cx = w / 2
    if icon is not None:
        out.append(icon(w, h, ink if state != 2 else LOCKED[2], state))
        if state == 2:
            # an icon button keeps its arrow and wears a small lock badge
            out.append(f'<circle cx="{w - 11}" cy="{h - 11}" r="8.5" fill="#2a3138" stroke="#cfd6dc" stroke-width="1.2"/>')
            out.append(padlock(w - 11, h - 10.5, 0.55))
    elif state == 2:
        cx = w / 2 + 10
        out.append(padlock(13 if w < 80 else 18, h / 2 + 1, min(1.0, (h - 10) / 24)))
    if label:
        avail = w - 16 - (26 if state == 2 else 0)
        fs = fit_size(label, size or round(h * 0.46), avail)
        shadow = pal != "gold" or state == 2
        out.append(text(cx, h / 2 + fs * 0.36, label, fs, fill=ink, shadow=shadow))
    return "".join(out)


def button(key, w, h, label, pal="teal", tiles=2, size=None, icon=None):
    ids, defs = Ids(), []
    t = [button_tile(ids, defs, w, h, label, pal, s, size, icon) for s in range(tiles)]
    write(key, w, h, t, defs)


def tri_icon(direction):
    def draw(w, h, ink, state):
        cx, cy = w / 2, h / 2
        s = min(w, h) * 0.26
        if direction == "up":
            pts = [(cx - s, cy + s * 0.6), (cx + s, cy + s * 0.6), (cx, cy - s * 0.8)]
        elif direction == "down":
            pts = [(cx - s, cy - s * 0.6), (cx + s, cy - s * 0.6), (cx, cy + s * 0.8)]
        elif direction == "left":
            pts = [(cx + s * 0.55, cy - s), (cx + s * 0.55, cy + s), (cx - s * 0.75, cy)]
        else:
            pts = [(cx - s * 0.55, cy - s), (cx - s * 0.55, cy + s), (cx + s * 0.75, cy)]
        p = " ".join(f"{x:.1f},{y:.1f}" for x, y in pts)
        return (f'<polygon points="{p}" fill="{INK}" fill-opacity="0.45" transform="translate(0.8,1.2)" '
                f'stroke="{INK}" stroke-opacity="0.45" stroke-width="2" stroke-linejoin="round"/>'
                f'<polygon points="{p}" fill="{ink}" stroke="{ink}" stroke-width="1.5" stroke-linejoin="round"/>')
    return draw


# --------------------------------------------------------------------------- water

def water(ids, defs, w, h, seed, floor=True, dim=1.0, rays=True):
    """Deep blue and teal water with light rays, drifting bubbles and a seabed."""
    rnd = random.Random(seed)
    out = []
    g = lin(ids, defs, [(0, "#1590a8", 1), (0.35, "#0c5a86", 1), (0.75, "#08305e", 1), (1, "#051c3c", 1)])
    out.append(f'<rect width="{w}" height="{h}" fill="{g}"/>')
    # the surface glimmer
    sg = lin(ids, defs, [(0, "#c8fbff", 0.45 * dim), (1, "#c8fbff", 0)])
    out.append(f'<rect width="{w}" height="70" fill="{sg}"/>')
    wave = "M0,18 " + " ".join(f"Q{x + 25},{10 if (x // 50) % 2 else 26} {x + 50},18" for x in range(0, w, 50))
    out.append(f'<path d="{wave}" fill="none" stroke="#e8feff" stroke-opacity="{0.35 * dim}" stroke-width="3"/>')
    if rays:
        rg = lin(ids, defs, [(0, "#e9fdff", 0.32 * dim), (0.7, "#e9fdff", 0.06 * dim), (1, "#e9fdff", 0)])
        bl = blur(ids, defs, 6)
        for i in range(7):
            x = 40 + i * 120 + rnd.randint(-30, 30)
            wd = rnd.randint(28, 70)
            slant = rnd.randint(60, 170)
            out.append(f'<polygon points="{x},0 {x + wd},0 {x + wd + slant + 60},{h * 0.85} '
                       f'{x + slant - 40},{h * 0.85}" fill="{rg}" filter="{bl}"/>')
    # far reef silhouettes
    far = lin(ids, defs, [(0, "#0b4a70", 0.9), (1, "#06294d", 1)])
    pts = [(0, h)]
    x = 0
    while x <= w:
        pts.append((x, h - 120 - rnd.randint(0, 60) - 30 * math.sin(x / 90)))
        x += 40
    pts.append((w, h))
    out.append('<path d="M' + " L".join(f"{px:.0f},{py:.0f}" for px, py in pts) + f' Z" fill="{far}"/>')
    if floor:
        near = lin(ids, defs, [(0, "#0d3f5c", 1), (1, "#04182f", 1)])
        d = f"M0,{h} L0,{h - 60} "
        for x in range(0, w + 1, 50):
            d += f"Q{x + 25},{h - 75 - rnd.randint(0, 25)} {x + 50},{h - 55 - rnd.randint(0, 20)} "
        d += f"L{w},{h} Z"
        out.append(f'<path d="{d}" fill="{near}"/>')
        # seaweed
        for _ in range(14):
            bx = rnd.randint(0, w)
            ht = rnd.randint(60, 150)
            col = rnd.choice(["#0f6b5a", "#12806a", "#0b5a52"])
            sway = rnd.randint(-25, 25)
            out.append(f'<path d="M{bx},{h - 40} C{bx + sway},{h - 40 - ht * 0.4} {bx - sway},{h - 40 - ht * 0.7} '
                       f'{bx + sway * 0.5:.0f},{h - 40 - ht}" fill="none" stroke="{col}" stroke-width="7" '
                       f'stroke-linecap="round" stroke-opacity="0.85"/>')
        # soft coral fans
        for _ in range(5):
            bx = rnd.randint(20, w - 20)
            col = rnd.choice(["#d9735e", "#e58f4a", "#c95f86"])
            fan = []
            for k in range(5):
                a = math.radians(-150 + k * 30)
                ln = rnd.randint(25, 45)
                fan.append(f'<path d="M{bx},{h - 45} Q{bx + math.cos(a) * ln * 0.5:.0f},{h - 45 + math.sin(a) * ln * 0.9:.0f} '
                           f'{bx + math.cos(a) * ln:.0f},{h - 45 + math.sin(a) * ln:.0f}" stroke="{col}" '
                           f'stroke-width="5" stroke-linecap="round" fill="none"/>')
            out.append(f'<g opacity="{0.55 * dim:.2f}">{"".join(fan)}</g>')
    for _ in range(26):
        out.append(bubble(ids, defs, rnd.randint(0, w), rnd.randint(30, h - 80), rnd.choice([2, 3, 3, 4, 5, 7]),
                          0.5 * dim + 0.2))
    return "".join(out)


def crystal(ids, defs, cx, cy, s, hue):
    cols = {"gold": ("#fff3a8", "#ffb42e", "#b25e08"), "pink": ("#ffd2ee", "#ff5fa8", "#9c1f5c"),
            "cyan": ("#d9fdff", "#38d6f2", "#0b6d94"), "green": ("#e3ffd0", "#66d957", "#23762a")}[hue]
    f = lin(ids, defs, [(0, cols[0], 1), (0.5, cols[1], 1), (1, cols[2], 1)], 0, 0, 1, 1)
    return (f'<g transform="translate({cx},{cy}) scale({s})">'
            f'<polygon points="0,-20 11,-6 7,18 -7,18 -11,-6" fill="{f}" stroke="{cols[2]}" stroke-width="1.2"/>'
            f'<polygon points="0,-20 4,-6 0,18 -4,-6" fill="#ffffff" fill-opacity="0.35"/>'
            f'<polygon points="-11,-6 11,-6 4,-6 0,-20 -4,-6" fill="#ffffff" fill-opacity="0.3"/></g>')


def coin(ids, defs, cx, cy, r):
    f = rad(ids, defs, [(0, "#fff6bf", 1), (0.6, "#ffc93d", 1), (1, "#c47a0c", 1)], 0.4, 0.35, 0.7)
    return (f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{f}" stroke="#8a520a" stroke-width="1.5"/>'
            f'<circle cx="{cx}" cy="{cy}" r="{r * 0.68:.1f}" fill="none" stroke="#fff3b0" stroke-opacity="0.8" stroke-width="1.4"/>'
            f'<polygon points="{star_points(cx, cy, r * 0.45, r * 0.2)}" fill="#fff6cf"/>')


def fish(ids, defs, cx, cy, s, body="#ff9f43", belly="#ffe1a8", face_left=True):
    f = lin(ids, defs, [(0, body, 1), (1, belly, 1)])
    flip = "" if face_left else " scale(-1,1)"
    return (f'<g transform="translate({cx},{cy}) scale({s}){flip}">'
            f'<path d="M22,0 L36,-12 L33,0 L36,12 Z" fill="{body}" stroke="{INK}" stroke-opacity="0.4"/>'
            f'<ellipse cx="0" cy="0" rx="24" ry="14" fill="{f}" stroke="{INK}" stroke-opacity="0.4"/>'
            f'<path d="M-4,-13 Q6,-24 14,-11" fill="{body}" stroke="{INK}" stroke-opacity="0.3"/>'
            f'<circle cx="-13" cy="-3" r="4.2" fill="#ffffff"/><circle cx="-14" cy="-3" r="2.2" fill="{INK}"/>'
            f'<path d="M-22,4 Q-18,7 -15,5" stroke="{INK}" stroke-width="1.4" fill="none"/>'
            f'<path d="M2,-8 Q7,0 2,8" stroke="#ffffff" stroke-opacity="0.5" stroke-width="2" fill="none"/></g>')


def heart(ids, defs, cx, cy, s):
    f = lin(ids, defs, [(0, "#ff8fa0", 1), (1, "#d62849", 1)])
    return (f'<g transform="translate({cx},{cy}) scale({s})"><path d="M0,9 C-14,0 -12,-11 -5,-11 C-2,-11 0,-8 0,-6 '
            f'C0,-8 2,-11 5,-11 C12,-11 14,0 0,9 Z" fill="{f}" stroke="#7a1026" stroke-width="1.2"/>'
            f'<ellipse cx="-5" cy="-6" rx="2.5" ry="1.6" fill="#ffffff" fill-opacity="0.7"/></g>')


def diver(ids, defs, cx, cy, s, flip=False):
    """The hero in a bright suit, swimming to the right (mirrored with flip)."""
    suit = lin(ids, defs, [(0, "#ffe36b", 1), (1, "#f0901c", 1)])
    tank = lin(ids, defs, [(0, "#f2f7fb", 1), (1, "#7f93a6", 1)])
    glass = rad(ids, defs, [(0, "#e9fdff", 0.95), (1, "#6fcde8", 0.9)], 0.35, 0.35, 0.7)
    fin = lin(ids, defs, [(0, "#5ff0dc", 1), (1, "#139a9a", 1)])
    m = " scale(-1,1)" if flip else ""
    o = INK
    return (f'<g transform="translate({cx},{cy}) scale({s}){m}" stroke-linejoin="round">'
            f'<path d="M-52,-8 L-76,-20 L-72,-4 Z" fill="{fin}" stroke="{o}" stroke-width="1.4"/>'
            f'<path d="M-50,10 L-76,16 L-66,2 Z" fill="{fin}" stroke="{o}" stroke-width="1.4"/>'
            f'<path d="M-22,-2 Q-38,-8 -52,-8" stroke="{o}" stroke-width="11" fill="none" stroke-linecap="round"/>'
            f'<path d="M-22,-2 Q-38,-8 -52,-8" stroke="{suit}" stroke-width="8" fill="none" stroke-linecap="round"/>'
            f'<path d="M-20,4 Q-36,10 -50,9" stroke="{o}" stroke-width="11" fill="none" stroke-linecap="round"/>'
            f'<path d="M-20,4 Q-36,10 -50,9" stroke="{suit}" stroke-width="8" fill="none" stroke-linecap="round"/>'
            f'<rect x="-28" y="-24" width="40" height="13" rx="6" fill="{tank}" stroke="{o}" stroke-width="1.4"/>'
            f'<rect x="-24" y="-21.5" width="30" height="3" rx="1.5" fill="#ffffff" fill-opacity="0.7"/>'
            f'<ellipse cx="0" cy="0" rx="27" ry="12.5" fill="{suit}" stroke="{o}" stroke-width="1.6"/>'
            f'<path d="M-18,-6 Q0,-12 18,-7" stroke="#fff6c8" stroke-width="3" fill="none" stroke-opacity="0.8" stroke-linecap="round"/>'
            f'<path d="M-6,-1 H14" stroke="#d0641a" stroke-width="2.5" stroke-linecap="round"/>'
            f'<path d="M8,6 Q22,14 34,12" stroke="{o}" stroke-width="9" fill="none" stroke-linecap="round"/>'
            f'<path d="M8,6 Q22,14 34,12" stroke="{suit}" stroke-width="6" fill="none" stroke-linecap="round"/>'
            f'<path d="M12,-20 Q26,-30 34,-16" stroke="{o}" stroke-width="3" fill="none" stroke-linecap="round"/>'
            f'<circle cx="36" cy="-5" r="15" fill="{glass}" stroke="#c98a25" stroke-width="4"/>'
            f'<circle cx="36" cy="-5" r="15" fill="none" stroke="{o}" stroke-width="1.2"/>'
            f'<circle cx="38" cy="-4" r="7.5" fill="#ffd2a8" stroke="{o}" stroke-width="0.8"/>'
            f'<circle cx="41" cy="-6" r="1.4" fill="{o}"/>'
            f'<path d="M38,-0.5 Q41,1.8 43.5,-0.5" stroke="{o}" stroke-width="1" fill="none" stroke-linecap="round"/>'
            f'<ellipse cx="30" cy="-12" rx="4.5" ry="2.6" fill="#ffffff" fill-opacity="0.8" transform="rotate(-35 30 -12)"/>'
            f'</g>')


# --------------------------------------------------------------------------- page panels

PW, PH = 514, 340


def panel(ids, defs, title, w=PW, h=PH, title_y=50):
    out = []
    shadow = blur(ids, defs, 5)
    out.append(f'<path d="{rounded_path(8, 10, w - 14, h - 14, 26)}" fill="{INK}" fill-opacity="0.45" filter="{shadow}"/>')
    body = lin(ids, defs, [(0, "#1b6b94", 0.93), (0.45, "#0f406c", 0.94), (1, "#0a2748", 0.96)])
    out.append(f'<path d="{rounded_path(4, 4, w - 8, h - 8, 26)}" fill="{body}" stroke="{INK}" stroke-width="2" stroke-opacity="0.7"/>')
    out.append(f'<path d="{rounded_path(6, 6, w - 12, h - 12, 24)}" fill="none" stroke="{RIM}" stroke-width="2.4" stroke-opacity="0.9"/>')
    out.append(f'<path d="{rounded_path(11, 11, w - 22, h - 22, 19)}" fill="none" stroke="#ffffff" stroke-width="1" stroke-opacity="0.16"/>')
    gloss = lin(ids, defs, [(0, "#ffffff", 0.22), (1, "#ffffff", 0)])
    out.append(f'<path d="M12,32 Q12,12 34,12 H{w - 34} Q{w - 12},12 {w - 12},32 V70 Q{w / 2},92 12,70 Z" fill="{gloss}"/>')
    # a starfish on the rim's top-left and a few bubbles along it
    sf = lin(ids, defs, [(0, "#ffb38a", 1), (1, "#e8664a", 1)], 0, 0, 1, 1)
    out.append(f'<polygon points="{star_points(30, 30, 15, 6.5, 5, -80)}" fill="{sf}" stroke="#8a2f1e" '
               f'stroke-width="1.3" stroke-linejoin="round"/>')
    for k in range(5):
        a = math.radians(-80 + k * 72)
        out.append(f'<circle cx="{30 + 8 * math.cos(a):.1f}" cy="{30 + 8 * math.sin(a):.1f}" r="1.3" fill="#fff0d8"/>')
    out.append(bubble(ids, defs, w - 34, 34, 7, 0.8) + bubble(ids, defs, w - 52, 24, 4, 0.7) + bubble(ids, defs, 30, h - 30, 5, 0.6))
    if title:
        fs = fit_size(title, 34, w - 120)
        out.append(outlined(w / 2, title_y, title, fs, GOLD, width=5))
    return "".join(out)


def plain_box(ids, defs, x, y, w, h, r=10, opacity=0.55):
    """A darker inset where the game draws its own text."""
    return (f'<path d="{rounded_path(x, y, w, h, r)}" fill="{INK}" fill-opacity="{opacity}" '
            f'stroke="{RIM}" stroke-opacity="0.35" stroke-width="1.2"/>')


def body_lines(x, y, lines, size=15, gap=None, anchor="start", fill=TEXT):
    gap = gap or round(size * 1.45)
    out = []
    for i, ln in enumerate(lines):
        if isinstance(ln, tuple):
            s, col = ln
        else:
            s, col = ln, fill
        out.append(text(x, y + i * gap, s, size, fill=col, anchor=anchor))
    return "".join(out)


def page(key, title, inner):
    ids, defs = Ids(), []
    content = panel(ids, defs, title) + inner(ids, defs)
    write(key, PW, PH, [content], defs)


# Page-local coordinates: the pages lie at (143, 130).
OX, OY = 143, 130


def L(x, y):
    return x - OX, y - OY


# --------------------------------------------------------------------------- full frames

def title_art(ids, defs, x, y, size):
    g = lin(ids, defs, [(0, "#fff7c4", 1), (0.55, "#ffc94a", 1), (1, "#f08a1c", 1)])
    glow = blur(ids, defs, 8)
    common = f'font-family="{FONT}" font-size="{size}" font-weight="bold" text-anchor="middle"'
    return (f'<text x="{x}" y="{y}" {common} fill="#fff0a0" fill-opacity="0.45" filter="{glow}">Kelvaroon</text>'
            f'<text x="{x}" y="{y}" {common} fill="none" stroke="{INK}" stroke-width="9" stroke-linejoin="round">Kelvaroon</text>'
            f'<text x="{x}" y="{y}" {common} fill="{g}" stroke="#7a3a05" stroke-width="1.5">Kelvaroon</text>')


def mainback():
    ids, defs = Ids(), []
    sub = water(ids, defs, 800, 600, 7, dim=0.8)
    main = water(ids, defs, 800, 600, 11)
    # title and tagline, left of the button column
    main += title_art(ids, defs, 265, 118, 84)
    main += text(265, 160, "Dive deep for crystals and coins!", 20, fill=CREAM)
    # a treasure scene under the title: crystals on a rock, a pair of fish
    rock = lin(ids, defs, [(0, "#2b6e86", 1), (1, "#0c2f4b", 1)])
    main += f'<path d="M90,430 Q120,360 200,372 Q260,340 330,378 Q410,370 440,430 Z" fill="{rock}" stroke="{INK}" stroke-opacity="0.5"/>'
    glow = rad(ids, defs, [(0, "#fff2b0", 0.55), (1, "#fff2b0", 0)])
    main += f'<ellipse cx="265" cy="360" rx="170" ry="90" fill="{glow}"/>'
    for cx, cy, s, hue in [(200, 360, 1.3, "pink"), (245, 345, 1.8, "gold"), (290, 352, 1.4, "cyan"), (330, 368, 1.0, "green"),
                           (168, 378, 0.9, "gold")]:
        main += crystal(ids, defs, cx, cy, s, hue)
    main += coin(ids, defs, 372, 405, 11) + coin(ids, defs, 395, 412, 9) + coin(ids, defs, 130, 412, 9)
    main += fish(ids, defs, 420, 250, 1.5, "#ff9f43", "#ffe1a8", True)
    main += fish(ids, defs, 445, 462, 0.9, "#4fd1c5", "#d7fff6", True)
    main += diver(ids, defs, 150, 262, 1.25)
    for bx, by, r in [(208, 225, 4), (214, 208, 3), (206, 192, 5)]:
        main += bubble(ids, defs, bx, by, r, 0.9)
    main += fish(ids, defs, 470, 300, 0.8, "#c86bfa", "#f3dcff", True)
    # a calm plaque for the greeting and "not you?" button
    plq = lin(ids, defs, [(0, INK, 0.6), (1, INK, 0.85)])
    main += (f'<path d="M34,600 V514 Q34,494 54,494 H314 Q334,494 334,514 V600 Z" fill="{plq}" '
             f'stroke="{RIM}" stroke-opacity="0.45" stroke-width="1.5"/>')
    write("mainback", 800, 600, [sub, main], defs)


def loading():
    ids, defs = Ids(), []
    tiles = []
    for t in range(2):
        s = water(ids, defs, 800, 600, 23)
        s += title_art(ids, defs, 400, 220, 80)
        s += plain_box(ids, defs, 270, 290, 260, 70, 30, 0.5)
        s += text(400, 335, "Loading…", 30, fill=CREAM)
        for i in range(5):
            s += bubble(ids, defs, 340 + i * 30, 400 - (i % 2) * 8, 6 + (i % 3), 0.9)
        s += text(400, 470, "Getting the reef ready", 18, fill=TEXT, opacity=0.8)
        s += diver(ids, defs, 600, 400, 1.3)
        tiles.append(s)
    write("loading", 800, 600, tiles, defs)


def scr_select():
    ids, defs = Ids(), []
    s = water(ids, defs, 800, 600, 31, dim=0.9)
    s += outlined(400, 68, "Choose a level group", 38, GOLD, width=6)
    s += text(400, 93, "Finish every third level to open the next group", 15, fill=TEXT, opacity=0.9)
    write("scr_select", 800, 600, [s], defs)


# --------------------------------------------------------------------------- pages

def help1(ids, defs):
    o = []
    for i, hue in enumerate(["gold", "pink", "cyan"]):
        o.append(crystal(ids, defs, 50 + i * 26, 98, 0.8, hue))
    o.append(coin(ids, defs, 132, 104, 10))
    o.append(body_lines(160, 92, ["Collect every crystal and coin of a level",
                                  "to finish it. Each one scores 30 points."], 14, 18))
    o.append(fish(ids, defs, 88, 148, 0.85, "#ff7a59", "#ffd7b8"))
    o.append(body_lines(160, 144, ["Keep away from the fish: they bite!"], 14))
    o.append(heart(ids, defs, 88, 190, 1.3))
    o.append(body_lines(160, 182, ["Your spare heart takes the first bite, and you",
                                   "blink, safe for a while. The next bite costs",
                                   "one of your 3 lives."], 14, 18))
    o.append(plain_box(ids, defs, 36, 234, PW - 72, 46, 12, 0.3))
    o.append(body_lines(257, 253, ["27 levels in 9 groups of 3. Finishing every"], 14, anchor="middle", fill=CREAM))
    o.append(body_lines(257, 271, ["third level opens the next group."], 14, anchor="middle", fill=CREAM))
    return "".join(o)


def help2(ids, defs):
    o = []
    # icons lie at (241,265) arrows, (353,265) words, (301,325) enter, (301,363) esc; keep them plain
    ax, ay = L(241, 265)
    wx, _ = L(353, 265)
    o.append(outlined((ax + wx) / 2, ay + 6, "or", 18, CREAM, width=4))
    o.append(body_lines(274, 120, [("Swim", GOLD)], 17))
    o.append(body_lines(274, 140, ["left, right, up, down;", "also numpad 1 left, 4 right,", "F8 up and F4 down"], 13, 17))
    ex, ey = L(301, 325)
    o.append(body_lines(ex + 44, ey - 2, [("Enter", GOLD)], 15))
    o.append(body_lines(ex + 44, ey + 15, ["confirm a name, pick a player"], 13))
    sx, sy = L(301, 363)
    o.append(body_lines(sx + 44, sy - 1, [("Esc", GOLD)], 15))
    o.append(body_lines(sx + 44, sy + 16, ["back; in a level, ask to quit it"], 13))
    o.append(body_lines(257, 80, ["Steer the diver with the keyboard."], 15, anchor="middle", fill=CREAM))
    o.append(diver(ids, defs, 74, 240, 0.66))
    return "".join(o)


def keycap(x, y, w, h, label, size=13, lit=False):
    top = "#f4fbff" if not lit else "#fff2b8"
    side = "#7aa7c2" if not lit else "#d49a2a"
    return (f'<rect x="{x}" y="{y + 3}" width="{w}" height="{h}" rx="5" fill="{side}" stroke="{INK}" stroke-width="1.2"/>'
            f'<rect x="{x}" y="{y}" width="{w}" height="{h - 1}" rx="5" fill="{top}" stroke="{INK}" stroke-width="1.2"/>'
            + text(x + w / 2, y + h / 2 + size * 0.35, label, size, fill=INK, shadow=False))


def help3(ids, defs):
    o = []
    rows = [("G", "or numpad 7: a puff of gas bubbles", "(at most every 2.5 seconds)"),
            ("P", "or F1: pause the game;", "P, F1 or Esc carries on"),
            ("Esc", "during a level: ask to quit it", "and return to the menu")]
    y = 74
    for k, a, b in rows:
        o.append(keycap(40, y - 2, 44 if len(k) > 1 else 30, 28, k, 13))
        o.append(body_lines(100, y + 10, [a], 15))
        o.append(body_lines(100, y + 28, [b], 13, fill="#bfe3f2"))
        y += 48
    o.append(body_lines(40, 226, ["Hands off the keys and the diver sinks slowly,",
                                  "and after a while starts to dance.",
                                  "Up to ten players, each with their own level",
                                  "groups. \u201cNot you?\u201d on the main menu switches."], 13, 17))
    return "".join(o)


def exit_q(ids, defs):
    o = [body_lines(257, 130, ["Do you really want to"], 24, anchor="middle", fill=CREAM)]
    o.append(body_lines(257, 162, ["exit the game?"], 24, anchor="middle", fill=CREAM))
    o.append(body_lines(257, 205, ["The reef will be waiting for you."], 14, anchor="middle"))
    return "".join(o)


def options(ids, defs):
    o = []
    rows = [(219, "Full screen"), (257, "Music"), (300, "Sound volume"), (338, "Your message")]
    for y, lab in rows:
        lx, ly = L(390, y + 20)
        o.append(text(lx, ly, lab, 17, fill=TEXT, anchor="end"))
    o.append(body_lines(257, 264, ["The message goes with your online score."], 12, anchor="middle", fill="#bfe3f2"))
    # a gentle frame behind the controls column
    bx, by = L(400, 210)
    o.append(plain_box(ids, defs, bx, by, 216, 162, 14, 0.3))
    return "".join(o)


def hiscores(ids, defs):
    o = []
    for x, lab in [(228, "Place"), (358, "Name"), (521, "Score")]:
        lx, _ = L(x, 0)
        o.append(text(lx, L(0, 208)[1], lab, 15, fill=GOLD))
    bx, by = L(178, 212)
    o.append(plain_box(ids, defs, bx, by, 400, 164, 12, 0.45))
    for i in range(10):
        if i % 2:
            o.append(f'<rect x="{bx + 4}" y="{by + 2 + i * 16}" width="{392}" height="16" fill="#ffffff" fill-opacity="0.04"/>')
    return "".join(o)


def clear_q(ids, defs):
    o = [body_lines(257, 140, ["Clear the high-score table?"], 22, anchor="middle", fill=CREAM)]
    o.append(body_lines(257, 180, ["Every score in it will be gone."], 14, anchor="middle"))
    return "".join(o)


def choose(ids, defs):
    bx, by = L(236, 198)
    o = [plain_box(ids, defs, bx - 4, by - 2, 292, 186, 10, 0.5)]
    return "".join(o)


def name_page(prompt, sub):
    def inner(ids, defs):
        o = [body_lines(257, 112, [prompt], 20, anchor="middle", fill=CREAM)]
        o.append(body_lines(257, 140, [sub], 13, anchor="middle"))
        return "".join(o)
    return inner


def delete_q(ids, defs):
    bx, by = L(250, 195)
    o = [plain_box(ids, defs, bx, by, 280, 46, 12, 0.35)]
    o.append(body_lines(257, 152, ["Delete this player?"], 22, anchor="middle", fill=CREAM))
    o.append(body_lines(257, 182, ["Their level groups go with them."], 14, anchor="middle"))
    return "".join(o)


# --------------------------------------------------------------------------- sprites

def logo():
    ids, defs = Ids(), []
    s = []
    glow = rad(ids, defs, [(0, "#2fb7d6", 0.55), (1, "#2fb7d6", 0)])
    s.append(f'<ellipse cx="180" cy="105" rx="170" ry="100" fill="{glow}"/>')
    disc = lin(ids, defs, [(0, "#5fe0f0", 1), (1, "#0d5c88", 1)])
    s.append(f'<circle cx="180" cy="100" r="64" fill="{disc}" stroke="{RIM}" stroke-width="4"/>')
    s.append('<path d="M124,112 Q150,88 180,112 T236,112 V140 Q180,176 124,140 Z" fill="#0a3d6b" fill-opacity="0.8"/>')
    s.append(fish(ids, defs, 178, 86, 1.35, "#ff9f43", "#ffe1a8", False))
    for bx, by, r in [(140, 64, 5), (150, 48, 3.5), (222, 70, 4)]:
        s.append(bubble(ids, defs, bx, by, r))
    s.append(outlined(180, 207, "Coralwick", 42, GOLD, width=6))
    s.append(text(180, 238, "G A M E S", 18, fill=TEXT))
    write("logo", 360, 260, ["".join(s)], defs)


def b_logo():
    ids, defs = Ids(), []
    tiles = []
    for st in range(2):
        s = []
        glow = rad(ids, defs, [(0, "#b8fbff" if st else "#2fb7d6", 0.8 if st else 0.35), (1, "#2fb7d6", 0)])
        s.append(f'<ellipse cx="110" cy="58" rx="106" ry="56" fill="{glow}"/>')
        disc = lin(ids, defs, [(0, "#8ff5ff" if st else "#5fe0f0", 1), (1, "#1a7fb0" if st else "#0d5c88", 1)])
        s.append(f'<circle cx="110" cy="48" r="34" fill="{disc}" stroke="{"#ffe9a0" if st else RIM}" stroke-width="3"/>')
        s.append('<path d="M80,56 Q95,44 110,56 T140,56 V70 Q110,92 80,70 Z" fill="#0a3d6b" fill-opacity="0.8"/>')
        s.append(fish(ids, defs, 109, 42, 0.72, "#ffb35c" if st else "#ff9f43", "#ffe9c0", False))
        s.append(outlined(110, 106, "Coralwick", 22, "#fff1b0" if st else GOLD, width=4))
        s.append(text(110, 123, "more games", 11, fill=TEXT))
        tiles.append("".join(s))
    write("b_logo", 220, 128, tiles, defs)


def mousecursor():
    ids, defs = Ids(), []
    tiles = []
    pts = "0,0 0,23 6,18 10.5,27 15,25 10.5,16.5 18,16.5"
    body = lin(ids, defs, [(0, "#fff4b0", 1), (0.6, "#ffc640", 1), (1, "#f08a1c", 1)], 0, 0, 1, 1)
    for f in range(8):
        clip = ids("cp")
        defs.append(f'<clipPath id="{clip}"><polygon points="{pts}"/></clipPath>')
        band = -6 + f * 4.5
        s = (f'<polygon points="{pts}" fill="{body}" stroke="{INK}" stroke-width="1.6" stroke-linejoin="miter"/>'
             f'<g clip-path="url(#{clip})"><polygon points="{band},-2 {band + 5},-2 {band + 5 - 14},28 {band - 14},28" '
             f'fill="#ffffff" fill-opacity="0.75"/></g>'
             f'<polygon points="1.6,4 1.6,17 5,13.5" fill="#ffffff" fill-opacity="0.5"/>'
             # the tip pixel stays solid for the pixel test
             f'<rect x="0" y="0" width="2" height="2" fill="{INK}"/>')
        # a tiny bubble rising from the tail over the frames
        by = 30 - f * 2.2
        s += bubble(ids, defs, 23 + (f % 2), by, 2.6, 0.9)
        tiles.append(s)
    write("mousecursor", 32, 32, tiles, defs)


def ballon():
    ids, defs = Ids(), []
    write("ballon", 10, 10, [bubble(ids, defs, 5, 5, 4.2, 1.0)], defs)


def light(key, w, h, warm):
    """Soft sunlight: a glow with slanting shafts, all from the alpha channel (the game pulses it)."""
    ids, defs = Ids(), []
    c = "#fff4c0" if warm else "#d8fbff"
    g = rad(ids, defs, [(0, c, 0.34), (0.5, c, 0.12), (1, c, 0)])
    s = f'<ellipse cx="{w / 2}" cy="{h / 2}" rx="{w / 2 - 2}" ry="{h / 2 - 2}" fill="{g}"/>'
    # keep every shaft inside a soft ellipse so the tile's edges stay clear
    fade = rad(ids, defs, [(0, "#ffffff", 1), (0.7, "#ffffff", 0.6), (1, "#ffffff", 0)])
    mask = ids("mk")
    defs.append(f'<mask id="{mask}"><ellipse cx="{w / 2}" cy="{h / 2}" rx="{w / 2 - 2}" ry="{h / 2 - 2}" fill="{fade}"/></mask>')
    bl = blur(ids, defs, 7)
    shaft = lin(ids, defs, [(0, c, 0.5), (1, c, 0.0)])
    rnd = random.Random(key)
    shafts = []
    for i in range(5):
        x = w * (0.1 + 0.18 * i) + rnd.randint(-10, 10)
        wd = rnd.randint(18, 40)
        shafts.append(f'<polygon points="{x:.0f},0 {x + wd:.0f},0 {x + wd + w * 0.28:.0f},{h} {x + w * 0.18:.0f},{h}" '
                      f'fill="{shaft}" filter="{bl}"/>')
    s += f'<g mask="url(#{mask})">{"".join(shafts)}</g>'
    if warm:
        for sx, sy, r in [(0.2, 0.3, 7), (0.72, 0.22, 9), (0.88, 0.62, 6), (0.4, 0.75, 5)]:
            s += (f'<polygon points="{star_points(w * sx, h * sy, r, r * 0.25, 4)}" fill="#fffbe0" fill-opacity="0.8"/>')
    else:
        for _ in range(6):
            s += bubble(ids, defs, rnd.randint(40, w - 40), rnd.randint(40, h - 40), rnd.randint(2, 4), 0.6)
    write(key, w, h, [s], defs)


def chooseline():
    # The list draws each name with its top one row below the bar's, so the letters fill the
    # tile's rows 2 to 16 (the tails of g, p, y hang lower: the face is taller than a row).
    # The gold lines take the first and the last row, crisp, to frame the letters, not cross
    # them; they stop short of the rounded ends, which stay clear.
    ids, defs = Ids(), []
    g = lin(ids, defs, [(0, "#3aa6e0", 0.9), (1, "#0f4f8f", 0.9)])
    side = lin(ids, defs, [(0, "#ffffff", 0), (0.12, "#ffffff", 1), (0.88, "#ffffff", 1), (1, "#ffffff", 0)], 0, 0, 1, 0)
    mask = ids("mk")
    defs.append(f'<mask id="{mask}"><rect width="284" height="18" fill="{side}"/></mask>')
    s = (f'<g mask="url(#{mask})"><rect x="0" y="0" width="284" height="18" rx="9" fill="{g}"/>'
         f'<rect x="4" y="1" width="276" height="6" rx="3" fill="#ffffff" fill-opacity="0.18"/>'
         f'<rect x="8" y="0" width="268" height="1" fill="{GOLD}" fill-opacity="0.95"/>'
         f'<rect x="8" y="17" width="268" height="1" fill="{GOLD}" fill-opacity="0.95"/></g>')
    write("chooseline", 284, 18, [s], defs)


def keycap_frame(x, y, w, h, label, size, pressed):
    d = 2 if pressed else 0
    top = "#fff2b8" if pressed else "#eef8ff"
    side = "#c98a1e" if pressed else "#6c9bb8"
    glow = (f'<rect x="{x - 2}" y="{y - 2 + d}" width="{w + 4}" height="{h + 4}" rx="7" fill="#ffe27a" fill-opacity="0.45"/>'
            if pressed else "")
    return (glow + f'<rect x="{x}" y="{y + 3}" width="{w}" height="{h - 3}" rx="5" fill="{side}" stroke="{INK}" stroke-width="1.2"/>'
            f'<rect x="{x}" y="{y + d}" width="{w}" height="{h - 4}" rx="5" fill="{top}" stroke="{INK}" stroke-width="1.2"/>'
            + text(x + w / 2, y + d + (h - 4) / 2 + size * 0.36, label, size, fill=INK, shadow=False))


def key_cluster(key, labels, arrows):
    ids, defs = Ids(), []
    order = ["U", None, "R", None, "D", None, "L", None]
    pos = {"U": (36, 2), "L": (4, 31), "D": (36, 31), "R": (68, 31)}
    tiles = []
    for f in range(8):
        s = []
        for k, (x, y) in pos.items():
            lab = labels[k]
            if arrows:
                s.append(keycap_frame(x, y, 28, 27, "", 12, order[f] == k))
                cx, cy = x + 14, y + 11.5 + (2 if order[f] == k else 0)
                tri = {"U": f"{cx - 6},{cy + 4} {cx + 6},{cy + 4} {cx},{cy - 5}",
                       "D": f"{cx - 6},{cy - 4} {cx + 6},{cy - 4} {cx},{cy + 5}",
                       "L": f"{cx + 4},{cy - 6} {cx + 4},{cy + 6} {cx - 5},{cy}",
                       "R": f"{cx - 4},{cy - 6} {cx - 4},{cy + 6} {cx + 5},{cy}"}[k]
                s.append(f'<polygon points="{tri}" fill="{INK}" stroke="{INK}" stroke-linejoin="round"/>')
            else:
                s.append(keycap_frame(x, y, 28, 27, lab, 14, order[f] == k))
        tiles.append("".join(s))
    write(key, 100, 60, tiles, defs)


def single_key(key, w, h, label, size):
    ids, defs = Ids(), []
    pressed = [False, False, False, True, True, False, False, False]
    tiles = [keycap_frame(3, 2, w - 6, h - 6, label, size, p) for p in pressed]
    write(key, w, h, tiles, defs)


def edit_field(key, w, h):
    ids, defs = Ids(), []
    g = lin(ids, defs, [(0, "#030f20", 0.92), (1, "#0a2a4a", 0.88)])
    s = (f'<path d="{rounded_path(1, 1, w - 2, h - 2, 7)}" fill="{g}" stroke="{RIM}" stroke-width="1.6" stroke-opacity="0.9"/>'
         f'<path d="M8,3.5 H{w - 8}" stroke="{INK}" stroke-width="2" stroke-opacity="0.8"/>')
    write(key, w, h, [s], defs)


def bar():
    ids, defs = Ids(), []
    fill = lin(ids, defs, [(0, "#fff0a0", 1), (0.5, "#ffc23d", 1), (1, "#e9761a", 1)])
    tile0 = (f'<path d="{rounded_path(3, 5, 134, 20, 10)}" fill="{fill}"/>'
             f'<path d="{rounded_path(6, 7, 128, 7, 3.5)}" fill="#ffffff" fill-opacity="0.45"/>')
    track = lin(ids, defs, [(0, "#030f20", 0.92), (1, "#0b2d50", 0.9)])
    ticks = "".join(f'<rect x="{3 + 134 * i / 6 - 0.6:.1f}" y="11" width="1.2" height="8" fill="{RIM}" fill-opacity="0.35"/>'
                    for i in range(1, 6))
    tile1 = (f'<path d="{rounded_path(1.5, 3.5, 137, 23, 11.5)}" fill="{track}" stroke="{RIM}" stroke-width="1.6"/>' + ticks)
    write("bar", 140, 30, [tile0, tile1], defs)


def toggle(key, label, on):
    ids, defs = Ids(), []
    tiles = []
    for st in range(2):
        pal = "green" if on else "coral"
        tiles.append(button_tile(ids, defs, 70, 30, label, pal, 0 if st == 1 else 0, 16))
    write(key, 70, 30, tiles, defs)


def group_card(ids, defs, k, state):
    w, h = 166, 130
    depth = (k - 1) / 8
    # shallow turquoise for group 1, deep indigo for group 9
    def mix(a, b, t):
        a = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
        b = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
        return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(a, b))
    top, bot = mix("#53e0d2", "#6a64e0", depth), mix("#0f7f8c", "#1c1a6e", depth)
    if state == 1:
        top, bot = mix(top, "#ffffff", 0.3), mix(bot, "#ffffff", 0.15)
    if state == 2:
        top, bot = "#8d97a0", "#4a525a"
    s = []
    if state == 1:
        gl = blur(ids, defs, 3)
        s.append(f'<path d="{rounded_path(3, 3, w - 6, h - 6, 18)}" fill="none" stroke="#ffe9a0" stroke-width="4" filter="{gl}"/>')
    f = lin(ids, defs, [(0, top, 1), (1, bot, 1)])
    s.append(f'<path d="{rounded_path(4, 4, w - 8, h - 8, 18)}" fill="{f}" stroke="{INK}" stroke-width="2" stroke-opacity="0.6"/>')
    rim = "#ffe9a0" if state == 1 else ("#cfd6dc" if state == 2 else RIM)
    s.append(f'<path d="{rounded_path(6, 6, w - 12, h - 12, 16)}" fill="none" stroke="{rim}" stroke-width="2"/>')
    gloss = lin(ids, defs, [(0, "#ffffff", 0.4), (1, "#ffffff", 0)])
    s.append(f'<path d="{rounded_path(10, 9, w - 20, 44, 14)}" fill="{gloss}"/>')
    ink = "#ffffff" if state != 2 else "#d3d9de"
    s.append(text(w / 2, 34, f"Group {k}", 17, fill=GOLD if state != 2 else "#e3e7ea"))
    s.append(outlined(w / 2 if state != 2 else w / 2 - 14, 82, f"{3 * k - 2}\u2013{3 * k}", 38 if k < 4 else 34,
                      ink if state != 2 else "#aab2b9", width=5))
    s.append(text(w / 2 if state != 2 else w / 2 - 14, 110, "levels", 13, fill=ink, opacity=0.85))
    if state == 2:
        s.append(f'<circle cx="{w - 30}" cy="{h - 30}" r="19" fill="#2a3138" fill-opacity="0.75" stroke="#cfd6dc" stroke-width="2"/>')
        s.append(padlock(w - 30, h - 29, 1.35))
    else:
        rnd = random.Random(k)
        for _ in range(3):
            s.append(bubble(ids, defs, rnd.randint(18, 40), rnd.randint(60, 112), rnd.randint(2, 5), 0.8))
    return "".join(s)


def group_buttons():
    for k in range(1, 10):
        ids, defs = Ids(), []
        write(f"b{k}", 166, 130, [group_card(ids, defs, k, st) for st in range(3)], defs)


# --------------------------------------------------------------------------- all

def main():
    os.makedirs(OUT, exist_ok=True)
    for f in os.listdir(OUT):
        if f.endswith(".svg"):
            os.remove(os.path.join(OUT, f))
    logo()
    mainback()
    loading()
    scr_select()
    page("scr_help", "How to play", help1)
    page("scr_help2", "Controls", help2)
    page("scr_help3", "More keys", help3)
    page("scr_ExitTheGame", "Exit", exit_q)
    page("scr_opt", "Options", options)
    page("scr_hiscr", "High scores", hiscores)
    page("scr_clearhiscr", "Clear scores", clear_q)
    page("scr_change", "Choose player", choose)
    page("scr_entername", "Welcome, diver!", name_page("Enter your name", "Your open level groups are kept under it."))
    page("scr_add", "New player", name_page("New player: enter a name", "Up to 12 characters."))
    page("scr_delete", "Delete player", delete_q)
    mousecursor()
    ballon()
    light("light1", 380, 370, False)
    light("light2", 500, 230, True)
    chooseline()
    key_cluster("bm_arrows", {"U": "", "L": "", "D": "", "R": ""}, True)
    key_cluster("bm_words", {"U": "W", "L": "A", "D": "S", "R": "D"}, False)
    single_key("bm_enter", 64, 32, "Enter", 12)
    single_key("bm_esc", 40, 32, "Esc", 12)
    edit_field("Edit", 150, 28)
    edit_field("e_name", 240, 36)
    bar()
    # buttons
    button("b_stgame", 220, 38, "Play", "gold", size=20)
    button("b_opt", 220, 38, "Options", size=18)
    button("b_help", 220, 38, "Help", size=18)
    button("b_hiscr", 220, 38, "High scores", size=18)
    button("b_visit", 220, 38, "More games", size=18)
    button("b_exit", 220, 38, "Exit", "coral", size=18)
    b_logo()
    button("b_presshere", 216, 38, "Not you? Press here", size=15)
    button("b_back2", 96, 40, "Back", tiles=3, size=16)
    group_buttons()
    button("b_back1", 112, 40, "Back", size=17)
    button("b_next", 112, 40, "Next", size=17, icon=None)
    button("b_prev", 112, 40, "Previous", size=15)
    button("b_yes", 116, 42, "Yes", "green", size=19)
    button("b_no", 116, 42, "No", "coral", size=19)
    button("b_apply", 103, 38, "Apply", "green", size=17)
    button("b_cancel", 103, 38, "Cancel", "coral", size=16)
    toggle("b_on", "On", True)
    toggle("b_off", "Off", False)
    button("b_menuleft", 28, 30, "", icon=tri_icon("left"))
    button("b_menuright", 28, 30, "", icon=tri_icon("right"))
    button("b_clrhiscr", 200, 38, "Clear scores", "coral", size=17)
    button("b_viewwhiscr", 120, 30, "World scores", size=13)
    button("b_back", 112, 38, "Back", size=17)
    button("b_up", 40, 40, "", tiles=3, icon=tri_icon("up"))
    button("b_down", 40, 40, "", tiles=3, icon=tri_icon("down"))
    button("b_add", 96, 40, "Add", "green", tiles=3, size=17)
    button("b_delete", 96, 40, "Delete", "coral", tiles=3, size=16)
    button("b_select", 96, 40, "Select", tiles=3, size=16)
    button("b_ok", 96, 40, "OK", "green", tiles=3, size=18)
    with open(os.path.join(OUT, "manifest.txt"), "w") as f:
        f.write("# The menu pictures, packed into \"Data\\data1.oil\". Written by ../tools/make_menu_art.py.\n")
        f.write("# key  tile_width  tile_height  tile_count  source.svg  [columns]\n")
        for key, tw, th, n, fn, cols in MANIFEST:
            f.write(f"{key} {tw} {th} {n} {fn}" + (f" {cols}" if cols else "") + "\n")
    print(f"{len(MANIFEST)} pictures written to {os.path.normpath(OUT)}")


if __name__ == "__main__":
    main()
