#pragma once

// The kinds of dress-up items. Each kind has ten items with zero-based
// indexes 0 to 9; the save data keeps one heart lock per item and the index
// the princess wears per kind.
enum makeup_type : int {
    makeup_none = 0,
    makeup_accessory = 1,
    makeup_crown = 2,
    makeup_dress = 3,
    makeup_gloves = 4,
    makeup_hair = 5,
};
