/*
 * Tests the agent platform: first its pure helpers (discount text, record date ranges, template
 * rows and filtering, byte-limit cutting, price checks), then the window against the test service.
 * Window tests cover the header, the record query pages, date checks on focus loss, the template
 * grid with shelving, deletion and the edit panel, and layout. The fixture logs in agent "abc123"
 * with balance 100 and rate 0.29 and sets the user's time to 2011-01-31, from which default date
 * ranges are derived. Grid rows in cell() and click() count from 1 like the grid's own numbering
 * with its header, and are shifted down by one for the table widget.
 */
#include "blocks/controls.h"
#include "platform/gbk.h"
#include "platform/gui/gridformat.h"
#include "reseller/agentcalls.h"
#include "reseller/agentplatform.h"
#include "reseller/frm代理平台.h"
#include "platform/gui/controls.h"
#include "tests/reseller/reseller_fixture.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace reseller;

namespace {
// n Chinese characters.
QString chinese(int n) { return QString(n, QChar(0x4E2D)); }
} // namespace

// A balance text of "0" shows "0" with no percentage, while "0.0" still gets one; the rate is cut
// rather than rounded, so 0.285 shows 28%.
TEST(AgentPlatformLogic, Discount)
{
    struct Case {
        QString balance, rate, shown;
    } cases[] = {
        {QStringLiteral("0"), QStringLiteral("0.29"), QStringLiteral("0")},
        {QStringLiteral("100"), QStringLiteral("0.5"), QStringLiteral("50%")},
        {QStringLiteral("100"), QStringLiteral("0.29"), QStringLiteral("29%")},
        {QStringLiteral("100"), QStringLiteral("0.57"), QStringLiteral("57%")},
        {QStringLiteral("0.0"), QStringLiteral("0.285"), QStringLiteral("28%")},
        {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("100%")},
    };
    for (const Case &k : cases)
        EXPECT_EQ(discountText(k.balance, k.rate), k.shown) << k.rate.toStdString();
}

TEST(AgentPlatformLogic, DatesOfTheRecordPages)
{
    // The range runs from 30 days before the user's date to that date: 2011-01-31 gives 20110101;
    // 2011-3-1 minus 28 February days and 2 more gives 20110130; an unreadable date gives empty
    // values.
    const DateRange r = defaultRecordRange(QStringLiteral("2011-01-31 10:20:30"));
    EXPECT_EQ(r.start, QStringLiteral("20110101"));
    EXPECT_EQ(r.end, QStringLiteral("20110131"));
    EXPECT_EQ(defaultRecordRange(QStringLiteral("2011-3-1 8:00:00")).start, QStringLiteral("20110130"));
    EXPECT_EQ(defaultRecordRange(QStringLiteral("soon")).end, QString());
    // A box date must be exactly eight digits forming a real date: 30 February fails, a leap-year
    // 29 February passes.
    for (const QString &bad : {QStringLiteral("20110230"), QStringLiteral("201101"), QString(), QStringLiteral("2011010a"),
                               QStringLiteral("201101011")})
        EXPECT_FALSE(isBoxDate(bad)) << bad.toStdString();
    EXPECT_TRUE(isBoxDate(QStringLiteral("20120229")));
    // Box dates widen to the first and last second of the day for the query.
    EXPECT_EQ(queryStart(QStringLiteral("20110101")), QStringLiteral("2011-01-01 00:00:00"));
    EXPECT_EQ(queryEnd(QStringLiteral("20110131")), QStringLiteral("2011-01-31 23:59:59"));
}

TEST(AgentPlatformLogic, TemplateRowsAndFilter)
{
    // Row 0 has type 7 and status "0" (off the shelf); row 1 has type 3 and an empty status.
    const StrArray info = testsupport::table(
        {{QStringLiteral("7"), QStringLiteral("t1"), QStringLiteral("11"), QStringLiteral("n"), QStringLiteral("30"),
          QStringLiteral("0"), QStringLiteral("d"), QStringLiteral("f"), QStringLiteral("tb"), QStringLiteral("pp"), QStringLiteral("x")},
         {QStringLiteral("3"), QStringLiteral("t2"), QStringLiteral("12"), QStringLiteral("m"), QStringLiteral("40"), QString(),
          QString(), QString(), QString(), QString(), QString()}});
    // A grid row has 16 columns: a blank, the type name (empty for unknown type 7), shelf time,
    // number, name, price, state, on-shelf and off-shelf actions, edit, delete, then the remaining
    // stored fields.
    EXPECT_EQ(templateRow(info, 0),
              (QStringList{QString(), QString(), QStringLiteral("t1"), QStringLiteral("11"), QStringLiteral("n"), QStringLiteral("30"),
                           QStringLiteral("已下架"), QStringLiteral("上架"), QString(), QStringLiteral("修改"), QStringLiteral("删除"),
                           QStringLiteral("d"), QStringLiteral("f"), QStringLiteral("tb"), QStringLiteral("pp"), QStringLiteral("x")}));
    // An empty status counts as on sale, so the on-shelf action is blank and the off-shelf one is
    // offered.
    const QStringList on = templateRow(info, 1);
    EXPECT_EQ(on[1], QStringLiteral("宝贝详情页模板(电脑端)"));
    EXPECT_EQ(on[6], QStringLiteral("在售中"));
    EXPECT_EQ(on[7], QString());
    EXPECT_EQ(on[8], QStringLiteral("下架"));
    // Filter "0" keeps every row, a type code keeps matching rows only, and a type with no rows
    // gives an empty list.
    EXPECT_EQ(filteredTemplates(info, QStringLiteral("0")), (std::vector<qsizetype>{0, 1}));
    EXPECT_EQ(filteredTemplates(info, QStringLiteral("3")), (std::vector<qsizetype>{1}));
    EXPECT_TRUE(filteredTemplates(info, QStringLiteral("1")).empty());
    // The grid keeps at least 25 rows including its header; 30 templates need 31.
    EXPECT_EQ(templateGridRows(3), 25);
    EXPECT_EQ(templateGridRows(30), 31);
    EXPECT_EQ(templateFilterItems().value(0), QStringLiteral("所有模板"));
}

