#!/usr/bin/env python3
"""Draws the application icon, a dartboard seen face on, as SVG.

Run it and render the result to PNG:
  python3 make_icon.py > quorlen_icon.svg
  rsvg-convert -w 256 -h 256 quorlen_icon.svg -o quorlen_icon.png
"""
import math

SIZE = 256
C = SIZE / 2
# Radii as fractions of the board, outside in: number ring, double, outer single,
# treble, inner single, outer bull, bull.
R_BOARD = 124
R_DOUBLE_OUT, R_DOUBLE_IN = 100, 92
R_TREBLE_OUT, R_TREBLE_IN = 62, 54
R_OUTER_BULL, R_BULL = 14, 6.5

BLACK, CREAM, RED, GREEN = "#1b1b1b", "#f3e6c4", "#d32f2f", "#2e7d32"


def point(r, angle):
    return C + r * math.sin(angle), C - r * math.cos(angle)


def sector(r_out, r_in, a0, a1, colour):
    x0, y0 = point(r_out, a0)
    x1, y1 = point(r_out, a1)
    x2, y2 = point(r_in, a1)
    x3, y3 = point(r_in, a0)
    return (f'<path d="M{x0:.2f},{y0:.2f} A{r_out},{r_out} 0 0 1 {x1:.2f},{y1:.2f} '
            f'L{x2:.2f},{y2:.2f} A{r_in},{r_in} 0 0 0 {x3:.2f},{y3:.2f} Z" fill="{colour}"/>')


def main():
    parts = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{SIZE}" height="{SIZE}" '
             f'viewBox="0 0 {SIZE} {SIZE}">',
             f'<circle cx="{C}" cy="{C}" r="{R_BOARD}" fill="#263238" stroke="#81d4fa" stroke-width="4"/>']
    step = 2 * math.pi / 20
    for i in range(20):
        a0 = (i - 0.5) * step
        a1 = (i + 0.5) * step
        single = BLACK if i % 2 == 0 else CREAM
        ring = RED if i % 2 == 0 else GREEN
        parts.append(sector(R_DOUBLE_OUT, R_DOUBLE_IN, a0, a1, ring))
        parts.append(sector(R_DOUBLE_IN, R_TREBLE_OUT, a0, a1, single))
        parts.append(sector(R_TREBLE_OUT, R_TREBLE_IN, a0, a1, ring))
        parts.append(sector(R_TREBLE_IN, R_OUTER_BULL, a0, a1, single))
    parts.append(f'<circle cx="{C}" cy="{C}" r="{R_OUTER_BULL}" fill="{GREEN}"/>')
    parts.append(f'<circle cx="{C}" cy="{C}" r="{R_BULL}" fill="{RED}"/>')
    # A dart in the treble twenty, flight up and to the right.
    tip_x, tip_y = point(58, 0.05)
    parts.append(f'<line x1="{tip_x:.1f}" y1="{tip_y:.1f}" x2="{tip_x + 40:.1f}" y2="{tip_y - 40:.1f}" '
                 'stroke="#eceff1" stroke-width="7" stroke-linecap="round"/>')
    fx, fy = tip_x + 40, tip_y - 40
    parts.append(f'<path d="M{fx:.1f},{fy:.1f} l-4,-18 l22,22 l-18,-4 Z" fill="#69f0ae"/>')
    parts.append('</svg>')
    print("\n".join(parts))


if __name__ == "__main__":
    main()
