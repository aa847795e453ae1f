#pragma once
// A logged-in user with an empty site (three rows of 347 columns), an empty category table and
// the user's temporary folder, for the tests of the site generator.
#include "core/fileio.h"
#include "core/globals.h"
#include "core/paths.h"
#include "platform/error.h"
#include "platform/gbk.h"
#include "tests/support/test_support.h"
#include "website/createhtmlfiles.h"
#include "core/siteregions.h"
#include "core/sitepage.h"
#include "website/sitetables.h"

#include <QDir>
#include <QFile>

class SiteTest : public testsupport::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        gUserName = QStringLiteral("tester");
        gstrUserInfo = StrArray::table(1, 25);
        gstrUserInfo(0, 6) = QStringLiteral("WWW3");
        gstrUserInfo(0, 11) = QStringLiteral("1001");
        gstrUserInfo(0, 12) = QStringLiteral("myshop");
        gstrUserInfo(0, 15) = QStringLiteral("77");
        gstrSiteInfo = StrArray::table(website::kSiteInfoRows, website::kSiteInfoCols);
        gstrGoodsArea = StrArray::table(1, website::kGoodsAreaCols);
        website::modCreateHtmlFiles() = website::SiteBuildState();
        tempDir = core::paths::userTempDir(core::paths::userDir(gUserName));
        QDir().mkpath(tempDir);
    }
    // Sets offsets of a region block of a site row.
    void setBlock(int type, int row, std::initializer_list<std::pair<int, QString>> values)
    {
        for (const auto &[offset, value] : values)
            gstrSiteInfo(row, core::GetRegionLayerBase(type) + offset) = value;
    }
    // The text of a page the generator wrote, "" when there is none.
    QString page(const QString &name) const
    {
        const QString path = core::SitePagePath(name);
        return QFile::exists(path) ? platform::gbk::decode(testsupport::readBytes(path)) : QString();
    }
    bool pageExists(const QString &name) const { return QFile::exists(core::SitePagePath(name)); }
    const QString &styles() const { return website::modCreateHtmlFiles().mstrLayerStyles; }

    QString tempDir;
};
