#pragma once
// The site music dialog: the background music of the hosted site and the lyrics scrolling with
// it in region 4, previewed in a browser control and published with the whole site. The opener
// fills gstrPicPara items 0 to 13 and the site tables, and shows it modally.
#include "platform/gui/browser.h"
#include "platform/gui/form.h"
#include "website/sitemusic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

class frm背景音乐设置 : public platform::Form<frm背景音乐设置> {
public:
    frm背景音乐设置();
    void Form_Load() override;

    // Handlers.
    void txtMusicURL_Change();
    void cmdClear_Click();
    void cmdPastMusic_Click();
    void cmdPastLyrics_Click();
    void chkNull_Click();
    void optShowPlayer_Click();
    void optHidePlayer_Click();
    void cobTM_Click();
    void cobWH_Click();
    void chkHidePlayer_Click();
    void chkShowLyrics_Click();
    void cobRow_Click();
    void cobFontType_Click();
    void cobTX1_Click();
    void cmdSetFontColor_Click();
    void cmdSetFontBackColor_Click();
    void chkFontBackColor_Click();
    void txtLyrics_Change();
    void cmdView_Click();
    void cmdOK_Click();
    void cmdCloseSound_Click();
    void cmdClosOpeMsg_Click();
    void labHowToGetMusicURL_Click();

    // What the item derivation reads from the controls.
    website::MusicControls controlValues() const;
    // The lyrics box's text with its lines joined by CR LF.
    QString lyricsText() const;
    bool isLoaded() const { return m_loaded; }

    QLineEdit *txtMusicURL;
    QPushButton *cmdPastMusic, *cmdClear;
    QCheckBox *chkNull;
    std::vector<QRadioButton *> optMusic;
    QComboBox *cobMusicTimes;
    QFrame *fraPlayer;
    QRadioButton *optShowPlayer, *optHidePlayer;
    QCheckBox *chkHidePlayer;
    QLabel *labShow, *labHide, *labNowSetShow, *labNowSetHide;
    QComboBox *cobTM, *cobWH;
    QPlainTextEdit *txtLyrics;
    QPushButton *cmdPastLyrics;
    QLabel *labCodeNum;
    QCheckBox *chkShowLyrics, *chkAddGC;
    QPushButton *cmdSetFontColor;
    QLabel *labFontColor;
    QPushButton *cmdSetFontBackColor;
    QLabel *labFontBackColor;
    QCheckBox *chkFontBackColor;
    QComboBox *cobFontType, *cobTX1, *cobRow;
    QCheckBox *chkTest;
    QPushButton *cmdView, *cmdOK, *cmdCloseSound;
    QLabel *labHowToGetMusicURL;
    QFrame *picView;
    platform::WebBrowser *webView;
    QFrame *picOpeMsg;
    QLabel *labOpeMsg;
    QCheckBox *chkIKnowOpe;
    QPushButton *cmdClosOpeMsg;
    QLabel *imgCloseOpe;
    QFrame *picNetToService;
    QLabel *labSetPic4; // remembers the lyric background while "无" is ticked (hidden)
    QLabel *labMsgSN;   // the settings id of the one-time tip (hidden)

private:
    void markChanged();
    void preview();
    void paintSwatch(QLabel *swatch, QString &colourItem);
    // Asks for a colour; false when the user cancels.
    bool chooseColour(int item, QLabel *swatch);
    bool m_loaded = false;
};
