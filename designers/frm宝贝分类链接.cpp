/*
 * Builds a fixed-layout dialog that shows the link to an uploaded category picture in a read-only
 * box, with usage notes and copy and close commands. The constructor creates and places every
 * control and sends each button's click to its handler through a lambda. The copy handler reads
 * whatever the link box holds at click time, so the box must be filled before the user copies;
 * close unloads the form.
 */
#include "designers/frm宝贝分类链接.h"

#include "designers/categorypage.h"
#include "platform/services.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frm宝贝分类链接::frm宝贝分类链接()
{
    setWindowTitle(QStringLiteral("宝贝分类图片链接"));
    resize(520, 250);
    Label1 = new QLabel(QStringLiteral("宝贝分类图片成功上传到您的网络图片空间中！其网络链接为："), this);
    Label1->setGeometry(15, 12, 490, 20);
    txtLink = new QLineEdit(this);
    txtLink->setGeometry(15, 36, 490, 24);
    txtLink->setReadOnly(true);
    auto *note = new QGroupBox(QStringLiteral("宝贝分类图片使用说明"), this);
    note->setGeometry(15, 70, 490, 120);
    labNote = new QLabel(QStringLiteral("1、复制上面的链接，在网店平台的宝贝分类管理中，单击分类旁边的“添加图片”，"
                                        "粘贴链接即可。\n"
                                        "2、图片保存在您网络图片空间的“网店装修素材”文件夹中，以后可在该处复制或删除。"),
                         note);
    labNote->setGeometry(10, 22, 470, 90);
    labNote->setWordWrap(true);
    labNote->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    cmdCopyLink = new QPushButton(QStringLiteral("&C.复制链接"), this);
    cmdCopyLink->setGeometry(250, 202, 120, 34);
    cmdClose = new QPushButton(QStringLiteral("&E.关 闭"), this);
    cmdClose->setGeometry(385, 202, 120, 34);
    connect(cmdCopyLink, &QPushButton::clicked, this, [this] { cmdCopyLink_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, [this] { cmdClose_Click(); });
}

void frm宝贝分类链接::cmdCopyLink_Click()
{
    // The clipboard is cleared before the link is set, and the confirmation text comes from the
    // designers module.
    platform::clipboard().clear();
    platform::clipboard().setText(txtLink->text());
    platform::MsgBox(designers::categoryLinkCopiedMessage(), platform::vbInformation, QStringLiteral("提示"));
}

void frm宝贝分类链接::cmdClose_Click() { Unload(); }
