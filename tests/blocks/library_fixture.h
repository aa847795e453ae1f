#pragma once
// The template library's tests: a data-storage folder in the installation folder, a stand-in
// data-storage dialog that records its openings, a fixed clock, and the library windows
// unloaded afterwards.
#include "blocks/savedtemplateswindow.h"
#include "blocks/templatelibrary.h"
#include "blocks/templatesavedialog.h"
#include "core/datastorage.h"
#include "core/fileio.h"
#include "core/mainform.h"
#include "core/paths.h"
#include "core/tablestore.h"
#include "platform/error.h"
#include "platform/gbk.h"
#include "platform/windows.h"
#include "tests/blocks/blocks_fixture.h"

#include <QDir>
#include <QFileInfo>

namespace blockstest {

using blocks::library::Kind;

class LibraryTest : public BlocksTest {
protected:
    void SetUp() override
    {
        BlocksTest::SetUp();
        gUserName = QStringLiteral("tester");
        gstrUserPath = core::paths::userDir(gUserName);
        QDir().mkpath(core::paths::userTempDir(gstrUserPath));
        dataPath = installDir() + QStringLiteral("/Kestrune数据");
        QDir().mkpath(dataPath);
        gstrDataPath = dataPath;
        env().clock.current = QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0));
        platform::windows::Entry e;
        e.show = [this](int) {
            ++storageDialogs;
            gstrDataPath = dataPath;
        };
        e.load = [] {};
        e.exists = [] { return false; };
        e.unload = [] { return true; };
        platform::windows::add(core::kDataStorageDialog, e);
        core::mainform::resetAll();
    }
    void TearDown() override
    {
        core::fileio::setFailureHook({});
        env().messageBox.answers.clear();
        frm保存店铺首页模板::unload();
        frm保存宝贝模板::unload();
        frm保存的店铺首页模板::unload();
        frm保存的宝贝模板::unload();
        platform::windows::remove(core::kDataStorageDialog);
        core::mainform::resetAll();
        BlocksTest::TearDown();
    }

    // gstrInputPara as the save commands fill it.
    static void handOverSave(const QString &text, const QString &name, const QString &item = QString(),
                             const QString &picture = QString())
    {
        gstrInputPara.Erase();
        gstrInputPara.ReDim(4);
        gstrInputPara(0) = QStringLiteral("0");
        gstrInputPara(1) = text;
        gstrInputPara(2) = name;
        gstrInputPara(3) = item;
        gstrInputPara(4) = picture;
    }
    // gstrInputPara as the open command fills it.
    static void handOverOpen()
    {
        gstrInputPara.Erase();
        gstrInputPara.ReDim(2);
        gstrInputPara(0) = QStringLiteral("0");
    }

    // Saves through the shop-home (or item-detail) dialog, answering its questions in turn.
    template <class T = frm保存店铺首页模板>
    void save(const QString &text, const QString &name, std::initializer_list<int> answers = {},
              const QString &item = QString(), const QString &picture = QString())
    {
        handOverSave(text, name, item, picture);
        for (int a : answers)
            env().messageBox.answers.push_back(a);
        run<T>([](T &d) { d.cmdSave->click(); });
    }

    QString indexText(Kind kind = Kind::ShopHome)
    {
        return core::ReadDatFileText(blocks::library::indexFile(kind));
    }
    void writeIndex(const QString &text, Kind kind = Kind::ShopHome)
    {
        blocks::library::EnsureKindFolder(kind);
        ASSERT_TRUE(core::WriteTextFileEnciphered(text, blocks::library::indexFile(kind)));
    }
    // Types text into a box, one key press per character.
    static void type(QWidget *box, const QString &text)
    {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(box, &press);
        }
    }
    void clearMessages() { env().messageBox.shown.clear(); }
    // Files left in a kind folder whose names end with ".tmp".
    QStringList leftovers(Kind kind = Kind::ShopHome)
    {
        return QDir(blocks::library::kindFolder(kind)).entryList({QStringLiteral("*.tmp")}, QDir::Files);
    }

    QString dataPath;
    int storageDialogs = 0;
};

} // namespace blockstest
