#!/usr/bin/python3
# Generates the small DXF fixtures of the kernel DXF tests with ezdxf (Debian python3-ezdxf).
# Run once by hand; the tests read the generated files and never run Python:
#   /usr/bin/python3 tests/data/dxf/make_fixtures.py
# The drawing is an R12 file; an LWPOLYLINE and a SPLINE (entities R12 does not know, which the
# reader must skip and go on) are spliced into ENTITIES as raw groups in place of two markers.
import io
import os

import ezdxf
from ezdxf.lldxf.tagwriter import BinaryTagWriter

HERE = os.path.dirname(os.path.abspath(__file__))

# Raw groups of the foreign entities. The binary file cannot carry codes of no R12 type (90, 100),
# so its variants keep to codes every R12 reader can skip.
LWPOLYLINE_ASCII = [(0, "LWPOLYLINE"), (100, "AcDbEntity"), (8, "0"), (100, "AcDbPolyline"), (90, 3), (70, 0),
                    (10, 0.0), (20, 0.0), (10, 4.0), (20, 0.0), (42, 0.5), (10, 4.0), (20, 4.0)]
LWPOLYLINE_BINARY = [(0, "LWPOLYLINE"), (8, "0"), (70, 0), (10, 0.0), (20, 0.0), (10, 4.0), (20, 0.0), (42, 0.5),
                     (10, 4.0), (20, 4.0)]
SPLINE_TAIL = [(70, 8), (71, 3), (72, 7), (73, 4), (40, 0.0), (40, 0.0), (40, 0.0), (40, 0.0), (40, 1.0), (40, 1.0),
               (40, 1.0), (10, 0.0), (20, 0.0), (30, 0.0), (10, 1.0), (20, 2.0), (30, 0.0), (10, 3.0), (20, 2.0),
               (30, 0.0), (10, 4.0), (20, 0.0), (30, 0.0)]
SPLINE_ASCII = [(0, "SPLINE"), (100, "AcDbEntity"), (8, "0"), (100, "AcDbSpline")] + SPLINE_TAIL
SPLINE_BINARY = [(0, "SPLINE"), (8, "0")] + SPLINE_TAIL


def build_drawing():
    doc = ezdxf.new("R12")
    doc.layers.add("MARK", color=1)
    square = doc.blocks.new(name="SQUARE")
    for a, b in [((0, 0), (1, 0)), ((1, 0), (1, 1)), ((1, 1), (0, 1)), ((0, 1), (0, 0))]:
        square.add_line(a, b)
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 0))
    msp.add_point((0, 0), dxfattribs={"layer": "@LWPOLYLINE"})
    msp.add_circle((5, 5), 2, dxfattribs={"layer": "MARK", "color": 1})
    msp.add_arc((0, 0), 3, 350, 10)
    # Two vertices with bulge 1, closed: a circle of two half arcs about (1, 0).
    msp.add_polyline2d([(0, 0, 0, 0, 1), (2, 0, 0, 0, 1)], format="xyseb", close=True)
    msp.add_point((0, 0), dxfattribs={"layer": "@SPLINE"})
    msp.add_line((0, 1), (10, 1))
    msp.add_blockref("SQUARE", (20, 0))
    return doc


def drawing_tags(doc):
    text = io.StringIO()
    doc.write(text)
    lines = text.getvalue().splitlines()
    return [(int(lines[i]), lines[i + 1]) for i in range(0, len(lines) - 1, 2)]


def splice(tags, replacements):
    # Each marker POINT (layer "@NAME") is replaced, up to the next group 0, by raw groups.
    out, i = [], 0
    while i < len(tags):
        code, value = tags[i]
        if code == 0 and value == "POINT":
            j = i + 1
            while tags[j][0] != 0:
                j += 1
            layer = next((v for c, v in tags[i:j] if c == 8), "")
            if layer in replacements:
                out.extend(replacements[layer])
                i = j
                continue
        out.append((code, value))
        i += 1
    return out


def ascii_text(tags, eol):
    return "".join(f"{code:>3}{eol}{value}{eol}" if code < 1000 else f"{code}{eol}{value}{eol}"
                   for code, value in tags)


def main():
    tags = [t for t in drawing_tags(build_drawing()) if t[0] != 999]
    ascii_tags = splice(tags, {"@LWPOLYLINE": LWPOLYLINE_ASCII, "@SPLINE": SPLINE_ASCII})
    binary_tags = splice(tags, {"@LWPOLYLINE": LWPOLYLINE_BINARY, "@SPLINE": SPLINE_BINARY})
    with open(os.path.join(HERE, "r12_lf.dxf"), "w", newline="") as f:
        f.write(ascii_text(ascii_tags, "\n"))
    with open(os.path.join(HERE, "r12_crlf.dxf"), "w", newline="") as f:
        f.write(ascii_text(ascii_tags, "\r\n"))
    with open(os.path.join(HERE, "r12_binary.dxf"), "wb") as f:
        writer = BinaryTagWriter(f, dxfversion="AC1009")
        writer.write_signature()
        for code, value in binary_tags:
            writer.write_tag2(code, value)


if __name__ == "__main__":
    main()
