#pragma once
// The link dialog of the category-picture maker: shows the address of the uploaded category
// picture, which the maker writes into txtLink before showing it, and copies it.
//
// The class name is not readable by moc: no Q_OBJECT, signals go to lambdas.
#include "platform/gui/form.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frm宝贝分类链接 : public platform::Form<frm宝贝分类链接> {
public:
    frm宝贝分类链接();

    void cmdCopyLink_Click();
    void cmdClose_Click();

    QLabel *Label1;
    QLineEdit *txtLink;
    QLabel *labNote;
    QPushButton *cmdCopyLink;
    QPushButton *cmdClose;
};
