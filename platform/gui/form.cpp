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
} // namespace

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
        gui::holdAbove(this, gui::topWindowBlockedBy(this));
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
    gui::holdAbove(this, nullptr);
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
    // (The window manager is told again which window it stays above: platform/gui/windowstack.h.)
    if (event->type() == QEvent::WinIdChange && isWindow()) {
        if (QWindow *native = windowHandle(); native && native->modality() != windowModality())
            native->setModality(windowModality());
    }
    if (event->type() == QEvent::Show && isWindow())
        gui::noteShown(this);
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
