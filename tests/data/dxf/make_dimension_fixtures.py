#!/usr/bin/python3
# Generates angular_arc_dims_r2018.dxf, the DXF import's fixture of angles and arc lengths, and
# dimension_in_block_r2018.dxf, a block holding a line and its dimension placed by INSERTs, with
# ezdxf (Debian python3-ezdxf). Run once by hand; the tests read the file and never run Python:
#   /usr/bin/python3 tests/data/dxf/make_dimension_fixtures.py
# Each dimension is rendered, so its block holds the picture the import requires.
import os

import ezdxf

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    doc = ezdxf.new("R2018")
    msp = doc.modelspace()
    msp.add_line((0, 0), (10, 0))
    msp.add_line((0, 0), (0, 10))
    # Two-line angle (type 2) between the x and the y axis, the arc through (6, 6).
    msp.add_angular_dim_2l(base=(6, 6), line1=((0, 0), (10, 0)), line2=((0, 0), (0, 10))).render()
    # Three-point angle (type 5) about (20, 0).
    msp.add_angular_dim_3p(base=(30, 6), center=(20, 0), p1=(30, 0), p2=(20, 10)).render()
    # ARC_DIMENSION of the quarter arc of radius 10 about (50, 0), its dimension arc at radius 12.
    msp.add_arc((50, 0), 10, 0, 90)
    msp.add_arc_dim_3p(base=(50 + 12 * 0.5 ** 0.5, 12 * 0.5 ** 0.5), center=(50, 0), p1=(60, 0), p2=(50, 10)).render()
    doc.saveas(os.path.join(HERE, "angular_arc_dims_r2018.dxf"))


def dimension_in_block():
    doc = ezdxf.new("R2018")
    block = doc.blocks.new("BRACKET")
    block.add_line((0, 0), (10, 0))
    # The aligned dimension of the line, 4 above it.
    block.add_aligned_dim(p1=(0, 0), p2=(10, 0), distance=4).render()
    msp = doc.modelspace()
    msp.add_blockref("BRACKET", (20, 0))
    msp.add_blockref("BRACKET", (20, 20), dxfattribs={"rotation": 30})
    msp.add_blockref("BRACKET", (0, 40), dxfattribs={"xscale": 2, "yscale": 2})
    # Mirrored: x scale -1.
    msp.add_blockref("BRACKET", (60, 40), dxfattribs={"xscale": -1})
    # Two columns 30 apart.
    msp.add_blockref("BRACKET", (0, 70), dxfattribs={"column_count": 2, "column_spacing": 30})
    doc.saveas(os.path.join(HERE, "dimension_in_block_r2018.dxf"))


if __name__ == "__main__":
    main()
    dimension_in_block()
