#pragma once

#include <cstddef>
#include <vector>

namespace eng {

class Ref;

// Objects handed over by autorelease(); the frame loop drains the pool once
// per frame, releasing each object once per time it was added.
class AutoreleasePool {
public:
    static AutoreleasePool& shared();

    void add(Ref* object);
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return m_objects.size(); }

private:
    std::vector<Ref*> m_objects;
    bool m_draining = false;
};

}  // namespace eng
