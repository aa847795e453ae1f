// The signs of the stand-in's demo templates: each stored sign page (list 2 of the sign record)
// is the page the designer writes from that record, so the workspace draws the sign the designer
// then shows, and the first keystroke in the designer redraws nothing.
#include "core/modulesection.h"
#include "designer_fixture.h"
#include "platform/gui/fonts.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTextCursor>

namespace {

const QString kTemplates = QStringLiteral(STANDIN_DEMO_PAGES "/../templates/");
const core::ModulePlace kSign{QStringLiteral("HTML_Sign_Set"), QString(), 0};

// The fields of a record, each without its "</F>", and last what follows the last one.
QStringList fieldsOf(const QString &record) { return record.split(QStringLiteral("</F>")); }

class DemoSignTest : public SignDesignerTest {};

} // namespace

// The designer opens on the record as the served template holds it; a character typed into the
// shop-name box and deleted again makes it write its preview, whose stored body must be the one the
// record came with. After changing a sign record in a source, regenerate the stored pages and then
// the served files with
// KESTRUNE_WRITE_FIXTURES=1 build/bin/test_designers --gtest_filter=*DemoTemplate*
// KESTRUNE_WRITE_FIXTURES=1 build/bin/test_tools --gtest_filter=*CatalogueTemplatesMatch*
TEST_F(DemoSignTest, DemoTemplatesStoreTheSignPageTheDesignerWrites)
{
    // The font names the program's list always offers, whatever faces are installed.
    env().screen.fontNames = platform::gui::standInFontNames();
    int signs = 0;
    for (const char *name : {"home1001.tpl", "home1002.tpl", "detail2001.tpl"}) {
        SCOPED_TRACE(name);
        const QString path = kTemplates + QLatin1String(name);
        QFile source(path);
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const QString sourceText = QString::fromUtf8(source.readAll());
        source.close();
        // As the workspace hands it over: the served file has CR LF line ends.
        const QString record = core::TakeModuleRecord(QString(sourceText).replace(QStringLiteral("\n"), QStringLiteral("\r\n")), kSign);
        if (record.isEmpty())
            continue; // an item-detail page has no sign
        ++signs;
        QStringList fields = fieldsOf(record);
        ASSERT_GT(fields.size(), designers::kSignFields);

        QString written;
        open(record, [&](frm店铺招牌设置 &f) {
            const QString shown = f.txtTxt[0]->toPlainText();
            QTextCursor c(f.txtTxt[0]->document());
            c.movePosition(QTextCursor::End);
            c.insertText(QStringLiteral("x"));
            c.deletePreviousChar();
            EXPECT_EQ(f.txtTxt[0]->toPlainText(), shown);
            ASSERT_FALSE(f.rec.mstrSignPreviewBody.isEmpty());
            written = f.rec.mstrSignPreviewBody[0];
        });
        frm店铺招牌设置::unload(); // the next template opens a new window
        platform::flushUnloadedForms();
        ASSERT_FALSE(written.isEmpty());
        EXPECT_TRUE(written.contains(QStringLiteral("<!--*Shop*Name*-->")));
        EXPECT_EQ(testsupport::show(fields[2]), testsupport::show(written));

        if (qEnvironmentVariableIsSet("KESTRUNE_WRITE_FIXTURES") && fields[2] != written) {
            // The source keeps LF line ends where the served file has CR LF; the page's own line
            // breaks are lone CRs.
            const QString sourceRecord = core::TakeModuleRecord(sourceText, kSign);
            QStringList sourceFields = fieldsOf(sourceRecord);
            sourceFields[2] = QString(written).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
            const QString mended = core::PutModuleRecord(sourceText, kSign, sourceFields.join(QStringLiteral("</F>")));
            testsupport::writeBytes(path, mended.toUtf8());
        }
    }
    EXPECT_EQ(signs, 2);
}
