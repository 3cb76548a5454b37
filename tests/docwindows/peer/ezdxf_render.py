#!/usr/bin/env python3
# The second renderer of the view comparison: draws a DXF file's model space with ezdxf's drawing
# add-on (matplotlib back end) onto a white picture of the given pixel size showing exactly the
# given world window, with every text left out and every line a hairline. Exit 3 when ezdxf or matplotlib is missing.
import sys


def main(argv):
    try:
        import matplotlib
        matplotlib.use("Agg")
        import matplotlib.pyplot as plt
        import ezdxf
        from ezdxf import recover
        from ezdxf.addons.drawing import Frontend, RenderContext
        from ezdxf.addons.drawing.config import Configuration
        from ezdxf.addons.drawing.matplotlib import MatplotlibBackend
    except ImportError as e:
        print("missing: %s" % e)
        return 3
    if len(argv) == 2 and argv[1] == "--check":
        return 0
    if len(argv) != 9:
        print("usage: ezdxf_render.py in.dxf out.png width height xmin ymin xmax ymax")
        return 2
    path, out = argv[1], argv[2]
    width, height = int(argv[3]), int(argv[4])
    xmin, ymin, xmax, ymax = (float(v) for v in argv[5:9])
    try:
        doc, _ = recover.readfile(path)
    except Exception:
        try:  # binary files are read by the plain reader only
            doc = ezdxf.readfile(path)
        except Exception as e:  # a file ezdxf cannot read at all
            print("unreadable: %s" % e)
            return 4
    texts = {"TEXT", "MTEXT", "ATTRIB", "ATTDEF"}
    for layout in list(doc.layouts) + list(doc.blocks):
        for e in [e for e in layout if e.dxftype() in texts]:
            layout.delete_entity(e)
    for insert in doc.modelspace().query("INSERT"):
        if insert.attribs:
            insert.attribs.clear()
    # Entities on layers the table does not list take a default layer (colour 7, black on white
    # paper); the add-on would draw them in white.
    for layout in list(doc.layouts) + list(doc.blocks):
        for e in layout:
            name = e.dxf.get("layer", "0")
            if name not in doc.layers:
                doc.layers.add(name)
    # A true-colour white (as some programs store colour 7) is the paper's contrast colour, black on
    # white paper, in the view as in the programs that wrote the file.
    for layer in doc.layers:
        if layer.dxf.get("true_color") == 0xFFFFFF:
            layer.dxf.discard("true_color")
            layer.dxf.color = 7
    for layout in list(doc.layouts) + list(doc.blocks):
        for e in layout:
            if e.dxf.get("true_color") == 0xFFFFFF:
                e.dxf.discard("true_color")
                e.dxf.color = 7
    dpi = 100
    fig = plt.figure(figsize=(width / dpi, height / dpi), dpi=dpi)
    ax = fig.add_axes([0, 0, 1, 1])
    ctx = RenderContext(doc)
    # White paper: colour 7 then draws black, as on the view's white background. The layers take
    # their colours when the layout is set, so they are set up again on the white paper.
    ctx.set_current_layout(doc.modelspace())
    ctx.current_layout_properties.set_colors("#ffffff")
    ctx.layers = ctx._setup_layers(doc)
    # Hairlines, as the view draws with its lineweights off: the line work is compared, not widths.
    hairlines = Configuration.defaults().with_changes(lineweight_scaling=0.0)
    Frontend(ctx, MatplotlibBackend(ax), config=hairlines).draw_layout(doc.modelspace(), finalize=True,
                                                     layout_properties=ctx.current_layout_properties)
    # The back end's finalize fits the figure to the drawing; the window asked for wins.
    fig.set_size_inches(width / dpi, height / dpi)
    ax.set_position([0, 0, 1, 1])
    ax.set_xlim(xmin, xmax)
    ax.set_ylim(ymin, ymax)
    ax.set_aspect("auto")
    ax.set_axis_off()
    fig.patch.set_facecolor("white")
    ax.set_facecolor("white")
    fig.savefig(out, dpi=dpi, facecolor="white")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
