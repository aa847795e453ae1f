#pragma once
// The decoration workspace window: a banner strip, a toolbar, and a scrollable canvas showing
// the built page with an edit button over every module instance. The template logic lives in
// workspace/template, workspace/build and workspace/commands; this class reads its controls,
// calls that logic and shows the result.
#include "platform/gui/form.h"
#include "workspace/generators/pagestate.h"
#include "workspace/template/loader.h"
#include "workspace/template/model.h"
#include "workspace/commands/codeexport.h"
#include "workspace/commands/moduleedit.h"

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QScrollBar;
class QWheelEvent;

namespace platform {
class WebBrowser;
}

class frm网店旺铺装修 : public platform::Form<frm网店旺铺装修>, public workspace::LoaderHost {
public:
    frm网店旺铺装修();
    ~frm网店旺铺装修() override;

    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;
    void Form_Unload(int &cancel) override;

    // Layout handlers.
    void Form_Resize();
    void picPage_Resize();
    // A wheel turn over the page canvas (the page or a button on it) moves the scroll bars.
    void wheelOverPage(const QWheelEvent &wheel);
    // Pixels the bars move per line: an arrow click, a wheel notch per desktop line.
    static constexpr int kScrollLine = 20;
    // On screens that are not at 96 DPI: every button, picture box and label scaled once.
    void ScaleControls();

    // Toolbar commands.
    void cmdQuit_Click();
    void cmdClosOpeMsg_Click();
    void cmdTemplate_Click();
    void cmdOpen_Click();
    bool cmdSave_Click(); // true when the template was saved
    void cmdGetTBData_Click();
    void cmdManageTBData_Click();
    void cmdHowtoupload_Click();
    void cmdOpenTeach_Click();
    void cmdPicManage_Click();
    void cmdSuggest_Click();
    void cmdView_Click();
    void cmdBgsound_Click();

    // Module edit commands (index: the clicked element).
    void cmdSign_Click(int index);
    void cmdShopHome_Click(int index);
    void cmdCredit_Click(int index);
    void cmdFavorites_Click(int index);
    void cmdEditTxt_Click(int index);
    void cmdEditIM_Click(int index);
    void cmdScrollPic_Click(int index);
    void cmdGoods_Click(int index);
    void cmdLBT_Click(int index);
    void cmdEditDPBB_Click();
    void cmdEditXGBB_Click();
    // Item-detail panel commands.
    void cmdEditBBInfo_Click();
    void cmdEditNote_Click();
    void cmdEditPicTxt_Click(int index);
    // Item-picture slot commands and the item import.
    void cmdInputBBPic_Click(int index);
    void cmdUploadBBPic_Click(int index);
    void cmdRemoveBBPic_Click(int index);
    void cmdInputBB_Click();

    // Code export.
    void cmdCopyCode_Click();
    void cmdAreaCode_Click(int index);
    void cmdAllCode_Click();
    void labClose_Click();
    void cmdGetBBMBCode_Click();
    void cmdCopyTopCode_Click();
    void cmdCopyPicXQCode_Click();
    void cmdCopyGMXZCode_Click();
    void cmdGetCustomRightCode_Click(int index);
    void cmdGetCustomLeftCode_Click(int index);
    void cmdGetCustomW950Code_Click(int index);
    void cmdGetWPCustomCode_Click(int index);
    void optWPVer_Click(int index);

    // Rebuilds the edit buttons over the page from the last build's position tables.
    void PlaceEditButtons();

    // LoaderHost.
    void buildPage(const QString &tpl) override;
    void reportBuildFailure(const platform::VbError &error) override;
    void setEditionPanelVisible(bool visible) override;
    bool editionOption1Selected() const override;
    qsizetype customAreaUpperRow(workspace::CustomArea area) const override;
    void hideCustomCopyButton(workspace::CustomArea area, qsizetype i) override;
    void hideBusyPanel() override;
    void message(const QString &text) override;

    // State (tests read it).
    workspace::WorkspaceModel m;
    workspace::PageState page;
    QString mstrPageFile;
    std::vector<int> mintButCount;
    bool mblnFormLoaded = false;

