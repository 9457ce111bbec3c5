#!/usr/bin/env python3
"""Writes every SVG sheet of the game picture list and its manifest.

Run from anywhere:  python3 assets/art/game/tools/make_game_art.py
The SVGs and manifest.txt it writes are committed; the build only renders them.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import bonuses  # noqa: E402
import diver  # noqa: E402
import fish  # noqa: E402
import scenery  # noqa: E402
import screens  # noqa: E402

OUT = os.path.dirname(HERE)


def pictures():
    """(key, file stem, sheet factory) in the order of the manifest."""
    yield "background", "background", scenery.background
    yield "ground", "ground", scenery.ground
    yield "kirpichi", "kirpichi", scenery.kirpichi
    yield "prizi", "prizi", bonuses.prizi
    for n in range(1, 7):
        yield "kristal%d" % n, "kristal%d" % n, (lambda n=n: bonuses.kristal(n))
    yield "money1", "money1", lambda: bonuses.money(1)
    yield "money2", "money2", lambda: bonuses.money(2)
    yield "ring", "ring", bonuses.ring
    yield "bonusstar", "bonusstar", bonuses.bonusstar
    yield "koral1", "koral1", lambda: scenery.koral(1)
    yield "koral2", "koral2", lambda: scenery.koral(2)
    for n in range(1, 4):
        yield "grass%d" % n, "grass%d" % n, (lambda n=n: scenery.grass(n))
    yield "treeballon", "treeballon", lambda: scenery.bubble(10)
    yield "ballon", "ballon", lambda: scenery.bubble(8)
    for n in range(1, 8):
        yield "fish%d" % n, "fish%d" % n, fish.FISH[n]
    for pose in ("str", "up", "down", "dance", "dead"):
        yield "vodolaz_" + pose, "vodolaz_" + pose, (lambda p=pose: diver.vodolaz(p))
    yield "panel", "panel", screens.panel
    yield "heart", "heart", screens.heart
    yield "scr_pause", "scr_pause", screens.scr_pause
    yield "scr_exitgame", "scr_exitgame", screens.scr_exitgame
    yield "scr_levcompl", "scr_levcompl", screens.scr_levcompl
    yield "scr_gameover", "scr_gameover", screens.scr_gameover
    yield "scr_youlose", "scr_youlose", screens.scr_youlose
    yield "scr_endgame", "scr_endgame", screens.scr_endgame
    yield "b_yes1", "b_yes1", screens.b_yes1
    yield "b_no1", "b_no1", screens.b_no1


def main():
    only = set(sys.argv[1:])
    lines = ["# Game pictures (\"Data\\data2.oil\"): key  tile_width  tile_height  tile_count  source.svg  [columns]",
             "# Written by tools/make_game_art.py together with the SVGs."]
    for key, stem, make in pictures():
        sheet = make()
        name = stem + ".svg"
        if not only or key in only:
            with open(os.path.join(OUT, name), "w", encoding="utf-8") as fp:
                fp.write(sheet.svg())
        cols = "" if sheet.columns == sheet.count else "  %d" % sheet.columns
        lines.append("%-14s %4d %4d %2d  %s%s" % (key, sheet.tw, sheet.th, sheet.count, name, cols))
    with open(os.path.join(OUT, "manifest.txt"), "w", encoding="utf-8") as fp:
        fp.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
