#!/usr/bin/env python3
"""Makes the user's guide that F1 on a menu item opens: HTML pages from the README's part for
users (everything before "## For developers") and the users' section of docs/validation.md.

    make_help_pages.py MARKDOWN_PY README.md VALIDATION.md OUTPUT_FOLDER

MARKDOWN_PY is the converter of Debian's python3-markdown. Each second-level section becomes a
page of its own, named by its heading ("The results chart" -> the-results-chart.html), so that a
viewer opens it at the section without a fragment in the address, which the desktop's opener
may drop; the text before the first section becomes index.html, with the list of the pages.
Every page lists all the pages at its top.
Links between sections point to their pages, docs/validation.md to the page of what a result
means, and the images the pages show are copied beside them.
"""

import html
import pathlib
import re
import shutil
import subprocess
import sys

USERS_END = "## For developers"
# The users' sections of docs/validation.md end where the figures in detail begin.
RESULTS_END = "## The figures in detail"
RESULTS_PAGE = "what-a-result-means.html"

STYLE = """body { font-family: sans-serif; max-width: 50em; margin: 1em auto; padding: 0 1em;
       line-height: 1.45; }
nav { font-size: 90%; border-bottom: 1px solid #999; padding-bottom: 0.5em; }
nav a { margin-right: 0.8em; white-space: nowrap; }
table { border-collapse: collapse; } td, th { border: 1px solid #bbb; padding: 0.2em 0.4em;
       vertical-align: top; }
img { max-width: 100%; }
code { background: #f2f2f2; }"""


def to_html(markdown_py, text):
    done = subprocess.run([markdown_py, "-x", "toc", "-x", "tables", "-x", "fenced_code"],
                          input=text.encode("utf-8"), capture_output=True, check=True)
    return done.stdout.decode("utf-8")


def split_sections(fragment):
    """[(slug, title, html)]: the text before the first h2 under slug "index"."""
    parts = re.split(r'(<h2 id="([^"]+)">(.*?)</h2>)', fragment, flags=re.S)
    sections = [("index", "", parts[0])]
    for i in range(1, len(parts), 4):
        heading, slug, title, body = parts[i], parts[i + 1], parts[i + 2], parts[i + 3]
        sections.append((slug, re.sub(r"<[^>]+>", "", title), heading + body))
    return sections


def page_name(slug):
    return "index.html" if slug == "index" else slug + ".html"


def relink(body, slugs, images):
    def href(match):
        target = match.group(1)
        if target.startswith("#") and target[1:] in slugs:
            return 'href="%s"' % page_name(target[1:])
        if target == "docs/validation.md":
            return 'href="%s"' % RESULTS_PAGE
        return match.group(0)

    def src(match):
        images.append(match.group(1))
        return 'src="%s"' % pathlib.PurePath(match.group(1)).name

    body = re.sub(r'href="([^"]+)"', href, body)
    return re.sub(r'src="(docs/[^"]+)"', src, body)


def write_page(folder, slug, title, body, pages):
    links = " ".join('<a href="%s">%s</a>' % (page_name(s), html.escape(t, quote=False))
                     for s, t in pages)
    heading = "talvena" if slug == "index" else "talvena: " + title
    text = ('<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n'
            "<title>%s</title>\n<style>\n%s\n</style>\n</head>\n<body>\n<nav>%s</nav>\n%s"
            "</body>\n</html>\n" % (html.escape(heading, quote=False), STYLE, links, body))
    (folder / page_name(slug)).write_text(text, encoding="utf-8")


def main(argv):
    if len(argv) != 5:
        sys.stderr.write(__doc__)
        return 2
    markdown_py, readme, validation, folder = argv[1], pathlib.Path(argv[2]), \
        pathlib.Path(argv[3]), pathlib.Path(argv[4])
    users = readme.read_text(encoding="utf-8").split("\n" + USERS_END + "\n")[0]
    users = "\n".join(line for line in users.split("\n")
                      if not line.startswith("SPDX-License-Identifier:"))
    results = validation.read_text(encoding="utf-8").split("\n" + RESULTS_END + "\n")[0]
    # The page's own title goes; its users' sections become one page.
    results = results.split("\n", 1)[1].replace("\n## ", "\n### ")
    sections = split_sections(to_html(markdown_py, users))
    sections.append((RESULTS_PAGE[:-5], "What a result means", to_html(
        markdown_py, "## What a result means\n" + results)))
    slugs = {slug for slug, _, _ in sections}
    pages = [("index", "Contents")] + [(slug, title) for slug, title, _ in sections[1:]]
    # The first page lists the others, which is where a reader starts.
    contents = "".join('<li><a href="%s">%s</a></li>\n' % (page_name(slug), html.escape(title))
                       for slug, title in pages[1:])
    sections[0] = ("index", "", sections[0][2] + "<h2>Contents</h2>\n<ul>\n%s</ul>\n" % contents)
    folder.mkdir(parents=True, exist_ok=True)
    images = []
    for slug, title, body in sections:
        write_page(folder, slug, title, relink(body, slugs, images), pages)
    for image in sorted(set(images)):
        shutil.copyfile(readme.parent / image, folder / pathlib.PurePath(image).name)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