TEST(AgentPlatformLogic, ByteLimitsCutOneCharacterAtATime)
{
    // Chinese characters count two bytes and ASCII one: 11 Chinese characters make 22 bytes and
    // are cut to 10; "abc" plus 9 makes 21 bytes and is cut to "abc" plus 8.
    EXPECT_EQ(cutToLimit(chinese(11), 20), chinese(10));
    EXPECT_EQ(cutToLimit(QStringLiteral("abc") + chinese(9), 20), QStringLiteral("abc") + chinese(8));
    // After trimming, 20 bytes fit the limit, so no cut is returned; a leading blank plus 21
    // letters is trimmed first, then cut to 20.
    EXPECT_FALSE(cutToLimit(QStringLiteral("  ") + chinese(10) + QStringLiteral("  "), 20).has_value());
    const std::optional<QString> cut = cutToLimit(QStringLiteral(" ") + QString(21, QLatin1Char('a')), 20);
    EXPECT_EQ(cut, QString(20, QLatin1Char('a')));
    // A price must be non-empty and numeric once trimmed.
    EXPECT_FALSE(isPrice(QString()));
    EXPECT_FALSE(isPrice(QStringLiteral("abc")));
    EXPECT_TRUE(isPrice(QStringLiteral(" 25.5 ")));
}

// ---- the window against the stand-in ----

class PlatformWindowTest : public ResellerTest {
protected:
    void SetUp() override
    {
        ResellerTest::SetUp();
        addAgent();
        // The user's time sets the default date ranges of the record pages.
        gstrUserInfo(0, 3) = QStringLiteral("2011-01-31 10:20:30");
        loginAs(QStringLiteral("abc123"), QStringLiteral("pw-1"), QStringLiteral("100"));
    }
    void TearDown() override
    {
        frm代理平台::unload();
        platform::flushUnloadedForms();
        ResellerTest::TearDown();
    }
    void loginAs(const QString &number, const QString &password, const QString &balance)
    {
        // Agent row: user, blank, number, password hash, balance, rate.
        gstrAgentInfo = testsupport::table({{QStringLiteral("tester"), QString(), number, agentPasswordMd5(password), balance,
                                             QStringLiteral("0.29")}});
    }
    // Templates numbered from 101: type by turn, every third off the shelf.
    void addTemplates(int n)
    {
        // Type cycles 1 to 4, numbers start at 101, and every index divisible by 3 is off the
        // shelf (101, 104, 107...).
        for (int i = 0; i < n; ++i)
            agents->addTemplate(QStringLiteral("abc123"),
                                {QString::number(i % 4 + 1), QStringLiteral("2011-01-0") + QString::number(i % 9 + 1),
                                 QString::number(101 + i), QStringLiteral("模板") + QString::number(i), QStringLiteral("30"),
                                 i % 3 == 0 ? QStringLiteral("0") : QStringLiteral("1"), QStringLiteral("描述"),
                                 QStringLiteral("店铺"), QStringLiteral("http://tb/") + QString::number(i), QString(), QString()});
    }
    frm代理平台 &open()
    {
        frm代理平台 &w = frm代理平台::instance();
        w.Show();
        return w;
    }
    QString cell(const frm代理平台 &w, int gridRow, int col) const
    {
        // GridText counts data rows from 0, so grid row 1 is data row 0.
        return platform::GridText(w.grdMBManage, gridRow - 1, col);
    }
    // The header row is counted with the data rows.
    int gridRows(const QTableWidget *g) const { return g->rowCount() + 1; }
    void click(frm代理平台 &w, int gridRow, int col)
    {
        w.grdMBManage->setCurrentCell(gridRow - 1, col);
        // The handler reads the current cell's row, so the cell is set first and the column is
        // passed in.
        w.grdMBManage_Click(col);
    }
};

