#pragma once
// Windows of the program: one global instance per window class, created on first use and
// destroyed by Unload, shown modally (Show(vbModal) runs its own loop until the window is
// hidden or unloaded) or modelessly.
#include <QAbstractButton>
#include <QDialog>
#include <QPointer>
#include <functional>

class QCloseEvent;
class QKeyEvent;

namespace platform {

enum ShowMode : int { vbModeless = 0, vbModal = 1 };
enum UnloadMode : int { vbFormControlMenu = 0, vbFormCode = 1, vbAppWindows = 2, vbAppTaskManager = 3 };

// Geometry given in twips becomes pixels at 15 twips per pixel.
constexpr int twipsPerPixel = 15;
constexpr int tw(int twips) { return (twips + (twips >= 0 ? 7 : -7)) / twipsPerPixel; }
void setTwipsGeometry(QWidget *w, int left, int top, int width, int height);

class FormBase : public QDialog {
    Q_OBJECT
public:
    explicit FormBase(QWidget *parent = nullptr);
    ~FormBase() override;

    // Event handlers a window may provide.
    virtual void Form_Load() {}
    virtual void Form_Activate() {}
    virtual void Form_QueryUnload(int &cancel, int unloadMode)
    {
        Q_UNUSED(cancel);
        Q_UNUSED(unloadMode);
    }
    virtual void Form_Unload(int &cancel) { Q_UNUSED(cancel); }

    void Show(int mode = vbModeless);
    void Hide() { hide(); }
    // Runs the unload handlers and, unless one cancels, destroys the window. True when unloaded.
    bool Unload(int mode = vbFormCode);
    bool isUnloading() const { return m_unloading; }
    bool isShownModally() const { return m_modalDepth > 0; }

    // The window's default and cancel buttons. Enter presses the default button and Escape the
    // cancel button wherever the focus is in the window, while the button is visible and
    // enabled; a control that takes the key itself keeps it (a multi-line box takes Enter, and
    // a focused command button takes Enter for itself, in every window).
    void setDefaultButton(QAbstractButton *button);
    void setCancelButton(QAbstractButton *button);
    QAbstractButton *defaultButton() const { return m_defaultButton; }
    QAbstractButton *cancelButton() const { return m_cancelButton; }

    // Placement of a window on the screen.
    void centreOnScreen();
    // Centred horizontally, its top 225 twips above the screen's vertical centre... as the
    // dialogs of the program place themselves.
    void centreAboveMiddle();

    // Tests set a handler that takes the place of the modal loop: it gets the window, shown,
    // and may act on it; Show(vbModal) returns when the handler returns.
    using ModalHandler = std::function<void(FormBase &)>;
    static void setModalHandler(ModalHandler handler);
    static const ModalHandler &modalHandler();

protected:
    void runLoad();
    virtual void detachInstance() = 0;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    void reject() override;

private:
    bool m_unloading = false;
    int m_modalDepth = 0;
    QPointer<QAbstractButton> m_defaultButton;
    QPointer<QAbstractButton> m_cancelButton;
};

// Base lets several windows share one design: a class derived from FormBase holds the controls
// and handlers, and each window of that design is Form<itself, that class>.
template <class T, class Base = FormBase>
class Form : public Base {
public:
    using Base::Base;

    // The window's one instance; using a window that does not exist creates and loads it
    // (hidden).
    static T &instance()
    {
        if (!s_instance) {
            T *w = new T();
            s_instance = w;
            w->runLoad();
            if (s_instance != w) // the load unloaded the window again: hand out a fresh one
                return instance();
        }
        return *s_instance;
    }
    static bool exists() { return s_instance != nullptr; }
    static void unload()
    {
        if (s_instance)
            s_instance->Unload(vbFormCode);
    }

protected:
    void detachInstance() override
    {
        if (static_cast<FormBase *>(s_instance) == this)
            s_instance = nullptr;
    }

private:
    static inline T *s_instance = nullptr;
};

// Deletes the windows that were unloaded (their deletion waits for the event loop otherwise).
void flushUnloadedForms();

// Windows that are loaded (created and not yet unloaded), shown or hidden. The process lives
// while one is loaded.
int loadedFormCount();
// Runs once the last loaded window has been unloaded and, when control returns to the event
// loop, no other window has been loaded in the meantime (a window that opens the next one
// before it closes itself does not end the program). The program quits its event loop there.
void setLastFormUnloadedHandler(std::function<void()> handler);

} // namespace platform
