// The numbered states of the views' commands and the codes of the running commands, as the
// interpreter, the dispatcher and the click handling share them.
#pragma once

namespace commands {

enum StateCode : int {
  Idle = 0,
  ZoomWindowCorner = 1,
  SelectionWindowCorner = 2,
  PasteInsertionPoint = 161,
  ClipboardBasePoint = 162,
  CopyBasePoint = 163,
  CopySecondPoint = 164,
  MirrorFirstPoint = 165,
  MirrorSecondPoint = 166,
  MirrorKeepOriginals = 167,
  PolygonVertices = 194,
  SnapSpacing = 199,
  SnapSpacingX = 200,
  SnapSpacingY = 201,
  SnapRotation = 202,
  SnapOrigin = 203,
  SwitchOnOff = 204,
  ZoomOptions = 208,
  ZoomCenterPoint = 209,
  ZoomHeight = 210,
  ZoomDynamic = 211,
  ZoomDynamicResize = 212,
  PendingSelection = 246,
  MoveBasePoint = 247,
  MoveDisplacement = 248,
  MoveSecondPoint = 249,
  RotateCenter = 250,
  RotateAngle = 251,
  RotateReferenceAngle = 252,
  RotateFirstPoint = 253,
  RotateSecondPoint = 254,
  ScaleBasePoint = 255,
  ScaleFactor = 256,
  ScaleReferenceLength = 257,
  ScaleReferenceSecondPoint = 258,
  ScaleNewLength = 259,
  ScaleFirstPoint = 260,
  ScaleSecondPoint = 261,
  StretchFinalPoint = 316,
  IdPoint = 318,
  DistFirstPoint = 319,
  DistSecondPoint = 320,
  AreaFirstVertex = 321,
  AreaSelectObjects = 322,
  AreaNextVertex = 323,
  UcsOriginPoint = 351,
  StartPointCurve = 429,
  InvertRotationCurve = 430,
  BridgeAddPoint = 431,
  BridgeLength = 432,
  BridgeThickness = 433,
  BridgeMoveSelect = 434,
  BridgeMoveTarget = 435,
  BridgeDeleteSelect = 436,
  BridgeParamsSelect = 437,
  BridgeParamsWindowCorner = 438,
};

// Every state code: each has its row in the command state table (StateTable.h), which does not
// compile while a code listed here has none. A new state goes into the enum and this list.
inline constexpr StateCode kEveryStateCode[] = {
    Idle,
    ZoomWindowCorner,
    SelectionWindowCorner,
    PasteInsertionPoint,
    ClipboardBasePoint,
    CopyBasePoint,
    CopySecondPoint,
    MirrorFirstPoint,
    MirrorSecondPoint,
    MirrorKeepOriginals,
    PolygonVertices,
    SnapSpacing,
    SnapSpacingX,
    SnapSpacingY,
    SnapRotation,
    SnapOrigin,
    SwitchOnOff,
    ZoomOptions,
    ZoomCenterPoint,
    ZoomHeight,
    ZoomDynamic,
    ZoomDynamicResize,
    PendingSelection,
    MoveBasePoint,
    MoveDisplacement,
    MoveSecondPoint,
    RotateCenter,
    RotateAngle,
    RotateReferenceAngle,
    RotateFirstPoint,
    RotateSecondPoint,
    ScaleBasePoint,
    ScaleFactor,
    ScaleReferenceLength,
    ScaleReferenceSecondPoint,
    ScaleNewLength,
    ScaleFirstPoint,
    ScaleSecondPoint,
    StretchFinalPoint,
    IdPoint,
    DistFirstPoint,
    DistSecondPoint,
    AreaFirstVertex,
    AreaSelectObjects,
    AreaNextVertex,
    UcsOriginPoint,
    StartPointCurve,
    InvertRotationCurve,
    BridgeAddPoint,
    BridgeLength,
    BridgeThickness,
    BridgeMoveSelect,
    BridgeMoveTarget,
    BridgeDeleteSelect,
    BridgeParamsSelect,
    BridgeParamsWindowCorner,
};

// The marker of a command that waits for the user's selection (the code of PendingSelection).
inline constexpr int kPendingSelectionMarker = PendingSelection;

namespace running {
inline constexpr int kNone = 0;
inline constexpr int kZoomWindow = 3;
inline constexpr int kDragSelection = 6;   // the selection being dragged
inline constexpr int kGripsGrabbed = 7;    // grips grabbed by the press
inline constexpr int kGripsFollowing = 8;  // grips following the cursor
inline constexpr int kPaste = 26;
inline constexpr int kCopyBase = 27;
inline constexpr int kCopy = 28;
inline constexpr int kMirror = 29;
inline constexpr int kPolygon = 46;
inline constexpr int kSnap = 49;
inline constexpr int kZoom = 54;
inline constexpr int kMove = 64;
inline constexpr int kRotate = 65;
inline constexpr int kScale = 66;
inline constexpr int kStretch = 80;
inline constexpr int kId = 81;
inline constexpr int kDist = 82;
inline constexpr int kArea = 83;
inline constexpr int kMoveUcsOrigin = 93;
inline constexpr int kMoveStartPoint = 117;
inline constexpr int kInvertRotation = 118;
inline constexpr int kAddBridges = 119;
inline constexpr int kAddBridge = 120;
inline constexpr int kMoveBridge = 121;
inline constexpr int kDeleteBridge = 122;
inline constexpr int kBridgesParameters = 123;
inline constexpr int kModifyToolpath = 124;
inline constexpr int kNewToolpath = 125;
}  // namespace running

// The point stage the dispatcher sets for MOVE, ROTATE and SCALE before their first state.
inline constexpr int kPointStageDrag = 3;

}  // namespace commands