TEST_F(PlatformWindowTest, HeaderAndFirstPage)
{
    frm代理平台 &w = open();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("代理系统"));
    EXPECT_EQ(w.labUserName->text(), QStringLiteral("tester"));
    EXPECT_EQ(w.labAgentSN->text(), QStringLiteral("abc123"));
    EXPECT_EQ(w.labMoney->text(), QStringLiteral("100元"));
    EXPECT_EQ(w.labDiscount->text(), QStringLiteral("29%"));
    // The window opens on the upload page, one of four tabs.
    EXPECT_EQ(w.sstDLPT->currentIndex(), frm代理平台::kUploadPage);
    EXPECT_EQ(w.sstDLPT->count(), 4);
    EXPECT_EQ(w.sstDLPT->tabText(3), QStringLiteral("充值信息查询"));
    // The instructions scroll over 10800 minus 7560 units, at 15 units per pixel: a value of 1500
    // moves the panel up 100 pixels.
    EXPECT_EQ(w.vscSM->maximum(), 10800 - 7560);
    w.vscSM->setValue(1500);
    EXPECT_EQ(w.picSM->y(), -100);
    EXPECT_EQ(w.picNetToService->geometry().center().x(), w.rect().center().x());
    testsupport::saveShot(&w, QStringLiteral("frm代理平台-上传模板"));

    // The copy button puts the mail address on the clipboard; the password button is not available
    // yet, and each shows one message.
    w.cmdCopyOrvaneMail2_Click();
    EXPECT_EQ(env().clipboard.text(), w.txtOrvaneMail1->text());
    EXPECT_FALSE(env().clipboard.text().isEmpty());
    w.cmdEditPsw_Click();
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("复制成功！"), QStringLiteral("此功能将在后续版本中提供，敬请期待……")}));
    // Opening the window does not load the templates; only the manage page does.
    EXPECT_TRUE(calls(QStringLiteral("GetMBInfo2")).isEmpty());
}

TEST_F(PlatformWindowTest, RecordPages)
{
    // One charge lies in the default range, one before it and must be left out.
    agents->addCharge(QStringLiteral("abc123"), {QStringLiteral("2011-01-05 10:00:00"), QStringLiteral("模板销售"),
                                                 QStringLiteral("buyer"), QStringLiteral("29"), QStringLiteral("71")});
    agents->addCharge(QStringLiteral("abc123"), {QStringLiteral("2010-12-31 23:00:00"), QStringLiteral("old"), QString(),
                                                 QStringLiteral("1"), QStringLiteral("100")});
    frm代理平台 &w = open();
    // The recharge end typed before the page is first shown is kept, and only the begin box gets
    // its default.
    w.txtCZEnd->setText(QStringLiteral("20110110"));
    w.sstDLPT->setCurrentIndex(frm代理平台::kRechargePage);
    EXPECT_EQ(w.txtCZBegin->text(), QStringLiteral("20110101"));
    EXPECT_EQ(w.txtCZEnd->text(), QStringLiteral("20110110"));
    w.sstDLPT->setCurrentIndex(frm代理平台::kChargePage);
    EXPECT_EQ(w.txtKFBegin->text(), QStringLiteral("20110101"));
    EXPECT_EQ(w.txtKFEnd->text(), QStringLiteral("20110131"));

    w.cmdKFInfo_Click();
    const QList<standin::Call> c = calls(QStringLiteral("ChargeInfo"));
    ASSERT_EQ(c.size(), 1);
    // ChargeInfo is sent the user, credential, agent number, password hash and the widened range.
    EXPECT_EQ(c[0].values, (QStringList{QStringLiteral("tester"), QString::fromLatin1(kCredential), QStringLiteral("abc123"),
                                        agentPasswordMd5(QStringLiteral("pw-1")), QStringLiteral("2011-01-01 00:00:00"),
                                        QStringLiteral("2011-01-31 23:59:59")}));
    // One record plus the header; the 2010 charge falls outside the range.
    EXPECT_EQ(gridRows(w.grdKFInfo), 2);
    EXPECT_EQ(platform::GridText(w.grdKFInfo, 0, 2), QStringLiteral("模板销售"));
    EXPECT_EQ(w.grdKFInfo->horizontalHeaderItem(1)->text(), QStringLiteral("    扣 费 时 间    "));
    EXPECT_TRUE(w.cmdKFInfo->isEnabled());
    EXPECT_FALSE(w.picNetToService->isVisible());
    testsupport::saveShot(&w, QStringLiteral("frm代理平台-扣费信息查询"));

    // No records in the range, or a reversed range: the last query's rows go, the header stays,
    // nothing is told.
    for (const auto &[begin, end] : {std::pair{QStringLiteral("20090101"), QStringLiteral("20100101")},
                                     std::pair{QStringLiteral("20110131"), QStringLiteral("20110101")}}) {
        // The full range is loaded first so each following empty answer has rows to clear.
        w.txtKFBegin->setText(QStringLiteral("20110101"));
        w.txtKFEnd->setText(QStringLiteral("20110131"));
        w.cmdKFInfo_Click();
        ASSERT_EQ(platform::GridText(w.grdKFInfo, 0, 2), QStringLiteral("模板销售"));
        w.txtKFBegin->setText(begin);
        w.txtKFEnd->setText(end);
        w.cmdKFInfo_Click();
        EXPECT_EQ(gridRows(w.grdKFInfo), 2) << begin.toStdString();
        for (int col = 0; col < w.grdKFInfo->columnCount(); ++col)
            EXPECT_EQ(platform::GridText(w.grdKFInfo, 0, col), QString()) << begin.toStdString() << " column " << col;
        EXPECT_EQ(w.grdKFInfo->horizontalHeaderItem(1)->text(), QStringLiteral("    扣 费 时 间    "));
    }
    EXPECT_TRUE(messages().isEmpty());

    // A refused answer is told and the grid keeps its rows.
    w.txtKFBegin->setText(QStringLiteral("20110101"));
    w.txtKFEnd->setText(QStringLiteral("20110131"));
    w.cmdKFInfo_Click();
    // A refused answer shows the unexpected message and leaves the grid's rows in place.
    standIn.setAnswer(QStringLiteral("shopagent002"), QStringLiteral("ChargeInfo"), QStringLiteral("Error_0004"));
    w.cmdKFInfo_Click();
    EXPECT_EQ(messages(), QStringList{kUnexpected});
    EXPECT_EQ(platform::GridText(w.grdKFInfo, 0, 2), QStringLiteral("模板销售"));

    // A transport failure: told, the panel hidden, the button back.
    env().messageBox.shown.clear();
    standIn.setDescriptionFault(QStringLiteral("shopagent002"), standin::Fault::NotFound);
    // A transport fault on the recharge query is counted, and the page's button and busy panel are
    // restored.
    w.cmdCZInfo_Click();
    EXPECT_EQ(netErrors, 1);
    EXPECT_TRUE(w.cmdCZInfo->isEnabled());
    EXPECT_FALSE(w.picNetToService->isVisible());
    standIn.clearFaults();

    // The demo agent: refused, nothing sent.
    loginAs(kDemoAgent.toUpper(), kDemoPassword, QStringLiteral("0"));
    const qsizetype sent = standIn.calls().size();
    w.cmdCZInfo_Click();
    w.cmdEditPsw_Click();
    EXPECT_EQ(standIn.calls().size(), sent);
    EXPECT_EQ(messages(), (QStringList{kDemoRefusal, kDemoRefusal}));
}

