#!/usr/bin/env python3
"""Rewrites opaque PNG screenshots as 256-colour palette PNGs for the README:
the palette by median cut over the picture's own colours, each pixel the
nearest palette colour (no dithering, so flat areas stay flat), zlib at its
best level. A third to a half of the size of the program's RGBA PNG.
usage: pngsmall.py FILE.png ...  (each file is replaced in place)"""
import struct, sys, zlib

def chunks(data):
    i = 8
    while i < len(data):
        n, = struct.unpack('>I', data[i:i + 4])
        yield data[i + 4:i + 8], data[i + 8:i + 8 + n]
        i += 12 + n

def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    return a if pa <= pb and pa <= pc else (b if pb <= pc else c)

def unfilter(raw, width, height, bpp):
    stride = width * bpp
    rows, prev, pos = [], bytearray(stride), 0
    for _ in range(height):
        f, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for x in range(stride):
            a = line[x - bpp] if x >= bpp else 0
            b, c = prev[x], (prev[x - bpp] if x >= bpp else 0)
            line[x] = (line[x] + (0, a, b, (a + b) >> 1, paeth(a, b, c) if f == 4 else 0)[f]) & 255
        rows.append(line)
        prev = line
    return rows

PALETTE_SIZE = 256

def mediancut(counts):
    boxes = [list(counts.items())]
    while len(boxes) < PALETTE_SIZE:
        # Split the box of the most pixels that still holds two colours.
        boxes.sort(key=lambda b: sum(n for _, n in b) if len(b) > 1 else -1)
        box = boxes.pop()
        if len(box) < 2:
            boxes.append(box)
            break
        ranges = [max(c[k] for c, _ in box) - min(c[k] for c, _ in box) for k in range(3)]
        k = ranges.index(max(ranges))
        box.sort(key=lambda e: e[0][k])
        half, seen, cut = sum(n for _, n in box) / 2, 0, 1
        for i, (_, n) in enumerate(box):
            seen += n
            if seen >= half:
                cut = min(max(i, 1), len(box) - 1)
                break
        boxes += [box[:cut], box[cut:]]
    palette = []
    for box in boxes:
        total = sum(n for _, n in box)
        palette.append(tuple(round(sum(c[k] * n for c, n in box) / total) for k in range(3)))
    return palette

def shrink(path):
    data = open(path, 'rb').read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        sys.exit(f'{path}: not a PNG')
    idat, head = b'', None
    for kind, body in chunks(data):
        if kind == b'IHDR': head = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT': idat += body
    width, height, depth, colour, _, _, interlace = head
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit(f'{path}: only 8-bit RGB or RGBA without interlace is handled')
    bpp = 4 if colour == 6 else 3
    rows = unfilter(zlib.decompress(idat), width, height, bpp)
    if bpp == 4 and any(r[3::4] != b'\xff' * width for r in rows):
        sys.exit(f'{path}: has transparent pixels; only opaque screenshots are handled')
    pixels = [[tuple(r[x:x + 3]) for x in range(0, width * bpp, bpp)] for r in rows]
    counts = {}
    for row in pixels:
        for c in row:
            counts[c] = counts.get(c, 0) + 1
    palette = mediancut(counts)
    def nearest(c):
        return min(range(len(palette)), key=lambda i: sum((c[k] - palette[i][k]) ** 2 for k in range(3)))
    index = {c: nearest(c) for c in counts}
    out = bytearray()
    for row in pixels:
        out.append(0)
        out += bytes(index[c] for c in row)
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body))
    png = (data[:8] + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 3, 0, 0, 0)) +
           chunk(b'PLTE', bytes(v for c in palette for v in c)) +
           chunk(b'IDAT', zlib.compress(bytes(out), 9)) + chunk(b'IEND', b''))
    open(path, 'wb').write(png)

for p in sys.argv[1:]:
    shrink(p)
