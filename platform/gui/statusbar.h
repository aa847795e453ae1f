#pragma once
// A status bar docked at the bottom of its window, with text panels side by side from the left
// (panels numbered from 1). A panel keeps its width even where the bar is narrower; the bar
// clips it.
#include <QWidget>
#include <vector>

class QLabel;

namespace platform {

class StatusBar : public QWidget {
public:
    // heightTwips: the bar's height; panelWidthsTwips: the panels' widths, in twips.
    StatusBar(QWidget *window, int heightTwips, const std::vector<int> &panelWidthsTwips);

    int panelCount() const { return int(m_panels.size()); }
    QString panelText(int panel) const;
    void setPanelText(int panel, const QString &text);
    int panelWidthTwips(int panel) const;
    void setPanelWidthTwips(int panel, int widthTwips);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLabel *panelLabel(int panel) const;
    void dock();
    void arrange();

    std::vector<QLabel *> m_panels;
    std::vector<int> m_widths;
};

} // namespace platform
