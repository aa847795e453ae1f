#include "platform/gui/real_services.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QClipboard>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QNetworkProxy>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTranslator>
#include <QUrl>

namespace platform::gui {
namespace {

// The classic Chinese font names the program's texts and records use, with the installed CJK
// fonts that stand in for them.
struct MappedFont {
    QString name;
    QStringList targets;
};

const std::vector<MappedFont> &mappedFonts()
{
    static const QStringList sans{QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Serif CJK SC"),
                                  QStringLiteral("WenQuanYi Zen Hei")};
    static const QStringList serif{QStringLiteral("Noto Serif CJK SC"), QStringLiteral("Noto Sans CJK SC"),
                                   QStringLiteral("WenQuanYi Zen Hei")};
    static const std::vector<MappedFont> fonts{
        {QStringLiteral("宋体"), serif},   {QStringLiteral("黑体"), sans},     {QStringLiteral("隶书"), serif},
        {QStringLiteral("楷体"), serif},   {QStringLiteral("微软雅黑"), sans}, {QStringLiteral("新宋体"), serif},
        {QStringLiteral("华文彩云"), sans},
    };
    return fonts;
}


class RealMessageBox final : public MessageBoxSeam {
public:
    int show(const QString &text, int style, const QString &title) override
    {
        QMessageBox box;
        // The window system is handed a blank title for an empty one: Qt would put the
        // application's name in place of an empty title, and the caller asked for none.
        box.setWindowTitle(title.isEmpty() ? QStringLiteral(" ") : title);
        box.setText(displayLineBreaks(text));
        box.setTextFormat(Qt::PlainText);
        switch (msgIcon(style)) {
        case vbCritical: box.setIcon(QMessageBox::Critical); break;
        case vbQuestion: box.setIcon(QMessageBox::Question); break;
        case vbExclamation: box.setIcon(QMessageBox::Warning); break;
        case vbInformation: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
        }
        struct B {
            QMessageBox::StandardButton button;
            int answer;
        };
        std::vector<B> buttons;
        switch (msgButtons(style)) {
        case vbOKCancel: buttons = {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}}; break;
        case vbAbortRetryIgnore:
            buttons = {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
            break;
        case vbYesNoCancel:
            buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
            break;
        case vbYesNo: buttons = {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}}; break;
        case vbRetryCancel: buttons = {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}}; break;
        default: buttons = {{QMessageBox::Ok, vbOK}}; break;
        }
        QMessageBox::StandardButtons all;
        for (const B &b : buttons)
            all |= b.button;
        box.setStandardButtons(all);
        const int def = msgDefaultButton(style) / 256;
        if (def < int(buttons.size()))
            box.setDefaultButton(buttons[size_t(def)].button);
        // A box with a Cancel button (or only OK) can be closed; closing answers that button.
        const int clicked = box.exec();
        for (const B &b : buttons)
            if (clicked == b.button)
                return b.answer;
        for (const B &b : buttons)
            if (b.answer == vbCancel)
                return vbCancel;
        return buttons.front().answer;
    }
};

class RealDialogs final : public DialogSeam {
public:
    std::optional<QString> openFile(const FileDialogRequest &r) override
    {
        QString selected = selectedFilter(r);
        const QString f = QFileDialog::getOpenFileName(QApplication::activeWindow(), r.title, startPath(r),
                                                       qtFilter(r.filter), &selected);
        if (f.isEmpty())
            return std::nullopt;
        return f;
    }
    std::optional<QString> saveFile(const FileDialogRequest &r) override
    {
        QString selected = selectedFilter(r);
        const QString f = QFileDialog::getSaveFileName(QApplication::activeWindow(), r.title, startPath(r),
                                                       qtFilter(r.filter), &selected);
        if (f.isEmpty())
            return std::nullopt;
        return f;
    }
    std::optional<quint32> chooseColor(quint32 initial) override
    {
        const QColor start(int(initial & 0xFF), int((initial >> 8) & 0xFF), int((initial >> 16) & 0xFF));
        const QColor c = QColorDialog::getColor(start, QApplication::activeWindow());
        if (!c.isValid())
            return std::nullopt;
        return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
    }
    std::optional<QString> chooseFolder(const QString &title, const QString &initialDir) override
    {
        const QString d = QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, initialDir);
        if (d.isEmpty())
            return std::nullopt;
        return d;
    }

private:
    static QString startPath(const FileDialogRequest &r)
    {
        if (r.fileName.isEmpty())
            return r.initialDir;
        if (r.initialDir.isEmpty())
            return r.fileName;
        return r.initialDir + QLatin1Char('/') + r.fileName;
    }
    static QString selectedFilter(const FileDialogRequest &r)
    {
        const QStringList parts = qtFilter(r.filter).split(QStringLiteral(";;"));
        const int i = r.filterIndex - 1;
        return (i >= 0 && i < parts.size()) ? parts[i] : QString();
    }
};

class RealClipboard final : public ClipboardSeam {
public:
    void clear() override { QGuiApplication::clipboard()->clear(); }
    void setText(const QString &text) override { QGuiApplication::clipboard()->setText(text); }
    QString text() const override { return QGuiApplication::clipboard()->text(); }
    void setImage(const QImage &image) override { QGuiApplication::clipboard()->setImage(image); }
    QImage image() const override { return QGuiApplication::clipboard()->image(); }
};

