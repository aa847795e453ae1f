#pragma once
// The picture-space window against the in-process stand-in: a logged-in user, browser controls
// over recording pages, and file lists that a test sets as the service's answer.
#include "core/mainform.h"
#include "picture_space/frmMyUploadFiles.h"
#include "picture_space/frmViewPic.h"
#include "platform/gui/form.h"
#include "platform/testing/fake_browser.h"
#include "tests/core/picturespace_fixture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QImage>

class SpaceWindowTest : public PictureServiceTest {
protected:
    void SetUp() override
    {
        PictureServiceTest::SetUp();
        browsers = std::make_unique<platform::fakes::FakeBrowsers>();
        QDir().mkpath(core::paths::dataDir());
        core::mainform::resetAll();
        gstrSpacePara.ReDim(1);
        gstrSpacePara(0) = QStringLiteral("0");
        gintDlgState = 2;
        gstrUserInfo(0, 11) = QStringLiteral("10001");
    }
    void TearDown() override
    {
        platform::FormBase::setModalHandler({});
        frmViewPic::unload();
        frmMyUploadFiles::unload();
        platform::flushUnloadedForms();
        browsers.reset();
        PictureServiceTest::TearDown();
    }

    // A file row of the service's table FileInfo.
    static QStringList fileRow(const QString &name, const QString &thumbLength = QStringLiteral("0"),
                               const QString &memo = QString())
    {
        const bool flash = name.right(4).toLower() == QLatin1String(".swf");
        return {address(name), memo.isEmpty() ? QStringLiteral("memo ") + name : memo, QStringLiteral("12"),
                QStringLiteral("2026-01-02 03:04:05"), thumbLength, flash ? QStringLiteral("1") : QStringLiteral("0"),
                QStringLiteral("0"), QStringLiteral("640"), QStringLiteral("480"), name};
    }
    static QString address(const QString &name)
    {
        return QStringLiteral("http://img7.kestrune.example/space/alice/202601/") + name;
    }
    // The service answers these rows for every album's file list, and the next file list is
    // asked of it (the cached lists lose their stamps).
    void setFiles(const QList<QStringList> &rows)
    {
        QFile::remove(core::paths::albumStampsFile(gstrUserPath));
        const QList<QStringList> list = rows.isEmpty() ? QList<QStringList>{{QStringLiteral("null")}} : rows;
        standIn.setAnswer(QStringLiteral("shopimgser001"), QStringLiteral("GetDirFileInfo"),
                          QStringLiteral("OK_0001_") + standin::escapedTable(QStringLiteral("FileInfo"), list, false));
    }
    // n Flash files, which never cause a download.
    void setFlashFiles(int n)
    {
        QList<QStringList> rows;
        for (int i = 1; i <= n; ++i)
            rows << fileRow(QStringLiteral("f%1.swf").arg(i));
        setFiles(rows);
    }
    // A JPEG served at an address path; its bytes.
    QByteArray servePicture(const QString &path, QColor colour = QColor(0x40, 0x80, 0xC0))
    {
        QImage image(80, 60, QImage::Format_RGB32);
        image.fill(colour);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 90);
        standIn.setRoute(path, [bytes](const standin::Request &) {
            standin::Reply r;
            r.contentType = "image/jpeg";
            r.body = bytes;
            return r;
        });
        return bytes;
    }
    // Requests for a path that reached the stand-in.
    int requestsOf(const QString &path) const
    {
        int n = 0;
        for (const standin::Request &r : standIn.requests())
            n += r.path == path;
        return n;
    }
    frmMyUploadFiles &open()
    {
        frmMyUploadFiles &w = frmMyUploadFiles::instance();
        return w;
    }
    void reopen()
    {
        frmMyUploadFiles::unload();
        platform::flushUnloadedForms();
    }
    QStringList messages() const
    {
        QStringList out;
        for (const auto &m : const_cast<SpaceWindowTest *>(this)->env().messageBox.shown)
            out << m.text;
        return out;
    }
    int visibleCells(frmMyUploadFiles &w) const
    {
        int n = 0;
        for (QFrame *c : w.picPicInfo)
            n += !c->isHidden();
        return n;
    }
    QString userFile(const QString &rel) const { return core::paths::join(gstrUserPath, rel); }

    std::unique_ptr<platform::fakes::FakeBrowsers> browsers;
};

// Saves a picture of a widget under build/screenshots (beside the test programs' bin folder).
inline void saveShot(QWidget *w, const QString &name)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(dir);
    w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}
