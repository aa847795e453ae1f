/*
 * Lays out help pages as a column of child widgets on one page widget. Writer keeps a running y
 * position: each call creates a label, sketch, button or rule there and moves y below it. runs,
 * flow and framedNote borrow text() for a label styled like body text, then take back its advance
 * and measure the label themselves. The free functions make the page's scroll bar and a hidden
 * to-top button.
 */
#include "shell/guide.h"

#include "platform/gui/artwork.h"
#include "shell/picturebutton.h"

#include <QLabel>
#include <QFontMetrics>
#include <QPainter>
#include <QScrollBar>

namespace shell::guide {

namespace {

// A drawn stand-in for a screenshot: a light page with a frame and the caption.
class ScreenshotSketch : public QWidget {
public:
    ScreenshotSketch(const QString &caption, QWidget *parent) : QWidget(parent), m_caption(caption) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QRect r = rect().adjusted(0, 0, -1, -1);
        p.fillRect(r, QColor(0xf4, 0xf6, 0xfa));
        p.setPen(QColor(0x9a, 0xa8, 0xc0));
        p.drawRect(r);
        p.fillRect(QRect(1, 1, r.width() - 1, 18), QColor(0xdd, 0xe4, 0xf0));
        p.setPen(QColor(0xc0, 0x30, 0x30));
        // An inner red frame is inset a fifth of the width on each side, a third of the height at
        // the top and a quarter at the bottom.
        p.drawRect(r.adjusted(r.width() / 5, r.height() / 3, -r.width() / 5, -r.height() / 4));
        p.setPen(QColor(0x40, 0x48, 0x58));
        p.drawText(r.adjusted(8, 20, -8, -4), Qt::AlignCenter | Qt::TextWordWrap, m_caption);
    }

private:
    QString m_caption;
};

// The face of a guide's picture button: an orange tile with its text in white, the font made
// small enough for the text to fit.
QPixmap buttonFace(const QString &face, int width, int height)
{
    QPixmap pm(width, height);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, height);
    fill.setColorAt(0, QColor(0xf8, 0x8a, 0x3c));
    fill.setColorAt(1, QColor(0xd8, 0x58, 0x10));
    p.setBrush(fill);
    p.setPen(QColor(0xb0, 0x40, 0x08));
    p.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), 5, 5);
    QFont font = p.font();
    font.setBold(true);
    // Starts at half the height, so a 40-pixel button begins at 20 px. It shrinks one pixel at a
    // time until the text fits within 6 pixels of each side, stopping at 8 px even if the text
    // still overflows.
    font.setPixelSize(std::max(8, height / 2));
    while (font.pixelSize() > 8 && QFontMetrics(font).horizontalAdvance(face) > width - 12)
        font.setPixelSize(font.pixelSize() - 1);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, width, height), Qt::AlignCenter, face);
    return pm;
}

} // namespace

QLabel *Writer::text(const QString &text, const QColor &colour, int points, bool bold)
{
    auto *l = new QLabel(text, m_page);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setPointSize(points);
    f.setBold(bold);
    l->setFont(f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::WindowText, colour);
    l->setPalette(pal);
    // The fixed width makes adjustSize wrap the text and set only the height, and that height
    // decides how far y moves.
    l->setFixedWidth(m_width);
    l->adjustSize();
    l->move(m_left, m_y);
    m_y += l->height() + 6;
    return l;
}

QLabel *Writer::runs(const std::initializer_list<std::pair<QString, QColor>> &parts)
{
    QString html;
    // Each run's text is HTML-escaped inside a span of its colour, so characters such as < stay
    // literal.
    for (const auto &[t, c] : parts)
        html += QStringLiteral("<span style=\"color:%1\">%2</span>").arg(c.name(), t.toHtmlEscaped());
    QLabel *l = text(QString());
    // Takes back the empty label's advance, so y moves only by the height of the finished
    // rich-text label.
    m_y -= l->height() + 6;
    l->setTextFormat(Qt::RichText);
    l->setText(html);
    l->adjustSize();
    m_y += l->height() + 6;
    return l;
}

QWidget *Writer::picture(const QString &caption, int height)
{
    auto *w = new ScreenshotSketch(caption, m_page);
    // Indented 20 pixels, 40 narrower than the column and capped at 760: an 827-pixel column gives
    // min(787, 760) = 760.
    w->setGeometry(m_left + 20, m_y, std::min(m_width - 40, 760), height);
    m_y += height + 10;
    return w;
}

