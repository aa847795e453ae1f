#pragma once
// The picture of a page as the browser engine draws it: a local page file (an absolute path) or
// an address is loaded in a hidden view of exactly width × height pixels (zoom 1, pixel ratio 1,
// no scroll bars); once loaded (and a script, if given, has run) and painted by the engine, the
// view's rendering is taken as an image of exactly that size. The program's designers turn their
// preview pages into pictures this way.
//
// A failed load, a page that does not answer within the time limit, or a size below 1 pixel is
// an error: the result is a null image and *error says why (never a blank picture). A snapshot
// that gives up leaves nothing of its own that the engine's later answers could reach.
//
// Tests of windows that take snapshots replace the engine with setPageSnapshotter().
#include <QImage>
#include <QString>
#include <functional>
#include <utility>

namespace platform::gui {

struct SnapshotRequest {
    SnapshotRequest(QString address_, int width_, int height_, QString script_ = QString(), int timeoutMs_ = 20000)
        : address(std::move(address_)), width(width_), height(height_), script(std::move(script_)), timeoutMs(timeoutMs_)
    {
    }
    QString address;  // absolute local path or address
    int width = 0;
    int height = 0;
    QString script;   // run in the page once loaded, before the picture is taken ("" none)
    int timeoutMs = 20000;
};

QImage SnapshotPage(const SnapshotRequest &request, QString *error = nullptr);

using PageSnapshotter = std::function<QImage(const SnapshotRequest &request, QString *error)>;
// Chooses what SnapshotPage() uses from now on (empty: the browser engine); returns the previous.
PageSnapshotter setPageSnapshotter(PageSnapshotter snapshotter);

// For tests: the browser engine gives every snapshot at most ms milliseconds, whatever the
// request's own limit (0: the request's limit); returns the previous setting.
int setLongestSnapshot(int ms);

} // namespace platform::gui