    // Controls.
    QWidget *picAD, *picTools, *picToolsFrame, *picFrame, *picWeb, *picPage;
    platform::WebBrowser *webAD1, *webPage;
    QScrollBar *hscWeb, *vscWeb;
    QPushButton *cmdGetBBMBCode;
    QWidget *picOpeMsg;
    QLabel *labOpeMsg, *imgCloseOpe;
    QCheckBox *chkIKnowOpe;
    QPushButton *cmdClosOpeMsg;
    QWidget *picLoading;
    QProgressBar *proLoading;
    QLabel *labState;
    QWidget *picNetToService;
    QLabel *labInfo;
    QWidget *picSelectCopyCode;
    QLabel *labAbout, *labClose, *imgMB[4];
    QWidget *shaBox;
    QPushButton *cmdAreaCode[3], *cmdAllCode;
    QWidget *picWPVer;
    QRadioButton *optWPVer[2];
    QPushButton *cmdGetTBData, *cmdManageTBData, *cmdOpenTeach, *cmdPicManage, *cmdSuggest, *cmdQuit;
    QPushButton *cmdTemplate, *cmdOpen, *cmdSave, *cmdBgsound, *cmdView, *cmdCopyCode, *cmdHowtoupload, *cmdInputBB;

    // Edit-button arrays on picPage: element i edits instance i.
    std::vector<QPushButton *> cmdSign, cmdShopHome, cmdCredit, cmdFavorites, cmdEditTxt, cmdLBT, cmdScrollPic,
        cmdEditIM, cmdGoods, cmdGetCustomRightCode, cmdGetCustomLeftCode, cmdGetCustomW950Code, cmdGetWPCustomCode,
        cmdAreaSet, cmdWeibo, cmdLogo, cmdAnimation;
    // Item-detail panels on picPage.
    QWidget *picGoodsPic, *picGoodsInfo, *picNote, *picDPBB, *picXGBB;
    QWidget *picSetGoodsPic; // the item-picture slots, centred in picGoodsPic
    QLabel *labBBPicInfo;    // the size note above the slots
    static constexpr int kSetGoodsPicWidth = 620, kSetGoodsPicHeight = 350;
    platform::WebBrowser *webGoodsInfo, *webNote;
    QPushButton *cmdEditBBInfo, *cmdEditNote, *cmdEditDPBB, *cmdEditXGBB;
    std::vector<QPushButton *> cmdEditPicTxt; // elements 0 to 7, one under each picture
    std::vector<platform::WebBrowser *> webBBPic; // the picture panes, slots 0 to 7
    std::vector<QPushButton *> cmdInputBBPic, cmdUploadBBPic, cmdRemoveBBPic;
    QLabel *labDPBBText, *labXGBBText;        // the count labels labDPBB and labXGBB

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using ButtonArray = std::vector<QPushButton *>;
    QPushButton *toolButton(const QString &face, int left, int top, int width, const QString &tip,
                            void (frm网店旺铺装修::*handler)());
    ButtonArray makeArray(const QString &face, int width, int height, const QString &tip,
                          std::function<void(int)> click);
    QPushButton *addElement(ButtonArray &array);
    void connectElement(const ButtonArray &array, int index);
    void resetArray(ButtonArray &array, int countIndex);
    void showBusy(int percent);
    // Runs a command: any failure is shown, the page shown again, the busy panel hidden.
    void guarded(const std::function<void()> &command);
    // The common edit protocol for a section or instance command.
    void editRecord(workspace::EditCommand command, int instance);
    void rebuild();
    // The description and buy-notes commands: field 1 of the section edited as a page.
    void editInfoPage(const QString &section, const QString &kind, const QString &file, const QString &titleLine,
                      platform::WebBrowser *panel);
    // Shows the item-detail panels' contents after a build.
    void fillPanels();
    // Asks about unsaved changes before another template is read; false to stop.
    bool mayReplaceTemplate();
    // Hands a template text to the loader; a text that does not read whole shows
    // damagedMessage and changes nothing.
    enum class LoadOutcome { Loaded, Refused, Damaged };
    LoadOutcome loadTemplateText(const QString &text, const QString &damagedMessage);
    // The named fields bound to the model's labels.
    void bindFields();
    // Code export steps.
    bool askPlatform();                    // true when the platform dialog was confirmed
    bool viewBuild();                      // a view-mode build; false (reported) when it failed
    // Puts the code on the clipboard, or tells that the area is not in the page (false).
    bool copyOrReport(const std::optional<QString> &code);
    // The variant the platform answer chose; a marketplace answer is used up by this copy.
    const QString &chosenVariant(bool *market = nullptr);
    void showCodeHelp();
    void copyItemArea(workspace::ItemArea area);
    void copyCustomArea(workspace::CustomKind kind, int index);
    // Item pictures: the slot's pane shows address at a fitted size (none: no size).
    void refreshPane(int slot, const QString &address, const QString &width, const QString &height);
    void buildChooser();
    std::vector<std::function<void(int)>> m_clicks;
};