class RealLauncher final : public LauncherSeam {
public:
    bool openDefault(const QString &target) override
    {
        const QUrl url = target.contains(QStringLiteral("://")) ? QUrl(target) : QUrl::fromLocalFile(target);
        return QDesktopServices::openUrl(url);
    }
    bool startBrowser(const QString &url) override
    {
        for (const char *browser : {"x-www-browser", "sensible-browser", "firefox", "chromium"}) {
            if (QProcess::startDetached(QString::fromLatin1(browser), {url}))
                return true;
        }
        return false;
    }
    bool openFolder(const QString &path) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
};

class RealScreen final : public ScreenSeam {
public:
    ScreenMetrics metrics() const override
    {
        ScreenMetrics m;
        if (QScreen *s = QGuiApplication::primaryScreen()) {
            m.widthPx = s->size().width();
            m.heightPx = s->size().height();
            // Twips per pixel as the classic screen object reports them: 1440 / DPI, whole.
            const double dx = s->logicalDotsPerInchX();
            const double dy = s->logicalDotsPerInchY();
            m.twipsPerPixelX = dx > 0 ? int(1440.0 / dx) : 15;
            m.twipsPerPixelY = dy > 0 ? int(1440.0 / dy) : 15;
        }
        return m;
    }
    // The installed families and the classic Chinese names mapped onto them, which count as
    // installed.
    QStringList fonts() const override
    {
        QStringList names = QFontDatabase::families();
        for (const MappedFont &f : mappedFonts())
            if (!names.contains(f.name))
                names << f.name;
        return names;
    }
};

} // namespace

QString qtFilter(const QString &filter)
{
    if (filter.isEmpty())
        return QString();
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        QString desc = parts[i];
        // Qt reads the patterns from the last parentheses of an entry.
        if (desc.contains(QLatin1Char('(')) && desc.endsWith(QLatin1Char(')')))
            desc = desc.left(desc.lastIndexOf(QLatin1Char('('))).trimmed();
        out << desc + QStringLiteral(" (") + patterns + QLatin1Char(')');
    }
    return out.join(QStringLiteral(";;"));
}

void installRealServices()
{
    static RealMessageBox messageBox;
    static RealDialogs dialogs;
    static RealClipboard clipboard;
    static RealLauncher launcher;
    static RealScreen screen;
    Services s;
    s.messageBox = &messageBox;
    s.dialogs = &dialogs;
    s.clipboard = &clipboard;
    s.launcher = &launcher;
    s.screen = &screen;
    s.exit = &realExit();
    s.machine = &realMachine();
    s.clock = &realClock();
    s.random = &realRandom();
    s.instanceLock = &realInstanceLock();
    install(s);
}

namespace {
QtMessageHandler g_previousHandler = nullptr;

// Notices of the browser engine's start that say nothing about the program: the sandbox left
// off on request, and the graphics set-up on machines without hardware rendering (the engine
// then draws in software).
bool isEngineStartNotice(const QString &text)
{
    static const QStringList notices{
        QStringLiteral("Sandboxing disabled by user."),
        QStringLiteral("WebEngineContext used before QtWebEngineCore::initialize() or OpenGL context creation failed."),
        QStringLiteral("No suitable graphics backend found"),
    };
    return notices.contains(text.trimmed());
}

void quietEngineNotices(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if ((type == QtInfoMsg || type == QtWarningMsg) && isEngineStartNotice(text))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}
} // namespace

void prepareEnvironment()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    const QString own = userRuntimeDir();
    if (!own.isEmpty() && QFile::encodeName(own) != runtime)
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(own));

    QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.contains("--log-level") && !flags.contains("--enable-logging")) {
        flags += flags.isEmpty() ? "--log-level=3" : " --log-level=3";
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
    }
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
    // The browser engine shares its graphics context with the windows; without this it warns at
    // start-up that it was used before it could set that up.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    g_previousHandler = qInstallMessageHandler(quietEngineNotices);
}

void setupApplication(QApplication &app)
{
    static QTranslator qtBase;
    if (qtBase.load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtBase);

    // The program names the classic Chinese fonts; map them onto the CJK fonts installed here.
    for (const MappedFont &f : mappedFonts())
        QFont::insertSubstitutions(f.name, f.targets);

    // The program honours http_proxy: the browser controls and every Qt network access go
    // through it, as the HTTP client does by itself.
    const QByteArray proxy = qgetenv("http_proxy").isEmpty() ? qgetenv("HTTP_PROXY") : qgetenv("http_proxy");
    if (!proxy.isEmpty()) {
        const QUrl u = QUrl::fromUserInput(QString::fromLocal8Bit(proxy));
        if (u.isValid() && !u.host().isEmpty()) {
            QNetworkProxy p(QNetworkProxy::HttpProxy, u.host(), quint16(u.port(8080)));
            QNetworkProxy::setApplicationProxy(p);
        }
    }
}

} // namespace platform::gui
