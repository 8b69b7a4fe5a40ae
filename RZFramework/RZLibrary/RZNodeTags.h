#pragma once

// Node tags with a meaning of their own in the framework's layers.
enum RZNodeTag : int {
    kRZToolbarMenuTag = 3100,        // the tool bar's engine menu that holds its menu items
    kRZPopupMenuMainItemTag = 3101,  // the popup menu's main item
    kRZToolbarMusicTag = 3102,       // the tool bar's music switch
    kRZToolbarBackTag = 3103,        // the tool bar's back item, which the back key clicks
    kRZSnapshotCloseTag = 3104,      // the screenshot preview's close button
};
