# Counts the entities of each DXF file's ENTITIES section by kind, the way an independent library
# reads them: model space and the active paper space layout. One line per file and kind:
# "<path>\t<KIND>\t<count>". Kinds are the DXF names; LWPOLYLINE and 3DFACE count as POLYLINE.
import sys
from collections import Counter

import ezdxf
from ezdxf import recover

FOLDED = {"LWPOLYLINE": "POLYLINE", "3DFACE": "POLYLINE"}

for path in sys.argv[1:]:
    try:
        doc = ezdxf.readfile(path)
    except Exception:
        try:
            doc, _ = recover.readfile(path)  # damaged files; binary ones only read above
        except Exception as error:  # reported, the caller then skips the file
            print(f"{path}\tERROR\t{error}")
            continue
    counts = Counter()
    layouts = [doc.modelspace()]
    active = doc.layouts.active_layout()
    if active is not None:
        layouts.append(active)
    for layout in layouts:
        for entity in layout:
            kind = entity.dxftype()
            counts[FOLDED.get(kind, kind)] += 1
            # Columns of an MTEXT are MTEXT entities of their own in the file; the library joins
            # them to the first.
            if kind == "MTEXT" and entity.has_columns and entity._columns is not None:
                counts[kind] += len(entity._columns.linked_columns)
    for kind, count in sorted(counts.items()):
        print(f"{path}\t{kind}\t{count}")
    print(f"{path}\tDONE\t0")
