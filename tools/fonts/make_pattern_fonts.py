#!/usr/bin/python3
"""Generates the pattern font strips FONT0..FONT6 (resources/fonts/fontN.pgm) from free fonts of the system.

Each strip is 536 x 12 pixels of levels 0..7 (0 = background, 7 = full ink): 67 glyphs of 8 pixels in the
order the grid renderer addresses them (see GLYPHS below). Letters, digits and signs come from a font face;
the marks, the key-off bar and the triangles are drawn here as text grids. Anti-aliased faces are quantised
to the 8 levels; bitmap faces give 7 for ink.

Run on demand (make fonts), never in the build: it needs python3-pil and the font packages listed in
resources/README.md. The output is plain PGM text, committed.
"""

import gzip
import os
import sys
import tempfile

from PIL import Image, ImageDraw, ImageFont, PcfFontFile

WIDTH, HEIGHT, CELL = 536, 12, 8
LEVELS = 7

# Hand-drawn glyphs, 8 x 12, one character a pixel: "." is 0, digits are levels.
DOTS_8 = ["........"] * 6 + ["3.3.3.3."] + ["........"] * 5
KEY_OFF_24 = ["." * 24] * 5 + ["." + "6" * 22 + "."] * 2 + ["." * 24] * 5
TRIANGLES = {
    "up": [
        "........", "........", "........", "...7....", "..777...", "..777...",
        ".77777..", ".77777..", "7777777.", "........", "........", "........",
    ],
    "down": [
        "........", "........", "........", "7777777.", ".77777..", ".77777..",
        "..777...", "..777...", "...7....", "........", "........", "........",
    ],
    "small up": [
        "........", "........", "........", "........", "........", "...7....",
        "..777...", ".77777..", "........", "........", "........", "........",
    ],
    "small down": [
        "........", "........", "........", "........", "........", ".77777..",
        "..777...", "...7....", "........", "........", "........", "........",
    ],
    "left": [
        "........", "........", "........", ".....7..", "....77..", "...777..",
        "..7777..", "...777..", "....77..", ".....7..", "........", "........",
    ],
    "right": [
        "........", "........", "........", "..7.....", "..77....", "..777...",
        "..7777..", "..777...", "..77....", "..7.....", "........", "........",
    ],
}

NOTE_NAMES = ["C-", "C#", "D-", "D#", "E-", "F-", "F#", "G-", "G#", "A-", "A#", "B-"]


def layout():
    """(x, kind, what) for every 8-pixel cell of the strip, in strip order."""
    cells = [(0, "grid", DOTS_8), (8, "grid", DOTS_8)]
    for i, name in enumerate(NOTE_NAMES):
        cells += [(16 + i * 16, "char", name[0]), (24 + i * 16, "char", name[1])]
    cells += [(208 + d * 8, "char", str(d)) for d in range(10)]
    cells += [(288, "char", "?"), (296, "char", "?")]
    cells += [(304 + i * 8, "grid", [row[i * 8:i * 8 + 8] for row in KEY_OFF_24]) for i in range(3)]
    cells += [(328 + i * 8, "char", chr(ord("H") + i)) for i in range(19)]
    for i, name in enumerate(["up", "down", "small up", "small down", "left", "right"]):
        cells.append((480 + i * 8, "grid", TRIANGLES[name]))
    cells.append((528, "grid", DOTS_8))
    return cells


class Face:
    def __init__(self, path, size=None, antialiased=False, cap_top=2):
        self.antialiased = antialiased
        self.cap_top = cap_top  # row of the capitals' top line in the 12-pixel cell
        if path.endswith(".pcf.gz"):
            self.font = load_pcf(path)
        else:
            self.font = ImageFont.truetype(path, size)

    def render(self, ch):
        """The character as rows of levels, its ink centred in 8 columns, capitals from row cap_top."""
        big = Image.new("L", (48, 48), 0)
        draw = ImageDraw.Draw(big)
        draw.fontmode = "L" if self.antialiased else "1"
        draw.text((16, 8), ch, fill=255, font=self.font)
        cap = Image.new("L", (48, 48), 0)
        cdraw = ImageDraw.Draw(cap)
        cdraw.fontmode = draw.fontmode
        cdraw.text((16, 8), "H", fill=255, font=self.font)
        cap_box = cap.getbbox()
        box = big.getbbox()
        out = [[0] * CELL for _ in range(HEIGHT)]
        if box is None:
            return out
        left, _, right, _ = box
        dx = (CELL - (right - left)) // 2 - left
        dy = self.cap_top - cap_box[1]
        for y in range(48):
            for x in range(48):
                v = big.getpixel((x, y))
                tx, ty = x + dx, y + dy
                if v and 0 <= tx < CELL and 0 <= ty < HEIGHT:
                    out[ty][tx] = quantise(v) if self.antialiased else LEVELS
        return out


def quantise(v):
    return (v * LEVELS + 127) // 255


def load_pcf(path):
    with gzip.open(path, "rb") as fp:
        pcf = PcfFontFile.PcfFontFile(fp)
        folder = tempfile.mkdtemp()
        base = os.path.join(folder, "face")
        pcf.save(base)
    return ImageFont.load(base + ".pil")


def grid_rows(grid):
    return [[0 if c == "." else int(c) for c in row] for row in grid]


def strip(face):
    pixels = [[0] * WIDTH for _ in range(HEIGHT)]
    for x, kind, what in layout():
        rows = grid_rows(what) if kind == "grid" else face.render(what)
        for y in range(HEIGHT):
            pixels[y][x:x + CELL] = rows[y]
    return pixels


def write_pgm(path, pixels, comment):
    with open(path, "w", encoding="ascii") as f:
        f.write("P2\n# %s\n%d %d\n%d\n" % (comment, WIDTH, HEIGHT, LEVELS))
        for row in pixels:
            f.write(" ".join(str(v) for v in row) + "\n")


MISC = "/usr/share/fonts/X11/misc/"
FACES = [
    ("misc-fixed 6x12", lambda: Face(MISC + "6x12.pcf.gz", cap_top=2)),
    ("Terminus 14 bold", lambda: Face("/usr/share/fonts/opentype/terminus/terminus-bold.otb", 14, cap_top=1)),
    ("Spleen 6x12", lambda: Face("/usr/share/fonts/opentype/spleen/spleen-6x12.otf", 12, cap_top=2)),
    ("DejaVu Sans Mono", lambda: Face("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", 11, True)),
    ("DejaVu Sans Mono Bold",
     lambda: Face("/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf", 11, True)),
    ("misc-fixed 7x13 bold", lambda: Face(MISC + "7x13B.pcf.gz", cap_top=1)),
    ("Terminus 12", lambda: Face("/usr/share/fonts/opentype/terminus/terminus-normal.otb", 12, cap_top=2)),
]


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "resources/fonts"
    os.makedirs(out, exist_ok=True)
    for i, (name, make) in enumerate(FACES):
        write_pgm(os.path.join(out, "font%d.pgm" % i), strip(make()), "FONT%d: %s" % (i, name))
        print("font%d.pgm: %s" % (i, name))


if __name__ == "__main__":
    main()
