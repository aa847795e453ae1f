#include "platform/gui/form.h"

#include "platform/gui/windowstack.h"
#include "platform/services.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <vector>

namespace platform {
namespace {
FormBase::ModalHandler g_modalHandler;
int g_loadedForms = 0;
std::function<void()> g_lastFormUnloaded;

void formUnloaded()
{
    if (--g_loadedForms > 0 || !g_lastFormUnloaded || !QCoreApplication::instance())
        return;
    // Checked again from the event loop: the window being unloaded may be about to open the
    // next one (the splash opens the login window right after it closes).
    QTimer::singleShot(0, QCoreApplication::instance(), [] {
        if (g_loadedForms == 0 && g_lastFormUnloaded)
            g_lastFormUnloaded();
    });
}
// The program's windows in the order they were last shown.
std::vector<QPointer<QWidget>> g_shownWindows;

void noteShown(QWidget *window)
{
    std::erase_if(g_shownWindows, [window](const QPointer<QWidget> &w) { return !w || w == window; });
    g_shownWindows.emplace_back(window);
}

// The top window that a window about to be shown modally blocks: the modal window on top, else
// the active window, else (the program has no active window while the window system gives
// another program the focus) the window shown last.
QWidget *topWindowBlockedBy(const QWidget *window)
{
    for (QWidget *w : {QApplication::activeModalWidget(), QApplication::activeWindow()})
        if (w && w->window() != window && w->window()->isVisible())
            return w->window();
    for (auto it = g_shownWindows.rbegin(); it != g_shownWindows.rend(); ++it)
        if (*it && *it != window && (*it)->isVisible())
            return *it;
    return nullptr;
}
} // namespace

namespace {
// Keeps a window shown modally above the window it blocks, through the window manager: once its
// native window is on the screen (after each showing, and again when Qt makes it anew), the window
// manager learns which window it stays above. Qt writes that name itself only for windows of the
// dialog kind, as the window they were made with or none, and removes it from other windows each
// time they are shown.
class WindowAbove : public QObject {
public:
    explicit WindowAbove(FormBase *form) : QObject(form), m_form(form) {}

    static WindowAbove *of(const FormBase *form)
    {
        for (QObject *child : form->children())
            if (auto *above = dynamic_cast<WindowAbove *>(child))
                return above;
        return nullptr;
    }
    static WindowAbove &make(FormBase *form)
    {
        WindowAbove *above = of(form);
        return above ? *above : *new WindowAbove(form);
    }

    QWidget *beneath() const { return m_beneath; }
    void holdAbove(QWidget *beneath)
    {
        m_beneath = beneath;
        nameAgain();
        // A window already on the screen is not exposed anew.
        if (m_pending && m_form->windowHandle()->isExposed())
            name();
    }
    // The native window is shown or made anew: it names the window beneath once it is on the
    // screen (Qt removes the name as it shows the window, and a native window made anew may still
    // count as exposed until it is).
    void nameAgain()
    {
        m_pending = m_beneath != nullptr;
        QWindow *native = m_form->windowHandle();
        if (!native || !m_pending) {
            m_pending = false;
            return;
        }
        native->removeEventFilter(this);
        native->installEventFilter(this);
    }
    void name()
    {
        m_pending = false;
        if (m_beneath && m_form->windowHandle())
            gui::setTransientFor(m_form->windowHandle(), m_beneath->windowHandle());
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Expose && m_pending && watched == m_form->windowHandle() &&
            m_form->windowHandle()->isExposed())
            name();
        return false;
    }

private:
    FormBase *m_form;
    QPointer<QWidget> m_beneath;
    bool m_pending = false;
};
} // namespace

namespace gui {
QWidget *windowBeneath(const FormBase &form)
{
    const WindowAbove *above = WindowAbove::of(&form);
    return above ? above->beneath() : nullptr;
}
} // namespace gui

int loadedFormCount() { return g_loadedForms; }
void setLastFormUnloadedHandler(std::function<void()> handler) { g_lastFormUnloaded = std::move(handler); }

void setTwipsGeometry(QWidget *w, int left, int top, int width, int height)
{
    w->setGeometry(tw(left), tw(top), tw(width), tw(height));
}

FormBase::FormBase(QWidget *parent) : QDialog(parent)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ++g_loadedForms;
}

FormBase::~FormBase()
{
    if (!m_unloading)
        formUnloaded();
}

void FormBase::setModalHandler(ModalHandler handler) { g_modalHandler = std::move(handler); }
const FormBase::ModalHandler &FormBase::modalHandler() { return g_modalHandler; }

