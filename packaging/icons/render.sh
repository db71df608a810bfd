#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Vesoran developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Renders the program icon's PNGs from its SVG. The PNGs are kept in the repository, so the build
# needs no SVG renderer; run this after changing the drawing (needs rsvg-convert, librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/hicolor"
id=io.github.vesoran.Vesoran
command -v rsvg-convert >/dev/null || { echo "rsvg-convert not found: apt-get install librsvg2-bin" >&2; exit 1; }
for size in 16 32 48 64 128 256; do
  rsvg-convert -w "$size" -h "$size" "scalable/apps/$id.svg" -o "${size}x${size}/apps/$id.png"
done
