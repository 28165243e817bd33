#!/usr/bin/env python3
"""The browser page's offline part, made after the page is built.

  offline.py stamp DIR PAGE FILE...   writes DIR/kestufight.webmanifest (the
      app's name, icons, landscape, full screen; its start is PAGE) and
      DIR/kestufight-sw.js from the worker's template (sw.js beside this
      script) stamped with the build's id and the SHA-256 of PAGE, every FILE
      and the manifest. The id is a digest of those digests: the same files
      give the same id, any change a new one.
  offline.py zip DIR ZIPFILE          writes ZIPFILE for a game host: the
      stamped files of DIR at the archive's root, the page as index.html (the
      worker and manifest stamped again for that name). Every address in the
      page's files is relative, so the archive works from any folder.
"""
import hashlib
import json
import os
import re
import shutil
import sys
import tempfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
WORKER = 'kestufight-sw.js'
MANIFEST = 'kestufight.webmanifest'
MAX_HOST_FILES = 1000  # what game hosts take in one archive
DUSK = '#381e58'       # the loading screen's sky (shell.html)


def manifest(page, icons):
    return {
        'name': 'KESTU FIGHT',
        'short_name': 'KESTU FIGHT',
        'id': './',
        'start_url': './' + page,
        'scope': './',
        'display': 'fullscreen',
        'orientation': 'landscape',
        'background_color': DUSK,
        'theme_color': DUSK,
        'icons': [{'src': name, 'sizes': '%dx%d' % (size, size), 'type': 'image/png', 'purpose': 'any'}
                  for size, name in icons],
    }


def sha256(path):
    h = hashlib.sha256()
    with open(path, 'rb') as f:
        for block in iter(lambda: f.read(1 << 20), b''):
            h.update(block)
    return h.hexdigest()


def write(path, text):
    tmp = path + '.new'
    with open(tmp, 'w', encoding='utf-8') as f:
        f.write(text)
    os.replace(tmp, path)


def stamp(folder, page, files):
    files = [page] + [f for f in files if f not in (page, WORKER, MANIFEST)]
    for f in files:
        if os.path.isabs(f) or '..' in f.split('/') or not os.path.isfile(os.path.join(folder, f)):
            sys.exit('offline.py: %s is not a file of %s' % (f, folder))
    icons = sorted((int(m.group(1)), f) for f in files for m in [re.match(r'kestufight-icon-(\d+)\.png$', f)] if m)
    write(os.path.join(folder, MANIFEST), json.dumps(manifest(page, icons), indent=2) + '\n')
    files.append(MANIFEST)
    listed = [{'path': f, 'sha256': sha256(os.path.join(folder, f))} for f in files]
    build = hashlib.sha256(json.dumps(listed, sort_keys=True).encode()).hexdigest()[:16]
    with open(os.path.join(HERE, 'sw.js'), encoding='utf-8') as f:
        worker = f.read()
    worker = (worker.replace("'@BUILD@'", json.dumps(build)).replace('@FILES@', json.dumps(listed))
              .replace("'@PAGE@'", json.dumps(page)))
    write(os.path.join(folder, WORKER), worker)
    print('offline.py: build %s, %d files kept for an offline start' % (build, len(listed)))
    return build


def stamped_files(folder):
    with open(os.path.join(folder, WORKER), encoding='utf-8') as f:
        m = re.search(r'^const FILES = (\[.*\]);', f.read(), re.M)
    page = json.load(open(os.path.join(folder, MANIFEST)))['start_url'][2:]
    return page, [e['path'] for e in json.loads(m.group(1)) if e['path'] != MANIFEST]


def make_zip(folder, out):
    page, files = stamped_files(folder)
    with tempfile.TemporaryDirectory() as tmp:
        names = []
        for f in files:
            name = 'index.html' if f == page else f
            shutil.copyfile(os.path.join(folder, f), os.path.join(tmp, name))
            names.append(name)
        stamp(tmp, 'index.html', names)
        names += [MANIFEST, WORKER]
        if len(names) > MAX_HOST_FILES:
            sys.exit('offline.py: %d files, more than a host takes' % len(names))
        partial = out + '.new'
        with zipfile.ZipFile(partial, 'w', zipfile.ZIP_DEFLATED) as z:
            for name in sorted(names):
                z.write(os.path.join(tmp, name), name)
        os.replace(partial, out)
    print('offline.py: %s: %d files, index.html at the root' % (out, len(names)))


def main(argv):
    if len(argv) >= 4 and argv[1] == 'stamp':
        stamp(argv[2], argv[3], argv[4:])
    elif len(argv) == 4 and argv[1] == 'zip':
        make_zip(argv[2], argv[3])
    else:
        sys.exit(__doc__)


if __name__ == '__main__':
    main(sys.argv)