void FormBase::runLoad() { Form_Load(); }

void FormBase::Show(int mode)
{
    if (m_unloading)
        return;
    if (mode == vbModal) {
        if (isVisible() && m_modalDepth > 0)
            return;
        setModal(true);
        WindowAbove::make(this).holdAbove(topWindowBlockedBy(this));
        ++m_modalDepth;
        // A window that unloads itself while shown modally may be deleted before the loop
        // returns (its deletion runs in that loop): nothing of it is touched then.
        const QPointer<FormBase> alive(this);
        if (g_modalHandler) {
            show();
            g_modalHandler(*this);
            if (alive && !m_unloading)
                hide();
        } else {
            exec();
        }
        if (alive)
            --m_modalDepth;
        return;
    }
    setModal(false);
    if (WindowAbove *above = WindowAbove::of(this))
        above->holdAbove(nullptr);
    show();
    raise();
    activateWindow();
}

bool FormBase::Unload(int mode)
{
    if (m_unloading)
        return true;
    int cancel = 0;
    Form_QueryUnload(cancel, mode);
    if (cancel)
        return false;
    Form_Unload(cancel);
    if (cancel)
        return false;
    m_unloading = true;
    detachInstance();
    formUnloaded();
    if (m_modalDepth > 0 && !g_modalHandler)
        done(0);
    hide();
    deleteLater();
    return true;
}

void FormBase::closeEvent(QCloseEvent *event)
{
    if (m_unloading || Unload(vbFormControlMenu))
        event->accept();
    else
        event->ignore();
}

void FormBase::setDefaultButton(QAbstractButton *button)
{
    if (auto *old = qobject_cast<QPushButton *>(m_defaultButton.data()))
        old->setDefault(false);
    m_defaultButton = button;
    // Drawn with the default button's frame.
    if (auto *b = qobject_cast<QPushButton *>(button))
        b->setDefault(true);
}

void FormBase::setCancelButton(QAbstractButton *button) { m_cancelButton = button; }

void FormBase::keyPressEvent(QKeyEvent *event)
{
    // Keys reach the window when the focused control did not take them.
    const auto pressable = [this](QAbstractButton *b) { return b && b->window() == this && b->isVisible() && b->isEnabled(); };
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::NoModifier) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            auto *focused = qobject_cast<QPushButton *>(focusWidget());
            QAbstractButton *target = pressable(focused) ? focused : m_defaultButton.data();
            if (pressable(target)) {
                target->click();
                return;
            }
        } else if (event->key() == Qt::Key_Escape && pressable(m_cancelButton)) {
            m_cancelButton->click();
            return;
        }
    }
    // Otherwise Enter and Escape mean nothing to a window.
    QWidget::keyPressEvent(event);
}

bool FormBase::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        Form_Activate();
    // Qt makes a shown window's native window anew when a browser view first appears in it (the
    // view draws through another kind of surface); the new one would come on the screen without
    // the window's modality, out of the stack of modal windows, blocked by the modal window
    // beneath it. It gets the modality here, before it is shown, and so takes its place on top.
    // The new native window also stays above the window beneath, and the windows kept above this
    // one are told its new native window.
    if (event->type() == QEvent::WinIdChange && isWindow()) {
        if (QWindow *native = windowHandle(); native && native->modality() != windowModality())
            native->setModality(windowModality());
        if (WindowAbove *above = WindowAbove::of(this))
            above->nameAgain();
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *form = qobject_cast<FormBase *>(w); form && form != this && form->isVisible())
                if (WindowAbove *above = WindowAbove::of(form); above && above->beneath() == this)
                    above->name();
    }
    // Qt writes the native window's properties as it shows it, before it is mapped.
    if (event->type() == QEvent::Show && isWindow()) {
        noteShown(this);
        if (WindowAbove *above = WindowAbove::of(this))
            above->nameAgain();
    }
    return QDialog::event(event);
}

void FormBase::reject()
{
    // Closing through the window's close box goes through closeEvent; nothing else closes it.
}

void FormBase::centreOnScreen()
{
    const ScreenMetrics m = platform::screen().metrics();
    move((m.widthPx - width()) / 2, (m.heightPx - height()) / 2);
}

void FormBase::centreAboveMiddle()
{
    const ScreenMetrics m = platform::screen().metrics();
    move((m.widthPx - width()) / 2, (m.heightPx - height()) / 2 - tw(225));
}

void flushUnloadedForms() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

} // namespace platform
