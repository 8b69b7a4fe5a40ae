#pragma once

#include "engine/base/Geometry.h"

namespace eng {
class Array;
class Dictionary;
}  // namespace eng

// Bezier path files: a property-list dictionary whose "points" entries are
// "{anchor}|{in-control}|{out-control}" and whose "curves" entries are
// comma-separated lists of point indexes, one path each. Every path becomes
// an array of actions: a placement at its first anchor, then one bezier
// move of `duration` seconds per further index k, from the out-control of
// point k - 1 (the last point for k = 0) through the in-control of k to
// anchor k. With `closed`, the last index is replaced by a move back to
// anchor 0 (so it may name any number). A path naming a point the file does
// not hold gives an empty array, in its place, and a log line. Every
// position read is moved by `shift`. The result is autoreleased; null
// `plist` gives an empty one. HXUtils::readBezierActionPlist reads a file.
eng::Array* readBezierActions(const eng::Dictionary* plist, float duration, bool closed,
                              const eng::Point& shift = eng::Point());
// The anchor of the file's first point as written; (0, 0) without points.
eng::Point readBezierFirstAnchor(const eng::Dictionary* plist);
