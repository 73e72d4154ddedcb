#!/usr/bin/env python3
"""Draws the wizard's pictures as 8-bit BMP files: the side column, the
web-site logo and the ready-to-install banner of every edition; also the
program's icon and its own hand cursor. Run it again after a change; the
files beside it are its output."""
import math
import os
import struct

NAVY, TEAL, WHITE, SILVER, KEY, PALE = 251, 252, 250, 253, 254, 255


def palette():
    colours = []
    for i in range(128):  # navy to teal
        t = i / 127
        colours.append((0, int(128 * t), 128))
    for i in range(64):  # teal to pale
        t = i / 63
        colours.append((int(200 * t), int(128 + 102 * t), int(128 + 102 * t)))
    while len(colours) < 250:
        colours.append((0, 0, 0))
    colours += [(255, 255, 255), (0, 0, 128), (0, 128, 128), (192, 192, 192), (255, 0, 255), (215, 235, 240)]
    return colours


class Picture:
    def __init__(self, width, height, fill):
        self.width, self.height = width, height
        self.pixels = [[fill] * width for _ in range(height)]

    def put(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][x] = colour

    def disc(self, cx, cy, r, colour):
        for y in range(int(cy - r), int(cy + r) + 1):
            for x in range(int(cx - r), int(cx + r) + 1):
                if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                    self.put(x, y, colour)

    def ring(self, cx, cy, r, thickness, colour):
        for y in range(int(cy - r - 1), int(cy + r) + 2):
            for x in range(int(cx - r - 1), int(cx + r) + 2):
                d = math.hypot(x - cx, y - cy)
                if r - thickness <= d <= r:
                    self.put(x, y, colour)

    def line(self, x0, y0, x1, y1, thickness, colour):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for s in range(steps + 1):
            t = s / steps
            self.disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, thickness / 2, colour)

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.put(x, y, colour)

    def save(self, path):
        row = (self.width + 3) & ~3
        data = b"".join(bytes(self.pixels[y]) + b"\0" * (row - self.width) for y in reversed(range(self.height)))
        pal = b"".join(bytes((b, g, r, 0)) for r, g, b in palette())
        offset = 14 + 40 + len(pal)
        header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
        info = struct.pack("<IiiHHIIiiII", 40, self.width, self.height, 1, 8, 0, len(data), 3780, 3780, 256, 256)
        with open(path, "wb") as f:
            f.write(header + info + pal + data)


