#include "engine/platform/NotificationCenter.h"

#include <algorithm>

#include "engine/base/RefPtr.h"

namespace eng {

struct NotificationCenter::Observer {
    WeakRef<Ref> target;
    SelCallFuncO selector;
    std::string name;
    bool filtersSender;
    WeakRef<Ref> sender;
    bool removed = false;

    // A sender that is gone matches nothing, not even an object that has
    // since been made at its address.
    bool accepts(const Ref* object) const { return !filtersSender || (sender.get() && sender.get() == object); }
};

NotificationCenter& NotificationCenter::shared() {
    static NotificationCenter center;
    return center;
}

NotificationCenter::NotificationCenter() = default;
NotificationCenter::~NotificationCenter() = default;

template <class Match>
int NotificationCenter::removeWhere(Match match) {
    int removed = 0;
    // Registrations of destroyed targets go too, whatever the match.
    std::erase_if(m_observers, [&](const std::shared_ptr<Observer>& o) {
        const Ref* target = o->target.get();
        if (target && !match(*o, target)) return false;
        if (target) ++removed;
        o->removed = true;
        return true;
    });
    return removed;
}

void NotificationCenter::addObserver(Ref* target, SelCallFuncO selector, const std::string& name, Ref* sender) {
    if (!target || !selector) return;
    const bool known = std::any_of(m_observers.begin(), m_observers.end(), [&](const auto& o) {
        return o->target.get() == target && o->selector == selector && o->name == name &&
               o->filtersSender == (sender != nullptr) && o->sender.get() == sender;
    });
    if (known) return;
    removeWhere([](const Observer&, const Ref*) { return false; });  // drops destroyed targets
    m_observers.push_back(std::make_shared<Observer>(Observer{target, selector, name, sender != nullptr, sender}));
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    if (!target) return;
    removeWhere([&](const Observer& o, const Ref* t) { return t == target && o.name == name; });
}

int NotificationCenter::removeAllObservers(Ref* target) {
    if (!target) return 0;
    return removeWhere([&](const Observer&, const Ref* t) { return t == target; });
}

bool NotificationCenter::hasObserver(Ref* target, const std::string& name) const {
    return target && std::any_of(m_observers.begin(), m_observers.end(), [&](const auto& o) {
               return o->target.get() == target && o->name == name;
           });
}

namespace {

// Holds an object for the length of a delivery, unless it is already being
// destroyed (a post from a destructor): retaining it then would free it twice.
RefPtr<Ref> holdIfLive(Ref* object) {
    return object && object->getReferenceCount() > 0 ? RefPtr<Ref>(object) : RefPtr<Ref>();
}

}  // namespace

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    const RefPtr<Ref> keepObject = holdIfLive(object);
    std::vector<std::shared_ptr<Observer>> snapshot;
    for (const auto& observer : m_observers) {
        if (observer->name == name) snapshot.push_back(observer);
    }
    for (const auto& observer : snapshot) {
        if (observer->removed || !observer->accepts(object)) continue;
        Ref* target = observer->target.get();
        // A target in the middle of its destructor is as good as gone.
        if (!target || target->getReferenceCount() == 0) continue;
        // The handler may drop the last reference to its own target.
        const RefPtr<Ref> keepTarget(target);
        (target->*(observer->selector))(object);
    }
}

}  // namespace eng
