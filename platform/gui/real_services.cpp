#include "platform/gui/real_services.h"
#include "platform/gui/fonts.h"
#include "platform/gui/framestyle.h"
#include "platform/gui/windowstack.h"
#include "platform/launcher.h"

#include <QApplication>
#include <QLoggingCategory>
#include <QClipboard>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QIdentityProxyModel>
#include <QFont>
#include <QHeaderView>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QNetworkProxy>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTranslator>
#include <QTreeView>
#include <QUrl>

namespace platform::gui {
namespace {

// The file columns of the program's file dialogs in the program's locale: Qt's file model
// writes sizes and dates in the system's locale, whatever the program speaks.
class LocaleFileColumns final : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != 1 && index.column() != 3))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == 3)
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        if (files->isDir(source))
            return QString();
        return QLocale().formattedDataSize(files->size(source), 2, QLocale::DataSizeTraditionalFormat);
    }
};

// Widens the dialog's columns of types and dates to their texts in the program's language: Qt
// sizes them for short English texts, which cut a Chinese date in the middle.
void fitFileColumns(QFileDialog &dialog)
{
    auto *view = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!view)
        return;
    const QFontMetrics fm(view->font());
    // The widest date of its form: two-digit month, day and hour.
    const QString date = QLocale().toString(QDateTime(QDate(2000, 12, 28), QTime(20, 58)), QLocale::ShortFormat);
    const int padding = 2 * fm.averageCharWidth() + 2 * view->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, view);
    QHeaderView *header = view->header();
    header->resizeSection(3, std::max(header->sectionSize(3), fm.horizontalAdvance(date) + padding));
}

// Qt's file dialog, whose save dialog gives its default suffix to every name that does not end in
// it yet: Qt's own rule passes over a name with a dot anywhere ("备份2024.05.01"). The suffix is
// put into the name box before Qt's accept reads it, so the question whether an existing file may
// be replaced is asked for the name that is saved.
class FileDialog final : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    void accept() override
    {
        auto *name = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        const QStringList chosen = selectedFiles();
        if (acceptMode() == AcceptSave && name && !name->text().isEmpty() && chosen.size() == 1
            && !QFileInfo(chosen.front()).isDir()) {
            const QString suffixed = withDefaultSuffix(chosen.front(), defaultSuffix());
            if (suffixed != chosen.front())
                name->setText(name->text() + suffixed.mid(chosen.front().size()));
        }
        QFileDialog::accept();
    }
};

// Qt's own file dialog, in the program's language whatever the desktop's dialogs would speak
// (the desktop's own dialogs follow the system's locale), starting at start (a folder, or a file
// to select in its folder).
std::optional<QString> runFileDialog(QFileDialog::AcceptMode accept, QFileDialog::FileMode mode, const QString &title,
                                     const QString &start, const QString &filter = QString(),
                                     const QString &selectedFilter = QString(), const QString &defaultSuffix = QString())
{
    FileDialog dialog(QApplication::activeWindow(), title);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new LocaleFileColumns(&dialog));
    fitFileColumns(dialog);
    dialog.setAcceptMode(accept);
    dialog.setFileMode(mode);
    if (mode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    // A name gets the suffix before the dialog asks about replacing an existing file.
    dialog.setDefaultSuffix(defaultSuffix);
    if (!filter.isEmpty()) {
        dialog.setNameFilters(filter.split(QStringLiteral(";;")));
        if (!selectedFilter.isEmpty())
            dialog.selectNameFilter(selectedFilter);
    }
    // A folder that is gone (a remembered path) gives way to the user's files.
    const QFileInfo info(start);
    const QString folder = info.isDir() ? start : info.absolutePath();
    dialog.setDirectory(QFileInfo(folder).isDir() ? folder : userFilesFolder());
    if (!info.isDir())
        dialog.selectFile(info.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    const QString chosen = dialog.selectedFiles().front();
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen;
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
        // The box stays above the window it blocks, as the program's modal windows do.
        holdAbove(&box, topWindowBlockedBy(&box));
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
        return runFileDialog(QFileDialog::AcceptOpen, QFileDialog::ExistingFile, r.title, startPath(r),
                             qtFilter(r.filter), selectedFilter(r));
    }
    std::optional<QString> saveFile(const FileDialogRequest &r) override
    {
        return runFileDialog(QFileDialog::AcceptSave, QFileDialog::AnyFile, r.title, startPath(r), qtFilter(r.filter),
                             selectedFilter(r), r.defaultSuffix);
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
        return runFileDialog(QFileDialog::AcceptOpen, QFileDialog::Directory, title,
                             initialDir.isEmpty() ? userFilesFolder() : initialDir);
    }

private:
    // A dialog without a folder of its own starts where the user's files are, never in the
    // folder the program was started from.
    static QString startPath(const FileDialogRequest &r)
    {
        if (!r.fileName.isEmpty() && QFileInfo(r.fileName).isAbsolute() && r.initialDir.isEmpty())
            return r.fileName;
        const QString dir = r.initialDir.isEmpty() ? userFilesFolder() : r.initialDir;
        return r.fileName.isEmpty() ? dir : dir + QLatin1Char('/') + r.fileName;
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
        for (const QString &name : standInFontNames())
            if (!names.contains(name))
                names << name;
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
    static DesktopLauncher launcher;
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
    useProgramFontConfig();
}

namespace {
// The few texts of Qt's dialogs that its Chinese translation lacks: the type names of the file
// model, whose context the translation does not know. Asked before Qt's translation.
class MissingQtTexts final : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char * = nullptr, int = -1) const override
    {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0)
            return QString();
        static const std::pair<const char *, const char16_t *> texts[] = {
            {"Folder", u"文件夹"}, {"File Folder", u"文件夹"}, {"Drive", u"驱动器"},
            {"Shortcut", u"快捷方式"}, {"Alias", u"快捷方式"},   {"Unknown", u"未知"},
        };
        for (const auto &[english, chinese] : texts)
            if (qstrcmp(source, english) == 0)
                return QString::fromUtf16(chinese);
        return QString();
    }
};
} // namespace

void setupLanguage()
{
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    static QTranslator qtBase;
    if (qtBase.isEmpty() && qtBase.load(chinese, QStringLiteral("qtbase"), QStringLiteral("_"),
                                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&qtBase);
        static MissingQtTexts missing;
        QCoreApplication::installTranslator(&missing);
    }
    // Dates, sizes and numbers of the standard dialogs follow this locale, not the system's.
    QLocale::setDefault(chinese);
}

void setupApplication(QApplication &)
{
    setupLanguage();
    // The font names the program's texts and pages use, mapped onto installed faces of their kind.
    insertFontSubstitutions();
    // Frames keep all their edges on a screen that scales by a fraction.
    installFrameStyle();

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
