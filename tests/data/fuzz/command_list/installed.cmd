"HELP","Opens the help of the command line",0,5
"AI_SELNONE","Deselects every object",0,3
"AI_SELLAST","Selects the objects of the last command",0,3
"AI_SELINV","Inverts the selection",0,3
"AI_SELALL","Selects every object",0,3
"AI_SELALL_AL","Selects every object of the current layer",0,3
"SELMODE0","Selects without grips",0,3
"SELMODE1","Selects with grips",0,3
"WPOLYGON","Selects the objects inside a polygon",0,3
"CPOLYGON","Selects the objects inside or crossing a polygon",0,3
"U","Undoes the last command",0,4
"REDO","Redoes the last undone command",0,4
"CUTCLIP","Cuts the selected objects to the clipboard",0,4
"COPYCLIP","Copies the selected objects to the clipboard",0,4
"COPYBASE","Copies the selected objects to the clipboard with a base point",0,4
"PASTECLIP","Pastes the objects of the clipboard",0,4
"PASTEORIG","Pastes the objects of the clipboard at their own coordinates",0,4
"ERASE","Erases the selected objects",0,2
"COPY","Copies the selected objects",0,2
"MIRROR","Mirrors the selected objects about a line",0,2
"MOVE","Moves the selected objects",0,2
"ROTATE","Rotates the selected objects",0,2
"SCALE","Scales the selected objects",0,2
"REGEN","Regenerates every object",0,6
"ZOOM","Zooms the view",0,6
"LWEIGHT_T","Shows or hides the lineweights",0,6
"COLOR","Sets the current colour",0,7
"LAYER","Opens the layers manager",0,7
"PROPERTY","Shows the properties of the selected objects",0,7
"SNAP","Sets the snap spacing",0,8
"GRID","Shows or hides the grid",0,8
"ORTHO","Switches ortho mode on or off",0,8
"POLAR","Switches polar snap on or off",0,8
"SMART_POLAR","Switches smart polar snap on or off",0,8
"ENDP","Switches the end point snap",0,8
"VER","Switches the vertex snap",0,8
"MID","Switches the mid point snap",0,8
"NEA","Switches the nearest snap",0,8
"NON","Switches every snap off",0,8
"ID","Shows the coordinates of a point",0,5
"DIST","Measures the distance between two points",0,5
"AREA","Measures an area",0,5
"FULL_UNDO_SCRIPT","Records every step of a script for undo",0,5
"OPTIONS","Opens the options",0,5
"LAYOUT","Sets the current print area",0,12
"MOVE_UCS_ORIGIN","Moves the origin to a picked point",0,13
"SHOW_START_POINT","Shows or hides the start points of the contours",0,13
"SHOW_VERTICES","Shows or hides the vertices of the toolpaths",0,13
"SHOW_BRIDGES","Shows or hides the bridges",0,13
"MOVE_START_POINT","Moves the start point of a contour",0,13
"INVERT_ROT","Inverts the sense of rotation of a contour",0,13
"ADD_BRIDGES","Adds bridges to the selected regions",0,13
"ADD_BRIDGE","Adds one bridge to a region contour",0,13
"MOVE_BRIDGE","Moves a bridge",0,13
"DEL_BRIDGE","Deletes a bridge",0,13
"BRIDGES_PAR","Changes the parameters of bridges",0,13
"MOD_TP","Modifies the selected toolpath",0,13
"ADD_PROFILING_TP","Adds a profiling toolpath",0,13
"ADD_MACHINE_ALONG_VECTOR_TP","Adds a machine-along-vector toolpath",0,13
