#include "core/workspacefields.h"

namespace core {

NamedField::NamedField(QString designText) : m_design(std::move(designText)), m_value(m_design) {}

QString NamedField::get() const { return m_get ? m_get() : m_value; }

void NamedField::set(const QString &value)
{
    if (m_set)
        m_set(value);
    else
        m_value = value;
}

void NamedField::bind(std::function<QString()> get, std::function<void(const QString &)> set)
{
    m_get = std::move(get);
    m_set = std::move(set);
    m_value = m_design;
}

NamedField &labFavoritesCode()
{
    static NamedField field{QString()};
    return field;
}

NamedField &labCodeFor()
{
    static NamedField field{QStringLiteral("0")};
    return field;
}

void resetWorkspaceFields()
{
    labFavoritesCode().bind({}, {});
    labCodeFor().bind({}, {});
}

} // namespace core
