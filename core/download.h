#pragma once
// Plain HTTP downloads of files: one address into one file, and the download queue in
// frmDB::grdT(0) with a progress bar. Every request goes fresh to the server (no cache) under the
// program's fixed user-agent name and through the proxy that http_proxy names (platform/http).
//
// A body is accepted only when the server answered with a success status and delivered the whole
// body it announced within the download's time limit; it is streamed into a sibling temporary
// file which is renamed onto the path only then, so no partial file ever stands at the path and a
// failed download leaves the file that stood there as it was.
#include <QString>

#include <cmath>

namespace core {

// The progress bar of the calling window, as the queue drives it.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual double value() const = 0;
    virtual double maximum() const = 0;
    virtual void setValue(double value) = 0;
    virtual void setVisible(bool visible) = 0;
    virtual void repaint() = 0;
};

// Adapts any bar with value(), maximum(), setValue(int), setVisible(bool) and repaint() (a
// QProgressBar, say) without the core library knowing its type.
template <class Bar>
class BarProgress final : public ProgressSink {
public:
    explicit BarProgress(Bar &bar) : m_bar(bar) {}
    double value() const override { return m_bar.value(); }
    double maximum() const override { return m_bar.maximum(); }
    void setValue(double value) override { m_bar.setValue(int(std::lround(value))); }
    void setVisible(bool visible) override { m_bar.setVisible(visible); }
    void repaint() override { m_bar.repaint(); }

private:
    Bar &m_bar;
};

// The limit on one whole download (15 minutes unless set; tests shorten it). Past it the
// transfer ends as a time-out, however steadily its bytes arrive.
long downloadLimitMs();
void setDownloadLimitMs(long ms);

// Downloads url into path. True when a non-empty file that is not an HTML page now stands at
// the path. Every failure (the server cannot be reached, an error status, a short, broken,
// slow or timed-out transfer, an empty body, an HTML page) answers false and leaves the file
// that stood at the path as it was, or no file when there was none: callers learn of a failure
// from the answer, never from the file. A local file that cannot be created (its folder is
// missing, say) fails with the file error.
bool DownloadUrlToFile(const QString &url, const QString &path);

// Downloads the queue in frmDB::grdT(0): row 0 is a header; in every further row column 0 is
// the address, column 1 the local path, column 2 the expected length in bytes, column 3 "1" to
// skip a file already present with exactly that length; column 4 receives "1" (stored with at
// least one byte) or "0" (not stored: a failure or an empty body). A row that is not stored
// leaves its file as it was. The bar moves from its value at the call to
// endPercent of its maximum and is hidden at the end when endPercent is 100. The answer: whether
// the file named in the last row with a path is a valid download (IsDownloadedFileValid).
bool DownloadQueuedFiles(ProgressSink &bar, int endPercent);

// True when a file exists at path and its text holds no "<HTML>" in any letter case. A failure
// while reading it shows the platform's description of the error (title "错误提示") and answers
// false.
bool IsDownloadedFileValid(const QString &path);

} // namespace core