TEST_F(PlatformWindowTest, DateCheckOnFocusLoss)
{
    frm代理平台 &w = open();
    // Visiting the recharge page fills its default dates before the check runs.
    w.sstDLPT->setCurrentIndex(frm代理平台::kRechargePage);
    w.sstDLPT->setCurrentIndex(frm代理平台::kUploadPage);
    int shown = 0;
    // The hook runs while each message is shown, checks that the page came back first, and calls
    // the focus-loss handler again to show it does not repeat.
    env().messageBox.onShow = [&](const platform::fakes::ShownMessage &) {
        ++shown;
        // The page came back before the message.
        EXPECT_EQ(w.sstDLPT->currentIndex(), frm代理平台::kRechargePage);
        // The message box takes the focus from the box: no second check, no second message.
        w.dateBox_LostFocus(w.txtCZBegin);
    };
    // Each of the three bad values gives exactly one message, three in all.
    for (const QString &bad : {QStringLiteral("20110230"), QStringLiteral("201101"), QString()}) {
        w.txtCZBegin->setText(bad);
        w.sstDLPT->setCurrentIndex(frm代理平台::kUploadPage);
        w.dateBox_LostFocus(w.txtCZBegin);
        // The page's return fills an emptied box with the default date, which is then selected.
        EXPECT_EQ(w.txtCZBegin->selectedText(), bad.isEmpty() ? QStringLiteral("20110101") : bad);
    }
    EXPECT_EQ(shown, 3);
    EXPECT_EQ(messages().value(0), kDateFormatMessage);
    // A valid date with blanks is trimmed and shows no message.
    w.txtCZBegin->setText(QStringLiteral(" 20110105 "));
    w.dateBox_LostFocus(w.txtCZBegin);
    EXPECT_EQ(w.txtCZBegin->text(), QStringLiteral("20110105"));
    EXPECT_EQ(shown, 3);
    env().messageBox.onShow = {};
}

