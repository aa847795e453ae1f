#pragma once
// The module dialogs' tests: the platform doubles, a dialog opened modally with a handler that
// acts on it as the user would, and no window left behind.
#include "blocks/frm代码选择.h"
#include "blocks/frm图片描述信息.h"
#include "blocks/frm网店IM设置.h"
#include "blocks/frm网店编辑文字.h"
#include "blocks/frm网店背景音乐设置.h"
#include "blocks/linkdialogs.h"
#include "core/globals.h"
#include "platform/gui/form.h"
#include "tests/support/test_support.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QStringList>
#include <functional>

namespace blockstest {

using testsupport::saveShot;

class BlocksTest : public testsupport::AppTest {
protected:
    void TearDown() override
    {
        // Windows a test left open go without their questions.
        env().messageBox.answers.clear();
        for (int i = 0; i < 20; ++i)
            env().messageBox.answers.push_back(platform::vbNo);
        frm信用评价设置::unload();
        frm收藏本店设置::unload();
        frm店铺网址设置::unload();
        frm网店背景音乐设置::unload();
        frm网店编辑文字::unload();
        frm图片描述信息::unload();
        frm代码选择::unload();
        frm网店IM设置::unload();
        platform::flushUnloadedForms();
        AppTest::TearDown();
    }

    // gstrDlgPara as the opener fills it: (0) "0", (1) the record, further elements as given.
    static void handOver(const QString &record, const QStringList &more = {})
    {
        gstrDlgPara.Erase();
        gstrDlgPara.ReDim(1 + more.size());
        gstrDlgPara(0) = QStringLiteral("0");
        gstrDlgPara(1) = record;
        for (qsizetype i = 0; i < more.size(); ++i)
            gstrDlgPara(2 + i) = more[i];
    }

    // Opens the dialog modally; act plays the user while it is shown.
    template <class T>
    static void run(const std::function<void(T &)> &act)
    {
        platform::FormBase::setModalHandler([&](platform::FormBase &f) {
            QApplication::processEvents();
            act(static_cast<T &>(f));
        });
        T::instance().Show(platform::vbModal);
        platform::FormBase::setModalHandler({});
        platform::flushUnloadedForms();
    }

    // The window's close box.
    static void closeBox(QWidget &w) { w.close(); }
    static void pressEscape(QWidget &w)
    {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&w, &press);
    }

    QStringList messages()
    {
        QStringList out;
        for (const auto &m : env().messageBox.shown)
            out << m.text;
        return out;
    }
};

} // namespace blockstest
