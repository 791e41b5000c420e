#!/usr/bin/env python3
"""Writes the complete static site of the browser game into one folder.

Run by the web build (src/platform/web/CMakeLists.txt), after the wasm is linked:
    make_site.py --source REPO --wasm DIR --look LOOK.json --site OUT [--rsvg-convert PATH]
    make_site.py --source REPO --site OUT --worker-only   (sw.js again, for a changed site)

The folder is written afresh each time, so nothing of an older build stays behind:
  index.html, style.css, app.js, loop.js,  the page (web/), colours and pictures filled in
  test_hooks.js, a11y.js
  factquiz.js, factquiz.wasm              the game
  fonts/*.woff2                           each font face of the look, cut down to the
                                          characters the game can show
  images/*.svg                            every picture of the look's table, from
                                          assets/images/
  icons/icon-192.png, icons/icon-512.png  rendered from web/icon.svg
  manifest.webmanifest                    for installing
  sw.js                                   the service worker: caches every file above,
                                          under a cache name made from their hash

The look (the background colour, the font faces, the picture table) comes from LOOK.json,
which the build's factquiz-look prints from the game's own table. A picture of the table
that assets/images lacks, or whose size is not the table's, stops the build, as it stops
the desktop game at start-up.
"""

import argparse
import hashlib
import json
import os
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

FONT_DIRS = ["/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype", "/usr/share/fonts"]

# Files of web/ that take the build's values, and the other files copied as they are.
PAGE_TEMPLATES = ["index.html", "style.css", "app.js", "manifest.webmanifest"]
PAGE_FILES = ["loop.js", "test_hooks.js", "a11y.js"]


def fail(message):
    print(f"make_site: {message}", file=sys.stderr)
    sys.exit(1)


def read_look(path):
    """The look as factquiz-look prints it: view, colours, faces, pictures."""
    try:
        with open(path, encoding="utf-8") as f:
            look = json.load(f)
    except (OSError, ValueError) as e:
        fail(f"cannot read the look from {path}: {e}")
    for key in ("background", "faces", "pictures"):
        if not look.get(key):
            fail(f"the look in {path} has no {key}")
    return look


def css_colour(rgb):
    return "#%02x%02x%02x" % tuple(rgb)


def shown_characters(source):
    """Every character the game can draw: printable ASCII (labels, rules, digits, the
    high-score names) and whatever else the facts or the game's own sources hold."""
    chars = {chr(c) for c in range(0x20, 0x7F)}
    folders = [os.path.join(source, "assets/facts"), os.path.join(source, "src")]
    for folder in folders:
        for root, dirs, files in os.walk(folder):
            dirs[:] = [d for d in dirs if d != "platform"]
            for name in files:
                if name.endswith((".txt", ".cpp", ".hpp")):
                    text = open(os.path.join(root, name), encoding="utf-8").read()
                    chars.update(ch for ch in text if ord(ch) > 0x7F)
    return "".join(sorted(chars))


def find_font(source, file_name):
    for folder in [os.path.join(source, "assets/fonts")] + FONT_DIRS:
        path = os.path.join(folder, file_name)
        if os.path.isfile(path):
            return path
    fail(f"font {file_name} is in neither assets/fonts nor {', '.join(FONT_DIRS)}")


def write_fonts(source, faces, site):
    os.makedirs(os.path.join(site, "fonts"))
    text_file = os.path.join(site, "fonts", "characters.tmp")
    with open(text_file, "w", encoding="utf-8") as f:
        f.write(shown_characters(source))
    names = []
    for face in faces:
        out_name = os.path.splitext(face)[0] + ".woff2"
        # No hinting (browsers hint themselves), kerning kept; the name records of the
        # copyright, the licence and its address stay in the font.
        subprocess.run(
            [sys.executable, "-m", "fontTools.subset", find_font(source, face),
             f"--text-file={text_file}", "--flavor=woff2", "--layout-features=kern",
             "--no-hinting", "--desubroutinize", "--name-IDs=0,1,2,3,4,5,6,13,14",
             "--drop-tables+=FFTM",
             f"--output-file={os.path.join(site, 'fonts', out_name)}"],
            check=True)
        names.append("fonts/" + out_name)
    os.remove(text_file)
    return names


def svg_size(path):
    """The width and height an SVG file gives its root, as whole numbers, or None."""
    try:
        root = ET.parse(path).getroot()
        return int(float(root.get("width"))), int(float(root.get("height")))
    except (ET.ParseError, TypeError, ValueError):
        return None