def magnifier(p, cx, cy, r, colour):
    p.ring(cx, cy, r, max(3, r // 6), colour)
    a = math.radians(45)
    p.line(cx + r * math.cos(a), cy + r * math.sin(a), cx + 1.9 * r * math.cos(a), cy + 1.9 * r * math.sin(a),
           max(4, r // 4), colour)


def document(p, x, y, w, h, paper, ink):
    p.rect(x, y, x + w, y + h, paper)
    for ly in range(y + 8, y + h - 6, 7):
        p.rect(x + 6, ly, x + w - 6 - (ly * 7) % 13, ly + 2, ink)


def side_picture():
    p = Picture(162, 373, 0)
    for y in range(373):
        shade = int(191 * y / 372)
        for x in range(162):
            p.pixels[y][x] = shade
    for i, y in enumerate(range(40, 110, 12)):
        p.rect(22, y, 140 - (i * 17) % 40, y + 3, PALE)
    document(p, 30, 150, 60, 80, WHITE, PALE)
    document(p, 55, 165, 60, 80, PALE, TEAL)
    magnifier(p, 98, 205, 30, WHITE)
    return p


def logo():
    p = Picture(108, 60, KEY)
    p.rect(4, 4, 104, 56, WHITE)
    for x, y in ((4, 4), (103, 4), (4, 55), (103, 55)):
        p.put(x, y, KEY)
    p.rect(6, 6, 102, 8, TEAL)
    p.rect(6, 52, 102, 54, TEAL)
    # "Z"
    p.line(18, 16, 44, 16, 6, NAVY)
    p.line(44, 16, 18, 44, 6, NAVY)
    p.line(18, 44, 44, 44, 6, NAVY)
    # "3"
    p.line(56, 16, 80, 16, 6, NAVY)
    p.line(80, 16, 68, 29, 6, NAVY)
    for step in range(0, 181, 6):
        a = math.radians(step - 90)
        p.disc(69 + 12 * math.cos(a), 35 + 9 * math.sin(a), 3, NAVY)
    magnifier(p, 92, 30, 7, TEAL)
    return p


def ready_banner():
    p = Picture(417, 161, KEY)
    for i in range(5):
        document(p, 40 + i * 34, 30 + (i % 2) * 12, 70, 95, PALE if i % 2 else WHITE, TEAL)
        p.rect(40 + i * 34, 30 + (i % 2) * 12, 42 + i * 34, 125 + (i % 2) * 12, NAVY)
    magnifier(p, 300, 70, 42, NAVY)
    p.disc(300, 70, 34, PALE)
    for y in range(52, 92, 9):
        p.rect(278, y, 322 - (y % 3) * 5, y + 3, TEAL)
    p.line(20, 150, 396, 150, 3, TEAL)
    return p


def partner_banner(edition):
    """The last page's picture of a partner edition: editions 1 and 4 are
    opaque, 2 and 3 leave out their key colour like the general one."""
    opaque = edition in (1, 4)
    p = Picture(417, 161, (PALE if edition == 1 else NAVY) if opaque else KEY)
    if edition == 1:  # a shelf of bound volumes
        for i in range(11):
            x = 40 + i * 22
            p.rect(x, 40 + (i % 3) * 6, x + 18, 128, TEAL if i % 2 else NAVY)
            p.rect(x + 3, 60, x + 15, 63, PALE)
        p.line(30, 130, 290, 130, 4, NAVY)
        magnifier(p, 330, 75, 36, NAVY)
    elif edition == 2:  # a fan of documents
        for i in range(6):
            document(p, 30 + i * 26, 20 + abs(i - 2) * 8, 64, 90, WHITE if i % 2 else PALE, NAVY)
        magnifier(p, 300, 70, 40, TEAL)
    elif edition == 3:  # documents above a line of waves
        for i in range(3):
            document(p, 50 + i * 80, 22, 66, 84, WHITE, TEAL)
        for x in range(20, 397, 2):
            p.disc(x, 135 + 6 * math.sin(x / 12), 2, TEAL)
        magnifier(p, 330, 62, 30, NAVY)
    else:  # Orvane: rings on a dark ground
        for r in range(70, 10, -15):
            p.ring(208, 80, r, 5, WHITE if r % 2 else TEAL)
        p.line(60, 150, 356, 150, 3, PALE)
    return p


# The 16 colours of the standard VGA palette: icons in them show on every system.
VGA = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
       (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255), (255, 0, 255),
       (0, 255, 255), (255, 255, 255)]
ICON_NAVY, ICON_TEAL, ICON_SILVER, ICON_WHITE, ICON_BLACK = 4, 6, 7, 15, 0


def icon_image(size, draw):
    """One 4-bit image of an icon file: header, palette, colour rows, mask rows."""
    p = Picture(size, size, None)
    draw(p, size)
    colour_row = (size // 2 + 3) & ~3
    mask_row = (size // 8 + 3) & ~3
    colours = b""
    mask = b""
    for y in reversed(range(size)):
        row = [c if c is not None else 0 for c in p.pixels[y]]
        packed = bytes((row[x] << 4) | row[x + 1] for x in range(0, size, 2))
        colours += packed + b"\0" * (colour_row - len(packed))
        bits = bytearray(mask_row)
        for x in range(size):
            if p.pixels[y][x] is None:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    pal = b"".join(bytes((b, g, r, 0)) for r, g, b in VGA)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 4, 0, len(colours) + len(mask), 0, 0, 16, 0)
    return info + pal + colours + mask


def draw_icon(p, size):
    k = size / 32
    document(p, int(3 * k), int(2 * k), int(18 * k), int(24 * k), ICON_WHITE, ICON_TEAL)
    p.rect(int(3 * k), int(2 * k), int(4 * k), int(26 * k), ICON_NAVY)
    magnifier(p, 19 * k, 16 * k, 8 * k, ICON_NAVY)
    p.disc(19 * k, 16 * k, 5.5 * k, ICON_SILVER)


def save_icon(path):
    images = [icon_image(size, draw_icon) for size in (32, 16)]
    offset = 6 + 16 * len(images)
    head = struct.pack("<HHH", 0, 1, len(images))
    for size, image in zip((32, 16), images):
        head += struct.pack("<BBBBHHII", size, size, 16, 0, 1, 4, len(image), offset)
        offset += len(image)
    with open(path, "wb") as f:
        f.write(head + b"".join(images))


# A pointing hand, 32 x 32: "#" black outline, "." white, blank transparent.
HAND = """
      ##
     #..#
     #..#
     #..#
     #..#
     #..###
     #..#..###
     #..#..#..##
  ## #..#..#..#.#
 #..##........#..#
 #...#...........#
  #..............#
   #.............#
   #.............#
    #............#
    #...........#
     #..........#
     #.........#
      #........#
      #........#
      ##########
"""


def save_hand_cursor(path):
    rows = HAND.strip("\n").split("\n")
    size = 32
    xor = b""
    mask = b""
    for y in reversed(range(size)):
        line = rows[y] if y < len(rows) else ""
        white = bytearray(4)
        clear = bytearray(4)
        for x in range(size):
            c = line[x] if x < len(line) else " "
            if c == " ":
                clear[x // 8] |= 0x80 >> (x % 8)
            elif c == ".":
                white[x // 8] |= 0x80 >> (x % 8)
        xor += bytes(white)
        mask += bytes(clear)
    pal = bytes((0, 0, 0, 0, 255, 255, 255, 0))
    image = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 1, 0, len(xor) + len(mask), 0, 0, 2, 0)
    image += pal + xor + mask
    hotspot = (6, 0)  # the fingertip
    head = struct.pack("<HHH", 0, 2, 1) + struct.pack("<BBBBHHII", size, size, 2, 0, *hotspot, len(image), 22)
    with open(path, "wb") as f:
        f.write(head + image)


here = os.path.dirname(os.path.abspath(__file__))
side_picture().save(os.path.join(here, "SidePicture.bmp"))
logo().save(os.path.join(here, "WebLogo.bmp"))
ready_banner().save(os.path.join(here, "ReadyGeneral.bmp"))
for edition in range(1, 5):
    partner_banner(edition).save(os.path.join(here, "ReadyPartner%d.bmp" % edition))
save_icon(os.path.join(here, "Setup.ico"))
save_hand_cursor(os.path.join(here, "Hand.cur"))