PictureButton *Writer::newButton(const QString &face, int width, int height)
{
    auto *b = new PictureButton(m_page);
    b->resize(width, height);
    b->setPicture(buttonFace(face, width, height));
    b->setToolTip(face);
    return b;
}

PictureButton *Writer::button(const QString &face, int width, int height, int indent)
{
    PictureButton *b = newButton(face, width, height);
    b->move(m_left + indent, m_y);
    m_y += height + 8;
    return b;
}

std::vector<PictureButton *> Writer::buttonRow(const QStringList &faces, int width, int height)
{
    std::vector<PictureButton *> out;
    int x = m_left;
    for (const QString &face : faces) {
        PictureButton *b = newButton(face, width, height);
        b->move(x, m_y);
        out.push_back(b);
        // Buttons step right by their width plus 20 with no wrapping: three 200-pixel buttons span
        // 640 pixels.
        x += width + 20;
    }
    m_y += height + 8;
    return out;
}

// Lays text and widgets inline, cutting text into one-line labels of as many characters as fit. A
// second pass then gives each line its y and centres its items vertically.
void Writer::flow(const std::vector<std::variant<QString, QWidget *>> &parts, const QColor &colour)
{
    constexpr int kGap = 4;
    const int right = m_left + m_width;
    std::vector<std::vector<QWidget *>> lines(1);
    int x = m_left;
    const auto place = [&](QWidget *w) {
        // Wraps only when the line already holds something, so an item wider than the column still
        // gets a line to itself.
        if (x > m_left && x + w->width() > right) {
            lines.emplace_back();
            x = m_left;
        }
        w->move(x, 0);
        lines.back().push_back(w);
        x += w->width() + kGap;
    };
    for (const auto &part : parts) {
        if (const auto *w = std::get_if<QWidget *>(&part)) {
            place(*w);
            continue;
        }
        QString rest = std::get<QString>(part);
        while (!rest.isEmpty()) {
            QLabel *piece = text(QString(), colour);
            m_y -= piece->height() + 6;
            const QFontMetrics fm(piece->font());
            // As many characters as the rest of the line holds; at least one on a fresh line.
            qsizetype n = rest.size();
            while (n > 1 && fm.horizontalAdvance(rest.left(n)) > right - x)
                --n;
            // If even one character will not fit after other items, the label is dropped and the
            // text is retried on a new line. On a fresh line the character is placed anyway.
            if (fm.horizontalAdvance(rest.left(n)) > right - x && x > m_left) {
                lines.emplace_back();
                x = m_left;
                delete piece;
                continue;
            }
            piece->setWordWrap(false);
            // Lifts the fixed width that text() set, so adjustSize can shrink the label to its
            // fragment.
            piece->setMinimumWidth(0);
            piece->setMaximumWidth(QWIDGETSIZE_MAX);
            piece->setText(rest.left(n));
            piece->adjustSize();
            place(piece);
            rest = rest.mid(n);
        }
    }
    for (const std::vector<QWidget *> &line : lines) {
        int height = 0;
        for (const QWidget *w : line)
            height = std::max(height, w->height());
        for (QWidget *w : line)
            w->move(w->x(), m_y + (height - w->height()) / 2);
        m_y += height + kGap;
    }
    m_y += 6;
}

QLabel *Writer::framedNote(const QStringList &lines, const QColor &colour)
{
    QLabel *l = text(lines.join(QLatin1Char('\n')), colour);
    m_y -= l->height() + 6;
    l->setFrameShape(QFrame::Box);
    l->setMargin(6);
    l->setFixedWidth(std::min(m_width - 40, 760)); // as wide as the pictures
    l->adjustSize();
    l->move(m_left + 20, m_y);
    m_y += l->height() + 10;
    return l;
}

void Writer::rule()
{
    auto *line = new QFrame(m_page);
    line->setFrameShape(QFrame::HLine);
    line->setGeometry(m_left, m_y, m_width, 2);
    // y moves by 10, leaving space below the 2-pixel line.
    m_y += 10;
}

QScrollBar *newScrollBar(QWidget *viewport, int smallChange, int largeChange)
{
    auto *bar = new QScrollBar(Qt::Vertical, viewport);
    bar->setSingleStep(smallChange);
    bar->setPageStep(largeChange);
    return bar;
}

PictureButton *newToTopButton(QWidget *viewport)
{
    auto *b = new PictureButton(viewport);
    b->resize(40, 40);
    b->setPicture(platform::gui::artwork::toTopPicture(40));
    // Starts hidden; its owner shows it once the page has scrolled far enough.
    b->hide();
    return b;
}

} // namespace shell::guide
