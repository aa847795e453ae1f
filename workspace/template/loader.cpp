#include "workspace/template/loader.h"

#include "core/cipher.h"
#include "core/fileio.h"
#include "core/globals.h"
#include "core/recordtext.h"
#include "core/vb.h"
#include "platform/error.h"
#include "workspace/template/shopfill.h"
#include "workspace/template/templatecheck.h"
#include "workspace/template/templatetext.h"

namespace workspace {

QString openFailedMessage() { return QStringLiteral("打开文件失败！"); }

QString versionTooOldMessage()
{
    return QStringLiteral("抱歉！您当前使用的Kestrune版本不支持此模板，请您下载和安装最新版本的Kestrune软件后再试。");
}

QString editionOnlyMessage() { return QStringLiteral("此模板只支持旺铺版本为“旺铺2012”的店铺。"); }

QString damagedFileMessage(const QString &path)
{
    return QStringLiteral("遇到错误！模板文件：") + path + QStringLiteral(" 已损坏，无法打开。当前的模板没有改变。");
}

TemplateDamaged::TemplateDamaged(const QString &fault)
    : platform::VbError(platform::errInvalidArgument), m_fault(fault)
{
}

QString ReadTemplateFile(const QString &path)
{
    if (!core::fileio::fileExists(path))
        return QString();
    const QByteArray bytes = core::fileio::readFile(path);
    if (bytes.size() % 2 != 0)
        throw TemplateDamaged(QStringLiteral("the file holds an odd number of bytes"));
    return bytes.isEmpty() ? QString() : core::DecodeBytes(bytes, gstrFileKey);
}

namespace {

// A version text read as the classic single-precision number; not a number fails with 13.
float versionNumber(const QString &text)
{
    if (!vb::IsNumeric(text))
        platform::raiseError(13);
    return static_cast<float>(vb::CDbl(text));
}

// The header values the loader reads, taken and checked before anything of the model changes.
struct CheckedHeader {
    StrArray head;
    QString name, viewPic, version, kind, wp2012;
    StrArray counts;
};

// Fails (numbered error) on a header that is too short or whose version is not a number.
CheckedHeader checkHeader(const QString &headerText)
{
    CheckedHeader h;
    h.head = ParseHeader(headerText);
    if (core::IsNullTable(h.head) || h.head.cols() < kHeaderLines)
        platform::raiseError(platform::errOutOfRange);
    const StrArray line0 = SplitList(h.head(0, lineNames));
    h.name = line0(itemName);
    h.viewPic = line0(itemViewPic);
    const StrArray line1 = SplitList(h.head(0, lineVersion));
    h.version = line1(itemVersion);
    h.kind = line1(itemKind);
    h.wp2012 = line1(itemWP2012);
    versionNumber(h.version);
    h.counts = SplitList(h.head(0, lineCounts));
    return h;
}

void hideCustomButtons(LoaderHost &host)
{
    for (CustomArea area : {CustomArea::Right, CustomArea::Left, CustomArea::W950}) {
        qsizetype upper = -1;
        try {
            upper = host.customAreaUpperRow(area);
        } catch (const platform::VbError &) {
            continue;
        }
        for (qsizetype i = 0; i <= upper - 1; ++i) {
            try {
                host.hideCustomCopyButton(area, i);
            } catch (const platform::VbError &) {
            }
        }
    }
}

} // namespace

bool LoadTemplate(WorkspaceModel &model, LoaderHost &host, const QString &read)
{
    // Byte-order marks in front of a template file are no part of the template: kept, they would
    // stand between the header block the save puts in front and the text, where no reader
    // accepts them. The damage check passes over the same marks, so what it lets through loads
    // and saves so that it reopens.
    const QString text = read.mid(ByteOrderMarksInFront(read));
    // Header present, well formed and new enough: all checked before the model changes, so a
    // refused template leaves the previous one whole.
    const QString headerText = core::GetMidText(text, kHeadStart, kHeadEnd);
    if (headerText.isEmpty()) {
        host.message(openFailedMessage());
        return false;
    }
    const CheckedHeader h = checkHeader(headerText);
    if (versionNumber(gstrVersion) < versionNumber(h.version)) {
        host.hideBusyPanel();
        host.message(versionTooOldMessage());
        return false;
    }
    // The whole text reads before any of it replaces the current template: a file cut short or
    // changed inside is refused here rather than failing later in the build or in a dialog.
    if (const std::optional<QString> fault = TemplateDamage(text))
        throw TemplateDamaged(*fault);

    model.mstrHead = h.head;
    model.labels.labMBName = h.name;
    model.labels.labMBViewPic = h.viewPic;
    model.labels.labAboutMe = h.kind;
    model.mintModuleCount = h.counts;

    QString tpl = text;
    if (model.mblnFillShopData) {
        try {
            tpl = FillShopData(tpl, model.mintModuleCount, model.labels);
        } catch (const platform::VbError &) {
            // the fill skips what fails; the template goes on as it is
        }
    }
    model.mstrTemplate = tpl;
    try {
        host.buildPage(tpl);
    } catch (const platform::VbError &e) {
        host.reportBuildFailure(e);
    }

    host.setEditionPanelVisible(h.kind == QStringLiteral("1"));

    if (h.wp2012 == QStringLiteral("1") && host.editionOption1Selected()) {
        host.message(editionOnlyMessage());
        hideCustomButtons(host);
    }
    return true;
}

} // namespace workspace
