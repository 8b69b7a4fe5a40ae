#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/containers/Array.h"
#include "engine/node/Node.h"
#include "tests/support/EngineTest.h"
#include "tests/support/TestSupport.h"

namespace hxtest {

using eng::Point;

// One step of a path as it moves a node: a placement at `end`, or a bezier
// move to `end` pulled by `first` and `second`.
struct Step {
    bool place;
    Point end, first, second;
    bool operator==(const Step& o) const {
        auto near = [](const Point& a, const Point& b) { return a.fuzzyEquals(b, 0.01f); };
        return place == o.place && near(end, o.end) && (place || (near(first, o.first) && near(second, o.second)));
    }
};
inline std::ostream& operator<<(std::ostream& out, const Step& s) {
    out << (s.place ? "place " : "move ") << s.end.x << "," << s.end.y;
    if (!s.place) out << " via " << s.first.x << "," << s.first.y << " " << s.second.x << "," << s.second.y;
    return out;
}

// Bezier path files written in the test's folder, and the steps of the
// actions read from them.
class HXBezierTest : public testsupport::EngineTest {
protected:
    // Plays the actions on a node and reads each bezier's control points
    // back from the positions at a third and two thirds of the way; every
    // move lasts `duration`.
    static std::vector<Step> steps(eng::Ref* path, float duration = 2.5f) {
        std::vector<Step> out;
        eng::Node* node = eng::Node::create();
        for (eng::Ref* object : *static_cast<eng::Array*>(path)) {
            auto* action = static_cast<eng::FiniteTimeAction*>(object);
            const Point start = node->getPosition();
            action->startWithTarget(node);
            if (dynamic_cast<eng::Place*>(action)) {
                action->update(1);
                out.push_back({true, node->getPosition(), {}, {}});
                continue;
            }
            EXPECT_NE(dynamic_cast<eng::BezierTo*>(action), nullptr);
            EXPECT_FLOAT_EQ(action->getDuration(), duration);
            action->update(1.0f / 3);
            const Point third = node->getPosition();
            action->update(2.0f / 3);
            const Point twoThirds = node->getPosition();
            action->update(1);
            const Point end = node->getPosition();
            const Point r1 = third - start * (8.0f / 27) - end * (1.0f / 27);
            const Point r2 = twoThirds - start * (1.0f / 27) - end * (8.0f / 27);
            out.push_back({false, end, r1 * 3 - r2 * 1.5f, r2 * 3 - r1 * 1.5f});
        }
        return out;
    }
    std::string plist(const std::string& body) {
        const std::string file = m_dir.file("paths" + std::to_string(m_files++) + ".plist");
        testsupport::writeFile(file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" +
                                         body + "</dict></plist>\n");
        return file;
    }
    static std::string strings(const char* key, const std::vector<std::string>& values) {
        std::string text = "<key>" + std::string(key) + "</key><array>";
        for (const std::string& v : values) text += "<string>" + v + "</string>";
        return text + "</array>";
    }

    testsupport::TempDir m_dir;
    int m_files = 0;
};

}  // namespace hxtest
