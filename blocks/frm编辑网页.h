#pragma once
// The HTML editor of an item-detail template's description and buy notes: the workspace's page
// file in the browser control in editing mode, a formatting toolbar, font and size lists, a line
// break, a local picture inserted by its picture-space address and a ready-made sub-template.
// Hand-off in gstrPagePara: (0) page kind ("1" description, "2" buy notes), (1) the page file,
// (2) the module's HTML; OK replaces (2) with the edited body markup and sets gintDlgState to 1
// when it differs; markup into which the edit brought a record terminator, the list separator or
// a section marker is refused with the shared message and the editor stays open (those the
// module's HTML held go back when they stand as they were, in their order). Closing any other
// way hands nothing back, and so does OK when the page file did not load (a message says so when
// the load fails); OK while the page is still loading does nothing.
#include "platform/gui/browser.h"
#include "platform/gui/form.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QSize>
#include <QToolBar>
#include <QToolButton>

#include <optional>

namespace blocks {

// The markup between the first body start tag (with or without attributes) and the last
// "</body>" of a serialised document; nothing without them.
std::optional<QString> BodyMarkup(const QString &html);
// The size a picture is fitted to before it goes into the page: at most 500 wide (the height
// rounded half to even), then at most 600 high (the width cut down).
QSize EditorPictureTarget(QSize measured);
// True when a picture needs the size prompt: wider than 500 or higher than 600.
bool EditorPictureNeedsFit(QSize measured);

// A toolbar button of the editor: its key, tooltip and group (a gap stands between groups).
struct EditorTool {
    const char16_t *key;
    const char16_t *tip;
    int group;
};
// The toolbar's buttons in their order.
const std::vector<EditorTool> &EditorTools();

} // namespace blocks

class frm编辑网页 : public platform::Form<frm编辑网页> {
public:
    frm编辑网页();
    void Form_Load() override;
    void Form_Unload(int &cancel) override;

    void tooWebTools_ButtonClick(const QString &key);
    void cmbFont_Click();
    void cmbFontSize_Click();
    void picNewRow_Click();
    void picInputPicture_Click();
    void cmdTemplate_Click();
    void cmdOK_Click();
    void cmdQuit_Click();

    bool busyShown() const { return !picNetToService->isHidden(); }
    // The fitted picture's file in the user's temporary folder (inputpicview.jpg).
    static QString cropFile();
    // The address asked for a link: a small prompt of its own (the engine shows none).
    static std::optional<QString> askLinkAddress(QWidget *parent);

    platform::WebBrowser *webPage;
    QFrame *fraWebTools;
    QToolBar *tooWebTools;
    QComboBox *cmbFont;
    QComboBox *cmbFontSize;
    QToolButton *picNewRow;
    QToolButton *picInputPicture;
    QPushButton *cmdTemplate;
    QPushButton *cmdOK;
    QPushButton *cmdQuit;
    QWidget *picNetToService;
    QLabel *labStatus;

private:
    void command(const QString &name, const QVariant &value = QVariant(), bool showUI = false);
    void colourCommand(const QString &name);
    void lineBreak();
    void documentComplete();

    bool m_pageLoaded = false; // the page file has loaded whole, as the last load asked
};
