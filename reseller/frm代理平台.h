#pragma once
// The agent's workplace, modeless beside the main window: the account header, the requirements
// for submitting a template, the agent's template list with its actions and edit panel, and the
// deduction and top-up records.
#include "core/strarray.h"
#include "platform/gui/form.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QTabWidget;
class QTableWidget;
class QGroupBox;
namespace platform::gui {
class PictureBox;
} // namespace platform::gui

namespace blocks {
class TextArea;
class TextLine;
} // namespace blocks
namespace shell {
}
namespace reseller {
struct RecordKind;
}

class frm代理平台 : public platform::Form<frm代理平台> {
public:
    frm代理平台();

    void Form_Load() override;
    void cmdQuit_Click();
    void cmdEditPsw_Click();
    void cmdUpload_Click();
    void cmdCopyOrvaneMail1_Click();
    void cmdCopyOrvaneMail2_Click();
    void cmdCZInfo_Click();
    void cmdKFInfo_Click();
    void cmdCloseMBEdit_Click();
    void sstDLPT_Click();
    void cobMBType2_Click();
    // Acts by the column of the clicked cell in the current row.
    void grdMBManage_Click(int col);
    void grdMBManage_MouseMove(int x, int y);
    void cmdEditMBOK_Click();
    void vscSM_Change();
    // The focus-loss check of a date box.
    void dateBox_LostFocus(QLineEdit *box);

    // Header.
    QLabel *labUserName;
    QLabel *labAgentSN;
    QLabel *labMoney;
    QLabel *labDiscount;
    QPushButton *cmdEditPsw;
    QPushButton *cmdQuit;
    QPushButton *cmdUpload;
    platform::gui::PictureBox *picNetToService;
    QLabel *labStatus;
    QTabWidget *sstDLPT;

    // "上传模板".
    platform::gui::PictureBox *picBox;
    platform::gui::PictureBox *picSM;
    QScrollBar *vscSM;
    QLineEdit *txtOrvaneMail1;
    QLineEdit *txtOrvaneMail2;
    QPushButton *cmdCopyOrvaneMail1;
    QPushButton *cmdCopyOrvaneMail2;

    // "管理模板".
    QComboBox *cobMBType2;
    QLabel *labMBLoadOK2;
    QTableWidget *grdMBManage;
    QGroupBox *fraMBEdit;
    QLabel *labMBEditType;
    QLabel *labMBEditSN;
    blocks::TextLine *txtMBEditName;
    blocks::TextLine *txtMBEditPrice;
    blocks::TextArea *txtMBEditTBLink;
    blocks::TextArea *txtMBEditPPLink;
    blocks::TextArea *txtMBEditTxt;
    blocks::TextArea *txtMBEditFit;
    QPushButton *cmdEditMBOK;
    QPushButton *cmdCloseMBEdit;

    // "扣费信息查询" and "充值信息查询".
    QLineEdit *txtKFBegin;
    QLineEdit *txtKFEnd;
    QPushButton *cmdKFInfo;
    QTableWidget *grdKFInfo;
    QLineEdit *txtCZBegin;
    QLineEdit *txtCZEnd;
    QPushButton *cmdCZInfo;
    QTableWidget *grdCZInfo;

    // The page indexes of sstDLPT.
    static constexpr int kUploadPage = 0;
    static constexpr int kManagePage = 1;
    static constexpr int kChargePage = 2;
    static constexpr int kRechargePage = 3;

    // The window's copy of the template list.
    StrArray strMBManageInfo;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildUploadPage();
    QWidget *buildManagePage();
    QWidget *buildRecordPage(const reseller::RecordKind &kind, const QString &note, QLineEdit **begin,
                             QLineEdit **end, QPushButton **query, QTableWidget **grid);
    void busy(bool on);
    void fillDefaultDates(QLineEdit *begin, QLineEdit *end);
    // Fills a record grid with a query's table; a table without rows leaves the grid empty.
    static void showRecords(QTableWidget *grid, const reseller::RecordKind &kind, const StrArray &table);
    void queryRecords(const reseller::RecordKind &kind, QLineEdit *begin, QLineEdit *end, QPushButton *query,
                      QTableWidget *grid);
    void loadTemplates();
    void setTemplateColumns(int count);
    void writeTemplateRow(int gridRow, qsizetype record);
    // Grid rows count the header row: grid row r is table row r - 1.
    QString cell(int gridRow, int col) const;
    void setCell(int gridRow, int col, const QString &text);
    int currentGridRow() const;
    void shelve(int col);
    void deleteTemplate();
    void openEditPanel();
    // A byte-limited box of the edit panel after a change of its text.
    void enforceLimit(const QString &text, int bytes, const QString &message, const std::function<void(const QString &)> &set);
    void txtMBEditPrice_Change();

    QString m_editNumber; // the template the edit panel shows
    bool m_checkingDate = false;
};
