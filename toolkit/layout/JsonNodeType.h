#pragma once

// The node kinds of a UI-editor layout, by their "classname" (compared
// exactly, letter case included).
enum JsonNodeType {
    JsonNodeTypeNone = 0,
    JsonNodeTypePanel = 1,
    JsonNodeTypeImageView = 2,
    JsonNodeTypeButton = 3,
    JsonNodeTypeLabel = 4,
    JsonNodeTypeRZSpineView = 5,
    JsonNodeTypeLabelBMFont = 6,
    JsonNodeTypeScrollView = 7,
    JsonNodeTypeListView = 8,
    JsonNodeTypePageView = 9,
};
