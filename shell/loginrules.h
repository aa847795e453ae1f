#pragma once
// Rules of the login window that need no window: the advert page of this start and the index
// kept for the next one, and the loading progress.
#include <QString>
#include <functional>

namespace shell {

struct AdvertChoice {
    QString page; // n of "/shop5/loginad_" + n + ".html"
    QString next; // the value global setting 1 gets
};
// setting1: global setting 1. "0" draws a page from 1 to 5 with randomPage; "" (and any text
// that is not a whole number) shows page 0; a negative number shows page 0 and counts up; the
// next index wraps from above 5 to 1.
AdvertChoice chooseAdvert(const QString &setting1, const std::function<int()> &randomPage);
// The address of the login advert page n.
QString loginAdvertUrl(const QString &page);

// One tick of the loading progress (from 10 of 300 the controls appear on the 19th tick).
struct LoadingTick {
    double value = 0;
    bool done = false; // the bar is full: the login controls appear
};
LoadingTick loadingTick(double value, double maximum);

} // namespace shell
