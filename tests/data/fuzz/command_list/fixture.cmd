"LINE","Draws lines, one after the other",0,1

"ARC","",63055,1
"CIRCLE","Circle"
LAYER,"Layers, all of them",0,7
"ZOOM","Zoom ""in""",0,6
"OPEN,0,11
"MOVE","Moves",0,2,extra
