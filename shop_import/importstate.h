#pragma once
// The shop import without its window: fed the home page's text when the user starts the
// import and each goods-list page's text once it has loaded, it detects the layout, builds the
// header block, collects the goods, walks the list pages and says which page to open next, how
// far the progress bar stands and when to save. The window owns the browsers and the timers.
#include "shop_import/goods.h"
#include "shop_import/parser.h"

#include <QList>
#include <QString>

#include <functional>

namespace shop_import {

// What the import takes from the program when it starts.
struct ImportContext {
    QString shopUrl;    // the text of the window's address box
    QString listBase;   // the caption of the main window's shop-address label
    QString stamp;      // the login's time stamp (account cell 3)
    QString user;       // the user name
};

class ImportState {
public:
    explicit ImportState(ParserFactory parsers = createJm01);

    enum class Start {
        NotMarketplace, // the page is no marketplace page: "导入数据失败！请您稍后再试。"
        Refused,        // layout 3: the refusal message
        ParserFailed,   // jm01 missing or answering no header: the failure message, nothing saved
        Paging,         // open firstListUrl() in the list browser
    };
    // Reads the home page and prepares the paging. Starting again starts the import over.
    Start start(const QString &homeText, const ImportContext &context);

    struct Next {
        enum Kind { Open, Save, Done } kind = Done;
        QString url; // the page to open
    };
    // Reads the goods-list page that has loaded (skipped when it is no marketplace page) and
    // says what comes next: the next page to open, or the save (which counts as begun from
    // then on). After the save: Done.
    Next pageLoaded(const QString &text);
    // The save has begun: no page is read or opened any more.
    void markSaved() { m_saved = true; }
    bool saved() const { return m_saved; }

    // The text of the file to write: the header block and, when goods were collected, the
    // goods section.
    QString fileText() const;

    int layout() const { return m_layout; }
    const QString &header() const { return m_header; }
    const GoodsList &goods() const { return m_goods; }
    qint64 pageNo() const { return m_pageNo; }
    qint64 pageCount() const { return m_pageCount; }
    // The addresses of pages 2 and on, in page order.
    const QStringList &pageUrls() const { return m_pageUrls; }
    // The progress bar's value the import has set (-1: not set since the start).
    int progress() const { return m_progress; }
    QString firstListUrl() const;

    static QString refusalMessage();
    static QString failureMessage();
    // The page counts beyond which no list is built: pages that would never be reached, since
    // the file holds at most kMaxGoods rows.
    static constexpr qint64 kMaxPages = 100000;

private:
    Next openNext();
    void readHomeNewer(const QString &text);
    void mergeTables(const QString &tables);

    ParserFactory m_parsers;
    ImportContext m_context;
    int m_layout = 4;
    QString m_header;
    GoodsList m_goods;
    qint64 m_pageNo = 0;
    qint64 m_pageCount = 0;
    QStringList m_pageUrls;  // page i at index i - 2
    QList<bool> m_pageOpened;
    bool m_saved = false;
    int m_progress = -1;
};

// True when a page text counts as a marketplace page.
bool isMarketplacePage(const QString &text);

// The home-page watchdog: one tick. From the 16th tick on it reads the page (errors ignored);
// `ready` when the page is a marketplace page, `ask` on the 61st tick (the counter is then
// cleared and the watchdog stops).
struct WatchdogTick {
    bool ready = false;
    bool ask = false;
};
WatchdogTick watchdogTick(qint64 &count, const std::function<QString()> &readPage);

} // namespace shop_import