TEST_F(PlatformWindowTest, TemplateListLoadsOnceAndFilters)
{
    addTemplates(10);
    frm代理平台 &w = open();
    // The first visit loads the list with number, password hash and user, and the load flag label
    // becomes "1".
    w.sstDLPT->setCurrentIndex(frm代理平台::kManagePage);
    const QList<standin::Call> c = calls(QStringLiteral("GetMBInfo2"));
    ASSERT_EQ(c.size(), 1);
    EXPECT_EQ(c[0].values,
              (QStringList{QStringLiteral("abc123"), agentPasswordMd5(QStringLiteral("pw-1")), QStringLiteral("tester")}));
    EXPECT_EQ(w.labMBLoadOK2->text(), QStringLiteral("1"));
    EXPECT_EQ(gridRows(w.grdMBManage), 25);
    EXPECT_EQ(w.grdMBManage->columnCount(), 16);
    // Template 101 (index 0) is off the shelf; 102 is on sale, so its row offers the off-shelf
    // action.
    EXPECT_EQ(cell(w, 1, 3), QStringLiteral("101"));
    EXPECT_EQ(cell(w, 1, 6), QStringLiteral("已下架"));
    EXPECT_EQ(cell(w, 2, 8), QStringLiteral("下架"));
    EXPECT_EQ(cell(w, 11, 3), QString());
    testsupport::saveShot(&w, QStringLiteral("frm代理平台-管理模板"));

    // "宝贝详情页模板(电脑端)": two of ten.
    w.cobMBType2->setCurrentIndex(3);
    EXPECT_EQ(cell(w, 1, 3), QStringLiteral("103"));
    EXPECT_EQ(cell(w, 2, 3), QStringLiteral("107"));
    EXPECT_EQ(cell(w, 3, 3), QString());
    EXPECT_EQ(gridRows(w.grdMBManage), 25);
    // With the load flag set, a revisit makes no second call and keeps the filtered rows.
    w.sstDLPT->setCurrentIndex(frm代理平台::kUploadPage);
    w.sstDLPT->setCurrentIndex(frm代理平台::kManagePage);
    EXPECT_EQ(calls(QStringLiteral("GetMBInfo2")).size(), 1);
    EXPECT_EQ(cell(w, 2, 3), QStringLiteral("107"));

    // The hand over the action columns only.
    const auto cursorAt = [&w](int col) {
        // The mouse is placed 3 pixels inside the column's left edge.
        const int x = w.grdMBManage->columnViewportPosition(col) + 3;
        w.grdMBManage_MouseMove(x, 5);
        return w.grdMBManage->viewport()->cursor().shape();
    };
    // Only the action columns show a hand cursor; the state column keeps the arrow.
    EXPECT_EQ(cursorAt(7), Qt::PointingHandCursor);
    EXPECT_EQ(cursorAt(10), Qt::PointingHandCursor);
    EXPECT_EQ(cursorAt(6), Qt::ArrowCursor);
}

TEST_F(PlatformWindowTest, TemplateListAnswers)
{
    addTemplates(30);
    {
        frm代理平台 &w = open();
        w.sstDLPT->setCurrentIndex(frm代理平台::kManagePage);
        EXPECT_EQ(gridRows(w.grdMBManage), 31);
        EXPECT_EQ(cell(w, 30, 3), QStringLiteral("130"));
    }
    // The window is destroyed so the next open builds a fresh one with the load flag back at "0".
    frm代理平台::unload();
    platform::flushUnloadedForms();

    // A failed load: told, and the next visit tries again.
    standIn.setDescriptionFault(QStringLiteral("shopagent002"), standin::Fault::NotFound);
    frm代理平台 &w = open();
    w.sstDLPT->setCurrentIndex(frm代理平台::kManagePage);
    // The failure is counted and the load flag stays "0", so the next visit loads again.
    EXPECT_EQ(netErrors, 1);
    EXPECT_EQ(w.labMBLoadOK2->text(), QStringLiteral("0"));
    EXPECT_FALSE(w.picNetToService->isVisible());
    EXPECT_TRUE(w.grdMBManage->isEnabled());
    standIn.clearFaults();
    standIn.setAnswer(QStringLiteral("shopagent002"), QStringLiteral("GetMBInfo2"), QStringLiteral("Error_0004"));
    w.sstDLPT->setCurrentIndex(frm代理平台::kUploadPage);
    w.sstDLPT->setCurrentIndex(frm代理平台::kManagePage);
    EXPECT_EQ(messages(), QStringList{QStringLiteral("抱歉！遇到意外错误，模板信息调入失败。请您稍后再试...")});
    EXPECT_EQ(w.labMBLoadOK2->text(), QStringLiteral("0"));

    // The table's name without rows: the no-templates answer; the filter then does nothing.
    standIn.setAnswer(QStringLiteral("shopagent002"), QStringLiteral("GetMBInfo2"), QStringLiteral("OK_0001_MBInfo{///T}"));
    // A table name with no rows is taken as the no-templates answer and marks the list as loaded.
    w.sstDLPT->setCurrentIndex(frm代理平台::kUploadPage);
    w.sstDLPT->setCurrentIndex(frm代理平台::kManagePage);
    EXPECT_EQ(messages().value(1), QStringLiteral("您还没有上传模板哦，上传您的模板后就可以在此处管理您的模板了哈！"));
    EXPECT_EQ(w.labMBLoadOK2->text(), QStringLiteral("1"));
    // Filtering an empty list leaves the grid empty.
    w.cobMBType2->setCurrentIndex(2);
    EXPECT_EQ(cell(w, 1, 3), QString());
}

