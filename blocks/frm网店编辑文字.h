#pragma once
// The text dialog of the text-link module: a text of one or more lines and an optional link
// address. The record keeps the text as HTML ("&nbsp;" for spaces, "<br />" for line breaks);
// the dialog edits it as plain text. Hand-off: gstrDlgPara(1) the stored text without CR LF
// and (2) the address on entry; when applied (0) "1", (1) the new stored text, (2) the address.
#include "blocks/controls.h"
#include "platform/gui/form.h"

#include <QLabel>
#include <QPushButton>

class frm网店编辑文字 : public platform::Form<frm网店编辑文字> {
public:
    frm网店编辑文字();
    void Form_Load() override;
    void Form_QueryUnload(int &cancel, int unloadMode) override;
    void cmdOK_Click();
    void cmdQuit_Click();
    void cmdClearTxt_Click();
    void cmdClearURL_Click();
    void txtURL_GotFocus();
    void txtTxt_GotFocus();

    // Stored form to plain text: "<br />" to CR LF, then "&nbsp;" to a space.
    static QString toPlainText(const QString &stored);
    // Plain text to stored form: a space to "&nbsp;", then CR LF to "<br />".
    static QString toStoredText(const QString &plain);
    // The address as it is stored: spaces trimmed, "http://" in front of one without a scheme.
    static QString normalisedAddress(const QString &typed);

    QLabel *labInfo;
    blocks::TextArea *txtTxt;
    QPushButton *cmdClearTxt;
    QLabel *Label2;
    blocks::TextArea *txtURL;
    QPushButton *cmdClearURL;
    QPushButton *cmdOK;
    QPushButton *cmdQuit;
    QLabel *labTxt; // hidden: the text as the dialog opened (or last applied) it
    QLabel *labURL; // hidden: the address likewise

private:
    // Normalises the address and hands text and address back; false (the dialog stays, the
    // focus in the box at fault) when a typed text is refused.
    bool apply();
};
