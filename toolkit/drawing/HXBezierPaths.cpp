#include "toolkit/drawing/HXBezierPaths.h"

#include <string>
#include <string_view>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/containers/Array.h"
#include "engine/containers/Dictionary.h"
#include "engine/containers/String.h"
#include "toolkit/utils/HXUtils.h"

namespace {

struct PathPoint {
    eng::Point anchor, in, out;
};

std::string_view textOf(const eng::Ref* object) {
    const auto* text = dynamic_cast<const eng::String*>(object);
    return text ? std::string_view(text->getString()) : std::string_view();
}

// "{x,y}"; without a comma: `previous`.
eng::Point readPosition(std::string_view text, const eng::Point& previous) {
    eng::Point position = previous;
    HXUtils::parsePositionCString(std::string(text).c_str(), position.x, position.y);
    return position;
}

// The three positions of a "points" entry, separated by '|'; a missing or
// unreadable one repeats the position read before it.
PathPoint readPathPoint(std::string_view text, const eng::Point& previous) {
    constexpr size_t npos = std::string_view::npos;
    const size_t first = text.find('|');
    const size_t second = first == npos ? npos : text.find('|', first + 1);
    PathPoint point;
    point.anchor = readPosition(text.substr(0, first), previous);
    point.in = first == npos ? point.anchor
                             : readPosition(text.substr(first + 1, second == npos ? npos : second - first - 1),
                                            point.anchor);
    point.out = second == npos ? point.in : readPosition(text.substr(second + 1), point.in);
    return point;
}

std::vector<int> readIndexes(std::string_view text) {
    std::vector<int> indexes;
    HXUtils::parseIntString(std::string(text).c_str(), indexes);
    return indexes;
}

eng::Array* pathActions(const std::vector<PathPoint>& points, const std::vector<int>& path, float duration,
                        bool closed) {
    eng::Array* actions = eng::Array::create();
    for (size_t i = 0; i < path.size(); ++i) {
        if (closed && i > 0 && i + 1 == path.size()) {
            actions->addObject(eng::BezierTo::create(duration, {points.front().anchor, points.back().out,
                                                                points.front().in}));
            continue;
        }
        const PathPoint& point = points[static_cast<size_t>(path[i])];
        if (i == 0) {
            actions->addObject(eng::Place::create(point.anchor));
        } else {
            const PathPoint& before = path[i] == 0 ? points.back() : points[static_cast<size_t>(path[i]) - 1];
            actions->addObject(eng::BezierTo::create(duration, {point.anchor, before.out, point.in}));
        }
    }
    return actions;
}

std::vector<PathPoint> readPathPoints(const eng::Dictionary* plist) {
    std::vector<PathPoint> points;
    if (const eng::Array* entries = plist->arrayForKey("points")) {
        for (const eng::Ref* entry : *entries)
            points.push_back(readPathPoint(textOf(entry), points.empty() ? eng::Point() : points.back().out));
    }
    return points;
}

// Every index the path uses names a point.
bool namesKnownPoints(const std::vector<int>& path, size_t pointCount, bool closed) {
    const size_t used = closed && path.size() >= 2 ? path.size() - 1 : path.size();
    for (size_t i = 0; i < used; ++i) {
        if (path[i] < 0 || static_cast<size_t>(path[i]) >= pointCount) return false;
    }
    return true;
}

}  // namespace

eng::Point readBezierFirstAnchor(const eng::Dictionary* plist) {
    if (!plist) return eng::Point();
    const std::vector<PathPoint> points = readPathPoints(plist);
    return points.empty() ? eng::Point() : points.front().anchor;
}

eng::Array* readBezierActions(const eng::Dictionary* plist, float duration, bool closed, const eng::Point& shift) {
    eng::Array* paths = eng::Array::create();
    if (!plist) return paths;
    std::vector<PathPoint> points = readPathPoints(plist);
    for (PathPoint& point : points) {
        point.anchor = point.anchor + shift;
        point.in = point.in + shift;
        point.out = point.out + shift;
    }
    const eng::Array* curves = plist->arrayForKey("curves");
    if (!curves) {
        eng::logPrint(eng::LogPriority::Debug, "HXUtils", "%s: %s", "bezier paths", "no \"curves\" array");
        return paths;
    }
    int refused = 0;
    for (const eng::Ref* entry : *curves) {
        const std::vector<int> path = readIndexes(textOf(entry));
        const bool known = namesKnownPoints(path, points.size(), closed);
        if (!known) ++refused;
        paths->addObject(known ? pathActions(points, path, duration, closed) : eng::Array::create());
    }
    if (refused > 0)
        eng::logPrint(eng::LogPriority::Debug, "HXUtils", "%s: %s %d", "bezier paths",
                      "paths naming points the file lacks, left empty:", refused);
    return paths;
}

eng::Array* HXUtils::readBezierActionPlist(const char* file, float duration, bool closed) {
    const eng::Dictionary* plist = file ? eng::Dictionary::createWithContentsOfFile(file) : nullptr;
    return readBezierActions(plist, duration, closed);
}
