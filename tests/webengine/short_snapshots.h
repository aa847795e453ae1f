#pragma once
// The browser engine's page snapshots cut short while a scope lasts, for the tests of what a
// window does when its snapshot runs out of time; the earlier limit comes back when the scope ends.
#include "platform/gui/pagesnapshot.h"

namespace webenginetest {

class ShortSnapshots {
public:
    explicit ShortSnapshots(int ms = 1) : m_previous(platform::gui::setLongestSnapshot(ms)) {}
    ~ShortSnapshots() { platform::gui::setLongestSnapshot(m_previous); }
    ShortSnapshots(const ShortSnapshots &) = delete;
    ShortSnapshots &operator=(const ShortSnapshots &) = delete;

private:
    int m_previous;
};

} // namespace webenginetest
