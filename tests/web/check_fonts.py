#!/usr/bin/python3
"""Checks the fonts the browser build ships against the desktop's.

    check_fonts.py WEBDIR STRINGDIR

WEBDIR is the served build (kestufight.js and .data); STRINGDIR holds the
game's string files (String*.txt) as the archive carries them. The fonts are
read out of the data package itself, at the paths the labels open, and each
is compared with the installed face of the same path. Every character of
every string-file value, of printable ASCII and of Latin-1 must come from the
same face as on the desktop, with the same outline and advance, and every
kerning pair between them must be kept; a character outside the texts must
be gone (the fonts really are cut down). Exits 0 when all holds, 1 otherwise
with the characters named.
"""
import io
import json
import pathlib
import re
import sys

from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.ttLib import TTFont

FONT_ROOT = '/usr/share/fonts/'
LATIN = [chr(c) for c in list(range(0x20, 0x7F)) + list(range(0xA0, 0x100))]
# A common Han character no game text uses.
NOT_IN_TEXTS = '\u9f8d'


def packaged_files(web_dir):
    """The data package's files by path, as the page's loader unpacks them."""
    js = (web_dir / 'kestufight.js').read_text(encoding='utf-8')
    m = re.search(r'loadPackage\((\{"files":.*?\})\)', js)
    if not m:
        sys.exit('check_fonts: no data package metadata in kestufight.js')
    data = (web_dir / 'kestufight.data').read_bytes()
    return {f['filename']: data[f['start']:f['end']] for f in json.loads(m.group(1))['files']}


def string_values(text):
    """The values of a string file, read as the game's table parser reads them."""
    values = []
    for line in text.split('\n'):
        line = line.replace('/n', ' \n').replace('\\n', ' \n')
        if len(line) <= 2 or line.startswith(';') or '=' not in line:
            continue
        value = line.split('=', 1)[1]
        if value.startswith('"'):
            value = value[1:]
        if value.endswith('"'):
            value = value[:-1]
        values.append(value)
    return values


def face_for(faces, ch):
    """Index of the first face that has ch (the labels' fallback order), or None."""
    for i, f in enumerate(faces):
        if ord(ch) in f.getBestCmap():
            return i
    return None


def outline(font, ch):
    """The glyph's contours with its components drawn in (cutting renames glyphs) and its advance."""
    name = font.getBestCmap()[ord(ch)]
    glyphs = font.getGlyphSet()
    pen = DecomposingRecordingPen(glyphs)
    glyphs[name].draw(pen)
    return pen.value, font['hmtx'][name][0]


def kerning(font):
    """The legacy kern table as (left char, right char) -> value over mapped glyphs."""
    if 'kern' not in font:
        return {}
    chars = {}
    for code, name in font.getBestCmap().items():
        chars.setdefault(name, []).append(chr(code))
    pairs = {}
    for sub in font['kern'].kernTables:
        for (a, b), v in getattr(sub, 'kernTable', {}).items():
            for ca in chars.get(a, []):
                for cb in chars.get(b, []):
                    pairs[(ca, cb)] = v
    return pairs


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    web_dir, string_dir = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    files = packaged_files(web_dir)
    paths = sorted(p for p in files if p.startswith(FONT_ROOT))
    if not paths:
        sys.exit('check_fonts: the data package holds no fonts')
    # The labels' order: DejaVu Sans first, then WenQuanYi Micro Hei.
    paths.sort(key=lambda p: 'wqy' in p)
    shipped = [TTFont(io.BytesIO(files[p]), fontNumber=0) for p in paths]
    desktop = [TTFont(p, fontNumber=0) for p in paths]

    tables = sorted(string_dir.glob('String*.txt'))
    if not tables:
        sys.exit(f'check_fonts: no string files in {string_dir}')
    wanted = set(LATIN)
    for t in tables:
        for v in string_values(t.read_text(encoding='utf-8')):
            wanted.update(c for c in v if c >= ' ')

    faults = []
    for ch in sorted(wanted):
        want, got = face_for(desktop, ch), face_for(shipped, ch)
        if want != got:
            faults.append(f'U+{ord(ch):04X} {ch!r}: desktop face {want}, browser face {got}')
        elif want is not None and outline(desktop[want], ch) != outline(shipped[got], ch):
            faults.append(f'U+{ord(ch):04X} {ch!r}: outline or advance differs')
    for d, s in zip(desktop, shipped):
        full, cut = kerning(d), kerning(s)
        lost = [k for k, v in full.items() if k[0] in wanted and k[1] in wanted and cut.get(k) != v]
        faults += [f'kerning {a!r}{b!r} lost or changed' for a, b in lost[:20]]
    if any(face_for([s], NOT_IN_TEXTS) is not None for s in shipped):
        faults.append(f'{NOT_IN_TEXTS!r}, in no game text, is still in the fonts: they are not cut down')

    sizes = ', '.join(f'{pathlib.Path(p).name} {len(files[p]) // 1024} KiB' for p in paths)
    for f in faults[:40]:
        print(f'FAIL {f}')
    verdict = f'FAIL ({len(faults)} faults)' if faults else 'ok  '
    print(f'{verdict} the shipped fonts ({sizes}) draw the {len(wanted)} characters '
          f'of {len(tables)} string files and Latin-1 as the desktop does')
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