TEST_F(PlatformWindowTest, ShelfAndDelete)
{
    addTemplates(5);
    frm代理平台 &w = open();
    w.sstDLPT->setCurrentIndex(frm代理平台::kManagePage);
    // Row 1 (101) is off the shelf: put it on.
    click(w, 1, 7);
    EXPECT_EQ(cell(w, 1, 2), QStringLiteral("今天"));
    EXPECT_EQ(cell(w, 1, 6), QStringLiteral("在售中"));
    EXPECT_EQ(cell(w, 1, 7), QString());
    EXPECT_EQ(cell(w, 1, 8), QStringLiteral("下架"));
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].text, QStringLiteral("上架成功！"));
    EXPECT_EQ(env().messageBox.shown[0].title, QString());
    EXPECT_EQ(calls(QStringLiteral("MBShelves")).value(0).values.mid(4), (QStringList{QStringLiteral("101"), QStringLiteral("1")}));
    // On sale already, and an empty row: nothing sent.
    click(w, 1, 7);
    click(w, 20, 8);
    click(w, 20, 10);
    // Neither the on-sale click nor the empty-row clicks sent a call.
    EXPECT_EQ(calls(QStringLiteral("MBShelves")).size(), 1);
    // Take row 2 (102) off: the shelf time stays.
    const QString shelfTime = cell(w, 2, 2);
    // Taking 102 off the shelf changes its state and actions but keeps its shelf time.
    click(w, 2, 8);
    EXPECT_EQ(cell(w, 2, 2), shelfTime);
    EXPECT_EQ(cell(w, 2, 6), QStringLiteral("已下架"));
    EXPECT_EQ(cell(w, 2, 7), QStringLiteral("上架"));
    // Resetting the filter rebuilds the grid from the stored rows, showing both changes were
    // written back to the data, not just the grid.
    w.cobMBType2->setCurrentIndex(0);
    EXPECT_EQ(cell(w, 1, 2), QStringLiteral("今天"));
    EXPECT_EQ(cell(w, 2, 6), QStringLiteral("已下架"));

    // Delete: Cancel sends nothing; OK removes the row and the record.
    env().messageBox.shown.clear();
    // Queued answers for the confirmation box: Cancel sends nothing, so the count stays at two.
    env().messageBox.answers = {platform::vbCancel};
    click(w, 2, 10);
    EXPECT_EQ(calls(QStringLiteral("MBShelves")).size(), 2);
    EXPECT_EQ(env().messageBox.shown[0].title, QStringLiteral("删除模板"));
    env().messageBox.answers = {platform::vbOK};
    // OK sends the delete; the grid row is removed directly, so the rows below move up and the
    // count drops to 24, under the usual 25.
    click(w, 2, 10);
    EXPECT_EQ(calls(QStringLiteral("MBShelves")).size(), 3);
    EXPECT_EQ(cell(w, 2, 3), QStringLiteral("103"));
    EXPECT_EQ(gridRows(w.grdMBManage), 24);
    EXPECT_EQ(messages().last(), QStringLiteral("删除成功！"));
    w.cobMBType2->setCurrentIndex(2); // type "2": 102 was the only one
    EXPECT_EQ(cell(w, 1, 3), QString());
    w.cobMBType2->setCurrentIndex(0);
    EXPECT_EQ(cell(w, 2, 3), QStringLiteral("103"));
    EXPECT_EQ(cell(w, 5, 3), QString());

    // A refused action changes nothing.
    standIn.setAnswer(QStringLiteral("shopagent002"), QStringLiteral("MBShelves"), QStringLiteral("Error_0006"));
    // A refused off-shelf action leaves the state unchanged and shows the action-failed message.
    click(w, 1, 8);
    EXPECT_EQ(cell(w, 1, 6), QStringLiteral("在售中"));
    EXPECT_EQ(messages().last(), kActionFailed);

    // The demo agent, in capitals: refused before anything is asked or sent.
    loginAs(kDemoAgent.toUpper(), kDemoPassword, QStringLiteral("1000"));
    // Clicks as the demo agent show one refusal per action without asking for confirmation or
    // sending.
    env().messageBox.shown.clear();
    const qsizetype sent = standIn.calls().size();
    click(w, 1, 8);
    click(w, 2, 10);
    EXPECT_EQ(standIn.calls().size(), sent);
    EXPECT_EQ(messages(), (QStringList{demoActionMessage(ShelfAction::Off), demoActionMessage(ShelfAction::Delete)}));
}

