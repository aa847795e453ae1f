#pragma once
// The decoration workspace's hidden labels that other windows read and write: the shop's
// favourites code and the target of the next code copy. The workspace binds each holder to its
// label when it is created; until something is bound the value lives here, starting with the
// label's design text.
#include <QString>

#include <functional>

namespace core {

class NamedField {
public:
    explicit NamedField(QString designText);
    QString get() const;
    void set(const QString &value);
    // Binds the field to a label; empty functions put the built-in value back in force, at the
    // design text.
    void bind(std::function<QString()> get, std::function<void(const QString &)> set);

private:
    QString m_design;
    QString m_value;
    std::function<QString()> m_get;
    std::function<void(const QString &)> m_set;
};

// labFavoritesCode: the shop's favourites code (design text "").
NamedField &labFavoritesCode();
// labCodeFor: "1" when the next code copy is for a marketplace shop, "0" otherwise (design "0").
NamedField &labCodeFor();

// Unbinds every holder and puts the design texts back (for tests).
void resetWorkspaceFields();

} // namespace core
