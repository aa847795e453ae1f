/*
 * Builds the shop-page modules from settings records. Each builder writes the module's button
 * position row into its table in PageState, then changes page.mstrPageCode by replacing a marked
 * region or a placeholder. The instance builders read the record for instance i and go through
 * ReplaceInstanceRegion, so while a batch is open for their kind the change is recorded and
 * applied later. The Custom builders only record the position.
 */
#include "workspace/generators/modules.h"

#include "core/fileio.h"
#include "core/vb.h"
#include "platform/services.h"
#include "workspace/generators/generatorbase.h"
#include "workspace/template/templatetext.h"

namespace workspace {

namespace {

const QString kCr = QStringLiteral("\r");

// Always writes row 0, and every copy of the placeholder becomes field 1 item 0.
void buildLink(QString &code, StrArray &table, const QString &section, const QString &placeholder)
{
    const SettingsRecord rec(section);
    const StrArray f0 = rec.list(0);
    const StrArray f1 = rec.list(1);
    WritePositionRow(table, 0, f0);
    ReplacePlaceholder(code, placeholder, f1(0));
}

// The record of instance i of a section; its field 0 written into row i of the table.
SettingsRecord instanceRecord(const QString &section, const QString &kind, qint64 i, StrArray &table)
{
    // The record's field 0 goes into row i of the table, before the caller reads any other field.
    SettingsRecord rec(InstanceText(section, kind, i));
    WritePositionRow(table, i, rec.list(0));
    return rec;
}


} // namespace

QString SignBackgroundMissingMessage(const QString &path)
{
    // The path is followed by blank lines made of bare CRs before the note on restoring the
    // default background.
    return QStringLiteral("提示：在此台电脑上找不到店铺招牌背景图文件：") + path + QStringLiteral("，") + kCr + kCr +
           QStringLiteral("     可能该文件已被删除。") + kCr + kCr +
           QStringLiteral("注：您可以进入“店铺招牌设置”功能后在背景图设置处点击“恢复默认背景图”按钮恢复默认的背景图或者重新设置背景图。");
}

void BuildSignCode(PageState &page, const QString &section, const GeneratorContext &ctx)
{
    const SettingsRecord rec(section);
    const StrArray f0 = rec.list(0);
    const StrArray f1 = rec.list(1);
    const StrArray f4 = rec.list(4);
    // Field 10 is read without cleaning, so its item 0 keeps any CR LF.
    const StrArray f10 = rec.list(10, false);
    const QString sign = rec.text(2);
    WritePositionRow(page.mstrSignButPos, 0, f0);

    if (ctx.labSignFlag && *ctx.labSignFlag == QStringLiteral("0")) {
        const QString path = f1(2);
        if (!path.isEmpty() && vb::LCase(vb::Left(path, 7)) != QStringLiteral("http://") && !core::fileio::fileExists(path)) {
            *ctx.labSignFlag = QStringLiteral("1");
            platform::MsgBox(SignBackgroundMissingMessage(path), platform::vbInformation, QStringLiteral("提示"));
        }
    }

    const QString start = QStringLiteral("<!--Sign_Code_Star-->");
    const QString end = QStringLiteral("<!--Sign_Code_End-->");
    if (!sign.isEmpty()) {
        QString code = sign;
        if (f10(1) == QStringLiteral("0")) {
            const QString label = ctx.siteLabel.isEmpty() ? QStringLiteral("*") : ctx.siteLabel;
            code = vb::Replace(code, QStringLiteral("<!--OfficialWebsiteURL-->"), QStringLiteral("www.") + label + ctx.domain);
        }
        code = vb::Replace(code, QStringLiteral("<!--*Shop*Name*-->"), f4(0));
        ReplaceRegion(page.mstrPageCode, start, end, code);
    } else {
        // With no sign code, only the two markers are removed, and whatever lay between them stays
        // in the page.
        page.mstrPageCode = vb::Replace(page.mstrPageCode, start, QString());
        page.mstrPageCode = vb::Replace(page.mstrPageCode, end, QString());
    }
}

void BuildShopHomeURLCode(PageState &page, const QString &section)
{
    buildLink(page.mstrPageCode, page.mstrShopHomeButPos, section, QStringLiteral("<!--ShopHomeURL_Code-->"));
}

void BuildCreditURLCode(PageState &page, const QString &section)
{
    buildLink(page.mstrPageCode, page.mstrCreditButPos, section, QStringLiteral("<!--CreditURL_Code-->"));
}

void BuildFavoritesURLCode(PageState &page, const QString &section)
{
    buildLink(page.mstrPageCode, page.mstrFavoritesButPos, section, QStringLiteral("<!--FavoritesURL_Code-->"));
}

void BuildBgsoundCode(PageState &page, const QString &section)
{
    const StrArray f0 = SettingsRecord(section).list(0);
    QString code;
    // Sound is off when the switch is "0" or the address is empty; then the region is replaced by
    // nothing. An empty or "0" loop count becomes -1.
    if (f0(0) != QStringLiteral("0") && !f0(1).isEmpty()) {
        const QString loops = f0(2).isEmpty() || f0(2) == QStringLiteral("0") ? QStringLiteral("-1") : f0(2);
        code = QStringLiteral("<bgsound src=\"") + core::AttributeText(f0(1)) + QStringLiteral("\" loop=") + loops + u'>';
    }
    ReplaceRegion(page.mstrPageCode, QStringLiteral("<!--Bgsound_Star-->"), QStringLiteral("<!--Bgsound_End-->"), code);
}

void BuildBackgroundCode(PageState &page, const QString &section)
{
    const SettingsRecord rec(section);
    const StrArray f0 = rec.list(0);
    rec.list(1);
    // An empty colour or picture field empties its region, so each property is dropped
    // independently.
    const QString colour = f0(0).isEmpty() ? QString() : QStringLiteral("background-color: ") + f0(0) + u';';
    ReplaceRegion(page.mstrPageCode, QStringLiteral("<!--BackgroundColor_Star-->"), QStringLiteral("<!--BackgroundColor_End-->"), colour);
    const QString picture =
        f0(1).isEmpty() ? QString() : QStringLiteral("background-image: url(") + core::AttributeText(f0(1)) + QStringLiteral(");");
    ReplaceRegion(page.mstrPageCode, QStringLiteral("<!--BackgroundPic_Star-->"), QStringLiteral("<!--BackgroundPic_End-->"), picture);
}

void BuildIMCode(PageState &page, const QString &section, qint64 i)
{
    const SettingsRecord rec = instanceRecord(section, QStringLiteral("IM"), i, page.mstrIMButPos);
    const StrArray f1 = rec.list(1);
    const QString contact = rec.text(2);
    const StrArray f3 = rec.list(3);
    rec.list(4);
    QString code;
    // Mode "1" shows the caption in f1 item 2 before the contact text. Any other mode styles f3
    // item 0, links it when f3 item 4 is set, and falls back to 宋体, #000000 and 12px for an empty
    // font, colour and size.
    if (f1(0) == QStringLiteral("1")) {
        code = QStringLiteral("<font size=\"2\">") + f1(2) + QStringLiteral("&nbsp;</font>") + contact;
    } else {
        QString body = f3(0);
        if (!f3(4).isEmpty())
            body = QStringLiteral("<a href=\"") + core::AttributeText(f3(4)) + QStringLiteral("\" target=\"_blank\">") + body + QStringLiteral("</a>");
        const QString family = f3(2).isEmpty() ? QStringLiteral("宋体") : f3(2);
        const QString colour = f3(3).isEmpty() ? QStringLiteral("#000000") : f3(3);
        const QString size = f3(1).isEmpty() ? QStringLiteral("12px") : f3(1);
        code = QStringLiteral("<font style=\"FONT-FAMILY: ") + family + QStringLiteral("; COLOR: ") + colour +
               QStringLiteral("; FONT-SIZE: ") + size + QStringLiteral("\">") + body + QStringLiteral("</font>");
    }
    ReplaceInstanceRegion(page, QStringLiteral("IM_Code"), i, code);
}

void BuildTextCode(PageState &page, const QString &section, qint64 i)
{
    const SettingsRecord rec = instanceRecord(section, QStringLiteral("Text"), i, page.mstrTextButPos);
    rec.list(1);
    const StrArray f2 = rec.list(2);
    rec.list(3);
    rec.list(4);
    // Text with no address is inserted bare; otherwise it is a link that opens in a new window.
    const QString code = f2(1).isEmpty()
                             ? f2(0)
                             : QStringLiteral("<a href=\"") + core::AttributeText(f2(1)) + QStringLiteral("\" target=\"_blank\">") + f2(0) +
                                   QStringLiteral("</a>");
    ReplaceInstanceRegion(page, QStringLiteral("Txt_Code"), i, code);
}

void BuildCustomRightCode(PageState &page, const QString &section, qint64 i)
{
    // Only the position row is written; the page is not changed.
    instanceRecord(section, QStringLiteral("Custom_Right"), i, page.mstrCustomRightButPos);
}

void BuildCustomLeftCode(PageState &page, const QString &section, qint64 i)
{
    instanceRecord(section, QStringLiteral("Custom_Left"), i, page.mstrCustomLeftButPos);
}

void BuildCustomW950Code(PageState &page, const QString &section, qint64 i)
{
    instanceRecord(section, QStringLiteral("Custom_W950"), i, page.mstrCustomW950ButPos);
}

void BuildCustomWPCode(PageState &page, const QString &section, qint64 i)
{
    instanceRecord(section, QStringLiteral("Custom_WP"), i, page.mstrCustomWPButPos);
}

} // namespace workspace
