"""Small helpers for writing the game's SVG pictures by hand-tuned code.

The SVG files this writes are the committed sources; the build renders them and never
runs these scripts.
"""
import math

FONT = "Comfortaa, 'DejaVu Sans', sans-serif"

# The shared palette: deep water, teal, a light rim, warm highlights.
RIM = "#aeeeff"
GOLD = "#ffd66e"
CREAM = "#fff6dc"
INK = "#061a33"
TEXT = "#e9f7ff"


class Ids:
    """Unique ids for gradients and filters within one file."""

    def __init__(self):
        self.n = 0

    def __call__(self, stem):
        self.n += 1
        return f"{stem}{self.n}"


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def lin(ids, defs, stops, x1=0, y1=0, x2=0, y2=1):
    """A linear gradient (objectBoundingBox); stops are (offset, colour, opacity)."""
    i = ids("lg")
    st = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    defs.append(f'<linearGradient id="{i}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{st}</linearGradient>')
    return f"url(#{i})"


def rad(ids, defs, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None):
    i = ids("rg")
    st = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    f = ""
    if fx is not None:
        f = f' fx="{fx}" fy="{fy}"'
    defs.append(f'<radialGradient id="{i}" cx="{cx}" cy="{cy}" r="{r}"{f}>{st}</radialGradient>')
    return f"url(#{i})"


def blur(ids, defs, sd):
    i = ids("bl")
    defs.append(
        f'<filter id="{i}" x="-50%" y="-50%" width="200%" height="200%">'
        f'<feGaussianBlur stdDeviation="{sd}"/></filter>'
    )
    return f"url(#{i})"


def text_width(s, size):
    """Rough advance width of Comfortaa Bold, enough to keep labels inside their buttons."""
    narrow = "il.,:;!|'()[]1 "
    wide = "mwMW"
    w = 0.0
    for ch in s:
        if ch in narrow:
            w += 0.36
        elif ch in wide:
            w += 0.9
        elif ch.isupper():
            w += 0.72
        else:
            w += 0.6
    return w * size


def fit_size(s, size, width):
    while size > 8 and text_width(s, size) > width:
        size -= 1
    return size


def text(x, y, s, size, fill=TEXT, anchor="middle", weight="bold", shadow=True, opacity=1.0, extra=""):
    """Text with its baseline at y; a soft dark offset copy keeps it legible on water."""
    common = (
        f'font-family="{FONT}" font-size="{size}" font-weight="{weight}" text-anchor="{anchor}"'
    )
    out = ""
    if shadow:
        d = max(1, round(size / 14))
        out += (
            f'<text x="{x + d * 0.6:.1f}" y="{y + d:.1f}" {common} fill="{INK}" '
            f'fill-opacity="{0.55 * opacity:.2f}">{esc(s)}</text>'
        )
    out += f'<text x="{x}" y="{y}" {common} fill="{fill}" fill-opacity="{opacity}" {extra}>{esc(s)}</text>'
    return out


def outlined(x, y, s, size, fill, outline=INK, width=4, anchor="middle"):
    common = f'font-family="{FONT}" font-size="{size}" font-weight="bold" text-anchor="{anchor}"'
    return (
        f'<text x="{x}" y="{y}" {common} fill="none" stroke="{outline}" stroke-width="{width}" '
        f'stroke-linejoin="round" stroke-opacity="0.85">{esc(s)}</text>'
        f'<text x="{x}" y="{y}" {common} fill="{fill}">{esc(s)}</text>'
    )


def sheet(tile_w, tile_h, tiles, columns=None, defs=None):
    """A whole sheet: each tile is a nested, clipping <svg> of its own coordinates."""
    n = len(tiles)
    columns = columns or n
    rows = (n + columns - 1) // columns
    w, h = columns * tile_w, rows * tile_h
    body = []
    for i, t in enumerate(tiles):
        x, y = (i % columns) * tile_w, (i // columns) * tile_h
        body.append(
            f'<svg x="{x}" y="{y}" width="{tile_w}" height="{tile_h}" '
            f'viewBox="0 0 {tile_w} {tile_h}" overflow="hidden">{t}</svg>'
        )
    return (
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n'
        f'<defs>{"".join(defs or [])}</defs>\n' + "\n".join(body) + "\n</svg>\n"
    )


def bubble(ids, defs, cx, cy, r, opacity=1.0):
    fill = rad(ids, defs, [(0, "#ffffff", 0.05), (0.7, "#bff4ff", 0.18), (1, "#e8fdff", 0.55)])
    return (
        f'<g opacity="{opacity}"><circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}" '
        f'stroke="#e8fdff" stroke-opacity="0.7" stroke-width="{max(0.8, r / 6):.2f}"/>'
        f'<ellipse cx="{cx - r * 0.35:.1f}" cy="{cy - r * 0.4:.1f}" rx="{r * 0.32:.1f}" ry="{r * 0.22:.1f}" '
        f'fill="#ffffff" fill-opacity="0.8" transform="rotate(-30 {cx - r * 0.35:.1f} {cy - r * 0.4:.1f})"/></g>'
    )


def rounded_path(x, y, w, h, r):
    return (
        f"M{x + r},{y} H{x + w - r} A{r},{r} 0 0 1 {x + w},{y + r} V{y + h - r} "
        f"A{r},{r} 0 0 1 {x + w - r},{y + h} H{x + r} A{r},{r} 0 0 1 {x},{y + h - r} "
        f"V{y + r} A{r},{r} 0 0 1 {x + r},{y} Z"
    )


def padlock(cx, cy, s=1.0, body="#d9dee4", dark="#3b434c"):
    """A small padlock centred on (cx, cy); s=1 is about 18 x 22 px."""
    return (
        f'<g transform="translate({cx},{cy}) scale({s})">'
        f'<path d="M-5.5,-2 V-6 A5.5,5.5 0 0 1 5.5,-6 V-2" fill="none" stroke="{dark}" stroke-width="5"/>'
        f'<path d="M-5.5,-2 V-6 A5.5,5.5 0 0 1 5.5,-6 V-2" fill="none" stroke="{body}" stroke-width="2.6"/>'
        f'<rect x="-9" y="-2.5" width="18" height="14" rx="3" fill="{body}" stroke="{dark}" stroke-width="1.6"/>'
        f'<circle cx="0" cy="3.2" r="2.2" fill="{dark}"/><rect x="-0.9" y="3.5" width="1.8" height="4.5" fill="{dark}"/>'
        f"</g>"
    )


def star_points(cx, cy, r1, r2, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.radians(rot + i * 180 / n)
        pts.append(f"{cx + r * math.cos(a):.1f},{cy + r * math.sin(a):.1f}")
    return " ".join(pts)
