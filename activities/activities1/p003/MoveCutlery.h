#pragma once

// The kinds of ware the tea table is laid with, in the order they are laid,
// and the value past the last one. The tea-table scene keeps the kind whose
// outlines show next; each snapping copy reports the kind it was made in.
enum kMoveCutlery {
    kMoveCutleryPlacemat = 1,
    kMoveCutleryPlate = 2,
    kMoveCutleryCup = 3,
    kMoveCutleryTeapot = 4,
    kMoveCutleryFlower = 5,  // the flower or a napkin
    kMoveCutleryNone = 6,
};