def write_images(source, pictures, site):
    """Every picture of the table, and only those; each must exist at the table's size."""
    folder = os.path.join(site, "images")
    os.makedirs(folder)
    assets = os.path.join(source, "assets/images")
    problems = []
    for p in pictures:
        path = os.path.join(assets, p["file"])
        if not os.path.isfile(path):
            problems.append(f"missing picture {p['name']}: looked for assets/images/{p['file']}")
            continue
        size = svg_size(path)
        if size != (p["w"], p["h"]):
            got = "no readable width and height" if size is None else "%dx%d" % size
            problems.append(f"picture assets/images/{p['file']} is {got}; the game needs it {p['w']}x{p['h']}")
            continue
        shutil.copyfile(path, os.path.join(folder, p["file"]))
    if problems:
        fail("; ".join(problems))
    return {p["name"]: "images/" + p["file"] for p in pictures}


def write_icons(source, site, rsvg):
    os.makedirs(os.path.join(site, "icons"))
    svg = os.path.join(source, "web/icon.svg")
    for size in (192, 512):
        subprocess.run([rsvg, "-w", str(size), "-h", str(size), "-o",
                        os.path.join(site, "icons", f"icon-{size}.png"), svg], check=True)


def fill(text, values):
    def one(m):
        if m.group(1) not in values:
            fail(f"unknown placeholder @{m.group(1)}@")
        return values[m.group(1)]
    return re.sub(r"@([A-Z_]+)@", one, text)


def site_files(site):
    files = []
    for root, _, names in os.walk(site):
        for name in names:
            files.append(os.path.relpath(os.path.join(root, name), site).replace(os.sep, "/"))
    return sorted(f for f in files if f != "sw.js")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--source", required=True, help="the repository")
    ap.add_argument("--wasm", help="folder with factquiz.js and factquiz.wasm")
    ap.add_argument("--look", help="the look as factquiz-look prints it")
    ap.add_argument("--site", required=True, help="the folder to write")
    ap.add_argument("--rsvg-convert", default="rsvg-convert")
    ap.add_argument("--worker-only", action="store_true",
                    help="only write sw.js again, for the files the site holds now")
    args = ap.parse_args()
    source, site = os.path.abspath(args.source), os.path.abspath(args.site)
    if args.worker_only:
        write_worker(source, site)
        return
    if not args.wasm or not args.look:
        ap.error("--wasm and --look are needed to write a site")
    look = read_look(args.look)

    if os.path.isdir(site):
        shutil.rmtree(site)
    os.makedirs(site)
    for name in ("factquiz.js", "factquiz.wasm"):
        shutil.copyfile(os.path.join(args.wasm, name), os.path.join(site, name))

    # The pictures first: a missing one stops the build before the slow steps.
    images = write_images(source, look["pictures"], site)
    faces = sorted({f["file"] for f in look["faces"]})
    fonts = write_fonts(source, faces, site)
    write_icons(source, site, args.rsvg_convert)

    values = {
        "BACKGROUND": css_colour(look["background"]),
        "PICTURES": json.dumps(images, sort_keys=True),
        "FONTS": json.dumps(fonts),
    }
    web = os.path.join(source, "web")
    for name in PAGE_TEMPLATES:
        text = open(os.path.join(web, name), encoding="utf-8").read()
        with open(os.path.join(site, name), "w", encoding="utf-8") as f:
            f.write(fill(text, values))
    for name in PAGE_FILES:
        shutil.copyfile(os.path.join(web, name), os.path.join(site, name))

    write_worker(source, site)


def write_worker(source, site):
    """The service worker last: its cache name is a hash of every other file, so any
    change to the site makes a new cache, and the worker of the new build drops the old."""
    files = site_files(site)
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0")
        with open(os.path.join(site, name), "rb") as f:
            digest.update(hashlib.sha256(f.read()).digest())
    sw = open(os.path.join(source, "web", "sw.js"), encoding="utf-8").read()
    sw = fill(sw, {"CACHE": json.dumps("factquiz-" + digest.hexdigest()[:16]),
                   "FILES": json.dumps(["./"] + files)})
    with open(os.path.join(site, "sw.js"), "w", encoding="utf-8") as f:
        f.write(sw)
    print(f"make_site: {len(files) + 1} files in {site}")


if __name__ == "__main__":
    main()
