#pragma once
// The background-music dialog: whether the shop page plays music, the music file's web address
// and how often it plays. Its record (field 0: play flag, address, repetition) comes and goes
// through gstrDlgPara like every module record; OK always applies, every other way of closing
// discards the edits without a question.
#include "blocks/controls.h"
#include "blocks/modulerecord.h"
#include "platform/gui/form.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <vector>

class frm网店背景音乐设置 : public platform::Form<frm网店背景音乐设置> {
public:
    frm网店背景音乐设置();
    void Form_Load() override;
    void optMusic_Click(int index);
    void cobMusicTimes_Click();
    void txtMusicURL_Change();
    void txtMusicURL_GotFocus();
    void cmdPastMusic_Click();
    void cmdClear_Click();
    void labHowToGetMusicURL_Click();
    void cmdOK_Click();
    void cmdQuit_Click();

    // The help page on finding a music address.
    static QString musicHelpUrl();
    // The entry texts of the repetition list, index = repetition.
    static QStringList musicTimesEntries();

    std::vector<QRadioButton *> optMusic; // 0 "不播放", 1 "播放"
    QComboBox *cobMusicTimes;
    QLabel *Label6;
    blocks::TextArea *txtMusicURL;
    QLabel *Label7;
    QPushButton *cmdPastMusic;
    QPushButton *cmdClear;
    QLabel *labHowToGetMusicURL;
    QPushButton *cmdOK;
    QPushButton *cmdQuit;

private:
    blocks::ModuleRecord m_record;
    blocks::ItemList m_items;
};