TEST_F(PlatformWindowTest, EditPanel)
{
    addTemplates(3);
    // Template 200 holds 160 Chinese characters of description, 320 bytes.
    agents->addTemplate(QStringLiteral("abc123"), {QStringLiteral("1"), QString(), QStringLiteral("200"), QStringLiteral("长描述"),
                                                   QStringLiteral("25"), QStringLiteral("1"), chinese(160), QString(), QString(),
                                                   QString(), QString()});
    frm代理平台 &w = open();
    w.sstDLPT->setCurrentIndex(frm代理平台::kManagePage);

    // A stored description of 320 bytes is announced and cut while the panel fills.
    ASSERT_EQ(cell(w, 4, 3), QStringLiteral("200")) << testsupport::show(messages().join(QStringLiteral("|")));
    click(w, 4, 9);
    EXPECT_TRUE(w.fraMBEdit->isVisible());
    EXPECT_FALSE(w.grdMBManage->isEnabled());
    EXPECT_EQ(w.labMBEditSN->text(), QStringLiteral("200"));
    // The description is cut to 150 characters (300 bytes) while the panel fills, with one
    // critical message.
    EXPECT_EQ(w.txtMBEditTxt->Text(), chinese(150));
    ASSERT_EQ(env().messageBox.shown.size(), 1u);
    EXPECT_EQ(env().messageBox.shown[0].text, byteLimit(EditField::Description).message);
    EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbCritical);
    // Closing the panel enables the grid again.
    w.cmdCloseMBEdit_Click();
    EXPECT_TRUE(w.grdMBManage->isEnabled());

    env().messageBox.shown.clear();
    click(w, 1, 9);
    // The panel shows the type name for type 1 and the stored name and link, with no message.
    EXPECT_EQ(w.labMBEditType->text(), QStringLiteral("店铺首页模板(电脑端)"));
    EXPECT_EQ(w.txtMBEditName->text(), QStringLiteral("模板0"));
    EXPECT_EQ(w.txtMBEditTBLink->Text(), QStringLiteral("http://tb/0"));
    EXPECT_TRUE(messages().isEmpty());
    testsupport::saveShot(&w, QStringLiteral("frm代理平台-修改模板"));

    // An eleventh Chinese character in the name.
    w.txtMBEditName->setText(chinese(10));
    // An eleventh Chinese character is refused with the name limit message; the later setText to
    // 21 bytes is cut without another message.
    w.txtMBEditName->insert(chinese(1));
    EXPECT_EQ(w.txtMBEditName->text(), chinese(10));
    EXPECT_EQ(messages(), QStringList{byteLimit(EditField::Name).message});
    w.txtMBEditName->setText(QStringLiteral("abc") + chinese(9));
    EXPECT_EQ(w.txtMBEditName->text(), QStringLiteral("abc") + chinese(8));
    // An empty price is told at once, with the error icon, and keeps its text.
    env().messageBox.shown.clear();
    // Emptying the price is reported at once with the critical icon.
    w.txtMBEditPrice->setText(QString());
    EXPECT_EQ(messages(), QStringList{kPriceMessage});
    EXPECT_EQ(env().messageBox.shown[0].icon(), platform::vbCritical);

    // A price below the limit: the panel stays open with the typed values, the grid disabled.
    env().messageBox.shown.clear();
    // The name with blanks and a low price: the save is refused, the panel keeps the typed values
    // and the grid stays disabled.
    w.txtMBEditName->setText(QStringLiteral(" 新名字 "));
    w.txtMBEditPrice->setText(QStringLiteral("15"));
    w.cmdEditMBOK_Click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("错误：模板的价格低于限定价格，修改失败！")});
    EXPECT_TRUE(w.fraMBEdit->isVisible());
    EXPECT_TRUE(w.cmdEditMBOK->isEnabled());
    EXPECT_FALSE(w.grdMBManage->isEnabled());
    EXPECT_EQ(w.txtMBEditName->text(), QStringLiteral(" 新名字 "));

    // Corrected: saved, the row shows the texts as typed, the service got them trimmed.
    w.grdMBManage->setCurrentCell(2, 3); // the current row moves; the save still writes template 101
    // The price is typed with blanks to show that only the service receives the trimmed values.
    w.txtMBEditPrice->setText(QStringLiteral(" 35 "));
    w.cmdEditMBOK_Click();
    EXPECT_FALSE(w.fraMBEdit->isVisible());
    EXPECT_TRUE(w.grdMBManage->isEnabled());
    EXPECT_EQ(messages().last(), QStringLiteral("修改成功！"));
    const standin::Call save = calls(QStringLiteral("EditMB")).last();
    // From index 4: template number, trimmed name, trimmed price; the grid keeps the texts as
    // typed.
    EXPECT_EQ(save.values.mid(4, 3), (QStringList{QStringLiteral("101"), QStringLiteral("新名字"), QStringLiteral("35")}));
    EXPECT_EQ(cell(w, 1, 4), QStringLiteral(" 新名字 "));
    EXPECT_EQ(cell(w, 1, 5), QStringLiteral(" 35 "));
    // Other rows are untouched, and the stored data holds the trimmed name.
    EXPECT_EQ(cell(w, 3, 4), QStringLiteral("模板2"));
    EXPECT_EQ(agents->templates(QStringLiteral("abc123")).value(0).value(3), QStringLiteral("新名字"));
    w.cobMBType2->setCurrentIndex(0);
    EXPECT_EQ(cell(w, 1, 4), QStringLiteral(" 新名字 "));

    // The demo agent's save is refused with the panel open.
    click(w, 1, 9);
    // Switching to the demo login after the panel opened: the save is refused, nothing is sent and
    // the panel stays open.
    loginAs(kDemoAgent, kDemoPassword, QStringLiteral("1000"));
    const qsizetype sent = standIn.calls().size();
    w.cmdEditMBOK_Click();
    EXPECT_EQ(standIn.calls().size(), sent);
    EXPECT_EQ(messages().last(), kDemoSaveRefusal);
    EXPECT_TRUE(w.fraMBEdit->isVisible());
}

