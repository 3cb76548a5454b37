"LINE","Draws lines from point to point",0,0
"CIRCLE","Draws a circle by centre and radius",0,0
"ARC","Draws an arc through three points",0,0
"MOVE","Moves the selected objects",0,0
"COPY","Copies the selected objects",0,0
"ERASE","Erases the selected objects",0,0
"ZOOM","Zooms the view",0,0
