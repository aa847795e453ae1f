#pragma once
// The main window: open from the login until the program ends. It shows the maker's header page
// at the top and information page at the bottom, and between them the launch panels; it owns
// the hidden website panel, the busy panel and the invisible named fields that other windows
// use (bound to their holders in core/mainform.h when the window is created), and a one-shot
// timer that runs the start-up checks once the window is on screen.
#include "platform/gui/browser.h"
#include "platform/gui/form.h"
#include "platform/gui/controls.h"
#include "shell/picturebutton.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <vector>

class frmMain : public platform::Form<frmMain> {
public:
    frmMain();
    ~frmMain() override;

    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;
    void Form_Unload(int &cancel) override;
    void Timer1_Timer();

    // The launchers (a click reaches them only while their panel is enabled; a pressed button
    // has its border until the mouse button is released). Every window they open is modal.
    // Decoration: 0 and 4 the workspace for the two page kinds, 1 and 5 later versions,
    // 8 the category maker, 9 the picture editor, 10 the picture space.
    void imgWP_Click(int index);
    // System: 0 password change, 2 suggestion page, 3 backup and 4 restore instructions,
    // 5 change of the data-storage folder.
    void imgSys_Click(int index);
    void imgDL_Click();
    // Website panel (nothing shows it): the domain check of txtDomainName.
    void cmdTestDomainName_Click();
    // The registration buttons: the registration window with the name typed, labReg "1" meanwhile.
    void cmdRegDomain_Click(int index);
    // The site preview over a blank preview page.
    void imgPCSite_Click();
    void imgShopOrgSite_Click();
    void imgOrgSite_Click() { imgShopOrgSite_Click(); }

    // The caption: the product name and version, then the welcome of the user.
    static QString captionText();
    // The maker's header and information pages for the logged-in user.
    static QString headerPageAddress();
    static QString infoPageAddress();

    // Header strip.
    platform::gui::PictureBox *picTop;
    platform::WebBrowser *webTop;
    // Panels: 0 decoration, 1 website (hidden), 2 system, 3 agent.
    std::vector<platform::gui::PictureBox *> picTab;
    platform::gui::ImageBox *Image3;
    std::vector<shell::PictureButton *> imgWP;  // elements 0, 1, 4, 5, 8, 9, 10
    std::vector<shell::PictureButton *> imgSys; // elements 0, 2, 3, 4, 5
    std::vector<QLabel *> labDL;
    shell::PictureButton *imgDL;
    // Information strip.
    platform::gui::PictureBox *picInfo;
    platform::WebBrowser *webInfo;
    // Busy panel.
    platform::gui::PictureBox *picNetToService;
    platform::gui::ImageBox *Image8;
    QLabel *Label8;
    // Named fields: the invisible labels of the system panel and the picture holder.
    QLabel *labDownDirFlag;
    QLabel *labTBShopURL;
    QLabel *labLoadShopMB;
    QLabel *labRotation;
    QLabel *labUploadJM;
    QLabel *labUploadWatermarkBorder;
    QLabel *labZipPicPath;
    platform::gui::ImageBox *imgBack;
    // Website panel.
    std::vector<QLabel *> Label19;
    QLabel *labDomainName;
    QLineEdit *txtDomainName;
    shell::PictureButton *cmdTestDomainName;
    std::vector<shell::PictureButton *> cmdRegDomain;
    QLabel *labMDomainName;
    QLabel *labPCDomainName1;
    QLabel *labPCDomainName2;
    shell::PictureButton *imgPCSite;
    shell::PictureButton *imgOrgSite;
    shell::PictureButton *imgShopOrgSite;
    platform::gui::ImageBox *imgMSite;
    std::vector<QLabel *> Label1; // elements 0 and 2
    QLabel *labReg;

    QTimer *Timer1;

private:
    void bindNamedFields();
    void ChangeDataFolder();
    // The folder dialog; "" when cancelled or no folder was chosen.
    QString BrowseForDataFolder();
    // The category-picture maker, modally.
    void OpenCategoryMaker();
};
