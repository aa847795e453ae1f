#pragma once
// Named fields: controls of one window that other windows read and write as program-wide
// values (for example the main window's hidden label labDownDirFlag). Each field is a small
// holder here in core, so that a reader or writer needs no link to the owning window:
//
//   - While the owning window does not exist, the value lives in the holder, starting at the
//     field's design value. Reading or writing it never creates or shows a window.
//   - The owning window binds the field to its control when it is created: bind() hands the
//     holder a getter and a setter and puts the design value into the control, so the window
//     starts from its design whatever was written before. From then on value() and set() go
//     through the control.
//   - When the window goes (unbind()), the holder takes the design value again.
//
// Usage by another window:   core::mainform::labTBShopURL.set(url);
//                            if (core::mainform::labLoadShopMB.value() == u"0") ...
// Usage by the owning window (in its constructor or load):
//   core::mainform::labTBShopURL.bind([this] { return labTBShopURL->text(); },
//                                     [this](const QString &v) { labTBShopURL->setText(v); });
// and unbind() in its destructor.
#include <QImage>
#include <QString>

#include <functional>
#include <optional>

namespace core {

template <class V>
class NamedField {
public:
    using Getter = std::function<V()>;
    using Setter = std::function<void(const V &)>;

    // design: makes the field's design value (called whenever the design value is needed).
    explicit NamedField(std::function<V()> design) : m_design(std::move(design)) {}
    NamedField(const NamedField &) = delete;
    NamedField &operator=(const NamedField &) = delete;

    V designValue() const { return m_design(); }

    // The current value: the bound control's, else the holder's own.
    V value() const
    {
        if (m_get)
            return m_get();
        return m_own ? *m_own : m_design();
    }
    void set(const V &v)
    {
        if (m_set)
            m_set(v);
        else
            m_own = v;
    }

    // The owning window takes the field over; its control is set to the design value.
    void bind(Getter get, Setter set)
    {
        m_get = std::move(get);
        m_set = std::move(set);
        m_own.reset();
        if (m_set)
            m_set(m_design());
    }
    // The owning window goes: the holder keeps the design value again.
    void unbind()
    {
        m_get = nullptr;
        m_set = nullptr;
        m_own.reset();
    }
    bool isBound() const { return static_cast<bool>(m_get); }

    // Back to the design value (through the control when bound).
    void reset()
    {
        if (m_set)
            m_set(m_design());
        else
            m_own.reset();
    }

private:
    std::function<V()> m_design;
    Getter m_get;
    Setter m_set;
    std::optional<V> m_own;
};

// A label's caption.
using TextField = NamedField<QString>;
// An image control's picture (a null image when cleared).
using PictureField = NamedField<QImage>;
// A control's visibility.
using VisibleField = NamedField<bool>;

} // namespace core
