#!/usr/bin/python3
# Generates text_layout.dxf, the fixture of the DXF text and view tests, with ezdxf (Debian
# python3-ezdxf). Run once by hand; the tests read the generated file and never run Python:
#   /usr/bin/python3 tests/data/dxf/make_text_layout.py
# It holds a paragraph text wrapped in a 20-unit reference rectangle, a centred two-line paragraph
# text without a width, aligned, fitted and middle TEXTs, linear dimensions whose styles and
# overrides ask for trailing and leading zeros to be dropped or kept, one whose text stacks a
# tolerance behind the measured value, two paragraph texts flowing
# in dynamic columns (of one height for all, and of a height each), and a long line on a frozen
# layer far above the rest.
import os

import ezdxf

HERE = os.path.dirname(os.path.abspath(__file__))
FLOWING = " ".join(["Lorem ipsum dolor sit amet, consetetur sadipscing elitr, sed diam nonumy."] * 6)
WRAPPED = ("Lorem ipsum dolor sit amet, consetetur sadipscing elitr, sed diam nonumy eirmod tempor"
           "\\PSecond paragraph")


def build_drawing():
    doc = ezdxf.new("R2000")
    doc.layers.add("aux", color=6).freeze()
    for name, dimzin, dimdec in [("TRIM", 8, 2), ("KEEP", 0, 2), ("LEAD", 12, 2)]:
        doc.dimstyles.new(name, dxfattribs={"dimzin": dimzin, "dimdec": dimdec, "dimtxt": 1.0, "dimasz": 0.5})
    msp = doc.modelspace()
    msp.add_mtext(WRAPPED, dxfattribs={"insert": (0, 0), "char_height": 1.0, "width": 20.0, "attachment_point": 1})
    msp.add_mtext("one\\Ptwo", dxfattribs={"insert": (40, 0), "char_height": 1.0, "attachment_point": 5})
    aligned = msp.add_text("ALIGNED", dxfattribs={"height": 2.5})
    aligned.set_pos((0, 10), (20, 15), align="ALIGNED")
    fitted = msp.add_text("FITTED", dxfattribs={"height": 2.5})
    fitted.set_pos((0, 20), (20, 25), align="FIT")
    middle = msp.add_text("MIDDLE", dxfattribs={"height": 2.5})
    middle.set_pos((30, 20), align="MIDDLE")
    msp.add_linear_dim(base=(0, -8), p1=(0, -10), p2=(10, -10), dimstyle="TRIM").render()
    msp.add_linear_dim(base=(0, -13), p1=(0, -15), p2=(42.43, -15), dimstyle="KEEP",
                       override={"dimzin": 8, "dimdec": 4}).render()
    msp.add_linear_dim(base=(0, -18), p1=(0, -20), p2=(10, -20), dimstyle="KEEP").render()
    msp.add_linear_dim(base=(0, -23), p1=(0, -25), p2=(0.5, -25), dimstyle="LEAD").render()
    msp.add_linear_dim(base=(0, -28), p1=(0, -30), p2=(10, -30), dimstyle="TRIM", text="\\A1;<>\\S0^ -0.05;").render()
    msp.add_mtext_dynamic_auto_height_columns(FLOWING, width=20, gutter_width=1, height=10, count=3,
                                              dxfattribs={"insert": (70, 0), "char_height": 1.0})
    msp.add_mtext_dynamic_manual_height_columns(FLOWING, width=20, gutter_width=1, heights=[5, 0],
                                                dxfattribs={"insert": (140, 0), "char_height": 1.0})
    msp.add_line((0, 40), (0, 400), dxfattribs={"layer": "aux"})
    return doc


def main():
    build_drawing().saveas(os.path.join(HERE, "text_layout.dxf"))


if __name__ == "__main__":
    main()