TEST_F(PlatformWindowTest, TheNameBoxLimitsTypingToTwentyCharactersButShowsAStoredNameWhole)
{
    // 24 characters: within the 20-byte limit once its trailing blanks are trimmed
    const QString stored = QStringLiteral("长名字模板") + QString(19, QLatin1Char(' '));
    // Five Chinese characters (10 bytes) plus 19 blanks make 24 characters, over the 20-character
    // typing limit.
    ASSERT_GT(stored.size(), 20);
    agents->addTemplate(QStringLiteral("abc123"), {QStringLiteral("1"), QString(), QStringLiteral("300"), stored, QStringLiteral("30"),
                                                   QStringLiteral("1"), QStringLiteral("描述"), QString(), QString(), QString(), QString()});
    frm代理平台 &w = open();
    w.sstDLPT->setCurrentIndex(frm代理平台::kManagePage);
    click(w, 1, 9);
    // A stored name longer than the limit is shown whole without any message.
    EXPECT_EQ(w.txtMBEditName->text(), stored);
    EXPECT_TRUE(messages().isEmpty());
    // Typing cannot make it longer; shortening it can.
    w.txtMBEditName->end(false);
    w.txtMBEditName->insert(QStringLiteral("x"));
    EXPECT_EQ(w.txtMBEditName->text(), stored);
    w.txtMBEditName->backspace();
    EXPECT_EQ(w.txtMBEditName->text(), stored.chopped(1));
    w.txtMBEditName->setText(stored);
    // An empty insert leaves the text unchanged; the save sends the name trimmed to its five
    // characters.
    w.txtMBEditName->insert(QString());
    w.cmdEditMBOK_Click();
    EXPECT_EQ(messages().last(), QStringLiteral("修改成功！"));
    EXPECT_EQ(cell(w, 1, 4), stored);
    EXPECT_EQ(calls(QStringLiteral("EditMB")).last().values.value(5), QStringLiteral("长名字模板"));

    // A new name is typed up to twenty characters.
    click(w, 1, 9);
    w.txtMBEditName->setText(QString());
    // An insert that would pass 20 characters is refused whole rather than cut.
    w.txtMBEditName->insert(QString(25, QLatin1Char('a')));
    EXPECT_EQ(w.txtMBEditName->text(), QString());
    // Of 21 single inserts, only the last is refused.
    for (int i = 0; i < 21; ++i)
        w.txtMBEditName->insert(QStringLiteral("a"));
    EXPECT_EQ(w.txtMBEditName->text(), QString(20, QLatin1Char('a')));
}

TEST_F(PlatformWindowTest, LongNamesAndRecordTimesShowWhole)
{
    // A member name of 20 characters, with room for the larger font of 120 DPI, apart from the
    // agent number's caption.
    gstrAgentInfo(0, 0) = chinese(20);
    frm代理平台 &w = open();
    const QFontMetrics fm(w.labUserName->font());
    // The text width is scaled by 120/96 so it still fits with the larger font.
    EXPECT_LE(fm.horizontalAdvance(w.labUserName->text()) * 120 / 96, w.labUserName->width());
    for (const QLabel *l : w.findChildren<QLabel *>()) {
        if (l->text() == QStringLiteral("代理号")) {
            EXPECT_FALSE(l->geometry().intersects(w.labUserName->geometry()));
        }
    }
    // The instructions cover their box: no edge of the box stands beside them.
    EXPECT_GE(w.picSM->width(), w.picBox->width());
    // The instructions cover their box, which has no frame.
    EXPECT_EQ(w.picBox->frameShape(), QFrame::NoFrame);

    // The record times are not cut.
    agents->addCharge(QStringLiteral("abc123"), {QStringLiteral("2011-01-05 10:00:00"), QStringLiteral("模板销售"),
                                                 QStringLiteral("buyer"), QStringLiteral("29"), QStringLiteral("71")});
    w.sstDLPT->setCurrentIndex(frm代理平台::kChargePage);
    w.cmdKFInfo_Click();
    ASSERT_EQ(platform::GridText(w.grdKFInfo, 0, 1), QStringLiteral("2011-01-05 10:00:00"));
    const QAbstractItemView *view = w.grdKFInfo;
    // Every column from 1 is at least as wide as its content needs, so times are not cut.
    for (int col = 1; col < w.grdKFInfo->columnCount(); ++col)
        EXPECT_GE(w.grdKFInfo->columnWidth(col), view->sizeHintForColumn(col)) << "column " << col;
}
